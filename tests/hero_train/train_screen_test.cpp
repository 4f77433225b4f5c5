// The training screen: the reversed strip and its taps, the tab locks, the pages made once and
// shown alone under tag 1501, the opener door and the return button, and what the screen
// leaves behind when it goes.
#include <gtest/gtest.h>

#include "UI/Common/GameStringFormat.h"
#include "train_fixture.h"

namespace herotraintest {
namespace {

// A tab page of another library as the screen sees it: a layer, and the fills it gets.
struct SFakePages {
    int made[CHeroTrainLayer::kTabCount] = {};
    int filled[CHeroTrainLayer::kTabCount] = {};
    void registerTab(int tab) {
        RegisterHeroTrainPage(tab, [this, tab] {
            ++made[tab];
            SHeroTrainPage page;
            page.node = eng::Layer::create();
            page.fill = [this, tab] { ++filled[tab]; };
            return page;
        });
    }
};

int pagesUnderTag(const CHeroTrainLayer& screen) {
    int n = 0;
    for (const eng::Node* node : screen.getLayoutRoot()->getNodes()) n += node->getTag() == CHeroTrainLayer::kPageTag ? 1 : 0;
    return n;
}

TEST_F(TrainTest, StripRunsInReverseWithVectorIndexesAsTags) {
    role().wLevel = 30;
    addHero(kTorvik, 7, 10, 1);
    addHero(kSolvi, 8, 10);
    CHeroTrainLayer* screen = open(7);
    ASSERT_NE(screen, nullptr);
    const std::vector<Data::CHero*>& heroes = screen->heroes();
    ASSERT_EQ(heroes.size(), 2u);
    eng::ui::ListView* strip = screen->strip();
    ASSERT_EQ(strip->getItems().size(), 2u);
    EXPECT_EQ(strip->getItem(0)->getTag(), 1);
    EXPECT_EQ(strip->getItem(1)->getTag(), 0);
    // The frame sits on the selected hero's picture; the deck mark only on the hero on deck.
    const int selected = heroes[0]->GetUniqueID() == 7 ? 1 : 0;
    EXPECT_EQ(screen->SelectedStripPosition(), selected);
    EXPECT_EQ(screen->selectFrame()->getParent(), strip->getItem(selected));
    EXPECT_TRUE(shown(strip->getItem(selected)->getChildWidgetByTag(HeroTrainLayout::kItemMark)));
    EXPECT_FALSE(shown(strip->getItem(1 - selected)->getChildWidgetByTag(HeroTrainLayout::kItemMark)));

    // The framed picture: nothing changes, the page is not filled again.
    eng::ui::Widget* framed = strip->getItem(selected);
    touch(framed);
    EXPECT_EQ(screen->getSelectHero()->GetUniqueID(), 7u);
    EXPECT_EQ(screen->selectFrame()->getParent(), framed);

    // The other picture selects exactly its vector entry and redraws the tab for it.
    eng::ui::Widget* other = strip->getItem(1 - selected);
    touch(other);
    EXPECT_EQ(screen->getSelectHero(), heroes[static_cast<size_t>(other->getTag())]);
    EXPECT_EQ(screen->getSelectHero()->GetUniqueID(), 8u);
    EXPECT_EQ(screen->selectFrame()->getParent(), other);
    EXPECT_EQ(screen->SelectedStripPosition(), 1 - selected);
    EXPECT_NE(labelText(LoginLayouts::FindWidget(g_pEnhanceLayer->getLayoutRoot(), EnhanceLayout::kName)).find("Sölvi"),
              std::string::npos);
}

TEST_F(TrainTest, LockedTabShowsItsLevelAndKeepsThePage) {
    const struct {
        int tab;
        unsigned text;
        int level;
    } locks[] = {{2, 146, 10}, {4, 147, 30}, {3, 163, 34}};
    role().wLevel = 9;
    addHero(kTorvik, 7, 5, 1);
    SFakePages fakes;
    for (int tab = 1; tab <= 4; ++tab) fakes.registerTab(tab);
    CHeroTrainLayer* screen = open(7);
    ASSERT_NE(screen, nullptr);
    eng::Node* levelUp = screen->page(0);
    ASSERT_NE(levelUp, nullptr);
    for (const auto& lock : locks) {
        touch(screenWidget(HeroTrainLayout::kTabs[lock.tab]));
        EXPECT_TRUE(tipShown(Game::FormatGameStringInt(lock.text, lock.level))) << lock.tab;
        EXPECT_EQ(screen->CurrentTab(), 0);
        EXPECT_EQ(screen->getLayoutRoot()->getNodeByTag(CHeroTrainLayer::kPageTag), levelUp);
        EXPECT_EQ(fakes.made[lock.tab], 0);
    }
    // At the level the tab opens.
    role().wLevel = 10;
    touch(screenWidget(HeroTrainLayout::kTabs[2]));
    EXPECT_EQ(screen->CurrentTab(), 2);
    EXPECT_EQ(fakes.made[2], 1);
}

TEST_F(TrainTest, PagesAreMadeOnceAndShownAloneUnderTheirTag) {
    role().wLevel = 40;
    addHero(kTorvik, 7, 10, 1);
    SFakePages fakes;
    fakes.registerTab(1);
    CHeroTrainLayer* screen = open(7);
    ASSERT_NE(screen, nullptr);
    eng::Node* levelUp = screen->page(0);
    ASSERT_NE(levelUp, nullptr);
    eng::ui::Widget* blinking = LoginLayouts::FindWidget(g_pEnhanceLayer->getLayoutRoot(), EnhanceLayout::kNext[1]);
    for (int round = 0; round < 2; ++round) {
        touch(screenWidget(HeroTrainLayout::kTabs[1]));
        EXPECT_EQ(pagesUnderTag(*screen), 1);
        EXPECT_EQ(screen->getLayoutRoot()->getNodeByTag(CHeroTrainLayer::kPageTag), screen->page(1));
        touch(screenWidget(HeroTrainLayout::kTabs[0]));
        EXPECT_EQ(pagesUnderTag(*screen), 1);
        EXPECT_EQ(screen->page(0), levelUp);
    }
    EXPECT_EQ(fakes.made[1], 1);
    EXPECT_EQ(fakes.filled[1], 2);
    // Detached without cleanup: the level-up page's blinking still runs.
    EXPECT_GT(blinking->getNumberOfRunningActions(), 0u);
    // A tab no library offers: the log line, the page shown stays.
    touch(screenWidget(HeroTrainLayout::kTabs[4]));
    EXPECT_TRUE(consoleHas("HeroTrainPage{4} is not available"));
    EXPECT_EQ(pagesUnderTag(*screen), 0);

    Game::CRootScene::ReleaseInterface(Game::UILT_HeroTrain);
    frame(1.0f / 60);
    EXPECT_EQ(g_pHeroTrainLayer, nullptr);
    EXPECT_EQ(g_pEnhanceLayer, nullptr);
}

TEST_F(TrainTest, DoorSelectsTheHeroAndReturnGoesWhereTheOpenerCameFrom) {
    // The lineup and the hero list as plain layers.
    for (unsigned id : {9u, 11u}) Game::RegisterInterfaceFactory(id, [] { return static_cast<eng::Node*>(eng::Layer::create()); });
    role().wLevel = 30;
    addHero(kMainRole, 1, 10, 0);
    addHero(kTorvik, 7, 10, 1);
    CHeroTrainLayer* screen = open(7, 0, SHeroTrainJump::kFromPartner);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->fromPartner);
    EXPECT_EQ(screen->getSelectHero()->GetUniqueID(), 7u);
    touch(screenWidget(HeroTrainLayout::kReturnBtn));
    EXPECT_EQ(Game::CRootScene::Instance->GetInterfaceLayerTag(), 9u);

