// The carnival pop-up on the sample tables: its days, pages and task cells, the claims on the
// wire and what their replies redraw, the Go table, the all-rewards box and the lifetime beside
// the side bar.
#include <memory>

#include "Config/GameString.h"
#include "Data/doc/SevenDayData.h"
#include "Data/role/Hero.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/HomePageLayer.h"
#include "UI/SevenDay/ActivityGo.h"
#include "UI/SevenDay/SevenDayAllRewardLayer.h"
#include "UI/SevenDay/SevenDayCarnivalItemLayer.h"
#include "UI/SevenDay/SevenDayCarnivalLayer.h"
#include "UI/SevenDay/SevenDayLayouts.h"
#include "activity_fixture.h"
#include "dat_writer.h"
#include "engine/ui/image_view.h"
#include "test_support/layout_lookups.h"

namespace activitytest {
namespace {

using namespace SevenDayPictures;

// Tests set the countdown first and then open the pop-up, since the side bar's button is disabled
// without one. runningOn(3) stores (7 - 3) days plus half a day, so four and a half days are left
// and the time is well clear of a change of day.
class Carnival : public ActivityTest {
protected:
    // The carnival running on `openDay` (1 to 7).
    static void runningOn(int openDay) { seven()->setCDTime((7 - openDay) * kDay + kDay / 2); }
    // Calls the button's handler directly, without a touch, and lets a frame pass before reading
    // the instance. The result can be null, so callers check it.
    CSevenDayCarnivalLayer* open() {
        g_pSideBar->SevenDayBtn();
        frame(0.01f);
        return CSevenDayCarnivalLayer::Instance();
    }
    // The index is the row on the current day and page, from 0. Null when the table gives no cell
    // there or when the child under kRowTag is of another class.
    static CSevenDayCarnivalItemLayer* cell(CSevenDayCarnivalLayer* layer, int index) {
        eng::TableViewCell* c = layer->tableView()->cellAtIndex(static_cast<unsigned>(index));
        return c ? dynamic_cast<CSevenDayCarnivalItemLayer*>(c->getChildByTag(CSevenDayCarnivalLayer::kRowTag)) : nullptr;
    }
};

TEST_F(Carnival, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(SevenDayLayouts::AllLayoutLookups()));
}

// No pop-up is needed: the load in SetUpTestSuite has already filled the cells.
TEST_F(Carnival, TheTableLoadFillsEveryDayAndPage) {
    for (int d = 0; d < 7; ++d)
        for (int p = 0; p < 3; ++p) EXPECT_GT(seven()->getUIItemInfo(d, p)->iCount, 0) << d << "," << p;
    EXPECT_EQ(seven()->getUIItemInfo(0, 0)->iCount, 6);
    EXPECT_EQ(seven()->getTypeStartDay(ATT_RECHARGE), 7) << "the last row of a type decides";
}

// Buttons and currentDay() count from 0 while runningOn and the texts count from 1: kDayBtns[2] is
// day 3.
TEST_F(Carnival, OpenDayThreeOpensDaysOneToThreeAndRefusesDayFour) {
    runningOn(3);
    CSevenDayCarnivalLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTopLevel(), g_pSideBar);
    EXPECT_EQ(pictureOf(layer->find(SevenDayLayout::kDayBtns[0])), kDayCurrent);
    press(layer->find(SevenDayLayout::kDayBtns[2]));
    EXPECT_EQ(layer->currentDay(), 2);
    EXPECT_EQ(pictureOf(layer->find(SevenDayLayout::kDayBtns[2])), kDayCurrent);
    EXPECT_EQ(pictureOf(layer->find(SevenDayLayout::kDayBtns[0])), SevenDayPictures::kDay);
    press(layer->find(SevenDayLayout::kDayBtns[3]));
    EXPECT_EQ(layer->currentDay(), 2);
    // Index 3 is named as day 4 in the tip, and the current day stays at index 2.
    EXPECT_EQ(lastTip(), Game::FormatGameStringInt(229, 4));
    // Days 6 and 7 take no touches at all.
    EXPECT_FALSE(layer->find(SevenDayLayout::kDayBtns[5])->isTouchEnabled());
    EXPECT_FALSE(layer->find(SevenDayLayout::kDayBtns[6])->isTouchEnabled());
    // A page keeps its day; its title is the first task's.
    press(layer->find(SevenDayLayout::kPageBtns[1]));
    EXPECT_EQ(layer->currentPage(), 1);
    EXPECT_EQ(pictureOf(layer->find(SevenDayLayout::kPageBtns[1])), kPageCurrent);
    auto* title = dynamic_cast<eng::ui::Button*>(layer->find(SevenDayLayout::kPageBtns[1]));
    // Day 3 in the title shows that neither the refused day nor the change of page moved the day.
    EXPECT_EQ(title->getTitleText(), "Day 3 Growth");
}

