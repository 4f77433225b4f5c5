// The arena screen in the root scene on the sample tables: the standing above the tabs, the rows
// of both lists with the player's own, the tabs, a challenge and what stops it, the honour
// exchange up to its booked purchase, and the screen's visits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Data/doc/ScoreShopData.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "UI/Competition/CompetitionItems.h"
#include "UI/Competition/CompetitionLayer.h"
#include "UI/Competition/CompetitionLayouts.h"
#include "UI/Competition/DeckHeroesLayer.h"
#include "UI/Shop/Score/PkShopItemLayer.h"
#include "UI/Shop/Score/ShopPurchase.h"
#include "UI/Shop/Score/ShopScoreScreens.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Stage/results/StageResults.h"
#include "UI/Tips/ItemTipInfoLayer.h"
#include "UI/Tips/NetDelayLayer.h"
#include "deck_fixture.h"
#include "engine/audio_engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "test_support/received_packet.h"

namespace competitiontest {
namespace {

// SetUp gives the player this role id, so a record that carries it is the player's own row. The
// opponents' ids run from 80001 to 80101 and must not clash with it.
constexpr uint64_t kOwnId = 90001;

// Builds one record for either list, at level 30. setName zero-pads the name and cuts it at 24
// bytes.
GameNet::SRankBaseInfo ranked(uint64_t roleId, int32_t rank, const std::string& name) {
    GameNet::SRankBaseInfo record;
    record.qwRoleId = roleId;
    record.iRank = rank;
    record.wLevel = 30;
    setName(record.szName, name);
    return record;
}

// Counts the playEffect entries in the audio engine's whole call log. The log is not emptied here,
// so a caller compares the count before and after an action.
int effectsPlayed() {
    int n = 0;
    for (const eng::AudioEngine::Call& c : eng::AudioEngine::getInstance()->calls()) n += c.op == "playEffect";
    return n;
}

// Gives the player a fixed standing and fills both lists before each test, then resets what it
// set. The player and rank data are global objects, so a test that changes more than this must put
// it back itself.
class ArenaScreen : public DeckTest {
protected:
    // The base set-up comes first because tables_ is used below. The tests lean on these starting
    // numbers: 3 of 10 challenges used, no reset bought, 500 honour and VIP level 0.
    void SetUp() override {
        DeckTest::SetUp();
        connected_ = true;
        GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
        role.qwRoleID = kOwnId;
        role.wLevel = 30;
        role.dwArenaPoints = 500;
        role.byArenaChallengeUsed = 3;
        role.byArenaResetUsed = 0;
        role.wVipLevel = 0;
        ClearPendingShopPurchase();
        RegisterShopScoreScreens();
        RegisterStageResults();
        RegisterCompetitionScreens();
        GameNet::setNetDelayHook([](bool spinner) { AddNetDelayLayer(spinner); });
        // Drops earlier purchase counts, then records 2 bought of goods 101. With that row's limit
        // of 5 this leaves 3, the number the exchange test expects.
        tables_->m_PkScoreShopData.ReleaseLoginData();
        tables_->m_PkScoreShopData.setPkShopBuyTime(101, 2);

        CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
        arena.initialzieData();
        // The player sits at index 2 of the challenge list and at index 3 of the top list, as Cora
        // stands only in the latter. The different index lets a test tell a refilled list from a
        // stale one.
        const struct {
            uint64_t id;
            int32_t rank;
            const char* name;
        } challenge[] = {{80001, 1, "Asha"}, {80002, 2, "Bran"}, {kOwnId, 11, "Marsh"}, {80100, 100, "Dale"},
                         {80101, 101, "Wren"}},
          top[] = {{80001, 1, "Asha"}, {80002, 2, "Bran"}, {80010, 10, "Cora"}, {kOwnId, 11, "Marsh"},
                   {80100, 100, "Dale"}};
        for (const auto& c : challenge) arena.initialzieCompetitionRankInfo(ranked(c.id, c.rank, c.name));
        for (const auto& t : top) arena.initialzieAreanRankInfo(ranked(t.id, t.rank, t.name));
    }
    // The base tear-down runs last because tables_ is still used here. Diamonds and the network
    // status are not reset here; the tests that change them do it themselves.
    void TearDown() override {
        GameNet::setNetDelayHook(nullptr);
        SetShopValueBooking(nullptr);
        ClearPendingShopPurchase();
        CCompetitionRankData::ShareData()->initialzieData();
        CCompetitionRankData::ShareData()->releaseCompetitionVector();
        CCompetitionRankData::ShareData()->releaseAreanRankVector();
        tables_->m_PkScoreShopData.ReleaseLoginData();
        // The exchange tab leaves the shop table on SHOP_COMPETITION, even after another tab is
        // chosen, so the kind is set back.
        tables_->m_PkScoreShopData.SetShopKind(SHOP_PK_SCORE);
        GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
        role.qwRoleID = 0;
        role.dwArenaPoints = 0;
        role.byArenaChallengeUsed = 0;
        role.byArenaResetUsed = 0;
        DeckTest::TearDown();
    }

