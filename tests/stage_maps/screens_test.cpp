// The chapter maps, the mission list and the elite box in the root scene on the sample tables:
// what they show for a progress record, what a touch opens and what reaches the wire.
#include <gtest/gtest.h>

#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Engine/GameScene.h"
#include "UI/Stage/EliteLevelLayer.h"
#include "UI/Stage/EnterGameLayer.h"
#include "UI/Stage/OrdinaryLevelLayer.h"
#include "UI/Stage/StageLayouts.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/armature/armature.h"
#include "engine/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"
#include "stage_fixture.h"

namespace stagetest {
namespace {

// Helpers that open the ordinary map, act out a touch and read a star's colour. The tests work on
// the global layer pointers, which are read after a frame has run.
class Maps : public StageTest {
protected:
    // Runs one frame after the request and returns the global pointer, which may be null; most
    // tests check it before they go on.
    COrdinaryLevelLayer* openOrdinary() {
        Game::CRootScene::OpenInterface(Game::UILT_OrdinaryLevel);
        frame(1.0f / 60);
        return g_pOrdinaryLevelLayer;
    }
    // Acts out a whole touch through the dispatcher: down on the middle of the node, a sideways
    // move by dx, and up at the moved point. A dx of 0 is a plain tap. The frame at the end lets
    // whatever the touch opened appear.
    void touchNode(eng::ui::Widget* node, float dx) {
        // The middle is worked out in the node's own space and then converted, because the
        // dispatcher is given world positions.
        const eng::Vec2 at = node->convertToWorldSpace(eng::Vec2(node->getSize().width / 2, node->getSize().height / 2));
        auto* touches = director()->getTouchDispatcher();
        touches->touchBegan(1, at);
        touches->touchMoved(1, eng::Vec2(at.x + dx, at.y));
        touches->touchEnded(1, eng::Vec2(at.x + dx, at.y));
        frame(1.0f / 60);
    }
    // A won star keeps its plain white; one not won is tinted, so its colour tells the two apart.
    static bool isWhite(const eng::Node* star) {
        const eng::Color3B c = star->getColor();
        return c.r == 255 && c.g == 255 && c.b == 255;
    }
};

TEST_F(Maps, OrdinaryMapShowsTheProgressNodesWithTheirStars) {
    // 101: 6 of 15 stars: two; 102 and 103 not reached.
    record(10101, 0, 0, 3);
    // 3 + 2 + 1 = 6 of 15 stars: more than a third and less than all, so two are lit.
    record(10102, 0, 0, 2);
    record(10103, 0, 0, 1);
    COrdinaryLevelLayer* map = openOrdinary();
    ASSERT_NE(map, nullptr);
    // The progress is still in big chapter 1, so one page is open.
    EXPECT_EQ(map->pageView()->getPageCount(), 1);
    eng::ui::Button* node = map->nodeButton(0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getTag(), 101);
    EXPECT_TRUE(node->isTouchEnabled());
    EXPECT_EQ(map->ring()->getParent(), node) << "the ring marks the progress node";
    // The star images of a node carry the tags 3, 4 and 5.
    EXPECT_TRUE(isWhite(node->getChildByTag(3)));
    EXPECT_TRUE(isWhite(node->getChildByTag(4)));
    EXPECT_FALSE(isWhite(node->getChildByTag(5)));
    eng::ui::Button* later = map->nodeButton(1);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->isTouchEnabled());
    eng::ui::Button* boss = map->nodeButton(2);
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->getChildByTag(3)->getPositionX(), -40) << "the last row of a big chapter is a boss node";
    auto* tab0 = map->tabList()->getItem(0);
    auto* tab1 = map->tabList()->getItem(1);
    EXPECT_TRUE(tab0->isTouchEnabled());
    EXPECT_FALSE(tab1->isTouchEnabled()) << "tabs beyond the open pages stay dark";
}

