// The saved settings in the writable folder, read from a file as the game does: "Music.bin"
// (even selector) and "LoginInfo.bin" (odd selector), the latter with a device key open so
// the sealed password block is taken apart too.
#include <cstdint>
#include <cstring>
#include <string>

#include "Config/AudioConfig.h"
#include "Config/LoginInfoFile.h"
#include "Data/login/LoginValues.h"
#include "fuzz_support.h"
#include "keystore/device_key_store.h"

using namespace Dunmarrow;

namespace {

void music(const std::string& dir, const fuzz::Selected& in) {
    if (!fuzz::writeFile(dir + "/Music.bin", in.data, in.size)) return;
    Config::loadAudioConfigFrom(dir.c_str());
    for (int32_t on : {Config::g_iMusicEnabled, Config::g_iEffectsEnabled})
        if (on != 0 && on != 1) __builtin_trap();
    for (int32_t volume : {Config::g_iMusicVolume, Config::g_iEffectsVolume})
        if (volume < 0 || volume > 100) __builtin_trap();
    Config::resetAudioConfig();
}

void loginInfo(const std::string& dir, const fuzz::Selected& in) {
    if (!fuzz::writeFile(dir + "/LoginInfo.bin", in.data, in.size)) return;
    Config::loadLastLoginInfoFrom(dir.c_str());
    if (Data::g_lastLoginServerNum > 2) __builtin_trap();
    // The login screen shows and sends these as texts.
    if (::strnlen(Data::g_szLoginAccount, sizeof Data::g_szLoginAccount) == sizeof Data::g_szLoginAccount ||
        ::strnlen(Data::g_szLoginPassword, sizeof Data::g_szLoginPassword) == sizeof Data::g_szLoginPassword)
        __builtin_trap();
    Config::resetLastLoginInfo();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        fuzz::quietOutput();
        const std::string writable = fuzz::scratchPath("writable/.keep");
        const std::string key = fuzz::scratchPath("key/device.key");
        keystore::DeviceKeyStore::instance().open(key, true, fuzz::scratchDir() + "/writable");
        return writable.substr(0, writable.size() - 6);
    }();
    fuzz::Selected in;
    if (!fuzz::select(data, size, in)) return 0;
    if (in.selector % 2 == 0)
        music(dir, in);
    else
        loginInfo(dir, in);
    return 0;
}