    // Opens the screen through the root scene and runs one frame of zero length before a test
    // looks at it. The result is null when no screen came up, which the callers assert against.
    CCompetitionLayer* open() {
        Game::CRootScene::OpenInterface(Game::UILT_Competition);
        frame(0.f);
        return CompetitionLayer();
    }
    // Finds the row in its table cell by tag. The result is null when the screen is closed, the
    // table gives no cell for the index, or the cell holds something other than a rank row. Fetch
    // it again after a refresh, as cells are reused.
    static CCompetitionRankItem* rankRow(int index) {
        CCompetitionLayer* screen = CompetitionLayer();
        eng::TableViewCell* cell = screen ? screen->rankTable()->cellAtIndex(static_cast<unsigned>(index)) : nullptr;
        return cell ? dynamic_cast<CCompetitionRankItem*>(cell->getChildByTag(CCompetitionLayer::kRankRowTag)) : nullptr;
    }
    // Works as rankRow does, with one more null case: the exchange table itself may be null.
    static CCompetitionExchangeItem* exchangeRow(int index) {
        CCompetitionLayer* screen = CompetitionLayer();
        eng::TableViewCell* cell =
            screen && screen->exchangeTable() ? screen->exchangeTable()->cellAtIndex(static_cast<unsigned>(index)) : nullptr;
        return cell ? dynamic_cast<CCompetitionExchangeItem*>(cell->getChildByTag(CCompetitionLayer::kExchangeRowTag))
                    : nullptr;
    }
    static std::string rowText(CGameBaseLayer* row, const char* path) { return text(row->getLayoutRoot(), path); }
    // The own row is known by this exact background colour, so a change to the screen's tint must
    // be made here too.
    static bool tinted(CCompetitionRankItem* row) {
        const eng::Color3B c = row->background()->getColor();
        return c.r == 241 && c.g == 242 && c.b == 157;
    }
    std::string lastTip() const { return scene_->GetLastTipText(); }
    // Looks only at direct children of the second node and takes the first bulk purchase pop-up.
    // Null means none is open there, which is what the refused purchases check.
    CBulkPurchaseLayer* dialog() const {
        for (eng::Node* child : scene_->getSecondNode()->getChildren())
            if (auto* d = dynamic_cast<CBulkPurchaseLayer*>(child)) return d;
        return nullptr;
    }
};

TEST_F(ArenaScreen, TheBuyMoreButtonWakesOnlyWhenAllTenChallengesAreUsed) {
    // The number left is 10 minus the number used and stops at 0: 9 used gives 1/10, while 12 used
    // still reads 0/10 instead of going negative. The button wakes at that 0.
    const struct {
        int used;
        const char* left;
        bool touchable;
    } cases[] = {{0, "10/10", false}, {9, "1/10", false}, {10, "0/10", true}, {12, "0/10", true}};
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    for (const auto& c : cases) {
        Data::g_player.GetMutablePlayerData().byArenaChallengeUsed = static_cast<uint8_t>(c.used);
        // InitTopInfo carries the role data into the labels, so it must follow each change.
        screen->InitTopInfo();
        EXPECT_EQ(screen->challengesLabel()->getStringValue(), c.left) << c.used;
        EXPECT_EQ(screen->buyMoreButton()->isTouchEnabled(), c.touchable) << c.used;
        const eng::Color3B colour = screen->buyMoreButton()->getColor();
        EXPECT_EQ(colour.r, c.touchable ? 255 : 66) << c.used;
    }
    EXPECT_EQ(text(screen->getLayoutRoot(), CompetitionLayout::kHonour), "500");
    CCompetitionRankData::ShareData()->setSelfRank(11);
    screen->InitTopInfo();
    EXPECT_EQ(text(screen->getLayoutRoot(), CompetitionLayout::kOwnRank), "11");
}

TEST_F(ArenaScreen, TheOwnRowIsTintedOnBothListsAndCannotBeChallenged) {
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetCurrentTab(), CCompetitionLayer::kTabChallenge);
    ASSERT_EQ(screen->rankTable()->getCellCount(), 5u);
    for (int i = 0; i < 4; ++i) {  // the view holds rows 0 to 4, the last one in part
        SCOPED_TRACE(i);
        CCompetitionRankItem* row = rankRow(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(tinted(row), i == 2);
        EXPECT_FALSE(row->watchButton()->isEnabled());
        EXPECT_EQ(row->challengeButton()->isEnabled(), i != 2);
        // The tag is the row's index in the list, the same number that a challenge later stores as
        // the competition index.
        EXPECT_EQ(row->challengeButton()->getTag(), i);
    }
    // Rank 11 lies in the tier 11-100: honour 150, 30 stones; the head is look 0 + 5.
    CCompetitionRankItem* own = rankRow(2);
    EXPECT_EQ(rowText(own, RankItemLayout::kName), "Marsh");
    EXPECT_EQ(rowText(own, RankItemLayout::kLevel), "Lv.30");
    EXPECT_EQ(rowText(own, RankItemLayout::kHonour), "150");
    EXPECT_EQ(rowText(own, RankItemLayout::kStone), "30");
    EXPECT_EQ(rowText(own, RankItemLayout::kRank), "11");
    EXPECT_EQ(own->head()->getNormalTexture(), "json/texture/monster/a/m_a_0005.png");

    // The top list goes into the same table, so the own row moves from index 2 to 3, the challenge
    // buttons go off and the watch buttons come on.
    screen->BtnRank();
    ASSERT_EQ(screen->rankTable()->getCellCount(), 5u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CCompetitionRankItem* row = rankRow(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(tinted(row), i == 3) << "the top list's own row";
        EXPECT_TRUE(row->watchButton()->isEnabled()) << "the own row keeps its watch button";
        EXPECT_FALSE(row->challengeButton()->isEnabled());
    }
    EXPECT_EQ(rowText(rankRow(2), RankItemLayout::kName), "Cora") << "a reused row is filled again";
}

TEST_F(ArenaScreen, TabsSwapTexturesAndTablesAndTheCurrentTabOnlyClicks) {
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    const char* chosen[] = {"json/texture/btn/btn_jjc_002.png", "json/texture/btn/btn_jjc_004.png",
                            "json/texture/btn/btn_jjc_006.png"};
    const char* normal[] = {"json/texture/btn/btn_jjc_001.png", "json/texture/btn/btn_jjc_003.png",
                            "json/texture/btn/btn_jjc_005.png"};
    // Checks the signs of the chosen tab together: the button pictures, the tab number and which
    // table hangs in the screen. Tabs count from 1, hence t - 1 for the arrays.
    auto expectTab = [&](int tab) {
        for (int t = 1; t <= 3; ++t)
            EXPECT_EQ(screen->tabButton(t)->getNormalTexture(), t == tab ? chosen[t - 1] : normal[t - 1]) << tab << t;
        EXPECT_EQ(screen->GetCurrentTab(), tab);
        // The table that is not in use is taken off its parent instead of being hidden. The
        // exchange table may also be null, which the && below turns into false.
        EXPECT_EQ(screen->rankTable()->getParent() != nullptr, tab != 3) << tab;
        EXPECT_EQ(screen->exchangeTable() && screen->exchangeTable()->getParent(), tab == 3) << tab;
    };
    expectTab(1);
    // Covers a change away from each tab, and a second press on the current exchange and challenge
    // tabs, which must click but change nothing.
    const struct {
        const char* tab;
        int shown;
    } presses[] = {{CompetitionLayout::kTopTab, 2},      {CompetitionLayout::kExchangeTab, 3},
                   {CompetitionLayout::kExchangeTab, 3}, {CompetitionLayout::kChallengeTab, 1},
                   {CompetitionLayout::kChallengeTab, 1}, {CompetitionLayout::kExchangeTab, 3},
                   {CompetitionLayout::kTopTab, 2}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.tab);
        const int before = effectsPlayed();
        press(LoginLayouts::FindWidget(screen->getLayoutRoot(), p.tab));
        frame(0.f);  // sounds play from the event queue
        EXPECT_EQ(effectsPlayed(), before + 1) << "a click, current tab or not";
        expectTab(p.shown);
    }
    EXPECT_EQ(tables_->m_PkScoreShopData.GetShopKind(), SHOP_COMPETITION);
}

TEST_F(ArenaScreen, EveryVisitStartsOnTheChallengeListAndLeavingTakesTheBottomBar) {
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(g_pMainBottomLayer ? g_pMainBottomLayer->getParent() : nullptr, screen);
    screen->BtnExchange();
    ASSERT_EQ(screen->GetCurrentTab(), CCompetitionLayer::kTabExchange);
    // The parent is read before the removal, which clears it.
    eng::Node* parent = screen->getParent();
    ASSERT_NE(parent, nullptr);
    // The extra reference keeps the screen alive while it has no parent; without it the removal
    // could destroy it. It is given back only after addChild has taken a new one.
    screen->retain();
    screen->removeFromParentAndCleanup(false);
    EXPECT_EQ(g_pMainBottomLayer ? g_pMainBottomLayer->getParent() : nullptr, nullptr) << "the bar goes with it";
    parent->addChild(screen);  // the same screen enters again
    screen->release();
    EXPECT_EQ(screen->GetCurrentTab(), CCompetitionLayer::kTabChallenge);
    EXPECT_NE(screen->rankTable()->getParent(), nullptr);
    EXPECT_EQ(screen->exchangeTable()->getParent(), nullptr);
    EXPECT_EQ(screen->tabButton(1)->getNormalTexture(), "json/texture/btn/btn_jjc_002.png");
    EXPECT_EQ(g_pMainBottomLayer ? g_pMainBottomLayer->getParent() : nullptr, screen);

    Game::CRootScene::ReleaseInterface(Game::UILT_Competition);
    frame(0.f);
    EXPECT_EQ(CompetitionLayer(), nullptr);
    EXPECT_EQ(g_pCompetitionLayer, nullptr);
}

TEST_F(ArenaScreen, AChallengeSendsTheOpponentsRoleIdAndBuildsItsHeroes) {
    GameNet::SRankBaseInfo wren = ranked(80101, 101, "Wren");
    putRankHero(wren, 0, 30101, 0, 1500, 20);
    CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
    arena.initizlizeCompetitionData();
    // Four fillers go in first so that Wren lands at index 4, away from the first row.
    for (int i = 0; i < 4; ++i) arena.initialzieCompetitionRankInfo(ranked(80001 + i, 1 + i, "R"));
    arena.initialzieCompetitionRankInfo(wren);
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    sent_.clear();
    press(rankRow(4)->challengeButton());
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].type, 6);
    EXPECT_EQ(sent_[0].id, 8);
    // The role id goes out as eight bytes, lowest first: 80101 is 0x000138E5, hence E5, 38, 01 and
    // zeros.
    EXPECT_EQ(sent_[0].payload, std::vector<uint8_t>({0xE5, 0x38, 0x01, 0, 0, 0, 0, 0}));
    EXPECT_EQ(arena.getCompetitionIndex(), 4);
    EXPECT_EQ(arena.getCompetitionHeroCount(), 1);
    ASSERT_NE(g_pNetDelayLayer, nullptr);
    EXPECT_TRUE(g_pNetDelayLayer->isImageVisible()) << "with the spinner";
    // The waiting layer is taken down so that it does not lie over the second half.
    RemoveNetDelayLayer();