TEST_F(Maps, ANodeTouchDraggedBeyond35PointsOpensNothing) {
    COrdinaryLevelLayer* map = openOrdinary();
    ASSERT_NE(map, nullptr);
    frame(1.0f / 60);
    eng::ui::Button* node = map->nodeButton(0);
    ASSERT_NE(node, nullptr);
    // 36 lies just over the limit and 35 exactly on it, so the pair fixes the comparison: a move
    // of 35 still counts as a tap.
    touchNode(node, 36);
    EXPECT_TRUE(map->dragged());
    // The list may not have been made yet or may be off the map; both count as closed.
    EXPECT_TRUE(map->missionList() == nullptr || map->missionList()->getParent() == nullptr);
    touchNode(node, 35);
    // The new touch clears the mark of the one before, so a drag does not block later taps.
    EXPECT_FALSE(map->dragged());
    ASSERT_NE(map->missionList(), nullptr);
    EXPECT_EQ(map->missionList()->getParent(), map);
    ASSERT_NE(Data::g_pIntoNormalChapter, nullptr);
    EXPECT_EQ(Data::g_pIntoNormalChapter->iId, 101);
}

TEST_F(Maps, MissionListOfTheProgressNodeAndItsBoards) {
    record(10101, 0, 0, 3);
    COrdinaryLevelLayer* map = openOrdinary();
    // Names the node and opens its list directly, without a touch on the map.
    map->setChosenNode(101);
    map->EnterGameFunc();
    frame(1.0f / 60);
    EnterGameLayer* list = g_pEnterGameLayer;
    ASSERT_NE(list, nullptr);
    // The progress stands at 10103, so slots 0 to 2 of the node are listed.
    EXPECT_EQ(list->missionIds(), (std::vector<int>{10101, 10102, 10103}));
    ASSERT_EQ(list->boards().size(), 3u);
    // The boards are picked by their mission, so the test does not depend on their order.
    for (EnterGameItemLayer* board : list->boards()) {
        if (board->m_iMissionId == 10101) {
            // Tries left over tries allowed; the record has used none.
            EXPECT_EQ(board->tries()->getStringValue(), "10/10");
            EXPECT_TRUE(board->star(0)->isVisible());
            EXPECT_FALSE(board->newMark()->isVisible());
        }
        if (board->m_iMissionId == 10103) {
            EXPECT_TRUE(board->newMark()->isVisible()) << "the progress mission not won yet";
            EXPECT_FALSE(board->star(0)->isVisible());
        }
    }
}

TEST_F(Maps, TapOutsideTheFrameSelectsWithoutAnimation) {
    COrdinaryLevelLayer* map = openOrdinary();
    map->setChosenNode(101);
    map->EnterGameFunc();
    frame(1.0f / 60);
    EnterGameLayer* list = g_pEnterGameLayer;
    ASSERT_NE(list, nullptr);
    // The index counts from 0, so 1 is mission 10102. False stands for a tap outside the frame:
    // the mission is recorded at once and no slide begins, so the top board stays hidden.
    list->touchCell(1, false);
    EXPECT_EQ(g_iMissionID, 10102);
    EXPECT_FALSE(list->selecting());
    EXPECT_FALSE(list->topBoard()->isVisible());
}

TEST_F(Maps, TapWithTheTriesUsedUpAndNoResetSelectsNothing) {
    // All 10 tries are used and so is the one reset, which leaves nothing to offer but the tip.
    record(10101, 10, 1, 3);
    COrdinaryLevelLayer* map = openOrdinary();
    map->setChosenNode(101);
    map->EnterGameFunc();
    frame(1.0f / 60);
    EnterGameLayer* list = g_pEnterGameLayer;
    ASSERT_NE(list, nullptr);
    // Zeroed so that a tap that chose a mission would show.
    g_iMissionID = 0;
    list->touchCell(0, true);
    EXPECT_EQ(g_iMissionID, 0);
    EXPECT_FALSE(list->selecting());
    EXPECT_NE(scene_->getSystemTipsNode()->getChildrenCount(), 0u) << "string 89";
}

