// The equipment bag: the order of its pieces, the two tabs, the row texts, the row buttons with
// their limits and doors, the touches over Sell and Decompose, the worn piece's slot action, the
// unlock finger, and the hold a pop-up keeps on a row across the bag's reloads.
#include <gtest/gtest.h>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/GuideData.h"
#include "Engine/GameScene.h"
#include "UI/Equip/Bag/EquipBagRules.h"
#include "engine/armature/armature.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"
#include "equip_bag_fixture.h"

namespace equipbagtest {
namespace {

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

// Lookups shared by the bag tests. A label is read by its path and a row is found by the id of the
// piece it shows, so a test does not depend on where the sort put the row.
class EquipBag : public EquipBagTest {
protected:
    static std::string text(eng::ui::Widget* root, const char* path) {
        auto* label = Find<eng::ui::Label>(root, path);
        return label ? label->getStringValue() : "<none>";
    }
    // Unlike text(), this passes a failed lookup straight on, and the tests dereference the
    // result. The path must therefore exist in the row's layout.
    static eng::ui::Widget* widget(CEquipListItem* row, const char* path) { return FindWidget(row->layoutRoot(), path); }
    // The row showing the piece, among the table's cells.
    static CEquipListItem* rowOf(CEquipListLayer* bag, uint64_t id) {
        // The list only supplies the number of positions; the match is made on the id the cell
        // itself reports. The null test comes first in the condition, so a position without a row
        // is stepped over before ShownEquipId is called.
        for (unsigned i = 0; i < bag->equips().size(); ++i)
            if (CEquipListItem* row = itemAt<CEquipListItem>(bag->equipTable(), i); row && row->ShownEquipId() == id)
                return row;
        // Null when no cell shows the piece, so callers assert on the result before they use the
        // row.
        return nullptr;
    }
};

// The unique ids are numbered in the order the list should end up in, while the pieces arrive as
// 4, 2, 5, 1, 3. A list that kept the order of arrival would therefore fail the comparison with 1
// to 5.
TEST_F(EquipBag, WornPiecesComeFirstThenQualityRefineAndEnhance) {
    Data::CHero* hero = Data::g_player.AddNewHero(kHeroLine, 900);
    ASSERT_NE(hero, nullptr);
    // Bag order: as they arrived; the list sorts them.
    ASSERT_NE(addPiece(kAxe, 4), nullptr);
    // The third argument of addPiece is the enhance level and the fourth the refine level. This
    // blade has enhance 5 and refine 0, and its twin with id 3 has enhance 0 and refine 1, so the
    // pair shows that one refine level outranks five enhance levels.
    ASSERT_NE(addPiece(kBlade, 2, 5), nullptr);
    Data::CEquip* worn = addPiece(kCharm, 5);
    ASSERT_NE(worn, nullptr);
    // The owner is set before the bag opens, because the sort reads it while the list is being
    // built.
    worn->SetOwner(hero);
    // The highest enhance level of the five sits on the lowest quality. The staff must still come
    // first in ascending order, which shows that quality is weighed before enhance.
    ASSERT_NE(addPiece(kStaff, 1, 9, 0), nullptr);
    ASSERT_NE(addPiece(kBlade, 3, 0, 1), nullptr);
    CEquipListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    std::vector<uint64_t> order;
    for (const Data::CEquip* e : bag->equips()) order.push_back(e->GetUniqueID());
    // Ascending: the quality-1 staff, the blade at enhance 5 below the one at refine 1, the
    // quality-4 axe, and the worn quality-2 charm last.
    EXPECT_EQ(order, (std::vector<uint64_t>{1, 2, 3, 4, 5}));
    // Being worn weighs 1 << 24 and quality 2 weighs 2 << 16, together 16908288. Refine and
    // enhance are both 0 on the charm and add nothing. Quality 4 on the unworn axe gives just 4 <<
    // 16 = 262144, so the wearer's mark decides before quality does.
    EXPECT_EQ(EquipBagRules::SortKey(*worn), (1 << 24) + (2 << 16));
    // The table fills from the bottom: its last cell, the top of the screen, is the worn piece.
    ASSERT_EQ(bag->equipTable()->getCellCount(), 5u);
    // Cell indexes follow the ascending list, so the last of five is index 4.
    CEquipListItem* top = itemAt<CEquipListItem>(bag->equipTable(), 4);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->ShownEquipId(), 5u);
    // The bag must open at the minimum offset, the end of the scroll range where the last cell,
    // and with it the worn piece, is in view.
    EXPECT_EQ(bag->equipTable()->getContentOffset().y, bag->equipTable()->minContainerOffset().y);
    EXPECT_EQ(text(bag->getLayoutRoot(), EquipListLayout::kCount),
              "5/" + std::to_string(Data::g_player.GetEquipBagCapacity()));
}

// Two rows with opposite states are drawn side by side: a worn blade with both levels set, and a
// loose charm with neither. The first proves that the optional labels appear, the second that they
// stay off.
TEST_F(EquipBag, ARowShowsItsLevelsPropertyAndWearer) {
    Data::CHero* hero = Data::g_player.AddNewHero(kHeroLine, 900);
    ASSERT_NE(hero, nullptr);
    Data::CEquip* blade = addPiece(kBlade, 1, 3, 2);
    Data::CEquip* charm = addPiece(kCharm, 2);
    ASSERT_TRUE(blade && charm);
    blade->SetOwner(hero);
    CEquipListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    // The worn blade sorts above the loose charm although its id is lower, so the rows are fetched
    // by id and not by index.
    CEquipListItem* bladeRow = rowOf(bag, 1);
    CEquipListItem* charmRow = rowOf(bag, 2);
    ASSERT_TRUE(bladeRow && charmRow);
    // Attack 20 + 3 x 4 enhance + 2 x 5 refine.
    EXPECT_EQ(text(bladeRow->layoutRoot(), EquipItemLayout::kMainProp), "攻击: 42");
    EXPECT_EQ(text(bladeRow->layoutRoot(), EquipItemLayout::kEnhance), "强化+3");
    EXPECT_EQ(text(bladeRow->layoutRoot(), EquipItemLayout::kRefine), "精炼+2");
    // Visibility is checked apart from the text, since a label can carry the right string and
    // still be hidden.
    EXPECT_TRUE(widget(bladeRow, EquipItemLayout::kEnhance)->isVisible());
    EXPECT_TRUE(widget(bladeRow, EquipItemLayout::kRefine)->isVisible());
    EXPECT_TRUE(widget(bladeRow, EquipItemLayout::kOwner)->isVisible());
    EXPECT_EQ(text(bladeRow->layoutRoot(), EquipItemLayout::kOwner), std::string(hero->GetHeroName()) + "装备中");
    // A rate property shows the whole part of its fraction: 0 for a 0.02 critical rate.
    EXPECT_EQ(text(charmRow->layoutRoot(), EquipItemLayout::kMainProp), "暴击率: 0");
    // Enhance 0, refine 0 and no wearer leave these widgets with nothing to show. The path is
    // streamed into the failure message because the loop would otherwise not tell which one stayed
    // visible.
    for (const char* hidden : {EquipItemLayout::kEnhance, EquipItemLayout::kRefine, EquipItemLayout::kRefineProp,
                               EquipItemLayout::kOwner, "50", "54"})
        EXPECT_FALSE(widget(charmRow, hidden)->isVisible()) << hidden;
}

// Follows one bag through the soul tab, out to another screen and back. The same object must
// return with its equipment side fully restored: table, buttons, count and tab pictures.
TEST_F(EquipBag, LeavingOnTheSoulTabComesBackOnTheEquipmentTab) {
    // A bare layer stands in for the home page, so the bag can be left without building that
    // screen.
    Game::RegisterInterfaceFactory(Game::UILT_HomePage, [] { return static_cast<eng::Node*>(eng::Layer::create()); });
    ASSERT_NE(addPiece(kBlade, 1), nullptr);
    ASSERT_NE(addSouls(kStaff, 3), nullptr);
    CEquipListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    eng::ui::Widget* root = bag->getLayoutRoot();
    // The pointer is taken before the tab changes, so the later check can tell that the very same
    // table is put back and not a new one.
    CTableViewEX* equipTable = bag->equipTable();
    tap(FindWidget(root, EquipListLayout::kSoulTab));
    EXPECT_EQ(bag->tab(), CEquipListLayer::kSoulTab);
    // The equipment table is taken out of the bag, not just hidden, yet it has to stay alive while
    // it has no parent, because the same pointer is expected under the bag again after the return.
    EXPECT_EQ(equipTable->getParent(), nullptr);
    ASSERT_NE(bag->soulTable(), nullptr);
    EXPECT_EQ(bag->soulTable()->getParent(), bag);
    EXPECT_EQ(bag->soulTable()->getCellCount(), 1u);
    // Both properties are checked since they are separate: a button that is invisible but still
    // enabled for touch could be pressed on the soul tab.
    for (const char* path : {EquipListLayout::kSellBtn, EquipListLayout::kFenJieBtn}) {
        EXPECT_FALSE(FindWidget(root, path)->isVisible()) << path;
        EXPECT_FALSE(FindWidget(root, path)->isTouchEnabled()) << path;
    }
    EXPECT_FALSE(FindWidget(root, EquipListLayout::kCount)->isVisible());
    EXPECT_EQ(Find<eng::ui::Button>(root, EquipListLayout::kSoulTab)->getNormalTexture(), EquipBagPictures::kTab4);

    // A frame runs after each switch before any state is read.
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    frame(0.01f);
    Game::CRootScene::OpenInterface(Game::UILT_EquipList);
    frame(0.01f);
    // Getting the same instance matters for what follows. It shows that the equipment tab comes
    // back because entering resets it, not because a newly built bag starts there.
    ASSERT_EQ(CEquipListLayer::Instance(), bag) << "kept by the root scene";
    EXPECT_EQ(bag->tab(), CEquipListLayer::kEquipTab);
    EXPECT_EQ(equipTable->getParent(), bag);
    // The two tables swap places: one hangs under the bag while the other is detached, the reverse
    // of the state checked on the soul tab.
    EXPECT_EQ(bag->soulTable()->getParent(), nullptr);
    for (const char* path : {EquipListLayout::kSellBtn, EquipListLayout::kFenJieBtn, EquipListLayout::kCount,
                             EquipListLayout::kCountTitle})
        EXPECT_TRUE(FindWidget(root, path)->isVisible()) << path;
    EXPECT_TRUE(FindWidget(root, EquipListLayout::kSellBtn)->isTouchEnabled());
    // Each tab button has its own pair of pictures. The soul tab showed kTab4 while it was open
    // and must be back at kTab3 now, with the equipment tab at kTab2.
    EXPECT_EQ(Find<eng::ui::Button>(root, EquipListLayout::kEquipTab)->getNormalTexture(), EquipBagPictures::kTab2);
    EXPECT_EQ(Find<eng::ui::Button>(root, EquipListLayout::kSoulTab)->getNormalTexture(), EquipBagPictures::kTab3);
}

// Each touch begins on the row's Enhance button and differs only in where it ends. The end point
// decides whether the pop-up opens.
TEST_F(EquipBag, ARowTouchEndingOverSellOrDecomposeOpensNothing) {
    Data::CEquip* piece = addPiece(kBlade, 1);
    ASSERT_NE(piece, nullptr);
    CEquipListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    CEquipListItem* row = rowOf(bag, 1);
    ASSERT_NE(row, nullptr);
    eng::ui::Widget* enhance = widget(row, EquipItemLayout::kEnhanceBtn);
    // The centres of (628, 184, 105, 60) and (448, 184, 105, 60), then a point off both.
    touchAt(row, enhance, eng::Vec2(680, 214));
    // The first end point has x 680 within 628 to 733, this one x 500 within 448 to 553, and y 214
    // lies within 184 to 244 for both. One check after the two touches covers them together.
    touchAt(row, enhance, eng::Vec2(500, 214));
    EXPECT_TRUE(doorsNamed(kEquipEnhancePopup).empty());
    // The control case: the same button with an end point clear of both rectangles does open the
    // pop-up, so the silence above is not due to a dead button.
    touchAt(row, enhance, eng::Vec2(400, 600));
    const auto opens = doorsNamed(kEquipEnhancePopup);
    ASSERT_EQ(opens.size(), 1u);
    // any_cast throws unless the stored type matches exactly, so this line also checks which
    // struct the door is given.
    const auto open = std::any_cast<SEquipPieceOpen>(opens[0]->argument);
    EXPECT_EQ(open.item, static_cast<IEquipListItem*>(row));
    EXPECT_EQ(open.equip, piece);
}

TEST_F(EquipBag, APicturesSlotActionIsSetOnlyForAWornPiece) {
    Data::CHero* hero = Data::g_player.AddNewHero(kHeroLine, 900);
    ASSERT_NE(hero, nullptr);
    Data::CEquip* worn = addPiece(kCharm, 1);
    Data::CEquip* loose = addPiece(kBlade, 2);
    ASSERT_TRUE(worn && loose);
    worn->SetOwner(hero);
    CEquipListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    // The expected deck state for each piece. A loose piece leaves mode and slot at -1 and the
    // hero null; the worn charm sets mode 0, its slot 4 and its wearer. The loose case runs first,
    // so the worn values cannot be left over from an earlier touch.
    const struct {
        const char* name;
        Data::CEquip* piece;
        int mode, slot;
        Data::CHero* hero;
    } cases[] = {{"unworn", loose, -1, -1, nullptr}, {"worn", worn, 0, 4, hero}};
    for (const auto& c : cases) {
        doors_.clear();
        // Refresh resets the slot action and reloads the rows, so the row has to be looked up
        // after it. A row pointer from before could be showing another piece by now.
        bag->Refresh();
        CEquipListItem* row = rowOf(bag, c.piece->GetUniqueID());
        ASSERT_NE(row, nullptr) << c.name;
        touchAt(row, widget(row, EquipItemLayout::kPicture), eng::Vec2(300, 600));
        EXPECT_EQ(Data::g_sEquipDeck.iCallerMode, c.mode) << c.name;
        EXPECT_EQ(Data::g_sEquipDeck.iSlot, c.slot) << c.name;
        EXPECT_EQ(Data::g_sEquipDeck.pHero, c.hero) << c.name;
        // The deck's piece is set for the worn case alone, whereas the pop-up's argument below
        // names the touched piece in both cases.
        EXPECT_EQ(Data::g_sEquipDeck.pEquip, c.mode == 0 ? c.piece : nullptr) << c.name;
        const auto opens = doorsNamed(kEquipDetailInfoPopup);
        ASSERT_EQ(opens.size(), 1u) << c.name;
        const auto open = std::any_cast<SEquipDetailOpen>(opens[0]->argument);
        EXPECT_EQ(open.item, static_cast<IEquipListItem*>(row)) << c.name;
        EXPECT_EQ(open.equip, c.piece) << c.name;
        // The bag passes a real piece and leaves the base row null; the soul rows do the opposite.
        EXPECT_EQ(open.base, nullptr) << c.name;
    }
    // Refresh resets the slot action, and the list then holds every position again.
    bag->Refresh();
    EXPECT_EQ(Data::g_sEquipDeck.iCallerMode, -1);
    EXPECT_EQ(bag->equips().size(), 2u);
}

// Checks both sides of each limit with a new player per case: one level below the top opens the
// pop-up and the top itself gives a tip. For the unlock, player level 20 is enough and 19 is not.
TEST_F(EquipBag, RefineAndEnhanceOpenTheirPopupsBelowTheirLimitsAndTipOtherwise) {
    // The limit table is global, so the entry is saved here, pinned to 20 to give the tip a known
    // number, and put back at the end.
    const int32_t savedUnlock = g_iLevelLimit[EquipBagRules::kRefineUnlockEntry];
    g_iLevelLimit[EquipBagRules::kRefineUnlockEntry] = 20;
    const int topEnhance = EquipBagRules::HighestEnhanceLevel();
    const int topRefine = EquipBagRules::HighestRefineLevel(Data::EquipRow(kBlade));
    // Both tops must be above 0, because the cases that open a pop-up use top - 1, which would
    // otherwise be a level of -1.
    ASSERT_GT(topEnhance, 0);
    ASSERT_GT(topRefine, 0);
    const struct {
        const char* name;
        int level, enhance, refine;
        const char* button;
        const char* door;  // null: a tip
        std::string tip;
    } cases[] = {
        {"refine", 20, 0, topRefine - 1, EquipItemLayout::kRefineBtn, kEquipRefinePopup, ""},
        {"refine before its level", 19, 0, 0, EquipItemLayout::kRefineBtn, nullptr, "20级开启精炼"},
        {"refine at the top", 30, 0, topRefine, EquipItemLayout::kRefineBtn, nullptr, Game::GameString(30)},
        {"enhance", 30, topEnhance - 1, 0, EquipItemLayout::kEnhanceBtn, kEquipEnhancePopup, ""},
        {"enhance at the top", 30, topEnhance, 0, EquipItemLayout::kEnhanceBtn, nullptr, Game::GameString(31)},
    };
    for (const auto& c : cases) {
        // A new player for each case lets the piece use id 7 again; an id the player already holds
        // is refused. The level is set after Init so that it lands on the new player's data.
        Data::g_player.Release();
        Data::g_player.Init();
        Data::g_player.GetMutablePlayerData().wLevel = static_cast<uint16_t>(c.level);
        doors_.clear();
        Data::CEquip* piece = addPiece(kBlade, 7, c.enhance, c.refine);
        ASSERT_NE(piece, nullptr) << c.name;
        CEquipListLayer* bag = openBag();
        ASSERT_NE(bag, nullptr);
        // Reloads the bag so that its rows show this case's piece, whatever an earlier case left
        // in it.
        bag->Refresh();
        CEquipListItem* row = rowOf(bag, 7);
        ASSERT_NE(row, nullptr) << c.name;
        // Blanks the last tip, so that a tip from an earlier case cannot satisfy the check below.
        Game::CRootScene::ShowSystemTips("");
        touchAt(row, widget(row, c.button), eng::Vec2(400, 600));
        // Both doors are counted in each case, so opening the wrong one fails too. In "refine" the
        // refine door must be 1 and the enhance door 0; in a tip case both must be 0. Testing
        // c.door first keeps a null pointer from reaching the std::string constructor.
        for (const char* door : {kEquipRefinePopup, kEquipEnhancePopup})
            EXPECT_EQ(doorsNamed(door).size(), c.door && std::string(c.door) == door ? 1u : 0u) << c.name << " " << door;
        if (c.door) {
            const auto open = std::any_cast<SEquipPieceOpen>(doorsNamed(c.door)[0]->argument);
            EXPECT_EQ(open.equip, piece) << c.name;
            EXPECT_EQ(open.item, static_cast<IEquipListItem*>(row)) << c.name;
        } else {
            EXPECT_EQ(Game::CRootScene::Instance->GetLastTipText(), c.tip) << c.name;
        }
    }
    g_iLevelLimit[EquipBagRules::kRefineUnlockEntry] = savedUnlock;
}

// Neither button needs a piece in the bag. The zero cell count and the "0/" text establish that
// the bag really is empty before the taps.
TEST_F(EquipBag, SellAndDecomposeOpenTheirPopupsEvenWithAnEmptyBag) {
    CEquipListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->equipTable()->getCellCount(), 0u);
    EXPECT_EQ(text(bag->getLayoutRoot(), EquipListLayout::kCount),
              "0/" + std::to_string(Data::g_player.GetEquipBagCapacity()));
    tap(FindWidget(bag->getLayoutRoot(), EquipListLayout::kSellBtn));
    tap(FindWidget(bag->getLayoutRoot(), EquipListLayout::kFenJieBtn));
    EXPECT_EQ(doorsNamed(kEquipSalePopup).size(), 1u);
    EXPECT_EQ(doorsNamed(kEquipFenJiePopup).size(), 1u);
}

