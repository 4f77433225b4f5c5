// The screen's buttons and the buff pop-ups on the sample tables: the requests they send as
// bytes, the tips that refuse them, what a buy changes and when, the buff view, and the lifetime
// of the screen with its background animation.
#include "adventure_fixture.h"

#include <tuple>

#include "Config/GameString.h"
#include "Data/doc/EffectData.h"
#include "Data/doc/GameDataManager.h"
#include "UI/Activity/RankListData.h"
#include "UI/Common/GameStringFormat.h"
#include "System/BattleLayerData.h"
#include "UI/Stage/results/StageResults.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_data_manager.h"

namespace adventuretest {
namespace {

// The path by which the lifetime tests ask whether the animation is loaded. It must be the file
// that the screen's kEffectId stands for, or those checks would look at the wrong file.
constexpr char kEffectFile[] = "json/texture/ui/tx_effect62.ExportJson";

TEST_F(AdventureTest, TheDifficultyChoiceSendsFloorAndTaskAndMarksAnAdventureBattle) {
    // Floor 2 task 3 has its button at index 2, since buttons count from 0 and tasks from 1.
    run(2, 3);
    CCrazyAdventureLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    press(screen->taskButton(2));
    ASSERT_NE(g_pCrazyChangeLayer, nullptr);
    eng::ui::Widget* root = g_pCrazyChangeLayer->getLayoutRoot();
    // With three tasks to a floor, floor 2 task 3 is the sixth: (2 - 1) * 3 + 3.
    EXPECT_EQ(textOf(child(root, CrazyChangeLayout::kTaskLabel)), "6");
    eng::ui::Widget* hard = child(root, CrazyChangeLayout::kImages[2]);
    // The row is looked up for the current floor and task; the argument is the difficulty index,
    // the same one that picks the image above.
    const SCrazyAdventureData* row = adventure()->getCrazyAdventureData(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(child(hard, CrazyChangeLayout::kStoneLabel)), std::to_string(row->iShowValue));
    EXPECT_EQ(textOf(child(hard, CrazyChangeLayout::kReqLabel)), std::to_string(row->iRequirement));
    EXPECT_EQ(textOf(child(hard, CrazyChangeLayout::kAtkLabel)), std::to_string(row->iUnknown));
    press(child(hard, CrazyChangeLayout::kChooseBtn));
    EXPECT_EQ(requests(6, 19), (std::vector<Bytes>{{0x02, 0x03}}));
    // Difficulty index 2 is worth three stars. The choice stores this number for the win that
    // follows, so it must be set before the battle starts.
    EXPECT_EQ(adventure()->getNowTaskStarNum(), 3);
    EXPECT_EQ(g_iMissionID, row->iMissionId);
    EXPECT_TRUE(Battle::IsPveAdventure());
}

TEST_F(AdventureTest, ATaskWithoutRowsOffersNoDifficulty) {
    run(7, 1);  // past the table's six floors
    CCrazyAdventureLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    press(screen->taskButton(0));
    ASSERT_NE(g_pCrazyChangeLayer, nullptr);
    for (const char* image : CrazyChangeLayout::kImages) {
        eng::ui::Widget* button = child(child(g_pCrazyChangeLayer->getLayoutRoot(), image), CrazyChangeLayout::kChooseBtn);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled()) << image;
        // The disabled button is tapped all the same, to prove that no request leaves even then.
        press(button);
    }
    EXPECT_TRUE(requests(6, 19).empty());
    // One message for each of the three difficulties; the taps on the disabled buttons add none.
    EXPECT_EQ(consoleCount("no adventure row for floor 7 task 1"), 3);
}

TEST_F(AdventureTest, TheSweepGoesOnlyOnAFullStarFloorAndTheRankingAsksForTheAdventureList) {
    // Bit floor - 1 of fullStars marks a full floor: 0x2 is floor 2, 0x1 is only floor 1 and gives
    // tip 156, 0x3f is all six. The last case is also a lost run yet expects 157, so that check
    // has to come before the lost one, which gives 89.
    const struct {
        int floor, task;
        uint64_t fullStars;
        bool lost;
        unsigned tip;  // 0: sent
    } cases[] = {
        {2, 1, 0x2, false, 0},   {2, 3, 0x2, false, 0},  {2, 1, 0x1, false, 156},
        {2, 1, 0x2, true, 89},   {6, 4, 0x3f, false, 157}, {6, 3, 0x3f, true, 157},
    };
    for (const auto& c : cases) {
        sent_.clear();
        // Puts a known text in place, so that a tip left by the case before cannot pass for a new
        // one, and "none" proves that no tip appeared.
        scene_->ShowTips("none");
        run(c.floor, c.task, 0, 0, {}, c.fullStars);
        Data::g_player.SetGameFlag(11, c.lost);
        CCrazyAdventureLayer* screen = open();
        ASSERT_NE(screen, nullptr);
        press(screen->find(CrazyAdventureLayout::kSweepBtn));
        EXPECT_EQ(requests(6, 22).size(), c.tip == 0 ? 1u : 0u) << c.floor << " " << c.task;
        EXPECT_EQ(lastTip(), c.tip ? Game::GameString(c.tip) : "none") << c.floor << " " << c.task;
    }
    sent_.clear();
    CCrazyAdventureLayer* screen = open();
    press(screen->find(CrazyAdventureLayout::kRankBtn));
    // Exactly one request, with an empty payload. The reply needs to know which list was asked
    // for, so the type and purpose are kept on the client and checked below.
    EXPECT_EQ(requests(13, 6), (std::vector<Bytes>{{}}));
    EXPECT_EQ(CRankListData::ShareData()->getRankType(), RLT_BRAVE);
    EXPECT_EQ(CRankListData::ShareData()->getRankListPurpose(), 0);
}

TEST_F(AdventureTest, TasksAnswerTheLostRunAndTheRestartAnswersByVipAndRestartsLeft) {
    run(1, 2, 1, 0, {1});
    // Flag 11 marks the run as lost. A task then answers with tip 89 and the difficulty choice
    // stays closed.
    Data::g_player.SetGameFlag(11, true);
    CCrazyAdventureLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    press(screen->taskButton(1));
    EXPECT_EQ(g_pCrazyChangeLayer, nullptr);
    EXPECT_EQ(lastTip(), Game::GameString(89));
    auto* restart = dynamic_cast<eng::ui::Button*>(screen->find(CrazyAdventureLayout::kRestartBtn));
    ASSERT_NE(restart, nullptr);
    EXPECT_TRUE(restart->isBright());
    EXPECT_TRUE(restart->isTouchEnabled());

    // The limit is taken from the sample table and not written out, so the case with every restart
    // used follows the table. It must be above zero, or the case with none used could not open the
    // reminder.
    const int allowedAtVip5 = tables_->m_ResetPurchaseData.getVipResetTimeAt(8, 5);
    ASSERT_GT(allowedAtVip5, 0);
    const struct {
        int vip, restarts;
        // VIP 4 is told that level 5 is needed, VIP 5 with the whole allowance used gets tip 133,
        // and VIP 5 with none used gets the reminder.
        std::string tip;  // empty: the reminder opens
    } cases[] = {
        {4, 0, Game::FormatGameString(214, {5})},
        {5, allowedAtVip5, Game::GameString(133)},
        {5, 0, ""},
    };
    for (const auto& c : cases) {
        opened_.clear();
        scene_->ShowTips("none");
        Data::g_player.GetMutablePlayerData().wVipLevel = static_cast<uint16_t>(c.vip);
        run(1, 2, 1, 0, {1}, 0, c.restarts);
        // The screen is not opened again between cases: the button has to read the VIP level and
        // the restart count when it is pressed.
        press(restart);
        EXPECT_EQ(lastTip(), c.tip.empty() ? "none" : c.tip) << c.vip << " " << c.restarts;
        EXPECT_EQ(opened_.size(), c.tip.empty() ? 1u : 0u);
    }
    ASSERT_EQ(opened_.size(), 1u);
    // The pointer form of any_cast gives null for another argument type where the value form would
    // throw, so a mismatch ends in a plain test failure.
    const auto* args = std::any_cast<BattleReminderArgs>(&opened_[0].argument);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(std::get<0>(*args), 3);
    EXPECT_EQ(std::get<1>(*args), screen);

    // The restart bought: the run back at its start, the screen redrawn by the reply's call.
    Data::g_player.SetGameFlag(11, false);
    adventure()->restartActivity();
    g_pCrazyAdventureLayer->updateLayer();
    // A run at its start has nothing to restart, so the button goes dead and shows its idle
    // picture while the first task opens again.
    EXPECT_FALSE(restart->isTouchEnabled());
    EXPECT_EQ(restart->getDisabledTexture(), CrazyPictures::kRestartIdle);
    EXPECT_TRUE(screen->taskButton(0)->isTouchEnabled());
}

TEST_F(AdventureTest, TheRewardListAndTheShopOpenByName) {
    CCrazyAdventureLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    press(screen->find(CrazyAdventureLayout::kRewardBtn));
    press(screen->find(CrazyAdventureLayout::kShopBtn));
    // Both pop-ups are recorded in the order of the presses. The shop receives its kind through
    // the shared ShopKind, which therefore has to be set by the press itself.
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0].name, kBattleLvRewardPopup);
    EXPECT_EQ(std::any_cast<int>(opened_[0].argument), 3);
    EXPECT_EQ(opened_[1].name, "CPkShopLayer");
    EXPECT_EQ(tables_->ShopKind, 2);
}

