// The summon result show opened by its name: the opening delay, the cards' flight, the pause
// on a hero card until the preview is tapped, the card texts, and the close after the last card.
#include <gtest/gtest.h>

#include "engine/armature/armature.h"
#include "show_fixture.h"

namespace summonshowtest {
namespace {

using Layer = CCallHeroFirstStatgeAnimationLayer;

// Times here are game seconds of 60 frames, and each wait ends a little before or after the event
// it checks. A single card flies for 0.2 s, a card of a ten draw for 0.1 s, so playCards(1, 0.2f)
// runs 0.85 s and playCards(4, 0.1f) runs 1.05 s.
class ResultShow : public ShowTest {
protected:
    // ASSERT macros need a function that returns void, and a failed one leaves only this helper:
    // the test body goes on.
    void open(const std::vector<GameNet::SNetDropLottery>& awards) {
        ASSERT_TRUE(OpenPopup(kCallResultPopup, awards));
        ASSERT_NE(show(), nullptr);
    }
    // Asks the live show again on each call, so no card pointer is kept across a close or a
    // restart. Null means no show, or a card that is not out yet.
    eng::ui::ImageView* card(int i) const { return show() ? show()->GetCard(i) : nullptr; }
    static void expectAt(eng::ui::ImageView* c, const eng::Vec2& at, const std::string& what) {
        ASSERT_NE(c, nullptr) << what;
        EXPECT_NEAR(c->getPositionX(), at.x, 0.5f) << what;
        EXPECT_NEAR(c->getPositionY(), at.y, 0.5f) << what;
        EXPECT_NEAR(c->getScale(), 1.0f, 1e-3f) << what;
    }
    // Past the 0.6 s share of the opening effect's 60 frames and `cards` flights of d seconds.
    void playCards(int cards, float d) { seconds(0.6f + d * static_cast<float>(cards) + 0.05f); }
};

TEST_F(ResultShow, OneDrawFliesToTheCentreAndATapThenCloses) {
    open({draw(kDropEquip, kReedBlade)});
    EXPECT_EQ(show()->getParent(), scene_->getSecondNode());
    EXPECT_NEAR(show()->GetFirstCardDelay(), 0.6f, 1e-4f) << "0.6 of the opening effect's 60 frames at speed 1";
    EXPECT_NE(show()->getLayoutRoot()->getChildByTag(Layer::kOpenEffectTag), nullptr);
    // 33 frames end just before the 0.6 s delay. The next 6 reach 0.65 s, when the card is out but
    // flies until 0.8 s, and the last 12 reach 0.85 s.
    seconds(0.55f);
    EXPECT_EQ(card(0), nullptr) << "the first card waits for the opening effect";
    seconds(0.1f);
    ASSERT_NE(card(0), nullptr);
    EXPECT_FALSE(show()->IsShowComplete());
    tap();
    EXPECT_NE(show(), nullptr) << "a tap while a card flies does nothing";
    seconds(0.2f);
    expectAt(card(0), Layer::kSlotPoints[2], "one draw");
    EXPECT_TRUE(show()->IsShowComplete());
    tap();
    EXPECT_EQ(show(), nullptr);
    // The pop-up's own pointer is null right after the tap; its node is looked for after one more
    // frame.
    frame(0.01f);
    EXPECT_EQ(overlays<Layer>(scene_->getSecondNode()), 0);
}

TEST_F(ResultShow, NineAwardsShowOnlyTheFirstCardInTheCentre) {
    // Nine is the count just below a ten draw: the list is shown as a single draw, in centre slot
    // 2, and the other eight awards get no card.
    open(std::vector<GameNet::SNetDropLottery>(9, draw(kDropItem, kTonic)));
    EXPECT_FALSE(show()->IsTen());
    playCards(1, 0.2f);
    expectAt(card(0), Layer::kSlotPoints[2], "nine");
    EXPECT_EQ(card(1), nullptr);
    EXPECT_TRUE(show()->IsShowComplete());
}

TEST_F(ResultShow, TenDrawsStopAtANewHeroUntilThePreviewIsTapped) {
    std::vector<GameNet::SNetDropLottery> awards(10, draw(kDropEquip, kReedBlade));
    // Index 3 is the fourth card. The other nine are equipment, which opens no preview, so the
    // show has one place to stop.
    awards[3] = draw(kDropHero, kPell);
    open(awards);
    playCards(4, 0.1f);
    for (int i = 0; i < 4; ++i) expectAt(card(i), Layer::kSlotPoints[i], "card " + std::to_string(i));
    ASSERT_NE(preview(), nullptr) << "the fourth card, a hero, opens the preview";
    EXPECT_EQ(preview()->getParent(), scene_->getFirstNode());
    EXPECT_TRUE(preview()->IsSummonMode());
    seconds(0.5f);  // the body's spin ends: the flash starts
    EXPECT_NE(preview()->getLayoutRoot()->getChildByTag(CCallOnePreviewLayer::kFlashTag), nullptr);
    // 0.4 s is short of the 0.5 s the preview needs after the flash, so this tap must neither
    // close it nor bring out the fifth card. The 0.2 s that follow make 0.6 s, and the next tap
    // counts.
    seconds(0.4f);
    tap();
    EXPECT_NE(preview(), nullptr) << "not ready before 0.5 s after the flash";
    EXPECT_EQ(card(4), nullptr) << "the show waits";
    seconds(0.2f);
    ASSERT_TRUE(preview()->IsTouchReady());
    tap();
    EXPECT_EQ(preview(), nullptr);
    // Six cards are left at 0.1 s each. 0.15 s covers the fifth card, and with the 0.6 s below the
    // total of 0.75 s covers all six.
    seconds(0.15f);
    expectAt(card(4), Layer::kSlotPoints[4], "card 5 goes to slot 4");
    seconds(0.6f);
    expectAt(card(9), Layer::kSlotPoints[9], "the last card");
    EXPECT_TRUE(show()->IsShowComplete());
    tap();
    EXPECT_EQ(show(), nullptr);
    frame(0.01f);
    EXPECT_EQ(overlays<CCallOnePreviewLayer>(scene_->getFirstNode()), 0);
}

TEST_F(ResultShow, WithoutTheOpeningEffectTheFirstCardStartsAtOnce) {
    // Comes before the opening because the delay is settled while the pop-up opens: the zero delay
    // and the first card are checked before a frame has run.
    hideEffect(Layer::kOpenEffect);
    open({draw(kDropItem, kTonic)});
    EXPECT_FLOAT_EQ(show()->GetFirstCardDelay(), 0.0f);
    ASSERT_NE(card(0), nullptr);
    seconds(0.25f);
    expectAt(card(0), Layer::kSlotPoints[2], "no opening effect");
    EXPECT_TRUE(show()->IsShowComplete());
}

TEST_F(ResultShow, ASecondShowOnTheOpenLayerStartsAfresh) {
    open({draw(kDropEquip, kReedBlade)});
    playCards(1, 0.2f);
    // The first show is complete but was not tapped away, so this opening meets a layer that is
    // still up. The delay runs again from its start, which is why no card is out yet.
    open({draw(kDropItem, kTonic)});
    EXPECT_EQ(card(0), nullptr) << "the last show's card goes";
    playCards(1, 0.2f);
    // A look-up of card 0 alone could not tell whether the old card stayed beside the new one
    // under the same tag, so the children are counted.
    int cards = 0;
    for (eng::Node* child : show()->getLayoutRoot()->getChildren()) cards += child->getTag() == Layer::kCardTagBase ? 1 : 0;
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(cardLabel(card(0), 0, -75)->getStringValue(), "Small Tonic");
}

TEST_F(ResultShow, CardTextsByKind) {
    const eng::Color3B purple(201, 0, 255), grey(107, 107, 107);
    // Souls and quality are read from the tables, so the expected texts follow the sample data.
    const std::string bramSouls = std::to_string(GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(kBram)->iSouls);
    const int bladeQuality = GGameDataMgr->m_EquipBaseData.GetEquipBaseByID(kReedBlade)->GetQuality();
    const std::string bladeFrame = "json/texture/pic/pic_biankuang_Q_" + std::to_string(bladeQuality) + ".png";
    // A hero already owned turns into souls: the count is the hero's iSouls, with the soul mark
    // and a purple name, while a new hero shows 1 in grey. 300 and 70000 do not fit 8 and 16 bits,
    // so a narrowed count would fail. An id without a row, like gold, gives an empty white name
    // and frame Q_1 but keeps its count.
    const struct {
        GameNet::SNetDropLottery award;
        std::string name, count;
        eng::Color3B colour;
        bool soulMark;
        std::string frame;
    } cases[] = {
        {draw(kDropHero, kBram, 1, 1), "Bram", bramSouls, purple, true, "json/texture/pic/pic_biankuang_Q_1.png"},
        {draw(kDropHero, kBram, 1, 0), "Bram", "1", grey, false, "json/texture/pic/pic_biankuang_Q_1.png"},
        {draw(kDropHeroSoul, kBram, 5), "Bram", "5", purple, true, "json/texture/pic/pic_biankuang_Q_4.png"},
        {draw(kDropItem, kTonic, 300), "Small Tonic", "300", GetQualityColor(1), false, "json/texture/pic/pic_biankuang_Q_1.png"},
        {draw(kDropEquipDebris, kReedBlade, 70000), "Reed Blade", "70000", GetQualityColor(bladeQuality), true, bladeFrame},
        {draw(kDropHero, kNoRow), "", "1", eng::Color3B(255, 255, 255), false, "json/texture/pic/pic_biankuang_Q_1.png"},
        {draw(kDropEquip, kNoRow, 2), "", "2", eng::Color3B(255, 255, 255), false, "json/texture/pic/pic_biankuang_Q_1.png"},
        {draw(kDropGold, 0, 500), "", "500", eng::Color3B(255, 255, 255), false, "json/texture/pic/pic_biankuang_Q_1.png"},
    };
    for (const auto& c : cases) {
        const std::string what = c.name + " kind " + std::to_string(c.award.sAward.byKind) + " x" + c.count;
        open({c.award});
        playCards(1, 0.2f);
        eng::ui::ImageView* shown = card(0);
        ASSERT_NE(shown, nullptr) << what;
        eng::ui::Label* name = cardLabel(shown, 0, -75);
        eng::ui::Label* count = cardLabel(shown, 35, -35);
        ASSERT_NE(name, nullptr) << what;
        ASSERT_NE(count, nullptr) << what;
        EXPECT_EQ(name->getStringValue(), c.name) << what;
        EXPECT_EQ(name->getColor(), c.colour) << what;
        EXPECT_EQ(count->getStringValue(), c.count) << what;
        EXPECT_EQ(soulMarked(shown), c.soulMark) << what;
        EXPECT_EQ(frameOf(shown), c.frame) << what;
        // Ownership plays no part: an owned hero is previewed too, while hero souls are not.
        const bool previewed = c.award.sAward.byKind == kDropHero && c.award.sAward.wId != kNoRow;
        EXPECT_EQ(preview() != nullptr, previewed) << what << ": only a hero with a row opens the preview";
        if (previewed) {
            // Spin and flash wait take 0.5 s each, so after 1.1 s the tap closes the preview and
            // the show can be tapped away next.
            seconds(1.1f);
            tap();
        }
        ASSERT_TRUE(show()->IsShowComplete()) << what;
        tap();
        ASSERT_EQ(show(), nullptr) << what;
        frame(0.01f);
    }
}

}  // namespace
}  // namespace summonshowtest
