// The skills page on the sample tables: hero 30101 has skills 1001, 1102, none and 1304; four
// evolutions open positions 0 and 1; skill level 1 costs 100, 150, 220, 300 gold by position;
// reset-purchase row 7 allows one purchase a day at VIP 0 and 1, two at VIP 2.
#include <gtest/gtest.h>

#include "Config/GameString.h"
#include "Data/doc/SkillData.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "UI/HeroTrain/Skills/SkillLayer.h"
#include "UI/HeroTrain/Skills/TrainSkillsLayouts.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "train_fixture.h"

namespace trainskillstest {
namespace {

namespace L = SkillPageLayout;

// Opens the page on hero 30101 and sets the player's points and countdown directly. The helpers
// read through g_pSkillLayer, so they need an open page.
class SkillPage : public TrainPageTest {
protected:
    // No two bytes are alike, so a cut or reordered id shows up in the payload check.
    static constexpr uint64_t kHeroId = 0x1122334455667788ull;

    // The hero gets four evolutions, which leaves position 3 with a skill but inactive, the case
    // the dimming checks need. Points should be set before this call, as the page draws its points
    // line on opening.
    SkillLayer* open(uint16_t heroLevel = 10) {
        if (!selectHero(30101, kHeroId, heroLevel, 4)) return nullptr;
        return openPage<SkillLayer>(kTrainTabSkills);
    }
    static std::string panelPath(int position, int child) {
        return std::to_string(L::kPanelFirstTag + position) + "/" + std::to_string(child);
    }
    // The button's tag also grows with the position, unlike the other children, which have the
    // same tag in each panel.
    static std::string buttonPath(int position) { return panelPath(position, L::kButtonTagBase + position); }
    std::string shownText(const std::string& path) const { return text(g_pSkillLayer->getLayoutRoot(), path); }
    bool isShown(const std::string& path) const { return shown(g_pSkillLayer->getLayoutRoot(), path); }
    eng::ui::Widget* widget(const std::string& path) const {
        return LoginLayouts::FindWidget(g_pSkillLayer->getLayoutRoot(), path);
    }
    // Changes the player's data alone; an open page shows it after its next refresh.
    void setPoints(uint32_t points, int countdown) {
        role().dwSkillPoints = points;
        role().iSkillCountDown = countdown;
    }
};

TEST_F(SkillPage, ThePointsLineFollowsThePointsAndTheCountdownThroughThePlayersClock) {
    // The cases build their expected text with this same formatter, so one literal check first
    // pins down what it yields: minutes, then seconds.
    ASSERT_EQ(Game::FormatGameString(74, {1, 5}), "1分5秒后恢复1点技能点");
    // With no points the line shows the countdown, 65 seconds as 1 and 5, 120 as 2 and 0, and the
    // buy button is up. With any points text 76 replaces it, even while a countdown of 30 is
    // running. The full mark appears at 20 points and not at 5.
    const struct {
        uint32_t points;
        int countdown;
        std::string recovery;
        bool pointsShown, fullShown, buyShown;
    } cases[] = {
        {0, 65, Game::FormatGameString(74, {1, 5}), false, false, true},
        {20, 0, Game::GameString(76), true, true, false},
        {5, 30, Game::GameString(76), true, false, false},
        {0, 120, Game::FormatGameString(74, {2, 0}), false, false, true},
    };
    setPoints(7, 10);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(g_pSkillLayer, page_) << "the registry made the page, which set its pointer";
    for (const auto& c : cases) {
        setPoints(c.points, c.countdown);
        g_pSkillLayer->SetSkillInfo();
        hooks_.RefreshSkillsPage();  // what the player's clock calls each second
        EXPECT_EQ(shownText(L::kRecovery), c.recovery) << c.points;
        EXPECT_EQ(isShown(L::kPoints), c.pointsShown) << c.points;
        if (c.pointsShown) {
            EXPECT_EQ(shownText(L::kPoints), std::to_string(c.points));
        }
        EXPECT_EQ(isShown(L::kFullPoints), c.fullShown) << c.points;
        EXPECT_EQ(isShown(L::kBuyBtn), c.buyShown) << c.points;
        // Hiding the button is not enough: it must also stop taking touches.
        EXPECT_EQ(widget(L::kBuyBtn)->isTouchEnabled(), c.buyShown) << c.points;
    }
    // The page opens with its points line drawn, before the clock's first tick.
    closePage();
    // The points are set while no page is open, and no clock call follows the opening, so the text
    // checked next was drawn by the opening itself.
    setPoints(0, 65);
    ASSERT_NE(openPage<SkillLayer>(kTrainTabSkills), nullptr);
    EXPECT_EQ(shownText(L::kRecovery), Game::FormatGameString(74, {1, 5}));
    // Gone with its page: the refreshes by name and the clock's hook do nothing.
    closePage();
    EXPECT_EQ(g_pSkillLayer, nullptr);
    hooks_.RefreshSkillsPage();
    EXPECT_TRUE(OpenPopup(kSkillPageRefresh));
}

TEST_F(SkillPage, EachPanelShowsItsSkillAndAnInactivePositionIsDimmed) {
    setPoints(3, 60);
    ASSERT_NE(open(), nullptr);
    const SKillBaseData* first = tables_->m_SkillBaseData.GetSkillBaseDataByID(1001);
    ASSERT_NE(first, nullptr);
    // Compares pointers: the page must hand out the table's own row, not a copy.
    EXPECT_EQ(g_pSkillLayer->GetSkillRow(0), first);
    EXPECT_EQ(shownText(panelPath(0, L::kName)), first->szName);
    EXPECT_EQ(shownText(panelPath(0, L::kLevel)), "Lv.1");
    EXPECT_EQ(shownText(panelPath(0, L::kCost)), "100");
    EXPECT_EQ(shownText(panelPath(0, L::kState)), first->szText);
    EXPECT_EQ(shownText(panelPath(0, L::kDescription)), GetSkillDescription(first, 1));
    // Guards the check above, which would also pass if both descriptions were empty.
    EXPECT_FALSE(GetSkillDescription(first, 1).empty());
    auto* icon = dynamic_cast<eng::ui::ImageView*>(widget(panelPath(0, L::kIcon)));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTextureFile(), "json/texture/jnm/jnm_001.png");
    EXPECT_EQ(shownText(panelPath(1, L::kCost)), "150");
    for (int position : {0, 1}) {
        EXPECT_TRUE(widget(buttonPath(position))->isBright()) << position;
        EXPECT_TRUE(widget(buttonPath(position))->isTouchEnabled()) << position;
    }
    // A position without a skill loses its whole panel, while position 3, which has a skill that
    // isn't open yet, keeps its panel with a dimmed button.
    EXPECT_FALSE(widget(std::to_string(L::kPanelFirstTag + 2))->isVisible()) << "the hero has no skill there";
    EXPECT_FALSE(widget(buttonPath(3))->isBright());
    EXPECT_FALSE(widget(buttonPath(3))->isTouchEnabled());
    EXPECT_EQ(shownText(panelPath(3, L::kState)), Game::GameString(252));
    // The model holds level 1 for this position, but an inactive skill is shown as level 0, next
    // to the cost of its first level.
    EXPECT_EQ(shownText(panelPath(3, L::kLevel)), "Lv.0");
    EXPECT_EQ(shownText(panelPath(3, L::kCost)), "300");
}

TEST_F(SkillPage, ALevelUpIsSentOnlyWhenEveryCheckPassesAndAppliedOnlyOnceQueued) {
    // Each refused case breaks one condition and meets the rest, so the answer can be traced to
    // that check. Skill level 1 has reached hero level 1: text 75. Gold 99 is one short of the
    // cost of 100: the gold box opens. No points: text 129. Without a connection no text appears
    // and the network status becomes 3.
    const struct {
        const char* what;
        uint16_t heroLevel;
        uint32_t gold;
        uint32_t points;
        bool connected;
        unsigned tip;  // 0: none
        bool goldBox;
        bool sent;
    } cases[] = {
        {"skill at the hero's level", 1, 100000, 5, true, 75, false, false},
        {"gold short", 10, 99, 5, true, 0, true, false},
        {"no points", 10, 100000, 0, true, 129, false, false},
        {"disconnected", 10, 100000, 5, false, 0, false, false},
        {"every check passes", 10, 100000, 5, true, 0, false, true},
    };
    setPoints(5, 60);
    SkillLayer* page = open(1);  // the model's levels only rise: the level-1 case comes first
    ASSERT_NE(page, nullptr);
    Data::CHero* hero = screen_.hero;
    for (const auto& c : cases) {
        hero->SetLevel(c.heroLevel);
        role().dwGold = c.gold;
        setPoints(c.points, 60);
        connected_ = c.connected;
        GameNet::g_iGameNetStatus = 0;
        console_.clear();
        sent_.clear();
        // The page is shared by all cases, so the record of opened popups is emptied with the
        // console and the sent requests; each count then belongs to one press.
        doors_.clear();
        press(widget(buttonPath(0)));
        EXPECT_EQ(tipShown(75), c.tip == 75) << c.what;
        EXPECT_EQ(tipShown(129), c.tip == 129) << c.what;
        EXPECT_EQ(doorCount(kMoneyProductPopup), c.goldBox ? 1 : 0) << c.what;
        EXPECT_EQ(GameNet::g_iGameNetStatus.load(), c.connected ? 0 : 3) << c.what;
        const auto sent = payloads(4, 3);
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.what;
        EXPECT_EQ(hero->GetSkillLvlByPos(0), c.sent ? 2 : 1) << c.what;
        // The point is taken as soon as the request is queued, but the gold is left alone, so a
        // refused press must leave both the level and the points as they were.
        EXPECT_EQ(role().dwSkillPoints, c.sent ? c.points - 1 : c.points) << c.what;
        if (!c.sent) continue;
        EXPECT_EQ(sent[0], heroIdAndByte(kHeroId, 0));
        EXPECT_EQ(role().dwGold, c.gold) << "the server takes the gold";
        EXPECT_EQ(shownText(panelPath(0, L::kLevel)), "Lv.2");
        EXPECT_EQ(shownText(panelPath(0, L::kCost)), "200");
        EXPECT_EQ(screen_.dots.at(kTrainTabSkills), hero->IsTheHeroAvailableSkillLvlUp());
        // This count is not reset between the cases, so 1 also proves that the four refused
        // presses refreshed nothing.
        EXPECT_EQ(screen_.stripRefreshes, 1);
    }
    // The position byte is the button's position; an inactive position sends nothing.
    sent_.clear();
    press(widget(buttonPath(1)));
    press(widget(buttonPath(3)));
    // Calling the handler directly goes round the disabled button, so the handler must refuse an
    // inactive position and a missing skill by itself.
    page->LevelUpSkillBtn(3);
    page->LevelUpSkillBtn(2);  // no skill there
    const auto sent = payloads(4, 3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], heroIdAndByte(kHeroId, 1));
    EXPECT_EQ(hero->GetSkillLvlByPos(1), 2);
    // Position 3 keeps the level it started with, after both the press and the direct call.
    EXPECT_EQ(hero->GetSkillLvlByPos(3), 1);
}