    // From the hero list, for a hero gone since: the hero of deck position 0.
    screen = open(99);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->fromPartner);
    EXPECT_EQ(screen->getSelectHero()->GetUniqueID(), 1u);
    touch(screenWidget(HeroTrainLayout::kReturnBtn));
    EXPECT_EQ(Game::CRootScene::Instance->GetInterfaceLayerTag(), 11u);
}

// The first draw after the enter brings the selected picture into view and runs the pending
// source jump's refresh, once.
TEST_F(TrainTest, FirstDrawScrollsToTheSelectionAndRunsThePendingJump) {
    role().wLevel = 30;
    uint64_t uid = 1;
    for (int id : {kMainRole, 30101, kSolvi, 30302, kTorvik, 30505, 30601}) addHero(id, uid++, 10);
    int refreshes = 0;
    SetSkipData(Game::UILT_HeroTrain, 0, nullptr, [&refreshes] { ++refreshes; });
    CHeroTrainLayer* screen = open(1);
    ASSERT_NE(screen, nullptr);
    frame(1.0f / 60);
    EXPECT_EQ(refreshes, 1);
    eng::ui::ListView* strip = screen->strip();
    ASSERT_EQ(strip->getItems().size(), 7u);
    // Seven pictures overflow the strip; the selected one is in view, so its end shows no arrow.
    // The main role sorts first: its picture is the strip's last, at the far end.
    ASSERT_EQ(screen->heroes().front()->GetUniqueID(), 1u);
    EXPECT_EQ(screen->SelectedStripPosition(), 6);
    EXPECT_FALSE(shown(screenWidget(HeroTrainLayout::kRightArrow)));
    EXPECT_TRUE(shown(screenWidget(HeroTrainLayout::kLeftArrow)));
    RestSkipData();
}

TEST_F(TrainTest, StripArrowsFollowTheEdgeReport) {
    addHero(kTorvik, 7, 10, 1);
    CHeroTrainLayer* screen = open(7);
    ASSERT_NE(screen, nullptr);
    const struct {
        int state;
        bool left, right;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        screen->SetLeftAndRightArrowVisible(c.state);
        EXPECT_EQ(shown(screenWidget(HeroTrainLayout::kLeftArrow)), c.left) << c.state;
        EXPECT_EQ(shown(screenWidget(HeroTrainLayout::kRightArrow)), c.right) << c.state;
    }
}

}  // namespace
}  // namespace herotraintest
