// The equipment picker: what OK sends for each state of the slot and the ticks, one tick at a
// time, a touch ending on the OK button's place, the reply acting only on the picker's own move
// and reporting the change to the screen that opened it, and nothing left behind.
#include <gtest/gtest.h>

#include "Data/doc/EquipData.h"
#include "picker_fixture.h"

namespace equippickertest {
namespace {

using LoginLayouts::FindWidget;

constexpr int kHeroBase = 30101;

// Fixture with one hero wearing worn_ and two loose pieces that fit the same slot. A test sets the
// scene with open(), presses OK with ok(), and lets the server's answer arrive with reply().
class Picker : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        hero_ = ownHero(kHeroBase, 100);
        ASSERT_NE(hero_, nullptr);
        worn_ = ownPiece(40001, 201, 0, hero_);
        spare_ = ownPiece(40005, 202);
        other_ = ownPiece(40009, 203);
        ASSERT_TRUE(worn_ && spare_ && other_);
        // Checks that linking the piece to the hero took effect, since many tests rely on slot 1
        // being filled.
        ASSERT_EQ(worn_->GetOwner(), hero_);
    }
    // The picker learns its hero, current piece, slot and caller from g_sEquipDeck, so the deck
    // must be filled before the pop-up opens. Caller 1 reports back to the lineup and 2 to the
    // hero detail; slot -1 lists pieces of every slot.
    CEquipSelectListLayer* open(Data::CEquip* current, int slot = 1, int caller = 1) {
        g_sEquipDeck.pHero = hero_;
        g_sEquipDeck.pEquip = current;
        g_sEquipDeck.iSlot = slot;
        g_sEquipDeck.iCallerMode = caller;
        OpenPopup(kEquipSelectListPopup, 1);
        frame(0.01f);
        return CEquipSelectListLayer::Instance();
    }
    void ok() {
        CEquipSelectListLayer* picker = CEquipSelectListLayer::Instance();
        ASSERT_NE(picker, nullptr);
        tap(FindWidget(picker->getLayoutRoot(), SelectEquipLayout::kOkBtn));
        frame(0.01f);
    }
    // The answer to a move has no payload. What was moved comes from the picker's own pending
    // move, so the handler can do nothing useful without one.
    void reply() {
        dmtest::ReceivedPacket packet(15, 5, {});
        GameNet::Recv_NEG_GS_EQUIP_MOVE(packet.get());
        frame(0.01f);
    }
    // A closed picker leaves no global pointer, no overlay on the second node, and the touch
    // handler count that SetUp measured.
    void expectClosed() {
        EXPECT_EQ(g_pEquipSelectLayer, nullptr);
        EXPECT_EQ(overlays<CEquipSelectListLayer>(), 0);
        EXPECT_EQ(touchHandlers(), handlersBefore_);
    }
    // Builds the expected 18-byte request: 1 for put on or 0 for take off, the position, then hero
    // id and piece id. Putting piece 202 on hero 100 at slot 1 starts 1, 1, then 100 and seven
    // zeros, then 202 and seven zeros.
    static std::vector<uint8_t> move(bool putOn, int position, const Data::CHero* hero, const Data::CEquip* piece) {
        std::vector<uint8_t> out{static_cast<uint8_t>(putOn ? 1 : 0), static_cast<uint8_t>(position)};
        putU64(out, hero->GetUniqueID());
        putU64(out, piece->GetUniqueID());
        return out;
    }

    // The player owns the hero and the pieces; these are plain pointers for the tests.
    Data::CHero* hero_ = nullptr;
    Data::CEquip *worn_ = nullptr, *spare_ = nullptr, *other_ = nullptr;
};