// The stored progress of 3 is shown capped at each row's target: targets 1, 2, 3 and 4 give 1/1,
// 2/2, 3/3 and 3/4. Only the last is short of its target. Task 1 is flagged as rewarded before the
// pop-up opens, so its row is received instead of claimable.
TEST_F(Carnival, CellsShowProgressAndTheButtonOfTheirState) {
    runningOn(1);
    seven()->setSevenDayTypeProgressFromSever(ATT_SERVER_ONLY, 3);
    tables_->m_SevenDayCarnivalData.SetRewardFlag(1, true);
    CSevenDayCarnivalLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    const struct {
        int index;
        const char* progress;
        const char* picture;
        bool progressShown;
    } cases[] = {{0, "1/1", kReceived, false}, {1, "2/2", kClaim, true}, {2, "3/3", kClaim, true},
                 {3, "3/4", kNotFinished, true}};
    for (const auto& c : cases) {
        CSevenDayCarnivalItemLayer* row = cell(layer, c.index);
        ASSERT_NE(row, nullptr) << c.index;
        EXPECT_EQ(textOf(row->find(SevenDayItemLayout::kProgress)), c.progress) << c.index;
        EXPECT_EQ(pictureOf(row->find(SevenDayItemLayout::kButton)), c.picture) << c.index;
        // The first row's progress text is still filled in though the label is hidden, so text and
        // visibility are checked apart.
        EXPECT_EQ(row->find(SevenDayItemLayout::kProgress)->isVisible(), c.progressShown) << c.index;
    }
    EXPECT_EQ(textOf(cell(layer, 0)->find(SevenDayItemLayout::kDescription)), "Task 1");
    // Task 3 pays two rewards: gold first, then the item, 110 apart.
    eng::Node* rewards = cell(layer, 2)->find(SevenDayItemLayout::kRewards);
    // The second child is checked before its position is read; a task with one reward would have
    // none under tag 1.
    ASSERT_NE(rewards->getChildByTag(1), nullptr);
    EXPECT_FLOAT_EQ(rewards->getChildByTag(0)->getPositionX(), -240);
    EXPECT_FLOAT_EQ(rewards->getChildByTag(1)->getPositionX(), -130);
    // Dots: day 1 and its first page hold a claimable task.
    EXPECT_TRUE(layer->find(SevenDayLayout::kDayDots[0])->isVisible());
    // Task 1 is already taken, so the dots come from the second and third rows, which can still be
    // claimed.
    EXPECT_TRUE(layer->find(SevenDayLayout::kPageDots[0])->isVisible());
    EXPECT_FALSE(layer->find(SevenDayLayout::kPageDots[2])->isVisible());
    // Page 2: task 7 offers a Go.
    press(layer->find(SevenDayLayout::kPageBtns[1]));
    EXPECT_EQ(pictureOf(cell(layer, 0)->find(SevenDayItemLayout::kButton)), kGo);
}

