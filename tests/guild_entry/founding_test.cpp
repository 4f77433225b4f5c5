// Founding a guild: confirm's checks in their order, the founding request's bytes with the
// default and a picked emblem, and the emblem picker (selection, positions, scroll, OK).
#include <memory>

#include "Platform/PlatformBridge.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Guild/AlliancePicSelectTipsLayer.h"
#include "UI/Guild/CreateAllianceLayer.h"
#include "UI/Home/TopLayers.h"
#include "engine/ui/scroll_widgets.h"
#include "guild_fixture.h"

namespace guildtest {
namespace {

using CreateAllianceLayout::kNameLabel;

// Tests of the create screen, with the expected request built byte by byte for comparison against
// what was recorded.
class Founding : public GuildTest {
protected:
    CCreateAllianceLayer* openCreate() { return open<CCreateAllianceLayer>(Game::UILT_CreateAlliance); }
    static void CloseRechargePrompt() {
        // Removing the prompt must also null its global, because the cases below read that pointer
        // to tell whether a new prompt appeared.
        if (_pBuyDiamondTipsLayer) _pBuyDiamondTipsLayer->removeFromParentAndCleanup(true);
    }
    static std::vector<uint8_t> foundingBytes(const std::string& name, uint8_t emblem) {
        Wire w;
        // The name fills a fixed field of 27 bytes whatever its length, and the emblem byte
        // follows it, which makes 28 bytes in all.
        w.text(name, 27).u8(emblem);
        return w.out;
    }
};

TEST_F(Founding, ConfirmChecksLengthLevelDiamondsAndNameInThatOrder) {
    const std::string n24(24, 'a');
    // Each case fails at one check while later ones would fail too or would pass, which fixes the
    // order. The 25-byte name at level 1 with no diamonds gives only the length tip. The first
    // case sits on every limit at once: 24 bytes, level 20 and 500 diamonds.
    const struct {
        std::string name;
        uint16_t level;
        uint32_t diamonds;
        std::string tip;  // "" when the founding goes out
        bool recharge;
    } cases[] = {
        {n24, 20, 500, "", false},
        {n24 + "a", 1, 0, Game::GameString(159), false},  // the length comes before everything
        {"", 1, 0, Game::GameString(248), false},
        {"Iron", 19, 5000, Game::FormatGameStringInt(244, 20), false},
        {"Iron", 20, 499, "", true},
        {"MyGMhall", 35, 600, Game::GameString(1), false},
        {"Iron\xC3", 35, 600, Game::GameString(1), false},  // a cut character
        {"\xC3\xA9toile", 35, 600, "", false},
    };
    CCreateAllianceLayer* screen = openCreate();
    ASSERT_NE(screen, nullptr);
    for (const auto& c : cases) {
        // One screen serves all cases, so requests, tip, prompt and the sent flag are reset each
        // time. Otherwise a result of the case before could pass for this one's.
        sent_.clear();
        clearTip();
        CloseRechargePrompt();
        GameNet::g_bSendAllianceInfoMsg = 0;
        Data::g_player.GetMutablePlayerData().wLevel = c.level;
        Data::g_player.GetMutablePlayerData().dwDiamond = c.diamonds;
        screen->SetInputText(c.name);
        screen->ConfirmBtn();
        // Short diamonds open the recharge prompt without a tip, so an empty tip alone does not
        // mean that the request went out.
        const bool sent = c.tip.empty() && !c.recharge;
        EXPECT_EQ(lastTip(), c.tip) << c.name;
        EXPECT_EQ(_pBuyDiamondTipsLayer != nullptr, c.recharge) << c.name;
        EXPECT_EQ(sentCount(16, 8), sent ? 1 : 0) << c.name;
        EXPECT_EQ(GameNet::g_bSendAllianceInfoMsg, sent ? 1 : 0) << c.name;
        EXPECT_EQ(screen->GetInputText(), sent ? "" : c.name) << "the label is emptied only by a founding";
        if (sent) {
            // No emblem was picked, so the create screen's own default of 16 goes out.
            EXPECT_EQ(last(16, 8), foundingBytes(c.name, 16)) << c.name;
        }
    }
    CloseRechargePrompt();
}

TEST_F(Founding, ThePickedEmblemGoesOutAndTheConnectionDownSendsNothing) {
    CCreateAllianceLayer* screen = openCreate();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(picture(at(screen, CreateAllianceLayout::kEmblem)), "json/texture/gonghui/gh_016.png");
    screen->OpenPicSelect();
    ASSERT_NE(g_pAlliancePicSelectLayer, nullptr);
    // The create screen hands its current emblem to the picker. A picker without that call would
    // stand at 20.
    EXPECT_EQ(g_pAlliancePicSelectLayer->chosen(), 16) << "a fresh create screen shows 16 selected";
    g_pAlliancePicSelectLayer->ChooseEmblem(7);
    // OK closes the picker and passes the choice back, so the create screen has both the number
    // and the picture of emblem 7 afterwards.
    g_pAlliancePicSelectLayer->OkBtn();
    EXPECT_EQ(g_pAlliancePicSelectLayer, nullptr);
    EXPECT_EQ(screen->emblem(), 7);
    EXPECT_EQ(picture(at(screen, CreateAllianceLayout::kEmblem)), "json/texture/gonghui/gh_007.png");

    screen->SetInputText("Iron_Wake");
    connected_ = false;
    // With the connection down, neither the flag nor the label may change. The name stays in
    // place, so the second confirm can send it without typing it again.
    screen->ConfirmBtn();
    EXPECT_EQ(sentCount(16, 8), 0);
    EXPECT_EQ(GameNet::g_bSendAllianceInfoMsg, 0);
    EXPECT_EQ(screen->GetInputText(), "Iron_Wake");
    connected_ = true;
    GameNet::g_iGameNetStatus = 0;
    screen->ConfirmBtn();
    ASSERT_EQ(sentCount(16, 8), 1);
    EXPECT_EQ(last(16, 8), foundingBytes("Iron_Wake", 7));
    EXPECT_EQ(last(16, 8).size(), 28u);
    EXPECT_NE(g_pNetDelayLayer, nullptr) << "the waiting overlay";
}

TEST_F(Founding, TheInputDialogsTextReachesTheLabelOnTheNextFrameOnlyWhileTheScreenIsShown) {
    // Stands in for the platform's text dialog: the native side asks for the typed string through
    // this method, which takes no arguments and returns a string.
    javaside::JavaSide::instance().install("com/cobbleweir/quillon/tolve", "GetInputString", "()Ljava/lang/String;",
                                           [](const javaside::Args&) { return javaside::Value::string("Iron_Wake"); });
    CCreateAllianceLayer* screen = openCreate();
    ASSERT_NE(screen, nullptr);
    screen->OnInputBtn();
    ASSERT_TRUE(Platform::hasInputInfoCallback());
    // Takes the stored callback out and calls it, as the platform does when the dialog is closed.
    Platform::takeInputInfoCallback()();
    // The callback only notes that text is ready. The label is written in the frame update, so a
    // frame has to run before the text can be seen.
    EXPECT_EQ(screen->GetInputText(), "") << "taken over by the next frame";
    frame(0.02f);
    EXPECT_EQ(screen->GetInputText(), "Iron_Wake");

    // The dialog open while the screen goes: its answer reaches nothing.
    screen->SetInputText("");
    screen->OnInputBtn();
    // Leaving must drop the registered callback, or a late answer would reach a screen that is no
    // longer shown.
    Game::CRootScene::OpenInterface(Game::UILT_NotAllianceMember);
    EXPECT_FALSE(Platform::hasInputInfoCallback());
    Game::CRootScene::OpenInterface(Game::UILT_CreateAlliance);
    frame(0.02f);
    EXPECT_EQ(screen->GetInputText(), "");
}

// Tests the emblem picker by itself, added straight to the scene without the create screen.
class Picker : public GuildTest {
protected:
    CAlliancePicSelectTipsLayer* make() {
        CAlliancePicSelectTipsLayer* picker = CAlliancePicSelectTipsLayer::create();
        if (picker) scene_->addChild(picker);
        return picker;
    }
    // The selection frame is a child of the scroll view, so its position can be compared directly
    // with the emblem images' positions.
    static eng::Vec2 frameAt(CAlliancePicSelectTipsLayer* picker) {
        return picker->scrollView()->getChildByTag(AlliancePicSelectLayout::kFrameTag)->getPosition();
    }
};

TEST_F(Picker, EmblemsLaidOutInRowsOfFiveAndTheFrameFollowsTheChoice) {
    CAlliancePicSelectTipsLayer* picker = make();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->chosen(), 20) << "a fresh picker";
    // Each image is tagged with its emblem number, 1 to 20, so a choice can be looked up by tag.
    eng::Node* seven = picker->scrollView()->getChildByTag(7);
    ASSERT_NE(seven, nullptr);
    // Emblem 7 is the second in the second row of five: (7 - 1) / 5 is row 1 and the remainder 1
    // is the column, both counted from 0.
    EXPECT_EQ(seven->getPosition(), eng::Vec2(194, 200));
    EXPECT_FLOAT_EQ(seven->getScaleX(), 0.9f);
    EXPECT_EQ(picture(seven), "json/texture/gonghui/gh_007.png");
    for (int i = 1; i <= 20; ++i) {
        auto* image = dynamic_cast<eng::ui::Widget*>(picker->scrollView()->getChildByTag(i));
        ASSERT_NE(image, nullptr) << i;
        EXPECT_TRUE(image->isTouchEnabled()) << i;
        EXPECT_EQ(image->getPosition(), CAlliancePicSelectTipsLayer::EmblemPosition(i)) << i;
    }
    picker->ChooseEmblem(7);
    EXPECT_EQ(frameAt(picker), eng::Vec2(194, 200));
    // A number past 20 leaves both the choice and the frame where they were, so the two cannot
    // drift apart.
    picker->ChooseEmblem(21);
    EXPECT_EQ(picker->chosen(), 7) << "no emblem 21";
    EXPECT_EQ(frameAt(picker), eng::Vec2(194, 200));
}

TEST_F(Picker, TheCurrentEmblemScrollsIntoViewByIntegerPercent) {
    // y 70 counts as 0 (the bottom row); y 200 and 330 give 100 - 43 and 100 - 71.
    const struct {
        // Higher numbers sit higher up and need a smaller percent. Row 1 to 5 at y 70 gives 100,
        // row 6 to 10 at y 200 gives 57, row 11 to 15 at y 330 gives 29, and row 16 to 20 gives 0.
        int emblem, percent;
    } cases[] = {{1, 100}, {5, 100}, {16, 0}, {20, 0}, {6, 57}, {11, 29}};
    for (const auto& c : cases) {
        CAlliancePicSelectTipsLayer* picker = make();
        ASSERT_NE(picker, nullptr);
        // Cleared for each case, since 1 and 5, like 16 and 20, log the same percent and an older
        // line would satisfy the check.
        console_.clear();
        picker->SetCallFunc([](int) {}, c.emblem);
        EXPECT_EQ(picker->chosen(), c.emblem);
        EXPECT_EQ(picker->lastScrollPercent(), c.percent) << c.emblem;
        EXPECT_TRUE(consoleHas("scroll to percent=" + std::to_string(c.percent))) << c.emblem;
        EXPECT_EQ(frameAt(picker), CAlliancePicSelectTipsLayer::EmblemPosition(c.emblem));
        picker->removeFromParentAndCleanup(true);
    }
    CAlliancePicSelectTipsLayer* picker = make();
    const eng::Vec2 frame = frameAt(picker);
    picker->SetCallFunc([](int) {}, 0);
    EXPECT_EQ(picker->chosen(), 20) << "an emblem outside 1 to 20 selects nothing";
    // -1 is the value before any scroll, so it shows that the rejected emblem did not move the
    // view either.
    EXPECT_EQ(picker->lastScrollPercent(), -1);
    EXPECT_EQ(frameAt(picker), frame);
}

TEST_F(Picker, OkHandsTheChoiceOnceAndReleasesTheCallback) {
    CAlliancePicSelectTipsLayer* picker = make();
    ASSERT_NE(picker, nullptr);
    std::vector<int> seen;
    // The lambda keeps a copy of this shared pointer. Once the local one is reset, the weak
    // pointer expires exactly when the stored callback is destroyed.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> held = token;
    picker->SetCallFunc([&seen, token](int emblem) { seen.push_back(emblem); }, 3);
    token.reset();
    picker->ChooseEmblem(12);
    picker->OkBtn();
    // Neither the starting emblem 3 nor the press on 12 calls back; OK alone reports.
    EXPECT_EQ(seen, std::vector<int>{12}) << "once, the last choice";
    // Only the callback held the list: released with it.
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(g_pAlliancePicSelectLayer, nullptr);
    eng::AutoreleasePool::instance().drain();
}

TEST_F(Picker, ACallbackStillHeldGoesWithThePicker) {
    auto calls = std::make_shared<int>(0);
    std::weak_ptr<int> held = calls;
    CAlliancePicSelectTipsLayer* picker = make();
    ASSERT_NE(picker, nullptr);
    picker->SetCallFunc([calls](int) { ++*calls; }, 3);
    calls.reset();
    // The owner goes (a login's data released with the picker open).
    picker->removeFromParentAndCleanup(true);
    // Removal from the parent may leave the last reference to the pool, so the pool is drained
    // before checking that the callback went with the picker.
    eng::AutoreleasePool::instance().drain();
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(g_pAlliancePicSelectLayer, nullptr);
}

}  // namespace
}  // namespace guildtest