TEST_F(Picker, ListsThePiecesOfTheSlotWornFirstWithTheirOwners) {
    CEquipSelectListLayer* picker = open(nullptr);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->pieces().size(), 3u);
    // Ascending keys, the top of the table (the last element) is the worn piece.
    EXPECT_EQ(picker->pieces().back(), worn_);
    char count[32];
    // The label shows the number of listed pieces against the bag's capacity, which is read from
    // the player rather than fixed here.
    std::snprintf(count, sizeof count, "3/%d", Data::g_player.GetEquipBagCapacity());
    EXPECT_EQ(text(picker->getLayoutRoot(), SelectEquipLayout::kCount), count);
    CEquipSelectListItem* wornCell = cellOf(picker, worn_);
    CEquipSelectListItem* spareCell = cellOf(picker, spare_);
    ASSERT_TRUE(wornCell && spareCell);
    EXPECT_TRUE(FindWidget(wornCell->layoutRoot(), SelectEquipItemLayout::kOwner)->isVisible());
    EXPECT_EQ(text(wornCell->layoutRoot(), SelectEquipItemLayout::kOwner), std::string(hero_->GetHeroName()) + "装备中");
    EXPECT_FALSE(FindWidget(spareCell->layoutRoot(), SelectEquipItemLayout::kOwner)->isVisible());
    // The Decompose list uses the same row layout and shows a price there, so the picker has to
    // hide both the price and its icon.
    EXPECT_FALSE(FindWidget(spareCell->layoutRoot(), SelectEquipItemLayout::kPrice)->isVisible());
    EXPECT_FALSE(FindWidget(spareCell->layoutRoot(), SelectEquipItemLayout::kPriceIcon)->isVisible());
}

TEST_F(Picker, OkSendsTheMoveTheSlotAndTheTicksAskFor) {
    enum EAction { kNone, kCurrentTickedAlone, kUntickCurrent, kTickSpare };
    struct SCase {
        const char* name;
        bool withCurrent;
        EAction action;
        bool sends;
    };
    const SCase cases[] = {
        {"empty slot, nothing ticked", false, kNone, false},
        {"the current piece ticked alone", true, kCurrentTickedAlone, false},
        {"the current piece unticked", true, kUntickCurrent, true},
        {"another piece ticked", true, kTickSpare, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Sent messages pile up across the loop, so they are cleared for the counts to belong to
        // this case alone.
        sent_.clear();
        if (c.withCurrent) g_ChooseHeroIndexList = slots({worn_});  // as the detail pop-up's Change leaves it
        CEquipSelectListLayer* picker = open(c.withCurrent ? worn_ : nullptr);
        ASSERT_NE(picker, nullptr);
        // The two cases skipped here tap no box. In the second of them the tick comes from the
        // choice list filled above.
        if (c.action != kNone && c.action != kCurrentTickedAlone) {
            EXPECT_TRUE(ticked(picker, worn_));
            // Ticking spare_ takes the tick away from worn_, so one tap is enough to ask for a
            // swap.
            tick(picker, c.action == kUntickCurrent ? worn_ : spare_);
        }
        ok();
        if (!c.sends) {
            // With nothing to change, OK acts as a plain close: no request goes out, and the deck
            // and the choice list return to their empty state.
            EXPECT_EQ(sentCount(15, 5), 0);
            EXPECT_EQ(g_sEquipDeck.iSlot, -1);
            EXPECT_EQ(g_sEquipDeck.iCallerMode, -1);
            EXPECT_EQ(g_sEquipDeck.pHero, nullptr);
            EXPECT_TRUE(g_ChooseHeroIndexList.empty());
            expectClosed();
            continue;
        }
        const homebarstest::SSent* sent = lastSent(15, 5);
        ASSERT_NE(sent, nullptr);
        // Unticking asks for worn_ to come off. A swap is a single put-on request for spare_; the
        // replaced piece is not named in it.
        EXPECT_EQ(sent->payload, c.action == kUntickCurrent ? move(false, 1, hero_, worn_) : move(true, 1, hero_, spare_));
        EXPECT_TRUE(CEquipSelectListLayer::Instance()->IsMovePending());  // open under the waiting overlay
        // No reply comes in this test, so the waiting picker is removed by hand and the deck
        // reset. Otherwise the next case would start with an old picker and old ticks.
        CEquipSelectListLayer::Instance()->removeFromParentAndCleanup(true);
        frame(0.01f);
        Data::ResetEquipDeckState();
        expectClosed();
    }
    EXPECT_EQ(worn_->GetOwner(), hero_);  // no reply: nothing moved
}

TEST_F(Picker, ASecondTickUnticksTheFirst) {
    CEquipSelectListLayer* picker = open(nullptr);
    ASSERT_NE(picker, nullptr);
    tick(picker, spare_);
    EXPECT_EQ(g_ChooseHeroIndexList, slots({spare_}));
    tick(picker, other_);
    // The list holds one slot after the second tick, not two, and the check boxes below must agree
    // with it.
    EXPECT_EQ(g_ChooseHeroIndexList, slots({other_}));
    EXPECT_FALSE(ticked(picker, spare_));
    EXPECT_TRUE(ticked(picker, other_));
}

TEST_F(Picker, ATouchEndingOnTheOkButtonsPlaceLeavesTheBoxAsItWas) {
    CEquipSelectListLayer* picker = open(nullptr);
    ASSERT_NE(picker, nullptr);
    // The ignore rectangles are in the coordinates of the layout root, so the centre is converted
    // to world space before it is used as a touch point.
    const eng::Rect& r1 = EquipPicker::kIgnoreRects[1];
    const eng::Vec2 inR1 = picker->getLayoutRoot()->convertToWorldSpace(
        eng::Vec2(r1.origin.x + r1.size.width / 2, r1.origin.y + r1.size.height / 2));
    CEquipSelectListItem* cell = cellOf(picker, spare_);
    ASSERT_NE(cell, nullptr);
    // The touch starts on the check box but ends inside the ignored rectangle, so it must not
    // count as a tick even though a row lies beneath.
    touchAt(cell, cell->checkBox(), inR1);
    EXPECT_FALSE(cell->checkBox()->getSelectedState());
    EXPECT_TRUE(g_ChooseHeroIndexList.empty());
    EXPECT_EQ(sentCount(15, 5), 0);
}

TEST_F(Picker, AMoveWhileDisconnectedSendsNothingAndRaisesTheDisconnect) {
    CEquipSelectListLayer* picker = open(nullptr);
    ASSERT_NE(picker, nullptr);
    tick(picker, spare_);
    // The connection drops after the tick, so the failure happens at the moment OK tries to send.
    connected_ = false;
    ok();
    EXPECT_EQ(sentCount(15, 5), 0);
    EXPECT_EQ(GameNet::g_iGameNetStatus, 3);
    ASSERT_NE(CEquipSelectListLayer::Instance(), nullptr);
    // With the send failed, no move may stay pending, or a later reply would apply a change the
    // server never heard of.
    EXPECT_FALSE(CEquipSelectListLayer::Instance()->IsMovePending());
}

TEST_F(Picker, ACritRatePieceAdding5HundredthsReportsAChangeOf5ToTheLineup) {
    // Sample 40004: critical rate 0.02 + 0.002 per enhance level; at 15 it adds 0.05.
    Data::CEquip* crit = ownPiece(40004, 301, 15);
    ASSERT_NE(crit, nullptr);
    g_pPartnerLayer = &lineup_;
    // Slot 4 matches the piece's position, and the same 4 must appear as the second byte of the
    // request.
    CEquipSelectListLayer* picker = open(nullptr, 4, 1);
    ASSERT_NE(picker, nullptr);
    tick(picker, crit);
    ok();
    const homebarstest::SSent* sent = lastSent(15, 5);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->payload, move(true, 4, hero_, crit));
    reply();
    EXPECT_EQ(crit->GetOwner(), hero_);
    ASSERT_EQ(lineup_.moves.size(), 1u);
    // The hero had nothing in this slot, so the whole 0.05 is gained and reported in hundredths:
    // 0.05 x 100 = 5. A difference of floats can land slightly under that, where plain truncation
    // would give 4.
    EXPECT_EQ(lineup_.moves[0].change, 5);
    EXPECT_EQ(lineup_.moves[0].property, 3);
    EXPECT_EQ(g_sEquipDeck.iSlot, -1);
    EXPECT_TRUE(g_ChooseHeroIndexList.empty());
    expectClosed();
}