// Follows one claim from the button to the redraw, then tries the range of ids the sender accepts.
TEST_F(Carnival, AClaimGoesAsOneByteAndItsReplyKeepsTheScrollOffset) {
    runningOn(1);
    seven()->setSevenDayTypeProgressFromSever(ATT_SERVER_ONLY, 6);
    CSevenDayCarnivalLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    press(cell(layer, 0)->find(SevenDayItemLayout::kButton));
    EXPECT_EQ(requests(11, 14), (std::vector<Bytes>{{0x01}}));
    // The reply built by emptyAwardReply names no task, its one data byte being 0. The handler can
    // mark task 1 only through the id remembered here.
    EXPECT_EQ(seven()->getPendingClaim(), 1);

    // An offset 150 away from the lowest one, so that a redraw that puts the table back to its end
    // would show.
    const eng::Vec2 scrolled(0, layer->tableView()->minContainerOffset().y + 150);
    layer->tableView()->setContentOffset(scrolled, false);
    emptyAwardReply(14, &GameNet::Recv_NET_GS_AWARD_SEVENDAYTASK);
    EXPECT_TRUE(tables_->m_SevenDayCarnivalData.GetSevenDayBaseDataByID(1)->bRewardTaken);
    EXPECT_FLOAT_EQ(layer->tableView()->getContentOffset().y, scrolled.y);
    EXPECT_EQ(pictureOf(cell(layer, 0)->find(SevenDayItemLayout::kButton)), kReceived);

    // One byte on the wire: a wider id is refused, never cut to another task's.
    const struct {
        int id;
        bool sent;
    } cases[] = {{5, true}, {255, true}, {256, false}, {-1, false}};
    for (const auto& c : cases) {
        // Drops the earlier claims, so the count covers this one call.
        sent_.clear();
        EXPECT_EQ(SendSevenDayTaskClaim(c.id), c.sent) << c.id;
        EXPECT_EQ(requests(11, 14).size(), c.sent ? 1u : 0u) << c.id;
        if (c.sent) {
            // Cut to a byte, 256 would become 0 and -1 would become 255, the very id the second
            // case sends.
            EXPECT_EQ(requests(11, 14)[0], (Bytes{static_cast<uint8_t>(c.id)}));
        }
    }
}

TEST_F(Carnival, GoFollowsTheTaskTypeAndAnEliteGoBeforeTheSecondBigChapterStays) {
    runningOn(2);
    CSevenDayCarnivalLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    press(layer->find(SevenDayLayout::kDayBtns[1]));  // day 2, page 1: task 11, elite stages
    // Set after the pop-up is open, because the fixture starts the story at the second big
    // chapter.
    Data::g_PassMissionInfo.dwStoryId = kFirstBigChapter;
    press(cell(layer, 0)->find(SevenDayItemLayout::kButton));
    // Gives a removal the time to take effect, so that the check below would notice one.
    frame(0.01f);
    EXPECT_EQ(lastTip(), Game::GameString(91));
    ASSERT_EQ(CSevenDayCarnivalLayer::Instance(), layer) << "a refused Go keeps the pop-up";

    Data::g_PassMissionInfo.dwStoryId = kSecondBigChapter;
    press(cell(layer, 0)->find(SevenDayItemLayout::kButton));
    frame(0.01f);
    EXPECT_EQ(CSevenDayCarnivalLayer::Instance(), nullptr);
    // The published pointer has to be cleared along with the instance, or other code could reach a
    // removed layer through it.
    EXPECT_EQ(g_pSevenDayCarnivalLayer, nullptr);

    // The table of the rest: a refused jump is only the elite one.
    for (int type = 0; type <= 21; ++type) {
        // The rest goes to GoByActivityTaskType directly, as the pop-up is already gone. Of the
        // types not skipped, 2, 6 to 8, 10, 11 and 16 jump and the others do nothing.
        if (type == ATT_ELITE_MISSION || type == ATT_ARENA || type == ATT_SKILL_LEVEL_UP || type == ATT_RECHARGE) continue;
        const EGoResult expected = (type == 2 || (type >= 6 && type <= 8) || type == 16 || type == 10 || type == 11)
                                       ? EGoResult::Went
                                       : EGoResult::Nothing;
        EXPECT_EQ(GoByActivityTaskType(type), expected) << type;
    }
}

