// Rank replies: lists in parts into the rank-list data, the arena's two lists into the arena
// data, the own ranks, and the event rank screen that names itself only while it exists.
#include "GameLogic/Net/RankHandlers.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Activity/RankListData.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/node.h"
#include "social_fixture.h"

namespace socialtest {
namespace {

using namespace Dunmarrow::GameNet;

// A 987-byte rank record.
std::vector<uint8_t> RankRecord(uint64_t roleId, int32_t rank) {
    // The fields add up to the 987 bytes: 8 for the role id, 24 for the name, 1, 2, 8 and 4 for
    // the numbers, and 940 zeros. Changing one width means changing the padding by the same
    // amount.
    return Bytes().u64(roleId).text("R" + std::to_string(roleId), 24).u8(1).u16(30).u64(1000 + roleId).u32(static_cast<uint32_t>(rank)).zeros(940).out;
}

// Builds one part of a list: a flag byte, a count byte, then n records whose role ids and ranks
// both run upwards from firstId, so a check can tell from an id which record it has. RankPart(0,
// 5, 4) holds ids 5 to 8.
std::vector<uint8_t> RankPart(uint8_t last, uint64_t firstId, int n, const int32_t* own = nullptr) {
    Bytes b;
    b.u8(last).u8(static_cast<uint8_t>(n));
    for (int i = 0; i < n; ++i) b.raw(RankRecord(firstId + i, static_cast<int32_t>(firstId + i)));
    // The four bytes of the own rank follow the records only when the caller passes one. The flag
    // does not decide it, so a test can build a last part without the trailer, or a trailer under
    // a flag that should not read it.
    if (own) b.u32(static_cast<uint32_t>(*own));
    return b.out;
}

// The event rank screen as its issue will build it: it names itself while it exists.
class FakeEventRank : public eng::Node, public IEventWizardRankLayer {
public:
    // Static, so the kinds are still there after the screen that recorded them has been destroyed.
    // SetUp empties the list for the next test.
    static std::vector<int> kinds;
    FakeEventRank() { g_EventWizardRankLayer = this; }
    ~FakeEventRank() override {
        // The pointer is cleared only while it still names this screen. A screen destroyed late
        // must not wipe out a newer one that has already registered itself.
        if (g_EventWizardRankLayer == this) g_EventWizardRankLayer = nullptr;
    }
    // The kind is the only trace of which list opened the screen. The tests expect 0 for rank type
    // 4, 2 for type 5 and 1 for type 6.
    void initializeLayer(int kind) override { kinds.push_back(kind); }
    eng::Node* GetLayerNode() override { return this; }
};
std::vector<int> FakeEventRank::kinds;

// One object stands in for three screens, so their calls land in a single vector and a test can
// compare both the names and the order.
class RecordingRanks : public IRankListLayer, public IBattleValueActivityLayer, public ICompetitionLayer {
public:
    std::vector<std::string> calls;
    void InitRankTableView() override { calls.push_back("InitRankTableView"); }
    void InitTopInfo() override { calls.push_back("InitTopInfo"); }
    void RefreshExchangeTableView() override { calls.push_back("RefreshExchangeTableView"); }
    void RefreshRankTableView() override { calls.push_back("RefreshRankTableView"); }
};

class RankReplies : public SocialTest {
protected:
    // The rank data are shared objects that outlive a test, so what an earlier test left in them
    // has to be emptied here.
    void SetUp() override {
        SocialTest::SetUp();
        CRankListData* ranks = CRankListData::ShareData();
        for (int kind = 0; kind <= CRankListData::kMaxRankType; ++kind) {
            ranks->clearRankData(kind);
            // setSelfRank takes no kind, so each kind is selected before its own rank is set to 0.
            ranks->setRankType(kind);
            ranks->setSelfRank(0);
        }
        ranks->setRankListPurpose(0);
        // The loop leaves the highest kind selected. The tests start from kind 0 and purpose 0
        // unless they choose others.
        ranks->setRankType(0);
        CCompetitionRankData::ShareData()->initializeAreanData();
        CCompetitionRankData::ShareData()->initizlizeCompetitionData();
        CCompetitionRankData::ShareData()->setAfterBattleFlag(0);
        g_bFirstRecvArenaTop = 0;
        g_bFirstRecvArenaChallege = 0;
        FakeEventRank::kinds.clear();
    }
    // The globals may point at screens_, a member of this fixture, so they are set to null before
    // it goes away. The factory is dropped too, which leaves the next test without an event rank
    // screen until it registers one.
    void TearDown() override {
        g_pRankListLayer = nullptr;
        g_pBattleValueActivityLayer = nullptr;
        g_pCompetitionLayer = nullptr;
        RegisterEventWizardRankFactory(nullptr);
        SocialTest::TearDown();
    }
    // Called by the tests that need open screens. The others run with these three pointers null.
    void install() {
        g_pRankListLayer = &screens_;
        g_pBattleValueActivityLayer = &screens_;
        g_pCompetitionLayer = &screens_;
    }
    RecordingRanks screens_;
};

// Parts of 4, 4 and 2 records build one list of ten, and only the third has flag 1 and an own
// rank. The screen must be told once, at the end, and not once per part.
TEST_F(RankReplies, ATenRecordListInThreePartsEndsOnlyWithTheLast) {
    install();
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(1);
    ranks->setRankListPurpose(1);
    Wait();
    const int32_t own = 17;
    receive(NMT_GS_RANK, NET_GS_RANK_WIZARD, RankPart(0, 1, 4));
    receive(NMT_GS_RANK, NET_GS_RANK_WIZARD, RankPart(0, 5, 4));
    // After eight records the list is still open: the overlay stays, no screen is called and the
    // own rank is still 0.
    EXPECT_TRUE(Waiting());
    EXPECT_TRUE(screens_.calls.empty());
    EXPECT_EQ(ranks->getSelfRank(1), 0);
    receive(NMT_GS_RANK, NET_GS_RANK_WIZARD, RankPart(1, 9, 2, &own));
    EXPECT_FALSE(Waiting());
    ASSERT_EQ(ranks->getRankCount(1), 10);
    // Records are appended in the order they arrive, so index i holds role id i + 1 across the
    // part borders at 4 and 8.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ranks->getRankData(1, i)->qwRoleId, static_cast<uint64_t>(i + 1)) << i;
    EXPECT_STREQ(ranks->getRankData(1, 9)->szName, "R10");
    EXPECT_EQ(ranks->getSelfRank(1), 17);
    EXPECT_EQ(screens_.calls, std::vector<std::string>({"InitRankTableView"}));
}

// The list goes to the rank type selected beforehand, not to one derived from the packet id. The
// five ids are therefore paired with types 1 to 5 simply by counting.
TEST_F(RankReplies, EachRankIdFillsTheListAndTheBattleValueModeRefreshesItsScreen) {
    install();
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankListPurpose(2);
    const int32_t own = 3;
    int kind = 1;
    for (uint8_t id : {NET_GS_RANK_WIZARD, NET_GS_RANK_KILL_BOSS_HURT, NET_GS_RANK_ADVENTURE, NET_GS_RANK_TASK,
                       NET_GS_RANK_BATTLEVALUE}) {
        ranks->setRankType(kind);
        receive(NMT_GS_RANK, id, RankPart(1, 100, 1, &own));
        EXPECT_EQ(ranks->getRankCount(kind), 1) << int(id);
        EXPECT_EQ(ranks->getSelfRank(kind), 3) << int(id);
        ++kind;
    }
    // Purpose 2 gives one screen call for each finished list, five in total. Which method is
    // called is left open here.
    EXPECT_EQ(screens_.calls.size(), 5u);
}

// The rank purpose stays 0 from SetUp, and in that mode a finished list opens the event rank
// screen through the registered factory.
TEST_F(RankReplies, TheWorldBossListOpensOneEventRankScreenAtATime) {
    RegisterEventWizardRankFactory([] { return static_cast<IEventWizardRankLayer*>(eng::createAutoreleased<FakeEventRank>()); });
    CRankListData::ShareData()->setRankType(6);
    const int32_t own = 2;
    receive(NMT_GS_RANK, NET_GS_RANK_KILL_BOSS_HURT, RankPart(1, 1, 1, &own));
    ASSERT_NE(g_EventWizardRankLayer, nullptr);
    EXPECT_EQ(FakeEventRank::kinds, std::vector<int>({1}));
    // The second list is complete as well, but the global still names the first screen, so the
    // factory's product is not initialized a second time.
    receive(NMT_GS_RANK, NET_GS_RANK_KILL_BOSS_HURT, RankPart(1, 2, 1, &own));
    EXPECT_EQ(FakeEventRank::kinds.size(), 1u) << "no second screen while one exists";

    // The login's release destroys the screen with the second overlay node's content.
    Game::CleanOtherGlobalInfo();
    // A frame of zero length runs between the release and the check. By then the destructor has
    // set the global back to null.
    frame(0.f);
    EXPECT_EQ(g_EventWizardRankLayer, nullptr);
    CRankListData::ShareData()->setRankType(4);
    receive(NMT_GS_RANK, NET_GS_RANK_WIZARD, RankPart(1, 3, 1, &own));
    EXPECT_EQ(FakeEventRank::kinds, std::vector<int>({1, 0})) << "a stale pointer blocks nothing";
    CRankListData::ShareData()->setRankType(5);
    // The screen for type 4 has to go first. While it exists, the list for type 5 would open
    // nothing and kind 2 would never be recorded.
    Game::CleanOtherGlobalInfo();
    frame(0.f);
    receive(NMT_GS_RANK, NET_GS_RANK_ADVENTURE, RankPart(1, 4, 1, &own));
    EXPECT_EQ(FakeEventRank::kinds.back(), 2);
    // Destroys the last screen inside this test, so that the global does not carry it into the
    // next one.
    Game::CleanOtherGlobalInfo();
    frame(0.f);
}

// No factory is registered here, so a finished list can only report the absent screen on the
// console, and the global stays null.
TEST_F(RankReplies, WithoutTheEventRankScreenTheListSaysSo) {
    CRankListData::ShareData()->setRankType(6);
    const int32_t own = 2;
    receive(NMT_GS_RANK, NET_GS_RANK_KILL_BOSS_HURT, RankPart(1, 1, 1, &own));
    EXPECT_TRUE(consoleHas("CEventWizardRankLayer is not available"));
    EXPECT_EQ(g_EventWizardRankLayer, nullptr);
}

TEST_F(RankReplies, AnArenaTopListEndsOnlyWithFlagOne) {
    CCompetitionRankData* arena = CCompetitionRankData::ShareData();
    const int32_t own = 42;
    // The payload does carry an own rank of 42, but flag 2 is not the end of the top list, so
    // those four bytes are left unread.
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_TOP, RankPart(2, 1, 3, &own));
    EXPECT_EQ(arena->getAreanRankCount(), 3);
    EXPECT_EQ(role().iArenaRank, 0) << "flag 2 reads no own rank";
    EXPECT_EQ(g_bFirstRecvArenaTop, 1) << "the list stays open";
    EXPECT_EQ(arena->getTopComplete(), 0);
    // The open list is continued and not restarted: 3 records and 2 more make 5. Flag 1 then
    // closes it and takes the own rank.
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_TOP, RankPart(1, 4, 2, &own));
    EXPECT_EQ(arena->getAreanRankCount(), 5) << "the open list grew";
    // Read from the bytes of the role record, which also pins the place of the arena rank at
    // offset 192.
    EXPECT_EQ(Word(RoleBytesOf(role()), 192), 42u);
    EXPECT_EQ(g_bFirstRecvArenaTop, 0);
    EXPECT_EQ(arena->getTopComplete(), 1);
    EXPECT_FALSE(consoleHas("Interface{25}")) << "the opponents have not come";
}

