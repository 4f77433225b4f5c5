// The achievements page on the sample achievement table: one row per group in show order,
// built one a frame; the progress label (the kind-15 cap); the button's three looks; a
// claimable row's claim (11,3) and its reply; other rows open the detail pop-up; a button whose
// id the table does not hold only clicks.
#include <gtest/gtest.h>

#include "achieve_fixture.h"
#include "engine/ui/bar_widgets.h"

namespace achievetest {
namespace {

using Bytes = std::vector<uint8_t>;
namespace L = AchievePageLayout;

struct SLook {
    const char* normal;
    const char* pressed;
    const char* disabled;
    bool touchable;
};
const SLook kClaimable{"json/texture/btn/btn_fenxiang_004.png", "json/texture/btn/btn_fenxiang_005.png",
                       "json/texture/btn/btn_fenxiang_006.png", true};
const SLook kOpen{"json/texture/btn/btn_lingqu_008.png", "json/texture/btn/btn_lingqu_008.png",
                  "json/texture/btn/btn_lingqu_006.png", true};
const SLook kReceived{"json/texture/btn/btn_lingqu_007.png", "json/texture/btn/btn_lingqu_005.png",
                      "json/texture/btn/btn_lingqu_006.png", false};

class AchievePage : public AchieveTest {
protected:
    void SetUp() override {
        AchieveTest::SetUp();
        role().qwMaxGold = 0;
        role().iArenaRank = 0;
    }
    static void expectLook(eng::ui::Widget* row, const SLook& look, int id) {
        eng::ui::Button* button = buttonOf(row);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->getNormalTexture(), look.normal) << id;
        EXPECT_EQ(button->getPressedTexture(), look.pressed) << id;
        EXPECT_EQ(button->getDisabledTexture(), look.disabled) << id;
        EXPECT_EQ(button->isTouchEnabled(), look.touchable) << id;
    }
    using EventsTest::press;
    void press(int id) { press(buttonOf(rowOf(id))); }
};

TEST_F(AchievePage, RowsShowEachGroupsCurrentAchievementOneAFrameCompletedFirst) {
    achievement(10)->ReceivedGift();  // the only row of group 10: it stays shown, received
    hub_ = open();
    ASSERT_NE(hub_, nullptr);
    tapTab(hub_, hub_->GetValidIndexByEventType(ET_ACHIEVE));
    CInnerAchieve* p = page();
    ASSERT_NE(p, nullptr);
    std::vector<int> counts;
    for (int i = 0; i < 20 && p->GetBuildState() != CInitializeProgress::kBuilt; ++i) {
        frame(0.01f);
        counts.push_back(p->GetBuiltRowCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7}));
    EXPECT_EQ(p->GetRootWidget()->getParent(), hub_->GetPageArea());

    // Level 60 completes group 0's first row; groups 1, 2, 3, 7 and 15 are open; group 10 received.
    std::vector<int> shown;
    for (eng::ui::Widget* item : p->GetListView()->getItems()) shown.push_back(buttonOf(item)->getTag() - 100);
    EXPECT_EQ(shown, (std::vector<int>{1, 4, 6, 9, 11, 7, 10}));

    const struct {
        int id;
        const SLook* look;
        const char* progress;
        float percent;
    } rows[] = {
        {1, &kClaimable, "10/10", 100}, {4, &kOpen, "0/10", 0}, {7, &kOpen, "0/50", 0}, {10, &kReceived, "3/3", 100},
    };
    for (const auto& r : rows) {
        eng::ui::Widget* row = rowOf(r.id);
        ASSERT_NE(row, nullptr) << r.id;
        expectLook(row, *r.look, r.id);
        EXPECT_EQ(text(row, L::kProgress), r.progress) << r.id;
        auto* bar = dynamic_cast<eng::ui::LoadingBar*>(row->getChildWidgetByTag(L::kBarBack)->getChildWidgetByTag(L::kBar));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getPercent(), r.percent) << r.id;
        EXPECT_EQ(text(row, L::kName), achievement(r.id)->szName);
    }
    EXPECT_EQ(picture(rowOf(11)->getChildWidgetByTag(L::kPicture)), "json/texture/pic/pic_chengjiu_001.png");

    // Reward images: the row's rewards without counts or names; a kind 0 hides its image.
    const struct {
        int id;
        int visible;
    } rewards[] = {{11, 4}, {10, 1}, {9, 0}, {1, 2}};
    for (const auto& r : rewards) {
        for (int i = 0; i < L::kRewardCount; ++i) {
            eng::ui::Widget* image = rowOf(r.id)->getChildWidgetByTag(L::kFirstReward + i);
            EXPECT_EQ(image->isVisible(), i < r.visible) << r.id << " reward " << i;
            if (i >= r.visible) continue;
            EXPECT_FALSE(image->getChildWidgetByTag(L::kRewardLabel)->isVisible()) << r.id;
            EXPECT_FALSE(image->getChildWidgetByTag(kGiftCountTag)->isVisible()) << r.id;
        }
    }
}

