// The hero detail pop-up and the skill tip on the sample tables: heroes 30101 (Bram, race 1)
// and 30403 (Torvik, four skills), piece 40001 (slot 1, quality 2).
#include <gtest/gtest.h>

#include "Config/GameString.h"
#include "Data/doc/SkillData.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/HeroCommon/HeroCommon.h"
#include "UI/HeroDetail/HeroDetailLayouts.h"
#include "UI/HeroDetail/HeroInfoLayer.h"
#include "UI/HeroDetail/SkillInfoLayer.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Tips/BattlePropNames.h"
#include "detail_fixture.h"

namespace herodetailtest {
namespace {

using namespace HeroInfoLayout;

class HeroDetail : public DetailTest {
protected:
    // Opens through the registered name, as other screens do, and returns whichever pop-up is open
    // afterwards. If one was open already, that is the older one, not one made for this request.
    RHeroInfoLayer* open(Data::CHero* hero, bool viewOnly = false, int priority = -100) {
        SHeroInfoOpen request;
        request.hero = hero;
        request.viewOnly = viewOnly;
        request.touchPriority = priority;
        EXPECT_TRUE(OpenPopup(kHeroInfoPopup, request));
        return HeroInfoLayer();
    }
    // Gives null both when no pop-up is open and when the path is missing. A widget found here
    // belongs to the pop-up, so look it up again after a close and reopen.
    eng::ui::Widget* at(const std::string& path) const {
        return HeroInfoLayer() ? LoginLayouts::FindWidget(HeroInfoLayer()->getLayoutRoot(), path) : nullptr;
    }
    // A negative child tag means the scroll item itself: tag 2 gives the scroll path plus "/2",
    // and child tag 5 would add "/5".
    static std::string scrollPath(int tag, int childTag = -1) {
        std::string p = std::string(kScroll) + "/" + std::to_string(tag);
        return childTag < 0 ? p : p + "/" + std::to_string(childTag);
    }
};

TEST_F(HeroDetail, OpensOnceFromItsNameAndLeavesNothingBehindWhenClosed) {
    Data::CHero* hero = ownHero(30101, 501);
    ASSERT_NE(hero, nullptr);
    RHeroInfoLayer* layer = open(hero);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(g_pRHeroInfoLayer, layer) << "the equipment screens reach it through its seam";
    EXPECT_TRUE(consoleHas("{RHeroInfoLayer}: create now!"));
    // Both ways in are tried while the pop-up is open, the direct function and the registered
    // name; neither may add a second layer.
    AddHeroInfoLayer(hero);
    open(hero);
    EXPECT_EQ(secondOverlays<RHeroInfoLayer>(), 1) << "one pop-up at a time";
    EXPECT_EQ(text(layer->getLayoutRoot(), kLevel), "1/" + std::to_string(hero->GetBase()->iLevelLimit));
    EXPECT_EQ(text(layer->getLayoutRoot(), kDescription), hero->GetBase()->szText);

    // The count is taken while the pop-up is open and compared after the press and one frame,
    // which gives the close time to finish.
    const size_t handlers = director()->getTouchDispatcher()->handlerCount();
    press(at(kCloseBtn));
    frame(0.05f);
    EXPECT_EQ(HeroInfoLayer(), nullptr);
    EXPECT_EQ(g_pRHeroInfoLayer, nullptr);
    EXPECT_EQ(secondOverlays<RHeroInfoLayer>(), 0);
    EXPECT_LT(director()->getTouchDispatcher()->handlerCount(), handlers) << "its touch handlers are gone";
    EXPECT_TRUE(consoleHas("{RHeroInfoLayer}: destroy now!"));
    EXPECT_NE(Data::g_player.GetHero(501), nullptr) << "the player's hero stays the player's";
}

// Four evolutions put the last active position at 1, so slots 0 and 1 are dark with their real
// level, and slots 2 and 3 are grey with "Lv.0". The zero is only what the icon shows: the hero's
// own level for the slot is unchanged, and the tip reads that.
TEST_F(HeroDetail, SkillsBeyondTheActivePositionAreGreyAtLevelZeroYetTheTipShowsTheRealLevel) {
    Data::CHero* hero = ownHero(30403, 502, 4);  // four skills; four evolutions: slots 0 and 1 active
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(hero->GetActivateSkillPos(), 1);
    ASSERT_NE(open(hero), nullptr);
    const eng::Color3B grey(107, 107, 107), dark(51, 0, 1);
    for (int slot = 0; slot < 4; ++slot) {
        const std::string icon = scrollPath(kSkillFirstTag + slot);
        const bool locked = slot > 1;
        ASSERT_NE(at(icon + "/1"), nullptr);
        EXPECT_EQ(at(icon + "/1")->getColor(), locked ? grey : dark) << slot;
        EXPECT_EQ(text(HeroInfoLayer()->getLayoutRoot(), icon + "/2"),
                  "Lv." + std::to_string(locked ? 0 : hero->GetSkillLvlByPos(slot)))
            << slot;
        if (locked) {
            EXPECT_EQ(at(icon)->getColor(), grey) << slot;
        }
    }
    const SKillBaseData* third = hero->GetBase()->getHeroSkillBase(2);
    ASSERT_NE(third, nullptr) << "the sample hero has a third skill";
    // Slot 2 is one of the locked ones, so this press also shows that a grey icon still takes
    // touches.
    press(at(scrollPath(kSkillFirstTag + 2)));
    ASSERT_NE(SkillInfoLayer(), nullptr);
    eng::ui::Widget* tip = SkillInfoLayer()->getLayoutRoot();
    EXPECT_EQ(text(tip, SkillTipLayout::kLevel), Game::FormatGameString(162, {int(hero->GetSkillLvlByPos(2))}));
    EXPECT_EQ(text(tip, SkillTipLayout::kName), third->szName);
}

TEST_F(HeroDetail, TheTenValuesAndTheBondLines) {
    Data::CHero* bram = ownHero(30101, 507);
    ASSERT_NE(open(bram), nullptr);
    eng::ui::Widget* root = HeroInfoLayer()->getLayoutRoot();
    const std::string values = kValuesPanel;
    for (int i = 0; i < kValueLabels; ++i) {
        std::string expected;
        // Value 5 has its own game string, 88, because the common property text has no form for
        // that kind. The other values are built with the same function the screens use, so a table
        // change moves both sides together.
        if (i == 5) {
            expected = Game::FormatGameString(88, {static_cast<double>(bram->GetBattlePropValue(5))});
        } else {
            ASSERT_TRUE(PropValText(i, bram->GetBattlePropValue(i), nullptr, expected)) << i;
        }
        // Labels are tagged from 1 and values counted from 0, so value 5 is read from label "6".
        EXPECT_EQ(text(root, values + "/" + std::to_string(i + 1)), expected) << i;
    }
    EXPECT_EQ(text(root, kHp), text(root, values + "/1"));
    EXPECT_EQ(text(root, kAttack), text(root, values + "/2"));
    EXPECT_EQ(text(root, kDefence), text(root, values + "/3"));
    // The battle strength is cut to a whole number for display, not rounded.
    EXPECT_EQ(text(root, kStrength), std::to_string(static_cast<long long>(bram->GetHeroBattleStrength())));

    // Bram's line has one bond, not formed: grey; the other lines are hidden.
    const std::string bonds = kBondPanel;
    const eng::Color3B grey(107, 107, 107);
    // Bond lines begin at tag 2. The line's widget holds the bond's name and its child 1 the
    // description, so both have to be greyed.
    ASSERT_TRUE(at(bonds + "/2")->isVisible());
    EXPECT_EQ(text(root, bonds + "/2"), "Gatekeeper");
    EXPECT_EQ(text(root, bonds + "/2/1"), "With the Wanderer: defence +12%");
    EXPECT_EQ(at(bonds + "/2")->getColor(), grey);
    EXPECT_EQ(at(bonds + "/2/1")->getColor(), grey);
    for (int line = 3; line <= 5; ++line) EXPECT_FALSE(at(bonds + "/" + std::to_string(line))->isVisible()) << line;
    // Only one pop-up can be open, so Bram's must be closed first; otherwise the next open would
    // return his and the checks below would read his lines.
    press(at(kCloseBtn));
    frame(0.05f);

    ASSERT_NE(open(ownHero(30601, 508)), nullptr);  // Pell's line has no bond row
    for (int line = 2; line <= 5; ++line) EXPECT_FALSE(at(bonds + "/" + std::to_string(line))->isVisible()) << line;
}

// The panels slide 460 in opposite directions and must return to their exact starting places.
// Positions are saved before the first press, because an error in either slide would otherwise
// carry over into the comparison.
TEST_F(HeroDetail, TwoSwitchPressesBringBothPanelsBack) {
    ASSERT_NE(open(ownHero(30101, 503)), nullptr);
    eng::ui::Widget* values = at(kValuesPanel);
    eng::ui::Widget* body = at(kBodyPanel);
    const eng::Vec2 values0 = values->getPosition(), body0 = body->getPosition();
    press(at(kChangeBtn));
    // The slide takes time, so frames are run before the positions are read.
    run(0.4f);
    EXPECT_FALSE(HeroInfoLayer()->GetPanelSide());
    EXPECT_FLOAT_EQ(values->getPosition().x, values0.x + 460);
    EXPECT_FLOAT_EQ(body->getPosition().x, body0.x - 460);
    press(at(kChangeBtn));
    run(0.4f);
    EXPECT_TRUE(HeroInfoLayer()->GetPanelSide());
    EXPECT_FLOAT_EQ(values->getPosition().x, values0.x);
    EXPECT_FLOAT_EQ(body->getPosition().x, body0.x);
}

// One worn slot and one empty slot show the two routes. Slot 1 holds the piece: it shows the
// enhancement 3, hides the plus sign and opens the detail. Slots 2 and 3 are empty: slot 2 shows
// the plus sign and no name, and slot 3 opens the picker.
TEST_F(HeroDetail, SlotsOpenThePickerOrTheDetailAndFillTheSlotAction) {
    Data::CHero* hero = ownHero(30101, 504);
    Data::CEquip* piece = ownPiece(40001, 9001, 3, hero);
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(hero->GetEquipUniqueIdByPos(1), 9001u);
    ASSERT_NE(open(hero), nullptr);
    EXPECT_TRUE(at(scrollPath(1, kSlotEnhance))->isVisible());
    EXPECT_EQ(text(HeroInfoLayer()->getLayoutRoot(), scrollPath(1, kSlotEnhance)), "3");
    EXPECT_FALSE(at(scrollPath(1, kSlotPlus))->isVisible());
    EXPECT_TRUE(at(scrollPath(2, kSlotPlus))->isVisible());
    EXPECT_FALSE(at(scrollPath(2, kSlotName))->isVisible());

    press(at(scrollPath(1)));
    const SDoor* detail = door(kEquipDetailInfoPopup);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(std::any_cast<SEquipDetailOpen>(detail->argument).equip, piece);
    // The slot action is filled on the press, so the screen that opens can read who called it, for
    // which hero, slot and piece.
    EXPECT_EQ(Data::g_sEquipDeck.iCallerMode, 2);
    EXPECT_EQ(Data::g_sEquipDeck.iSlot, 1);
    EXPECT_EQ(Data::g_sEquipDeck.pHero, hero);
    EXPECT_EQ(Data::g_sEquipDeck.pEquip, piece);

    // The list is filled on purpose, so that finding it empty afterwards proves the press cleared
    // it.
    g_ChooseHeroIndexList = {3, 4};
    press(at(scrollPath(3)));
    const SDoor* picker = door(kEquipSelectListPopup);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(std::any_cast<int>(picker->argument), 1);
    EXPECT_EQ(Data::g_sEquipDeck.iSlot, 3);
    EXPECT_EQ(Data::g_sEquipDeck.pEquip, nullptr);
    EXPECT_TRUE(g_ChooseHeroIndexList.empty()) << "the picker starts with no choice";
    // The pop-up counts its selected slot from 0 while the slot action counts from 1, so slot 3 is
    // 2 here.
    EXPECT_EQ(HeroInfoLayer()->GetSelectedSlot(), 2);
}

TEST_F(HeroDetail, AViewOnlyPopupOwnsItsHeroAndItsSlotsTakeNoTouch) {
    // This hero is never put into the player's bag. With viewOnly set, the pop-up takes ownership
    // and frees it on closing, so the test must not delete it.
    Data::CHero* shown = Data::CHero::ConstructHero(30101, 0);
    ASSERT_NE(shown, nullptr);
    RHeroInfoLayer* layer = open(shown, true, -200);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetHero(), shown);
    EXPECT_EQ(layer->getTouchGroup()->getTouchPriority(), -200);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_FALSE(at(scrollPath(slot))->isTouchEnabled()) << slot;
    // The press goes through the dispatcher at the slot's own place, so an empty door list shows
    // that the touch was really refused.
    press(at(scrollPath(2)));
    EXPECT_TRUE(doors_.empty()) << "the album's pop-up opens no equipment screen";
    std::vector<Data::CHero*> heroes;
    Data::g_player.GetBag().getHeroInBag(heroes, false);
    EXPECT_TRUE(heroes.empty()) << "the display hero is never the player's";

