// The battle-value activity on the sample tables (reach rows 501 and 503, rank-reward rows 502,
// 504 and 505): the countdown, the tabs and their rows, the claim on the wire and its reply, and
// the re-entry after a visit that ended on the ranking.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "Config/GameString.h"
#include "Data/doc/ActivityInfoData.h"
#include "Data/doc/GameDataManager.h"
#include "Engine/GameEngine.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/Net/PlayerDataHandlers.h"
#include "GameLogic/Net/RankHandlers.h"
#include "UI/Activity/RankListData.h"
#include "UI/BattleValue/ActivityCellItemLayer.h"
#include "UI/BattleValue/BattleValueActivityLayer.h"
#include "UI/BattleValue/BattleValueLayouts.h"
#include "UI/BattleValue/BattleValueScreens.h"
#include "UI/BattleValue/BattleValueTick.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Rank/RankListItemLayer.h"
#include "engine/director.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "shell/sample_tables_fixture.h"
#include "test_support/layout_lookups.h"
#include "test_support/received_packet.h"

namespace battlevaluetest {
namespace {

using namespace Dunmarrow;
using Bytes = std::vector<uint8_t>;

// One request as it would go out: its two id bytes and the payload after them.
struct SSent {
    uint8_t type, id;
    Bytes payload;
};

// Runs the activity screen on the suite's sample tables with a sink in place of the network.
// Requests land in a list, and replies are fed to the real handlers as packets built by hand. The
// ranking data, the claimed marks and the countdown are global, so they are cleared both before
// and after each test.
class BattleValueTest : public shelltest::SampleTablesTest {
protected:
    static void SetUpTestSuite() {
        SampleTablesTest::SetUpTestSuite();
        Game::initializeGameString();
    }
    // Marks the game as connected, then registers the screens under test. The home page gets an
    // empty layer, which gives a test somewhere to go when it leaves the activity.
    void SetUp() override {
        SampleTablesTest::SetUp();
        connected_ = true;
        RegisterBattleValueScreens();
        Game::RegisterInterfaceFactory(Game::UILT_HomePage, [] { return static_cast<eng::Node*>(CGameBaseLayer::create()); });
        CRankListData::ShareData()->clearAllRankData();
        tables_->m_ActivityBasicData.ReleaseLoginData();
        g_iBattleValueActivityCdTime = 0;
        // The sink holds this fixture's pointer, so TearDown takes it off before the fixture is
        // destroyed.
        GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const Bytes& payload) {
            sent_.push_back({type, id, payload});
        });
    }
    void TearDown() override {
        GameNet::setNetRequestSink(nullptr);
        Engine::SetFrameTick(Engine::EFrameTick::BattleValueActivity, nullptr);
        CRankListData::ShareData()->clearAllRankData();
        tables_->m_ActivityBasicData.ReleaseLoginData();
        g_iBattleValueActivityCdTime = 0;
        ShellTest::TearDown();
    }