TEST_F(AchievePage, KindFifteenCapsItsDoneValueAtFiveThousand) {
    // Kind 15 is lower-is-better (the arena rank): above the target it stays open.
    const struct {
        int rank;
        const char* text;
    } cases[] = {{0, "0/50"}, {4999, "4999/50"}, {5000, "5000/50"}, {5001, "5000+/50"}, {123456, "5000+/50"}, {40, "50/50"}};
    for (const auto& c : cases) {
        table().ReleaseLoginData();
        role().iArenaRank = c.rank;
        ASSERT_NE(openAchievements(), nullptr);
        EXPECT_EQ(text(rowOf(7), L::kProgress), c.text) << c.rank;
        Game::CRootScene::ReleaseInterface(Game::UILT_EventMain);
        frame(0.01f);
    }
    // Other kinds show the done value as it is, however large.
    strAchieveItem item = *achievement(9);
    item.iTarget = 100000;
    role().dwAchieve3 = 6000;
    EXPECT_EQ(CInnerAchieve::ProgressText(item), "6000/100000");
}

TEST_F(AchievePage, AClaimableRowSendsItsIdAndTheReplyMarksItAndRebuilds) {
    role().iArenaRank = 30;  // within row 7's 50
    ASSERT_NE(openAchievements(), nullptr);
    expectLook(rowOf(7), kClaimable, 7);
    press(7);
    ASSERT_EQ(requests(11, 3), (std::vector<Bytes>{{7, 0, 0, 0}}));
    EXPECT_EQ(page()->GetClaimId(), 7);
    EXPECT_TRUE(popups().empty());

    emptyAwardReply(3, &GameNet::Recv_NET_GS_AWARD_ACHIEVEMENT);
    EXPECT_TRUE(achievement(7)->HasReceivedGifts());
    EXPECT_NE(page()->GetBuildState(), CInitializeProgress::kBuilt);
    buildCurrent(hub_);
    // Group 15 moves on to row 8 (target 20): rank 30 is not there yet.
    EXPECT_EQ(rowOf(7), nullptr);
    ASSERT_NE(rowOf(8), nullptr);
    expectLook(rowOf(8), kOpen, 8);
    EXPECT_EQ(text(rowOf(8), L::kProgress), "30/20");

    // A reply without a claim of the page marks nothing.
    emptyAwardReply(3, &GameNet::Recv_NET_GS_AWARD_ACHIEVEMENT);
    buildCurrent(hub_);
    EXPECT_FALSE(achievement(8)->HasReceivedGifts());
    EXPECT_EQ(requests(11, 3).size(), 1u);
}

TEST_F(AchievePage, RowsThatCannotBeClaimedOpenTheirDetailAndSendNothing) {
    ASSERT_NE(openAchievements(), nullptr);
    press(11);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(picture(popups()[0]->GetTitle()), AchieveViewLayout::kTitlePicture);
    press(9);  // the modal pop-up takes the touch
    EXPECT_EQ(popups().size(), 1u);
    popups()[0]->BtnClose();
    press(9);
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_TRUE(requests(11, 3).empty());
}

TEST_F(AchievePage, AButtonWhoseAchievementIsGoneOrNoButtonOnlyClicks) {
    ASSERT_NE(openAchievements(), nullptr);
    eng::ui::Widget* row = rowOf(1);
    ASSERT_NE(row, nullptr);
    eng::ui::Button* button = buttonOf(row);
    button->setTag(L::kObtainTagBase + 99);  // an achievement the table does not hold
    press(button);
    page()->OnEvent_Achieve(row->getChildWidgetByTag(L::kName));
    EXPECT_TRUE(requests(11, 3).empty());
    EXPECT_TRUE(popups().empty());
    EXPECT_GE(consoleCount("GetAchieveIdx"), 1);
    EXPECT_GE(consoleCount("OnEvent_Achieve"), 1);
}

TEST_F(AchievePage, ShowingTheTabAgainRebuildsFromTheLatestCompletion) {
    ASSERT_NE(openAchievements(), nullptr);
    expectLook(rowOf(7), kOpen, 7);
    role().iArenaRank = 10;
    tapTab(hub_, hub_->GetValidIndexByEventType(ET_EVERYDAY_SIGN));
    buildCurrent(hub_);
    tapTab(hub_, hub_->GetValidIndexByEventType(ET_ACHIEVE));
    EXPECT_NE(page()->GetBuildState(), CInitializeProgress::kBuilt);
    buildCurrent(hub_);
    expectLook(rowOf(7), kClaimable, 7);
}

}  // namespace
}  // namespace achievetest
