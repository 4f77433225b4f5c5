// Sweeps: the dialog's run counts, stamina and VIP checks and its request (6,10); the results'
// panels, icons and per-run shares, and where their close button leads.
#include <gtest/gtest.h>

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/BattleReplySeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/results/SweepLayer.h"
#include "engine/ui/scroll_widgets.h"
#include "results_fixture.h"

namespace stageresultstest {
namespace {

class Sweep : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        // Level 0 is refused the ten-run button, so the tests start at 1 and the one about the
        // refusal lowers it again.
        role().wVipLevel = 1;
    }
    void record(unsigned mission, int used) {
        // The second value is the number of runs already used today, narrowed to a byte.
        GameNet::SMissionChallengeDataInfo info{mission, static_cast<uint8_t>(used), 0, 3};
        CGmameResetBuyTimesData::ShareData()->createMissionChallengeData(&info);
    }
    void press(const char* name) { tapWidget(LoginLayouts::FindWidget(g_pSaoDangLayer->getLayoutRoot(), name)); }
    // The sweep reply's state, then its results.
    void results(int runs, int gold, int exp, const std::vector<int>& dropsPerRun) {
        // Builds the state in the order a reply would: clear, set the number of runs asked for,
        // then fill the runs one after another.
        CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
        drops->InitializeData();
        drops->SetRequestSaoDangTimes(runs);
        for (int count : dropsPerRun) {
            for (int i = 0; i < count; ++i) drops->SetSaoDangDropData(kDropItem, 60001 + i, 1);
            // Closes the current run, so the next drops go to the following one. A run with a
            // count of 0 is closed too and stays in the record as an empty run.
            drops->AddSaoDangtime();
        }
        // These are totals over all the runs; the results screen divides them.
        g_iRcvBattleGold = gold;
        g_iRcvBattleExp = exp;
        OpenPopup(kSaoDangEndPopup);
        ASSERT_NE(g_pSaoDangEndLayer, nullptr);
    }
    // Until the last panel's step ran (the close button shows) or the time is up.
    void playResults() {
        // At most 1200 frames of 1/60 s, which is 20 seconds of play. The layer pointer is tested
        // on every pass because the results can close themselves, so callers check it again
        // afterwards.
        for (int i = 0; i < 1200 && g_pSaoDangEndLayer && !g_pSaoDangEndLayer->closeButton()->isVisible(); ++i)
            frame(1.0f / 60);
    }
    // The panel is itself a label whose own text is the run's title; the lines below it are child
    // labels, read by lines().
    static std::string panelText(int run) {
        auto* label = dynamic_cast<eng::ui::Label*>(g_pSaoDangEndLayer->panel(run));
        return label ? label->getStringValue() : "<none>";
    }
    static std::vector<std::string> lines(int run) {
        std::vector<std::string> out;
        // Icons are children of the panel as well, so whatever is not a Label is passed over.
        for (eng::Node* child : g_pSaoDangEndLayer->panel(run)->getChildren())
            if (auto* label = dynamic_cast<eng::ui::Label*>(child)) out.push_back(label->getStringValue());
        return out;
    }
};

TEST_F(Sweep, TenSweepsWhatIsLeftOfTheDayAtMostTen) {
    const struct {
        unsigned mission;
        int used, runs;
    } cases[] = {{19101, 0, 3}, {19101, 1, 2}, {19101, 5, 0}, {10101, 0, 10}, {10101, 4, 6}};
    for (const auto& c : cases) {
        // Three cases use the same mission, so the earlier record has to go before the new one is
        // made.
        CGmameResetBuyTimesData::ShareData()->ReleaseAllData();
        record(c.mission, c.used);
        OpenSaoDangLayer(c.mission);
        CSaoDangLayer* dialog = g_pSaoDangLayer;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->tenRuns(), c.runs) << c.mission << " " << c.used;
        EXPECT_EQ(text(dialog->getLayoutRoot(), SweepLayout::kMax), Game::FormatGameStringInt(149, c.runs));
        // The cost is taken from the table and not written out, so the check follows the data.
        // With 0 runs left the total must read 0.
        const int cost = GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(c.mission)->GetStaminaCost();
        EXPECT_EQ(text(dialog->getLayoutRoot(), SweepLayout::kCost), std::to_string(cost));
        EXPECT_EQ(text(dialog->getLayoutRoot(), SweepLayout::kTotal), std::to_string(cost * c.runs));
        // The old dialog has to be gone before the next case opens one, and before the null check
        // after the loop can mean anything.
        dialog->removeFromParentAndCleanup(true);
        frame(0.1f);
    }
    OpenSaoDangLayer(99999);
    EXPECT_EQ(g_pSaoDangLayer, nullptr) << "a mission without a row opens no dialog";
}