TEST_F(Picker, TheReplyReachesTheScreenThatOpenedThePicker) {
    g_pPartnerLayer = &lineup_;
    g_pRHeroInfoLayer = &heroInfo_;
    g_pEquipBagLayer = &bag_;
    struct SCase {
        int caller;
        int lineupMoves, heroInfoMoves, bagRefreshes;
    };
    // The fakes are not reset between rounds, so the expected numbers are running totals. The bag
    // count stays at 1 after the first round because callers 1 and 2 do not refresh it.
    const SCase cases[] = {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 1, 1, 1}};
    // Each round picks a piece the hero is not wearing at that moment: worn_ is replaced by
    // spare_, then by other_, then put back.
    Data::CEquip* pieces[] = {spare_, other_, worn_};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].caller);
        // The current piece is asked from the hero every time, because the previous round's reply
        // changed it.
        CEquipSelectListLayer* picker = open(hero_->GetEquipByPos(1), 1, cases[i].caller);
        ASSERT_NE(picker, nullptr);
        // Read before the move, because the reply alters the hero's value and the reported change
        // is checked against the difference.
        const float before = hero_->GetBattlePropValue(1);
        tick(picker, pieces[i]);
        ok();
        reply();
        EXPECT_EQ(pieces[i]->GetOwner(), hero_);
        EXPECT_EQ(static_cast<int>(lineup_.moves.size()), cases[i].lineupMoves);
        EXPECT_EQ(static_cast<int>(heroInfo_.moves.size()), cases[i].heroInfoMoves);
        EXPECT_EQ(bag_.refreshes, cases[i].bagRefreshes);
        const int change = static_cast<int>(hero_->GetBattlePropValue(1) - before);
        if (cases[i].caller == 1) {
            EXPECT_EQ(lineup_.moves.back().change, change);
        } else if (cases[i].caller == 2) {
            EXPECT_EQ(heroInfo_.moves.back().change, change);
        }
        expectClosed();
    }
}