TEST_F(Maps, TapSlidesTheDetailsInAndBeginSendsTheEnterRequest) {
    COrdinaryLevelLayer* map = openOrdinary();
    map->setChosenNode(101);
    map->EnterGameFunc();
    // Two seconds of frames, so that the boards have come to rest before the tap.
    for (int i = 0; i < 120; ++i) frame(1.0f / 60);  // the entrance cascade
    EnterGameLayer* list = g_pEnterGameLayer;
    ASSERT_NE(list, nullptr);
    list->touchCell(0, true);
    // Unlike a tap outside the frame, this one starts a slide: selecting stays true until the
    // details are open.
    EXPECT_TRUE(list->selecting());
    EXPECT_EQ(g_iMissionID, 10101);
    // Limited to 120 frames, so a slide that does not end fails the check below instead of hanging
    // the test.
    for (int i = 0; i < 120 && !list->detailsOpen(); ++i) frame(1.0f / 60);
    ASSERT_TRUE(list->detailsOpen());
    EXPECT_FALSE(list->selecting());
    // The place TopBoardY gives for order 0, the first board.
    EXPECT_FLOAT_EQ(list->topBoard()->getPositionY(), 730);
    EXPECT_TRUE(list->dropList()->isVisible());
    EXPECT_EQ(list->dropList()->getItems().size(), 2u) << "10101 shows two drops";
    list->OnBtn_Begin_Click();
    ASSERT_EQ(sentCount(6, 1), 1);
    // 10101 in four bytes, lowest first.
    EXPECT_EQ(sent_.back().payload, (std::vector<uint8_t>{0x75, 0x27, 0, 0}));
}

TEST_F(Maps, SweepNeedsTheLevelThenThreeStars) {
    // Two stars from the start, so both conditions fail at first; the level tip alone shows that
    // the level is looked at before the stars.
    record(10101, 0, 0, 2);
    // The limits are global, so the old value is kept and put back at the end.
    const int32_t saved = g_iLevelLimit[4];
    g_iLevelLimit[4] = 15;  // Open_SaoDang
    role().wLevel = 14;
    execSaoDang(10101, nullptr);
    EXPECT_EQ(popupCount(kSaoDangPopup), 0);
    EXPECT_TRUE(consoleHas("system tip{文本135 15}")) << "string 135 formatted with the level";
    role().wLevel = 15;  // the unlock level itself is enough
    execSaoDang(10101, nullptr);
    EXPECT_EQ(popupCount(kSaoDangPopup), 0);
    EXPECT_TRUE(consoleHas("system tip{文本136}")) << "two stars";
    // The record with two stars is dropped before the one with three is added.
    CGmameResetBuyTimesData::ShareData()->releaseMissionChallengeData();
    record(10101, 0, 0, 3);
    execSaoDang(10101, nullptr);
    ASSERT_EQ(popupCount(kSaoDangPopup), 1);
    EXPECT_EQ(std::any_cast<int>(popups_.back().second), 10101);
    g_iLevelLimit[4] = saved;
}

TEST_F(Maps, WonBattleOnTheLastMissionOfABigChapterTurnsToTheNextPage) {
    // 10305 is the last mission of big chapter 1 and a boss mission; the progress moved on.
    progress(201, 20101, 0, 19101, 0);
    // A bare node takes the place of the battle screen, so the test can leave the map without
    // building a battle.
    Game::RegisterInterfaceFactory(Game::UILT_Battle, [] { return eng::Node::create(); });
    const struct {
        bool ignoreBoss, listShown;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        COrdinaryLevelLayer* map = openOrdinary();
        ASSERT_NE(map, nullptr);
        // 103 is the node that holds 10305, so its list is the one open when the battle starts.
        map->setChosenNode(103);
        map->EnterGameFunc();
        frame(1.0f / 60);
        Game::CRootScene::OpenInterface(Game::UILT_Battle);  // away, as the battle is
        frame(1.0f / 60);
        // Set after leaving the map, so the way back sees this as the mission just fought.
        g_iMissionID = 10305;
        // Called for more than its result: it also raises g_bFromBattleOver, which marks the next
        // opening of the map as a return from a battle.
        EXPECT_EQ(SelectBackLayerForBattleMode(), 4);
        // Has to be set before the map opens again, since the map uses it up: it is false
        // afterwards in both cases.
        g_bBossFlagIgnore = c.ignoreBoss;
        openOrdinary();
        // Pages count from 0. The pointer taken before the battle is used again, as the test
        // expects the same map to come back.
        EXPECT_EQ(map->pageView()->getCurPageIndex(), 1) << "page of big chapter 2";
        // After a boss mission the list normally stays closed; with the flag set it is on the map
        // again.
        EXPECT_EQ(map->missionList()->getParent() == map, c.listShown) << c.ignoreBoss;
        EXPECT_FALSE(g_bBossFlagIgnore);
    }
}

