// The battle data: the result requests of every battle kind, the re-send, the story progress,
// the icon queue, the running attack effects, the animation lists and the four entries.
#include <cstring>

#include "Config/GameConfig.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/HeroData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/PlayerHooks.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Activity/KillBossData.h"
#include "UI/Activity/RankListData.h"
#include "UI/Activity/WizardRaceState.h"
#include "battle_fixture.h"

namespace battletest {
namespace {

using Bytes = std::vector<uint8_t>;

// Starts each test from initialized battle data with a known haul of 1234 gold and 2 boxes, and
// with the request and shell logs emptied after that preparation.
class DataTest : public BattleTest {
public:
    void SetUp() override {
        BattleTest::SetUp();
        g_iMissionID = 10101;
        data().initialize();
        data().AddGold(1234);
        data().SetBoxes(2);
        requests.clear();
        shell.clear();
    }
    // Ends the battle with a result and `dead` own deaths, then sends.
    void Send(int kind, int result, int dead = 0) {
        // Type, result and deaths must all be set before sendMsg, which takes no arguments and
        // builds its requests from this state.
        data().SetBattleType(kind);
        front().SetResult(result);
        front().SetDeadNum(dead);
        data().sendMsg();
    }
    // Reduces each request to "type,id", so that a case can compare which messages went out, and
    // in which order, apart from their payloads.
    std::vector<std::string> Keys() const {
        std::vector<std::string> out;
        for (const Request& r : requests) out.push_back(std::to_string(r.type) + "," + std::to_string(r.id));
        return out;
    }
    bool Shell(const std::string& what) const { return std::find(shell.begin(), shell.end(), what) != shell.end(); }
};

TEST_F(DataTest, ResultRequestsByKind) {
    // Most kinds first report the haul with 6,23 and then send their own result. The mission id
    // opens the stage and activity payloads in little-endian order: 10101 is 0x2775, so 0x75,
    // 0x27. Activity 150 follows as 0x96, 0. A won wizard race sends nothing at all.
    struct {
        const char* name;
        int kind, result, activity;
        std::vector<std::string> keys;
        Bytes last;
        bool overlay, fail;
    } cases[] = {
        {"won stage", Battle::BPT_Checkpoint, 1, 0, {"6,23", "6,2"}, {0x75, 0x27, 0, 0, 1, 1}, true, false},
        {"lost stage", Battle::BPT_Checkpoint, 0, 0, {"6,23", "6,2"}, {0x75, 0x27, 0, 0, 0, 1}, false, true},
        {"won activity", Battle::BPT_Activity, 1, 150, {"6,23", "6,5"}, {0x75, 0x27, 0, 0, 0x96, 0, 1}, true, false},
        {"lost gold activity", Battle::BPT_Activity, 0, 150, {"6,23", "6,5"}, {0x75, 0x27, 0, 0, 0x96, 0, 0}, false, false},
        {"lost material activity", Battle::BPT_Activity, 0, 20, {"6,23", "6,5"}, {0x75, 0x27, 0, 0, 20, 0, 0}, false, true},
        {"won wizard race", Battle::BPT_Wizard, 1, 0, {}, {}, false, false},
        {"festival", Battle::BPT_FestivalLimt, 1, 0, {"6,23", "6,27"}, {1}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        shell.clear();
        // Initializing drops the gold of the previous case; without that the second report would
        // carry 2468 instead of 1234. The haul therefore has to be added again afterwards.
        data().initialize();
        data().AddGold(1234);
        data().SetBoxes(2);
        g_iActID = static_cast<uint16_t>(c.activity);
        Send(c.kind, c.result, 2);
        EXPECT_EQ(Keys(), c.keys);
        if (!c.keys.empty()) {
            // Gold takes four bytes and boxes two, low byte first: 1234 is 0x04D2, so 0xD2, 0x04,
            // 0, 0, and then 2, 0.
            EXPECT_EQ(requests[0].payload, (Bytes{0xD2, 0x04, 0, 0, 2, 0}));
            EXPECT_EQ(requests.back().payload, c.last);
        }
        EXPECT_EQ(Shell("overlay"), c.overlay);
        EXPECT_EQ(Shell("fail screen"), c.fail);
        EXPECT_EQ(data().GetResultState(), 1);
    }
}

TEST_F(DataTest, WizardRaceLost) {
    CEventWizardManager& race = *CEventWizardManager::sharedEventWizardManager();
    // The race manager is shared by the whole process, so it is reset both before and after the
    // test.
    race.initializeSelfInfo();
    race.setSelfRank(4);
    race.setSelfTime(0, 1.5f);
    Send(Battle::BPT_Wizard, 0);
    ASSERT_EQ(Keys(), std::vector<std::string>{"6,7"});
    const Bytes& p = requests[0].payload;
    ASSERT_EQ(p.size(), 42u);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 4);
    // Times are set in seconds and sent in milliseconds as a 16-bit value, low byte first: 1.5
    // becomes 1500.
    EXPECT_EQ(p[2] | p[3] << 8, 1500);
    EXPECT_TRUE(Shell("fail screen"));
    race.initializeSelfInfo();
}

TEST_F(DataTest, WorldBossLost) {
    // Starts from 0 so that the 120 found below must come from the lost battle. It is put back at
    // the end because the boss data is shared.
    CKillBossData::ShareData()->setReviveTime(0);
    Send(Battle::BPT_KillBoss, 0);
    EXPECT_EQ(Keys(), std::vector<std::string>{"6,13"}) << "no pick-up report";
    EXPECT_EQ(CKillBossData::ShareData()->getReviveTime(), 120);
    // Sending the boss result also ends the battle kind, so a second sendMsg would not see a boss
    // battle any more.
    EXPECT_EQ(data().GetBattleType(), Battle::BPT_None);
    EXPECT_TRUE(Shell("overlay"));
    CKillBossData::ShareData()->setReviveTime(0);
}

TEST_F(DataTest, AdventureTreasureStars) {
    CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
    ASSERT_NE(adventure, nullptr);
    struct {
        int result, grade;
        // The star grade goes out only with a win. The lost case sets the same grade 2 and must
        // still send 0.
        Bytes payload;
    } cases[] = {{1, 2, {0, 0, 2}}, {0, 2, {0, 0, 0}}};
    for (const auto& c : cases) {
        requests.clear();
        adventure->setNowTaskStarNum(c.grade);
        Send(Battle::BPT_Adventure, c.result);
        ASSERT_EQ(Keys(), (std::vector<std::string>{"6,23", "6,21"}));
        EXPECT_EQ(requests[1].payload, c.payload);
    }
    requests.clear();
    Send(Battle::BPT_Treasure, 1);
    // A treasure battle sends its result alone, without the 6,23 report.
    ASSERT_EQ(Keys(), std::vector<std::string>{"6,25"});
    EXPECT_EQ(requests[0].payload.size(), 2u);
    EXPECT_EQ(requests[0].payload[1], 1);
}

TEST_F(DataTest, ArenaResult) {
    // Mode 2 alone selects the arena result here. The battle type is still the checkpoint kind
    // left by SetUp.
    g_iPVEOrPVP = 2;
    GameNet::SRankBaseInfo opponent;
    // All eight bytes differ, so the payload shows the byte order: 8 down to 1 after the result
    // byte.
    opponent.qwRoleId = 0x0102030405060708ULL;
    opponent.iRank = 50;
    CCompetitionRankData::ShareData()->setCompetitionInfo(opponent);
    CCompetitionRankData::ShareData()->setSelfRank(10);  // no swap on a win
    struct {
        int result;
        uint32_t points;
        std::vector<std::string> screens;
    } cases[] = {{1, 20, {"overlay", "rank table", "remove overlay", "win screen"}}, {0, 30, {"rank table", "fail screen"}}};
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    role.dwArenaPoints = 0;
    role.byArenaChallengeUsed = 0;
    for (const auto& c : cases) {
        requests.clear();
        shell.clear();
        front().SetResult(c.result);
        data().sendMsg();
        ASSERT_EQ(Keys(), std::vector<std::string>{"6,9"});
        EXPECT_EQ(requests[0].payload, (Bytes{static_cast<uint8_t>(c.result), 8, 7, 6, 5, 4, 3, 2, 1}));
        EXPECT_EQ(role.dwArenaPoints, c.points);
        EXPECT_EQ(role.iArenaCoolDown, 300);
        EXPECT_EQ(shell, c.screens);
        EXPECT_EQ(CCompetitionRankData::ShareData()->getAfterBattleFlag(), 1);
    }
    EXPECT_EQ(role.byArenaChallengeUsed, 2);
    // A won challenge that swaps the ranks waits for the server's lists.
    CCompetitionRankData::ShareData()->setSelfRank(80);
    shell.clear();
    front().SetResult(1);
    data().sendMsg();
    EXPECT_EQ(shell, std::vector<std::string>{"overlay"});
}

TEST_F(DataTest, ReSend) {
    // A lost battle is never sent again, and neither is a won one while the waiting overlay is up.
    // Otherwise the result is repeated, and the 6,23 report goes with it only if there was no
    // connection at the first send.
    struct {
        const char* name;
        int result;
        bool overlayUp, connectedFirst;
        std::vector<std::string> again;
    } cases[] = {
        {"won, unanswered, reached the server", 1, false, true, {"6,2"}},
        {"won, never reached the server", 1, false, false, {"6,23", "6,2"}},
        {"lost", 0, false, true, {}},
        {"the waiting overlay is up", 1, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data().initialize();
        // Has to be set before Send, because the connection at that moment decides what the
        // re-send repeats.
        connected = c.connectedFirst;
        Send(Battle::BPT_Checkpoint, c.result);
        requests.clear();
        netDelayShown = c.overlayUp;
        data().send_ReConnect_Battle_Msg();
        EXPECT_EQ(Keys(), c.again);
        netDelayShown = false;
    }
    connected = false;
}

TEST_F(DataTest, NextMissionInfo) {
    Data::SPassMissionInfo& p = Data::g_PassMissionInfo;
    // Progress moves only if the stage just played is the one it stands at. 10103 ends chapter
    // 101, so the story goes to chapter 102 at place 0 with 10201, while 10101 leads to place 1 of
    // the same chapter. The elite mark moves separately: 19101 becomes 19201, and 19201, with no
    // chapter after it, becomes 12657, which then stays.
    struct {
        const char* name;
        int mission;
        uint32_t progress, elite;
        uint32_t story, number, newProgress, newElite;
    } cases[] = {
        {"next chapter", 10103, 10103, 19101, 102, 0, 10201, 19101},
        {"inside a chapter", 10101, 10101, 19101, 101, 1, 10102, 19101},
        {"not the progress mission", 10101, 10102, 19101, 0, 0, 10102, 19101},
        {"elite in the last chapter", 19201, 10201, 19201, 0, 0, 10201, 12657},
        {"elite of another chapter", 19101, 10201, 19101, 0, 0, 10201, 19201},
        {"the last elite mark", 12657, 10201, 12657, 0, 0, 10201, 12657},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Story id and number must start at zero, since several cases check that they are left
        // alone.
        p = Data::SPassMissionInfo();
        p.dwMissionId = c.progress;
        p.dwEliteMissionId = c.elite;
        g_iMissionID = c.mission;
        data().setNextMissionInfo();
        EXPECT_EQ(p.dwStoryId, c.story);
        EXPECT_EQ(p.dwMissionNum, c.number);
        EXPECT_EQ(p.dwMissionId, c.newProgress);
        EXPECT_EQ(p.dwEliteMissionId, c.newElite);
    }
    p = Data::SPassMissionInfo();
}

TEST_F(DataTest, IconQueue) {
    // The fighters take places 0, 1 and 2 in the order they are pushed. A push returns the place,
    // or -1 if refused.
    for (int f : {3, 7, 5}) data().pushBackMaxSkillIcon(f);
    EXPECT_EQ(data().pushBackMaxSkillIcon(3), -1) << "already queued";
    EXPECT_EQ(data().pushBackMaxSkillIcon(0), -1);
    EXPECT_EQ(data().pushBackMaxSkillIcon(12), -1);
    int place = -1;
    // The place comes back through the second argument. Removing 7 from the middle closes the gap,
    // so 5 moves from place 2 to place 1.
    data().deleteMaxSkillIcon(7, place);
    EXPECT_EQ(place, 1);
    EXPECT_EQ(data().getSkillIconNum(), 2);
    EXPECT_EQ(data().getSkillIconHeroIndex(0), 3);
    EXPECT_EQ(data().getSkillIconHeroIndex(1), 5);
    EXPECT_TRUE(data().IsHeroIndexIcon(5));
    EXPECT_FALSE(data().IsHeroIndexIcon(7));
    place = -1;
    data().deleteMaxSkillIcon(7, place);
    // For a fighter that is not queued the argument is left untouched, so the -1 set before
    // survives both calls.
    data().deleteMaxSkillIcon(12, place);
    EXPECT_EQ(place, -1);
    EXPECT_EQ(data().getSkillIconNum(), 2) << "a fighter without a place changes nothing";
    EXPECT_EQ(data().pushBackMaxSkillIcon(7), 2);
}

TEST_F(DataTest, RunningEffectsAndTheGuideTimer) {
    Event::strTargetLists targets;
    targets.aiTargets[0] = -1;
    targets.iTargetNum = 1;
    // The last argument is the delay before the hit, 0.25 seconds. The first tick of 0.2 is too
    // short and the second brings the total to 0.3, so the hit is queued only then.
    data().pushInEventList(std::make_unique<Battle::strAttackEffectUIEvent>(2, targets, 1, 0, 0, 1.f, 0.25f));
    events.clear();
    data().TickUIAttackEffect(0.2f);
    Drain();
    EXPECT_TRUE(events.of(14).empty());
    data().TickUIAttackEffect(0.1f);
    Drain();
    EXPECT_EQ(events.of(14), std::vector<std::string>{"E14 2 1 -1 0 1 0"}) << "no effect: the hit at once";

    data().pushInEventList(std::make_unique<Battle::strAttackEffectUIEvent>(3, targets, 1, 0, 0, 1.f, 1.f));
    // Interrupting fighter 3 drops its effect while a full second is still to run, so its hit
    // never comes.
    data().AmassedInterruptEvent(3);
    EXPECT_EQ(data().runningEffectCount(), 0);

    // The second tick passes the half second at 0.6. The talk is asked for once, and the timer
    // ends at exactly 0 rather than below it.
    data().SetGuideTime(0.5f);
    Battle::TickUIBattleData(0.3f);
    Battle::TickUIBattleData(0.3f);
    EXPECT_EQ(screen.calls, std::vector<std::string>{"guide talk"});
    EXPECT_FLOAT_EQ(data().GetGuideTime(), 0.f);
}

TEST_F(DataTest, EffectAndSkeletonLists) {
    SetDeck({{0, 30001}, {1, 30004}});
    data().initialize();
    std::vector<int> ids = data().EffectIds();
    // A sorted copy puts equal ids side by side, which is what adjacent_find needs to detect a
    // repeat.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "each id once";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 704), 0) << "prologue only";
    for (int id : {1, 2, 40, 137, 986, 997, 1004, 2000}) EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
    const std::vector<int>& skeletons = data().SkeletonIds();
    // The hero at position 0 is 30001, whose picture id is 1, and it has to lead the list.
    EXPECT_EQ(skeletons.front(), 1) << "the own captain's picture";
    EXPECT_NE(std::find(skeletons.begin(), skeletons.end(), 101), skeletons.end()) << "wave 0's monster";
    EXPECT_NE(std::find(skeletons.begin(), skeletons.end(), 102), skeletons.end()) << "wave 1's monster";
    data().releaseData();
    EXPECT_TRUE(data().EffectIds().empty());
    EXPECT_TRUE(data().SkeletonIds().empty());
}

TEST_F(DataTest, BenchEntriesAndBuffArmaturesLoadOnce) {
    SetDeck({{0, 30001}});
    data().initialize();
    const auto count = [this](int id) {
        return std::count(data().SkeletonIds().begin(), data().SkeletonIds().end(), id);
    };
    EXPECT_EQ(count(6), 0);
    const SHeroBaseData* bench = GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(30006);
    // Called twice with the same row on purpose: the second call must not add picture 6 again.
    data().initializeBenchHero(bench);
    data().initializeBenchHero(bench);
    EXPECT_EQ(count(6), 1) << "the bench hero's picture, once";
    data().loadBuffEffectJson(137, 0);
    data().loadBuffEffectJson(137, 0);
    // Buff armatures are told apart by both arguments, so (137, 0) counts once and (137, 2) is a
    // second one.
    data().loadBuffEffectJson(137, 2);
    EXPECT_EQ(data().BuffEffectCount(), 2);
    data().releaseData();
    EXPECT_EQ(data().BuffEffectCount(), 0);
}

TEST_F(DataTest, EntriesBelowAndAtTheirLevels) {
    // The limits are global and go back to 0 at the end of the test.
    g_iLevelLimit[7] = 10;   // arena
    g_iLevelLimit[11] = 10;  // treasure
    g_iLevelLimit[12] = 10;  // crazy adventure
    g_iLevelLimit[14] = 10;  // world boss
    struct {
        const char* name;
        void (*entry)();
        std::vector<std::string> keys;
        std::string shellAtLevel;
    } cases[] = {
        {"arena", Battle::sendEnterPvPLayerMsg, {"13,3", "13,4"}, "overlay"},
        {"world boss", Battle::sendEnterKillBossShowLayerMsg, {"14,2"}, "overlay"},
        {"treasure", Battle::sendEnterTreasureLayerMsg, {"14,4"}, "overlay"},
        {"crazy adventure", Battle::EnterCrazyAdventureLayer, {}, "open 34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One level below the limit, an entry sends nothing and shows a single tip. At exactly 10
        // it opens, so the limit is inclusive.
        Data::g_player.GetMutablePlayerData().wLevel = 9;
        requests.clear();
        shell.clear();
        c.entry();
        EXPECT_TRUE(requests.empty());
        ASSERT_EQ(shell.size(), 1u);
        EXPECT_EQ(shell[0].rfind("tip", 0), 0u);
        Data::g_player.GetMutablePlayerData().wLevel = 10;
        shell.clear();
        c.entry();
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_TRUE(Shell(c.shellAtLevel));
    }
    EXPECT_EQ(CRankListData::ShareData()->getRankType(), 3);
    for (int i : {7, 11, 12, 14}) g_iLevelLimit[i] = 0;
}

}  // namespace
}  // namespace battletest
