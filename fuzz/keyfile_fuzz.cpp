// Key files: even selector, the device key file (owner-only, as the store requires, so the bytes
// reach the size check and the read); odd selector, "netkey.txt" in the resources, whose first
// line is the key-block key.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "NetWork/NetKeySetting.h"
#include "fuzz_support.h"
#include "keystore/device_key_store.h"

using namespace Dunmarrow;

namespace {

void deviceKey(const fuzz::Selected& in) {
    const std::string path = fuzz::scratchPath("keys/device.key");
    if (!fuzz::writeFile(path, in.data, in.size)) return;
    ::chmod(path.c_str(), 0600);
    auto& store = keystore::DeviceKeyStore::instance();
    const bool opened = store.open(path, false, fuzz::scratchDir() + "/writable");
    if (opened != (in.size == keystore::DeviceKeyStore::kKeySize)) __builtin_trap();
    if (opened) {
        const auto sealed = store.seal({1, 2, 3});
        if (!sealed || !store.unseal(sealed->data(), sealed->size())) __builtin_trap();
    }
    store.close();
}

void netKey(const fuzz::Selected& in) {
    if (!fuzz::writeFile(fuzz::scratchPath("netkey.txt"), in.data, in.size)) return;
    const bool loaded = Net::loadKeyBlockKey();
    if (loaded != Net::hasKeyBlockKey()) __builtin_trap();
    if (loaded) {
        unsigned char key[Net::NP_KeyBlockKeyLen];
        if (!Net::copyKeyBlockKey(key) || !Net::isKeyBlockKeyText(std::string(reinterpret_cast<char*>(key), 7)))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::quietOutput();
        fuzz::searchScratchOnly();
        ::unsetenv("DM_NET_KEY");  // the file is what is fuzzed
        return true;
    }();
    (void)ready;
    fuzz::Selected in;
    if (!fuzz::select(data, size, in)) return 0;
    if (in.selector % 2 == 0)
        deviceKey(in);
    else
        netKey(in);
    return 0;
}
