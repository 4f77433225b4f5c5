// The hero display helpers: star rows and positions with the numbers of the row rule, names
// with the evolution level, the body placements, the aura and the pulsing scale; the cell group.
#include <gtest/gtest.h>

#include <memory>

#include "Data/role/Hero.h"
#include "UI/Common/HeroDisplay.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "home_fixture.h"

namespace homebarstest {
namespace {

using eng::ui::ImageView;

// The sixth star is made by the helper under test and is not in the array, so the fixture finds it
// through the parent by its tag.
class HeroDisplay : public HomeTest {
protected:
    // Five stars under a fresh parent, as a layout gives them.
    void makeStars() {
        // A new parent per call keeps the cases apart: the stars of the case before, its sixth
        // star included, stay under the old parent, where shownX and sixthStars no longer look.
        parent_ = eng::ui::Widget::create();
        scene_->addChild(parent_);
        for (int i = 0; i < 5; ++i) {
            stars_[i] = ImageView::create(kQualityStarPicture);
            // The sixth-star test expects height 40, scale 0.8 and z-order 3 again on the star the
            // helper makes, so these numbers and that test change together.
            stars_[i]->setPositionY(40);
            stars_[i]->setScale(0.8f);
            parent_->addChild(stars_[i], 3);
        }
    }
    // Reads the x of the visible stars in array order, not left to right, so the result also tells
    // which star went where. Stars from index n on are not looked at: with n = 3, stars 3 and 4
    // are skipped. Needs makeStars first, as the pointers are null until then.
    std::vector<float> shownX(int n) const {
        std::vector<float> xs;
        for (int i = 0; i < std::min(n, 5); ++i) {
            if (stars_[i]->isVisible()) xs.push_back(stars_[i]->getPositionX());
        }
        if (n == 6) {
            auto* sixth = parent_->getChildWidgetByTag(kSixthStarTag);
            if (sixth && sixth->isVisible()) xs.push_back(sixth->getPositionX());
        }
        return xs;
    }
    // Walks the whole child list, because a lookup by tag hands back one star even when two carry
    // the tag.
    int sixthStars() const {
        int count = 0;
        for (eng::Node* child : parent_->getChildren()) count += child->getTag() == kSixthStarTag ? 1 : 0;
        return count;
    }

