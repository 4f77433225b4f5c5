// The ShengGe page on the sample tables: ten levels; level 1 takes 5 steps of 3 of item 201 and
// gives +2% HP, +2% attack, +1.5% defence; level 2 takes 5 steps of 4.
#include <gtest/gtest.h>

#include "Config/GameString.h"
#include "Data/doc/DailyTaskData.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/HeroTrain/Skills/ShengGeProLayer.h"
#include "UI/HeroTrain/Skills/TrainSkillsLayouts.h"
#include "engine/armature/armature.h"
#include "engine/ui/bar_widgets.h"
#include "train_fixture.h"

namespace trainskillstest {
namespace {

namespace L = ShengGePageLayout;

// Opens the page on hero 30101 with a chosen level, progress and pile, then reads back the
// widgets, the bag and the running effects. The helpers look through g_pShengGeProLayer, so they
// may be called only while a page is open.
class ShengGePage : public TrainPageTest {
protected:
    // Eight different bytes, so a payload with a shortened id or a wrong byte order can't match
    // the expected one.
    static constexpr uint64_t kHeroId = 0x0102030405060708ull;
    static constexpr uint64_t kItemId = 9001;

    // Level, progress and pile are set before the page is opened, so its first drawing already
    // shows them. A pile of 0 puts no item in the bag at all. A null result means a step of the
    // setup failed, and callers must assert on it before using the helpers.
    CShengGeProLayer* open(uint16_t level, uint16_t progress, int pile) {
        Data::CHero* hero = selectHero(30101, kHeroId, 20);
        if (!hero) return nullptr;
        hero->SetShengGeLvl(level);
        hero->SetShengGeProgress(progress);
        if (pile > 0 && !ownItem(CShengGeProLayer::kMaterialItemId, kItemId, static_cast<uint16_t>(pile))) return nullptr;
        return openPage<CShengGeProLayer>(kTrainTabShengGe);
    }
    std::string shownText(const std::string& path) const { return text(g_pShengGeProLayer->getLayoutRoot(), path); }
    bool isShown(const std::string& path) const { return shown(g_pShengGeProLayer->getLayoutRoot(), path); }
    eng::ui::Widget* widget(const std::string& path) const {
        return LoginLayouts::FindWidget(g_pShengGeProLayer->getLayoutRoot(), path);
    }
    static std::string bonus(const char* panel, int k) { return std::string(panel) + "/" + std::to_string(L::kBonusFirstTag + k); }
    // Gives -1 when the widget is absent or is no loading bar, so a broken path can't pass for an
    // empty bar.
    float barPercent() const {
        auto* bar = dynamic_cast<eng::ui::LoadingBar*>(widget(L::kProgressBar));
        return bar ? bar->getPercent() : -1.f;
    }
    // Gives -1 when the bag holds no such item, which keeps a removed stack apart from a stack of
    // 0.
    static int pile() {
        const Data::CItem* item = Data::g_player.GetBag().getItemInBagById(CShengGeProLayer::kMaterialItemId);
        return item ? item->GetPileNum() : -1;
    }
    // Effects are told from the page's other nodes by their type: each armature listed by the
    // layout root counts as one running effect.
    int effects() const {
        int n = 0;
        for (eng::Node* node : g_pShengGeProLayer->getLayoutRoot()->getNodes()) n += dynamic_cast<eng::Armature*>(node) ? 1 : 0;
        return n;
    }
};

TEST_F(ShengGePage, LevelZeroShowsNoBonusesAndTheFirstLevelsSteps) {
    ASSERT_NE(open(0, 0, 20), nullptr);
    for (int k = 0; k < L::kBonuses; ++k) EXPECT_EQ(shownText(bonus(L::kCurrentPanel, k)), "+0%") << k;
    EXPECT_EQ(shownText(bonus(L::kNextPanel, 0)), "+2%");
    EXPECT_EQ(shownText(bonus(L::kNextPanel, 1)), "+2%");
    // The row's 1.5% is shown as +1%: the label drops the fraction.
    EXPECT_EQ(shownText(bonus(L::kNextPanel, 2)), "+1%");
    EXPECT_EQ(shownText(L::kLevel), "0");
    EXPECT_EQ(shownText(L::kNextLevel), "1");
    EXPECT_EQ(shownText(L::kProgress), "0/5");
    EXPECT_EQ(barPercent(), 0.f);
    EXPECT_EQ(shownText(L::kOwned), "20");
    EXPECT_EQ(shownText(L::kStepCost), "3");
    // Five steps still to go at 3 each make 15.
    EXPECT_EQ(shownText(L::kAllCost), "15");
    EXPECT_TRUE(isShown(L::kNextPanel));
    EXPECT_FALSE(isShown(L::kMaxMark));
}

TEST_F(ShengGePage, AStepOrAllStepsAreSentAndAppliedWithTheMaterialLowered) {
    // The next level needs 5 steps of 3 and the pile starts at 20. One step from progress 2 gives
    // 3 and leaves 17. One step from progress 4 fills the level, so the level becomes 1 and
    // progress returns to 0. All steps from progress 2 pay for the three that are left, 3 x 3 = 9,
    // and leave 11.
    const struct {
        const char* what;
        uint16_t progress;
        const char* button;
        uint8_t mode;
        int level, progressAfter, pileAfter;
    } cases[] = {
        {"one step of five", 2, L::kOneStepBtn, 0, 0, 3, 17},
        {"the last step", 4, L::kOneStepBtn, 0, 1, 0, 17},
        {"all steps from two of five", 2, L::kAllStepsBtn, 1, 1, 0, 11},
    };
    CShengGeProLayer* page = open(0, 0, 20);
    ASSERT_NE(page, nullptr);
    Data::CHero* hero = screen_.hero;
    CEveryDayUIData* daily = CEveryDayUIData::SharedBaseData();
    // Fills the daily task slots; the checks below need slot 13 to hold a task, or the count of
    // rites would prove nothing.
    daily->initializeDataFromServer();
    ASSERT_NE(daily->getSlot(13), nullptr);
    ASSERT_NE(daily->getSlot(13)->iTaskId, 0) << "the sample tables give a level-35 player a task of kind 13";
    const int before = daily->getSlot(13)->cProgress;
    for (const auto& c : cases) {
        hero->SetShengGeLvl(0);
        hero->SetShengGeProgress(c.progress);
        Data::g_player.GetBag().getItemInBagById(CShengGeProLayer::kMaterialItemId)->SetPileNum(20);
        // The hero and the pile were put back behind the open page, so the page has to read them
        // again before the button is pressed.
        page->SetShengGeInfo();
        sent_.clear();
        press(widget(c.button));
        const auto sent = payloads(4, 9);
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0], heroIdAndByte(kHeroId, c.mode)) << c.what;
        EXPECT_EQ(hero->GetShengGeLvl(), c.level) << c.what;
        EXPECT_EQ(hero->GetShengGeProgress(), c.progressAfter) << c.what;
        EXPECT_EQ(pile(), c.pileAfter) << c.what;
        EXPECT_EQ(shownText(L::kOwned), std::to_string(c.pileAfter)) << c.what;
        EXPECT_EQ(shownText(L::kLevel), std::to_string(c.level)) << c.what;
    }
    // After the level rose the page shows level 2's row.
    EXPECT_EQ(shownText(L::kNextLevel), "2");
    EXPECT_EQ(shownText(L::kProgress), "0/5");
    EXPECT_EQ(shownText(L::kStepCost), "4");
    // The last case ended at level 1, so the page now offers level 2: five steps of 4 make 20.
    EXPECT_EQ(shownText(L::kAllCost), "20");
    EXPECT_EQ(shownText(bonus(L::kCurrentPanel, 2)), "+1%");
    EXPECT_GT(hero->GetShengGeBonus(0), 0.f) << "the model's bonus follows the level";
    // Three cases with one press each. The all-steps press counts once, although it pays for three
    // steps.
    EXPECT_EQ(daily->getSlot(13)->cProgress, before + 3) << "each press counts one ShengGe rite";
    // The daily data is one shared object, so it is emptied here to keep its tasks out of later
    // tests.
    daily->clearData();
}