    // The side bar's opening: the battle-value kind for this screen, interface 50.
    CBattleValueActivityLayer* open() {
        CRankListData* ranks = CRankListData::ShareData();
        ranks->setRankType(RLT_VALUE);
        ranks->setRankListPurpose(RANK_LIST_FOR_BATTLE_VALUE);
        ranks->clearRankData(RLT_VALUE);
        Game::CRootScene::OpenInterface(Game::UILT_BattleValueActivity);
        return dynamic_cast<CBattleValueActivityLayer*>(g_pBattleValueActivityLayer);
    }
    // The ranking's last part with `roles` ranked roles, through its handler.
    static void rankingReply(int roles) {
        Bytes w = {1, static_cast<uint8_t>(roles)};
        for (int r = 0; r < roles; ++r) {
            Bytes role(987, 0);
            role[0] = static_cast<uint8_t>(r + 1);
            w.insert(w.end(), role.begin(), role.end());
        }
        for (int i = 0; i < 4; ++i) w.push_back(i == 0 ? 3 : 0);
        dmtest::ReceivedPacket packet(13, 8, w);
        GameNet::Recv_NET_GS_RANK_BATTLEVALUE(packet.get());
    }
    // Taps the middle of the button in world coordinates through the dispatcher, so touch settings
    // and position count as they do for a player. The ASSERT leaves only this helper, and the test
    // that called it goes on.
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    // A null widget also gives the marker text, because a dynamic_cast of null is null. A missing
    // label thus fails the comparison and does not crash.
    static std::string textOf(eng::ui::Widget* w) {
        auto* label = dynamic_cast<eng::ui::Label*>(w);
        return label ? label->getStringValue() : "<no label>";
    }
    // Gives the row's node inside a cell, or null if there is no table, no cell at that index or
    // no child with that tag. The tag tells the tabs' rows apart: 1000 for rewards, 2000 for
    // finished and 3000 for ranks.
    static eng::Node* row(CBattleValueActivityLayer* layer, unsigned i, int tag) {
        eng::TableViewCell* cell = layer->tableView() ? layer->tableView()->cellAtIndex(i) : nullptr;
        return cell ? cell->getChildByTag(tag) : nullptr;
    }
    std::vector<Bytes> requests(uint8_t type, uint8_t id) const {
        std::vector<Bytes> out;
        for (const SSent& s : sent_)
            if (s.type == type && s.id == id) out.push_back(s.payload);
        return out;
    }
    // A reach row's target, changed for one test (the sample table is the suite's).
    struct STargetScope {
        SActivityBasicData* row;
        int saved;
        STargetScope(int id, int target)
            : row(const_cast<SActivityBasicData*>(tables_->m_ActivityBasicData.getActivityBasicData(id))),
              saved(row ? row->iThreshold : 0) {
            if (row) row->iThreshold = target;
        }
        ~STargetScope() {
            if (row) row->iThreshold = saved;
        }
    };
    std::vector<SSent> sent_;
};

// Compares the layouts with the list of paths that the code looks up, so a renamed widget fails
// here and not as a null in a later test.
TEST_F(BattleValueTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(BattleValueLayouts::AllLayoutLookups()));
}

// The tick adds up frame times and takes off one second when the sum is full. A quarter is exact
// in binary, so the fourth and the eighth frame reach whole seconds: 100 becomes 99 and then 98.
// At zero the countdown stays and does not turn negative.
TEST_F(BattleValueTest, TheTickTakesASecondOffOnceAWholeSecondOfFramesPassed) {
    g_iBattleValueActivityCdTime = 100;
    std::vector<int> seen;
    for (int f = 0; f < 8; ++f) {
        Engine::RunFrameTick(Engine::EFrameTick::BattleValueActivity, 0.25f);
        seen.push_back(g_iBattleValueActivityCdTime);
    }
    EXPECT_EQ(seen, (std::vector<int>{100, 100, 100, 99, 99, 99, 99, 98}));
    g_iBattleValueActivityCdTime = 0;
    Engine::RunFrameTick(Engine::EFrameTick::BattleValueActivity, 1.0f);
    EXPECT_EQ(g_iBattleValueActivityCdTime, 0);
}

// 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit, so all four places of the text are 1.
// The frames are only 0.01 seconds long, which is too short for the tick to change the number
// before it is drawn.
TEST_F(BattleValueTest, TheCountdownShowsDaysToSecondsAndStopsAtTheEnd) {
    g_iBattleValueActivityCdTime = 90061;
    CBattleValueActivityLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    frame(0.01f);
    eng::ui::Widget* label = layer->find(BattleValueLayout::kCountdown);
    EXPECT_EQ(textOf(label), Game::FormatGameString(228, {1, 1, 1, 1}));
    g_iBattleValueActivityCdTime = 0;
    frame(0.01f);
    EXPECT_EQ(textOf(label), Game::GameString(217));
    // The update stopped: a later countdown is not shown.
    g_iBattleValueActivityCdTime = 50;
    frame(0.01f);
    EXPECT_EQ(textOf(label), Game::GameString(217));
}

