// The breakthrough page through the registry over a stand-in training screen: the fill, the
// button's checks and request, the reply's replacement, overlays and panel, and the replies
// that must change nothing.
#include <gtest/gtest.h>

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/HeroTrain/Breakthrough/BreakLayouts.h"
#include "UI/HeroTrain/Breakthrough/Breakthrough2Layer.h"
#include "break_fixture.h"
#include "engine/armature/armature.h"
#include "engine/ui/bar_widgets.h"

namespace trainbreaktest {
namespace {

constexpr uint64_t kBram = 11;
// Uses all eight bytes, so an id kept in a shorter type would no longer compare equal.
constexpr uint64_t kNewId = 0x1122334455667788ull;

class PageTest : public BreakTest {
protected:
    eng::ui::LoadingBar* bar() const {
        // The bar hangs under the soul panel, not directly under the root, hence the two lookups.
        return dynamic_cast<eng::ui::LoadingBar*>(
            pageRoot()->getChildWidgetByTag(TuPoLayout::kSoulPanel)->getChildWidgetByTag(TuPoLayout::kSoulBar));
    }
    eng::Node* breakEffect() const { return scene_->getFirstNode()->getChildByTag(CTuPoLayer::kBreakEffectTag); }
    // The page keeps its panel after it is closed, so a non-null pointer does not mean it is on
    // screen; the parent decides.
    bool panelShown(CTuPoLayer* page) const {
        return page->ResultPanel() && page->ResultPanel()->getParent() == scene_->getSecondNode();
    }
};

TEST_F(PageTest, AHeroThatCannotBreakThroughShowsText71AFullBarAndNoButton) {
    // 30204: word 11 is 0; 30103: flagged here, but the table has no row to break it into.
    SHeroBaseData* top = tables_->m_HeroBaseData.GetHeroBaseByID(30103);
    ASSERT_NE(top, nullptr);
    top->iCanBreak = 1;
    // The destructor also runs when an ASSERT leaves the test early, so the changed flag cannot
    // reach later tests.
    struct Restore {
        SHeroBaseData* row;
        ~Restore() { row->iCanBreak = 0; }
    } restore{top};  // the suite's tables are shared
    for (int rowId : {30204, 30103}) {
        SCOPED_TRACE(rowId);
        Data::g_player.ReloadAllData();
        // For 30103 these 50 souls rule out a shortage as the reason why the button is hidden.
        souls(30101, 50);
        CTuPoLayer* page = openPage(hero(rowId, 21, 0));
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->TuPoButton()->isVisible());
        EXPECT_FALSE(page->TuPoButton()->isTouchEnabled());
        EXPECT_EQ(text(TuPoLayout::kSoulLabel), Game::GameString(CTuPoLayer::kCannotText));
        EXPECT_FLOAT_EQ(bar()->getPercent(), 100.f);
        EXPECT_EQ(text(TuPoLayout::kGoldLabel), "文本87 0");
        sent_.clear();
        // Calls the handler directly, past the hidden button: the handler itself has to refuse as
        // well.
        page->TuPoBtn();
        EXPECT_TRUE(sent_.empty());
        page_->removeFromParent();
        page_->release();
        page_ = nullptr;
    }
}

TEST_F(PageTest, TheFillShowsSoulsAgainstTheRowAndItsGold) {
    struct Case {
        uint32_t held;  // 0: no pile
        const char* label;
        // The bar stops at 100 while the label keeps the real count: 10 of 20 is 50, but 30 of 20
        // shows "30/20" with a bar of 100.
        float percent;
    } cases[] = {{0, "0/20", 0}, {10, "10/20", 50}, {20, "20/20", 100}, {30, "30/20", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Empties the player so that one case's pile does not add to the next.
        Data::g_player.ReloadAllData();
        if (c.held) souls(30101, c.held);
        CTuPoLayer* page = openPage(hero(30101, kBram, 0));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->TuPoButton()->isVisible());
        EXPECT_EQ(text(TuPoLayout::kSoulLabel), c.label);
        EXPECT_FLOAT_EQ(bar()->getPercent(), c.percent);
        EXPECT_EQ(text(TuPoLayout::kGoldLabel), "文本87 5000");
        // Position 0 means the name starts with "Bram"; whatever follows it is left open.
        EXPECT_EQ(text(TuPoLayout::kName).find("Bram"), 0u);
        page_->removeFromParent();
        page_->release();
        page_ = nullptr;
    }
}

// Opening the refresh name succeeds with or without a page. With one, it reads the pile added
// since the fill: 15 of 20 gives 75 percent.
TEST_F(PageTest, TheSoulsRefreshReadsThePileAgainOnlyWhileThePageExists) {
    EXPECT_TRUE(OpenPopup(kBreakPageSoulsRefresh)) << "no page: nothing to refresh, nothing fails";
    CTuPoLayer* page = openPage(hero(30101, kBram, 0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(TuPoLayout::kSoulLabel), "0/20");
    souls(30101, 15);
    EXPECT_TRUE(OpenPopup(kBreakPageSoulsRefresh));
    EXPECT_EQ(text(TuPoLayout::kSoulLabel), "15/20");
    EXPECT_FLOAT_EQ(bar()->getPercent(), 75.f);
}

// The price is 5000 gold and 20 souls, so 4999 and 19 are each one short. With both short only the
// money pop-up opens, which shows that gold is checked first and ends the attempt. A lost
// connection gives neither pop-up nor tip, but sets the network status to 3.
TEST_F(PageTest, TheButtonAsksForGoldThenSoulsThenTheConnectionBeforeItSends) {
    struct Case {
        const char* what;
        uint32_t gold, held;
        bool connected;
        const char* popup;  // or null
        bool tip72, sent;
    } cases[] = {
        {"gold short", 4999, 20, true, kMoneyProductPopup, false, false},
        {"gold and souls short", 100, 5, true, kMoneyProductPopup, false, false},
        {"souls short", 5000, 19, true, nullptr, true, false},
        {"no souls", 5000, 0, true, nullptr, true, false},
        {"disconnected", 5000, 20, false, nullptr, false, false},
        {"enough of both", 5000, 20, true, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data::g_player.ReloadAllData();
        popups_.clear();
        console_.clear();
        // The disconnected case leaves 3 here, and the case after it expects another value.
        GameNet::g_iGameNetStatus = 0;
        role().dwGold = c.gold;
        if (c.held) souls(30101, c.held);
        connected_ = c.connected;
        CTuPoLayer* page = openPage(hero(30101, kBram, 0));
        ASSERT_NE(page, nullptr);
        sent_.clear();
        page->TuPoBtn();
        EXPECT_EQ(popups_.size(), c.popup ? 1u : 0u);
        if (c.popup) {
            EXPECT_EQ(popups_[0].name, c.popup);
        }
        // Compares two booleans, so a tip that appears in the wrong case fails just like a missing
        // one.
        EXPECT_EQ(consoleHas(std::string("system tip{") + Game::GameString(CTuPoLayer::kFewSoulsText) + "}"), c.tip72);
        EXPECT_EQ(GameNet::g_iGameNetStatus.load() == 3, !c.connected);
        EXPECT_EQ(page->IsRequestPending(), c.sent);
        ASSERT_EQ(sent_.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(sent_[0].type, 4);
            EXPECT_EQ(sent_[0].id, 7);
            // The hero's unique id 11 as eight bytes, lowest first.
            EXPECT_EQ(sent_[0].payload, std::vector<uint8_t>({11, 0, 0, 0, 0, 0, 0, 0}));
            ASSERT_NE(g_pNetDelayLayer, nullptr);
            EXPECT_TRUE(g_pNetDelayLayer->isImageVisible()) << "the spinner while the request waits";
        }
        page_->removeFromParent();
        page_->release();
        page_ = nullptr;
        // The case that sends leaves its waiting overlay up; it has to go before the test ends
        // with no reply.
        RemoveNetDelayLayer();
        run(2.0f / 60);
    }
    connected_ = true;
}

// Follows one reply through the player, the training screen, the page and the scene, then steps
// time to check when the effect and the panel come and go.
TEST_F(PageTest, TheReplyPutsTheNextFormInPlacePlaysTheEffectAndShowsThePanel) {
    Data::CHero* old = hero(30101, kBram, 3);
    Data::CEquip* sword = piece(40001, 501, old);
    Data::CEquip* helm = piece(40002, 502, old);
    souls(30101, 20);
    CTuPoLayer* page = openPage(old);
    ASSERT_NE(page, nullptr);
    // Read before the reply, because the old hero is no longer in the player afterwards.
    const float oldValue = old->GetBattlePropValue(3);
    ASSERT_NO_FATAL_FAILURE(sendBreak(page));

    // Stands for the server's reply carrying the new hero's unique id; it takes effect only
    // because sendBreak left a request pending.
    page->ReceiveBreakInfo(kNewId);
    Data::CHero* next = Data::g_player.GetHero(kNewId);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Data::g_player.GetHero(kBram), nullptr);
    EXPECT_EQ(next->GetID(), 30102);
    EXPECT_EQ(Data::g_player.GetDeckHero(3), next);
    EXPECT_EQ(sword->GetOwner(), next);
    EXPECT_EQ(helm->GetOwner(), next);
    EXPECT_EQ(soulsHeld(30101), -1) << "exactly the souls needed: the pile is gone";
    EXPECT_EQ(screen_.hero, next);
    // The new hero is selected before the screen is told to update, so the update already finds
    // it.
    EXPECT_EQ(screen_.calls, std::vector<std::string>({"SetSelectHero", "UpdateTuPoInfo"}));
    EXPECT_FALSE(page->IsRequestPending());
    EXPECT_FLOAT_EQ(page->OldBattleValue(), oldValue);
    // The page shows the new form at once: its row needs 30 souls.
    EXPECT_EQ(text(TuPoLayout::kSoulLabel), "0/30");
    EXPECT_EQ(text(TuPoLayout::kGoldLabel), "文本87 10000");

    // Effect 18 under an invisible overlay; the panel 0.8 s later; the overlay goes with the effect.
    auto* effect = dynamic_cast<eng::Armature*>(breakEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->getScale(), 2.0f);
    EXPECT_EQ(effect->getPosition(), eng::Vec2(384, 640));
    // The overlay outlives the request without its spinner and stays until the effect ends.
    ASSERT_NE(g_pNetDelayLayer, nullptr);
    EXPECT_FALSE(g_pNetDelayLayer->isImageVisible());
    // 0.75 s lies just before the panel's 0.8 s and the next step reaches 0.85 s. The effect's 60
    // frames last 1 s, so at 1.15 s both it and the overlay are gone.
    run(0.75f);
    EXPECT_FALSE(panelShown(page));
    run(0.1f);
    EXPECT_TRUE(panelShown(page));
    EXPECT_NE(breakEffect(), nullptr) << "60 frames: still playing at 0.85 s";
    run(0.3f);
    EXPECT_EQ(breakEffect(), nullptr);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
}

// A reply counts only while a request is pending, and the first one accepted ends that state.
TEST_F(PageTest, RepliesWithoutTheirRequestChangeNothing) {
    Data::CHero* old = hero(30101, kBram, 0);
    souls(30101, 50);
    CTuPoLayer* page = openPage(old);
    ASSERT_NE(page, nullptr);
    page->ReceiveBreakInfo(kNewId);  // nothing was sent
    EXPECT_EQ(Data::g_player.GetHero(kBram), old);
    EXPECT_EQ(Data::g_player.GetHero(kNewId), nullptr);
    EXPECT_EQ(soulsHeld(30101), 50);

    ASSERT_NO_FATAL_FAILURE(sendBreak(page));
    page->ReceiveBreakInfo(kNewId);
    ASSERT_NE(Data::g_player.GetHero(kNewId), nullptr);
    EXPECT_EQ(soulsHeld(30101), 30);
    // The 30 souls left (50 - 20) are just what the next row needs, so a shortage would not stop a
    // second breakthrough; the ended request has to.
    page->ReceiveBreakInfo(kNewId + 1);  // a repeated reply
    EXPECT_EQ(Data::g_player.GetHero(kNewId + 1), nullptr);
    EXPECT_EQ(Data::g_player.GetObjectCount(Data::ET_HERO), 1u);
    EXPECT_EQ(soulsHeld(30101), 30) << "the souls are taken once";
    EXPECT_EQ(screen_.calls.size(), 2u);
}

TEST_F(PageTest, ARefusedNewFormKeepsTheOldHeroAndTakesTheOverlayAway) {
    Data::CHero* old = hero(30101, kBram, 0);
    hero(30204, 22, 1);
    souls(30101, 20);
    CTuPoLayer* page = openPage(old);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(sendBreak(page));
    // Hero 22 already stands at position 1, so the player refuses a second hero with that id. No
    // souls may be taken and no screen call made for a replacement that failed.
    page->ReceiveBreakInfo(22);  // an id the player holds
    EXPECT_EQ(Data::g_player.GetHero(kBram), old);
    EXPECT_EQ(Data::g_player.GetDeckHero(0), old);
    EXPECT_EQ(soulsHeld(30101), 20);
    EXPECT_TRUE(screen_.calls.empty());
    EXPECT_EQ(breakEffect(), nullptr);
    // Runs past the 0.8 s at which a successful breakthrough would show its panel.
    run(1.0f);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    EXPECT_FALSE(panelShown(page));
    EXPECT_NE(log().find("refused by the player, old hero kept"), std::string::npos);
}

TEST_F(PageTest, WithoutEffect18TheOverlayGoesAtOnceAndThePanelStillFollows) {
    Data::CHero* old = hero(30101, kBram, 0);
    souls(30101, 20);
    CTuPoLayer* page = openPage(old);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(sendBreak(page));
    // Both steps are needed: with the loaded data dropped but the file readable, the effect could
    // be loaded again.
    GGameDataMgr->m_EffectAnimationData.removeArmatureFile(CTuPoLayer::kBreakEffect);
    eng::FileUtils::getInstance()->setSearchPaths({});  // the effect's file cannot be read
    page->ReceiveBreakInfo(kNewId);
    // Restored right after the reply, before the panel comes up and needs its own files.
    eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
    EXPECT_EQ(breakEffect(), nullptr);
    run(2.0f / 60);
    EXPECT_EQ(g_pNetDelayLayer, nullptr) << "nothing left blocking the screen";
    // With the two frames before it this makes about 0.83 s, just past the panel's 0.8 s: its
    // delay does not depend on the effect.
    run(0.8f);
    EXPECT_TRUE(panelShown(page));
}

TEST_F(PageTest, CollectOpensTheSoulSourcesOfTheLineForTheTrainingScreen) {
    // A second form is selected, so passing on the hero's own id 30102 would show up as a wrong
    // argument below.
    CTuPoLayer* page = openPage(hero(30102, 12, 0));
    ASSERT_NE(page, nullptr);
    page->CollectBtn();
    const SPopup* open = popup(kHeroSoulSkipPopup);
    ASSERT_NE(open, nullptr);
    // The pointer form of any_cast gives null for another type instead of throwing, so the ASSERT
    // can report it.
    const auto* argument = std::any_cast<SSourceSkipOpen>(&open->argument);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(argument->id, 30101) << "the souls and their sources sit under the line's first form";
    EXPECT_EQ(argument->caller, 10);
}

}  // namespace
}  // namespace trainbreaktest
