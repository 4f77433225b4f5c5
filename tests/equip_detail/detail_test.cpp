// The equipment detail pop-up on the sample tables: the Reed set 40001..40004 (positions 1 to 4,
// quality 2; 40001 adds attack and refines attack and speed, 40004 adds critical rate and refines
// it), heroes 30101, 30204 and 30302.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/EquipData.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameScene.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Equip/Detail/EquipDetailLayouts.h"
#include "UI/Equip/Detail/EquipDetailPopups.h"
#include "UI/Equip/Detail/EquipInfoLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/BattlePropNames.h"
#include "UI/Tips/TipsLayer.h"
#include "engine/armature/armature.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"

namespace equipdetailtest {
namespace {

using namespace Dunmarrow;
using namespace EquipInfoLayout;

// One opening of a faked door. The argument is kept as it was passed, so a test can cast it and
// check its exact type as well as its values.
struct SDoor {
    std::string name;
    std::any argument;
};

// Stands in for a bag row and counts the calls the pop-up makes on it. A test sets shown to decide
// which piece the row claims to display, as if the bag had reused it.
class FakeBagRow : public IEquipListItem {
public:
    void SetEquipInfo() override { ++redraws; }
    void HoldRow() override { ++holds; }
    void DropRow() override { ++drops; }
    uint64_t ShownEquipId() const override { return shown; }
    int redraws = 0, holds = 0, drops = 0;
    uint64_t shown = 0;
};

// Runs the real detail pop-up on the home scene and fakes the three pop-ups its buttons lead to.
// The helpers read what is open now through EquipDetailInfoLayer(), so they give empty results
// once it has closed.
class EquipDetail : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Data::g_player.Release();
        Data::g_player.Init();
        Data::g_player.GetMutablePlayerData().wLevel = 30;
        Data::g_ChooseHeroIndexList.clear();
        // The detail door is the real one. The other three are replaced below, so pressing a
        // button leaves a record in doors_ instead of building another pop-up.
        RegisterEquipDetailPopups();
        for (const char* door : {kEquipEnhancePopup, kEquipRefinePopup, kEquipSelectListPopup}) {
            // The name is copied into a std::string and captured by value, because the factory is
            // called long after this loop has ended.
            const std::string name = door;
            RegisterPopupFactory(name, [this, name](const std::any& argument) { doors_.push_back({name, argument}); });
        }
    }
    void TearDown() override {
        // The factories capture this fixture, so they are removed before anything else is taken
        // down.
        ClearPopupFactories();
        director()->reset();  // the pop-up goes with the scene, before the pieces it shows
        Game::CRootScene::destroyForTests();
        Data::g_ChooseHeroIndexList.clear();
        Data::g_player.Release();
        Data::g_player.Init();
        HomeTest::TearDown();
    }

