// Battle replies (6), the sweep drops (2,16), the world-boss kill notice and the exploration
// end: on the sample missions (10101 ordinary, 6 stamina; 19101 elite, 12 stamina).
#include "replies_fixture.h"

#include "Data/doc/CrazyAdventureData.h"
#include "Data/role/RecordIO.h"
#include "GameLogic/NetMsg/NetMsgId.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/BoxDropData.h"
#include "System/WarFront.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Seams/BattleReplySeams.h"

using namespace replytest;
using namespace Dunmarrow::GameNet;

namespace {

// One shared object for the whole run, so whatever a test leaves in it is seen by the next unless
// FreshBattle() or TearDown() resets it.
Battle::CBattleLayerData* battle() { return Battle::CBattleLayerData::SharedBattleBaseData(); }

// The battle-only seams, noted in the fixture's call list.
class BattleSeams : public IChallengeInnerLayer,
                    public IWizardRaceData,
                    public IWizardLayer,
                    public IPkToTheEndData,
                    public IPkToTheEndLayer,
                    public IPkToTheEndWaitLayer,
                    public ICrazyAdventureLayer {
public:
    // Writes into the same list as the fixture's own seams, so one comparison covers the order of
    // calls across both.
    explicit BattleSeams(ReplySeams& log) : m_log(log) {}
    // One object stands behind all seven globals. It has to be called after FreshBattle(), which
    // sets them back to null.
    void Install() {
        g_pChallengeInnerLayer = this;
        g_pWizardRaceData = this;
        g_pWizardLayer = this;
        g_pPkToTheEndData = this;
        g_pPkToTheEndLayer = this;
        g_pPkToTheEndWaitLayer = this;
        g_pCrazyAdventureLayer = this;
    }
    // Static, so a reset needs no instance. The globals point into a fixture member and must be
    // null before that fixture is destroyed.
    static void Uninstall() {
        g_pChallengeInnerLayer = nullptr;
        g_pWizardRaceData = nullptr;
        g_pWizardLayer = nullptr;
        g_pPkToTheEndData = nullptr;
        g_pPkToTheEndLayer = nullptr;
        g_pPkToTheEndWaitLayer = nullptr;
        g_pCrazyAdventureLayer = nullptr;
    }
    void closeLayer() override { m_log.note("closeLayer"); }
    void initializeData() override { m_log.note("wizard initializeData"); }
    // Notes only the first byte of the record, which the racer test sets to the index plus one;
    // that is enough to show which record landed in which slot.
    void initializeWizardPlayerInfo(int index, const uint8_t* racer) override {
        m_log.note("racer " + std::to_string(index) + " " + std::to_string(racer[0]));
    }
    void initializeRobotInfo(int n) override { m_log.note("initializeRobotInfo " + std::to_string(n)); }
    void updateWizardJoinLayer(int kind) override { m_log.note("updateWizardJoinLayer " + std::to_string(kind)); }
    void setMatchState(int state) override { m_log.note("setMatchState " + std::to_string(state)); }
    void setOtherPlayerBaseInfo(const uint8_t* opponent) override {
        m_log.note("opponent " + std::to_string(opponent[0]));
    }
    // The overload without a record is the one called when no opponent was found, so it gets its
    // own text.
    void setOtherPlayerBaseInfo() override { m_log.note("computer opponent"); }
    // Counted instead of noted, so twenty identical lines don't bury the order of the other calls.
    void creatQuestionData(int, int) override { ++created; }
    // Only index 9 is noted, the last question of a side. With ten per side, that shows where each
    // half of the message ended: entry 9 for side 1 and entry 19 for side 2.
    void setQuestionData(int i, int side, int type, int row) override {
        if (i == 9) m_log.note("question 9 " + std::to_string(side) + " " + std::to_string(type) + " " + std::to_string(row));
    }
    void setResult(int result, int won, int bonus) override {
        m_log.note("setResult " + std::to_string(result) + " " + std::to_string(won) + " " + std::to_string(bonus));
    }
    // Byte 8 is the last of the nine-byte answer, so the noted value shows that the whole record
    // was handed over.
    void receiveFromServer(const uint8_t* answer) override { m_log.note("receiveFromServer " + std::to_string(answer[8])); }
    void removeLayer() override { m_log.note("removeLayer"); }
    void showRewardBox() override { m_log.note("showRewardBox"); }
    // FreshBattle() does not reset this; it starts at 0 because each test gets a new fixture
    // object.
    int created = 0;

private:
    ReplySeams& m_log;
};

// Adds the battle's shared state to the base fixture: battle type, result state, war front, box
// drops and the chosen mission. The tests set these before a dispatch, because the replies read
// them to decide what to do.
class BattleRepliesTest : public RepliesTest {
protected:
    void SetUp() override {
        RepliesTest::SetUp();
        FreshBattle();
    }
    // The battle parts go first, while battleSeams still exists, and the base fixture last.
    void TearDown() override {
        BattleSeams::Uninstall();
        battle()->SetBattleType(Battle::BPT_None);
        Front::g_WarFront.SetState(Front::WFS_Init);
        RepliesTest::TearDown();
    }
    // Puts every round of a table test on the same start. Tests call it first in the loop, because
    // it undoes the battle type, front state and battle seams set before it.
    void FreshBattle() {
        Fresh();
        BattleSeams::Uninstall();
        battle()->SetBattleType(Battle::BPT_None);
        // Starts at 0, so a 2 found later must come from the reply under test.
        battle()->SetResultState(0);
        Front::g_WarFront.SetState(Front::WFS_Init);
        CBoxDropData::SharedBoxDropData()->InitializeData();
        // The ordinary sample mission, which costs 6 stamina. Stage results and sweeps take their
        // cost from this global, as their payload names no mission.
        g_iMissionID = 10101;
        g_iPVEOrPVP = 1;
    }
    // Builds a count byte followed by n u16 ids that run from 1, so the id in slot i should be i +
    // 1.
    static std::vector<uint8_t> DropIds(int n) {
        Bytes b;
        b.u8(static_cast<uint8_t>(n));
        for (int i = 1; i <= n; ++i) b.u16(static_cast<uint16_t>(i));
        return b;
    }
    // Bound to the base fixture's seams, which are constructed before this member.
    BattleSeams battleSeams{seams};
};

// The number kept is the smallest of the count byte, the ids really sent and 30. For example, 31
// ids keep 1 to 30, and a count of 10 with two ids keeps two.
TEST_F(BattleRepliesTest, EnterRepliesKeepAtMostThirtyDropIdsAndStartTheBattle) {
    struct Case {
        int ids;
        int kept;
        // -1 leaves the true count in place.
        int claimed;  // the count byte, when it claims more than the ids sent
    } const cases[] = {{0, 0, -1}, {3, 3, -1}, {31, 30, -1}, {2, 2, 10}, {0, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ids) + " of " + std::to_string(c.claimed));
        FreshBattle();
        // Filled with 99 so that an unused slot has to be cleared by the reply: with three ids,
        // slots 3 to 29 must read 0.
        std::fill(battle()->DropIds(), battle()->DropIds() + 30, 99);
        // Any value but 0 would do; it lets the check below prove that the state was reset.
        battle()->SetResultState(7);
        std::vector<uint8_t> payload = DropIds(c.ids);
        // Only the count is changed and no bytes are added, so the payload ends before the ids it
        // claims.
        if (c.claimed >= 0) payload[0] = static_cast<uint8_t>(c.claimed);
        Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_ENTER, payload);
        EXPECT_EQ(battle()->GetResultState(), 0) << "the battle was initialised";
        EXPECT_FALSE(battle()->EffectIds().empty());
        for (int i = 0; i < 30; ++i) EXPECT_EQ(battle()->DropIds()[i], i < c.kept ? i + 1 : 0) << i;
    }
}

