// The refine pop-up: its two levels of properties and the cost, the checks before a request,
// the request and its waiting overlay, the reply through its handler (stones, level, owner,
// caller's refresh, fly-up lines), and the replies that must change nothing.
#include <gtest/gtest.h>

#include "Data/doc/GameDataManager.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Equip/Upgrade/EquipRefineLayer.h"
#include "UI/Equip/Upgrade/EquipUpgradeLayouts.h"
#include "UI/Tips/BattlePropNames.h"
#include "UI/Tips/NetDelayLayer.h"
#include "upgrade_fixture.h"

namespace equipupgradetest {
namespace {

namespace L = EquipRefineLayout;

// The pair that marks a refine request among the recorded messages; refineRequests counts the ones
// that carry both values.
constexpr uint8_t kEquipType = 15, kRefineId = 3;

// A case here runs in three steps: open the pop-up for a piece, press Refine, then call reply.
// Because the reply comes from the case itself, it can look at the state between request and
// answer, leave the press out, or send the answer twice.
class Refine : public UpgradeTest {
protected:
    // The base row belongs to the shared game data, so a patched value would reach the cases that
    // follow. A null patched_ means no row was changed and there is nothing to write back.
    void TearDown() override {
        if (patched_) *patched_ = saved_;
        UpgradeTest::TearDown();
    }
    // Opens the pop-up by its registered name, as the game does, and then looks it up in the
    // scene. The result is null when no refine pop-up came up, so cases assert on it before use. A
    // piece opened without a bag row leaves row null.
    EquipRefineLayer* open(Data::CEquip* piece, IEquipListItem* row = nullptr) {
        OpenPopup(kEquipRefinePopup, SEquipPieceOpen{row, piece});
        return onSecondNode<EquipRefineLayer>();
    }
    eng::ui::Widget* widget(EquipRefineLayer* layer, const char* path) {
        return LoginLayouts::FindWidget(layer->getLayoutRoot(), path);
    }
    size_t refineRequests() const { return requests(kEquipType, kRefineId).size(); }
    // The handler gets a null packet, so whatever a case sees change comes from what the client
    // already holds: the piece, the stones and the pending request.
    static void reply() { GameNet::Recv_NGE_GS_EQUIP_EVOLUTION(nullptr); }
    // The base row changed for one test, restored after it.
    SEquipBaseData* patch(int id) {
        // Returns the live row, not a copy, so lookups made after the change see it. The id must
        // exist, as the row is copied at once. There is room for one saved row: a second call in
        // the same case would lose the first one's values.
        patched_ = GGameDataMgr->m_EquipBaseData.GetEquipBaseByID(id);
        saved_ = *patched_;
        return patched_;
    }