    // A row filled before the list shrank names no opponent any more: nothing is built or sent.
    CCompetitionRankItem* stale = rankRow(4);
    arena.initizlizeCompetitionData();
    arena.initialzieCompetitionRankInfo(ranked(80001, 1, "R"));
    arena.releaseCompetitionVector();
    sent_.clear();
    stale->BtnChallenge();
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(arena.getCompetitionIndex(), -1);
    EXPECT_EQ(arena.getCompetitionHeroCount(), 0);
    EXPECT_TRUE(consoleHas("no challenge record 4 of 1: nothing sent"));
}

TEST_F(ArenaScreen, ARowShowsANameAsTheValidTextInsideItsField) {
    // Each case ends the name for another reason. 24 times N leaves no zero, so reading has to
    // stop at the field's size. 0xFF cannot occur in UTF-8, so the text ends at Ab. 0xC3 opens a
    // two-byte character, but the zero after it is no second byte, so only the 22 x remain.
    const struct {
        const char* what;
        std::string field;  // the 24 bytes as they came, zero-padded
        std::string shown;
    } cases[] = {
        {"all 24 bytes, no terminator", std::string(24, 'N'), std::string(24, 'N')},
        {"a bad byte", std::string("Ab\xFF" "cd"), "Ab"},
        {"a character cut at the end", std::string(22, 'x') + "\xC3", std::string(22, 'x')},
        {"two-byte characters", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
    };
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameNet::SRankBaseInfo record = ranked(80001, 1, "");
        // Copies the raw bytes over the empty name, capped at the field's size so that a longer
        // case could not run into the next field.
        std::memcpy(record.szName, c.field.data(), std::min(c.field.size(), sizeof record.szName));
        arena.initizlizeCompetitionData();
        arena.initialzieCompetitionRankInfo(record);
        // The screen is already open, so the changed list reaches the rows through this refresh.
        screen->RefreshRankTableView();
        ASSERT_NE(rankRow(0), nullptr);
        EXPECT_EQ(rowText(rankRow(0), RankItemLayout::kName), c.shown);
    }
}