// The top list and the opponents' list form a pair. Nothing opens until both are complete, and
// finishing the pair clears both marks, so the next pair has to arrive in full.
TEST_F(RankReplies, BothArenaListsOpenTheArenaScreenOrRefreshItAfterAChallenge) {
    install();
    CCompetitionRankData* arena = CCompetitionRankData::ShareData();
    CRankListData::ShareData()->setRankType(3);
    const int32_t own = 9;
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_TOP, RankPart(1, 1, 4, &own));
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_CHALLEGE, RankPart(0, 10, 4));
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_CHALLEGE, RankPart(0, 14, 4));
    // Flag 3 ends the opponents' list, although the top list accepts only 1. The parts bring ids
    // 10 to 19, ten records for eight places, so index 7 holds id 17 and the last two are dropped.
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_CHALLEGE, RankPart(3, 18, 2));
    EXPECT_EQ(arena->getCompetitionRankCount(), 8) << "the list holds 8";
    EXPECT_EQ(arena->getCompetitionRankInfo(7).qwRoleId, 17u);
    EXPECT_EQ(CRankListData::ShareData()->getSelfRank(3), 9);
    EXPECT_EQ(arena->getSelfRank(), 9) << "the trailer's own rank";
    // No arena screen can be built here, so this console line is the sign that opening was
    // attempted, and its count shows how often.
    EXPECT_EQ(consoleCount("Interface{25} CCompetitionLayer is not available"), 1);
    EXPECT_EQ(arena->getTopComplete() + arena->getChallengeComplete(), 0) << "the pair is used up";

    // After a won swap the server sends both lists again: the arena's ranks are refreshed and the
    // win shows, the arena is not opened again.
    arena->setAfterBattleFlag(1);
    Wait();
    // The earlier list was closed, so this part starts afresh: one record replaces the eight.
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_CHALLEGE, RankPart(1, 30, 1));
    EXPECT_TRUE(screens_.calls.empty()) << "the top list has not come again";
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_TOP, RankPart(1, 40, 2, &own));
    EXPECT_EQ(arena->getCompetitionRankCount(), 1) << "a new list";
    EXPECT_EQ(screens_.calls, std::vector<std::string>({"RefreshRankTableView"}));
    EXPECT_EQ(consoleCount("Popup{CBattleWinLayer} is not available"), 1);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(consoleCount("Interface{25} CCompetitionLayer is not available"), 1) << "refreshed, not opened again";

    // A lone list afterwards completes no pair.
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_CHALLEGE, RankPart(1, 50, 1));
    // The pair was used up by the refresh, so the call count stays at 1.
    EXPECT_EQ(screens_.calls.size(), 1u);
}