// The payloads have the full length their replies require, and the festival result needs none.
// Shorter ones are covered by ShortFixedPayloadsAreIgnoredWhole.
TEST_F(BattleRepliesTest, EveryResultReplySetsResultStateTwo) {
    struct Case {
        uint8_t id;
        std::vector<uint8_t> payload;
    } const cases[] = {
        {NET_GS_BATTLE_RESULT, Bytes().u32(10).u32(20)},
        {NET_GS_BATTLE_ACTIVITY_RESULT, Bytes().u32(10).u32(20)},
        {NET_GS_BATTLE_WIZARD_SETTLEMENT, Bytes().u32(1).u32(2).u32(3).u16(4)},
        {NET_GS_BATTLE_WORLDBOSS_OVER, Bytes().fill(0, 68)},
        {NET_GS_BATTLE_ADVENTURE_OVER, Bytes().u8(9).u16(0).u32(5).u64(0)},
        {NET_GS_BATTLE_FestivalLimt_RESULT, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        FreshBattle();
        Dispatch(NMT_GS_BATTLE, c.id, c.payload);
        EXPECT_EQ(battle()->GetResultState(), 2);
    }
}

// Mission 10101 costs 6, so 50 stamina becomes 44. Experience is the first u32 and gold the
// second.
TEST_F(BattleRepliesTest, AStageResultStoresExpAndGoldTakesStaminaAndAsksForTheWinScreen) {
    Dunmarrow::Data::g_player.SetCurTili(50);
    // FreshBattle() leaves BPT_None, so the ordinary stage type has to be set for this result.
    battle()->SetBattleType(Battle::BPT_Checkpoint);
    // Takes the place of the popup, so that asking for it shows up in the call list.
    RegisterPopupFactory(Battle::kBattleWinPopup, [this](const std::any&) { seams.note("win screen"); });
    // Read beforehand, so the check is on the step of one and not on a start value.
    const uint32_t won = Dunmarrow::Data::g_player.GetAchieveServerData(2);
    Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_RESULT, Bytes().u32(120).u32(340));
    EXPECT_EQ(g_iRcvBattleExp, 120);
    EXPECT_EQ(g_iRcvBattleGold, 340);
    EXPECT_EQ(role().dwTili, 44u);
    EXPECT_EQ(Dunmarrow::Data::g_player.GetAchieveServerData(2), won + 1);
    EXPECT_EQ(seams.calls, std::vector<std::string>{"win screen"});
}