// Of the evolutions 0, 3, 5 and 2, only 3 and 5 reach the three that row 23 asks for, so its
// progress is 2. The stored 40 has no part in it.
TEST_F(Carnival, HeroAndEquipmentTypesCountTheBagLive) {
    const int evolutions[] = {0, 3, 5, 2};
    const int heroes[] = {30101, 30204, 30302, 30403};
    for (int i = 0; i < 4; ++i) {
        Data::CHero* hero = Data::g_player.AddNewHero(heroes[i], 9000 + i);
        ASSERT_NE(hero, nullptr);
        hero->SetEvoTimes(evolutions[i]);
    }
    runningOn(7);
    seven()->setSevenDayTypeProgressFromSever(ATT_HERO_EVOLUTION, 40);
    const SSevenDayCarnivalData* row = tables_->m_SevenDayCarnivalData.GetSevenDayBaseDataByID(23);  // evolved 3 times
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(seven()->getSevenDayTypeProgress(row), 2) << "whatever the stored progress says";
    EXPECT_EQ(seven()->getSevenDayTypeProgress(tables_->m_SevenDayCarnivalData.GetSevenDayBaseDataByID(27)), 1);
    // The player is global, so the four heroes would otherwise stay for later tests.
    Data::g_player.Release();
    Data::g_player.Init();
}

// The all-rewards box over a table of 100 tasks and the ten sample levels.
class AllReward : public Carnival {
protected:
    // The base set-up runs first, on the suite's tables. The published UI data is taken away only
    // while the local rows load, and GGameDataMgr is switched last, once both local tables are
    // full.
    void SetUp() override {
        Carnival::SetUp();
        local_ = std::make_unique<CGameDataManager>();
        ISevenDayUIData* published = g_pSevenDayUIData;
        g_pSevenDayUIData = nullptr;  // these rows are not the carnival's cells
        tablec::DatWriter s(21);
        for (int id = 1; id <= 100; ++id)
            s.i32(id).i32(1).i32(1).str("t").str("x").i32(1).i32(1).i32(0).repeatI32(0, 14).endRow();
        bytes_ = s.bytes();
        ASSERT_TRUE(local_->m_SevenDayCarnivalData.LoadContentFromMemory(bytes_.data(), bytes_.size(), "seven"));
        tablec::DatWriter a(4);
        // The last field is the level times 100, so a number read in the box tells which row it
        // came from: 400 is row 4.
        for (int level = 1; level <= 10; ++level) a.i32(level).i32(4).i32(0).i32(level * 100).endRow();
        awardBytes_ = a.bytes();
        ASSERT_TRUE(local_->m_SevenDayAllAwardData.LoadContentFromMemory(awardBytes_.data(), awardBytes_.size(), "award"));
        g_pSevenDayUIData = published;
        GGameDataMgr = local_.get();
    }
    // The box is closed, and a frame passed, while its tables still exist. GGameDataMgr goes back
    // to the suite's tables before local_ is freed, so it never points at a dead manager, and the
    // base tear-down comes last.
    void TearDown() override {
        if (g_pSevenDayAllRewardLayer) static_cast<CSevenDayAllRewardLayer*>(g_pSevenDayAllRewardLayer)->BtnClose();
        frame(0.01f);
        GGameDataMgr = tables_.get();
        local_.reset();
        Carnival::TearDown();
    }
    // Clears the flags above n as well as setting those up to n, so a later call may lower the
    // count.
    void received(int n) {
        for (int id = 1; id <= 100; ++id) local_->m_SevenDayCarnivalData.SetRewardFlag(id, id <= n);
    }
    // Goes through the carnival pop-up, which stays open beneath the box; a test that opens the
    // box again must close both. Null when the carnival does not open.
    CSevenDayAllRewardLayer* openBox() {
        CSevenDayCarnivalLayer* layer = open();
        if (!layer) return nullptr;
        press(layer->find(SevenDayLayout::kAllRewardBtn));
        frame(0.01f);
        return static_cast<CSevenDayAllRewardLayer*>(g_pSevenDayAllRewardLayer);
    }
    std::unique_ptr<CGameDataManager> local_;
    std::vector<uint8_t> bytes_, awardBytes_;
};

