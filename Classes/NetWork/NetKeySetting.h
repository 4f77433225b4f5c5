#pragma once
// The key-block key: the 8-byte DES key (7 characters and a zero byte) that the server uses
// for its first 32 bytes. It is a client setting, read at start-up and never logged:
//   - the environment variable DM_NET_KEY, when set, wins;
//   - else the first line of the resource file "netkey.txt" (found through the search paths).
#include <string>

namespace Dunmarrow {
namespace Net {

constexpr int NP_KeyBlockKeyLen = 8;

// Reads the setting as above. False (and a log line that names the source, not the value)
// when no usable key was found; the key block then cannot be read and connecting fails with
// error 11.
bool loadKeyBlockKey();
// Sets the key from its text form: at most 7 characters are used, the rest is zero.
void setKeyBlockKey(const std::string& text);
void clearKeyBlockKey();
bool hasKeyBlockKey();
// Copies the 8 key bytes to out; false when no key is set.
bool copyKeyBlockKey(unsigned char out[NP_KeyBlockKeyLen]);

}  // namespace Net
}  // namespace Dunmarrow
