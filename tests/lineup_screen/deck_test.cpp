// The deck and bench half of the lineup in the root scene: cell locks and their live unlock,
// the picker's add, replace and swap with the (4,4) bytes, the bench switch, drags and a dead
// connection.
#include <gtest/gtest.h>

#include "GameLogic/Net/GameNetManager.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Lineup/LineupRules.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"
#include "lineup_fixture.h"

namespace lineuptest {
namespace {

// The tests put heroes straight into an emptied player, open the lineup screen and drive it with
// simulated touches. They then compare three things: what the widgets show, where Data::g_player
// holds each hero, and what was recorded in sent_ and popups_. The picker itself is never built.
// Its opening is only recorded, and choose() plays its OK by writing a bag slot into
// g_ChooseHeroIndexList and calling RecvDeckInfoAfterSelect(). That call takes no position, so a
// touch on a cell or button has to set the target first.
constexpr unsigned kCaptainRow = 20001;
constexpr unsigned kHeroRow = 30101;

class Deck : public LineupTest {
protected:
    static bool lockShown(eng::ui::Widget* cell) { return cell->getChildWidgetByTag(LineupLayout::kCellLock)->isVisible(); }
    static std::string lockFile(eng::ui::Widget* cell) {
        return dynamic_cast<eng::ui::ImageView*>(cell->getChildWidgetByTag(LineupLayout::kCellLock))->getTextureFile();
    }
    // Counts over the whole recorded call list, so only the difference between two readings says
    // anything about one touch.
    static size_t effectsPlayed() {
        size_t n = 0;
        for (const auto& call : eng::AudioEngine::getInstance()->calls()) n += call.op == "playEffect" ? 1 : 0;
        return n;
    }
    // A snapshot by position, with 0 for an empty place, so comparing two of them catches a move,
    // an addition or a removal. It relies on no test hero having the id 0.
    std::vector<uint64_t> lineup() const {
        std::vector<uint64_t> ids;
        for (unsigned short p = 0; p < Data::kDeckSize; ++p) {
            const Data::CHero* h = Data::g_player.GetDeckHero(p);
            ids.push_back(h ? h->GetUniqueID() : 0);
        }
        return ids;
    }
};

TEST_F(Deck, LockedCellsAtLevel4AndTheLiveUnlockAtLevel5) {
    role().wLevel = 4;
    hero(kCaptainRow, 1, 0);
    // This hero stays off the deck on purpose: with every hero placed, a free cell shows tip 86
    // instead of opening the picker, and the last touch of this test would fail.
    hero(kHeroRow, 2, Data::kNoPosition);
    CPartnerLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // Indexed by cell. Only entries 5 to 10 are read, because the file is compared for locked
    // cells alone: cells 5 and 6 share picture 1, 7 and 8 picture 3, 9 and 10 picture 5.
    const int pictures[11] = {0, 0, 0, 0, 0, 1, 1, 3, 3, 5, 5};
    for (int i = 1; i < 11; ++i) {
        eng::ui::Widget* cell = screen->mainCell(i);
        const bool locked = i >= 5;
        EXPECT_EQ(lockShown(cell), locked) << i;
        EXPECT_EQ(cell->isTouchEnabled(), !locked) << i;
        if (locked) {
            EXPECT_EQ(lockFile(cell), Lineup::LockPictureFile(pictures[i])) << i;
        }
    }
    // A locked cell takes no touch: the picker stays closed.
    touch(screen->mainCell(7));
    EXPECT_EQ(popupCount(kHeroSelectListPopup), 0);
    // The level goes up through the model while the screen stays open, and no reopening or frame
    // follows, so the cells must change within this call. One level frees two cells, 5 and 6,
    // while 7 to 10 stay locked.
    Data::g_player.SetLevel(5);
    for (int i = 5; i < 11; ++i) {
        const bool locked = i >= 7;
        EXPECT_EQ(lockShown(screen->mainCell(i)), locked) << i;
        EXPECT_EQ(screen->mainCell(i)->isTouchEnabled(), !locked) << i;
    }
    touch(screen->mainCell(5));
    EXPECT_EQ(popupCount(kHeroSelectListPopup), 1) << "the unlocked cell opens the picker";
}

TEST_F(Deck, PickerChoicesAddReplaceAndSwap) {
    enum EAct { kAdd, kReplace };
    // In the replace cases hero 2 stands on cell 1 and is the one displaced; it goes to wherever
    // the chosen hero came from. Hero 3 comes from place 2, so hero 2 ends at 2; hero 5 comes from
    // 11, so it ends at 11; hero 4 was off the deck, so hero 2 leaves the deck.
    const struct {
        const char* what;
        EAct act;
        int cell;          // the cell tapped first (its index)
        uint64_t chosen;   // unique id of the hero picked
        bool sent;
        uint8_t position;  // sent and now holding the chosen hero
        int movedTo;       // where the hero that stood there went (-1 off the deck, -2 none)
    } cases[] = {
        {"add to a free cell", kAdd, 3, 4, true, 3, -2},
        {"replace with a hero off the deck", kReplace, 1, 4, true, 1, -1},
        {"swap two main heroes", kReplace, 1, 3, true, 1, 2},
        {"swap with a bench hero", kReplace, 1, 5, true, 1, 11},
        {"re-pick the selected hero", kReplace, 1, 2, false, 1, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // reopen() only closes the screen and runs a frame; the opening is the open() call further
        // down. Closing comes before the player is emptied, the same order as in TearDown, so no
        // open screen is left showing the previous case's heroes.
        reopen();
        Data::g_player.ReloadAllData();
        role().wLevel = 30;
        hero(kCaptainRow, 1, 0);
        Data::CHero* b = hero(kHeroRow, 2, 1);
        hero(kHeroRow, 3, 2);
        hero(kHeroRow, 4, Data::kNoPosition);
        hero(kHeroRow, 5, 11);
        CPartnerLayer* screen = open();
        ASSERT_NE(screen, nullptr);
        // Cleared after open(), so that the counts and popups_.front() below cover the touches of
        // this case alone.
        sent_.clear();
        popups_.clear();
        touch(screen->mainCell(c.cell));
        if (c.act == kReplace) {
            EXPECT_EQ(screen->SelectedHero(), b);
            EXPECT_TRUE(popups_.empty()) << "a cell with a hero only selects";
            touch(widget(LineupLayout::kChangeBtn));
            // The change button fills the same list that later carries the choice back, so it must
            // hold just the replaced hero's bag slot before choose() overwrites it.
            ASSERT_EQ(g_ChooseHeroIndexList.size(), 1u);
            EXPECT_EQ(g_ChooseHeroIndexList.front(), b->GetBagPos()) << "the replaced hero is ticked";
        }
        ASSERT_EQ(popupCount(kHeroSelectListPopup), 1);
        EXPECT_EQ(std::any_cast<int>(popups_.front().second), 9);
        Data::CHero* chosen = Data::g_player.GetHero(c.chosen);
        choose(chosen);
        // Here the chosen hero is the selected one. The case ends early because sent_ may be
        // empty, and sent_.back() below needs an entry.
        if (!c.sent) {
            EXPECT_EQ(sentCount(4, 4), 0);
            EXPECT_EQ(b->GetDeckPos(), 1);
            continue;
        }
        ASSERT_EQ(sentCount(4, 4), 1);
        // The message names one place and one hero and leaves the displaced hero out. For the
        // bench swap it is 01 followed by 05 and seven zero bytes.
        EXPECT_EQ(sent_.back().payload, heroMove(c.position, c.chosen));
        // The test feeds in no reply, so the model must already hold the move when choose()
        // returns.
        EXPECT_EQ(Data::g_player.GetDeckHero(c.position), chosen);
        EXPECT_EQ(chosen->GetDeckPos(), c.position);
        if (c.movedTo == -1) {
            EXPECT_EQ(b->GetDeckPos(), Data::kNoPosition);
        }
        if (c.movedTo >= 0) {
            EXPECT_EQ(b->GetDeckPos(), c.movedTo);
            EXPECT_EQ(Data::g_player.GetDeckHero(static_cast<unsigned short>(c.movedTo)), b);
        }
        EXPECT_EQ(screen->SelectedHero(), chosen) << "the panel shows the hero now there";
    }
}

TEST_F(Deck, FirstBenchHeroAtAFullMainDeckSwitchesToTheBench) {
    role().wLevel = 25;  // nine main places; the bench opens at 25
    hero(kCaptainRow, 1, 0);
    // Ids 11 to 18 take places 1 to 8 and, with the captain at 0, fill all nine. With one place
    // free the shift button would show tip 187 instead of opening the picker.
    for (uint16_t p = 1; p < 9; ++p) hero(kHeroRow, 10 + p, p);
    Data::CHero* extra = hero(kHeroRow, 99, Data::kNoPosition);
    CPartnerLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    sent_.clear();
    touch(widget(LineupLayout::kShiftBtn));
    ASSERT_EQ(popupCount(kHeroSelectListPopup), 1) << "an empty bench opens the picker";
    choose(extra);
    ASSERT_EQ(sentCount(4, 4), 1);
    // Place 11 is the first on the bench, shown by benchItem(0). The bytes are 0B, then 63 (99)
    // and seven zeros.
    EXPECT_EQ(sent_.back().payload, heroMove(11, 99));
    EXPECT_EQ(screen->mode(), 1);
    EXPECT_EQ(Data::g_player.GetDeckHero(11), extra);
    EXPECT_EQ(screen->heroes(1).size(), 1u);
    EXPECT_TRUE(screen->benchItem(0)->getChildWidgetByTag(LineupLayout::kCellPicture)->isVisible());
    // The shift button now leads back to the main deck.
    touch(widget(LineupLayout::kShiftBtn));
    EXPECT_EQ(screen->mode(), 0);
}

TEST_F(Deck, ShiftBelowTheBenchLevelOrWithFreeMainPlacesShowsATip) {
    role().wLevel = 24;
    hero(kCaptainRow, 1, 0);
    hero(kHeroRow, 2, Data::kNoPosition);
    open();
    touch(widget(LineupLayout::kShiftBtn));
    // Main places are free here too, so this also fixes the order of the checks: the level is
    // tested first. The 25 in the text is the limit the fixture sets.
    EXPECT_TRUE(consoleHas(std::string("system tip{") + Game::FormatGameStringInt(186, 25) + "}"));
    // A plain write to the player data, which tells the screen nothing, so the next press has to
    // read the level afresh.
    role().wLevel = 25;
    touch(widget(LineupLayout::kShiftBtn));
    EXPECT_TRUE(tipShown(187));
    EXPECT_EQ(popupCount(kHeroSelectListPopup), 0);
}

TEST_F(Deck, ADragAcrossACellSelectsNothing) {
    hero(kCaptainRow, 1, 0);
    Data::CHero* b = hero(kHeroRow, 2, 1);
    CPartnerLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->SelectedHero(), b);
    const size_t sounds = effectsPlayed();
    // From the left edge to the right one: the touch ends on the cell.
    touch(screen->mainCell(1), 38, 10);
    EXPECT_NE(screen->SelectedHero(), b);
    // The sound proves the touch reached the cell as a click; the selection was refused for the
    // distance moved, not because the touch missed. A slide of 38 is refused and one of 20
    // accepted, so the limit lies between them.
    EXPECT_GT(effectsPlayed(), sounds) << "the click still sounds";
    touch(screen->mainCell(4), 38, 10);
    EXPECT_EQ(popupCount(kHeroSelectListPopup), 0) << "nor does a drag over a free cell add";
    touch(screen->mainCell(1), 20);
    EXPECT_EQ(screen->SelectedHero(), b) << "a short slide is a tap";
}

TEST_F(Deck, NothingChangesWhileDisconnectedOrForABadChoice) {
    hero(kCaptainRow, 1, 0);
    hero(kHeroRow, 2, 1);
    Data::CHero* off = hero(kHeroRow, 3, Data::kNoPosition);
    CPartnerLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // Makes free cell 2 the target of the choices below.
    touch(screen->mainCell(2));
    const std::vector<uint64_t> before = lineup();
    sent_.clear();
    connected_ = false;
    // Zeroed first, so that the 3 expected below can only have been set by the attempt to send.
    GameNet::g_iGameNetStatus = 0;
    choose(off);
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(lineup(), before);
    EXPECT_EQ(off->GetDeckPos(), Data::kNoPosition);
    EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3);
    // Connected again, so the next two refusals come from the choice itself and not from the
    // connection.
    connected_ = true;
    // A bag slot without a hero, and an empty choice, stop before anything is sent.
    g_ChooseHeroIndexList.assign(1, 999);
    screen->RecvDeckInfoAfterSelect();
    g_ChooseHeroIndexList.clear();
    screen->RecvDeckInfoAfterSelect();
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(lineup(), before);
}

TEST_F(Deck, EveryHeroPlacedShowsTip86AndTheCaptainIsSelectedFirst) {
    hero(kCaptainRow, 1, 0);
    hero(kHeroRow, 2, 1);
    CPartnerLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->selectedIndex(), 0);
    EXPECT_EQ(screen->SelectedHero(), Data::g_player.GetHero(1));
    EXPECT_EQ(screen->currentPage(0), Lineup::PageOfPosition(1, 0));
    // Both heroes are on the deck, so nobody is left to offer and the touch ends in a tip.
    touch(screen->mainCell(2));
    EXPECT_TRUE(tipShown(86));
    EXPECT_EQ(popupCount(kHeroSelectListPopup), 0);
}

}  // namespace
}  // namespace lineuptest

