// The rank-list data: kinds refused outside their range, the 20-record bound, what each clear
// keeps, the own value of each kind and the arena kind read from the arena data.
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/Player.h"
#include "UI/Activity/KillBossData.h"
#include "rank_fixture.h"

namespace ranktest {
namespace {

using RankData = RankTest;

// A valid kind is set before the refused ones, so an unchanged kind shows that the call did
// nothing. Kinds run from 0 to 7, which makes 8 and -1 the nearest values outside.
TEST_F(RankData, KindsOutsideTheirRangeAreRefusedAndChangeNothing) {
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(RLT_BRAVE);
    for (int kind : {8, -1, 100}) {
        ranks->setRankType(kind);
        EXPECT_EQ(ranks->getRankType(), RLT_BRAVE) << kind;
    }
    // Kind 0 is a kind, but it keeps no list.
    ranks->setRankType(RLT_NONE);
    EXPECT_FALSE(ranks->setRankData(Record({1, "A", 0, 1, 1})));
    EXPECT_EQ(ranks->getRankDataItemNum(), 0);
    ranks->setRankType(RLT_VALUE);
    ASSERT_TRUE(ranks->setRankData(Record({1, "A", 0, 1, 1})));
    // Kind 0 may be selected, but it has no list to clear, so clearing it is ignored like 8 and
    // -1.
    for (int kind : {0, 8, -1}) ranks->clearRankData(kind);
    EXPECT_EQ(ranks->getRankDataItemNum(), 1) << "no refused clear reached another list";
}

TEST_F(RankData, TheTwentyFirstRecordIsDroppedAndReadsStayInsideTheCount) {
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(RLT_MISSION_STAR);
    // The last argument is the expected answer: true up to id 20, false for 21, which is dropped
    // without pushing out an earlier record.
    for (uint64_t id = 1; id <= 21; ++id) EXPECT_EQ(ranks->setRankData(Record({id, "R", 0, 1, id})), id <= 20) << id;
    EXPECT_EQ(ranks->getRankDataItemNum(), 20);
    // Indexes count from 0, so 19 is the last valid one and 20 already gives null.
    EXPECT_EQ(ranks->getRankData(19)->qwRoleId, 20u);
    EXPECT_EQ(ranks->getRankData(20), nullptr);
    EXPECT_EQ(ranks->getRankData(-1), nullptr);
    ranks->setRankType(RLT_VALUE);
    EXPECT_EQ(ranks->getRankData(0), nullptr) << "another kind's list is its own";
}

TEST_F(RankData, ClearingOneKindKeepsItsOwnRankClearingAllEmptiesTheArenaTopListToo) {
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(RLT_TITANS);
    ranks->setRankData(Record({5, "E", 0, 1, 9}));
    // The own rank is stored for the current kind, apart from its list, so clearing the list
    // leaves 7 in place.
    ranks->setSelfRank(7);
    ranks->clearRankData(RLT_TITANS);
    EXPECT_EQ(ranks->getRankDataItemNum(), 0);
    EXPECT_EQ(ranks->getSelfRank(), 7);

    // The player's own record in the arena top list sets the own top index.
    CCompetitionRankData* arena = CCompetitionRankData::ShareData();
    // The player's id is set before the record is added, so that the arena data can recognise it
    // as the player's own.
    Data::g_player.GetMutablePlayerData().qwRoleID = 90001;
    arena->initializeAreanData();
    arena->initialzieAreanRankInfo(Record({90001, "Me", 0, 1, 1}));
    ASSERT_EQ(arena->getAreanRankCount(), 1);
    ASSERT_EQ(arena->getMyAreanIndex(), 0);
    ranks->setRankListPurpose(RANK_LIST_FOR_ALL);
    ranks->clearAllRankData();
    EXPECT_EQ(arena->getAreanRankCount(), 0);
    EXPECT_EQ(arena->getMyAreanIndex(), -1);
    EXPECT_EQ(ranks->getRankType(), RLT_NONE);
    EXPECT_EQ(ranks->getRankListPurpose(), 0);
    // Clearing everything also drops the own rank of 7 that clearing the single kind had kept.
    EXPECT_EQ(ranks->getSelfRank(RLT_TITANS), 0);
    // The player is global, so the id is taken back for the tests that follow.
    Data::g_player.GetMutablePlayerData().qwRoleID = 0;
}

TEST_F(RankData, TheArenaKindReadsTheArenaTopList) {
    CCompetitionRankData* arena = CCompetitionRankData::ShareData();
    // The arena data is shared, so it is emptied first; otherwise the count of 2 could include
    // older records.
    arena->initializeAreanData();
    arena->initialzieAreanRankInfo(Record({71, "Top", 1, 60, 5}));
    arena->initialzieAreanRankInfo(Record({72, "Next", 0, 58, 4}));
    CRankListData* ranks = CRankListData::ShareData();
    // From here the count and the reads go to the arena data, with the same rule that an index at
    // the count gives null.
    ranks->setRankType(RLT_COMPETITION);
    EXPECT_EQ(ranks->getRankDataItemNum(), 2);
    ASSERT_NE(ranks->getRankData(1), nullptr);
    EXPECT_EQ(ranks->getRankData(1)->qwRoleId, 72u);
    EXPECT_EQ(ranks->getRankData(2), nullptr);
    ranks->setRankData(Record({1, "x", 0, 1, 1}));
    EXPECT_EQ(ranks->getRankDataItemNum(), 2) << "the arena kind's own list is never shown";
    arena->initializeAreanData();
}

TEST_F(RankData, TheOwnValueOfEachKind) {
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    role.dwArenaPoints = 250;
    role.dwWizardScore = 4321;
    CGmameResetBuyTimesData* stars = CGmameResetBuyTimesData::ShareData();
    // The star total may already hold stars from elsewhere, so the test expects this value plus 7
    // + 5 = 12.
    const int starsBefore = stars->getAllChapterStarNum();
    stars->setChapterLvNum(1, 1, 7);
    stars->setChapterLvNum(2, 2, 5);
    CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
    ASSERT_NE(adventure, nullptr);
    // The whole run state is kept, because initializeAdventureData replaces it and the test
    // changes only the stars.
    const GameNet::_SAdventureInfo before = adventure->getRunState();
    GameNet::_SAdventureInfo run = before;
    run.wStar = 33;
    adventure->initializeAdventureData(run);
    GameNet::_SKillBossSelfInfo boss;
    // The low byte comes first: 0x10 + 0x27 * 256 = 16 + 9984 = 10,000.
    boss.byData[52] = 0x10;  // damage 0x2710 = 10,000
    boss.byData[53] = 0x27;
    boss.byData[64] = 45;    // the revive wait comes with it
    CKillBossData::ShareData()->initializeSelfInfo(boss);
    EXPECT_EQ(CKillBossData::ShareData()->getReviveTime(), 45);

    // The battle value is asked from the player, since it follows from the deck and isn't a fixed
    // number. The none and guild kinds have no own value and answer 0.
    const struct {
        int kind;
        long long value;
    } cases[] = {
        {RLT_NONE, 0},
        {RLT_VALUE, static_cast<long long>(Data::g_player.GetWholeDeckHeroBattleVal())},
        {RLT_MISSION_STAR, starsBefore + 12},
        {RLT_COMPETITION, 250},
        {RLT_MAGIC, 4321},
        {RLT_BRAVE, 33},
        {RLT_TITANS, 10000},
        {RLT_GONGHUI, 0},
    };
    CRankListData* ranks = CRankListData::ShareData();
    for (const auto& c : cases) {
        // getSelfValue takes no kind; it answers for the one selected here.
        ranks->setRankType(c.kind);
        EXPECT_EQ(ranks->getSelfValue(), c.value) << c.kind;
    }
    // These objects outlive the test. The stars are taken back by adding the negative amounts, and
    // the other data gets its kept or empty state again.
    stars->setChapterLvNum(1, 1, -7);
    stars->setChapterLvNum(2, 2, -5);
    adventure->initializeAdventureData(before);
    CKillBossData::ShareData()->initializeSelfInfo(GameNet::_SKillBossSelfInfo());
    role = GameNet::_SSCPlayerData();
}

}  // namespace
}  // namespace ranktest