class AdventureBuffTest : public AdventureTest {
protected:
    // The buff choice after floor 1's box, with `stars` run stars.
    CCrazyEndLayer* choice(int stars) {
        // The run already stands at floor 2 task 1, as it does once floor 1 is finished. The
        // choice is created directly, without going through the reward box.
        run(2, 1, stars, 0);
        if (!open()) return nullptr;
        CCrazyEndLayer* end = CCrazyEndLayer::create();
        AddCrazyPopup(end);
        return end;
    }
    void buy(CCrazyEndLayer* end, int k) {
        press(child(child(end->getLayoutRoot(), CrazyEndLayout::kImages[k]), CrazyEndLayout::kBuyBtn));
        // A successful buy closes the choice; the frame lets that take effect before the caller
        // looks at the pointer.
        frame(0.01f);
    }
};

TEST_F(AdventureBuffTest, ABuyCountsWhenItIsSentAndNeedsTheStars) {
    CCrazyEndLayer* end = choice(7);
    ASSERT_NE(end, nullptr);
    // The kind offered is read from the pop-up, not assumed, and every later expectation is built
    // on it.
    const int kind = end->buffKind(1);
    ASSERT_GE(kind, 0);
    // Rows are keyed by their price in stars. The middle choice costs 6, the same number as the
    // first byte of the request and the stars spent below.
    const SCrazyAdventureAddBuffData* row = tables_->m_CrazyAdventureAddBuffData.getCrazyAdventureAddBuffData(6);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(child(child(end->getLayoutRoot(), CrazyEndLayout::kImages[1]), CrazyEndLayout::kValue)),
              "+" + std::to_string(row->aiValue[kind]) + "%");

    // 9 stars of 7: refused.
    buy(end, 2);
    EXPECT_EQ(lastTip(), Game::GameString(98));
    EXPECT_TRUE(requests(6, 20).empty());
    ASSERT_EQ(g_pCrazyEndLayer, end);

    // No connection: nothing sent, nothing applied, the choice stays.
    connected_ = false;
    buy(end, 1);
    EXPECT_TRUE(requests(6, 20).empty());
    // The stars and the bonus change only along with a request that went out. Applying them
    // without a connection would leave the client ahead of the server.
    EXPECT_EQ(adventure()->getRunState().wSpendStar, 0);
    EXPECT_EQ(adventure()->getRunState().adwPropAdd[kind], 0u);
    ASSERT_EQ(g_pCrazyEndLayer, end);

    // Connected: (6,20) cost and kind, applied at once, the run moves on.
    connected_ = true;
    buy(end, 1);
    EXPECT_EQ(requests(6, 20), (std::vector<Bytes>{{0x06, static_cast<uint8_t>(kind)}}));
    EXPECT_EQ(adventure()->getRunState().wSpendStar, 6);
    EXPECT_EQ(adventure()->getRunState().adwPropAdd[kind], static_cast<uint32_t>(row->aiValue[kind]));
    // 7 run stars less 6 spent leave 1.
    EXPECT_EQ(adventure()->getAvailableStarNum(), 1);
    EXPECT_EQ(g_pCrazyEndLayer, nullptr);
    EXPECT_EQ(adventure()->getRunState().cTask, 2);
}