// The stamina cost is runs times the mission's cost: 5 x 6 = 30 leaves 70 for the ordinary
// mission, 5 x 12 = 60 leaves 40 for the elite one. The kind also picks the daily slot, 0 or 1,
// and the progress number, 2 or 3.
TEST_F(BattleRepliesTest, ASweepTakesStaminaPerRunAndCountsByMissionKind) {
    struct Case {
        uint32_t mission;
        int daily, progress;
        uint32_t stamina;
    } const cases[] = {{10101, 0, 2, 100 - 30}, {19101, 1, 3, 100 - 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        FreshBattle();
        g_iMissionID = static_cast<int32_t>(c.mission);
        // Only the two progress seams are set, so the list should hold exactly their two lines, in
        // this order.
        g_pSevenDayUIData = &seams;
        g_pLimitUiData = &seams;
        Dunmarrow::Data::g_player.SetCurTili(100);
        // The reply does not say how many runs were made; the number is taken from this stored
        // request. Without it, neither the cost nor the progress could come to five runs.
        CBoxDropData::SharedBoxDropData()->SetRequestSaoDangTimes(5);
        CEveryDayUIData* daily = CEveryDayUIData::SharedBaseData();
        // Compared as a difference, because the daily data is a shared object.
        const int before = daily->getSlot(c.daily)->cProgress;
        Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_SWEEP, Bytes().u32(0).u32(75));
        EXPECT_EQ(role().dwTili, c.stamina);
        EXPECT_EQ(daily->getSlot(c.daily)->cProgress, before + 5);
        const std::string k = std::to_string(c.progress);
        EXPECT_EQ(seams.calls, (std::vector<std::string>{"sevenDay " + k + " 5", "limit " + k + " 5"}));
        EXPECT_EQ(g_iRcvBattleGold, 75);
    }
}

