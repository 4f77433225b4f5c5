// The key block, the server's first 32 bytes: deciphered with the key-block key and read for
// the frame mask and XOR key. Also the DES pass on its own: any length, and back again.
#include <cstdint>
#include <cstring>
#include <vector>

#include "NetWork/NetCipher.h"
#include "NetWork/NetFrame.h"
#include "NetWork/NetKeySetting.h"
#include "fuzz_support.h"

using namespace Dunmarrow::Net;

namespace {

void readBlock(const uint8_t* data, size_t size) {
    uint8_t block[NP_KeyBlockLen] = {0};
    std::memcpy(block, data, size < sizeof block ? size : sizeof block);
    unsigned char key[NP_KeyBlockKeyLen];
    if (!copyKeyBlockKey(key)) __builtin_trap();
    ecb_crypt(key, block, sizeof block, DES_DECRYPT_MODE);
    uint32_t mask = 0;
    char xorKey[17];
    const bool whole = ReadKeyBlock(block, mask, xorKey);
    if (xorKey[16] != 0) __builtin_trap();
    if (whole != (std::strlen(xorKey) == NP_XORKeyLen)) __builtin_trap();
    if (mask != readLE32(block + 4)) __builtin_trap();
}

void desRoundTrip(const uint8_t* data, size_t size) {
    if (size < NP_KeyBlockKeyLen) return;
    const size_t n = size - NP_KeyBlockKeyLen;
    std::vector<uint8_t> buffer((n + 7) / 8 * 8, 0);
    if (n) std::memcpy(buffer.data(), data + NP_KeyBlockKeyLen, n);
    const std::vector<uint8_t> plain = buffer;
    ecb_crypt(data, buffer.data(), n, DES_ENCRYPT_MODE);
    ecb_crypt(data, buffer.data(), n, DES_DECRYPT_MODE);
    if (buffer != plain) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::quietOutput();
        setKeyBlockKey("FUZZKEY");
        return true;
    }();
    (void)ready;
    readBlock(data, size);
    desRoundTrip(data, size);
    return 0;
}
