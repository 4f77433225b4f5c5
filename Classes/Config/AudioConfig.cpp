/*
 * Keeps four audio settings as globals and moves them to and from a small binary file through one
 * table, kFields, which gives loading and saving the same order and gives loading its limits. The
 * start-up path loads from the platform's writable directory and then calls the registered hook,
 * so a hook has to be set before that call to run at all.
 */
#include "Config/AudioConfig.h"

#include <vector>

#include "Config/SavedFile.h"
#include "Core/Logger.h"
#include "Paths/PlatformPaths.h"

namespace Dunmarrow {
namespace Config {

int32_t g_iMusicEnabled = 1;
int32_t g_iEffectsEnabled = 1;
int32_t g_iMusicVolume = 50;
int32_t g_iEffectsVolume = 50;

namespace {

const char kMusicFile[] = "Music.bin";
// Four words; anything much larger is not this file.
constexpr size_t kMaxMusicFile = 256;

struct Field {
    const char* name;
    int32_t* value;
    int32_t low, high;
};

// The order here is the order in the file: entry i is read and written at offset 4 * i, so the
// music volume sits at byte 8. Reordering would swap values in files already saved.
const Field kFields[] = {
    {"music on", &g_iMusicEnabled, 0, 1},
    {"effects on", &g_iEffectsEnabled, 0, 1},
    {"music volume", &g_iMusicVolume, 0, 100},
    {"effect volume", &g_iEffectsVolume, 0, 100},
};

std::function<void()>& appliedHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void resetAudioConfig() {
    g_iMusicEnabled = 1;
    g_iEffectsEnabled = 1;
    g_iMusicVolume = 50;
    g_iEffectsVolume = 50;
}

void loadAudioConfigFrom(const char* dir) {
    std::string path;
    std::vector<uint8_t> bytes;
    if (!formatSavedPath(path, dir, kMusicFile) || !readSavedFile(path, bytes, kMaxMusicFile)) return;
    size_t at = 0;
    for (const Field& f : kFields) {
        if (at + 4 > bytes.size()) break;
        const int32_t v = getI32(bytes.data() + at);
        // Moves on before the range check, so a refused value does not shift the ones after it.
        at += 4;
        if (v < f.low || v > f.high) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "Music.bin: %s %d is out of range; kept %d",
                            f.name, v, *f.value);
            continue;
        }
        *f.value = v;
    }
}

bool saveAudioConfigTo(const char* dir) {
    std::string path;
    if (!formatSavedPath(path, dir, kMusicFile)) return false;
    std::vector<uint8_t> bytes;
    for (const Field& f : kFields) putI32(bytes, *f.value);
    return writeSavedFile(path, bytes);
}

void setAudioAppliedHook(std::function<void()> hook) { appliedHook() = std::move(hook); }

void initializeAduioConfig() {
    loadAudioConfigFrom(Platform::g_RootWritePath);
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (appliedHook()) appliedHook()();
}

bool saveAduioConfig() { return saveAudioConfigTo(Platform::g_RootWritePath); }

}  // namespace Config
}  // namespace Dunmarrow