TEST_F(EquipBag, TheUnlockDoorPointsTheFingerAndATabHidesIt) {
    CEquipListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(Game::g_pIndicateArmature, nullptr);
    SFunctionOpen row;
    // Entry 0 names the interface the finger belongs to, and entries 2 and 3 become its x and y,
    // as the position checks below show.
    row.aiShow[0] = Game::UILT_EquipList;
    row.aiShow[2] = 300;
    row.aiShow[3] = 410;
    // std::any compares exact types. Passing &row directly would store an SFunctionOpen*, which
    // does not match a cast to const SFunctionOpen*, so the pointer is first given the const type.
    const SFunctionOpen* rowPointer = &row;
    OpenPopup(kEquipFingerDoor, rowPointer);
    EXPECT_TRUE(Game::g_pIndicateArmature->isVisible());
    EXPECT_EQ(Game::g_pIndicateArmature->getPosition().x, 300);
    EXPECT_EQ(Game::g_pIndicateArmature->getPosition().y, 410);
    OpenPopup(kEquipFingerDoor, 5);  // a wrong argument changes nothing
    EXPECT_TRUE(Game::g_pIndicateArmature->isVisible());
    // The tap is on the equipment tab, so hiding the finger does not depend on going over to the
    // soul tab.
    tap(FindWidget(bag->getLayoutRoot(), EquipListLayout::kEquipTab));
    EXPECT_FALSE(Game::g_pIndicateArmature->isVisible());
}

