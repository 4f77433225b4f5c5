// The skills and ShengGe pages in the real training screen: opened by the screen's tabs through
// the registry, sending their requests and telling the screen's dots, and gone with the screen.
#include <gtest/gtest.h>

#include "Data/role/Item.h"
#include "UI/HeroTrain/Skills/ShengGeProLayer.h"
#include "UI/HeroTrain/Skills/SkillLayer.h"
#include "UI/HeroTrain/Skills/TrainSkillsLayouts.h"
#include "UI/HeroTrain/Skills/TrainSkillsPages.h"
#include "engine/armature/armature_data_manager.h"
#include "hero_train/train_fixture.h"

namespace trainskillstest {
namespace {

using namespace Dunmarrow;
using herotraintest::kTorvik;

// Builds on the training screen's own fixture instead of TrainPageTest, so the pages are reached
// by the real tabs and hang under the real layout root.
class InScreen : public herotraintest::TrainTest {};

// The armature store is asked about these files by path, so each string must match the path its
// page loads, letter for letter.
constexpr char kSkillEffectFile[] = "json/texture/ui/tx_coin.ExportJson";       // effect 11
constexpr char kShengGeEffectFile[] = "json/texture/ui/tx_effect61.ExportJson";  // effect 61

// Counts the nodes listed by the layout root that carry the page tag. A count of 1 after a tab
// change means the former page was taken out of the tree, not just covered by the new one.
int pagesUnderTag(const CHeroTrainLayer& screen) {
    int n = 0;
    for (const eng::Node* node : screen.getLayoutRoot()->getNodes()) n += node->getTag() == CHeroTrainLayer::kPageTag ? 1 : 0;
    return n;
}

TEST_F(InScreen, SkillsAndShengGeTabsPlayInTheRealScreen) {
    // Must run before open(): the screen gets its pages from the registry, and the skills page is
    // already expected once open() returns.
    RegisterTrainSkillsPages();
    role().wLevel = 35;
    role().dwSkillPoints = 5;
    role().iSkillCountDown = 60;
    Data::CHero* hero = addHero(kTorvik, 5002, 10, 1);
    ASSERT_NE(hero, nullptr);
    Data::CItem* material = Data::CItem::CreateItem(CShengGeProLayer::kMaterialItemId, 8002);
    ASSERT_NE(material, nullptr);
    ASSERT_TRUE(Data::g_player.PutItem(material));
    // One ShengGe step costs 3 at level 0, so the pile of 20 must read 17 after the single press
    // below.
    material->SetPileNum(20);

    CHeroTrainLayer* screen = open(5002, 1);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(g_pSkillLayer, nullptr);
    EXPECT_EQ(screen->page(1), g_pSkillLayer);
    EXPECT_EQ(g_pSkillLayer->getParent(), screen->getLayoutRoot());
    eng::ui::Widget* skills = g_pSkillLayer->getLayoutRoot();
    EXPECT_EQ(labelText(LoginLayouts::FindWidget(skills, "7/6")), "Lv.1");
    touch(LoginLayouts::FindWidget(skills, "7/100"));
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].type, 4);
    EXPECT_EQ(sent_[0].id, 3);
    EXPECT_EQ(sent_[0].payload, levelUp(5002, 0));
    // The test delivers no server reply between the touch and these checks, so the new level and
    // the spent point come from the page itself as it sends the request.
    EXPECT_EQ(hero->GetSkillLvlByPos(0), 2);
    EXPECT_EQ(role().dwSkillPoints, 4u);
    EXPECT_EQ(shown(screenWidget("51/1")), hero->IsTheHeroAvailableSkillLvlUp()) << "the skills tab's dot";
    auto* store = eng::ArmatureDataManager::getInstance();
    EXPECT_TRUE(store->isFileLoaded(kSkillEffectFile));

    screen->ShiftFuncBtn(4);
    ASSERT_NE(g_pShengGeProLayer, nullptr);
    EXPECT_EQ(g_pShengGeProLayer->getParent(), screen->getLayoutRoot());
    // The global pointer still names the page while it has no parent; going back to tab 1 below
    // must attach it again.
    EXPECT_EQ(g_pSkillLayer->getParent(), nullptr) << "the skills page is kept, detached";
    EXPECT_EQ(pagesUnderTag(*screen), 1);
    sent_.clear();
    touch(LoginLayouts::FindWidget(g_pShengGeProLayer->getLayoutRoot(), ShengGePageLayout::kOneStepBtn));
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].id, 9);
    EXPECT_EQ(sent_[0].payload, levelUp(5002, 0));
    EXPECT_EQ(hero->GetShengGeProgress(), 1);
    EXPECT_EQ(material->GetPileNum(), 17);
    EXPECT_TRUE(store->isFileLoaded(kShengGeEffectFile));

    // Leaving the ShengGe page unloads its effect; the skills page's goes with the page.
    screen->ShiftFuncBtn(1);
    EXPECT_EQ(g_pSkillLayer->getParent(), screen->getLayoutRoot());
    EXPECT_EQ(pagesUnderTag(*screen), 1);
    EXPECT_FALSE(store->isFileLoaded(kShengGeEffectFile));
    EXPECT_TRUE(store->isFileLoaded(kSkillEffectFile));
    Game::CRootScene::ReleaseInterface(Game::UILT_HeroTrain);
    // The checks on the released screen wait for one frame, which gives the teardown time to
    // finish.
    frame(1.0f / 60);
    EXPECT_FALSE(store->isFileLoaded(kSkillEffectFile));
    EXPECT_EQ(g_pSkillLayer, nullptr);
    EXPECT_EQ(g_pShengGeProLayer, nullptr);
    // With both page pointers null, the clock's hook must return quietly and the refresh opened by
    // name must still report success.
    hooks_.RefreshSkillsPage();  // the clock after the screen went: nothing
    EXPECT_TRUE(OpenPopup(kSkillPageRefresh));
}

}  // namespace
}  // namespace trainskillstest