TEST_F(AdventureBuffTest, TheBuffViewShowsEachKindsPercentageAndTwoViewsMayBeOpen) {
    run(2, 1, 9);
    // Gives the kinds 0, 5, 10, 15, 20 and 25 percent, all different, so a value under the wrong
    // icon is noticed.
    for (int kind = 0; kind < 6; ++kind) adventure()->addPropAddValue(kind, static_cast<uint32_t>(kind * 5), 0);
    CCrazyAdventureLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    press(screen->find(CrazyAdventureLayout::kWatchBtn));
    CCrazyEndLayer* end = CCrazyEndLayer::create();
    AddCrazyPopup(end);
    std::vector<CCrazyWatchLayer*> views;
    // The order of the two searches matters: the view opened from the screen hangs in the scene's
    // second node and becomes views[0], the one inside the choice is its child and becomes
    // views[1].
    for (eng::Node* node : scene_->getSecondNode()->getChildren())
        if (auto* view = dynamic_cast<CCrazyWatchLayer*>(node)) views.push_back(view);
    for (eng::Node* node : end->getChildren())
        if (auto* view = dynamic_cast<CCrazyWatchLayer*>(node)) views.push_back(view);
    ASSERT_EQ(views.size(), 2u);
    for (CCrazyWatchLayer* view : views)
        for (int kind = 0; kind < 6; ++kind)
            EXPECT_EQ(textOf(child(child(view->getLayoutRoot(), CrazyWatchLayout::kIcons[kind]), CrazyWatchLayout::kValue)),
                      "+" + std::to_string(kind * 5) + "%");
    // Only the screen's view closes by its button; the one in the choice has none.
    EXPECT_TRUE(child(views[0]->getLayoutRoot(), CrazyWatchLayout::kCloseBtn)->isEnabled());
    EXPECT_FALSE(child(views[1]->getLayoutRoot(), CrazyWatchLayout::kCloseBtn)->isEnabled());
    // Closing the choice takes its own view along as a child, leaving the screen's view to be
    // closed by its button.
    end->close();
    press(child(views[0]->getLayoutRoot(), CrazyWatchLayout::kCloseBtn));
    frame(0.01f);
    for (eng::Node* node : scene_->getSecondNode()->getChildren()) EXPECT_EQ(dynamic_cast<CCrazyWatchLayer*>(node), nullptr);
}