TEST_F(ShengGePage, TheExactPileIsSpentToNothingAndTheEmptyBagRefusesBothButtons) {
    // Two of five steps are done, so all steps cost 3 x 3 = 9, exactly the pile.
    CShengGeProLayer* page = open(0, 2, 9);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetAllCost(), 9);
    press(widget(L::kAllStepsBtn));
    ASSERT_EQ(payloads(4, 9).size(), 1u);
    EXPECT_EQ(pile(), -1) << "a pile of 0 is no item";
    EXPECT_EQ(shownText(L::kOwned), "0");
    sent_.clear();
    // The console is emptied before each press, so a tip left from an earlier press can't satisfy
    // the next check.
    console_.clear();
    for (const char* button : {L::kOneStepBtn, L::kAllStepsBtn}) {
        press(widget(button));
        EXPECT_TRUE(tipShown(109)) << button;
        console_.clear();
    }
    // A pile below one step's cost is refused the same way.
    ownItem(CShengGeProLayer::kMaterialItemId, kItemId + 1, 3);
    page->SetShengGeInfo();
    // The all-steps press raised the hero to level 1, where a step costs 4. The new pile of 3 is
    // one short, the closest refusal there is.
    EXPECT_EQ(page->GetStepCost(), 4);
    press(widget(L::kOneStepBtn));
    EXPECT_TRUE(tipShown(109));
    EXPECT_TRUE(payloads(4, 9).empty());
    EXPECT_EQ(pile(), 3);
}