    static Data::CHero* hero(int baseId, uint64_t uniqueId) { return Data::g_player.AddNewHero(baseId, uniqueId); }
    static Data::CEquip* piece(int baseId, uint64_t uniqueId, uint16_t enhance = 0, uint16_t refine = 0,
                               Data::CHero* owner = nullptr) {
        // The braces zero the fields that are not set here, so the piece starts from a known
        // record before its levels are applied.
        GameNet::SSCEquip record{};
        record.wEquipId = static_cast<uint16_t>(baseId);
        record.qwUniqueId = uniqueId;
        Data::CEquip* p = Data::CEquip::ConstructEquip(&record);
        if (!p) return nullptr;
        p->SetEnhanceLevel(enhance);
        p->SetRefineLevel(refine);
        // Ownership passes to the player when PutEquip succeeds. When it refuses the piece, nobody
        // else holds it, so it is deleted here.
        if (!Data::g_player.PutEquip(p)) {
            delete p;
            return nullptr;
        }
        if (owner) p->SetOwner(owner);
        return p;
    }
    // Returns whichever detail pop-up is open after the call, which is the earlier one if another
    // was already showing.
    EquipInfoLayer* open(Data::CEquip* equip, const SEquipBaseData* base = nullptr, IEquipListItem* item = nullptr) {
        SEquipDetailOpen request;
        request.item = item;
        request.equip = equip;
        request.base = base;
        EXPECT_TRUE(OpenPopup(kEquipDetailInfoPopup, request));
        return EquipDetailInfoLayer();
    }
    static eng::ui::Widget* at(const std::string& path) {
        return EquipDetailInfoLayer() ? LoginLayouts::FindWidget(EquipDetailInfoLayer()->getLayoutRoot(), path) : nullptr;
    }
    static std::string text(const std::string& path) {
        eng::ui::Widget* w = at(path);
        if (auto* label = dynamic_cast<eng::ui::Label*>(w)) return label->getStringValue();
        return "<none>";
    }
    // Builds the path from the set group to a member and then to a child of that member. k counts
    // from 0, so the first of the four members is 0.
    static std::string member(int k, int childTag) {
        return std::string(kSuitGroup) + "/" + std::to_string(kMemberFirstTag + k) + "/" + std::to_string(childTag);
    }
    static std::string bonus(int b) { return std::string(kSuitGroup) + "/" + std::to_string(kBonusFirstTag + b); }
    // Counts armatures among the direct children of the picture, and gives 0 for a null picture.
    static int glows(eng::Node* picture) {
        int n = 0;
        if (picture)
            for (eng::Node* child : picture->getChildren()) n += dynamic_cast<eng::Armature*>(child) ? 1 : 0;
        return n;
    }
    // Taps the middle of the button through the touch dispatcher, so a disabled or covered button
    // does not react as it would to a direct call. The assertion leaves this helper alone; the
    // calling test goes on.
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    int secondOverlays() const {
        int n = 0;
        for (eng::Node* child : scene_->getSecondNode()->getChildren()) n += dynamic_cast<EquipInfoLayer*>(child) ? 1 : 0;
        return n;
    }
    // The newest tip is the last child of the tips node.
    std::string lastSystemTip() const {
        const auto& tips = scene_->getSystemTipsNode()->getChildren();
        const auto* tip = tips.empty() ? nullptr : dynamic_cast<const CTipsLayer*>(tips.back());
        return tip && tip->getLabel() ? tip->getLabel()->getString() : "<none>";
    }
    // True when the widget exists, is visible and accepts touches, so a button that can be seen
    // but not pressed does not count as shown.
    static bool shown(const char* path) { return at(path) && at(path)->isVisible() && at(path)->isTouchEnabled(); }

    std::vector<SDoor> doors_;
};

TEST_F(EquipDetail, OpensOnceByNameAndLeavesNothingBehindWhenClosed) {
    Data::CEquip* first = piece(40001, 7001, 3);
    Data::CEquip* second = piece(40002, 7002);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EquipInfoLayer* layer = open(first);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(consoleHas("{EquipInfoLayer}: create now!"));
    // A second request is answered with the layer already open and its piece is ignored. The next
    // line repeats this through the direct function, so both ways in keep to one pop-up.
    EXPECT_EQ(open(second), layer);
    OpenEquipDetailInfoLayer(nullptr, second, nullptr);
    EXPECT_EQ(secondOverlays(), 1) << "one pop-up at a time";
    EXPECT_EQ(layer->GetEquip(), first) << "the open one keeps its content";
    EXPECT_EQ(text(kName), first->GetBase()->szName);

    // Counted while the pop-up is open, so that the lower number after closing shows its touch
    // handlers have been removed with it.
    const size_t handlers = director()->getTouchDispatcher()->handlerCount();
    press(at(kCloseBtn));
    frame(0.05f);
    EXPECT_EQ(EquipDetailInfoLayer(), nullptr);
    EXPECT_EQ(secondOverlays(), 0);
    EXPECT_LT(director()->getTouchDispatcher()->handlerCount(), handlers);
    EXPECT_TRUE(consoleHas("{EquipInfoLayer}: destroy now!"));
    EXPECT_TRUE(doors_.empty());
}