class AdventureLifetimeTest : public AdventureTest {
protected:
    void SetUp() override {
        AdventureTest::SetUp();
        // Loaded files are kept in a shared store. Clearing it, and the effect's entry in the
        // table, makes each test begin with a real load instead of one left by an earlier test.
        eng::ArmatureDataManager::getInstance()->reset();
        tables_->m_EffectAnimationData.removeArmatureFile(CCrazyAdventureLayer::kEffectId);
        // The tests leave the adventure screen by opening another one, so the home page needs a
        // factory; a bare base layer is enough.
        Game::RegisterInterfaceFactory(Game::UILT_HomePage, [] { return static_cast<eng::Node*>(CGameBaseLayer::create()); });
    }
    static bool loaded() { return eng::ArmatureDataManager::getInstance()->isFileLoaded(kEffectFile); }
};

TEST_F(AdventureLifetimeTest, TheAnimationPlaysWhileOnScreenAndItsFilesGoWithEveryLeave) {
    CCrazyAdventureLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // The animation is loaded in the background and exists only after the load has reported.
    settle();
    ASSERT_NE(screen->animation(), nullptr);
    EXPECT_TRUE(loaded());
    EXPECT_FLOAT_EQ(screen->animation()->getScale(), 0.5f);
    EXPECT_EQ(screen->animation()->getParent(), screen->find(CrazyAdventureLayout::kBackground));

    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    // Leaving drops the animation and its files although the screen object lives on, so anyone
    // holding the screen must expect a null animation.
    EXPECT_EQ(screen->animation(), nullptr);
    EXPECT_FALSE(loaded());
    EXPECT_EQ(g_pCrazyAdventureLayer, screen);  // the root scene keeps the screen

    // Coming back gives the same object, and entering it has to start the load a second time.
    ASSERT_EQ(open(), screen);
    settle();
    EXPECT_NE(screen->animation(), nullptr);
    EXPECT_TRUE(loaded());
}

TEST_F(AdventureLifetimeTest, ALoadFinishingAfterTheLeaveOnlyDropsItsFiles) {
    CCrazyAdventureLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);  // before the load reported
    // The load reports while the screen is off stage. It must not create an animation there, and
    // the files it brought in have to be released, since no later leave would do it.
    settle();
    EXPECT_EQ(screen->animation(), nullptr);
    EXPECT_FALSE(screen->effectLoaded());
    EXPECT_FALSE(loaded());
}

TEST_F(AdventureLifetimeTest, PopUpsCloseWithNothingLeftAndTheScreenClearsItsPointer) {
    // Tasks 1 and 2 hold 1 and 2 best stars, which make up the 3 run stars, and task 3 is the
    // current one.
    run(1, 3, 3, 0, {1, 2});
    CCrazyAdventureLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    press(screen->taskButton(2));
    ASSERT_NE(g_pCrazyChangeLayer, nullptr);
    press(child(g_pCrazyChangeLayer->getLayoutRoot(), CrazyChangeLayout::kCloseBtn));
    frame(0.01f);
    EXPECT_EQ(g_pCrazyChangeLayer, nullptr);
    CCrazyAdventureLayer::ShowRewardBox();
    ASSERT_NE(g_pCrazyBoxLayer, nullptr);
    // The reward box is closed here by the general clean-up and not by a button; its global
    // pointer must be cleared on that path as well.
    Game::CleanOtherGlobalInfo();
    frame(0.01f);
    EXPECT_EQ(g_pCrazyBoxLayer, nullptr);
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    // The screen is released only after the home page has replaced it, so it is no longer the one
    // on stage when it goes.
    Game::CRootScene::ReleaseInterface(Game::UILT_CrazyAdventure);
    settle();  // a load still running holds the screen until it reports
    EXPECT_EQ(g_pCrazyAdventureLayer, nullptr);
    EXPECT_FALSE(loaded());
}

}  // namespace
}  // namespace adventuretest
