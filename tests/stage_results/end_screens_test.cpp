// The battle end screens: the win screen's count-up, level-up panel, stars, drops and buttons by
// battle kind, and the fail screen's drop-in and buttons; each opened by its registered factory.
#include <gtest/gtest.h>

#include "Config/GameString.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/ResetPurchaseData.h"
#include "System/BattleScreen.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/results/BattleOverLayer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "results_fixture.h"

namespace stageresultstest {
namespace {

// Opens the battle win and fail screens by their pop-up names, runs frames and taps on them, and
// reads back labels, button states and the requests they log. Player values, battle kind, drops
// and other globals are set before opening, because the screens take their content from them. A
// win screen first slides in, then counts experience up, and frees its buttons only after that, so
// the tests keep this order. Tests that open several screens in a loop take the old one off the
// scene's second node, or let it leave by its own button, and run a frame before the next opening.
class EndScreens : public ResultsTest {
protected:
    void openWin(int exp) {
        g_iRcvBattleExp = exp;
        g_iRcvBattleGold = 500;
        OpenPopup(Battle::kBattleWinPopup);
        ASSERT_NE(g_pBattleWinLayer, nullptr);
    }
    // Past the 0.3 s slide-in.
    void slideIn() { frames(20); }
    CBattleWinLayer* win() const { return g_pBattleWinLayer; }
    std::string winText(const char* path) const { return text(win()->getLayoutRoot(), path); }
    // Gives the count-up at most 600 frames of 1/60 s, ten seconds, so one that never ends fails
    // the caller's check instead of hanging the run. The layer is read anew each frame and the
    // loop stops if it has gone.
    void runCountUp() {
        for (int i = 0; i < 600 && win() && !win()->isCountUpDone(); ++i) frame(1.0f / 60);
    }
    // The closing brace is part of the text looked for, so a request for 25 is not taken for one
    // for 2. Loops clear the console before each case, or an earlier request would satisfy the
    // check.
    bool interfaceAsked(int id) const { return consoleHas("Interface{" + std::to_string(id) + "}"); }
    bool tipShown(unsigned id) const { return consoleHas(std::string("system tip{") + Game::GameString(id) + "}"); }
};

// The expected steps fit a hundredth of the experience rounded down, but at least 1: 250 gives 2,
// 1000 gives 10, and 50, which would give 0, gives 1.
TEST_F(EndScreens, CountUpStepsAndTheFinalValues) {
    const struct {
        int exp, step;
    } cases[] = {{250, 2}, {50, 1}, {1000, 10}};
    for (const auto& c : cases) {
        // Level and experience are set again in each pass, so the expected total is 100 + exp
        // whatever the previous win left in the player record.
        role().wLevel = 10;
        role().dwExp = 100;
        openWin(c.exp);
        EXPECT_FALSE(usable(win()->backButton()));
        EXPECT_EQ(winText(WinLayout::kExp), std::to_string(c.exp));
        EXPECT_EQ(winText(WinLayout::kGold), "500");
        slideIn();
        EXPECT_EQ(win()->step(), c.step) << c.exp;
        EXPECT_FALSE(win()->isCountUpDone()) << c.exp;
        EXPECT_FALSE(usable(win()->backButton())) << c.exp;
        // The global is already 0 here while the final label still includes the whole gain, so the
        // count-up must run on the screen's own copy.
        EXPECT_EQ(g_iRcvBattleExp, 0) << "taken by the screen";
        runCountUp();
        ASSERT_TRUE(win()->isCountUpDone()) << c.exp;
        // 8200 is what level 10 needs. Even the largest case reaches only 1100, so no level-up
        // panel holds the buttons back.
        EXPECT_EQ(winText(WinLayout::kNextExp), std::to_string(100 + c.exp) + " / 8200") << c.exp;
        EXPECT_EQ(winText(WinLayout::kLevel), "10");
        EXPECT_TRUE(usable(win()->backButton())) << c.exp;
        EXPECT_TRUE(usable(win()->nextButton())) << c.exp;
        scene_->getSecondNode()->removeChild(win());
        frame(0.1f);
    }
}

TEST_F(EndScreens, AnAdventureWinShowsItsTaskRowsRewardsAndAddsNoExperience) {
    CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
    ASSERT_NE(adventure, nullptr);
    GameNet::_SAdventureInfo run{};
    run.cFloor = 1;
    run.cTask = 1;
    ASSERT_TRUE(adventure->initializeAdventureData(run));
    adventure->setNowTaskStarNum(3);  // the three-star difficulty
    Battle::CBattleLayerData::SharedBattleBaseData()->SetBattleType(Battle::BPT_Adventure);
    role().dwExp = 40;
    // Neither the 250 experience nor the 500 gold set here may appear: the labels below show the
    // adventure's own 300 and 3000 instead.
    openWin(250);
    EXPECT_EQ(winText(WinLayout::kDes1), Game::GameString(96));
    EXPECT_EQ(winText(WinLayout::kExp), "300");
    EXPECT_EQ(winText(WinLayout::kGold), "3000");
    slideIn();
    EXPECT_TRUE(win()->isCountUpDone()) << "an adventure brings no experience";
    EXPECT_EQ(role().dwExp, 40u);
    // The adventure data is shared, so the run is dropped here to keep it from reaching later
    // tests.
    adventure->ReleaseLoginData();
}

TEST_F(EndScreens, NoExperienceShowsTheFinalValuesAtOnce) {
    role().wLevel = 10;
    role().dwExp = 40;
    openWin(0);
    slideIn();
    // No count-up frames are run first: with nothing to add, the screen is done once it has slid
    // in.
    EXPECT_TRUE(win()->isCountUpDone());
    EXPECT_EQ(winText(WinLayout::kNextExp), "40 / 8200");
    EXPECT_TRUE(usable(win()->backButton()));
    EXPECT_TRUE(usable(win()->nextButton()));
    EXPECT_TRUE(called("unlock notice")) << "above the friends level the unlock notice is asked for";
}

TEST_F(EndScreens, LevelUpJumpsCountsTheRestAndWaitsForThePanel) {
    role().wLevel = 10;
    role().dwExp = 8100;
    // Level 10 needs 8200, so 8100 + 250 = 8350 leaves 150 for level 11. The shown level stays 10
    // until the count reaches the border.
    openWin(250);  // 8350: level 11 with 150
    slideIn();
    EXPECT_EQ(win()->shownLevel(), 10);
    bool jumped = false;
    // Frames are stepped here rather than by the helper, to catch the very frame where the level
    // switches.
    for (int i = 0; i < 600 && !win()->isCountUpDone(); ++i) {
        frame(1.0f / 60);
        if (win()->shownLevel() == 11 && !jumped) {
            jumped = true;
            // 250 experience counts in steps of 2, so 4 allows two steps past zero. A count that
            // carried on from 8200 would fail.
            EXPECT_LE(win()->shownExp(), 4) << "the new level counts from 0";
        }
    }
    EXPECT_TRUE(jumped);
    ASSERT_TRUE(win()->isCountUpDone());
    EXPECT_EQ(winText(WinLayout::kLevel), "11");
    EXPECT_EQ(winText(WinLayout::kNextExp), "150 / 9880");
    ASSERT_NE(g_pPlayerLvUp, nullptr);
    EXPECT_EQ(text(g_pPlayerLvUp->getLayoutRoot(), "4/1"), "10");
    EXPECT_EQ(text(g_pPlayerLvUp->getLayoutRoot(), "4/2"), "11");
    // A finished count-up is not enough to free the buttons: the count is done here, yet they stay
    // locked until the level-up panel closes.
    EXPECT_FALSE(usable(win()->backButton())) << "the buttons wait for the panel";
    tapAt(384, 640);  // during the panel's animation: nothing
    frame(0.01f);
    ASSERT_NE(g_pPlayerLvUp, nullptr);
    frames(40);  // the 30-frame effect is over
    EXPECT_TRUE(g_pPlayerLvUp->canClose());
    tapAt(384, 640);
    frame(0.01f);
    EXPECT_EQ(g_pPlayerLvUp, nullptr);
    EXPECT_TRUE(usable(win()->backButton()));
    EXPECT_TRUE(usable(win()->nextButton()));
}

TEST_F(EndScreens, ALevelBeyondTheTableEndsTheCountUp) {
    role().wLevel = 60;  // the sample's last row
    role().dwExp = 288150;
    // Level 60 needs 288200, as 288150 + 100 = 288250 leaves 50. Level 61 shows a need of 0, which
    // 50 already exceeds, so the count must stop there instead of levelling on without end.
    openWin(100);  // level 61, which has no row
    slideIn();
    runCountUp();
    ASSERT_TRUE(win()->isCountUpDone());
    EXPECT_EQ(win()->shownLevel(), 61);
    EXPECT_EQ(winText(WinLayout::kNextExp), "50 / 0");
    EXPECT_NE(g_pPlayerLvUp, nullptr);
}

TEST_F(EndScreens, ATouchSkipsTheCountUpOnlyOnceThePanelIsInPlace) {
    role().wLevel = 10;
    role().dwExp = 0;
    openWin(250);
    // Five frames are well short of the 0.3 s slide-in, so this first tap must be ignored.
    frames(5);
    tapAt(384, 900);
    frame(1.0f / 60);
    EXPECT_FALSE(win()->isCountUpDone()) << "still sliding in";
    slideIn();
    tapAt(384, 900);
    frame(1.0f / 60);
    // One frame after the tap is enough. At a step of 2, 250 experience would otherwise take 125
    // steps, so being done now proves the skip.
    EXPECT_TRUE(win()->isCountUpDone());
    EXPECT_EQ(winText(WinLayout::kNextExp), "250 / 8200");
    EXPECT_TRUE(usable(win()->backButton()));
}

// Three stars less one per death are shown, 60 apart around x = 384: three at 324, 384 and 444,
// two at 354 and 414, one at 384. The first stars are the ones kept visible, and hidden ones have
// no position to check.
TEST_F(EndScreens, StarsAreCentredByTheirCount) {
    const struct {
        int dead;
        std::vector<float> xs;
    } cases[] = {{0, {324, 384, 444}}, {1, {354, 414}}, {2, {384}}};
    for (const auto& c : cases) {
        Front::g_WarFront.SetDeadNum(c.dead);
        openWin(0);
        slideIn();
        const char* names[] = {WinLayout::kStar1, WinLayout::kStar2, WinLayout::kStar3};
        for (size_t i = 0; i < 3; ++i) {
            eng::ui::Widget* star = LoginLayouts::FindWidget(win()->getLayoutRoot(), names[i]);
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->isVisible(), i < c.xs.size()) << c.dead << " " << i;
            if (i < c.xs.size()) {
                EXPECT_FLOAT_EQ(star->getPositionX(), c.xs[i]) << c.dead << " " << i;
            }
        }
        scene_->getSecondNode()->removeChild(win());
        frame(0.1f);
    }
}

// Seven drops fill the grid column by column, top row first: drop i sits at x = 74 + 130 * (i /
// 2), with y = 220 for even i and 80 for odd. The hero is i = 6, so x = 74 + 390 = 464, y = 220.
// It takes a normal cell and is also listed among the new heroes.
TEST_F(EndScreens, DropsFillTwoRowsAndHeroesAreCollected) {
    CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
    for (int i = 0; i < 6; ++i) drops->SetBoxDropData(kDropItem, 60001 + i, 1);
    drops->SetBoxDropData(kDropHero, 30101, 1);
    openWin(0);
    slideIn();
    EXPECT_EQ(win()->newHeroes().size(), 1u);
    auto* view = dynamic_cast<eng::ui::ScrollView*>(win()->getLayoutRoot()->getChildByTag(CBattleWinLayer::kItemViewTag));
    ASSERT_NE(view, nullptr);
    std::vector<eng::Vec2> at;
    // Only image views are counted, in child order, so the comparison also checks that drops are
    // placed in the order they were recorded.
    for (eng::Node* child : view->getInnerContainer()->getChildren())
        if (dynamic_cast<eng::ui::ImageView*>(child)) at.push_back(child->getPosition());
    const std::vector<eng::Vec2> expected = {{74, 220}, {74, 80}, {204, 220}, {204, 80}, {334, 220}, {334, 80}, {464, 220}};
    ASSERT_EQ(at.size(), expected.size());
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_FLOAT_EQ(at[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(at[i].y, expected[i].y) << i;
    }
    scene_->getSecondNode()->removeChild(win());
    frame(0.1f);
    EXPECT_EQ(drops->GetBoxDropCount(), 0) << "leaving clears the drop record";
}

TEST_F(EndScreens, AfterAWhereToObtainJumpOnlyTheBackButtonWorks) {
    SetSkipData(10, 30101, nullptr, nullptr);
    openWin(0);
    slideIn();
    EXPECT_TRUE(usable(win()->backButton()));
    EXPECT_FLOAT_EQ(win()->backButton()->getPositionX(), 380);
    EXPECT_FALSE(usable(win()->nextButton()));
    // The jump record is global, so it is reset here; otherwise later win screens would also offer
    // only the back button.
    RestSkipData();
}

TEST_F(EndScreens, NextStartsTheFollowingMissionOrTellsWhyNot) {
    // The last mission is read from the chapter table, so this case follows the data when missions
    // are added.
    const int final = GGameDataMgr->m_ChapterBaseData.GetFinalMissionId();
    const struct {
        int mission;
        uint32_t eliteProgress;
        const char* call;  // null: the tip
        unsigned tip;
    } cases[] = {
        {10101, 0, "battle 10102 0 1 1", 0},
        {19101, 19101, "battle 19101 0 1 0", 0},  // the progress mission itself: fought again
        {19101, 19201, "battle 19201 0 1 0", 0},  // else the next chapter's elite mission
        {19301, 19201, nullptr, 120},             // in big chapter 2, beyond the elite maps open
        {final, 0, nullptr, 121},
    };
    for (const auto& c : cases) {
        calls_.clear();
        console_.clear();
        g_iMissionID = c.mission;
        Data::g_PassMissionInfo.dwEliteMissionId = c.eliteProgress;
        openWin(0);
        slideIn();
        tapWidget(win()->nextButton());
        std::vector<std::string> battles;
        // The screen logs other calls too, such as the unlock notice, so only those beginning with
        // "battle" are kept. Comparing the whole list then proves that exactly one battle was
        // started.
        for (const std::string& call : calls_)
            if (call.rfind("battle", 0) == 0) battles.push_back(call);
        if (c.call) {
            EXPECT_EQ(battles, std::vector<std::string>{c.call}) << c.mission;
        } else {
            EXPECT_TRUE(tipShown(c.tip)) << c.mission;
            EXPECT_TRUE(battles.empty()) << c.mission;
        }
        scene_->getSecondNode()->removeChild(win());
        frame(0.1f);
    }
}

TEST_F(EndScreens, BackOpensTheScreenOfTheBattleKind) {
    const struct {
        int type, activity, pvp, target;
    } cases[] = {
        {Battle::BPT_Checkpoint, 0, 1, 35},
        {Battle::BPT_Activity, 50, 1, 29},
        {Battle::BPT_Activity, 150, 1, 26},
        {Battle::BPT_Wizard, 0, 1, 15},
        {Battle::BPT_Adventure, 0, 1, 34},
        {Battle::BPT_Treasure, 0, 1, 39},
        {Battle::BPT_FestivalLimt, 0, 1, 16},
        {Battle::BPT_None, 0, 2, 25},
    };
    // The checkpoint case expects this value back; the other kinds lead to their own screens.
    backTarget_ = 35;
    // Activity 150 needs a record before its win can be counted. It starts with 0 tries, and the
    // check after the loop expects 1.
    const GameNet::_SSCActivityInfo today{150, 0, 0};
    CGmameResetBuyTimesData::ShareData()->insertActivitys(&today);
    for (const auto& c : cases) {
        console_.clear();
        Battle::CBattleLayerData::SharedBattleBaseData()->SetBattleType(c.type);
        g_iActID = static_cast<uint16_t>(c.activity);
        g_iPVEOrPVP = c.pvp;
        openWin(0);
        slideIn();
        tapWidget(win()->backButton());
        EXPECT_TRUE(interfaceAsked(c.target)) << c.type << " " << c.target;
        frame(0.1f);
        // Here the screen leaves by itself after the tap, so no removal from the scene is needed.
        EXPECT_EQ(g_pBattleWinLayer, nullptr) << c.type;
    }
    const GameNet::_SSCActivityInfo* counted = CGmameResetBuyTimesData::ShareData()->getActivityInfo(150);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->cTimes, 1) << "a won activity counts one try";
}

TEST_F(EndScreens, BackWithTheServerGoneOnlyRaisesTheDisconnect) {
    openWin(0);
    slideIn();
    // The connection goes only after the screen is up, so the button must check it at the tap. The
    // screen then stays open and asks for nothing.
    connected_ = false;
    tapWidget(win()->backButton());
    EXPECT_FALSE(interfaceAsked(4));
    EXPECT_NE(g_pBattleWinLayer, nullptr);
}

TEST_F(EndScreens, FailScreenDropsInAndItsButtonsLeadOn) {
    OpenPopup(Battle::kBattleFailPopup);
    ASSERT_NE(g_pBattleFailLayer, nullptr);
    EXPECT_FLOAT_EQ(g_pBattleFailLayer->getLayoutRoot()->getPositionY(), 640);
    frames(17);
    EXPECT_FLOAT_EQ(g_pBattleFailLayer->getLayoutRoot()->getPositionY(), 0);
    const struct {
        const char* button;
        int target;
    } shortcuts[] = {{WinLayout::kFailBtn1, 20}, {WinLayout::kFailBtn2, 20}, {WinLayout::kFailBtn3, 9}, {WinLayout::kFailBtn4, 19}};
    for (const auto& s : shortcuts) {
        console_.clear();
        // The first pass uses the screen already open; later ones need a new one, as the pointer
        // is empty once the old screen is removed.
        if (!g_pBattleFailLayer) OpenPopup(Battle::kBattleFailPopup);
        tapWidget(LoginLayouts::FindWidget(g_pBattleFailLayer->getLayoutRoot(), s.button));
        EXPECT_TRUE(interfaceAsked(s.target)) << s.button;
        scene_->getSecondNode()->removeChild(g_pBattleFailLayer);
        frame(0.1f);
    }
}

TEST_F(EndScreens, FailOkReturnsByBattleKind) {
    const struct {
        int type, pvp, target;
    } cases[] = {
        {Battle::BPT_Checkpoint, 1, 4}, {Battle::BPT_Activity, 1, 26}, {Battle::BPT_Wizard, 1, 27},
        {Battle::BPT_Adventure, 1, 34}, {Battle::BPT_Treasure, 1, 39}, {Battle::BPT_FestivalLimt, 1, 16},
        {Battle::BPT_None, 2, 25},
    };
    for (const auto& c : cases) {
        console_.clear();
        // Flag 11 is cleared in every pass, or the adventure case would leave it set and spoil the
        // cases after it, which expect it unset.
        Data::g_player.SetGameFlag(11, false);
        Battle::CBattleLayerData::SharedBattleBaseData()->SetBattleType(c.type);
        g_iPVEOrPVP = c.pvp;
        OpenPopup(Battle::kBattleFailPopup);
        ASSERT_NE(g_pBattleFailLayer, nullptr);
        tapWidget(LoginLayouts::FindWidget(g_pBattleFailLayer->getLayoutRoot(), WinLayout::kFailOk));
        EXPECT_TRUE(interfaceAsked(c.target)) << c.type;
        EXPECT_EQ(Data::g_player.GetGameFlag(11), c.type == Battle::BPT_Adventure) << c.type;
        scene_->getSecondNode()->removeChild(g_pBattleFailLayer);
        frame(0.1f);
    }
}

}  // namespace
}  // namespace stageresultstest