TEST_F(ArenaScreen, WithoutChallengesLeftTheArenasBuyMorePopUpOrTip89AndNoChallengeIsSent) {
    // At VIP level 0 the first reset can still be bought and brings the pop-up; once one is
    // bought, the tip comes instead.
    const struct {
        int resetsBought;
        bool reminder;
    } cases[] = {{0, true}, {1, false}};
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    role.dwDiamond = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resetsBought);
        role.byArenaChallengeUsed = 10;
        role.byArenaResetUsed = static_cast<uint8_t>(c.resetsBought);
        // The row's challenge and the buy-more button must act the same. The unary plus turns each
        // lambda into a plain function pointer; without it the two have different types and the
        // list does not compile.
        for (auto act : {+[] { rankRow(0)->BtnChallenge(); }, +[] { CompetitionLayer()->BtnAddChangeNum(); }}) {
            sent_.clear();
            // Empties the last tip, or the tip of an earlier pass could satisfy the check below.
            scene_->ShowSystemTips("");
            act();
            frame(0.f);
            EXPECT_EQ(g_pBattleReminder != nullptr, c.reminder);
            if (auto* box = dynamic_cast<CGameBaseLayer*>(g_pBattleReminder)) {
                // Its OK buys the arena's reset (kind 3); the reply refreshes the standing.
                press(LoginLayouts::FindWidget(box->getLayoutRoot(), "buttonok"));
                ASSERT_EQ(sent_.size(), 1u);
                EXPECT_EQ(sent_[0].type, 7);
                EXPECT_EQ(sent_[0].id, 3);
                EXPECT_EQ(sent_[0].payload, std::vector<uint8_t>({3, 0, 0, 0, 0}));
                // Plays the server's reset of the count. It has to be set before the reply is
                // handed over, as the refresh reads the role data.
                role.byArenaChallengeUsed = 0;
                EXPECT_FALSE(screen->getTouchGroup()->isTouchEnabled()) << "the screen waits under the pop-up";
                g_pBattleReminder->RecvMsgFromServer(3, 0);
                frame(0.f);
                EXPECT_EQ(screen->challengesLabel()->getStringValue(), "10/10");
                EXPECT_EQ(g_pBattleReminder, nullptr);
                EXPECT_TRUE(screen->getTouchGroup()->isTouchEnabled());
                EXPECT_TRUE(screen->rankTable()->isTouchEnabled());
                // Back to none left, so that the second way in meets the same state.
                role.byArenaChallengeUsed = 10;
            } else {
                EXPECT_EQ(lastTip(), Game::GameString(89));
                EXPECT_TRUE(sent_.empty());
            }
        }
    }
    role.dwDiamond = 0;
}

