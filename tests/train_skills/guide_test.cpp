// The pages' guide steps: the skill button at step 1180 and the all-steps button at a step of
// group 48 move the guide on (its report goes out) before their own checks.
#include <gtest/gtest.h>

#include "UI/HeroTrain/Skills/ShengGeProLayer.h"
#include "UI/HeroTrain/Skills/SkillLayer.h"
#include "train_fixture.h"

namespace trainskillstest {
namespace {

class PageGuide : public TrainPageTest {
protected:
    // Shows the mask of `id` as the page's screen would.
    static void showStep(uint16_t id) {
        g_GuideId = id;
        g_bInTheSameLayer = 1;
        g_AddGrayLayer();
    }
};

TEST_F(PageGuide, TheSkillButtonAtStep1180MovesTheGuideOn) {
    loadGuide({{1180, 1, 10, 0, 0, "Raise the skill.", 560, 300, 0, 1}, {1181, 0, 16, 0, 1, "Done.", 384, 640, 0, 0}});
    role().dwSkillPoints = 5;
    ASSERT_NE(selectHero(30101, 77, 10), nullptr);
    SkillLayer* page = openPage<SkillLayer>(kTrainTabSkills);
    ASSERT_NE(page, nullptr);
    showStep(1180);
    ASSERT_NE(g_pGrayBackground, nullptr);
    page->LevelUpSkillBtn(0);
    EXPECT_EQ(guideReports().size(), 1u) << "the mask moved on and reported";
    EXPECT_EQ(payloads(4, 3).size(), 1u);
    // Another step: the button leaves the guide alone.
    sent_.clear();
    loadGuide({{1177, 1, 10, 0, 0, "Points refill.", 384, 640, 0, 0}});
    showStep(1177);
    page->LevelUpSkillBtn(0);
    EXPECT_TRUE(guideReports().empty());
}

TEST_F(PageGuide, TheAllStepsButtonAtGroup48MovesTheGuideOnEvenWhenRefused) {
    loadGuide({{1506, 1, 10, 0, 0, "Every step at once.", 384, 250, 48, 1},
               {1507, 1, 10, 0, 0, "The rite is done.", 384, 640, 49, 0}});
    ASSERT_NE(selectHero(30101, 78, 20), nullptr);
    CShengGeProLayer* page = openPage<CShengGeProLayer>(kTrainTabShengGe);
    ASSERT_NE(page, nullptr);
    showStep(1506);
    page->ShengGeAll();  // no material: text 109, but the step was done
    EXPECT_EQ(guideReports(), std::vector<int>{1507}) << "the mask moved on to the next step and reported it";
    EXPECT_TRUE(tipShown(109));
    sent_.clear();
    showStep(1506);
    page->ShengGeBtn();
    EXPECT_TRUE(guideReports().empty()) << "only the all-steps button belongs to the step";
}

}  // namespace
}  // namespace trainskillstest