// 47 of 100 taken is 47 percent, and each full ten percent is a level, so the level is 4. The
// counts come from award rows 4 and 5, 400 and 500, and the next step is at 50%.
TEST_F(AllReward, FortySevenOfAHundredIsLevelFourWithRowFiveNext) {
    received(47);
    runningOn(6);
    CSevenDayAllRewardLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    namespace L = SevenDayAllRewardLayout;
    EXPECT_EQ(textOf(box->find(L::kPercentOf100)), "47/100");
    EXPECT_EQ(textOf(box->find(L::kPercent)), "47%");
    EXPECT_EQ(box->level(), 4);
    EXPECT_EQ(textOf(box->find(L::kLevelCount)), "400");
    EXPECT_EQ(textOf(box->find(L::kNextCount)), "500");
    EXPECT_EQ(textOf(box->find(L::kNextPercent)), "50%");
    EXPECT_TRUE(box->find(L::kRewardImage)->isVisible());

    press(box->find(L::kClaimBtn));
    // The byte is the level, not the id of a task.
    EXPECT_EQ(requests(11, 15), (std::vector<Bytes>{{0x04}}));
    emptyAwardReply(15, &GameNet::Recv_NET_GS_AWARD_SEVENDAYALLTASK);
    EXPECT_EQ(pictureOf(box->find(L::kClaimBtn)), kAllClaimed);
    // With touches off, a second press cannot claim the level again.
    EXPECT_FALSE(box->find(L::kClaimBtn)->isTouchEnabled());
}

TEST_F(AllReward, BeforeDaySixTheClaimIsATipAndLevelZeroSendsNothing) {
    // The loop never clears the last tip, so the rows that expect none must come before those that
    // show it. 5 of 100 is below ten percent and so level 0: on day 6 the claim is allowed but
    // there is nothing to ask for. On days 5 and 1 even 47 or 100 tasks give only the tip.
    const struct {
        int openDay, received;
        bool tip;
    } cases[] = {{6, 5, false}, {7, 0, false}, {5, 47, true}, {1, 100, true}};  // no tip before the first
    for (const auto& c : cases) {
        received(c.received);
        runningOn(c.openDay);
        sent_.clear();
        CSevenDayAllRewardLayer* box = openBox();
        ASSERT_NE(box, nullptr);
        press(box->find(SevenDayAllRewardLayout::kClaimBtn));
        EXPECT_EQ(lastTip() == Game::GameString(227), c.tip) << c.openDay;
        EXPECT_TRUE(requests(11, 15).empty()) << c.openDay;
        box->BtnClose();
        // Box and carnival both go before the next row, so that each opens afresh with the new day
        // and count.
        CSevenDayCarnivalLayer::Instance()->RemoveSelf();
        frame(0.01f);
    }
}