TEST_F(ShengGePage, AtTheTopBothButtonsShowText108) {
    ASSERT_NE(open(10, 0, 50), nullptr);
    EXPECT_TRUE(isShown(L::kMaxMark));
    EXPECT_FALSE(isShown(L::kNextPanel));
    EXPECT_FALSE(isShown(L::kProgress));
    EXPECT_FALSE(isShown(L::kProgressBar));
    // At the top the page shows 0 as owned although the bag holds 50; the pile itself must stay
    // untouched, as the last check confirms.
    EXPECT_EQ(shownText(L::kOwned), "0");
    EXPECT_EQ(shownText(L::kLevel), "10");
    EXPECT_EQ(shownText(bonus(L::kCurrentPanel, 0)), "+20%");
    for (const char* button : {L::kOneStepBtn, L::kAllStepsBtn}) {
        console_.clear();
        press(widget(button));
        EXPECT_TRUE(tipShown(108)) << button;
    }
    EXPECT_TRUE(payloads(4, 9).empty());
    EXPECT_EQ(pile(), 50);
}

TEST_F(ShengGePage, NothingChangesWhileDisconnected) {
    ASSERT_NE(open(0, 2, 20), nullptr);
    connected_ = false;
    // Set to 0 first, so the 3 read below must come from the presses.
    GameNet::g_iGameNetStatus = 0;
    press(widget(L::kAllStepsBtn));
    press(widget(L::kOneStepBtn));
    EXPECT_TRUE(payloads(4, 9).empty());
    EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3);
    EXPECT_EQ(screen_.hero->GetShengGeLvl(), 0);
    // Without a connection neither the hero nor the pile may move, because the page changes the
    // model only together with a request that goes out.
    EXPECT_EQ(screen_.hero->GetShengGeProgress(), 2);
    EXPECT_EQ(pile(), 20);
}

TEST_F(ShengGePage, TheEffectRemovesItselfAndOpensTheGuidesNextStep) {
    loadGuide({{1507, 0, 10, 0, 1, "The rite is done.", 384, 640, 49, 0}});
    // The guide stands on the step before the page opens, so the step is already waiting when the
    // effect starts.
    g_GuideId = 1507;
    g_bInTheSameLayer = 1;  // the step is the current screen's
    ASSERT_NE(open(0, 0, 20), nullptr);
    press(widget(L::kOneStepBtn));
    ASSERT_EQ(payloads(4, 9).size(), 1u);
    EXPECT_EQ(effects(), 1);
    EXPECT_EQ(g_pGrayBackground, nullptr) << "the guide waits for the effect";
    // One second is enough for the effect to end. It then takes itself off the page, and the
    // guide's mask comes up.
    run(1.0f);
    EXPECT_EQ(effects(), 0);
    EXPECT_NE(g_pGrayBackground, nullptr);
}

}  // namespace
}  // namespace trainskillstest