TEST_F(SkillPage, TheLastPointStartsTheCountdownAndBringsTheBuyButton) {
    setPoints(1, 0);
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(isShown(L::kBuyBtn));
    press(widget(buttonPath(0)));
    ASSERT_EQ(payloads(4, 3).size(), 1u);
    EXPECT_EQ(role().dwSkillPoints, 0u);
    // Spending the last point starts a countdown of 120 seconds in the player's data without
    // waiting for the server.
    EXPECT_EQ(role().iSkillCountDown, 120);
    EXPECT_TRUE(isShown(L::kBuyBtn));
    // The buy button is already up before this call; the clock's hook is run here before the
    // countdown text and the points label are checked.
    hooks_.RefreshSkillsPage();
    EXPECT_EQ(shownText(L::kRecovery), Game::FormatGameString(74, {2, 0}));
    EXPECT_FALSE(isShown(L::kPoints));
}

TEST_F(SkillPage, TheBuyButtonStopsOnlyAtTheAllowanceItself) {
    // The table allows 1 purchase at VIP 0 and 2 at VIP 2, and the button compares for equality. 1
    // used of 1 is refused with text 130, while 0 of 1 and 1 of 2 open the box, and so does 2 of
    // 1. A test for "at least" would break that last case.
    const struct {
        uint8_t used;
        uint16_t vip;
        bool box;
    } cases[] = {
        {0, 0, true},
        {1, 0, false},  // text 130
        {2, 0, true},   // above a lowered allowance: the box tells what is left
        {1, 2, true},
    };
    // No points, so the buy button is shown and takes the presses below.
    setPoints(0, 60);
    SkillLayer* page = open();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        role().bySkillBuyUsed = c.used;
        role().wVipLevel = c.vip;
        console_.clear();
        doors_.clear();
        press(widget(L::kBuyBtn));
        EXPECT_EQ(doorCount(kBuySkillPointsPopup), c.box ? 1 : 0) << int(c.used) << " at VIP " << c.vip;
        EXPECT_EQ(tipShown(130), !c.box) << int(c.used) << " at VIP " << c.vip;
    }
    // With points left the button is hidden, and a call of its handler opens nothing.
    setPoints(3, 60);
    role().bySkillBuyUsed = 0;
    doors_.clear();
    // The handler checks the points itself, so it stays quiet even with no purchase used and no
    // hidden button in the way.
    page->BuyBtn();
    EXPECT_TRUE(doors_.empty());
}

}  // namespace
}  // namespace trainskillstest