namespace lineuptest {
namespace {

// A breakthrough replaces a deck hero and a bench hero behind the screen's back: the lists
// name the heroes the model holds now.
TEST_F(Deck, ReloadedListsNameTheHeroesThatReplacedTheOldOnes) {
    role().wLevel = 50;
    Data::CHero* deck = hero(kHeroRow, 2, 1);
    hero(kCaptainRow, 1, 0);
    Data::CHero* bench = hero(kHeroRow + 1, 3, 11);
    CPartnerLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->heroes(0).size(), 2u);
    // Each place is emptied before its hero is destroyed, so the deck no longer names that hero
    // when it goes.
    Data::g_player.ChangeHeroPos(nullptr, 1);
    Data::g_player.DestoryHero(deck);
    Data::g_player.ChangeHeroPos(nullptr, 11);
    Data::g_player.DestoryHero(bench);
    Data::CHero* next = hero(kHeroRow, 9, 1);
    // Until this call the screen's lists may still name the destroyed heroes, which is why no
    // touch or frame runs in between. Afterwards the main list holds the captain and hero 9, and
    // the bench list is empty.
    screen->ReloadDeckHeroLists();
    ASSERT_EQ(screen->heroes(0).size(), 2u);
    EXPECT_EQ(screen->heroes(0)[1], next);
    EXPECT_TRUE(screen->heroes(1).empty());
}

}  // namespace
}  // namespace lineuptest