// State 2 comes as a single byte with no opponent record. The questions are then made locally and
// the duel opens at once, without waiting for a question message.
TEST_F(BattleRepliesTest, NoOpponentFoundStartsTheDuelAgainstTheComputer) {
    battleSeams.Install();
    RecordInterfaces({18});
    Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_PK_MATCH_INFO, Bytes().u8(2));
    EXPECT_EQ(seams.calls,
              (std::vector<std::string>{"setMatchState 2", "computer opponent", "removeLayer", "interface 18"}));
    // Ten questions for each of the two sides.
    EXPECT_EQ(battleSeams.created, 20);
}

// Follows a whole duel in message order. Finding an opponent does not yet close the waiting layer;
// removeLayer comes only after the questions have been handed out.
TEST_F(BattleRepliesTest, QuizMessagesReachTheDuelData) {
    battleSeams.Install();
    Bytes questions;
    // Twenty pairs of type and row, 80 bytes in all. The first ten have type 1 and rows 100 to
    // 109, the rest type 2 and rows 110 to 119, so a mix-up of the halves would show.
    for (int i = 0; i < 20; ++i) questions.u16(static_cast<uint16_t>(i < 10 ? 1 : 2)).u16(static_cast<uint16_t>(100 + i));
    Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_PK_MATCH_INFO, Bytes().u8(1).u8(42).fill(0, 25));
    Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_PK_QUESTIONID, questions);
    Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_PK_ANSWER, Bytes().fill(0, 8).u8(5));
    // Taken just before the result, which adds both of its numbers: 30 + 12 = 42.
    const uint16_t points = role().wPkPoints;
    Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_PK_RESULT, Bytes().u8(1).u16(30).u16(12));
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"setMatchState 1", "opponent 42", "question 9 1 1 109",
                                                      "question 9 2 2 119", "removeLayer", "receiveFromServer 5",
                                                      "setResult 1 30 12"}));
    EXPECT_EQ(role().wPkPoints, points + 42);
}

// The battle type decides between interface 32 with the end box and interface 33 without it. The
// own info, the world-boss mark and the return to BPT_None are the same in both cases.
TEST_F(BattleRepliesTest, AWorldBossResultOpensThirtyTwoWithTheEndBoxOnlyInThatBattle) {
    struct Case {
        int kind;
        std::vector<std::string> calls;
    } const cases[] = {
        {Battle::BPT_KillBoss, {"initializeSelfInfo", "interface 32", "popup-end"}},
        {Battle::BPT_None, {"initializeSelfInfo", "interface 33"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FreshBattle();
        seams.Install();
        RecordInterfaces({32, 33});
        RegisterPopupFactory(kKillBossEndPopup, [this](const std::any&) { seams.note("popup-end"); });
        // Set after FreshBattle(), which would otherwise put it back to BPT_None.
        battle()->SetBattleType(c.kind);
        // A difference again, so the check holds for any start value.
        const uint8_t before = role().byWorldBossMark;
        Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_WORLDBOSS_OVER, Bytes().fill(4, 68));
        EXPECT_EQ(seams.calls, c.calls);
        EXPECT_EQ(battle()->GetBattleType(), Battle::BPT_None);
        EXPECT_EQ(role().byWorldBossMark, before + 1);
        // Drops the root scene after each round, so the second case does not meet the interface
        // opened by the first.
        Game::CRootScene::destroyForTests();
    }
}

// The settlement's fields in order are gold, score, time and rank. Score and settle count go to
// the role, the other three to globals for the screen.
TEST_F(BattleRepliesTest, SettlementsAddToTheirRoleCounters) {
    Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_WIZARD_SETTLEMENT, Bytes().u32(500).u32(80).u32(9000).u16(3));
    EXPECT_EQ(role().dwWizardScore, 80u);
    EXPECT_EQ(role().byWizardSettleCount, 1);
    EXPECT_EQ(g_iRcvMagicGold, 500);
    EXPECT_EQ(g_iRcvMagicTotalTime, 9000);
    EXPECT_EQ(g_iRcvMagicTotalRank, 3);
    Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_FestivalLimt_RESULT, {});
    EXPECT_EQ(role().byFestivalUsed, 1);
}