TEST_F(ArenaScreen, AWatchOpensTheRecordsLineupFromEitherList) {
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // The watch button is disabled in the challenge list, so there the head picture opens the
    // lineup; the top list is tried with the button.
    press(rankRow(3)->head());
    ASSERT_NE(Competition::DeckHeroesLayer(), nullptr);
    EXPECT_EQ(text(Competition::DeckHeroesLayer()->getLayoutRoot(), DeckHeroesLayout::kName), "Dale");
    // The pop-up must be gone before the next opening, because a second one is ignored while it
    // stands.
    Competition::DeckHeroesLayer()->CloseLayer();
    frame(0.f);
    screen->BtnRank();
    press(rankRow(2)->watchButton());
    ASSERT_NE(Competition::DeckHeroesLayer(), nullptr);
    EXPECT_EQ(text(Competition::DeckHeroesLayer()->getLayoutRoot(), DeckHeroesLayout::kName), "Cora");
    Competition::DeckHeroesLayer()->CloseLayer();
    frame(0.f);
}

TEST_F(ArenaScreen, SetTriggerViewIdxBringsTheOwnRowUpAndNeedsOne) {
    CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
    arena.initizlizeCompetitionData();
    // Index 6 of 8 lies below the rows first in view, so the own row can be found only if the
    // table was scrolled to it.
    for (int i = 0; i < 8; ++i) arena.initialzieCompetitionRankInfo(ranked(i == 6 ? kOwnId : 80001 + i, 1 + i, "R"));
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->rankTable()->getTriggerIdx(), 6);
    EXPECT_NE(rankRow(6), nullptr) << "the own row is in view";
    EXPECT_TRUE(tinted(rankRow(6)));

    // The player fell out of the list: nothing is asked for.
    arena.initizlizeCompetitionData();
    for (int i = 0; i < 8; ++i) arena.initialzieCompetitionRankInfo(ranked(80001 + i, 1 + i, "R"));
    screen->RefreshRankTableView();
    EXPECT_EQ(screen->rankTable()->getTriggerIdx(), 6) << "unchanged";
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(tinted(rankRow(i))) << i;
}

