/*
 * Each play request passes a row of early exits (the configuration switch, the table lookup, the
 * path build), and failing one of them means no audio call is made. Effects leave no state behind,
 * while music remembers the id it started so that a repeated request does not restart the track.
 * Volumes are kept in the configuration as whole percentages and reach the engine as fractions.
 * The preload needs the game data manager to exist already; without it nothing is loaded or
 * counted.
 */
#include "Event/cb/GameSound.h"

#include <algorithm>
#include <cstdio>

#include "Config/AudioConfig.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Paths/PlatformPaths.h"
#include "engine/audio_engine.h"
#include "engine/console.h"

namespace Dunmarrow {

int g_iLoadSoundNum = 0;

namespace SoundSystem {

namespace {

constexpr unsigned kPathSize = 256;
constexpr const char* kTipsFormat = "[TOLVE]: TIPS: Info{%s} [func=%s,line=%d]";

// Gives null while the game data manager does not exist, so callers treat that like an id without
// a row.
const strSoundBaseData* soundRow(unsigned int id) {
    return GGameDataMgr ? GGameDataMgr->m_SoundBaseData.getSoundByMap(id) : nullptr;
}

eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }

}  // namespace

bool soundFilePath(const strSoundBaseData& row, char* out, unsigned size) {
    static const char* const kFormats[] = {"sound/win/%s", "sound/android/%s", "sound/ios/%s"};
    const int type = Platform::g_iPlatformType;
    // Types 1 to 3 become indexes 0 to 2 of kFormats: type 2 with the file name "a.mp3" gives
    // "sound/android/a.mp3".
    if (type < 1 || type > 3 || !row.szFileName) return false;
    const int n = std::snprintf(out, size, kFormats[type - 1], row.szFileName);
    // snprintf returns the length the full text needs, so a result of size or more means the path
    // was cut, and it is refused.
    return n > 0 && static_cast<unsigned>(n) < size;
}

CAppAudio* CAppAudio::sharedAppAudio() {
    static CAppAudio instance;
    return &instance;
}

void CAppAudio::reset() {
    m_uCurrentMusic = 0;
    m_iMusicLoaded = 0;
}

void CAppAudio::handSound(int operation, int id, int kind) {
    // An unknown operation is dropped silently before the kind is looked at, so only 0 and 1 can
    // reach the failed check.
    if (operation != 0 && operation != 1) return;
    if (kind != 1) {
        LogAssert(nullptr, "handSound", __LINE__);
        return;
    }
    if (operation == 0) playEffect(static_cast<unsigned int>(id));
    else playMusic(static_cast<unsigned int>(id));
}

void CAppAudio::playMusic(unsigned int id) {
    if (id == 0 || id == m_uCurrentMusic || !Config::g_iMusicEnabled) return;
    const strSoundBaseData* row = soundRow(id);
    if (!row) {
        // A table slip, not an event of the game: a trace record rather than an info one.
        eng::Console::writef(kTipsFormat, "can't find the music ID", __FUNCTION__, __LINE__);
        Logger::LogTrace(kTipsFormat, "can't find the music ID", __FUNCTION__, __LINE__);
        // The old track is not stopped here, but forgetting its id lets a later request for it
        // pass the same-id test and start it again.
        m_uCurrentMusic = 0;
        return;
    }
    char path[kPathSize];
    if (!soundFilePath(*row, path, sizeof path)) return;
    // Only the first track after construction or reset() is preloaded; later ones go straight to
    // playBackgroundMusic.
    if (!m_iMusicLoaded) {
        audio()->preloadBackgroundMusic(path);
        m_iMusicLoaded = 1;
    }
    audio()->playBackgroundMusic(path, row->iLoop != 0);
    // Set last, so a path that cannot be built leaves the previous id current.
    m_uCurrentMusic = id;
}

void CAppAudio::playEffect(unsigned int id) {
    if (!Config::g_iEffectsEnabled) return;
    const strSoundBaseData* row = soundRow(id);
    char path[kPathSize];
    if (!row || !soundFilePath(*row, path, sizeof path)) return;
    audio()->playEffect(path, row->iLoop != 0);
}

void initialize() {
    CAppAudio::sharedAppAudio();
    audio()->setEffectsVolume(Config::g_iEffectsVolume / 100.0f);
    audio()->setBackgroundMusicVolume(Config::g_iMusicVolume / 100.0f);
}

void preloadAllSoundEffect() {
    if (!GGameDataMgr) return;
    const CSoundBaseData& table = GGameDataMgr->m_SoundBaseData;
    const int count = table.getSoundNum();
    for (int i = 0; i < count; ++i) {
        const strSoundBaseData* row = table.getSoundByArray(static_cast<unsigned int>(i));
        char path[kPathSize];
        if (row && row->iLoop == 0 && soundFilePath(*row, path, sizeof path)) audio()->preloadEffect(path);
        // Nothing here sets the counter back, so a second preload adds to the count of the first.
        ++g_iLoadSoundNum;
        g_iLoadResourceType = 2;
    }
}

void handlSoundEvent(int operation, int id, int kind) {
    CAppAudio::sharedAppAudio()->handSound(operation, id, kind);
}

namespace {
// stored refers to the configuration value itself. With 100 stored, a request for 130 clamps to
// 100, equals it and returns without calling the engine; a request for 40 is stored and applied as
// 0.4.
void setVolume(int32_t& stored, int volume, void (eng::AudioEngine::*apply)(float)) {
    const int clamped = std::clamp(volume, 0, 100);
    if (clamped == stored) return;
    stored = clamped;
    (audio()->*apply)(clamped / 100.0f);
}
}  // namespace

void setMusicVolume(int volume) {
    setVolume(Config::g_iMusicVolume, volume, &eng::AudioEngine::setBackgroundMusicVolume);
}

void setEffectVolume(int volume) {
    setVolume(Config::g_iEffectsVolume, volume, &eng::AudioEngine::setEffectsVolume);
}

}  // namespace SoundSystem
}  // namespace Dunmarrow