// The hold has two duties, tested in turn: to redraw only while the row still shows the piece it
// was made for, and to keep the row object alive once the table that owned it is gone.
TEST_F(EquipBag, APopupsHoldRedrawsItsRowOnlyWhileItShowsTheSamePieceAndOutlivesTheBag) {
    Data::CEquip* first = addPiece(kStaff, 1);
    ASSERT_NE(addPiece(kAxe, 2), nullptr);
    ASSERT_NE(first, nullptr);
    CEquipListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    CEquipListItem* row = rowOf(bag, 1);
    ASSERT_NE(row, nullptr);
    auto* enhanceLabel = Find<eng::ui::Label>(row->layoutRoot(), EquipItemLayout::kEnhance);
    ASSERT_NE(enhanceLabel, nullptr);
    {
        CEquipRowHold hold(row, 1);
        // Changing the piece does not touch the row; the label follows when Redraw is called.
        first->SetEnhanceLevel(4);  // what an enhance pop-up does
        hold.Redraw();
        EXPECT_EQ(enhanceLabel->getStringValue(), "强化+4");
        EXPECT_TRUE(enhanceLabel->isVisible());

        // The staff goes and a reload gives its row to the axe (cells are reused in any order):
        // the pop-up leaves that row alone.
        ASSERT_TRUE(Data::g_player.DestoryEquip(static_cast<uint64_t>(1)));
        bag->Refresh();
        // Which cell a reload reuses is not fixed, so the axe is put into this row by hand to be
        // sure that the row shows id 2 while the hold still names id 1.
        row->SetEquipInfo(Data::g_player.GetEquip(2));
        // A marker that no drawing of a row produces. If it is still there after Redraw, the hold
        // compared the ids and left the row alone.
        enhanceLabel->setText("unchanged");
        hold.Redraw();
        EXPECT_EQ(enhanceLabel->getStringValue(), "unchanged");
    }
    // A held row outlives the bag's release; its piece gone, a redraw draws nothing.
    CEquipRowHold hold(row, 2);
    // From here on the bag is gone and the second hold is what keeps the row pointer valid.
    Game::CRootScene::ReleaseInterface(Game::UILT_EquipList);
    frame(0.01f);
    EXPECT_EQ(CEquipListLayer::Instance(), nullptr);
    ASSERT_TRUE(Data::g_player.DestoryEquip(static_cast<uint64_t>(2)));
    // Called without a piece, it redraws from what the row already shows. That piece has just been
    // destroyed, so the row must end with a null piece and not a stale pointer.
    row->SetEquipInfo();
    EXPECT_EQ(row->equip(), nullptr);
    // Drop gives up the hold and clears its item. The row may be freed at this point, so the test
    // does not touch it again.
    hold.Drop();
    EXPECT_EQ(hold.item(), nullptr);
    CEquipRowHold none(nullptr, 5);
    none.Redraw();  // from the hero screens: no row
}

}  // namespace
}  // namespace equipbagtest