TEST_F(AllReward, MissingAwardRowsShowZeroAndAnEmptyTaskTableIsZeroPercent) {
    // Only rows 1 to 3 of the awards, and no task at all.
    tablec::DatWriter a(4);
    // Loaded over the ten rows of SetUp, leaving levels 4 to 10 without a row.
    for (int level = 1; level <= 3; ++level) a.i32(level).i32(4).i32(0).i32(level * 100).endRow();
    awardBytes_ = a.bytes();
    ASSERT_TRUE(local_->m_SevenDayAllAwardData.LoadContentFromMemory(awardBytes_.data(), awardBytes_.size(), "award"));
    // 80 percent is level 8, so both that level and the next one, 9, fall outside the three rows.
    received(80);
    runningOn(6);
    CSevenDayAllRewardLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    namespace L = SevenDayAllRewardLayout;
    EXPECT_EQ(textOf(box->find(L::kLevelCount)), "0") << "level 8 has no row";
    EXPECT_EQ(textOf(box->find(L::kNextCount)), "0");
    EXPECT_EQ(textOf(box->find(L::kNextPercent)), "0%");
    EXPECT_TRUE(box->find(L::kRewardImage)->isVisible()) << "row 3, the last, is there";
    // Closed before the tables are swapped, so that no open box reads the empty manager.
    box->BtnClose();
    frame(0.01f);

    CGameDataManager empty;  // no task rows at all
    GGameDataMgr = &empty;
    // A total of 0 must not be divided by; the result is 0 percent and level 0.
    const SSevenDayCompletion c = SevenDayCompletion();
    // Put back at once, as empty is a local that ends with the test.
    GGameDataMgr = local_.get();
    EXPECT_EQ(c.percent, 0);
    EXPECT_EQ(c.level, 0);
}

TEST_F(Carnival, SideBarDotFollowsTheDataAndThePopUpLeavesNothingBehind) {
    // The tear-down of each test sets the countdown to 0, so this starts with no carnival running.
    g_pSideBar->RefreshSevenDayBtn();
    EXPECT_FALSE(g_pSideBar->find(SideBarLayout::kSevenDayBtn)->isEnabled()) << "no countdown: not running";
    runningOn(1);
    // A progress of 1 completes task 1, which is enough to light the dot.
    seven()->setSevenDayTypeProgressFromSever(ATT_SERVER_ONLY, 1);
    g_pSideBar->RefreshSevenDayBtn();
    EXPECT_TRUE(g_pSideBar->find(SideBarLayout::kSevenDayBtn)->isEnabled());
    EXPECT_TRUE(g_pSideBar->find(SideBarLayout::kSevenDayDot)->isVisible());

    // A real touch this time, so the button's own path to the pop-up is covered and not just its
    // handler.
    press(g_pSideBar->find(SideBarLayout::kSevenDayBtn));
    frame(0.01f);
    CSevenDayCarnivalLayer* layer = CSevenDayCarnivalLayer::Instance();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(g_pSevenDayCarnivalLayer, layer);
    // The side bar takes no touches while the pop-up is open and must take them again once it is
    // closed.
    EXPECT_FALSE(g_pSideBar->getTouchGroup()->isTouchEnabled());
    // Taken while the pop-up is open, this was the last reward to claim, so the dot has to be gone
    // after closing.
    tables_->m_SevenDayCarnivalData.SetRewardFlag(1, true);
    press(layer->find(SevenDayLayout::kCloseBtn));
    frame(0.01f);
    EXPECT_EQ(CSevenDayCarnivalLayer::Instance(), nullptr);
    EXPECT_EQ(g_pSevenDayCarnivalLayer, nullptr);
    EXPECT_TRUE(g_pSideBar->getTouchGroup()->isTouchEnabled());
    EXPECT_FALSE(g_pSideBar->find(SideBarLayout::kSevenDayDot)->isVisible()) << "closing refreshes the dot";

    // The per-login release while it is open leaves nothing either.
    ASSERT_NE(open(), nullptr);
    // The fixture's tear-down makes the same call again, so it must also work when the pop-up is
    // already gone.
    Game::CleanOtherGlobalInfo();
    frame(0.01f);
    EXPECT_EQ(CSevenDayCarnivalLayer::Instance(), nullptr);
    EXPECT_EQ(g_pSevenDayCarnivalLayer, nullptr);
}

}  // namespace
}  // namespace activitytest
