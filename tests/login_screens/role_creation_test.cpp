// The gender figures, the name screen's figure, its random name, the input dialog and the
// confirm with what it sends and sets.
#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "UI/Login/CreateNameLayer.h"
#include "UI/Login/PlayerSelectLayer.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/armature/armature.h"
#include "engine/ui/text_widgets.h"
#include "screens_fixture.h"

namespace {

using namespace loginscreentest;
using eng::ui::TouchEventType;

using RoleCreation = ScreensTest;

// Runs three choices through the real handlers in order: GenderBtn, NextBtn, the check of the name
// screen, PreBtn. The shared state is Data::g_PlayerGender, which the gender screen writes and the
// name screen reads to pick its figure.
TEST_F(RoleCreation, TheChosenGendersFigureShowsOnTheNameScreenAndBackKeepsTheChoice) {
    auto* genders = open<CPlayerSelectLayer>(Game::UILT_PlayerSelect);
    ASSERT_NE(genders, nullptr);
    ASSERT_NE(genders->getFigure(0), nullptr);
    ASSERT_NE(genders->getFigure(1), nullptr);
    EXPECT_FLOAT_EQ(genders->getFigure(0)->getScaleX(), -0.79f);
    EXPECT_EQ(genders->getFigure(0)->getColor(), eng::Color3B(255, 255, 255));
    // ScreensTest::SetUp leaves the gender at 0, so figure 0 has its full colour and figure 1 is
    // dimmed before any press. A negative scaleX mirrors a figure.
    EXPECT_EQ(genders->getFigure(1)->getColor(), eng::Color3B(107, 107, 107));

    // A row holds the widget pressed, the gender it must set, the effect number that selects the
    // skeleton file to look for, and the name figure's scale. The last row presses the picture
    // instead of the button and must end like the first.
    const struct {
        const char* button;
        int gender, effect;
        float scaleX;
    } cases[] = {{"Gender1", 1, 42, 0.8f}, {"Gender0", 0, 44, -0.8f}, {"Gender1Image", 1, 42, 0.8f}};
    for (const auto& c : cases) {
        // The layer pointer fetched before the loop is used again after this call, so the test
        // relies on reopening the screen keeping the same layer object.
        Game::CRootScene::OpenInterface(Game::UILT_PlayerSelect);
        eng::ui::Widget* button = eng::ui::Widget::seekWidgetByName(genders->getLayoutRoot(), c.button);
        ASSERT_NE(button, nullptr);
        genders->GenderBtn(button, TouchEventType::Ended);
        EXPECT_EQ(Data::g_PlayerGender, c.gender);
        EXPECT_EQ(genders->getFigure(c.gender)->getColor(), eng::Color3B(255, 255, 255));
        EXPECT_EQ(genders->getFigure(1 - c.gender)->getColor(), eng::Color3B(107, 107, 107));
        genders->NextBtn(nullptr, TouchEventType::Ended);
        auto* name = dynamic_cast<CCreateNameLayer*>(interfaces()->InterfaceLayer(Game::UILT_CreateName));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(name->getFigure(), nullptr);
        EXPECT_EQ(name->getFigure()->getArmatureName(), c.gender == 1 ? "role_boy" : "role_girl");
        EXPECT_FLOAT_EQ(name->getFigure()->getScaleX(), c.scaleX);
        EXPECT_EQ(name->getFigure()->getTag(), CCreateNameLayer::kFigureTag);
        EXPECT_TRUE(armatureLoaded(c.effect == 42 ? kFigure42 : kFigure44));
        name->PreBtn(nullptr, TouchEventType::Ended);
        EXPECT_EQ(interfaces()->getCurrentId(), Game::UILT_PlayerSelect);
        EXPECT_EQ(Data::g_PlayerGender, c.gender) << "back keeps the choice";
    }
}

// The two refused presses come first and must leave g_bCreateRole at 0. Both happen without
// advancing the clock, so a refusal must not hold up the next press.
TEST_F(RoleCreation, ConfirmRefusesBadNamesAndSendsAGoodOneOnce) {
    auto* name = open<CCreateNameLayer>(Game::UILT_CreateName);
    ASSERT_NE(name, nullptr);
    name->Btn_Confirm(nullptr, TouchEventType::Ended);
    EXPECT_EQ(lastTip(), Game::GameString(1)) << "an empty name";
    name->getNameLabel()->setText("abc");
    name->Btn_Confirm(nullptr, TouchEventType::Ended);
    EXPECT_EQ(lastTip(), Game::GameString(2));
    EXPECT_EQ(Data::g_bCreateRole, 0);

    // Status 1 must leave the start animation state at 0 and status 0 must set it to 2; the guide
    // id is 1000 in both rounds.
    for (int guide : {1, 0}) {
        g_iFreshmanGuideStatus = guide;
        name->getNameLabel()->setText("Fernwood");
        name->Btn_Confirm(nullptr, TouchEventType::Ended);
        EXPECT_STREQ(Data::g_szCreateName, "Fernwood");
        EXPECT_EQ(g_iPlayStartAnumationState, guide == 1 ? 0 : 2);
        EXPECT_EQ(g_GuideId, 1000);
        EXPECT_EQ(Data::g_bCreateRole, 1);
        // Emptying the stored name makes a repeated send visible: a press that got through would
        // copy "Fernwood" here again.
        Data::g_szCreateName[0] = '\0';
        name->Btn_Confirm(nullptr, TouchEventType::Ended);  // the request is under way: nothing more
        EXPECT_STREQ(Data::g_szCreateName, "");
        RemoveNetDelayLayer();  // the server's answer, here an error message (a name taken)
        name->Btn_Confirm(nullptr, TouchEventType::Ended);
        EXPECT_STREQ(Data::g_szCreateName, "Fernwood");
        // The third press started a new wait. Moving the clock past it lets the next round's first
        // press through.
        now_ += LoginUi::CPressGuard::kAnswerSeconds;
    }
    // ScreensTest::SetUp does not reset this global, so the test puts it back itself.
    g_iFreshmanGuideStatus = 0;
}

TEST_F(RoleCreation, RandomNamesAndTypedNamesReachTheLabel) {
    auto* name = open<CCreateNameLayer>(Game::UILT_CreateName);
    ASSERT_NE(name, nullptr);
    name->Btn_RandomName(nullptr, TouchEventType::Ended);
    EXPECT_FALSE(name->getNameLabel()->getStringValue().empty());

    // Replaces the Java method that returns the dialog's text, so the name label must end up with
    // exactly "Typed".
    javaside::JavaSide::instance().install("com/cobbleweir/quillon/tolve", "GetInputString", "()Ljava/lang/String;",
                                           [](const javaside::Args&) { return javaside::Value::string("Typed"); });
    name->InputBtn(nullptr, TouchEventType::Ended);
    // Asserted before the callback is run: if the layer had not become the input owner, the lines
    // below would test nothing.
    ASSERT_TRUE(LoginUi::IsInputOwner(name));
    // The first call takes the stored callback and the second runs it, as if the dialog had been
    // closed. The label is checked after one more frame.
    Platform::takeInputInfoCallback()();
    frame(1 / 60.0f);
    EXPECT_EQ(name->getNameLabel()->getStringValue(), "Typed");
}

}  // namespace