// There is no table until the ranking arrives. The row counts come from two sources: the reward
// and finished tabs take theirs from the sample tables, three and two, while the rank tab shows
// the two roles of the reply.
TEST_F(BattleValueTest, TheRankingReplyMakesTheTableAndEachTabShowsItsRows) {
    CBattleValueActivityLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->tableView(), nullptr);
    rankingReply(2);
    ASSERT_NE(layer->tableView(), nullptr);
    EXPECT_EQ(textOf(layer->find(BattleValueLayout::kOwnRank)), "3");

    const struct {
        int tab;
        const char* button;
        unsigned rows;
        int tag;
        const char* banner;
    } cases[] = {
        {BVT_REWARD, BattleValueLayout::kRewardTabBtn, 3, 1000, "json/texture/pic/pic_zhandouli_002.png"},
        {BVT_FINISHED, BattleValueLayout::kFinishedTabBtn, 2, 2000, "json/texture/pic/pic_zhandouli_003.png"},
        {BVT_RANK, BattleValueLayout::kRankTabBtn, 2, 3000, "json/texture/pic/pic_zhandouli_002.png"},
    };
    for (const auto& c : cases) {
        sent_.clear();
        press(layer->find(c.button));
        EXPECT_EQ(layer->currentTab(), c.tab);
        // Changing tabs works on data already held, so nothing is sent.
        EXPECT_TRUE(sent_.empty());
        EXPECT_EQ(layer->numberOfCellsInTableView(layer->tableView()), c.rows) << c.tab;
        for (unsigned i = 0; i < c.rows; ++i) {
            eng::TableViewCell* cell = layer->tableView()->cellAtIndex(i);
            ASSERT_NE(cell, nullptr) << c.tab << " " << i;
            // Cells are used again from tab to tab. Exactly one child shows that the row of the
            // tab before was taken out and not just covered.
            EXPECT_EQ(cell->getChildrenCount(), 1u) << c.tab << " " << i;
            EXPECT_NE(cell->getChildByTag(c.tag), nullptr) << c.tab << " " << i;
        }
        EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(layer->find(BattleValueLayout::kBanner))->getTextureFile(), c.banner);
        for (int other : {BVT_REWARD, BVT_FINISHED, BVT_RANK}) {
            const char* path = other == BVT_REWARD ? BattleValueLayout::kRewardTabBtn
                               : other == BVT_FINISHED ? BattleValueLayout::kFinishedTabBtn
                                                       : BattleValueLayout::kRankTabBtn;
            // Each button has two pictures, an even number when its tab is chosen and the odd one
            // before it when not. With the finished tab open the three buttons show 1, 4 and 5.
            const int picture = (other == BVT_REWARD ? 2 : other == BVT_FINISHED ? 4 : 6) - (other == c.tab ? 0 : 1);
            char expected[64];
            std::snprintf(expected, sizeof expected, "json/texture/btn/btn_zhandouli_%03d.png", picture);
            EXPECT_EQ(dynamic_cast<eng::ui::Button*>(layer->find(path))->getNormalTexture(), expected) << c.tab;
        }
    }
    // The current tab's button changes nothing: the rows stay, nothing reloads.
    eng::Node* before = row(layer, 0, 3000);
    press(layer->find(BattleValueLayout::kRankTabBtn));
    EXPECT_EQ(row(layer, 0, 3000), before);
}