TEST_F(ArenaScreen, AnHonourRowShowsItsLimitLeftAndBuysAtMostThatManyOnce) {
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->BtnExchange();
    ASSERT_EQ(screen->exchangeTable()->getCellCount(), 4u);  // the sample honour rows 100 to 103
    for (unsigned i = 0; i < 4; ++i) {
        eng::TableViewCell* cell = screen->exchangeTable()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->getChildrenCount(), 1u) << "an exchange row alone, never a rank row beside it " << i;
    }
    CCompetitionExchangeItem* noLimit = exchangeRow(0);
    CCompetitionExchangeItem* row = exchangeRow(1);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(noLimit->limitLabel()->isVisible());
    EXPECT_EQ(row->priceLabel()->getStringValue(), "110");
    ASSERT_TRUE(row->limitLabel()->isVisible());
    // The limit of 5 less the 2 bought in SetUp leaves 3.
    EXPECT_EQ(row->limitLabel()->getStringValue(), Game::FormatGameStringInt(99, 3));
    EXPECT_EQ(row->limitLabel()->getColor().g, 0);
    EXPECT_EQ(row->buyButton()->getTag(), 1);

    // The goods' tooltip while the picture is held, at x 128 and the touch's height.
    row->ShowInfo(eng::ui::TouchEventType::Began, eng::Vec2(300, 500));
    ASSERT_NE(g_pItemTipInfoLayer, nullptr);
    EXPECT_EQ(g_pItemTipInfoLayer->getPosition().x, 128.f);
    EXPECT_EQ(g_pItemTipInfoLayer->getPosition().y, 500.f);
    row->ShowInfo(eng::ui::TouchEventType::Canceled, eng::Vec2(300, 500));
    EXPECT_EQ(g_pItemTipInfoLayer, nullptr);

    // 500 honour buy four at 110; the limit leaves three.
    press(row->buyButton());
    CBulkPurchaseLayer* bulk = dialog();
    ASSERT_NE(bulk, nullptr);
    EXPECT_EQ(bulk->maximum(), 3);
    bulk->BtnMaximum();
    sent_.clear();
    bulk->BtnConfirm();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].type, 7);
    EXPECT_EQ(sent_[0].id, 6);
    // Goods 101 and count 3, each as two bytes with the lowest first.
    EXPECT_EQ(sent_[0].payload, std::vector<uint8_t>({101, 0, 3, 0}));

    // The reply books once and refreshes the standing and the row; a repeat books nothing.
    for (int reply = 0; reply < 2; ++reply) {
        dmtest::ReceivedPacket packet(7, 6, {0});
        GameNet::Recv_NET_GS_SHOP_COMPETITION(packet.get());
        frame(0.f);
    }
    EXPECT_EQ(Data::g_player.GetPlayerData().dwArenaPoints, 170u);
    EXPECT_EQ(text(screen->getLayoutRoot(), CompetitionLayout::kHonour), "170");
    // The 2 bought before and the 3 just booked reach the limit of 5.
    EXPECT_FALSE(exchangeRow(1)->limitLabel()->isVisible()) << "sold out: no limit shown";
}

