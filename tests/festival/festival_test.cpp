// The festival challenge pop-up with the test clock on the sample assets: the time label
// before, inside and after the configured window (the time left as a duration), its last
// second, the tries label, Begin's refusals and the festival battle's entry request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/role/Player.h"
#include "System/BattleLayerData.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Festival/ChristmasLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"
#include "test_support/layout_lookups.h"

namespace festivaltest {
namespace {

using namespace Dunmarrow;
using Bytes = std::vector<uint8_t>;

// Every clock value in these tests is an offset from this window, so the checks don't depend on
// the real date. The window is 3 * 86400 = 259200 seconds long, which leaves room for the case
// with more than a day left.
constexpr int32_t kBegin = 2000000000;
constexpr int32_t kEnd = kBegin + 3 * 86400;
constexpr int32_t kMission = 10101;  // a sample mission

// Each test runs against a festival window, mission and tries limit written into process-wide
// globals, and moves only now_ and the role's used tries. Whatever SetUp overwrites there,
// TearDown must put back, or the next test starts with this one's window.
class FestivalTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        ClearPopupFactories();
        RegisterFestivalScreens();
        // TearDown restores these by position, so the order here (begin, end, mission, tries) must
        // match indexes 0 to 3 there.
        saved_ = {g_tFestivalLimtBeginTimestamp, g_tFestivalLimtEndTimestamp, g_iFestivalLimtMissionID,
                  g_iFestivalLimtChallengeTime};
        g_tFestivalLimtBeginTimestamp = kBegin;
        g_tFestivalLimtEndTimestamp = kEnd;
        g_iFestivalLimtMissionID = kMission;
        // The tries label shows this limit minus the role's byFestivalUsed: 1 used shows 2, 3 used
        // shows 0.
        g_iFestivalLimtChallengeTime = 3;
        GameNet::_SSCPlayerData record;
        record.wLevel = 30;
        record.dwTili = 100;
        Data::g_player.InitializeActorData(record);  // the level-30 bag room the battle entry checks
    }
    void TearDown() override {
        Game::CleanOtherGlobalInfo();
        frame(0.01f);
        ClearPopupFactories();
        g_tFestivalLimtBeginTimestamp = saved_[0];
        g_tFestivalLimtEndTimestamp = saved_[1];
        g_iFestivalLimtMissionID = saved_[2];
        g_iFestivalLimtChallengeTime = saved_[3];
        // The player is global too, so a used-tries count left in its record would carry over into
        // later tests.
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    // Goes through the pop-up registry, as the door itself is under test, then runs a frame before
    // looking the layer up. A failed opening is only recorded here, because a fatal assertion
    // can't return from a non-void function; callers check for null themselves.
    CChristmasLayer* open() {
        EXPECT_TRUE(OpenPopup(SideBarDoors::kChristmas));
        frame(0.01f);
        return last();
    }
    // The newest festival pop-up on the second overlay node.
    CChristmasLayer* last() const {
        // Each match overwrites the one before, so the last matching child wins; null means no
        // festival pop-up is on the node.
        CChristmasLayer* found = nullptr;
        for (eng::Node* child : Game::CRootScene::sharedRootScene()->getSecondNode()->getChildren())
            if (auto* layer = dynamic_cast<CChristmasLayer*>(child)) found = layer;
        return found;
    }
    // A missing path or a widget that isn't a label gives a marker text, so the comparison fails
    // readably instead of dereferencing null.
    static std::string textOf(CChristmasLayer* layer, const char* path) {
        auto* label = dynamic_cast<eng::ui::Label*>(layer->find(path));
        return label ? label->getStringValue() : "<no label>";
    }
    // Taps the middle of the button through the touch dispatcher instead of calling its handler. A
    // null button ends only this helper; the test itself goes on.
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    int sent(uint8_t type, uint8_t id) const { return sentCount(type, id); }

    std::vector<int32_t> saved_;
};

TEST_F(FestivalTest, LayoutHoldsEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(ChristmasLayout::AllLayoutLookups()));
}

TEST_F(FestivalTest, DefaultSettingsShowTheWindowOverAtOnce) {
    g_tFestivalLimtBeginTimestamp = g_tFestivalLimtEndTimestamp = 0;
    CChristmasLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(textOf(layer, ChristmasLayout::kTimeLabel), Game::GameString(217));
}