// Each case sends the two lists in one of the two orders. The arena opens with the second list,
// provided both hold at least one record.
TEST_F(RankReplies, TheArenaOpensOnceWhicheverListComesLastAndNeverForAnEmptyOne) {
    const int32_t own = 4;
    const struct {
        const char* what;
        bool topFirst;
        int top, challenge;
        bool opens;
    } cases[] = {
        {"top first", true, 2, 3, true},
        {"opponents first", false, 2, 3, true},
        {"no top records", true, 0, 3, false},
        {"no opponents", false, 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The console keeps its lines from case to case, so each case compares with the count at
        // its own start.
        const int before = consoleCount("Interface{25} CCompetitionLayer is not available");
        Wait();
        const std::vector<uint8_t> top = RankPart(1, 1, c.top, &own);
        const std::vector<uint8_t> challenge = RankPart(1, 20, c.challenge);
        if (c.topFirst) receive(NMT_GS_RANK, NET_GS_RANK_ARENA_TOP, top);
        else receive(NMT_GS_RANK, NET_GS_RANK_ARENA_CHALLEGE, challenge);
        EXPECT_EQ(consoleCount("Interface{25} CCompetitionLayer is not available"), before) << "one list is not enough";
        if (c.topFirst) receive(NMT_GS_RANK, NET_GS_RANK_ARENA_CHALLEGE, challenge);
        else receive(NMT_GS_RANK, NET_GS_RANK_ARENA_TOP, top);
        EXPECT_EQ(consoleCount("Interface{25} CCompetitionLayer is not available"), before + (c.opens ? 1 : 0));
        EXPECT_EQ(Waiting(), !c.opens) << "the overlay goes with the opening";
        // A case that does not open leaves the overlay up, and its completion marks could pair
        // with the next case's first list. All three are reset by hand.
        RemoveNetDelayLayer();
        CCompetitionRankData::ShareData()->setTopComplete(0);
        CCompetitionRankData::ShareData()->setChallengeComplete(0);
    }
}

// With purpose 1 the same arena packet serves the rank screen: it refreshes that screen and does
// not count as half of the arena's pair.
TEST_F(RankReplies, TheArenaTopListForTheRankScreenRefreshesItAndHoldsTwenty) {
    install();
    CRankListData::ShareData()->setRankListPurpose(1);
    Wait();
    // The parts start at ids 1, 5, 9, 13 and 17, which makes 20 records. The last part brings 2
    // more, and the list still holds 20.
    for (int part = 0; part < 5; ++part) receive(NMT_GS_RANK, NET_GS_RANK_ARENA_TOP, RankPart(0, 1 + part * 4, 4));
    const int32_t own = 5;
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_TOP, RankPart(1, 21, 2, &own));
    EXPECT_EQ(CCompetitionRankData::ShareData()->getAreanRankCount(), 20);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(screens_.calls, std::vector<std::string>({"InitRankTableView"}));
    EXPECT_EQ(CCompetitionRankData::ShareData()->getTopComplete(), 0);
}

