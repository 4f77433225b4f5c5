// The JSON configuration read at start-up, one file at a time from the resource folder while
// the others hold small valid texts: selector 0 "app_internal.json", 1 "Platform.json",
// 2 "localization/config.json", 3 "localization/login_ip.json".
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Config/GameConfig.h"
#include "fuzz_support.h"

using namespace Dunmarrow;

namespace {

struct File {
    const char* name;
    const char* valid;
};
// The index here also decides which loader runs, so app_internal.json has to stay at index 0.
const File kFiles[] = {
    {"app_internal.json", R"({"ios_version":"1.2.3","res_version":"4.5.6"})"},
    {"Platform.json", R"({"PlatformName":"neiwang","UseHost":0})"},
    {"localization/config.json", R"({"MultipleCostRate":50,"PlatformSet":{"neiwang":1}})"},
    {"localization/login_ip.json",
     R"({"Ip_Port_neiwang":[{"Ip":"127.0.0.1","host":"localhost","Port":17001}]})"},
};
constexpr size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

// strnlen gives size itself when the field holds no zero byte: "abc" in a 4-byte field gives 3 and
// passes, "abcd" gives 4 and fails.
bool terminated(const char* text, size_t size) { return ::strnlen(text, size) < size; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::quietOutput();
        fuzz::searchScratchOnly();
        return true;
    }();
    (void)ready;
    fuzz::Selected in;
    if (!fuzz::select(data, size, in)) return 0;
    // Any selector byte lands on a file: 6 % 4 = 2 picks localization/config.json.
    const size_t chosen = in.selector % kFileCount;
    // All four files are rewritten for each input, because the scratch folder outlives the call
    // and would still hold the previous input's bytes.
    for (size_t i = 0; i < kFileCount; ++i) {
        const std::string path = fuzz::scratchPath(kFiles[i].name);
        const bool ok = i == chosen ? fuzz::writeFile(path, in.data, in.size)
                                    : fuzz::writeFile(path, std::string_view(kFiles[i].valid));
        if (!ok) return 0;
    }
    // The globals checked below outlive one input too, so the reset comes before the load.
    Config::resetGameConfig();
    if (chosen == 0)
        Config::loadGameVersion();
    else
        Config::initializeLocalization();
    // Whatever the JSON held, these texts must end inside their fixed arrays.
    for (const Data::SLoginServerEntry& e : Data::g_LoginInfo)
        if (!terminated(e.szIp, sizeof e.szIp) || !terminated(e.szHost, sizeof e.szHost)) __builtin_trap();
    if (!terminated(g_sBlackFontName, sizeof g_sBlackFontName)) __builtin_trap();
    for (const auto& group : g_QQIdMap)
        if (!terminated(group.second.szId, sizeof group.second.szId) ||
            !terminated(group.second.szKey, sizeof group.second.szKey))
            __builtin_trap();
    return 0;
}