TEST_F(Maps, EliteBoxShowsItsDropsAndArrowsBeyondFive) {
    const struct {
        int mission;
        size_t drops;
        bool arrows;
    } cases[] = {{19201, 6, true}, {19301, 5, false}, {19101, 2, false}};
    for (const auto& c : cases) {
        OpenEliteInnerLayer(c.mission);
        ASSERT_NE(g_pEliteInnerLayer, nullptr);
        EXPECT_EQ(g_pEliteInnerLayer->missionId(), c.mission);
        EXPECT_EQ(g_pEliteInnerLayer->dropList()->getItems().size(), c.drops) << c.mission;
        EXPECT_EQ(g_pEliteInnerLayer->arrow(0)->isVisible(), c.arrows) << c.mission;
        EXPECT_EQ(g_pEliteInnerLayer->arrow(1)->isVisible(), c.arrows) << c.mission;
    }
    g_pEliteInnerLayer->OnBtn_Begin_Click();
    ASSERT_EQ(sentCount(6, 1), 1);
    // 0x4a9d is 19101, sent lowest byte first.
    EXPECT_EQ(sent_.back().payload, (std::vector<uint8_t>{0x9d, 0x4a, 0, 0})) << "19101";
    // One request per tap: while the enter awaits its answer a second Begin sends nothing.
    AddNetDelayLayer(true);
    g_pEliteInnerLayer->OnBtn_Begin_Click();
    EXPECT_EQ(sentCount(6, 1), 1);
    // Acts out the answer: with the waiting layer gone, the same button sends again.
    RemoveNetDelayLayer();
    frame(1.0f / 60);
    g_pEliteInnerLayer->OnBtn_Begin_Click();
    EXPECT_EQ(sentCount(6, 1), 2) << "answered: Begin sends again";
    g_pEliteInnerLayer->OnBtn_Cancel_Click();
    frame(1.0f / 60);
    // The pointer is null after one frame, so code that keeps using the box must look at the
    // pointer again after a cancel.
    EXPECT_EQ(g_pEliteInnerLayer, nullptr) << "the box goes with its node";
}

TEST_F(Maps, EliteMapLooksTheFinishedEliteProgressUpAsTheLastEliteMission) {
    progress(301, 30101, 0, 12657, 1);  // no row for the story: no elite chapter open
    // Asked before any map is open: the finished progress 12657, which has no row, is replaced by
    // this id for the lookup.
    EXPECT_EQ(EliteProgressLookupId(), 420604u);
    progress(201, 20101, 0, 19201, 0);
    Game::CRootScene::OpenInterface(Game::UILT_EliteLevel);
    frame(1.0f / 60);
    ASSERT_NE(g_pEliteLevelLayer, nullptr);
    EXPECT_EQ(g_pEliteLevelLayer->pageView()->getPageCount(), 1);
    eng::ui::Button* first = g_pEliteLevelLayer->nodeButton(0);
    eng::ui::Button* second = g_pEliteLevelLayer->nodeButton(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The elite progress 19201 belongs to the second node, so nodes 0 and 1 can be touched and
    // node 2 cannot.
    EXPECT_TRUE(second->isTouchEnabled()) << "the elite progress row is reached";
    EXPECT_FALSE(g_pEliteLevelLayer->nodeButton(2)->isTouchEnabled());
    EXPECT_EQ(g_pEliteLevelLayer->ring()->getParent(), second);
}

TEST_F(Maps, AProgressNamingNoChapterRowOpensNoNode) {
    // Neither the story node nor the missions have a row. The map still opens and shows its nodes,
    // with the first one closed to touch.
    progress(999, 99901, 0, 99991, 0);
    COrdinaryLevelLayer* map = openOrdinary();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(consoleHas("story 999 has no chapter row"));
    ASSERT_NE(map->nodeButton(0), nullptr);
    EXPECT_FALSE(map->nodeButton(0)->isTouchEnabled());
    map->setChosenNode(999);
    // Opening the list of an unknown node writes a line to the console and returns without showing
    // a list.
    map->EnterGameFunc();
    EXPECT_TRUE(consoleHas("chapter node 999 has no chapter row"));
    EXPECT_TRUE(map->missionList() == nullptr || map->missionList()->getParent() == nullptr);
}

TEST_F(Maps, RewardButtonShowsItsRedDotOnceAClaimIsWon) {
    // The reward data asks this function for a chapter's stars; here it is tied to the same
    // records the test fills.
    CBattleLvRewardData::SetStarSource(
        [](int chapter, int kind) { return CGmameResetBuyTimesData::ShareData()->getChapterLvNum(chapter, kind); });
    COrdinaryLevelLayer* map = openOrdinary();
    ASSERT_NE(map, nullptr);
    auto* dot = map->rewardButton()->getChildByTag(GatesLayout::kRedDotTag);
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->isVisible()) << "no stars won";
    // Five missions with 3 stars each, spread over nodes 101 and 102: the reward counts the big
    // chapter, not one node.
    for (uint32_t mission : {10101u, 10102u, 10103u, 10201u, 10202u}) record(mission, 0, 0, 3);  // 15 stars
    // The stars came in after the map had opened, so the button is brought up to date by hand.
    map->SetChapterRewardBtn(1);
    EXPECT_TRUE(dot->isVisible()) << "the 15-star reward of big chapter 1 can be claimed";
    EXPECT_EQ(CGmameResetBuyTimesData::ShareData()->getChapterRewardChoice(0), 1);
    map->BtnChapterReward();
    ASSERT_EQ(popupCount(kBattleLvRewardPopup), 1);
    // The pop-up is given the big chapter as a plain int.
    EXPECT_EQ(std::any_cast<int>(popups_.back().second), 1);
    // The source is shared by all tests in the program, so it is taken out again.
    CBattleLvRewardData::SetStarSource(nullptr);
}

