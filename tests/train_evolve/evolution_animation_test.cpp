// The evolution animation: the spiral of the spent materials, the flash of the last one, the
// result panel and the closing tap; a missing effect or no material never stalls it.
#include <gtest/gtest.h>

#include <cmath>

#include "Data/doc/EquipData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/SkillData.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "UI/Common/HeroDisplay.h"
#include "evolve_fixture.h"

namespace trainevolvetest {
namespace {

using namespace EvolutionCircleLayout;

// Adds the helpers that start the show without the page and find its icons. The effect rows it
// edits belong to tables_, which the static rows() reads too, so it is shared by the tests and
// each edit must be undone.
class AnimationTest : public EvolveTest {
protected:
    // Puts the saved armature names back before the base class tears down; otherwise later tests
    // would find the effect still missing.
    void TearDown() override {
        for (const auto& h : hidden_) h.first->szArmatureName = h.second;
        EvolveTest::TearDown();
    }
    // Makes an effect unloadable by pointing its row at a name with no armature. The old pointer
    // is kept for TearDown, which restores from front to back: hide an id once per test, or the
    // second entry puts the fake name back.
    void hideEffect(int id) {
        strEffectAnimation* row = tables_->m_EffectAnimationData.GetEffectAnimation(id);
        ASSERT_NE(row, nullptr);
        hidden_.push_back({row, row->szArmatureName});
        row->szArmatureName = "no_such_armature";
    }
    // Keeps the order of the ids, which matters because the last material is the one that flashes.
    static std::vector<const SItemBaseData*> rows(std::initializer_list<int> ids) {
        std::vector<const SItemBaseData*> out;
        for (int id : ids) out.push_back(tables_->m_ItemBaseData.GetItemBaseByID(id));
        return out;
    }
    // Adds the layer to the root scene's second node, where animation() searches. A function that
    // returns a value can't use ASSERT, so callers must check for null themselves.
    EvolutionAnimationLayer* show(uint64_t heroId, const std::vector<const SItemBaseData*>& spent) {
        EvolutionAnimationLayer* layer = EvolutionAnimationLayer::create(heroId, spent);
        EXPECT_NE(layer, nullptr);
        if (layer) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
        return layer;
    }
    // The spiralling icons, in the order they were added.
    static std::vector<eng::ui::ImageView*> icons(EvolutionAnimationLayer* layer) {
        // The icons share the layout root with other children, so they are told apart by the frame
        // picture they carry; the material's own picture is a child with tag 1.
        std::vector<eng::ui::ImageView*> out;
        for (eng::Node* child : layer->getLayoutRoot()->getChildren()) {
            auto* icon = dynamic_cast<eng::ui::ImageView*>(child);
            if (icon && icon->getTextureFile() == "json/texture/pic/pic_qianghua_009.png") out.push_back(icon);
        }
        return out;
    }
    void tap() { director()->getTouchDispatcher()->tap(eng::Vec2(384, 640)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame(1.0f / 60);
    }
    std::vector<std::pair<strEffectAnimation*, const char*>> hidden_;
};

// Follows the whole show for the largest case here, four icons, and fixes the frame on which each
// stage gives way to the next.
TEST_F(AnimationTest, FourMaterialsStartAtTheQuarterAnglesAndOnlyTheLastFlashes) {
    hero(kBram, 501, 10, 1);
    EvolutionAnimationLayer* layer = show(501, rows({60101, 60102, 60103, 60104}));
    ASSERT_NE(layer, nullptr);
    const std::vector<eng::ui::ImageView*> spiral = icons(layer);
    ASSERT_EQ(spiral.size(), 4u);
    // A start is centre + 350 * (sin a, cos a) around (384, 623). For a = pi that is (384, 273),
    // for pi/2 it is (734, 623), so each icon starts a quarter turn from the one before.
    const float starts[4][2] = {{384, 623 - 350}, {384 + 350, 623}, {384, 623 + 350}, {384 - 350, 623}};  // pi, pi/2, 0, -pi/2
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(spiral[i]->getPositionX(), starts[i][0], 0.01) << i;
        EXPECT_NEAR(spiral[i]->getPositionY(), starts[i][1], 0.01) << i;
        EXPECT_EQ(spiral[i]->getTag() == EvolutionAnimationLayer::kLastIconTag, i == 3) << i;
        auto* picture = dynamic_cast<eng::ui::ImageView*>(spiral[i]->getChildWidgetByTag(1));
        ASSERT_NE(picture, nullptr);
        char expected[64];
        std::snprintf(expected, sizeof expected, "json/texture/daoju/daoju_%03d.png", 11 + i);
        EXPECT_EQ(picture->getTextureFile(), expected) << "the material's own picture";
    }
    // Step k adds k/480 to the progress sum, the first frame being k = 0. After k = 87 the sum is
    // 87 * 88 / 960 = 7.975, just short of the duration 8; k = 88 brings it to 8.16 and ends the
    // spiral. Hence 88 frames here and one more below.
    frames(88);  // the first step and 87 more: still spiralling
    EXPECT_EQ(icons(layer).size(), 4u);
    EXPECT_EQ(layer->getLayoutRoot()->getNodeByTag(EvolutionAnimationLayer::kFlashTag), nullptr);
    frames(1);
    EXPECT_TRUE(icons(layer).empty()) << "every icon removed itself at the centre";
    int flashes = 0;
    for (eng::Node* node : layer->getLayoutRoot()->getNodes()) flashes += node->getTag() == EvolutionAnimationLayer::kFlashTag;
    EXPECT_EQ(flashes, 1) << "only the last icon flashes";
    EXPECT_FALSE(layer->resultShown());
    // Ten frames more than the flash needs, so the check doesn't depend on the exact frame on
    // which the result opens.
    frames(40);  // effect 14 runs 30 frames
    EXPECT_EQ(layer->getLayoutRoot()->getNodeByTag(EvolutionAnimationLayer::kFlashTag), nullptr);
    EXPECT_TRUE(layer->resultShown());
    EXPECT_NE(layer->getLayoutRoot()->getNodeByTag(EvolutionAnimationLayer::kResultEffectTag), nullptr) << "effect 16";
    EXPECT_TRUE(screen_.called("aura"));
}

// A tap must not cut the show short, yet one tap must be enough once the result is up.
TEST_F(AnimationTest, TapsDuringTheSpiralDoNothingAndTheFirstTapAfterTheResultCloses) {
    hero(kBram, 501, 10, 1);
    EvolutionAnimationLayer* layer = show(501, rows({60101}));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(icons(layer).size(), 1u);
    EXPECT_EQ(icons(layer)[0]->getTag(), EvolutionAnimationLayer::kLastIconTag) << "one material: it flashes";
    // The tenth tap comes after 90 frames, when the 89-frame spiral is over and the flash has
    // begun, so the loop covers both stages. It stops at 100 frames, before the 30-frame flash can
    // finish.
    for (int i = 0; i < 10; ++i) {
        tap();
        frames(10);
    }
    EXPECT_EQ(animation(), layer) << "taps while spiralling are taken and ignored";
    frames(60);
    ASSERT_TRUE(layer->touchClose());
    // Proves the effect was loaded while the show ran; without this the zero checked after closing
    // would also hold for an effect that was never loaded.
    EXPECT_EQ(tables_->m_EffectAnimationData.GetEffectAnimation(EvolutionAnimationLayer::kResultEffect)->wLoadState, 1);
    tap();
    frame(1.0f / 60);
    EXPECT_EQ(animation(), nullptr);
    for (int id : {EvolutionAnimationLayer::kFlashEffect, EvolutionAnimationLayer::kBackEffect, EvolutionAnimationLayer::kResultEffect})
        EXPECT_EQ(tables_->m_EffectAnimationData.GetEffectAnimation(id)->wLoadState, 0) << "effect " << id << " unloaded";
}

// The result normally waits for the last icon's flash. Both cases take that signal away, and the
// layer must still reach a state in which a tap can close it.
TEST_F(AnimationTest, NoSpentMaterialOrAMissingFlashShowsTheResultAtOnce) {
    hero(kBram, 501, 10, 1);
    EvolutionAnimationLayer* none = show(501, {});
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->resultShown());
    EXPECT_TRUE(none->touchClose());
    none->removeFromParentAndCleanup(true);

