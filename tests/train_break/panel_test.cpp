// The result panel: the old form beside the new one, kept by the page and shown again for the
// next breakthrough, closed by a touch; and the skill picture helper it fills its skills with.
#include <gtest/gtest.h>

#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/doc/SkillData.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/HeroTrain/Breakthrough/BreakLayouts.h"
#include "UI/HeroTrain/Breakthrough/Breakthrough2Layer.h"
#include "break_fixture.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/ui/image_view.h"

namespace trainbreaktest {
namespace {

class PanelTest : public BreakTest {
protected:
    // Breaks the selected hero through with the souls it needs; the panel is up afterwards.
    Breakthrough2Layer* breakThrough(CTuPoLayer* page, uint64_t newId) {
        // More than the 20 or 30 souls the two sample breakthroughs need, so one helper serves
        // both.
        souls(30101, 100);
        sendBreak(page);
        page->ReceiveBreakInfo(newId);
        // Passes the panel's delay of 0.8 s and the effect's 1 s, so the overlay is gone too and a
        // tap can reach the panel.
        run(1.2f);
        // A failed check inside sendBreak does not stop this helper, so callers test the result
        // for null before using it.
        return page->ResultPanel();
    }
    // The row's tag does double duty: it finds the container, and row to row + 4 are the five
    // stars in it. The sixth star is a separate child that may be absent, which counts as not
    // shown.
    static int starsShown(Breakthrough2Layer* panel, int row) {
        eng::ui::Widget* stars = panel->getLayoutRoot()->getChildWidgetByTag(row);
        int n = 0;
        for (int i = 0; i < 5; ++i) n += stars->getChildWidgetByTag(row + i)->isVisible() ? 1 : 0;
        if (eng::Node* sixth = stars->getChildByTag(kSixthStarTag)) n += sixth->isVisible() ? 1 : 0;
        return n;
    }
    static std::string label(eng::ui::Widget* root, int tag, int child = -1) {
        eng::ui::Widget* w = root->getChildWidgetByTag(tag);
        if (w && child >= 0) w = w->getChildWidgetByTag(child);
        auto* l = dynamic_cast<eng::ui::Label*>(w);
        return l ? l->getStringValue() : "<none>";
    }
};

// The old hero has already left the player when the panel fills, so the old column rests on its
// table row and on the battle value the page saved.
TEST_F(PanelTest, ThePanelComparesTheOldFormWithTheNewOne) {
    CTuPoLayer* page = openPage(hero(30101, 11, 0, 12));
    ASSERT_NE(page, nullptr);
    Breakthrough2Layer* panel = breakThrough(page, 777);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getParent(), scene_->getSecondNode());
    eng::ui::Layout* root = panel->getLayoutRoot();
    using namespace Break2Layout;
    EXPECT_EQ(label(root, kOldName), "Bram +1");
    EXPECT_EQ(label(root, kNewName), "Bram +1");
    EXPECT_EQ(starsShown(panel, kNewStars), 2);
    EXPECT_EQ(starsShown(panel, kOldStars), 1) << "the old form one star fewer";
    // Growth per level: the old row's against the new hero's; then battle value 3 before and after.
    EXPECT_EQ(label(root, kFirstValue + 0, kOldValue), "28");
    EXPECT_EQ(label(root, kFirstValue + 0, kNewValue), "36");
    EXPECT_EQ(label(root, kFirstValue + 1, kOldValue), "4");
    EXPECT_EQ(label(root, kFirstValue + 1, kNewValue), "5");
    EXPECT_NE(label(root, kFirstValue + 3, kOldValue), "<none>");
    // The expected skill name comes from the same table row, so the check does not depend on the
    // sample's wording.
    const SHeroBaseData* bram = tables_->m_HeroBaseData.GetHeroBaseByID(30101);
    const SKillBaseData* skill = bram->getHeroSkillBase(1);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(label(root, kFirstOldSkill + 1, 1), skill->szName);
    EXPECT_FALSE(root->getChildWidgetByTag(kFirstOldSkill + 2)->isVisible()) << "Bram's slot 2 holds no skill";
    EXPECT_NE(panel->heroArmature(), nullptr);
    EXPECT_NE(panel->pictureEffect(), nullptr);
    EXPECT_NE(panel->titleEffect(), nullptr);
    EXPECT_EQ(panel->titleEffect()->getPosition(), eng::Vec2(384, 1210));
}

TEST_F(PanelTest, ATouchClosesThePanelAndTheNextBreakthroughShowsTheSameOneAgain) {
    CTuPoLayer* page = openPage(hero(30101, 11, 0));
    ASSERT_NE(page, nullptr);
    Breakthrough2Layer* first = breakThrough(page, 777);
    ASSERT_NE(first, nullptr);
    // Checked before the tap: otherwise a panel that was never shown would pass the test for a
    // null parent below.
    ASSERT_EQ(first->getParent(), scene_->getSecondNode());
    auto* store = eng::ArmatureDataManager::getInstance();
    EXPECT_TRUE(store->isFileLoaded("json/texture/ui/tx_effect19.ExportJson"));
    tapAt(eng::Vec2(100, 100));
    // The panel is detached but not destroyed. The page still holds it, which is why first can be
    // read here and compared later.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->heroArmature(), nullptr) << "its figure goes as it leaves";
    // Leaving the scene unloads the panel's effects 19 and 20; effect 18 belongs to the page and
    // stays loaded.
    EXPECT_FALSE(store->isFileLoaded("json/texture/ui/tx_effect19.ExportJson"));
    EXPECT_FALSE(store->isFileLoaded("json/texture/ui/tx_effect20.ExportJson"));

    // The reused panel has to be filled afresh: row 30102 becomes 30103, and the stars move from 1
    // and 2 to 2 and 3.
    Breakthrough2Layer* second = breakThrough(page, 778);  // Bram +1 into Bram +2
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->getParent(), scene_->getSecondNode());
    EXPECT_EQ(Data::g_player.GetHero(778)->GetID(), 30103);
    EXPECT_EQ(starsShown(second, Break2Layout::kNewStars), 3);
    EXPECT_EQ(starsShown(second, Break2Layout::kOldStars), 2);

