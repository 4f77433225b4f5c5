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
// True for a usable key text: exactly 7 digits or capital letters.
bool isKeyBlockKeyText(const std::string& text);
// Sets the key from its text form (the 7 characters and a zero byte). Any other text is
// refused with a log line that does not show it, and leaves no key set; returns false then.
bool setKeyBlockKey(const std::string& text);
void clearKeyBlockKey();
bool hasKeyBlockKey();
// Copies the 8 key bytes to out; false when no key is set.
bool copyKeyBlockKey(unsigned char out[NP_KeyBlockKeyLen]);

}  // namespace Net
}  // namespace Dunmarrow