TEST_F(EquipDetail, AnOwnedPieceShowsItsLevelsAndEachRefineNameBesideItsValue) {
    Data::CHero* wearer = hero(30101, 501);
    ASSERT_NE(wearer, nullptr);
    struct SCase {
        int baseId;
        uint16_t enhance, refine;
        bool worn;
        const char* mainValue;
        const char* refineValue1;
    } cases[] = {
        // Attack 20 + 4 per level at enhance 3; refine attack 5 per level at refine 2.
        {40001, 3, 2, true, "+32", "+10"},
        // A rate-kind main property shows the whole part of 0.02 + 0.002 x 5: 0; its refine
        // kind 3 at 0.005 per level, refine 2, shows as a percent.
        {40004, 5, 2, false, "+0", "+1%"},
    };
    // The counter gives each piece an id of its own, since the pieces of earlier cases stay with
    // the player.
    uint64_t id = 7100;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.baseId);
        Data::CEquip* p = piece(c.baseId, ++id, c.enhance, c.refine, c.worn ? wearer : nullptr);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(open(p), nullptr);
        const SEquipBaseData* row = p->GetBase();
        // The two maxima come from different places: the enhance limit is shared by the whole
        // table, while the refine limit belongs to the equipment row.
        EXPECT_EQ(text(kEnhanceLevel),
                  std::to_string(c.enhance) + "/" + std::to_string(tables_->m_EquipEhanceData.GetMaxLevel()));
        EXPECT_EQ(text(kRefineLevel), std::to_string(c.refine) + "/" + std::to_string(row->GetMaxRefineLevel()));
        EXPECT_EQ(text(kMainName), BattlePropName(Data::EquipRowMainPropType(row)));
        EXPECT_EQ(text(kMainValue), c.mainValue);
        EXPECT_EQ(text(kRefineName1), BattlePropName(Data::EquipRowRefinePropType(row, 0)));
        EXPECT_EQ(text(kRefineValue1), c.refineValue1);
        EXPECT_EQ(text(kRefineName2), BattlePropName(Data::EquipRowRefinePropType(row, 1)));
        EXPECT_EQ(text(kDescription), row->szText);
        EXPECT_EQ(shown(kChangeBtn), c.worn) << "Change only for a worn piece";
        EXPECT_TRUE(shown(kEnhanceBtn));
        EXPECT_TRUE(shown(kRefineBtn));
        EXPECT_TRUE(shown(kRefineLevel));
        // The pop-up must be closed and gone before the next case, because opening it again while
        // it is up would keep the first piece on display.
        EquipDetailInfoLayer()->CloseBtn();
        frame(0.01f);
    }
}

// With no piece there are no levels to add, so the main value is the bare base, and the refine
// values read "0" without the plus sign that a real piece gets.
TEST_F(EquipDetail, ASoulsBaseRowShowsZeroRefineValuesAndNoButtons) {
    const SEquipBaseData* row = Data::EquipRow(40001);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(open(nullptr, row), nullptr);
    EXPECT_EQ(text(kName), row->szName);
    EXPECT_EQ(text(kMainValue), "+" + std::to_string(row->iShowEnhanceBase));
    EXPECT_EQ(text(kRefineValue1), "0");
    EXPECT_EQ(text(kRefineValue2), "0");
    EXPECT_EQ(text(kRefineName2), BattlePropName(Data::EquipRowRefinePropType(row, 1)));
    for (const char* hidden : {kRefineLevel, kChangeBtn, kEnhanceBtn, kRefineBtn}) {
        ASSERT_NE(at(hidden), nullptr) << hidden;
        EXPECT_FALSE(at(hidden)->isVisible()) << hidden;
        EXPECT_FALSE(at(hidden)->isTouchEnabled()) << hidden;
    }
    // Nobody can wear a base row, so the set counts as 0 worn, yet its bonus texts are still
    // filled in.
    EXPECT_EQ(EquipDetailInfoLayer()->GetWornCount(), 0);
    EXPECT_EQ(text(bonus(0)), row->pSuit->aBonus[0].szText);
}