TEST_F(Sweep, StaminaDecidesBetweenTheRequestAndThePrompt) {
    record(10101, 7);  // 3 runs left; the mission costs 6
    role().dwTili = 17;
    OpenSaoDangLayer(10101);
    ASSERT_NE(g_pSaoDangLayer, nullptr);
    // The button asks for the 3 runs left: 3 x 6 = 18, one more than the 17 at hand, so the prompt
    // appears and nothing is sent.
    press(SweepLayout::kTen);
    EXPECT_EQ(sentCount(6, 10), 0);
    EXPECT_NE(TiLiTipsLayer(), nullptr) << "3 runs need 18";
    TiLiTipsLayer()->removeFromParentAndCleanup(true);
    ASSERT_NE(g_pSaoDangLayer, nullptr);
    // Two runs cost 12, which 17 covers. The call goes straight to the sender because the buttons
    // offer only one run or the most possible.
    g_pSaoDangLayer->SendSaoDang(2);
    const homebarstest::SSent* sent = lastSent(6, 10);
    ASSERT_NE(sent, nullptr);
    // One byte for the runs, then the mission in four bytes, low byte first: 10101 is 0x2775, so
    // 75 27 00 00.
    EXPECT_EQ(sent->payload, (std::vector<uint8_t>{0x02, 0x75, 0x27, 0x00, 0x00}));
    // The count asked for is remembered here because the results screen takes its number of panels
    // from it.
    EXPECT_EQ(CBoxDropData::SharedBoxDropData()->GetRequestSaoDangTimes(), 2);
    EXPECT_EQ(g_iMissionID, 10101);
    frame(0.1f);
    EXPECT_EQ(g_pSaoDangLayer, nullptr) << "the dialog goes once it sent";
}

TEST_F(Sweep, TenNeedsAVipLevelAndOneSweepAtATime) {
    // Stamina is no obstacle in this test: ten runs of 10101 cost 60 and the role has 100, so the
    // refusal can only come from the level.
    role().wVipLevel = 0;
    OpenSaoDangLayer(10101);
    ASSERT_NE(g_pSaoDangLayer, nullptr);
    press(SweepLayout::kTen);
    EXPECT_EQ(sentCount(6, 10), 0);
    // The 1 put into the tip is the level that would be enough.
    EXPECT_TRUE(consoleHas("system tip{" + Game::FormatGameStringInt(214, 1) + "}"));
    AddNetDelayLayer(true);  // a sweep awaits its answer
    press(SweepLayout::kOnce);
    EXPECT_EQ(sentCount(6, 10), 0);
    RemoveNetDelayLayer();
    frame(0.1f);
    // The same dialog is still open after both refusals, and a single sweep goes out at level 0.
    press(SweepLayout::kOnce);
    EXPECT_EQ(sentCount(6, 10), 1);
}