namespace trainskillstest {
namespace {

// Torvik's level limit (70) passes the skill cost table's 60 rows: a skill at 61 has no cost to
// rise further, shows no cost and is answered as a skill at the hero's level.
TEST_F(SkillPage, ASkillPastTheCostTableCannotRise) {
    setPoints(5, 60);
    Data::CHero* hero = selectHero(30403, kHeroId, 65);
    ASSERT_NE(hero, nullptr);
    // Hero level 65 is above skill level 61, so the rule about the hero's level can't be what
    // refuses the press; the absent cost row must be.
    hero->SetSkillLvlForLvlUp(0, 61, false);
    ASSERT_NE(openPage<SkillLayer>(kTrainTabSkills), nullptr);
    EXPECT_EQ(shownText(panelPath(0, L::kLevel)), "Lv.61");
    // With no row to read, the cost label is left empty instead of showing 0, which would look
    // like a free level.
    EXPECT_EQ(shownText(panelPath(0, L::kCost)), "");
    press(widget(buttonPath(0)));
    EXPECT_TRUE(tipShown(75));
    EXPECT_TRUE(payloads(4, 3).empty());
    EXPECT_EQ(hero->GetSkillLvlByPos(0), 61);
    // The refusal comes before anything is spent, so all five points remain.
    EXPECT_EQ(role().dwSkillPoints, 5u);
}

}  // namespace
}  // namespace trainskillstest