    hideEffect(EvolutionAnimationLayer::kFlashEffect);
    EvolutionAnimationLayer* layer = show(501, rows({60101, 60104}));
    ASSERT_NE(layer, nullptr);
    // The icons still need their 89 frames; what falls away is the flash. With it, the result
    // would not yet be up at frame 90.
    frames(90);
    EXPECT_TRUE(layer->resultShown()) << "no effect 14 to wait for";
    EXPECT_TRUE(layer->touchClose());
}

TEST_F(AnimationTest, TheResultShowsNamesValuesGainsAndANewSkillOnlyWhenOneWasActivated) {
    // The first evolution at level 10 brings no skill; the step from 3 to 4 at level 40 activates
    // one, so the skill panel is seen both hidden and filled.
    const struct {
        int evoBefore;
        uint16_t level;
        bool newSkill;
    } cases[] = {{0, 10, false}, {3, 40, true}};
    uint64_t uid = 600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.evoBefore);
        // Clears what the previous case left. animation() returns the first layer it finds, so an
        // old one would be taken for the new. The child list is copied because removing nodes
        // changes it during the loop.
        closePage();
        for (eng::Node* node : std::vector<eng::Node*>(scene_->getSecondNode()->getChildren()))
            node->removeFromParentAndCleanup(true);
        Data::g_player.ReloadAllData();
        role().wLevel = 35;
        role().dwGold = 100000;
        Data::CHero* h = hero(kBram, ++uid, c.level, c.evoBefore);
        material(kSunstone, ++uid, 20);
        material(kStarshard, ++uid, 5);
        CEvolutionLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        press(page->evolveButton());
        // The null body is enough: the hero and the materials come from the request the page has
        // pending.
        GameNet::Recv_NGH_HERO_EVOLUTION(nullptr);
        EvolutionAnimationLayer* layer = animation();
        ASSERT_NE(layer, nullptr);
        frames(200);
        ASSERT_TRUE(layer->resultShown());
        eng::ui::Widget* panel = layer->resultPanel();