// Tests the limit from both sides: a target equal to the own value can be claimed, and one higher
// cannot. The targets are changed before the reply arrives, because the reply builds the table and
// the rows read their targets then.
TEST_F(BattleValueTest, AReachRowIsClaimableAtItsTargetAndTheClaimMarksIt) {
    CBattleValueActivityLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    const long long value = CRankListData::ShareData()->getSelfValue();
    STargetScope equal(501, static_cast<int>(value));
    STargetScope above(503, static_cast<int>(value) + 1);
    rankingReply(1);
    press(layer->find(BattleValueLayout::kFinishedTabBtn));
    auto* first = dynamic_cast<CActivityCellItemLayer*>(row(layer, 0, 2000));
    auto* second = dynamic_cast<CActivityCellItemLayer*>(row(layer, 1, 2000));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* claim = dynamic_cast<eng::ui::Button*>(first->find(ActivityCellLayout::kClaimBtn));
    auto* other = dynamic_cast<eng::ui::Button*>(second->find(ActivityCellLayout::kClaimBtn));
    // The picture and the touch setting must agree: 004 for a reward that can be claimed, 006 for
    // one not reached and, after the claim, 007 for one already taken.
    EXPECT_EQ(claim->getNormalTexture(), "json/texture/btn/btn_lingqu_004.png");
    EXPECT_TRUE(claim->isTouchEnabled());
    EXPECT_EQ(other->getNormalTexture(), "json/texture/btn/btn_lingqu_006.png");
    EXPECT_FALSE(other->isTouchEnabled());
    EXPECT_EQ(textOf(first->find(ActivityCellLayout::kTarget)), std::to_string(value));
    // The reward: 500 gold drawn at the tab's first place.
    auto* reward = first->find(ActivityCellLayout::kRewards[0]);
    EXPECT_TRUE(reward->isVisible());
    EXPECT_FLOAT_EQ(reward->getPositionX(), 270);
    EXPECT_FALSE(first->find(ActivityCellLayout::kRewards[1])->isVisible());

    press(claim);
    EXPECT_EQ(requests(11, 16), (std::vector<Bytes>{{0xF5, 0x01}}));  // 501
    // The id is remembered when the request goes out. The reply carries only a result byte, so
    // this global is what links it to row 501.
    EXPECT_EQ(g_iBattleValueActivityAwardID, 501);
    dmtest::ReceivedPacket packet(11, 16, Bytes{0});
    GameNet::Recv_NET_GS_AWARD_BASICACTIVITY(packet.get());
    // The row is looked up again, because the reply may have rebuilt the cells and left the
    // earlier pointers stale.
    auto* refreshed = dynamic_cast<CActivityCellItemLayer*>(row(layer, 0, 2000));
    ASSERT_NE(refreshed, nullptr);
    EXPECT_EQ(dynamic_cast<eng::ui::Button*>(refreshed->find(ActivityCellLayout::kClaimBtn))->getNormalTexture(),
              "json/texture/btn/btn_lingqu_007.png");
}

// A ranking without roles still makes the table, since the reward rows do not depend on it. Row
// index 2 shows the number 3, and its first reward stands at 230, not at 270 as on the finished
// tab.
TEST_F(BattleValueTest, RankRewardRowsShowTheirNumberAndNoClaimAndAMissingRowShowsNothing) {
    CBattleValueActivityLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    rankingReply(0);
    auto* first = dynamic_cast<CActivityCellItemLayer*>(row(layer, 2, 1000));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dynamic_cast<eng::ui::LabelAtlas*>(first->find(ActivityCellLayout::kRankNumber))->getStringValue(), "3");
    EXPECT_FALSE(first->find(ActivityCellLayout::kClaimBtn)->isVisible());
    EXPECT_FALSE(first->find(ActivityCellLayout::kTarget)->isVisible());
    EXPECT_FLOAT_EQ(first->find(ActivityCellLayout::kRewards[0])->getPositionX(), 230);

    // Fills the same row again for another tab with an index past its two entries. The contents
    // set before must all be hidden, and the log names the row by its place, 7 + 1 = 8.
    first->InitItemInfo(BVT_FINISHED, 7);
    EXPECT_FALSE(first->find(ActivityCellLayout::kClaimBtn)->isTouchEnabled());
    for (const char* reward : ActivityCellLayout::kRewards) EXPECT_FALSE(first->find(reward)->isVisible());
    EXPECT_TRUE(consoleHas("tab 1 has no row 8"));
}

// The layer is kept between visits, and so are its cells. Both visits use three roles, and there
// are three reward rows, so each cell checked at the end held a rank row before and would show one
// that was left behind.
TEST_F(BattleValueTest, ReEnteringAfterTheRankingLeavesNoRankRowUnderARewardRow) {
    CBattleValueActivityLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    rankingReply(3);
    press(layer->find(BattleValueLayout::kRankTabBtn));
    ASSERT_NE(row(layer, 0, 3000), nullptr);

    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    EXPECT_EQ(CRankListData::ShareData()->getRankListPurpose(), 0);  // the ranking cleared on leaving
    // The same layer must come back. A new one would have empty cells, and the check below would
    // then prove nothing.
    ASSERT_EQ(open(), layer);
    EXPECT_EQ(layer->currentTab(), BVT_REWARD);
    rankingReply(3);
    for (unsigned i = 0; i < 3; ++i) {
        eng::TableViewCell* cell = layer->tableView()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getChildByTag(3000), nullptr) << i;
        EXPECT_NE(cell->getChildByTag(1000), nullptr) << i;
    }
}

}  // namespace
}  // namespace battlevaluetest
