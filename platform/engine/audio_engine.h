#pragma once
// The audio engine: effects and background music by file name. Headless: it checks that each
// file exists, keeps the playing state, and records every call so tests can read what was played.
// Volumes are clamped to 0..1.
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
public:
    struct Call {
        std::string op;    // "preloadEffect", "playEffect", "playBackgroundMusic", ...
        std::string file;  // as the caller named it; "" when the call takes none
        float value = 0;   // volume for the volume calls; loop flag (0/1) for the play calls
        unsigned int id = 0;  // effect id for effect calls
        bool found = true;    // the file existed
    };

    static AudioEngine* getInstance();
    static void end();  // stops everything and records "end"; the engine stays usable

    // Background music: one track at a time.
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    std::string currentBackgroundMusic() const;
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    // Effects: play returns an id for stop/pause/resume, 0 when the file is missing.
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    unsigned int playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned int id);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);
    bool isEffectPreloaded(const std::string& file) const;
    size_t playingEffectCount() const;

    std::vector<Call> calls() const;
    void clearCalls();
    // Forgets everything (tests).
    void reset();

private:
    AudioEngine() = default;
    bool exists(const std::string& file) const;
    void record(const std::string& op, const std::string& file, float value = 0, unsigned int id = 0,
                bool found = true);

    enum class State { Playing, Paused };
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::set<std::string> preloaded_;
    std::map<unsigned int, State> effects_;
    unsigned int nextEffect_ = 1;
};

}  // namespace eng
