/*
 * Checks the free helper functions behind the UI with tables of cases, printing the inputs when
 * one fails. The helpers take much of their input from globals (guide status, current guide id,
 * battle kind, mission bounds, data manager), so a test sets the global, calls the helper and then
 * puts the global back or to zero. The guide tests share a fixture that swaps the opening of the
 * mask for a counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Config/GameConfig.h"
#include "Data/doc/GameDataManager.h"
#include "dat_writer.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/TableviewEX.h"
#include "engine/node.h"

namespace {

using namespace Dunmarrow;

// 90061 s is 86400 + 3600 + 60 + 1, so the modes with and without days differ in what they drop.
// In minute mode 3725 s loses its whole hour and the remaining 125 s reads 02:05. A one-digit
// leading day or hour is padded with a space, the fields after it with zeros.
TEST(CommonFunc, CountdownTexts) {
    struct Case {
        int seconds;
        int mode;
        std::string text;
    } cases[] = {
        {90061, kTimeShowDayHourMinSec, " 1天01:01:01"},
        {90061, kTimeShowHourMinSec, " 1:01:01"},  // the whole day is dropped
        {3725, kTimeShowMinSec, "02:05"},
        {3725, 0, "02:05"},                       // any other mode: minutes and seconds
        {7 * 86400 + 59, kTimeShowDayHourMinSec, " 7天00:00:59"},
        {0, kTimeShowHourMinSec, " 0:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetLeftTimeForStr(c.seconds, c.mode), c.text) << c.seconds << "/" << c.mode;
}

// Levels sit on both sides of each step: 5, 20 and 30 for the main deck, 45 and 50 for the bench.
// Kinds 2 and -1 are neither deck and get 3 places at level 10 and level 60 alike.
TEST(CommonFunc, DeckPlacesByLevel) {
    struct Case {
        int level;
        int kind;
        int places;
    } cases[] = {
        {1, kMainDeck, 5},   {4, kMainDeck, 5},   {5, kMainDeck, 7},   {19, kMainDeck, 7},  {20, kMainDeck, 9},
        {29, kMainDeck, 9},  {30, kMainDeck, 11}, {99, kMainDeck, 11}, {44, kBenchDeck, 2}, {45, kBenchDeck, 4},
        {49, kBenchDeck, 4}, {50, kBenchDeck, 6}, {10, 2, 3},          {60, -1, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(GetAvailableDeckNum(c.level, c.kind), c.places) << c.level << "/" << c.kind;
}

class GuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedStatus_ = g_iFreshmanGuideStatus;
        // The counter captures this fixture, so TearDown has to clear the opener before the
        // fixture is destroyed.
        SetGuideMaskOpener([this] { ++masks; });
    }
    void TearDown() override {
        SetGuideMaskOpener(nullptr);
        g_iFreshmanGuideStatus = savedStatus_;
        g_GuideId = 0;
    }
    int masks = 0;

private:
    int32_t savedStatus_ = 1;
};

TEST_F(GuideTest, TestsNeedTheGuideOnButOpeningDoesNot) {
    g_GuideId = 1004;
    struct Case {
        int status;
        bool isId, isIds;
        int masksOpened;
    } cases[] = {{1, true, true, 2}, {0, false, false, 2}, {2, false, false, 2}};  // on means exactly 1
    // A list of ids ends at 0. Of the four opening calls, two name the current guide 1004 and two
    // do not, which gives 2 masks whatever the status is.
    for (const Case& c : cases) {
        g_iFreshmanGuideStatus = c.status;
        masks = 0;
        EXPECT_EQ(IsNercomerGuideId(1004), c.isId);
        EXPECT_FALSE(IsNercomerGuideId(1005));
        EXPECT_EQ(IsNercomerGuideIds(1000, 1001, 1004, 0), c.isIds);
        EXPECT_FALSE(IsNercomerGuideIds(1000, 1001, 0));
        OpenNercomerGuide(1004);
        OpenNercomerGuide(1003);
        OpenNercomerGuides(1000, 1004, 0);
        OpenNercomerGuides(1000, 0);
        EXPECT_EQ(masks, c.masksOpened) << c.status;
    }
    // Without a guide table no step group is known.
    EXPECT_FALSE(IsTheSameGuideStepIds(3, 0));
}

TEST_F(GuideTest, StepGroupsComeFromTheCurrentGuideRow) {
    auto mgr = std::make_unique<CGameDataManager>();
    CGameDataManager* saved = GGameDataMgr;
    GGameDataMgr = mgr.get();
    // Guide 1004 in step group 3, guide 1005 in group 7.
    tablec::DatWriter w(12);
    // Twelve columns: six numbers, the tip text and five more numbers. The step group is the
    // eleventh, the fourth number after the text.
    w.ints({1004, 0, 1, 0, 0, 0}).str("tip").ints({0, 0, 0, 3, 0}).endRow();
    w.ints({1005, 0, 1, 0, 0, 0}).str("tip").ints({0, 0, 0, 7, 0}).endRow();
    const auto bytes = w.bytes();
    ASSERT_TRUE(mgr->m_FreshmanGuideData.LoadContentFromMemory(bytes.data(), bytes.size(), "fresh_player_Tips"));
    struct Case {
        int status;
        uint16_t guide;
        bool same;       // IsTheSameGuideStepIds(2, 3, 0)
        int masksOpened; // OpenSameGuidesStep(2, 3, 0)
    } cases[] = {
        {1, 1004, true, 1},
        {0, 1004, false, 1},  // the guide off: the test says no, the opening still works
        {1, 1005, false, 0},  // another group
        {1, 1006, false, 0},  // no row for the step
    };
    // The group is found through the row of the current guide id. Guide 1005 has a row, but its
    // group 7 is not in the list 2, 3; guide 1006 has no row at all, and both end in no match and
    // no mask.
    for (const Case& c : cases) {
        masks = 0;
        g_iFreshmanGuideStatus = c.status;
        g_GuideId = c.guide;
        EXPECT_EQ(IsTheSameGuideStepIds(2, 3, 0), c.same) << c.guide << "/" << c.status;
        OpenSameGuidesStep(2, 3, 0);
        EXPECT_EQ(masks, c.masksOpened) << c.guide << "/" << c.status;
    }
    g_iFreshmanGuideStatus = 1;
    g_GuideId = 1005;
    EXPECT_TRUE(IsTheSameGuideStepIds(7, 0));
    // The global has to let go of mgr before the test ends, since the manager is destroyed with
    // its unique_ptr.
    GGameDataMgr = saved;
}

TEST_F(GuideTest, PromoteAndRanges) {
    // The guide moves on when the first argument equals the current id: from 1118, the pair 1117
    // to 1200 changes nothing, while 1118 to 1119 is taken.
    g_GuideId = 1118;
    promoteNercomerGuide(1117, 1200);
    EXPECT_EQ(g_GuideId, 1118);
    promoteNercomerGuide(1118, 1119);
    EXPECT_EQ(g_GuideId, 1119);

    EXPECT_TRUE(IsNumBelongToRanges(7, 3, 5, 7, 0));
    EXPECT_FALSE(IsNumBelongToRanges(4, 3, 5, 7, 0));
    EXPECT_FALSE(IsNumBelongToRanges(0, 0));  // the terminator is not a member
}

TEST(CommonFunc, BattleSideTests) {
    struct Case {
        int pveOrPvp;
        bool pve, pvp;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const Case& c : cases) {
        g_iPVEOrPVP = c.pveOrPvp;
        EXPECT_EQ(IsPvE(), c.pve);
        EXPECT_EQ(IsPvP(), c.pvp);
    }
    g_iPVEOrPVP = 0;

    // Both bounds belong to the range, so 100 and 200 pass while 99 and 201 fail. The old bounds
    // are kept to be put back, as they are shared by the whole program.
    const int32_t begin = g_iEliteMissionBeginID, end = g_iEliteMissionEndID;
    g_iEliteMissionBeginID = 100;
    g_iEliteMissionEndID = 200;
    EXPECT_FALSE(IsEliteMission(99));
    EXPECT_TRUE(IsEliteMission(100));
    EXPECT_TRUE(IsEliteMission(200));
    EXPECT_FALSE(IsEliteMission(201));
    g_iEliteMissionBeginID = begin;
    g_iEliteMissionEndID = end;
}

// A world point is brought into the layout by taking off its position and dividing by its scale:
// (190 - 100) / 2 = 45, inside the second rectangle, which spans 40 to 50. The count limits how
// many rectangles are looked at, so a count of 0 matches nothing.
TEST(CommonFunc, TouchRectsAreTestedInTheLayoutsSpace) {
    eng::RefPtr<eng::Node> layout(eng::Node::create());
    layout->setPosition(100, 100);
    layout->setScale(2.0f);
    const eng::Rect rects[] = {{0, 0, 10, 10}, {40, 40, 10, 10}};
    struct Case {
        eng::Vec2 world;
        int count;
        bool inside;
    } cases[] = {
        {{110, 110}, 2, true},   // (5, 5) in the layout
        {{190, 190}, 2, true},   // (45, 45)
        {{190, 190}, 1, false},  // only the first rectangle counts
        {{150, 150}, 2, false},  // (25, 25)
        {{110, 110}, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInsideTouchRect(rects, c.count, c.world, layout.get()), c.inside) << c.world.x;
    }
    // The test gives up its own reference before the pool is drained, so that it does not keep the
    // node past this point.
    layout.reset();
    eng::AutoreleasePool::instance().drain();
}

}  // namespace
