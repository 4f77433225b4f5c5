// Sound: volumes clamped and applied once, music switching and the event path.
#include <memory>

#include "Data/doc/GameDataManager.h"
#include "Paths/PlatformPaths.h"
#include "core/log_capture.h"
#include "dat_writer.h"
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
    // The rows depend on their order, since each starts from the volume the last one left. 150 is
    // clamped to 100 and applied as 1.0; the next 100 equals what is stored, so the engine sees no
    // call; -3 becomes 0; 42 is applied as 0.42.
    const Case cases[] = {{150, 100, 1, 1.0f}, {100, 100, 0, 1.0f}, {-3, 0, 1, 0.0f}, {42, 42, 1, 0.42f}};
    auto* audio = eng::AudioEngine::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        audio->clearCalls();
        SoundSystem::setMusicVolume(c.volume);
        SoundSystem::setEffectVolume(c.volume);
        EXPECT_EQ(Config::g_iMusicVolume, c.stored);
        EXPECT_EQ(Config::g_iEffectsVolume, c.stored);
        // Doubled because the music and the effect setter each make their own engine call: 2 for a
        // changed volume, 0 for an unchanged one.
        EXPECT_EQ(audio->calls().size(), 2 * c.engineCalls);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.engineVolume);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.engineVolume);
    }
}

TEST_F(Sound, MusicIdsWithoutARowOrWithMusicOffChangeNothingAudible) {
    auto* player = SoundSystem::CAppAudio::sharedAppAudio();
    eng::AudioEngine::getInstance()->clearCalls();
    EventSystem::Sound::playMusic(5);
    // The request waits in the event list until this drains it, so checks on the player come after
    // the loop.
    EventSystem::loopEventMsgList(0);
    EXPECT_EQ(player->currentMusic(), 0u);
    EXPECT_TRUE(consoleHas("can't find the music ID"));

    Config::g_iMusicEnabled = 0;
    console_.clear();
    // Called on the player directly, so no event loop is needed. The console was cleared just
    // before, otherwise the miss logged by the first half would still match.
    player->playMusic(5);
    EXPECT_FALSE(consoleHas("can't find the music ID")) << "music off: nothing is looked up";
    // The recorded calls were cleared at the top of the test, so this covers both halves: neither
    // the missing row nor the switched-off music reached the engine.
    EXPECT_TRUE(eng::AudioEngine::getInstance()->calls().empty());

    player->handSound(0, 2, 3);  // kinds other than 1 are a failed check
    EXPECT_TRUE(consoleHas("handSound"));
}

// A tiny sound table in place of the manager's: music 1 loops, music 2 does not; effects 3 and 5
// are one-shot, 4 loops (so it is not preloaded).
class SoundTable : public ShellTest {
protected:
    // The base SetUp goes first because it resets the audio state these tests build on. With
    // platform type 2 the tests expect "sound/android/" plus the plain file name; the w_ and i_
    // prefixes make a name taken from another column show up in the path.
    void SetUp() override {
        ShellTest::SetUp();
        savedPlatform_ = Platform::g_iPlatformType;
        Platform::g_iPlatformType = 2;
        savedMgr_ = GGameDataMgr;
        GGameDataMgr = mgr_.get();
        tablec::DatWriter w(5);
        const struct {
            int id;
            const char* file;
            int loop;
        } rows[] = {{1, "home.mp3", 1}, {2, "battle.mp3", 0}, {3, "click.ogg", 0}, {4, "rain.ogg", 1}, {5, "win.ogg", 0}};
        for (const auto& r : rows) {
            w.i32(r.id).str(std::string("w_") + r.file).str(r.file).str(std::string("i_") + r.file).i32(r.loop).endRow();
        }
        const std::vector<uint8_t> bytes = w.bytes();
        ASSERT_TRUE(mgr_->m_SoundBaseData.LoadContentFromMemory(bytes.data(), bytes.size(), "GameSound.dat"));
        // Drops whatever was recorded during set-up, so each test counts its own calls from zero.
        audio()->clearCalls();
    }
    // The global pointer is put back while mgr_ is still alive; left alone, it would dangle once
    // the fixture is destroyed.
    void TearDown() override {
        GGameDataMgr = savedMgr_;
        Platform::g_iPlatformType = savedPlatform_;
        ShellTest::TearDown();
    }
    static eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }
    // The calls of one kind, as "file/loop".
    static std::vector<std::string> callsOf(const std::string& op) {
        std::vector<std::string> out;
        for (const auto& c : audio()->calls()) {
            // For a play call the value is the loop flag, so the cast gives 0 or 1. It truncates,
            // so a volume of 0.42 would read as 0.
            if (c.op == op) out.push_back(c.file + "/" + std::to_string(static_cast<int>(c.value)));
        }
        return out;
    }