TEST_F(EquipDetail, TheSetGlowsOnEveryWornMemberFromTwoOnAndColoursTheBonusesReached) {
    const eng::Color3B grey(107, 107, 107), dark(51, 0, 1);
    // Bonus b is reached with b + 2 members worn: two light the first, three the second and four
    // the third.
    struct SCase {
        int worn;    // members 40001.. worn by the hero
        int heroId;  // one hero each: a second hero of one base id would turn into souls
        bool bonusOn[3];
    } cases[] = {{1, 30101, {false, false, false}},
                 {2, 30204, {true, false, false}},
                 {3, 30403, {true, true, false}},
                 {4, 30302, {true, true, true}}};
    uint64_t id = 7200, heroId = 600;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.worn);
        Data::CHero* wearer = hero(c.heroId, ++heroId);
        ASSERT_NE(wearer, nullptr);
        Data::CEquip* shownPiece = nullptr;
        for (int k = 0; k < c.worn; ++k) {
            Data::CEquip* p = piece(40001 + k, ++id, 0, 0, wearer);
            ASSERT_NE(p, nullptr);
            if (!shownPiece) shownPiece = p;
        }
        // A piece of a member's base id that lies in the bag does not count.
        ASSERT_NE(piece(40004, ++id), nullptr);
        ASSERT_NE(open(shownPiece), nullptr);
        EXPECT_EQ(EquipDetailInfoLayer()->GetWornCount(), c.worn);
        for (int k = 0; k < kMembers; ++k) {
            // One worn member alone gives no glow. With three worn, members 0, 1 and 2 have one
            // glow each and member 3 has none. Comparing the exact number also catches a glow that
            // was added twice.
            EXPECT_EQ(glows(at(member(k, kMemberPicture))), c.worn >= 2 && k < c.worn ? 1 : 0) << "member " << k;
            EXPECT_EQ(text(member(k, kMemberName)), Data::EquipRow(40001 + k)->szName);
        }
        for (int b = 0; b < kBonuses; ++b) EXPECT_EQ(at(bonus(b))->getColor(), c.bonusOn[b] ? dark : grey) << "bonus " << b;
        EXPECT_EQ(text(kSuitName), shownPiece->GetBase()->pSuit->szName);
        EquipDetailInfoLayer()->CloseBtn();
        frame(0.01f);
    }
}

// Each button closes the detail and passes the piece on. Enhance and Refine send the piece
// together with its bag row, while Change ticks the piece for the picker and sends a number.
TEST_F(EquipDetail, ButtonsOpenTheirPopupsByNameForTheShownPieceAndClose) {
    Data::CHero* wearer = hero(30101, 501);
    FakeBagRow row;
    enum EButton { kEnhance, kRefine, kChange };
    struct SCase {
        EButton button;
        const char* door;
    } cases[] = {{kEnhance, kEquipEnhancePopup}, {kRefine, kEquipRefinePopup}, {kChange, kEquipSelectListPopup}};
    uint64_t id = 7300;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.door);
        doors_.clear();
        Data::CEquip* p = piece(40002, ++id, 1, 0, wearer);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(open(p, nullptr, &row), nullptr);
        press(at(c.button == kEnhance ? kEnhanceBtn : c.button == kRefine ? kRefineBtn : kChangeBtn));
        frame(0.01f);
        EXPECT_EQ(EquipDetailInfoLayer(), nullptr) << "it removes itself";
        ASSERT_EQ(doors_.size(), 1u);
        EXPECT_EQ(doors_[0].name, c.door);
        if (c.button == kChange) {
            EXPECT_EQ(std::any_cast<int>(doors_[0].argument), 1);
            // The position is read from the piece, since the pieces of the earlier cases are still
            // in the bag and this one need not be at the front.
            EXPECT_EQ(Data::g_ChooseHeroIndexList, std::vector<uint16_t>{p->GetBagPos()}) << "the picker starts with it ticked";
        } else {
            const auto piece = std::any_cast<SEquipPieceOpen>(doors_[0].argument);
            EXPECT_EQ(piece.equip, p);
            EXPECT_EQ(piece.item, &row);
        }
    }
}