TEST_F(FestivalTest, TheTimeLabelFollowsTheWindowAsADuration) {
    // The first inside case is 93784 = 86400 + 2 * 3600 + 3 * 60 + 4, hence 1, 2, 3, 4.
    const struct {
        const char* what;
        double now;
        std::string text;
    } cases[] = {
        {"before", kBegin - 1.0, Game::GameString(216)},
        {"inside: 1 day 2 h 3 min 4 s left", kEnd - 93784.0, Game::FormatGameString(215, {1, 2, 3, 4})},
        {"inside: under a day", kEnd - 59.0, Game::FormatGameString(215, {0, 0, 0, 59})},
        {"after", kEnd + 1.0, Game::GameString(217)},
    };
    for (const auto& c : cases) {
        now_ = c.now;
        CChristmasLayer* layer = open();
        ASSERT_NE(layer, nullptr) << c.what;
        EXPECT_EQ(textOf(layer, ChristmasLayout::kTimeLabel), c.text) << c.what;
        // Each case needs a fresh pop-up, since the text is checked as set on opening.
        layer->removeFromParentAndCleanup(true);
        frame(0.01f);
    }
    // Once a second the label follows the clock.
    now_ = kEnd - 10.0;
    CChristmasLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    now_ = kEnd - 8.0;
    // 60 frames of 0.02 s make 1.2 s, enough for one once-a-second update. The clock is set by
    // hand, so 8 seconds are still left afterwards.
    for (int i = 0; i < 60; ++i) frame(0.02f);
    EXPECT_EQ(textOf(layer, ChristmasLayout::kTimeLabel), Game::FormatGameString(215, {0, 0, 0, 8}));
    // At the end second the label keeps its text.
    now_ = kEnd;
    for (int i = 0; i < 60; ++i) frame(0.02f);
    EXPECT_EQ(textOf(layer, ChristmasLayout::kTimeLabel), Game::FormatGameString(215, {0, 0, 0, 8}));
}

TEST_F(FestivalTest, NoTriesLeftShowsZeroAndBeginRefuses) {
    now_ = kBegin + 100.0;
    role().byFestivalUsed = 3;
    CChristmasLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(textOf(layer, ChristmasLayout::kTriesLabel), "0");
    // The clock is inside the window, so the tries are what Begin refuses here.
    press(layer->find(ChristmasLayout::kBeginBtn));
    EXPECT_EQ(scene_->GetLastTipText(), Game::GameString(89));
    EXPECT_EQ(last(), layer) << "a refusal keeps the pop-up";
    EXPECT_EQ(sent(6, 26), 0);
}

TEST_F(FestivalTest, BeginOutsideTheWindowShowsItsTipAndSendsNothing) {
    // The first element spells out the pair type so that the second can be a plain braced list.
    // The tips use the same string numbers as the time label: 216 before, 217 after.
    for (const auto& [at, tip] : {std::pair<double, unsigned>{kBegin - 5.0, 216}, {kEnd + 5.0, 217}}) {
        now_ = at;
        CChristmasLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        press(layer->find(ChristmasLayout::kBeginBtn));
        EXPECT_EQ(scene_->GetLastTipText(), Game::GameString(tip));
        EXPECT_EQ(sent(6, 26), 0);
        layer->removeFromParentAndCleanup(true);
        frame(0.01f);
    }
}

TEST_F(FestivalTest, BeginInsideWithTriesEntersTheFestivalBattle) {
    now_ = kBegin + 100.0;
    role().byFestivalUsed = 1;
    CChristmasLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(textOf(layer, ChristmasLayout::kTriesLabel), "2");
    press(layer->find(ChristmasLayout::kBeginBtn));
    frame(0.01f);
    ASSERT_EQ(sent(6, 26), 1) << scene_->GetLastTipText();
    // Other requests may be recorded as well, so only the entry request's payload is compared.
    for (const homebarstest::SSent& s : sent_) {
        if (s.type == 6 && s.id == 26) {
            EXPECT_EQ(s.payload, Bytes{0x01});
        }
    }
    EXPECT_EQ(Battle::CBattleLayerData::SharedBattleBaseData()->GetBattleType(), Battle::BPT_FestivalLimt);
    EXPECT_EQ(last(), nullptr) << "the pop-up goes once the battle is entered";
}

TEST_F(FestivalTest, SplitDurationCountsWholeDaysFirst) {
    // 90061 seconds: one day leaves 3661, one hour leaves 61, which is one minute and one second.
    const SDuration d = SplitDuration(86400 + 3600 + 61);
    EXPECT_EQ(d.days, 1);
    EXPECT_EQ(d.hours, 1);
    EXPECT_EQ(d.minutes, 1);
    EXPECT_EQ(d.seconds, 1);
    EXPECT_EQ(SplitDuration(-5).days, 0);
}

}  // namespace
}  // namespace festivaltest