private:
    // Built with the fixture object, before SetUp runs, so every test fills an empty table of its
    // own.
    std::unique_ptr<CGameDataManager> mgr_ = std::make_unique<CGameDataManager>();
    CGameDataManager* savedMgr_ = nullptr;
    int savedPlatform_ = 0;
};

// Three requests give two plays: 1 starts, the repeated 1 is ignored, and 2 replaces it. The
// switch to 2 adds no second preload.
TEST_F(SoundTable, MusicPreloadsOncePlaysWithTheRowsLoopFlagAndTheSameIdDoesNotRestart) {
    auto* player = SoundSystem::CAppAudio::sharedAppAudio();
    EventSystem::Sound::playMusic(1);
    EventSystem::loopEventMsgList(0);
    EventSystem::Sound::playMusic(1);  // already playing
    EventSystem::loopEventMsgList(0);
    EventSystem::Sound::playMusic(2);
    EventSystem::loopEventMsgList(0);
    EXPECT_EQ(player->currentMusic(), 2u);
    EXPECT_EQ(callsOf("preloadBackgroundMusic"), (std::vector<std::string>{"sound/android/home.mp3/0"}));
    EXPECT_EQ(callsOf("playBackgroundMusic"),
              (std::vector<std::string>{"sound/android/home.mp3/1", "sound/android/battle.mp3/0"}));

    // An unknown id forgets the current one, so the same id afterwards plays again; the miss is
    // a trace record.
    {
        coretest::LogCapture log;
        player->playMusic(9);
        // withoutLines puts # in place of the source line number, so the expected text survives
        // edits to the player's code.
        EXPECT_EQ(coretest::withoutLines(log.records()),
                  "[T][TOLVE]: TIPS: Info{can't find the music ID} [func=playMusic,line=#]\n");
    }
    EXPECT_EQ(player->currentMusic(), 0u);
    player->playMusic(2);
    // The two earlier plays plus the restart of 2; the unknown 9 added none.
    EXPECT_EQ(callsOf("playBackgroundMusic").size(), 3u);
}

TEST_F(SoundTable, EffectsPlayByRowAndAreDroppedWhileSwitchedOff) {
    EventSystem::Sound::playEffect(3);
    EventSystem::Sound::playEffect(4);
    EventSystem::Sound::playEffect(8);  // no row: dropped silently
    EventSystem::loopEventMsgList(0);
    // The looping effect 4 plays too, with its flag passed on as 1, and id 8 leaves no entry.
    EXPECT_EQ(callsOf("playEffect"), (std::vector<std::string>{"sound/android/click.ogg/0", "sound/android/rain.ogg/1"}));

    Config::g_iEffectsEnabled = 0;
    // Removes the two plays above, so the empty result speaks only for the request made after the
    // switch-off.
    audio()->clearCalls();
    EventSystem::Sound::playEffect(3);
    EventSystem::loopEventMsgList(0);
    EXPECT_TRUE(callsOf("playEffect").empty());
}

TEST_F(SoundTable, PreloadTakesOnlyOneShotEffectsAndCountsEveryRow) {
    // The counter is a global that the fixture does not reset, so the test measures the
    // difference.
    const int before = g_iLoadSoundNum;
    SoundSystem::preloadAllSoundEffect();
    // The loop flag alone decides, not the kind of sound: battle.mp3 is music but does not loop,
    // so it is preloaded as an effect. Rows 1 and 4 loop and are skipped, yet still counted, which
    // gives 3 preloads and a count of 5.
    EXPECT_EQ(callsOf("preloadEffect"), (std::vector<std::string>{"sound/android/battle.mp3/0",
                                                                   "sound/android/click.ogg/0",
                                                                   "sound/android/win.ogg/0"}));
    EXPECT_EQ(g_iLoadSoundNum - before, 5);
}

}  // namespace
}  // namespace shelltest