TEST_F(ArenaScreen, ABuyThatCannotGoOnSaysWhyAndOpensNothing) {
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->BtnExchange();
    // Each case fails in one respect alone: the sold-out row has the honour for a purchase, the
    // player short of honour has bought nothing yet, and the last case lacks only the connection.
    const struct {
        const char* what;
        int row;
        uint32_t honour;
        int bought;
        bool connected;
        const char* tip;  // null: the disconnect path
    } cases[] = {
        {"sold out", 1, 500, 5, true, "100"},
        {"too little honour", 3, 199, 0, true, "103"},
        {"no connection", 0, 500, 0, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Row n holds goods 100 + n in the sample table, so the count goes to the row that is
        // about to be pressed.
        tables_->m_PkScoreShopData.setPkShopBuyTime(100 + c.row, c.bought);
        Data::g_player.GetMutablePlayerData().dwArenaPoints = c.honour;
        connected_ = c.connected;
        scene_->ShowSystemTips("");
        const int statusBefore = GameNet::g_iGameNetStatus;
        exchangeRow(c.row)->BtnBuy();
        frame(0.f);
        EXPECT_EQ(dialog(), nullptr);
        if (c.tip) EXPECT_EQ(lastTip(), Game::GameString(static_cast<unsigned>(std::stoi(c.tip))));
        else EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3) << statusBefore;
    }
    // The disconnect case leaves the global status at 3, which TearDown above does not reset.
    GameNet::g_iGameNetStatus = 0;
}

TEST_F(ArenaScreen, LeavingAtGuideStep1192MovesTheGuideOn) {
    // id, advance, screen, deferred, group end, text, x, y, group, finger only
    loadGuide({{1192, 1, 25, 0, 0, "", 384, 180, 50, 1}, {1193, 0, 16, 0, 1, "Home", 384, 640, 50, 0}});
    CCompetitionLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // Starts one step earlier, since opening the guide moves on from 1191 to 1192, the step under
    // test.
    g_GuideId = 1191;
    g_bInTheSameLayer = 0;
    ASSERT_EQ(OpenDifferentLayerNoviceGuide(), 1);
    ASSERT_EQ(g_GuideId, 1192);
    sent_.clear();
    eng::Node* parent = screen->getParent();
    // Held as in the visits test, so that the screen outlives its removal and can go back under
    // its parent.
    screen->retain();
    screen->removeFromParentAndCleanup(false);
    // The next step belongs to another screen: the step is reported done and the mask goes, so
    // the next screen's entry shows 1193.
    EXPECT_EQ(guideReports(), std::vector<int>{1192});
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_EQ(g_bInTheSameLayer, 0);
    parent->addChild(screen);
    screen->release();
}

}  // namespace
}  // namespace competitiontest