TEST_F(RankReplies, PartsThatAreNotWholeTakeTheWholeRecordsOnly) {
    install();
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(1);
    ranks->setRankListPurpose(1);
    // Claims 4, holds one whole record and a cut one: no own rank can follow.
    std::vector<uint8_t> cut = Join({Bytes().u8(1).u8(4).out, RankRecord(1, 1), RankRecord(2, 2)});
    // Two records and the head are 1976 bytes. Without the last 10, the second record has 977 of
    // its 987 bytes and must not be taken.
    cut.resize(cut.size() - 10);
    receive(NMT_GS_RANK, NET_GS_RANK_WIZARD, cut);
    EXPECT_EQ(ranks->getRankCount(1), 1);
    EXPECT_EQ(ranks->getSelfRank(1), 0);
    // A last part without the own rank's four bytes.
    receive(NMT_GS_RANK, NET_GS_RANK_WIZARD, Join({RankPart(1, 5, 1), Bytes().u16(7).out}));
    EXPECT_EQ(ranks->getRankCount(1), 2);
    EXPECT_EQ(ranks->getSelfRank(1), 0);
    EXPECT_TRUE(consoleHas("last part without its own rank"));
    // Heads that are not whole change nothing.
    for (uint8_t id : {NET_GS_RANK_WIZARD, NET_GS_RANK_ARENA_TOP, NET_GS_RANK_ARENA_CHALLEGE, NET_GS_RANK_NONE, NET_GS_RANK_PK})
        receive(NMT_GS_RANK, id, Bytes().u8(1).out);
    EXPECT_EQ(ranks->getRankCount(1), 2);
    EXPECT_EQ(g_bFirstRecvArenaTop + g_bFirstRecvArenaChallege, 0);
}

// Both lists are left open by flag 0. If the marks survived the release, the first part after a
// new login would be appended to the old list.
TEST_F(RankReplies, TheLoginsReleaseClosesAnOpenArenaList) {
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_TOP, RankPart(0, 1, 2));
    receive(NMT_GS_RANK, NET_GS_RANK_ARENA_CHALLEGE, RankPart(0, 1, 2));
    Game::CleanOtherGlobalInfo();
    EXPECT_EQ(g_bFirstRecvArenaTop, 0);
    EXPECT_EQ(g_bFirstRecvArenaChallege, 0);
}

}  // namespace
}  // namespace socialtest