TEST_F(Maps, MapSwitchNeedsTheSecondBigChapter) {
    COrdinaryLevelLayer* map = openOrdinary();
    ASSERT_NE(map, nullptr);
    // The sample progress stands in big chapter 1, so the switch answers with a tip and no elite
    // map is made.
    map->BtnElite();
    EXPECT_TRUE(consoleHas("system tip{文本91}"));
    EXPECT_EQ(g_pEliteLevelLayer, nullptr);
    // The same map is used without opening it again: the button reads the progress at the moment
    // it is pressed.
    progress(201, 20101, 0, 19101, 0);
    map->BtnElite();
    frame(1.0f / 60);
    ASSERT_NE(g_pEliteLevelLayer, nullptr);
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), 35u);
    // An elite node opens the box of its chapter's elite mission.
    eng::ui::Button* node = g_pEliteLevelLayer->nodeButton(0);
    ASSERT_NE(node, nullptr);
    // A tap without movement, so the drag limit plays no part.
    touchNode(node, 0);
    ASSERT_NE(g_pEliteInnerLayer, nullptr);
    EXPECT_EQ(g_pEliteInnerLayer->missionId(), 19101);
    // The way back from the elite map; 4 is the tag of the ordinary one.
    g_pEliteLevelLayer->BtnPlotRisk();
    frame(1.0f / 60);
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), 4u);
}

TEST_F(Maps, LeavingTheDetailsAtGuideStep1118MovesToTheStepOfTheChosenMission) {
    loadGuide({{1118, 0, 4, 0, 0, "", 384, 640, 11, 1}});
    COrdinaryLevelLayer* map = openOrdinary();
    map->setChosenNode(101);
    map->EnterGameFunc();
    frame(1.0f / 60);
    ASSERT_NE(g_pEnterGameLayer, nullptr);
    g_pEnterGameLayer->touchCell(1, false);  // 10102
    // Set after the tap, so the change checked below can come only from the list going away.
    g_GuideId = 1118;
    // Taking the list off its parent is what moves the guide on; no button is pressed.
    g_pEnterGameLayer->removeFromParentAndCleanup(false);
    EXPECT_EQ(g_GuideId, 1119) << "1117 + the last digit of 10102";
    // The guide step is global, so it is set back to finished for the tests that follow.
    g_GuideId = kGuideOverId;
}

}  // namespace
}  // namespace stagetest