TEST_F(EquipDetail, TheBagRowIsHeldWhileOpenAndRedrawnOnlyWhileItShowsThePiece) {
    Data::CEquip* p = piece(40001, 7601);
    // The id the row shows when the pop-up closes decides the redraw: 7601 is the open piece and
    // gives one, 7602 is another piece and gives none.
    struct SCase {
        uint64_t shownAtClose;
        int redraws;
    } cases[] = {{7601, 1}, {7602, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.shownAtClose);
        FakeBagRow row;
        row.shown = 7601;
        ASSERT_NE(open(p, nullptr, &row), nullptr);
        EXPECT_EQ(row.holds, 1);
        EXPECT_EQ(row.drops, 0);
        row.shown = c.shownAtClose;  // the bag reloaded and reused the row for another piece
        EquipDetailInfoLayer()->CloseBtn();
        frame(0.01f);
        EXPECT_EQ(row.redraws, c.redraws);
        // The hold is given back once in both cases, whether or not the row was redrawn; otherwise
        // a reused row would stay held.
        EXPECT_EQ(row.drops, 1);
    }
}

TEST_F(EquipDetail, EnhanceAdvancesTheEnhanceGuideTheDetailOpened) {
    static const std::vector<homebarstest::SGuideRowSpec> rows = {{1141, 0, 0, 0, 1, "", 560, 500, 0, 1}};
    loadGuide(rows);
    connected_ = true;
    // The step was shown on the screen beneath (same layer): the detail shows it again.
    g_GuideId = 1141;
    g_bInTheSameLayer = 1;
    Data::CEquip* p = piece(40001, 7701);
    // No mask may be up beforehand, so the one found after opening is the detail's own doing.
    ASSERT_FALSE(IsNoviceGuideOpen());
    ASSERT_NE(open(p), nullptr);
    EXPECT_TRUE(IsNoviceGuideOpen()) << "entering opens the enhance guide's mask";
    // Cleared after the pop-up has opened, so the report found below belongs to the Enhance button
    // and not to entering.
    sent_.clear();
    EquipDetailInfoLayer()->EnhanceBtn();
    frame(0.01f);
    EXPECT_EQ(guideReports(), std::vector<int>{1141});
    ASSERT_EQ(doors_.size(), 1u);
    EXPECT_EQ(doors_[0].name, kEquipEnhancePopup);
}

TEST_F(EquipDetail, RefineBelowItsUnlockLevelTipsTheLevelAndStaysOpen) {
    const int saved = g_iLevelLimit[8];
    // The player is level 30 from SetUp, so 31 puts the unlock one level out of reach. The entry
    // is global and is put back at the end.
    g_iLevelLimit[8] = 31;
    Data::CEquip* p = piece(40001, 7401);
    ASSERT_NE(open(p), nullptr);
    press(at(kRefineBtn));
    frame(0.01f);
    EXPECT_NE(EquipDetailInfoLayer(), nullptr);
    EXPECT_TRUE(doors_.empty());
    EXPECT_EQ(lastSystemTip(), Game::FormatGameString(144, {31}));
    // The comparison above would also pass if both sides had lost the number, so the level is
    // looked for in the text itself.
    EXPECT_NE(lastSystemTip().find("31"), std::string::npos) << "the tip names the unlock level";
    g_iLevelLimit[8] = saved;
}

TEST_F(EquipDetail, APieceDestroyedWhileOpenOnlyClosesThePopup) {
    Data::CHero* wearer = hero(30101, 501);
    Data::CEquip* p = piece(40001, 7501, 0, 0, wearer);
    ASSERT_NE(open(p), nullptr);
    // The player destroys the piece while the pop-up is showing it. The layer has to answer null
    // afterwards and must not hand out the old pointer.
    Data::g_player.DestoryEquip(7501);
    EXPECT_EQ(EquipDetailInfoLayer()->GetEquip(), nullptr);
    // Change is the button that needs the piece's bag position. With the piece gone, it must close
    // the pop-up without opening the picker or ticking anything.
    press(at(kChangeBtn));
    frame(0.01f);
    EXPECT_EQ(EquipDetailInfoLayer(), nullptr);
    EXPECT_TRUE(doors_.empty());
    EXPECT_TRUE(Data::g_ChooseHeroIndexList.empty());
}

}  // namespace
}  // namespace equipdetailtest
