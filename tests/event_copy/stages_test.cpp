// The stage list and the stage box of an activity.
#include "UI/EventCopy/EventCopyLayouts.h"
#include "UI/Stage/results/BattleReminder.h"
#include "UI/Stage/results/StageLinks.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "event_copy_fixture.h"

namespace eventcopytest {
namespace {

class Stages : public EventCopyTest {
protected:
    void SetUp() override {
        EventCopyTest::SetUp();
        open<CEventCopyLayer>(Game::UILT_EventCopy);
    }
    CChallengeLayer* list(unsigned short id) {
        CreateChallengeLayer(id);
        frame(0.01f);
        return g_pChallengeLayer;
    }
    static eng::ui::Button* stageButton(CChallengeLayer* layer, int i) {
        eng::ui::Widget* item = layer->stageList()->getItem(i);
        return item ? LoginLayouts::Find<eng::ui::Button>(item, ChallengeLayout::kRowBtn) : nullptr;
    }
};

// Activity 1 lists missions 30101, 10104 and 10105: three rows numbered 1 to 3 with their levels.
TEST_F(Stages, OneRowPerMissionNumberedFromOne) {
    CChallengeLayer* layer = list(1);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->stageList()->getItems().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        eng::ui::Widget* item = layer->stageList()->getItem(i);
        EXPECT_EQ(stageButton(layer, i)->getTag(), 100 + i);
        auto* number = dynamic_cast<eng::ui::ImageView*>(item->getChildByTag(7));
        EXPECT_EQ(number->getTextureFile(), "json/texture/pic/sz/pic_shuzi5_00" + std::to_string(i + 1) + ".png");
    }
    EXPECT_EQ(textOf(dynamic_cast<eng::ui::Widget*>(layer->stageList()->getItem(0)->getChildByTag(6))), "1");
    EXPECT_EQ(stageButton(layer, 0)->getNormalTexture(), "json/texture/btn/btn_zycg_004.png");
}

TEST_F(Stages, TriesLeftAreClampedAtZeroAndDriveTheResetButton) {
    const struct {
        uint8_t used;
        const char* shown;
        bool resetOn;
    } cases[] = {{0, "3", false}, {2, "1", false}, {3, "0", true}, {200, "0", true}};
    for (const auto& c : cases) {
        records({{1, c.used, 0}});
        CChallengeLayer* layer = list(1);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(textOf(layer->triesLabel()), c.shown) << int(c.used);
        EXPECT_EQ(layer->resetButton()->isTouchEnabled(), c.resetOn);
        EXPECT_EQ(white(layer->resetButton()), c.resetOn);
        EXPECT_EQ(grey(layer->resetButton()), !c.resetOn);
        layer->OnBack();
        frame(0.01f);
    }
}

// At 0 tries a stage row offers the buy pop-up while resets remain, else tip 89; the reset
// button answers tip 133 once none remain.
TEST_F(Stages, NoTriesLeftOffersAResetWhileOneRemains) {
    records({{1, 3, 0}});
    CChallengeLayer* layer = list(1);
    EXPECT_GT(layer->getSurplusRestartTimes(), 0);
    press(stageButton(layer, 0));
    EXPECT_NE(g_pBattleReminderLayer, nullptr);
    EXPECT_EQ(ChallengeInnerLayer(), nullptr);
    Game::CRootScene::sharedRootScene()->Remove2ndNodeChild(g_pBattleReminderLayer);
    frame(0.01f);
    layer->setLevelTouchEnabled(true);

    records({{1, 3, 9}});
    EXPECT_LE(layer->getSurplusRestartTimes(), 0);
    press(stageButton(layer, 0));
    EXPECT_EQ(lastTip(), Game::GameString(89));
    layer->OnReset();
    EXPECT_EQ(lastTip(), Game::GameString(133));
}

// A drag of more than 35 points clicks and opens nothing; 35 still opens the stage box.
TEST_F(Stages, ADraggedRowOpensNothing) {
    CChallengeLayer* layer = list(1);
    drag(stageButton(layer, 0), 36);
    frame(0.01f);
    EXPECT_EQ(ChallengeInnerLayer(), nullptr);
    EXPECT_NE(g_pChallengeLayer, nullptr);
    drag(stageButton(layer, 0), 35);
    frame(0.01f);
    EXPECT_NE(ChallengeInnerLayer(), nullptr);
    EXPECT_EQ(g_pChallengeLayer, nullptr);
}

TEST_F(Stages, OpeningTheShownListAgainChangesNothing) {
    CChallengeLayer* layer = list(1);
    EXPECT_EQ(list(2), layer);
    EXPECT_EQ(layer->activityId(), 1);
    EXPECT_EQ(layer->stageList()->getItems().size(), 3u);
}

TEST_F(Stages, AStageAboveThePlayersLevelIsGreyAndAnswersWithItsLevel) {
    role().wLevel = 2;  // 30101 needs 1, 10104 needs 2, 10105 needs 3
    CChallengeLayer* layer = list(1);
    EXPECT_TRUE(white(stageButton(layer, 1)));
    EXPECT_TRUE(grey(stageButton(layer, 2)));
    EXPECT_FALSE(stageButton(layer, 2)->isTouchEnabled());
    layer->OnStageTouch(stageButton(layer, 2), static_cast<int>(eng::ui::TouchEventType::Began));
    layer->OnStageTouch(stageButton(layer, 2), static_cast<int>(eng::ui::TouchEventType::Ended));
    EXPECT_EQ(lastTip(), levelText(123, 3));
    EXPECT_EQ(ChallengeInnerLayer(), nullptr);
}

TEST_F(Stages, AnActivityWithoutARowOpensNoList) {
    EXPECT_EQ(list(99), nullptr);
}

// Mission 30101 has six drops (both blinkers on), 30102 five (off); Begin sends (6,4) with the
// mission and the activity and the box stays; return reopens the list.
TEST_F(Stages, TheStageBoxShowsTheDropsAndBeginSendsTheEnter) {
    CChallengeLayer* layer = list(2);
    press(stageButton(layer, 0));
    CChallengeInnerLayer* box = ChallengeInnerLayer();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(g_pChallengeInnerLayer, static_cast<IChallengeInnerLayer*>(box));
    EXPECT_EQ(box->dropList()->getItems().size(), 6u);
    EXPECT_TRUE(box->blinker(0)->isEnabled());
    EXPECT_TRUE(box->blinker(1)->isEnabled());
    box->OnBegin();
    frame(0.01f);
    ASSERT_EQ(requests(6, 4).size(), 1u);
    EXPECT_EQ(requests(6, 4)[0], (Bytes{0x95, 0x75, 0x00, 0x00, 0x02, 0x00}));
    EXPECT_EQ(ChallengeInnerLayer(), box);
    box->OnReturn();
    frame(0.01f);
    EXPECT_EQ(ChallengeInnerLayer(), nullptr);
    ASSERT_NE(g_pChallengeLayer, nullptr);
    EXPECT_EQ(g_pChallengeLayer->activityId(), 2);

    records({{4, 0, 0}});
    g_pChallengeLayer->OnBack();
    frame(0.01f);
    OpenChallengeInnerLayer(GGameDataMgr->m_GameActivityData.getGameActivity(4), 0, 4);
    frame(0.01f);
    ASSERT_NE(ChallengeInnerLayer(), nullptr);
    EXPECT_EQ(ChallengeInnerLayer()->dropList()->getItems().size(), 5u);
    EXPECT_FALSE(ChallengeInnerLayer()->blinker(0)->isEnabled());
    EXPECT_FALSE(ChallengeInnerLayer()->blinker(1)->isEnabled());
    // The enter reply closes the box.
    g_pChallengeInnerLayer->closeLayer();
    frame(0.01f);
    EXPECT_EQ(ChallengeInnerLayer(), nullptr);
    EXPECT_EQ(g_pChallengeInnerLayer, nullptr);
}

// A bought reset refreshes the shown list's tries through the reminder's link.
TEST_F(Stages, TheRemindersRefreshUpdatesTheTries) {
    records({{1, 3, 0}});
    CChallengeLayer* layer = list(1);
    EXPECT_EQ(layer->triesLeft(), 0);
    CGmameResetBuyTimesData::ShareData()->resertActivityChallenge(1);
    StageLink::InitializeChallengeTimes();
    EXPECT_EQ(layer->triesLeft(), 3);
    EXPECT_FALSE(layer->resetButton()->isTouchEnabled());
}

// Begin refused by the entry's own checks sends nothing and leaves no waiting overlay; the box
// stays. Once the stamina is there the enter goes out.
TEST_F(Stages, BeginRefusedForStaminaSendsNothingAndLeavesNoOverlay) {
    role().dwTili = 0;
    press(stageButton(list(2), 0));
    CChallengeInnerLayer* box = ChallengeInnerLayer();
    ASSERT_NE(box, nullptr);
    box->OnBegin();
    frame(0.01f);
    EXPECT_TRUE(requests(6, 4).empty());
    EXPECT_TRUE(g_pNetDelayLayer == nullptr || !g_pNetDelayLayer->getParent());
    EXPECT_EQ(ChallengeInnerLayer(), box);
    Game::CleanOtherGlobalInfo();  // the stamina prompt
    frame(0.01f);
    role().dwTili = 80;
    OpenChallengeInnerLayer(GGameDataMgr->m_GameActivityData.getGameActivity(2), 0, 2);
    ChallengeInnerLayer()->OnBegin();
    frame(0.01f);
    EXPECT_EQ(requests(6, 4).size(), 1u);
}

}  // namespace
}  // namespace eventcopytest
