#include "NetWork/NetCipher.h"

#include <cstring>

// The single-DES primitives are kept by libcrypto for exactly this kind of legacy protocol.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/des.h>

namespace Dunmarrow {
namespace Net {

void XORCrypt(void* buffer, size_t length, const char* key) {
    uint8_t* p = static_cast<uint8_t*>(buffer);
    const size_t whole = length & ~size_t(3);
    uint64_t k64[2];
    std::memcpy(k64, key, 16);
    size_t i = 0;
    // 16 bytes at a time: the key repeats every 16 bytes, so a 16-byte stride keeps it aligned.
    for (; i + 16 <= whole; i += 16) {
        uint64_t a, b;
        std::memcpy(&a, p + i, 8);
        std::memcpy(&b, p + i + 8, 8);
        a ^= k64[0];
        b ^= k64[1];
        std::memcpy(p + i, &a, 8);
        std::memcpy(p + i + 8, &b, 8);
    }
    for (; i < whole; ++i) p[i] ^= static_cast<uint8_t>(key[i & 15]);
    for (size_t j = 0; i < length; ++i, ++j) p[i] ^= static_cast<uint8_t>(key[j]);
}

void XORDecrypt(void* buffer, size_t length, const char* key) { XORCrypt(buffer, length, key); }

void ecb_crypt(const unsigned char key[8], void* buffer, size_t length, int mode) {
    DES_cblock block;
    std::memcpy(block, key, 8);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&block, &schedule);
    const int enc = (mode & 1) ? DES_DECRYPT : DES_ENCRYPT;
    uint8_t* p = static_cast<uint8_t*>(buffer);
    // Whole blocks only: a partial last block could not be written back without running past
    // the buffer, so its bytes stay as they are (the key block is four whole blocks).
    for (size_t off = 0; off + 8 <= length; off += 8) {
        DES_cblock in, out;
        std::memcpy(in, p + off, 8);
        DES_ecb_encrypt(&in, &out, &schedule, enc);
        std::memcpy(p + off, out, 8);
    }
    OPENSSL_cleanse(&schedule, sizeof schedule);
    OPENSSL_cleanse(block, sizeof block);
}

}  // namespace Net
}  // namespace Dunmarrow
