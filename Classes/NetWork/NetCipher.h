#pragma once
// The two ciphers of the wire: the 16-byte XOR key over every frame, and DES in ECB mode for
// the key block that the server sends first.
#include <cstddef>
#include <cstdint>

namespace Dunmarrow {
namespace Net {

constexpr int NP_XORKeyLen = 16;

// In place; applying it twice restores the data. Whole 4-byte groups take key byte k mod 16;
// the last length mod 4 bytes take key bytes 0, 1, 2 whatever their position.
void XORCrypt(void* buffer, size_t length, const char* key);
void XORDecrypt(void* buffer, size_t length, const char* key);

constexpr int DES_ENCRYPT_MODE = 0;
constexpr int DES_DECRYPT_MODE = 1;
// DES-ECB in place over the whole 8-byte blocks of length; bytes of a partial last block are
// left unchanged and nothing past length is touched. Mode bit 0 set deciphers. The key is 8
// bytes; parity bits are ignored.
void ecb_crypt(const unsigned char key[8], void* buffer, size_t length, int mode);

}  // namespace Net
}  // namespace Dunmarrow