    // A second view-only request while one is open: the pop-up that is not made frees its hero.
    open(Data::CHero::ConstructHero(30302, 0), true, -200);
    EXPECT_EQ(HeroInfoLayer(), layer);
    press(at(kCloseBtn));
    frame(0.05f);
    EXPECT_EQ(HeroInfoLayer(), nullptr);  // the sanitizer run sees a double delete or a leak
}

TEST_F(HeroDetail, AHeroWithoutABaseRowShowsNothingMore) {
    Data::CHero* empty = Data::CHero::new_hero();
    // Opened as view-only so that the pop-up frees this hero, which belongs to no player. Without
    // a base row the filling stops early and the level label stays empty.
    ASSERT_NE(open(empty, true), nullptr);
    EXPECT_TRUE(consoleHas("error hero select"));
    EXPECT_EQ(text(HeroInfoLayer()->getLayoutRoot(), kLevel), "");
}

TEST_F(HeroDetail, AnEquipmentMoveFliesItsChangeAndRefreshesTheSlots) {
    Data::CHero* hero = ownHero(30101, 505);
    ASSERT_NE(open(hero), nullptr);
    press(at(scrollPath(1)));  // the picker's move starts from slot 1
    // The piece is made after the pop-up has drawn its slots, so slot 1 can only show it through
    // the refresh that the move message triggers.
    Data::CEquip* piece = ownPiece(40001, 9002, 0, hero);
    ASSERT_NE(piece, nullptr);
    // The text is the property's name, a colon and the signed change. Zero counts as positive and
    // gets a plus sign, while a negative number brings its own minus: ":+0" but ":-35".
    const struct {
        int change, property;
        bool putOn;
        std::string text;
    } cases[] = {
        {120, 1, true, std::string(g_sZBattlePropChar[1]) + ":+120"},
        {-35, 0, false, std::string(g_sZBattlePropChar[0]) + ":-35"},
        {0, 2, false, std::string(g_sZBattlePropChar[2]) + ":+0"},
    };
    for (const auto& c : cases) {
        g_ChooseHeroIndexList.clear();
        // The list tells the pop-up what happened: a bag position in it means that piece was put
        // on, and an empty list means a piece came off.
        if (c.putOn) g_ChooseHeroIndexList.push_back(piece->GetBagPos());
        g_pRHeroInfoLayer->RecevEquipMovInfo(c.change, c.property);
        EXPECT_EQ(HeroInfoLayer()->GetFlyLabel()->getStringValue(), c.text);
        EXPECT_EQ(HeroInfoLayer()->GetFlyLabel()->getOpacity(), 255);
        ASSERT_NE(at(scrollPath(1, kSlotPicture)), nullptr);
        EXPECT_TRUE(at(scrollPath(1, kSlotPicture))->isVisible()) << "the slots show the piece now";
        // No frame runs inside the loop, so the glow from the first turn is still there in the
        // next two. A count of 2 would mean that taking a piece off had started one as well.
        EXPECT_EQ(at(scrollPath(1))->getNodes().size(), 1u) << "effect 64 once, for the piece put on";
    }
    run(2.0f);
    EXPECT_TRUE(at(scrollPath(1))->getNodes().empty()) << "the glow goes when its movement ends";
    EXPECT_EQ(HeroInfoLayer()->GetFlyLabel()->getOpacity(), 0) << "the text rose and faded";
}

// The tip is one shared pop-up: a second open refills it with the new skill and level. That is why
// `root`, fetched before the refill, can still be read after it.
TEST_F(HeroDetail, TheSkillTipClosesOnlyOnATouchEndingOutsideItsBox) {
    Data::CHero* hero = ownHero(30101, 506);
    OpenSkillInfoLayer(hero->GetBase()->getHeroSkillBase(0), 3);
    ASSERT_NE(SkillInfoLayer(), nullptr);
    eng::ui::Widget* root = SkillInfoLayer()->getLayoutRoot();
    EXPECT_EQ(text(root, SkillTipLayout::kLevel), Game::FormatGameString(162, {3}));
    OpenSkillInfoLayer(hero->GetBase()->getHeroSkillBase(1), 4);
    EXPECT_EQ(secondOverlays<CSkillInfoLayer>(), 1) << "the open tip is refilled";
    EXPECT_EQ(text(root, SkillTipLayout::kLevel), Game::FormatGameString(162, {4}));
    // Points are in the tip's own layout space. The first and third are opposite corners just
    // inside the box and the second is its middle, (124 + 644) / 2 = 384 and (496 + 784) / 2 =
    // 640. The last, at x 122, lies just past the left edge and closes the tip.
    const struct {
        eng::Vec2 at;
        bool stays;
    } touches[] = {{{124, 496}, true}, {{384, 640}, true}, {{644, 784}, true}, {{122, 640}, false}};
    for (const auto& t : touches) {
        // Should a touch have closed the tip, it is opened again, so the next point has a layout
        // to be converted by.
        if (!SkillInfoLayer()) OpenSkillInfoLayer(nullptr, 1);
        tapAt(SkillInfoLayer()->getLayoutRoot()->convertToWorldSpace(t.at));
        frame(0.05f);
        EXPECT_EQ(SkillInfoLayer() != nullptr, t.stays) << t.at.x << "," << t.at.y;
    }
    EXPECT_EQ(secondOverlays<CSkillInfoLayer>(), 0);
}

}  // namespace
}  // namespace herodetailtest
