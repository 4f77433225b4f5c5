// The guide mask driven through the sample table: the prologue's lessons with their waits, the
// hand-off on the home screen, the battle fingers on the battle layout, and every bottom-bar and
// side-bar step pressing its own button.
#include <gtest/gtest.h>

#include <cmath>

#include "UI/Home/HomePageLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/armature/armature.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/layout_reader.h"
#include "sample_guide.h"

namespace guidetabletest {
namespace {

// Stands for the screen below the mask: counts the touches that reach it.
class Below : public eng::TouchHandler {
public:
    bool onTouchBegan(eng::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class SampleFlow : public SampleGuide {
protected:
    void SetUp() override {
        SampleGuide::SetUp();
        connected_ = true;
        director()->getTouchDispatcher()->addTargetedHandler(&below_, 0, true);
    }
    void TearDown() override {
        director()->getTouchDispatcher()->removeHandler(&below_);
        SampleGuide::TearDown();
    }
    void tap(float x, float y) { director()->getTouchDispatcher()->tap(eng::Vec2(x, y)); }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) frame(0.1f);
    }
    void pressCentre(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    // Shows the step, presses the button, and checks that the step moved on to the button's screen.
    void pressThrough(int id, eng::ui::Widget* button, int screen) {
        SCOPED_TRACE(testing::Message() << "step " << id);
        g_GuideId = static_cast<uint16_t>(id);
        g_bInTheSameLayer = 1;
        g_AddGrayLayer();
        ASSERT_TRUE(IsNoviceGuideOpen());
        sent_.clear();
        console_.clear();
        pressCentre(button);
        EXPECT_FALSE(IsNoviceGuideOpen()) << "the press reached the button through the finger";
        EXPECT_EQ(guideReports(), std::vector<int>{id});
        EXPECT_EQ(g_bInTheSameLayer, 0) << "the next step lies on the button's screen";
        ASSERT_NE(row(id + 1), nullptr);
        EXPECT_EQ(row(id + 1)->iLayer, screen);
    }
    bool panelShown() const { return g_pGrayBackground->getLayoutRoot()->getChildWidgetByTag(1)->isVisible(); }
    bool fingerShown() const { return Game::g_pIndicateArmature && Game::g_pIndicateArmature->isVisible(); }
    // Whether a tap at the point reaches the screen below the mask.
    bool passes(float x, float y) {
        const int before = below_.began;
        tap(x, y);
        return below_.began > before;
    }

    Below below_;
};

TEST_F(SampleFlow, PrologueLessonsWaitAndHandOverToTheHomeScreen) {
    g_iPlayStartAnumationState = 1;  // the prologue: no skip button
    g_GuideId = 1000;
    // The battle screen's guide talk after the prologue's third stage.
    OpenNercomerGuides(1000, 1001, 1004, 1006, 1007, 0);
    ASSERT_EQ(g_GuideId, 1001);
    EXPECT_TRUE(fingerShown());
    EXPECT_TRUE(passes(100, 900)) << "1001 lets every touch through";
    g_pGrayBackground->AddArrowGuideStep();  // the captain's tap
    EXPECT_EQ(g_GuideId, 1001) << "the group ends: 3 s of fighting first";
    EXPECT_EQ(frontStates_, std::vector<int>{1});
    run(3.1f);
    ASSERT_EQ(g_GuideId, 1002);
    EXPECT_EQ(frontStates_.back(), 2);
    EXPECT_TRUE(panelShown());

    tap(384, 640);  // the panel moves on to the fight-mode button
    ASSERT_EQ(g_GuideId, 1003);
    EXPECT_FALSE(passes(700, 300)) << "0.8 s of swallowed touches";
    run(0.9f);
    EXPECT_TRUE(passes(700, 300)) << "the fight-mode button below the finger";
    g_pGrayBackground->AddArrowGuideStep();  // the mode changed
    EXPECT_EQ(g_GuideId, 1004);
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_EQ(frontStates_.back(), 1);

    OpenNercomerGuide(1004);  // the charge lesson
    ASSERT_TRUE(IsNoviceGuideOpen());
    tap(384, 640);
    ASSERT_EQ(g_GuideId, 1005);
    run(0.9f);
    EXPECT_TRUE(passes(189, 240)) << "the captain's icon";
    g_pGrayBackground->AddArrowGuideStep();  // the icon pressed
    EXPECT_EQ(g_GuideId, 1006);
    EXPECT_TRUE(IsNoviceGuideOpen()) << "1006 waits for the mark inside the mask";
    EXPECT_FALSE(fingerShown());

    OpenNercomerGuides(1000, 1001, 1004, 1006, 1007, 0);  // the mark paused at its best grade
    EXPECT_TRUE(panelShown()) << "1006 talks over the paused mark, wherever the figure puts it";
    tap(384, 640);
    EXPECT_EQ(g_GuideId, 1007);
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_EQ(guideTimes_, std::vector<float>{1.0f});

    OpenNercomerGuides(1000, 1001, 1004, 1006, 1007, 0);  // the countdown ran out
    ASSERT_TRUE(panelShown());
    tap(384, 640);
    EXPECT_EQ(g_GuideId, 1101);
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_EQ(frontStates_.back(), 1);
    EXPECT_EQ(guideReports(), (std::vector<int>{1001, 1003, 1004, 1005, 1006, 1007, 1007, 1101}));

    // The home screen: the same-screen flag is still set, and 1101 resumes at itself.
    ASSERT_EQ(OpenDifferentLayerNoviceGuide(), 0);
    ASSERT_EQ(row(g_GuideId)->iResume, g_GuideId);
    g_AddGrayLayer();
    EXPECT_EQ(g_GuideId, 1101);
    EXPECT_TRUE(panelShown());
    tap(384, 640);
    EXPECT_EQ(g_GuideId, 1102);
    EXPECT_TRUE(fingerShown()) << "pointing at the summon button";
}

TEST_F(SampleFlow, BattleFingersPointAtTheBattleScreensTargets) {
    eng::ui::Layout* root = eng::ui::LayoutReader::loadPanel("json/pvebattlelayer.json");
    ASSERT_NE(root, nullptr);
    const auto finger = [this](int id) {
        return eng::Vec2(static_cast<float>(row(id)->iPosX), static_cast<float>(row(id)->iPosY));
    };
    eng::ui::Widget* mode = LoginLayouts::FindWidget(root, "AutoBtn");
    eng::ui::Widget* icons = LoginLayouts::FindWidget(root, "ScrollView");
    ASSERT_TRUE(mode && icons);
    EXPECT_TRUE(mode->hitTest(finger(1003))) << "1003 points at the fight-mode button";
    // The first full-rage icon stands at (150, 160) in the icon row.
    const eng::Vec2 icon = icons->convertToWorldSpace(eng::Vec2(150, 160));
    EXPECT_LE(std::abs(finger(1005).x - icon.x), 30.0f);
    EXPECT_LE(std::abs(finger(1005).y - icon.y), 30.0f);
    EXPECT_GT(finger(1001).y, 190.0f) << "a tap at 1001's finger is a captain tap, above the icon row";
}

TEST_F(SampleFlow, EveryBottomBarStepPressesItsButtonAndLeadsToItsScreen) {
    const struct {
        int group;
        const char* button;
        int screen;
    } buttons[] = {{1, BottomLayout::kCallBtn, 20},
                   {4, BottomLayout::kSpriteBtn, 9},
                   {8, BottomLayout::kRiskBtn, 4},
                   {22, BottomLayout::kFriendsBtn, 16},
                   {38, BottomLayout::kActivityBtn, 26}};
    eng::Node* screen = eng::Node::create();
    scene_->addChild(screen);
    ShowMainBottomLayer(screen);
    int steps = 0;
    for (const auto& b : buttons) {
        for (const SFreshmanGuide& r : guide().rows()) {
            if (r.iStepGroup != b.group) continue;
            ++steps;
            pressThrough(r.iGuideId, LoginLayouts::FindWidget(g_pMainBottomLayer->getLayoutRoot(), b.button), b.screen);
            EXPECT_TRUE(consoleHas("Interface{" + std::to_string(b.screen) + "}")) << r.iGuideId;
        }
    }
    EXPECT_GE(steps, 5);

    // 1191 points at the arena button and moves on when the bar leaves the screen.
    g_GuideId = 1191;
    g_bInTheSameLayer = 1;
    g_AddGrayLayer();
    sent_.clear();
    HideMainBottomLayer();
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_EQ(guideReports(), std::vector<int>{1191});
    EXPECT_EQ(g_bInTheSameLayer, 0);
    EXPECT_EQ(row(1192)->iLayer, 25) << "the arena";
}

TEST_F(SampleFlow, TheHomeScreenShowsTheHandOffAndTheSideBarStepsPressTheirButtons) {
    ClearPopupFactories();
    RegisterHomeScreen();
    g_bImageNoticeShown = false;
    g_GuideId = 1101;  // as the prologue's last words leave it
    g_bInTheSameLayer = 1;
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    ASSERT_NE(g_pHomeLayer, nullptr);
    EXPECT_TRUE(IsNoviceGuideOpen());
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(g_GuideId, 1101);

    ASSERT_NE(g_pSideBar, nullptr);
    eng::ui::Widget* bar = g_pSideBar->getLayoutRoot();
    const struct {
        int group;
        const char* button;
        int screen;
    } buttons[] = {{23, SideBarLayout::kHeroBtn, 11}, {44, SideBarLayout::kEquipBtn, 19},
                   {42, SideBarLayout::kFriendsBtn, 13}};
    int steps = 0;
    for (const auto& b : buttons) {
        for (const SFreshmanGuide& r : guide().rows()) {
            if (r.iStepGroup != b.group) continue;
            ++steps;
            pressThrough(r.iGuideId, LoginLayouts::FindWidget(bar, b.button), b.screen);
        }
    }
    EXPECT_GE(steps, 3);
    pressThrough(1188, LoginLayouts::FindWidget(bar, SideBarLayout::kGiftsBtn), 14);
    ClearPopupFactories();
}

}  // namespace
}  // namespace guidetabletest
