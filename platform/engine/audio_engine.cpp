/*
 * Tracks one music track and a set of looping effects as plain state and logs the operations made
 * on them. Calls that play or preload a file look it up first, before taking the lock; the work
 * after that runs under one mutex, so the order of the log matches the order of the state changes.
 * A file that is not found is still logged, but leaves the music, the effects and the preloaded
 * set as they were. The getters take the same lock and log nothing.
 */
#include "audio_engine.h"

#include <algorithm>

#include "console.h"
#include "file_utils.h"

namespace eng {

// Allocated once and never deleted, so calls made while static objects are being destroyed still
// find a live engine.
AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* engine = new AudioEngine();
    return engine;
}

// Takes no engine lock. The lookup prints nothing on a miss, so the one console line about a
// missing sound comes from record().
bool AudioEngine::exists(const std::string& file) const {
    return !file.empty() && FileUtils::getInstance()->isFileExist(file);
}

// The caller must already hold mutex_: it is not recursive, so locking again here would hang. A
// miss is printed under that lock, so a console sink must not call back into the engine.
void AudioEngine::record(const std::string& op, const std::string& file, float value, unsigned int id, bool found) {
    calls_.push_back(Call{op, file, value, id, found});
    if (!found) Console::writef("AudioEngine::%s: cannot find %s", op.c_str(), file.c_str());
}

// Volumes, the call log and the effect id counter survive, so ids handed out afterwards do not
// repeat earlier ones; reset() clears those as well.
void AudioEngine::end() {
    AudioEngine* e = getInstance();
    std::lock_guard<std::mutex> lock(e->mutex_);
    e->musicPlaying_ = e->musicPaused_ = false;
    e->music_.clear();
    e->effects_.clear();
    e->preloaded_.clear();
    e->record("end", "");
}

// Changes nothing but the log: there is no preloaded state for music, unlike effects.
void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    const bool found = exists(file);
    std::lock_guard<std::mutex> lock(mutex_);
    record("preloadBackgroundMusic", file, 0, 0, found);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const bool found = exists(file);
    std::lock_guard<std::mutex> lock(mutex_);
    record("playBackgroundMusic", file, loop ? 1.0f : 0.0f, 0, found);
    if (!found) return;  // what played before keeps playing, as on the phone
    music_ = file;
    musicPlaying_ = true;
    // Clears a pause left from the track before; otherwise the new one would start out as paused.
    musicPaused_ = false;
    musicLoop_ = loop;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Logged before the name is cleared, so the entry still tells which track was stopped.
    record("stopBackgroundMusic", music_, releaseData ? 1.0f : 0.0f);
    musicPlaying_ = musicPaused_ = false;
    // Without releaseData the name stays in music_, and later pause, resume or rewind entries
    // still carry it, though currentBackgroundMusic() already returns "".
    if (releaseData) music_.clear();
}

void AudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    record("pauseBackgroundMusic", music_);
    // A paused track keeps musicPlaying_ set: isBackgroundMusicPlaying() turns false while
    // currentBackgroundMusic() still names it. With nothing playing, only the log entry is made.
    if (musicPlaying_) musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    record("resumeBackgroundMusic", music_);
    // Only lifts the pause, so a resume after a stop does not start the track again.
    musicPaused_ = false;
}

// No playing position is kept, so a rewind is only logged; a paused track stays paused.
void AudioEngine::rewindBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    record("rewindBackgroundMusic", music_);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicPlaying_ && !musicPaused_;
}

std::string AudioEngine::currentBackgroundMusic() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicPlaying_ ? music_ : std::string();
}

float AudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicVolume_;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Clamped before logging, so the log holds the volume in effect: a request for 1.5 is stored
    // and logged as 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record("setBackgroundMusicVolume", "", musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
    const bool found = exists(file);
    std::lock_guard<std::mutex> lock(mutex_);
    record("preloadEffect", file, 0, 0, found);
    // A set, so preloading a file twice keeps one entry and a single unloadEffect() removes it.
    if (found) preloaded_.insert(file);
}

void AudioEngine::unloadEffect(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("unloadEffect", file);
    preloaded_.erase(file);
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop) {
    const bool found = exists(file);
    std::lock_guard<std::mutex> lock(mutex_);
    // Ids start at 1, which leaves 0 free to mean failure, and a miss uses up no id: found,
    // missing, found gives 1, 0, 2.
    const unsigned int id = found ? nextEffect_++ : 0;
    record("playEffect", file, loop ? 1.0f : 0.0f, id, found);
    // Headless effects end at once unless they loop; a looping one plays until stopped.
    if (found && loop) effects_[id] = State::Playing;
    return id;
}

void AudioEngine::stopEffect(unsigned int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("stopEffect", "", 0, id);
    // An unknown id, or that of an effect that did not loop, has no entry here, and erasing it
    // does nothing.
    effects_.erase(id);
}

void AudioEngine::pauseEffect(unsigned int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("pauseEffect", "", 0, id);
    auto it = effects_.find(id);
    // Looked up with find, since indexing the map would add an entry for an id that is not
    // playing.
    if (it != effects_.end()) it->second = State::Paused;
}

void AudioEngine::resumeEffect(unsigned int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("resumeEffect", "", 0, id);
    auto it = effects_.find(id);
    if (it != effects_.end()) it->second = State::Playing;
}

void AudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    record("stopAllEffects", "");
    // Preloaded files stay preloaded; only the looping effects are dropped.
    effects_.clear();
}

void AudioEngine::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    record("pauseAllEffects", "");
    for (auto& [id, state] : effects_) state = State::Paused;
}

void AudioEngine::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    record("resumeAllEffects", "");
    for (auto& [id, state] : effects_) state = State::Playing;
}

float AudioEngine::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return effectsVolume_;
}

void AudioEngine::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record("setEffectsVolume", "", effectsVolume_);
}

bool AudioEngine::isEffectPreloaded(const std::string& file) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return preloaded_.count(file) != 0;
}

// Counts looping effects that are not paused: three loops with one paused give 2, and a one-shot
// effect does not count.
size_t AudioEngine::playingEffectCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(
        std::count_if(effects_.begin(), effects_.end(), [](const auto& e) { return e.second == State::Playing; }));
}

// Returns a copy, so a caller can walk it while other threads go on logging.
std::vector<AudioEngine::Call> AudioEngine::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void AudioEngine::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void AudioEngine::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
    music_.clear();
    musicPlaying_ = musicPaused_ = musicLoop_ = false;
    musicVolume_ = effectsVolume_ = 1.0f;
    preloaded_.clear();
    effects_.clear();
    // Numbering starts over, so an id kept from before the reset may name a different effect
    // afterwards.
    nextEffect_ = 1;
}

}  // namespace eng