// A racer is used only if its record is complete and its index is below 9. So 10 or 12 racers give
// 9, and a count of 6 with two whole records gives 2.
TEST_F(BattleRepliesTest, AtMostNineRacersReachTheRaceAndTheTenthSlotStaysThePlayers) {
    struct Case {
        int racers, claimed;
    } const cases[] = {{3, 3}, {10, 10}, {12, 12}, {2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.racers) + " of " + std::to_string(c.claimed));
        FreshBattle();
        battleSeams.Install();
        Bytes payload;
        payload.u8(static_cast<uint8_t>(c.claimed));
        // A record has 81 bytes, and its first byte is the index plus one, as the racer line
        // expects.
        for (int i = 0; i < c.racers; ++i) payload.u8(static_cast<uint8_t>(i + 1)).fill(0, 80);
        if (c.claimed > c.racers) payload.fill(7, 40);  // a torn record after the whole ones
        Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_WIZARD_ENTER, payload);
        const int kept = std::min(c.racers, 9);
        std::vector<std::string> expected{"wizard initializeData"};
        for (int i = 0; i < kept; ++i) expected.push_back("racer " + std::to_string(i) + " " + std::to_string(i + 1));
        // The robots get the number of real racers kept, not the number claimed: with 2 of 6 the
        // call must carry 2.
        expected.push_back("initializeRobotInfo " + std::to_string(kept));
        expected.push_back("updateWizardJoinLayer 1");
        EXPECT_EQ(seams.calls, expected);
    }
}

// Both conditions are needed: the type must be BPT_KillBoss and the front must be fighting or
// waiting. Otherwise the front keeps its state, so a notice arriving outside that battle changes
// nothing.
TEST_F(BattleRepliesTest, AKillNoticeEndsOnlyARunningWorldBossBattle) {
    struct Case {
        int state, kind;
        bool ends;
    } const cases[] = {
        {Front::WFS_Init, Battle::BPT_KillBoss, false},
        {Front::WFS_Fighting, Battle::BPT_Checkpoint, false},
        {Front::WFS_Fighting, Battle::BPT_KillBoss, true},
        {Front::WFS_Waiting, Battle::BPT_KillBoss, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.kind));
        FreshBattle();
        Front::g_WarFront.SetState(c.state);
        battle()->SetBattleType(c.kind);
        Dispatch(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_WORLDBOSS_OVER, {});
        EXPECT_EQ(Front::g_WarFront.GetState(), c.ends ? Front::WFS_EnemyWiped : c.state);
    }
}

// Each drop message counts as one run, so ten messages of one item give ten runs and a pile of 10.
TEST_F(BattleRepliesTest, SweepDropsRecordTenRunsAndGiveEveryDropToThePlayer) {
    for (int run = 0; run < 10; ++run) {
        Dispatch(NMT_GS_Login, NGL_DROP_ITEM, AwardList({Award(2, 60001, 1, 100 + run)}));
    }
    CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
    EXPECT_EQ(drops->GetSaoDangRun(), 10);
    EXPECT_EQ(ItemPile(60001), 10);

    // Clears the drop record, so the long list below becomes run 0 again.
    FreshBattle();
    std::vector<SSAwardItem> many;
    // Two more than a run can record. Each entry is worth 1, so the currency counts the entries
    // that were applied.
    for (int i = 0; i < 32; ++i) many.push_back(Award(9, 0, 1));
    Dispatch(NMT_GS_Login, NGL_DROP_ITEM, AwardList(many));
    EXPECT_EQ(CBoxDropData::SharedBoxDropData()->GetSaoDangDropCount(0), 30);
    EXPECT_EQ(role().dwShopCurrency, 32u) << "drops past the record's 30 still reach the player";
}