    SEquipBaseData* patched_ = nullptr;
    SEquipBaseData saved_;
};

TEST_F(Refine, OpensByNameAndShowsBothLevelsAndTheCost) {
    ASSERT_NE(ownItem(kStoneId, 9001, 5), nullptr);
    Data::CEquip* piece = ownPiece(kAttackBlade, 601, 0, 2);  // attack 5 and speed 20 a level
    EquipRefineLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(g_pEquipRefineLayer, layer);
    eng::ui::Widget* root = layer->getLayoutRoot();
    // Each value is the refine level times the amount a level: at level 2 attack is 2 x 5 = 10 and
    // speed 2 x 20 = 40, and the next block has 3 x 5 = 15 and 3 x 20 = 60. The five stones owned
    // are one short of the cost, which does not keep the pop-up from showing everything.
    const struct {
        const char* path;
        std::string text;
    } expected[] = {
        {L::kName, "Reed Blade"},
        {L::kRefineLevel, "+2"},
        {L::kProp1Name, BattlePropName(1)},
        {L::kProp1Value, "+10"},
        {L::kProp2Name, BattlePropName(5)},
        {L::kProp2Value, "+40"},
        {L::kNextLevel, "+3"},
        {L::kNextProp1Name, BattlePropName(1)},
        {L::kNextProp1Value, "+15"},
        {L::kNextProp2Name, BattlePropName(5)},
        {L::kNextProp2Value, "+60"},
        {L::kGold, "6000"},  // level 3, quality 2
        {L::kStones, "6"},
        {L::kStoneName, std::string(Game::GameString(78)) + "Refine Stone:"},
        {L::kStonesOwned, Game::FormatGameString(73, {5})},
    };
    for (const auto& e : expected) EXPECT_EQ(text(root, e.path), e.text) << e.path;
    // Visibility needs its own check, because text() reads a label whether it is shown or hidden.
    for (const char* path : {L::kNextBlock, L::kRefineBtn, L::kNextLevel, L::kNextProp2Value}) EXPECT_TRUE(shown(root, path));
}

TEST_F(Refine, AtTheHighestLevelTheNextBlockAndTheButtonAreHiddenAndTheCostsZero) {
    // The top level is read from the base row, so the case still holds when the data changes it.
    const int top = GGameDataMgr->m_EquipBaseData.GetEquipBaseByID(kAttackBlade)->GetMaxRefineLevel();
    ASSERT_GT(top, 0);
    // Plenty of stones, with the fixture's 100000 gold, so that only the level can be the reason
    // for the refusal below.
    ownItem(kStoneId, 9002, 50);
    EquipRefineLayer* layer = open(ownPiece(kAttackBlade, 602, 0, static_cast<uint16_t>(top)));
    ASSERT_NE(layer, nullptr);
    eng::ui::Widget* root = layer->getLayoutRoot();
    for (const char* path : {L::kNextText, L::kNextPropText, L::kNextLevel, L::kNextProp1Name, L::kNextProp1Value,
                             L::kNextProp2Name, L::kNextProp2Value, L::kNextBlock, L::kRefineBtn})
        EXPECT_FALSE(shown(root, path)) << path;
    EXPECT_FALSE(widget(layer, L::kRefineBtn)->isTouchEnabled());
    EXPECT_EQ(text(root, L::kGold), "0");
    EXPECT_EQ(text(root, L::kStones), "0");
    // Called directly because the button is hidden and takes no touch. The handler has to refuse
    // by itself, with tip 39 and no request.
    layer->RefineBtn();
    EXPECT_TRUE(tipShown(39));
    EXPECT_EQ(refineRequests(), 0u);
}

// The cost is that of level 3 for this piece, 6000 gold and six stones, so 5999 gold and 5 stones
// each miss it by one. The last row misses both and fixes the order of the checks: the gold door
// opens.
TEST_F(Refine, ShortOfStonesOrGoldNothingIsSent) {
    struct Case {
        const char* what;
        uint16_t stones;  // 0: no stone item
        uint32_t gold;
        // With 0 the case looks for no tip; it does not prove that none was shown.
        unsigned tip;
        int buyGold;
    } cases[] = {
        {"no stones at all", 0, 100000, 40, 0},
        {"one stone short", 5, 100000, 40, 0},
        {"gold short with enough stones", 6, 5999, 0, 1},
        {"gold short and no stones: the gold first", 0, 100, 0, 1},
    };
    // Keeps the ids apart from row to row. In the second row id is 611, so the stones get 9100 +
    // 611 = 9711 and the piece 612.
    uint64_t id = 610;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the stones and pieces of the row before; otherwise a row with no stones would
        // still find some. Level and gold are set after it, not before.
        Data::g_player.ReloadAllData();
        role().wLevel = 30;
        role().dwGold = c.gold;
        if (c.stones) {
            ASSERT_NE(ownItem(kStoneId, 9100 + id, c.stones), nullptr);
        }
        Data::CEquip* piece = ownPiece(kAttackBlade, ++id, 0, 2);
        EquipRefineLayer* layer = open(piece);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(text(layer->getLayoutRoot(), L::kStonesOwned), Game::FormatGameString(73, {static_cast<int>(c.stones)}));
        // Cleared after the pop-up is open, so that the tip and the door counted below come from
        // the press alone.
        console_.clear();
        buyGoldOpens_ = 0;
        press(widget(layer, L::kRefineBtn));
        if (c.tip) {
            EXPECT_TRUE(tipShown(c.tip));
        }
        EXPECT_EQ(buyGoldOpens_, c.buyGold);
        EXPECT_EQ(refineRequests(), 0u);
        EXPECT_FALSE(layer->IsRefinePending());
        // The pop-up must go before the next turn reloads the player's data, since it still shows
        // this turn's piece.
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(Refine, RefineSendsThePieceIdAndTheReplyRaisesTheLevelAndSpendsTheStones) {
    ownItem(kStoneId, 9003, 10);
    // All eight bytes of the id differ, so the payload below proves both its full width and its
    // order, lowest byte first.
    Data::CEquip* piece = ownPiece(kAttackBlade, 0x1122334455667788ULL, 0, 2);
    EquipRefineLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    press(widget(layer, L::kRefineBtn));
    const std::vector<SSent> sent = requests(kEquipType, kRefineId);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, (std::vector<uint8_t>{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
    EXPECT_NE(g_pNetDelayLayer, nullptr) << "the waiting overlay";
    EXPECT_EQ(piece->GetRefineLevel(), 2) << "nothing changes before the reply";
    EXPECT_EQ(stonesHeld(), 10);

    reply();
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    EXPECT_EQ(piece->GetRefineLevel(), 3);
    EXPECT_EQ(stonesHeld(), 4) << "six stones for level 3";
    EXPECT_EQ(role().dwGold, 100000u) << "the gold changes with the server's values";
    EXPECT_EQ(text(layer->getLayoutRoot(), L::kRefineLevel), "+3");
    EXPECT_EQ(text(layer->getLayoutRoot(), L::kStonesOwned), Game::FormatGameString(73, {4}));
    // The lines show what this one level added, not the new totals: 15 - 10 = 5 attack and 60 - 40
    // = 20 speed, followed by the closing text.
    EXPECT_EQ(flyTexts(layer->GetFlyNode()),
              (std::vector<std::string>{std::string(BattlePropName(1)) + "+5", std::string(BattlePropName(5)) + "+20",
                                        Game::GameString(29)}));
    EXPECT_FALSE(widget(layer, L::kCloseBtn)->isTouchEnabled()) << "no close during the fly-up";
    run(1.6f);
    EXPECT_TRUE(widget(layer, L::kCloseBtn)->isTouchEnabled());
    EXPECT_TRUE(flyTexts(layer->GetFlyNode()).empty());

    // The first reply used up the pending request, so this one has nothing to apply, although the
    // pop-up is still open on the same piece.
    reply();  // a duplicate
    EXPECT_EQ(piece->GetRefineLevel(), 3);
    EXPECT_EQ(stonesHeld(), 4);
}

// The pop-up is open and the stones suffice, so the missing press is the only thing that holds the
// reply back.
TEST_F(Refine, AReplyWithNothingPendingChangesNothing) {
    ownItem(kStoneId, 9004, 10);
    Data::CEquip* piece = ownPiece(kAttackBlade, 603, 0, 2);
    EquipRefineLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    reply();
    EXPECT_EQ(piece->GetRefineLevel(), 2);
    EXPECT_EQ(stonesHeld(), 10);
    EXPECT_TRUE(flyTexts(layer->GetFlyNode()).empty());
}

TEST_F(Refine, TheLastStonesSpentRemoveTheItemAndAGonePieceIsNotTouched) {
    // Exactly the six stones that level 3 costs. The pointer is not used after the reply, because
    // the item leaves the bag with its last stone.
    Data::CItem* stones = ownItem(kStoneId, 9005, 6);
    ASSERT_NE(stones, nullptr);
    Data::CEquip* piece = ownPiece(kAttackBlade, 604, 0, 2);
    EquipRefineLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    press(widget(layer, L::kRefineBtn));
    ASSERT_TRUE(layer->IsRefinePending());
    reply();
    EXPECT_EQ(Data::g_player.GetBag().getItemInBagById(kStoneId), nullptr) << "a pile of 0 removes the item";
    EXPECT_EQ(layer->GetStoneItem(), nullptr);
    EXPECT_EQ(text(layer->getLayoutRoot(), L::kStonesOwned), Game::FormatGameString(73, {0}));

    // These stones arrive while the pop-up is open and its stone item is null. The pending check
    // after the press proves that it finds them without being opened again.
    ownItem(kStoneId, 9006, 20);
    run(1.6f);
    press(widget(layer, L::kRefineBtn));
    ASSERT_TRUE(layer->IsRefinePending());
    // From here piece must not be read, so the case checks the stones and the console line
    // instead.
    Data::g_player.DestoryEquip(piece);  // gone between the request and the reply
    reply();
    EXPECT_EQ(stonesHeld(), 20);
    EXPECT_TRUE(consoleHas("the refined piece is gone"));
}

// The panel and the fly-up format rates differently: the panel gives 0.04 as +4%, while the fly-up
// gives the gain of 0.02 as +2.00%. The small first property shows why the decimals matter, as
// 0.005 becomes +0.50%.
TEST_F(Refine, ARateSecondPropertyFliesAsAPercentWithTwoDecimals) {
    SEquipBaseData* row = patch(kCritCharm);
    // The second property becomes the same kind as the first, so both fly-up lines carry one name
    // and only their amounts tell them apart.
    row->aRefine[2].iPropType = 3;
    row->aRefine[2].fValue = 0.02f;
    ownItem(kStoneId, 9007, 50);
    Data::CEquip* piece = ownPiece(kCritCharm, 605, 0, 2);  // second property 0.04
    EquipRefineLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(text(layer->getLayoutRoot(), L::kProp2Value), "+4%");
    press(widget(layer, L::kRefineBtn));
    reply();
    const std::vector<std::string> texts = flyTexts(layer->GetFlyNode());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], std::string(BattlePropName(3)) + "+0.50%") << "0.005 a level";
    EXPECT_EQ(texts[1], std::string(BattlePropName(3)) + "+2.00%") << "0.04 to 0.06";
    EXPECT_EQ(text(layer->getLayoutRoot(), L::kProp2Value), "+6%");
}

TEST_F(Refine, AWornPieceRefreshesItsOwnerAndTheCallersScreen) {
    Data::CHero* hero = ownHero(30101, 56);
    ASSERT_NE(hero, nullptr);
    ownItem(kStoneId, 9008, 50);
    Data::CEquip* piece = ownPiece(kAttackBlade, 606, 0, 2, hero);
    RecordingPartner& partner = partner_;
    RecordingHeroInfo& info = info_;
    // Both screens are in place, so it is the caller mode, not a missing screen, that decides
    // which one is refreshed.
    g_pPartnerLayer = &partner_;
    g_pRHeroInfoLayer = &info_;
    Data::g_sEquipDeck.iCallerMode = 1;
    // Read with the piece already worn at refine 2, so the difference after the reply is one
    // level's 5 and not the whole bonus.
    const float before = hero->GetBattlePropValue(1);
    EquipRefineLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    press(widget(layer, L::kRefineBtn));
    reply();
    EXPECT_EQ(piece->GetOwner(), hero);
    EXPECT_FLOAT_EQ(hero->GetBattlePropValue(1), before + 5) << "one refine level of attack";
    EXPECT_EQ(partner.refreshes, 1);
    EXPECT_EQ(info.refreshes, 0);
}

TEST_F(Refine, OneAtATimeAndItsPointerGoesWithIt) {
    int redraws = 0;
    auto* row = CountingRow::create(607, &redraws);
    // The row is autoreleased and in no scene, so the case holds a reference of its own until it
    // has counted the redraws.
    eng::RefPtr<CountingRow> keep(row);
    Data::CEquip* piece = ownPiece(kAttackBlade, 607, 0, 2);
    EquipRefineLayer* layer = open(piece, row);
    ASSERT_NE(layer, nullptr);
    OpenPopup(kEquipRefinePopup, SEquipPieceOpen{nullptr, ownPiece(kAttackBlade, 608)});
    // This count hides the fixture's open() for the rest of the case.
    int open = 0;
    for (eng::Node* child : scene_->getSecondNode()->getChildren()) open += dynamic_cast<EquipRefineLayer*>(child) ? 1 : 0;
    EXPECT_EQ(open, 1);
    // Pressed through the first pop-up's pointer, so the second opening must have left that one in
    // place.
    press(widget(layer, L::kCloseBtn));
    EXPECT_EQ(g_pEquipRefineLayer, nullptr);
    EXPECT_EQ(onSecondNode<EquipRefineLayer>(), nullptr);
    EXPECT_EQ(redraws, 1);
    reply();  // a late reply finds no pop-up
    EXPECT_EQ(piece->GetRefineLevel(), 2);
}

}  // namespace
}  // namespace equipupgradetest