TEST_F(Picker, TakeOffClearsTheOwnerAtTheReply) {
    g_ChooseHeroIndexList = slots({worn_});
    CEquipSelectListLayer* picker = open(worn_);
    ASSERT_NE(picker, nullptr);
    tick(picker, worn_);  // unticks it
    ok();
    // The request by itself moves nothing; the piece stays on the hero until the server has
    // answered.
    EXPECT_EQ(worn_->GetOwner(), hero_);
    reply();
    EXPECT_EQ(worn_->GetOwner(), nullptr);
    // An empty slot reads as unique id 0.
    EXPECT_EQ(hero_->GetEquipUniqueIdByPos(1), 0u);
}

TEST_F(Picker, AReplyWithNoMovePendingChangesNothing) {
    g_pPartnerLayer = &lineup_;
    CEquipSelectListLayer* picker = open(nullptr);
    ASSERT_NE(picker, nullptr);
    tick(picker, spare_);
    reply();  // OK was never pressed
    EXPECT_EQ(spare_->GetOwner(), nullptr);
    // Without a pending move the reply must not put on the ticked piece, report to the lineup,
    // close the picker or drop the tick.
    EXPECT_TRUE(lineup_.moves.empty());
    EXPECT_EQ(CEquipSelectListLayer::Instance(), picker);
    EXPECT_EQ(g_ChooseHeroIndexList, slots({spare_}));
}

TEST_F(Picker, APieceGoneBeforeTheReplyIsLookedUpByIdAndNotReached) {
    g_pPartnerLayer = &lineup_;
    CEquipSelectListLayer* picker = open(nullptr);
    ASSERT_NE(picker, nullptr);
    tick(picker, spare_);
    ok();
    ASSERT_EQ(sentCount(15, 5), 1);
    // Destroys the piece while its move is waiting, so spare_ must not be read from here on. The
    // picker has to find the piece again by unique id and cope when the lookup fails.
    ASSERT_TRUE(Data::g_player.DestoryEquip(spare_));
    reply();
    EXPECT_TRUE(lineup_.moves.empty());
    // The slot keeps its old piece, and no change is reported, but the picker still closes, so the
    // player is not left under the waiting overlay.
    EXPECT_EQ(hero_->GetEquipByPos(1), worn_);
    expectClosed();
}

TEST_F(Picker, APieceWhoseRowGivesNoPosition1To4IsNeverSent) {
    // A copy of a sample row with a position outside 1..4 (static: the piece reads it until the
    // fixture releases it).
    static SEquipBaseData badRow;
    // Works on a copy so that the shared sample table, which spare_ also reads, keeps its real
    // position.
    badRow = *spare_->GetBase();
    badRow.aiInfo[4] = 7;
    Data::CEquip* odd = ownPiece(40005, 204);
    ASSERT_NE(odd, nullptr);
    // Just this piece gets the altered row; spare_ has the same base id but keeps the proper one.
    odd->SetBase(&badRow);
    CEquipSelectListLayer* picker = open(nullptr, -1);  // slot -1 lists every piece
    ASSERT_NE(picker, nullptr);
    tick(picker, odd);
    ok();
    EXPECT_EQ(sentCount(15, 5), 0);
    // The refused move leaves the picker open with nothing pending, so another piece can still be
    // chosen.
    EXPECT_NE(CEquipSelectListLayer::Instance(), nullptr);
    EXPECT_FALSE(CEquipSelectListLayer::Instance()->IsMovePending());
}

}  // namespace
}  // namespace equippickertest
