#pragma once
// Sound by sound id: the sound table maps an id to a file and a loop flag; this turns the id
// into the platform's file path, keeps the one background music and plays effects through the
// engine's audio engine. Screens queue sound events (EventSystem::Sound) instead of calling
// this directly. Main thread only.
#include <cstdint>

namespace Dunmarrow {

struct strSoundBaseData;

namespace SoundSystem {

class CAppAudio {
public:
    static CAppAudio* sharedAppAudio();

    // op 0 effect, 1 music; only kind 1 plays, other kinds are a failed check.
    void handSound(int operation, int id, int kind);
    void playMusic(unsigned int id);
    void playEffect(unsigned int id);
    unsigned int currentMusic() const { return m_uCurrentMusic; }
    // Back to a fresh player (tests).
    void reset();

private:
    CAppAudio() = default;
    unsigned int m_uCurrentMusic = 0;
    int32_t m_iMusicLoaded = 0;
};

// Creates the player and applies the configured volumes to the engine.
void initialize();
// Preloads every effect row (loop flag 0) of the sound table; every row counts toward the
// loading progress.
void preloadAllSoundEffect();
void handlSoundEvent(int operation, int id, int kind);
// Clamped to 0..100; a change is stored in the configuration and applied as value / 100.
void setMusicVolume(int volume);
void setEffectVolume(int volume);
// "sound/android/<file>" and its siblings by platform type; false for an unknown platform.
bool soundFilePath(const strSoundBaseData& row, char* out, unsigned size);

}  // namespace SoundSystem

extern int g_iLoadSoundNum;  // sound rows counted by the preload

}  // namespace Dunmarrow