    // The page unloads effect 18 as it leaves (a tab switch, or the screen's end).
    EXPECT_TRUE(store->isFileLoaded("json/texture/ui/tx_effect18.ExportJson"));
    // The fixture's own reference keeps the page alive here, so TearDown can still release it.
    page_->removeFromParent();
    EXPECT_FALSE(store->isFileLoaded("json/texture/ui/tx_effect18.ExportJson"));
}

// The new column comes from the hero, so it is filled even when the old row is missing; the old
// growth values and the old skill name become empty text.
TEST_F(PanelTest, WithoutTheOldFormsRowOnlyTheNewFormIsFilled) {
    Data::CHero* solvi = hero(30204, 21, 0);  // no row 30203 in the sample
    Breakthrough2Layer* panel = Breakthrough2Layer::create();
    ASSERT_NE(panel, nullptr);
    // The panel is filled directly, without a page. 0.25 stands for the saved battle value and
    // appears as "25%" in the fourth value row.
    panel->SetBreak2Info(solvi, 0.25f);
    eng::ui::Layout* root = panel->getLayoutRoot();
    using namespace Break2Layout;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(label(root, kFirstValue + i, kOldValue), "") << i;
        EXPECT_NE(label(root, kFirstValue + i, kNewValue), "") << i;
    }
    EXPECT_EQ(label(root, kFirstValue + 3, kOldValue), "25%") << "the saved value needs no row";
    EXPECT_EQ(label(root, kFirstOldSkill, 1), "");
    EXPECT_EQ(label(root, kFirstNewSkill, 1), solvi->GetSkillBaseDataByPos(0)->szName);
    EXPECT_EQ(label(root, kNewName), "Sölvi");
    // The panel was never given a parent; draining the pool lets go of it within the test.
    eng::AutoreleasePool::instance().drain();
}

TEST_F(PanelTest, TheSkillPictureNamesTheSkillInALabelItMakesWhenMissing) {
    const SKillBaseData* skill = tables_->m_HeroBaseData.GetHeroBaseByID(30101)->getHeroSkillBase(0);
    ASSERT_NE(skill, nullptr);
    eng::ui::ImageView* bare = eng::ui::ImageView::create();
    // The picture has no children yet, so the helper has to make the label, under tag 1, where
    // later calls look for it.
    ShowSkillPicAndName(bare, skill);
    auto* made = dynamic_cast<eng::ui::Label*>(bare->getChildWidgetByTag(1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getStringValue(), skill->szName);
    EXPECT_EQ(made->getPosition(), eng::Vec2(0, -70));
    EXPECT_EQ(made->getFontName(), "htm");
    EXPECT_FLOAT_EQ(made->getFontSize(), 20);
    ShowSkillPicAndName(bare, skill);
    EXPECT_EQ(bare->getChildrenCount(), 1u) << "a second call reuses the label";

    eng::ui::ImageView* other = eng::ui::ImageView::create();
    // A child that holds tag 1 but is no label has to be replaced, not joined: the count stays at
    // 1 and the tag then finds a label.
    eng::ui::ImageView* notALabel = eng::ui::ImageView::create();
    notALabel->setTag(1);
    other->addChild(notALabel);
    ShowSkillPicAndName(other, skill);
    ASSERT_NE(dynamic_cast<eng::ui::Label*>(other->getChildWidgetByTag(1)), nullptr);
    EXPECT_EQ(other->getChildrenCount(), 1u);

    // A null skill hides the picture. The next call with a skill has to show it again, since the
    // same widgets are reused.
    ShowSkillPicAndName(bare, nullptr);
    EXPECT_FALSE(bare->isVisible()) << "an empty slot shows no skill";
    ShowSkillPicAndName(bare, skill);
    EXPECT_TRUE(bare->isVisible());
    // A null picture has to be ignored; there is no result to check, only that the call returns.
    ShowSkillPicAndName(nullptr, skill);
    eng::AutoreleasePool::instance().drain();
}

}  // namespace
}  // namespace trainbreaktest