    eng::ui::Widget* parent_ = nullptr;
    ImageView* stars_[5] = {};
};

// The row is centred on 100 with a step of 20. An odd count puts the first star on the centre and
// the next two right and left of it: 100, 120, 80. An even count starts half a step to either
// side, 90 and 110, then goes outwards to 70 and 130, then 50 and 150.
TEST_F(HeroDisplay, StarRowsFollowTheRowRule) {
    const struct {
        int count, n;
        std::vector<float> xs;  // in item order
    } cases[] = {
        {3, 5, {100, 120, 80}},
        {2, 5, {90, 110}},
        {4, 5, {90, 110, 70, 130}},
        {1, 5, {100}},
        {0, 5, {}},
        {5, 3, {100, 120, 80}},  // more than the row has: all n shown, by the rule of count
        {6, 6, {90, 110, 70, 130, 50, 150}},
    };
    for (const auto& c : cases) {
        makeStars();
        SetQualityStarPosition(stars_, c.count, 100, 20, c.n);
        // Comparing floats exactly works here because the positions are small whole numbers, which
        // a float holds without rounding.
        EXPECT_EQ(shownX(c.n), c.xs) << c.count << "/" << c.n;
    }
}

TEST_F(HeroDisplay, SixthStarIsMadeOnceLikeTheFirst) {
    makeStars();
    SetQualityStarPosition(stars_, 6, 100, 20, 6);
    // The same call again has to reuse the star made by the first one; otherwise the count below
    // would be 2.
    SetQualityStarPosition(stars_, 6, 100, 20, 6);
    EXPECT_EQ(sixthStars(), 1);
    auto* sixth = parent_->getChildWidgetByTag(kSixthStarTag);
    ASSERT_NE(sixth, nullptr);
    EXPECT_FLOAT_EQ(sixth->getPositionY(), 40);
    EXPECT_FLOAT_EQ(sixth->getScale(), 0.8f);
    EXPECT_EQ(sixth->getZOrder(), 3);
    // Five of six hides the extra star and does not delete it: the pointer taken above is still
    // read after this call.
    SetQualityStarPosition(stars_, 5, 100, 20, 6);
    EXPECT_FALSE(sixth->isVisible());
}

TEST_F(HeroDisplay, CreatedRowsHaveAtMostFiveStars) {
    auto* parent = eng::ui::Widget::create();
    scene_->addChild(parent);
    CreateQualityStar(parent, 7, 0, 12, 20, 7);
    ASSERT_EQ(parent->getChildren().size(), 5u);
    for (eng::Node* star : parent->getChildren()) {
        EXPECT_TRUE(star->isVisible());
        EXPECT_FLOAT_EQ(star->getPositionY(), 12);
    }
    // The old contents 1 and 2 must vanish, as GetXPosition replaces the vector and does not
    // append. Its positions run left to right, unlike the item order of the star rows.
    std::vector<float> xs = {1, 2};
    GetXPosition(xs, 3, 100, 20, 5);
    EXPECT_EQ(xs, (std::vector<float>{80, 100, 120}));
    // Six are cut to the row's four: the leftmost is 0 - 10 * (4 - 1) / 2 = -15, the others follow
    // in steps of 10.
    GetXPosition(xs, 6, 0, 10, 4);
    EXPECT_EQ(xs, (std::vector<float>{-15, -5, 5, 15}));
    GetXPosition(xs, 0, 0, 10, 4);
    EXPECT_TRUE(xs.empty());
}

// Level 0 leaves the bare name; a higher level adds a space, a plus sign and the number. The
// colour depends on the quality, not on the shown level: level 1 with quality 6 is red while level
// 2 with quality 3 is blue.
TEST_F(HeroDisplay, NamesShowTheEvolutionLevelInTheQualityColour) {
    auto* label = eng::ui::Label::create();
    scene_->addChild(label);
    const struct {
        int shown, quality;
        const char* text;
        eng::Color3B colour;
    } cases[] = {{0, 2, "Bram", {0, 161, 81}}, {2, 3, "Bram +2", {0, 92, 255}}, {1, 6, "Bram +1", {196, 0, 4}}};
    for (const auto& c : cases) {
        SEvolutionCoefficientData row;
        row.iShowLevel = c.shown;
        row.iQuality = c.quality;
        SetHeroNameEvoShow(label, "Bram", &row);
        EXPECT_EQ(label->getStringValue(), c.text);
        EXPECT_EQ(label->getColor().b, c.colour.b) << c.text;
        EXPECT_EQ(label->getColor().g, c.colour.g) << c.text;
    }
    // Without a row the label gets the bare name and a colour with red 107, which none of the
    // three cases above has.
    SetHeroNameEvoShow(label, "Bram", nullptr);
    EXPECT_EQ(label->getStringValue(), "Bram");
    EXPECT_EQ(label->getColor().r, 107);

    std::unique_ptr<Data::CHero> hero(Data::CHero::ConstructHero(30101, 1));
    ASSERT_NE(hero, nullptr);
    hero->SetEvoTimes(2);
    SetHeroNameEvoShow(label, hero.get());
    EXPECT_EQ(label->getStringValue(), "Bram +2");
    // The cast picks the hero overload. The label still holds the text of the call before, so an
    // unchanged text shows that the null hero returned early.
    SetHeroNameEvoShow(label, static_cast<const Data::CHero*>(nullptr));
    EXPECT_EQ(label->getStringValue(), "Bram +2") << "a null hero changes nothing";
}

TEST_F(HeroDisplay, AuraFollowsTheEvolutionQuality) {
    auto* picture = eng::ui::Widget::create();
    scene_->addChild(picture);
    std::unique_ptr<Data::CHero> hero(Data::CHero::ConstructHero(30101, 1));
    ASSERT_NE(hero, nullptr);
    hero->SetEvoTimes(2);  // quality 3
    AddEvolvedQualityArmature(picture, hero.get());
    auto* aura = dynamic_cast<eng::Armature*>(picture->getNodeByTag(kAuraTag));
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->getName(), "aura_q3") << "effect 69";
    EXPECT_EQ(aura->getZOrder(), -1);
    std::unique_ptr<Data::CHero> plain(Data::CHero::ConstructHero(30101, 2));  // quality 1: the old aura stays
    ASSERT_NE(plain, nullptr);
    AddEvolvedQualityArmature(picture, plain.get());
    EXPECT_EQ(picture->getNodeByTag(kAuraTag), aura);
    hero->SetEvoTimes(3);  // quality 4 replaces it
    AddEvolvedQualityArmature(picture, hero.get());
    // One node in the list shows that the quality 3 aura is gone; a lookup by tag alone would not
    // notice two.
    EXPECT_EQ(picture->getNodes().size(), 1u);
    EXPECT_EQ(dynamic_cast<eng::Armature*>(picture->getNodeByTag(kAuraTag))->getName(), "aura_q4");
}

TEST_F(HeroDisplay, BodyPlacements) {
    auto* picture = eng::ui::Widget::create();
    picture->setSize(eng::Size(100, 200));
    scene_->addChild(picture);
    // This node stands for earlier contents of the widget; the first placement has to clear it for
    // the count of one to hold.
    picture->addNode(eng::Node::create());
    // Figure 5: 160 x 200 with its offset point at x -80; the widget is 200 high.
    const struct {
        int placement;
        // The offset scales with the body: -80 * 0.5 = -40 for placements 1, 2 and 3, while 7
        // ignores it and stays at 0. The heights come to -120 for placement 1 and -170 for 3.
        float x, y;
    } cases[] = {{1, -40, 50 - 170}, {3, -40, 50 - 220}, {2, -40, 0}, {7, 0, 0}};
    for (const auto& c : cases) {
        eng::Armature* body = AddHeroBodyArmature(picture, 5, 0.5f, c.placement);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(picture->getNodes().size(), 1u) << "the widget's old nodes go";
        EXPECT_FLOAT_EQ(body->getPositionX(), c.x) << c.placement;
        EXPECT_FLOAT_EQ(body->getPositionY(), c.y) << c.placement;
        EXPECT_FLOAT_EQ(body->getScale(), 0.5f);
    }
}

// The first number, 1.2, is both the peak scale and the seconds of the way down; the second, 1.0,
// is the seconds of the way up. Ten frames of 0.1 s reach 1.2, six more are half of the 1.2 s down
// and give 1.1, the last six end at 1.0. One frame moves the scale by about 0.02, which is the
// tolerance.
TEST_F(HeroDisplay, PulseGoesUpOverTheSecondNumberAndDownOverTheFirst) {
    auto* node = eng::Node::create();
    scene_->addChild(node);
    node->runAction(GetScalActionByScaleCoefficient(1.2f, 1.0f));
    for (int i = 0; i < 10; ++i) director()->mainLoop(0.1f);
    EXPECT_NEAR(node->getScale(), 1.2f, 0.02f);
    for (int i = 0; i < 6; ++i) director()->mainLoop(0.1f);
    EXPECT_NEAR(node->getScale(), 1.1f, 0.02f);
    for (int i = 0; i < 6; ++i) director()->mainLoop(0.1f);
    EXPECT_NEAR(node->getScale(), 1.0f, 0.02f);
}

TEST_F(HeroDisplay, CellGroupRegistersWithItsOwnPriorityAndSwallowing) {
    TouchGroupEx* group = TouchGroupEx::create();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_iTouchPriority, 0);
    EXPECT_TRUE(group->m_bSwallow);
    // Priority and swallowing are set before the touch is enabled and the group enters the scene,
    // so that the handler is registered with them.
    group->m_iTouchPriority = -100;
    group->m_bSwallow = false;
    group->setTouchEnabled(true);
    scene_->addChild(group);
    auto* dispatcher = director()->getTouchDispatcher();
    ASSERT_TRUE(dispatcher->hasHandler(group));
    EXPECT_EQ(dispatcher->priorityOf(group), -100);
    // Leaving the scene has to take the handler out too, or the dispatcher would go on offering
    // touches to a group that is gone.
    group->removeFromParent();
    EXPECT_FALSE(dispatcher->hasHandler(group));
}

}  // namespace
}  // namespace homebarstest
