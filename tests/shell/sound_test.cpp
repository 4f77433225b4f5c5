// Sound: volumes clamped and applied once, music switching and the event path.
#include "shell_fixture.h"

namespace shelltest {
namespace {

using Sound = ShellTest;

TEST_F(Sound, VolumesAreClampedStoredAndAppliedOnlyWhenTheyChange) {
    struct Case {
        int volume;
        int stored;
        size_t engineCalls;  // volume calls the audio engine sees
        float engineVolume;
    };
    const Case cases[] = {{150, 100, 1, 1.0f}, {100, 100, 0, 1.0f}, {-3, 0, 1, 0.0f}, {42, 42, 1, 0.42f}};
    auto* audio = eng::AudioEngine::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        audio->clearCalls();
        SoundSystem::setMusicVolume(c.volume);
        SoundSystem::setEffectVolume(c.volume);
        EXPECT_EQ(Config::g_iMusicVolume, c.stored);
        EXPECT_EQ(Config::g_iEffectsVolume, c.stored);
        EXPECT_EQ(audio->calls().size(), 2 * c.engineCalls);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.engineVolume);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.engineVolume);
    }
}

TEST_F(Sound, MusicIdsWithoutARowOrWithMusicOffChangeNothingAudible) {
    auto* player = SoundSystem::CAppAudio::sharedAppAudio();
    eng::AudioEngine::getInstance()->clearCalls();
    EventSystem::Sound::playMusic(5);
    EventSystem::loopEventMsgList(0);
    EXPECT_EQ(player->currentMusic(), 0u);
    EXPECT_TRUE(consoleHas("can't find the music ID"));

    Config::g_iMusicEnabled = 0;
    console_.clear();
    player->playMusic(5);
    EXPECT_FALSE(consoleHas("can't find the music ID")) << "music off: nothing is looked up";
    EXPECT_TRUE(eng::AudioEngine::getInstance()->calls().empty());

    player->handSound(0, 2, 3);  // kinds other than 1 are a failed check
    EXPECT_TRUE(consoleHas("handSound"));
}

}  // namespace
}  // namespace shelltest