// The box to close is not looked up by a value checked here but is the one selected beforehand, so
// box 2 must end in state 2.
TEST_F(BattleRepliesTest, AnExplorationEndRecordsItsAwardsAndClosesTheBox) {
    RegisterPopupFactory(kExploreRewardPopup, [this](const std::any&) { seams.note("explore box"); });
    CMyseriousTreasureUIData::getInstance()->setSelectBox(2);
    // One byte precedes the award list, so the list starts at offset 1.
    Dispatch(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_TREASURY_FINISH,
             Bytes().u8(4).append(AwardList({Award(2, 60001, 3, 1), Award(9, 0, 8)})).bytes());
    EXPECT_EQ(ItemPile(60001), 3);
    // Counts entries, not amounts: 3 items and 8 currency make two drops.
    EXPECT_EQ(CBoxDropData::SharedBoxDropData()->GetBoxDropCount(), 2);
    EXPECT_EQ(CMyseriousTreasureUIData::getInstance()->getBox(2)->cState, 2);
    EXPECT_EQ(seams.calls, std::vector<std::string>{"explore box"});
}

// The sample adventure rows give 1000, 2000 and 3000 points for difficulties 0 to 2, on six
// floors.
TEST_F(BattleRepliesTest, AdventureResultsAndSweepsAddTheirRowsPoints) {
    // A single award of 15 bytes with no count byte in front, unlike the lists made by AwardList.
    // It is worth 5 currency.
    const std::vector<uint8_t> award = Bytes().u8(9).u16(0).u32(5).u64(0);
    struct Case {
        const char* what;
        uint8_t id;
        uint8_t floor, task;
        int stars;  // chosen for the task
        // Stars pick the row one below: 1 star is difficulty 0 with 1000 points, 3 stars
        // difficulty 2 with 3000. In the third case only 1535 points fit below the top, so adding
        // 3000 has to stop there instead of wrapping.
        uint32_t before, after;
        // True where no row matches: the points stay as they were and a console line is written.
        bool missing;
    } const cases[] = {
        {"one star on floor 1", NET_GS_BATTLE_ADVENTURE_OVER, 1, 1, 1, 0, 1000, false},
        {"three stars on floor 2", NET_GS_BATTLE_ADVENTURE_OVER, 2, 2, 3, 5, 3005, false},
        {"the top stops the sum", NET_GS_BATTLE_ADVENTURE_OVER, 1, 1, 3, 0xFFFFFA00u, 0xFFFFFFFFu, false},
        {"no difficulty chosen", NET_GS_BATTLE_ADVENTURE_OVER, 1, 1, 0, 7, 7, true},
        {"a floor past the table", NET_GS_BATTLE_ADVENTURE_OVER, 7, 1, 2, 7, 7, true},
        {"a sweep takes the three-star row", NET_GS_BATTLE_ADVENTURE_SWEEP, 3, 1, 1, 10, 3010, false},
        {"a sweep past the table", NET_GS_BATTLE_ADVENTURE_SWEEP, 9, 1, 1, 10, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshBattle();
        CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
        ASSERT_NE(adventure, nullptr);
        GameNet::_SAdventureInfo run;
        run.cFloor = c.floor;
        run.cTask = c.task;
        adventure->initializeAdventureData(run);
        // The sweep cases choose 1 star here but still expect 3000, since a sweep uses the
        // three-star row whatever was chosen.
        adventure->setNowTaskStarNum(c.stars);
        Dunmarrow::Data::g_player.GetMutablePlayerData().dwAdventurePoints = c.before;
        Dispatch(NMT_GS_BATTLE, c.id, award);
        EXPECT_EQ(role().dwAdventurePoints, c.after);
        // False rows follow true ones, so this also needs the console text to start empty each
        // round.
        EXPECT_EQ(ConsoleHas("no adventure row"), c.missing);
        EXPECT_EQ(role().dwShopCurrency, 5u) << "the award is applied either way";
    }
}

// The sweep starts on task 1 and moves the run to task 3. The points have to be read after that
// move, or the row of the wrong task would be used.
TEST_F(BattleRepliesTest, ASweepsPointsAreThoseOfTheTaskItEndsOn) {
    CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
    ASSERT_NE(adventure, nullptr);
    GameNet::_SAdventureInfo run;
    run.cFloor = 1;
    run.cTask = 3;
    adventure->initializeAdventureData(run);
    // Gives the three-star row of task 3 a value of its own. The sample's 3000 would be the same
    // for each task and could not show which one was read.
    const_cast<SCrazyAdventureData*>(adventure->getCrazyAdventureData(2))->iRequirement = 4500;
    // Back to the task the sweep starts from, now that the row of task 3 has been changed.
    run.cTask = 1;
    adventure->initializeAdventureData(run);
    Dispatch(NMT_GS_BATTLE, NET_GS_BATTLE_ADVENTURE_SWEEP, Bytes().u8(9).u16(0).u32(5).u64(0));
    EXPECT_EQ(adventure->getRunState().cTask, 3);
    EXPECT_EQ(role().dwAdventurePoints, 4500u);
}

// These replies check the length before acting, so a payload that is too short must not be applied
// in part.
TEST_F(BattleRepliesTest, ShortFixedPayloadsAreIgnoredWhole) {
    struct Case {
        uint8_t id;
        // Most are one byte short: 67 of 68, 26 of 27, 79 of 80, 8 of 9, 13 of 14 and 14 of 15.
        // The duel result has 3 of 5 bytes and the stage result 4 of 8.
        std::vector<uint8_t> payload;
    } const cases[] = {
        {NET_GS_BATTLE_WORLDBOSS_OVER, Bytes().fill(1, 67)},
        {NET_GS_BATTLE_PK_MATCH_INFO, Bytes().u8(1).fill(1, 25)},
        {NET_GS_BATTLE_PK_QUESTIONID, Bytes().fill(1, 79)},
        {NET_GS_BATTLE_PK_ANSWER, Bytes().fill(1, 8)},
        {NET_GS_BATTLE_PK_RESULT, Bytes().u8(1).u16(3)},
        {NET_GS_BATTLE_WIZARD_SETTLEMENT, Bytes().u32(1).u32(2).u32(3).u8(4)},
        {NET_GS_BATTLE_RESULT, Bytes().u32(1)},
        {NET_GS_BATTLE_ADVENTURE_OVER, Bytes().fill(9, 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        FreshBattle();
        // Both sets of seams are installed so that a call made too early would be noted; with null
        // seams an empty list would prove nothing.
        seams.Install();
        battleSeams.Install();
        // A copy, so it keeps the old values while the role itself may change.
        const _SSCPlayerData before = role();
        Dispatch(NMT_GS_BATTLE, c.id, c.payload);
        EXPECT_TRUE(seams.calls.empty());
        EXPECT_EQ(role().wPkPoints, before.wPkPoints);
        EXPECT_EQ(role().dwWizardScore, before.dwWizardScore);
        EXPECT_EQ(role().byWorldBossMark, before.byWorldBossMark);
        EXPECT_EQ(role().dwShopCurrency, before.dwShopCurrency);
    }
}

}  // namespace