        // By now the hero has evolved, so the old name is built from the earlier count, while the
        // new one is read from the hero as it stands.
        auto* before = eng::ui::Label::create();
        SetHeroNameEvoShow(before, h->GetHeroName(), h->GetEvoShowLvlByEvoTimes(c.evoBefore));
        auto* after = eng::ui::Label::create();
        SetHeroNameEvoShow(after, h);
        EXPECT_EQ(text(panel->getChildWidgetByTag(kNameBefore)), before->getStringValue());
        EXPECT_EQ(text(panel->getChildWidgetByTag(kNameAfter)), after->getStringValue());
        EXPECT_NE(before->getStringValue(), after->getStringValue());
        // The values the page worked out before the request; it refills for the next step after.
        eng::ui::Widget* hpRow = panel->getChildWidgetByTag(kFirstValueRow);
        EXPECT_EQ(text(hpRow->getChildWidgetByTag(kValueAfter)), std::to_string(static_cast<int>(h->GetBattlePropValue(0))));
        EXPECT_EQ(text(hpRow->getChildWidgetByTag(kValueGain)),
                  "+" + std::to_string(static_cast<int>(h->GetAddedValForEvolution(0, c.evoBefore + 1))));

        EXPECT_EQ(layer->newSkill()->isVisible(), c.newSkill);
        if (c.newSkill) {
            const SKillBaseData* skill = h->GetSkillBaseDataByPos(1);
            ASSERT_NE(skill, nullptr);
            EXPECT_EQ(text(layer->newSkill()->getChildWidgetByTag(kSkillName)), skill->szName);
        }
    }
}

// The layer may use neither the page nor the training screen once it runs: both are taken away
// right after it opens, before the first frame of the spiral.
TEST_F(AnimationTest, TheShowOutlivesThePageAndTheTrainingScreen) {
    hero(kBram, 501, 10);
    material(kSunstone, 9001, 2);
    material(kStarshard, 9002, 1);
    CEvolutionLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    press(page->evolveButton());
    GameNet::Recv_NGH_HERO_EVOLUTION(nullptr);
    EvolutionAnimationLayer* layer = animation();
    ASSERT_NE(layer, nullptr);
    closePage();
    g_pHeroTrainLayer = nullptr;
    // More than the 89 frames of the spiral and 30 of the flash together, so the result must be
    // up.
    frames(150);
    EXPECT_TRUE(layer->resultShown()) << "the copied materials played without the page";
    EXPECT_EQ(text(layer->resultPanel()->getChildWidgetByTag(kNameAfter)).empty(), false);
    tap();
    frame(1.0f / 60);
    EXPECT_EQ(animation(), nullptr);
}

}  // namespace
}  // namespace trainevolvetest
