#pragma once
// The audio settings and their file "Music.bin" in the writable directory (16 bytes:
// music on, effects on, music volume, effect volume; signed 32-bit little-endian each).
#include <cstdint>
#include <functional>
#include <string>

namespace Dunmarrow {
namespace Config {

extern int32_t g_iMusicEnabled;    // 1 on, 0 off
extern int32_t g_iEffectsEnabled;  // 1 on, 0 off
extern int32_t g_iMusicVolume;     // 0..100
extern int32_t g_iEffectsVolume;   // 0..100

// Reads "Music.bin" under the writable directory, then runs the hook that lets the sound
// system apply the settings (set by the sound system; none: nothing runs). A missing file
// keeps the defaults; a short file changes only the values it holds; a value out of its
// range keeps its default and is logged.
void initializeAduioConfig();
void setAudioAppliedHook(std::function<void()> hook);
// Writes "Music.bin" (at exit).
bool saveAduioConfig();

// The same on an explicit directory (the two above use the platform's writable path).
void loadAudioConfigFrom(const char* dir);
bool saveAudioConfigTo(const char* dir);
void resetAudioConfig();  // back to the defaults

}  // namespace Config
}  // namespace Dunmarrow
