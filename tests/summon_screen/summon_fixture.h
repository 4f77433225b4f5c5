/*
 * Puts a known player and a live connection in place before each test, drives the screen by real
 * taps and takes everything down afterwards. A test adjusts role(), calls open(), taps with
 * press() and then reads the results: requests from sent_ through drawRequests(), opened doors
 * from doors_ through doorCount(), widgets through label() and shown(). Role values changed while
 * the screen is open need a redraw before the labels are read. price() needs the screen open,
 * because the lottery rows it reads are cleared on release.
 */
#pragma once
// The home fixture with the summon screen registered, the connection up, a role with gold and
// diamonds and the doors the screen opens (buy-gold box, recharge, result show) recorded.
#include <any>
#include <string>
#include <vector>

#include "Data/doc/HeroData.h"
#include "Data/role/Equip.h"
#include "Data/role/Player.h"
#include "UI/Home/TopLayers.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Summon/Screen/CallEquipLayer.h"
#include "UI/Summon/Screen/SummonLayouts.h"
#include "UI/Summon/Screen/SummonScreens.h"
#include "engine/director.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/widget.h"
#include "home_bars/home_fixture.h"
#include "test_support/popup_doors.h"

namespace summontest {

using namespace Dunmarrow;
using dmtest::SDoor;

class SummonTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        Data::g_player.ReloadAllData();
        RegisterSummonScreen();
        dmtest::recordDoors(doors_, {kMoneyProductPopup, kRechargeShopDoor, kCallResultPopup});
        setLevel30();
        role().dwGold = 100000;
        role().dwDiamond = 3000;
        // With a running countdown and no free silver draws, neither single draw is free unless a
        // test changes the role.
        role().iFreeJewelCountDown = 500;
        role().dwFreeJewelPeriod = 86400;
        role().byFreeSilverCall = 0;
    }
    void TearDown() override {
        Game::CRootScene::ReleaseInterface(Game::UILT_CallEquip);
        frame(0.01f);
        // The door recorders write into doors_, which dies with this fixture, so they are dropped
        // here. The screen went first, while a frame could still be run to finish its release.
        ClearPopupFactories();
        director()->reset();
        Game::CRootScene::destroyForTests();
        Data::g_player.ReloadAllData();
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }
    // Level 30 with its level row (an equipment bag of 70 on the sample tables).
    static void setLevel30() {
        // Tests call this again on a role that may already be at 30; zeroing first gives
        // SetLevel() the same starting level each time.
        role().wLevel = 0;
        Data::g_player.SetLevel(30);
    }

    CCallEquipLayer* open() {
        Game::CRootScene::OpenInterface(Game::UILT_CallEquip);
        frame(0.01f);
        return CCallEquipLayer::Instance();
    }
    void press(eng::ui::Widget* button) {
        // A failed ASSERT leaves this helper but not the test, which goes on without the tap.
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    void press(CCallEquipLayer* screen, const char* path) { press(LoginLayouts::FindWidget(screen->getLayoutRoot(), path)); }
    static eng::ui::Label* label(CCallEquipLayer* screen, const char* path) {
        return LoginLayouts::Find<eng::ui::Label>(screen->getLayoutRoot(), path);
    }
    static bool shown(CCallEquipLayer* screen, const char* path) {
        eng::ui::Widget* w = LoginLayouts::FindWidget(screen->getLayoutRoot(), path);
        // A widget that is not found reads as hidden, the same as one switched off.
        return w && w->isVisible();
    }
    // Fills the equipment bag to its capacity.
    static void fillEquipBag() {
        const int capacity = Data::g_player.GetEquipBagCapacity();
        for (int i = 0; i < capacity; ++i) {
            GameNet::SSCEquip record{};
            record.wEquipId = 40001;
            // Each piece gets its own unique id, from 70000 up, so no two in the bag are the same
            // piece.
            record.qwUniqueId = 70000 + static_cast<uint64_t>(i);
            Data::CEquip* piece = Data::CEquip::ConstructEquip(&record);
            // A piece the bag refuses still belongs to this loop and is deleted here; an accepted
            // one is left to the player.
            if (piece && !Data::g_player.PutEquip(piece)) delete piece;
        }
    }
    std::vector<std::vector<uint8_t>> drawRequests() const {
        std::vector<std::vector<uint8_t>> out;
        for (const homebarstest::SSent& s : sent_)
            if (s.type == 7 && s.id == 1) out.push_back(s.payload);
        return out;
    }
    int doorCount(const std::string& name) const {
        int n = 0;
        for (const SDoor& d : doors_) n += d.name == name ? 1 : 0;
        return n;
    }
    static int price(int row) {
        const SHeroLotteryData* r = g_pSLotteryBaseData[row];
        if (!r) return -1;
        // Rows 0 and 1 are the silver draws and rows 2 and 3 the jewel draws, so a row is the
        // request's kind minus one.
        return row < 2 ? r->iSilverPrice : r->iJewelPrice;
    }

    std::vector<SDoor> doors_;
};

}  // namespace summontest
