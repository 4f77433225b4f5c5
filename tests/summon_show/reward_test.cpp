// The reward pop-up: the effect by kind, the award heroes handed to the preview when the effect
// ends, one pop-up at a time, and nothing left behind.
#include <gtest/gtest.h>

#include "engine/armature/armature.h"
#include "show_fixture.h"

namespace summonshowtest {
namespace {

// The live pop-up is read through its global pointer, which is null once it has gone. 45 frames
// last 0.75 s, so the 0.8 s wait runs 48 frames and ends just past the effect.
class Reward : public ShowTest {
protected:
    static CRewardAnimationLayer* reward() { return g_pRewardAnimationLayer; }
    // Takes the first armature among the direct children. The two bracketed texts tell a missing
    // pop-up from one without an effect when a check fails.
    static std::string effectName() {
        if (!reward()) return "<none>";
        for (eng::Node* child : reward()->getChildren())
            if (auto* armature = dynamic_cast<eng::Armature*>(child)) return armature->getArmatureName();
        return "<no effect>";
    }
    // Effects 45 and 65 play 45 frames.
    void untilEffectEnds() { seconds(0.8f); }
};

TEST_F(Reward, EmptyListPlaysEffect45AndOpensNoPreview) {
    ASSERT_TRUE(OpenPopup(kRewardAnimationPopup, std::vector<GameNet::SShowRaiseHero>{}));
    ASSERT_NE(reward(), nullptr);
    EXPECT_EQ(reward()->getParent(), scene_->getFirstNode());
    EXPECT_EQ(effectName(), "effect45");
    untilEffectEnds();
    EXPECT_EQ(reward(), nullptr);
    EXPECT_EQ(preview(), nullptr);
    frame(0.01f);
    EXPECT_EQ(overlays<CRewardAnimationLayer>(scene_->getFirstNode()), 0);
}

TEST_F(Reward, HeroListGoesToThePreviewWhenTheEffectEnds) {
    ASSERT_TRUE(OpenPopup(kRewardAnimationPopup, std::vector<GameNet::SShowRaiseHero>{hero(kPell)}));
    // A second opening while it plays replaces the list and plays the effect again.
    ASSERT_TRUE(OpenPopup(kRewardAnimationPopup, std::vector<GameNet::SShowRaiseHero>{hero(kBram), hero(kPell)}));
    EXPECT_EQ(overlays<CRewardAnimationLayer>(scene_->getFirstNode()), 1);
    // Two heroes, not three: the second list took the place of the first. No frame ran between the
    // openings, so the wait below covers the whole replay.
    ASSERT_EQ(reward()->GetHeroes().size(), 2u);
    EXPECT_EQ(preview(), nullptr) << "the preview waits for the effect";
    untilEffectEnds();
    EXPECT_EQ(reward(), nullptr);
    ASSERT_NE(preview(), nullptr);
    EXPECT_FALSE(preview()->IsSummonMode());
    // The queue still counts the hero on display: Bram is shown and Pell waits behind him.
    EXPECT_EQ(preview()->QueueSize(), 2u);
    EXPECT_EQ(text(preview()->getLayoutRoot(), CallOneLayout::kName), "Bram");
}

TEST_F(Reward, KindTwoPlaysEffect65AndKeepsItsEffect) {
    ASSERT_TRUE(OpenPopup(kRewardAnimationPopup, 2));
    ASSERT_NE(reward(), nullptr);
    EXPECT_EQ(reward()->GetEffectId(), 65);
    EXPECT_EQ(effectName(), "effect65");
    // Effect 65 is still playing, so this opening meets the live pop-up and cannot change its
    // effect. Once that one has ended, the same call creates a new pop-up with effect45.
    ASSERT_TRUE(OpenPopup(kRewardAnimationPopup, 1));
    EXPECT_EQ(reward()->GetEffectId(), 65) << "the effect chosen at creation stays";
    untilEffectEnds();
    EXPECT_EQ(reward(), nullptr);
    ASSERT_TRUE(OpenPopup(kRewardAnimationPopup, 1));
    EXPECT_EQ(effectName(), "effect45");
}

TEST_F(Reward, WithoutItsEffectThePopupHandsOnItsHeroesAndGoesAtOnce) {
    hideEffect(CRewardAnimationLayer::kEffect);
    ASSERT_TRUE(OpenPopup(kRewardAnimationPopup, std::vector<GameNet::SShowRaiseHero>{hero(kPell)}));
    // No frame has run yet: without an armature to wait for, the pop-up hands on its heroes and
    // closes within the opening call.
    EXPECT_EQ(reward(), nullptr);
    ASSERT_NE(preview(), nullptr) << "the heroes are handed on first";
    EXPECT_EQ(text(preview()->getLayoutRoot(), CallOneLayout::kName), "Pell");
    frame(0.01f);
    EXPECT_EQ(overlays<CRewardAnimationLayer>(scene_->getFirstNode()), 0);
}

}  // namespace
}  // namespace summonshowtest