TEST_F(Sweep, ResultsShareTheTotalsAndSizeThePanelsByTheirDrops) {
    results(3, 1000, 90, {7, 0, 2});
    EXPECT_EQ(g_pSaoDangEndLayer->runs(), 3);
    // Seven drops need a second row of icons, which makes the panel 135 taller than the 330 of a
    // panel with none or one row.
    EXPECT_FLOAT_EQ(g_pSaoDangEndLayer->panelHeight(0), 465);
    EXPECT_FLOAT_EQ(g_pSaoDangEndLayer->panelHeight(1), 330);
    // 65 on top of the three panels gives 1190; the third has 2 drops and so keeps the low height.
    EXPECT_FLOAT_EQ(g_pSaoDangEndLayer->totalLength(), 65 + 465 + 330 + 330);
    EXPECT_FALSE(g_pSaoDangEndLayer->closeButton()->isVisible());
    playResults();
    ASSERT_NE(g_pSaoDangEndLayer, nullptr);
    EXPECT_TRUE(g_pSaoDangEndLayer->closeButton()->isVisible());
    EXPECT_EQ(panelText(0), Game::FormatGameStringInt(137, 1));
    EXPECT_EQ(panelText(2), Game::FormatGameStringInt(137, 3));
    const std::vector<std::string> first = lines(0);
    // 1000 gold over 3 runs shows as 333, the remainder being dropped, and 90 experience shows as
    // 30.
    EXPECT_NE(std::find(first.begin(), first.end(), Game::FormatGameStringInt(139, 333)), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), Game::FormatGameStringInt(140, 30)), first.end());
    const std::vector<std::string> second = lines(1);
    EXPECT_NE(std::find(second.begin(), second.end(), Game::GameString(138)), second.end()) << "no drop";
    // Icons are tagged from the base in drop order, six to a row. Icon 6 is therefore the first of
    // the second row: the same x as icon 0 and 150 lower.
    eng::Node* icon6 = g_pSaoDangEndLayer->panel(0)->getChildByTag(CSaoDangEndLayer::kIconTagBase + 6);
    ASSERT_NE(icon6, nullptr);
    EXPECT_FLOAT_EQ(icon6->getPositionX(), -300);
    EXPECT_FLOAT_EQ(icon6->getPositionY(), -325);
    eng::Node* icon0 = g_pSaoDangEndLayer->panel(0)->getChildByTag(CSaoDangEndLayer::kIconTagBase);
    ASSERT_NE(icon0, nullptr);
    EXPECT_FLOAT_EQ(icon0->getPositionX(), -300);
    EXPECT_FLOAT_EQ(icon0->getPositionY(), -175);
}

TEST_F(Sweep, AReplyWithoutARequestShowsOneRunAndMoreThanTwelveDropsStayInTwoRows) {
    // No runs were asked for, yet one panel is shown and the whole 500 gold falls to it.
    results(0, 500, 0, {14});
    EXPECT_EQ(g_pSaoDangEndLayer->runs(), 1);
    playResults();
    ASSERT_NE(g_pSaoDangEndLayer, nullptr);
    EXPECT_NE(g_pSaoDangEndLayer->panel(0)->getChildByTag(CSaoDangEndLayer::kIconTagBase + 11), nullptr);
    // Two rows of six hold icons 0 to 11, so drops 13 and 14 get none.
    EXPECT_EQ(g_pSaoDangEndLayer->panel(0)->getChildByTag(CSaoDangEndLayer::kIconTagBase + 12), nullptr);
    const std::vector<std::string> shown = lines(0);
    EXPECT_NE(std::find(shown.begin(), shown.end(), Game::FormatGameStringInt(139, 500)), shown.end());
}

TEST_F(Sweep, CloseReopensTheEliteBoxOrRefreshesTheList) {
    const struct {
        int mission;
        const char* call;
    } cases[] = {{19101, "elite 19101"}, {10101, "refresh item"}};
    for (const auto& c : cases) {
        calls_.clear();
        // Close decides by this global: 19101 lies in the elite range set by the fixture, 10101
        // does not.
        g_iMissionID = c.mission;
        results(1, 10, 10, {1});
        playResults();
        ASSERT_NE(g_pSaoDangEndLayer, nullptr);
        tapWidget(g_pSaoDangEndLayer->closeButton());
        EXPECT_EQ(calls_, std::vector<std::string>{c.call}) << c.mission;
        // Closing also clears the received gold.
        EXPECT_EQ(g_iRcvBattleGold, 0);
        frame(0.1f);
        EXPECT_EQ(g_pSaoDangEndLayer, nullptr);
    }
}

TEST_F(Sweep, ALevelUpShowsThePanelAndTheUnlockNoticeMayCloseTheResults) {
    role().wLevel = 10;
    // The level is still 10 at this point; it moves only when the results finish, which is why it
    // is checked after the level-up panel appears.
    role().dwExp = 8300;  // the reply's experience already added: level 11 at the finish
    unlockAnswer_ = 1;
    results(1, 10, 200, {0});
    // Up to two seconds of frames for the panel, then up to two more for the results to close.
    for (int i = 0; i < 120 && !g_pPlayerLvUp; ++i) frame(1.0f / 60);
    ASSERT_NE(g_pPlayerLvUp, nullptr);
    EXPECT_EQ(role().wLevel, 11);
    for (int i = 0; i < 120 && g_pSaoDangEndLayer; ++i) frame(1.0f / 60);
    EXPECT_TRUE(called("unlock notice"));
    EXPECT_EQ(g_pSaoDangEndLayer, nullptr) << "an unlock row closes the results";
}

}  // namespace
}  // namespace stageresultstest
