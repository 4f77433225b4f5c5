// The function-unlock check and its notice: what it answers and reports, and where Go leads.
#include <gtest/gtest.h>

#include "Data/doc/GameDataManager.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Activity/RankListData.h"
#include "UI/Home/FunctionUnlockLayer.h"
#include "UI/Seams/HomeBarSeam.h"
#include "engine/ui/text_widgets.h"
#include "popups_fixture.h"

namespace homepopupstest {
namespace {

// A side bar that records the two options the notice asks of it.
class FakeSideBar : public IMainBottomLayer2 {
public:
    void updateSetRedLabel() override {}
    void RefreshActivityFlag() override {}
    void RefreshBattleValueActivity() override {}
    void RefreshLimitActivity() override {}
    void PushOneChatMsg(const GameNet::SChatWorld&) override {}
    void OpenEquip() override { calls.push_back("OpenEquip"); }
    void OpenTask() override { calls.push_back("OpenTask"); }
    // Kept in call order, so comparing the whole list also catches a repeated or an additional
    // call.
    std::vector<std::string> calls;
};

class Unlock : public PopupTest {
protected:
    // A test may point the global at a bar on its own stack and leave early on a failed ASSERT.
    // Clearing it here keeps the base teardown from reaching a destroyed bar.
    void TearDown() override {
        g_pMainBottomLayer2 = nullptr;
        PopupTest::TearDown();
    }
    // Searches the overlay node by type and returns the first match, or null when no notice is
    // open.
    COpenFunctionLayer* notice() const {
        for (eng::Node* child : scene_->getSecondNode()->getChildren())
            if (auto* n = dynamic_cast<COpenFunctionLayer*>(child)) return n;
        return nullptr;
    }
    // Null when the notice is closed or, for the callers' checks, when the lookup finds nothing.
    // press() asserts on null, so that case is reported as a failure and not followed.
    eng::ui::Widget* widget(const char* path) const {
        return notice() ? LoginLayouts::FindWidget(notice()->getLayoutRoot(), path) : nullptr;
    }
    void go() {
        press(widget(UnlockLayout::kGoBtn));
        frame(0.05f);
    }
};

TEST_F(Unlock, ALevelWithoutARowAnswersZeroAndSendsNothing) {
    // Level 11 is above the last shown level, 10 from SetUp, so the answer 0 comes from the absent
    // row and not from a row already shown.
    setLevel(11);
    EXPECT_EQ(Open2FunctionLayer(false), 0);
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(overlays<COpenFunctionLayer>(), 0);
    EXPECT_EQ(g_wOpenFuncLvl, 10);
}

TEST_F(Unlock, ANewRowIsReportedOnceAndShownOnce) {
    // Level 12 is above the stored 10, so the first call answers 2 and moves the stored level to
    // 12. The second call finds 12 no longer above 12 and answers 1, with no second request or
    // notice.
    EXPECT_EQ(Open2FunctionLayer(true), 2);
    EXPECT_EQ(Open2FunctionLayer(false), 1) << "the same level again";
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].type, 2);
    EXPECT_EQ(sent_[0].id, 23);
    // The level as a 16-bit number, low byte first: 12 becomes {12, 0}.
    EXPECT_EQ(sent_[0].payload, (std::vector<uint8_t>{12, 0}));
    EXPECT_EQ(g_wOpenFuncLvl, 12);
    EXPECT_EQ(overlays<COpenFunctionLayer>(), 1);
    EXPECT_EQ(notice()->getLocalZOrder(), COpenFunctionLayer::kZOrder);
    auto* name = dynamic_cast<eng::ui::Label*>(widget(UnlockLayout::kName));
    auto* text = dynamic_cast<eng::ui::Label*>(widget(UnlockLayout::kDescription));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(name->getStringValue(), "Arena");
    EXPECT_EQ(text->getStringValue(), "Test your lineup against other players.");
}

TEST_F(Unlock, ARowAtOrBelowTheLastShownAnswersOne) {
    // The player stays at level 12 while the stored level is equal, one higher and far higher.
    // Each must answer 1, and a higher stored level must not be pulled down to 12.
    for (uint16_t shown : {12, 13, 40}) {
        g_wOpenFuncLvl = shown;
        EXPECT_EQ(Open2FunctionLayer(false), 1) << shown;
        EXPECT_EQ(g_wOpenFuncLvl, shown);
    }
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(overlays<COpenFunctionLayer>(), 0);
}

TEST_F(Unlock, CloseSendsNothingAndLeavesNothing) {
    const size_t handlers = director()->getTouchDispatcher()->handlerCount();
    ASSERT_EQ(Open2FunctionLayer(false), 2);
    EXPECT_GT(director()->getTouchDispatcher()->handlerCount(), handlers);
    // Opening the notice already sent the unlock report. It is dropped here so that the empty list
    // below speaks for the close button alone.
    sent_.clear();
    press(widget(UnlockLayout::kCloseBtn));
    frame(0.05f);
    EXPECT_EQ(overlays<COpenFunctionLayer>(), 0);
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(director()->getTouchDispatcher()->handlerCount(), handlers);
    // Nothing clears the sounds after opening, so one click in total also means that opening the
    // notice plays none.
    EXPECT_EQ(soundsPlayed("click"), 1);
}

TEST_F(Unlock, GoToTheArenaSendsBothListRequestsBelowTheArenaLevel) {
    // Both values start at 1 so that the zeros checked at the end can only come from pressing Go.
    CRankListData::ShareData()->setRankListPurpose(1);
    CCompetitionRankData::ShareData()->setAfterBattleFlag(1);
    ASSERT_EQ(Open2FunctionLayer(false), 2);
    sent_.clear();
    go();
    // The order matters as well as the count: request 3 goes out before request 4, both with empty
    // payloads.
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[0].type, 13);
    EXPECT_EQ(sent_[0].id, 3);
    EXPECT_EQ(sent_[1].type, 13);
    EXPECT_EQ(sent_[1].id, 4);
    EXPECT_TRUE(sent_[0].payload.empty());
    EXPECT_TRUE(sent_[1].payload.empty());
    EXPECT_EQ(CRankListData::ShareData()->getRankListPurpose(), 0);
    EXPECT_EQ(CRankListData::ShareData()->getRankType(), CRankListData::kArenaRankType);
    EXPECT_EQ(CCompetitionRankData::ShareData()->getAfterBattleFlag(), 0);
    EXPECT_FALSE(consoleHas("Interface{28}")) << "the arena is no interface of its own";
    EXPECT_EQ(overlays<COpenFunctionLayer>(), 0);
}

TEST_F(Unlock, GoHomeAsksTheSideBarForTheRowsOption) {
    const struct {
        uint16_t level;
        const char* call;
    } cases[] = {{10, "OpenTask"}, {15 /* target 19, not home */, nullptr}};
    for (const auto& c : cases) {
        // A new bar each round starts with an empty call list. The global is nulled at the end of
        // the round, before this object goes out of scope.
        FakeSideBar bar;
        g_pMainBottomLayer2 = &bar;
        setLevel(c.level);
        // With the 10 that SetUp stores, level 10 would count as already shown and answer 1, so no
        // notice would open. Zero makes each level in the table new.
        g_wOpenFuncLvl = 0;
        ASSERT_EQ(Open2FunctionLayer(false), 2) << c.level;
        go();
        if (c.call) {
            EXPECT_EQ(bar.calls, std::vector<std::string>{c.call}) << c.level;
        } else {
            EXPECT_TRUE(bar.calls.empty()) << c.level;
        }
        g_pMainBottomLayer2 = nullptr;
    }
    EXPECT_TRUE(consoleHas("Interface{16}")) << "home opened first";
    // Without a side bar the notice only opens home.
    setLevel(10);
    // The first rounds left the stored level at 15, which would hide the row of level 10 this
    // time.
    g_wOpenFuncLvl = 0;
    ASSERT_EQ(Open2FunctionLayer(false), 2);
    go();
    EXPECT_EQ(overlays<COpenFunctionLayer>(), 0);
}

TEST_F(Unlock, GoOpensTheTargetAndAsksItsDoor) {
    const struct {
        uint16_t level;
        int interface;
        const char* door;
    } cases[] = {
        {18, 14, kEventPageDoor}, {15, 19, kEquipFingerDoor}, {32, 26, kEventCopyDoor},
        {30, 10, kHeroTrainDoor}, {20, 43, nullptr},
    };
    for (const auto& c : cases) {
        doors_.clear();
        setLevel(c.level);
        // The table is not in rising order. After level 18 is shown, level 15 would answer 1 and
        // open nothing, so the stored level goes back to 0 each round.
        g_wOpenFuncLvl = 0;
        ASSERT_EQ(Open2FunctionLayer(false), 2) << c.level;
        // Read before go(), which closes the notice. The row is compared by address later, so the
        // door must receive this very row and not a copy.
        const SFunctionOpen* row = notice()->GetRow();
        // Set to a pending state first, since a value that was already 0 would prove nothing about
        // the clearing.
        g_sSkipInfoData.byActive = 1;
        go();
        EXPECT_TRUE(consoleHas("Interface{" + std::to_string(c.interface) + "}")) << c.level;
        EXPECT_EQ(g_sSkipInfoData.byActive, 0) << "the pending jump is cleared";
        if (!c.door) {
            EXPECT_TRUE(doors_.empty()) << c.level;
            continue;
        }
        ASSERT_EQ(doors_.size(), 1u) << c.level;
        EXPECT_EQ(doors_[0].name, c.door);
        if (c.interface == 14) {
            // std::any_cast throws unless the stored type matches exactly, so this checks the
            // argument's type as well as its value. The casts in the other branches do the same.
            EXPECT_EQ(std::any_cast<int>(doors_[0].argument), 5);
        } else if (c.interface == 10) {
            // The sample player has no main deck here: no hero is selected.
            const auto jump = std::any_cast<SHeroTrainJump>(doors_[0].argument);
            EXPECT_EQ(jump.backInterface, 9);
            EXPECT_EQ(jump.heroId, 0u);
            EXPECT_EQ(jump.childPage, 3);
        } else {
            EXPECT_EQ(std::any_cast<const SFunctionOpen*>(doors_[0].argument), row);
        }
    }
}

}  // namespace
}  // namespace homepopupstest
