/*
 * Gives the equipment list tests a connected player with known data and records what the screens
 * send and report. A test makes heroes and pieces with ownHero and ownPiece, opens a pop-up, works
 * its rows with tick and tap, and compares the sent bytes with ones built by putU64 and idList.
 * The fakes stand in for the screens behind the global layer pointers; a test that wants reports
 * sets the pointer itself, and TearDown clears it. The player, the equip deck and the pop-up
 * registry are global, so they are reset around each test.
 */
#pragma once
// The home fixture with the picker and the two lists registered, the connection up, the
// player's pieces and heroes made from the sample tables, and the screens the picker reports to
// (lineup, hero detail, bag) and the award fly-in recorded.
#include <any>
#include <initializer_list>
#include <string>
#include <vector>

#include "Data/role/Bag.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "UI/Equip/Picker/EquipFenJieSelectLayer.h"
#include "UI/Equip/Picker/EquipPickerLayouts.h"
#include "UI/Equip/Picker/EquipPickerScreens.h"
#include "UI/Equip/Picker/EquipSaleSelectLayer.h"
#include "UI/Equip/Picker/EquipSelectListLayer.h"
#include "UI/HeroList/QualityFilterLayer.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/widget.h"
#include "home_bars/home_fixture.h"
#include "test_support/received_packet.h"
#include "test_support/widget_touch.h"

namespace equippickertest {

using namespace Dunmarrow;
using dmtest::centreOf;
using dmtest::touchAt;
using Data::g_ChooseHeroIndexList;
using Data::g_sEquipDeck;

struct SMove {
    int change;
    int property;
};

// Records the move reports and ignores the other calls of the interface, so a test can check both
// how many arrived and what they carried.
class FakeLineup : public IPartnerLayer {
public:
    void ReceiveAllEquipEhanceInfo(Net::_SNetPacket*) override {}
    void RecvAllEquipOnInfo() override {}
    void RecevEquipMovInfo(int change, int property) override { moves.push_back({change, property}); }
    std::vector<SMove> moves;
};

class FakeHeroInfo : public IHeroInfoLayer {
public:
    void SetOnlyEquipInfo() override {}
    void RecevEquipMovInfo(int change, int property) override { moves.push_back({change, property}); }
    std::vector<SMove> moves;
};

// A refresh carries no data, so counting the calls is enough.
class FakeBag : public IEquipListLayer {
public:
    void ReceiveCreateEquipFromServer(uint64_t) override {}
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

class PickerTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        // The player object outlives the fixture, so its data is reloaded here and again in
        // TearDown to keep tests independent.
        Data::g_player.ReloadAllData();
        Data::g_player.GetMutablePlayerData().wLevel = 30;
        Data::ResetEquipDeckState();
        RegisterEquipPickerPopups();
        // The factory captures this, so it must be unregistered before the fixture dies;
        // ClearPopupFactories does that. The pointer form of any_cast gives null for an argument
        // of another type, which is then not recorded.
        RegisterPopupFactory(kDropItemFlyPopup, [this](const std::any& argument) {
            if (const auto* list = std::any_cast<std::vector<GameNet::SShowRaiseHero>>(&argument)) flyIns_.push_back(*list);
        });
        // Baseline taken before any pop-up opens. A closed pop-up has to bring the count back to
        // this number.
        handlersBefore_ = director()->getTouchDispatcher()->handlerCount();
    }
    void TearDown() override {
        // The fakes are members of this fixture, so a global pointer left set would dangle once
        // the test ends.
        g_pPartnerLayer = nullptr;
        g_pRHeroInfoLayer = nullptr;
        g_pEquipBagLayer = nullptr;
        ClearPopupFactories();
        director()->reset();  // the pop-ups go with the scene, before the pieces they show
        Game::CRootScene::destroyForTests();
        Data::ResetEquipDeckState();
        Data::g_player.ReloadAllData();
        HomeTest::TearDown();
    }

    // Makes a hero and hands it to the player, who owns it from then on. A hero the player refuses
    // is deleted here, and the caller gets null.
    static Data::CHero* ownHero(int baseId, uint64_t uniqueId) {
        Data::CHero* hero = Data::CHero::ConstructHero(baseId, uniqueId);
        if (hero && !Data::g_player.PutHero(hero)) {
            delete hero;
            return nullptr;
        }
        return hero;
    }
    // Same ownership rule as ownHero. The record is zeroed apart from its two ids, and the enhance
    // level is set before the player takes the piece.
    static Data::CEquip* ownPiece(int baseId, uint64_t uniqueId, uint16_t enhance = 0, Data::CHero* owner = nullptr) {
        GameNet::SSCEquip record{};
        record.wEquipId = static_cast<uint16_t>(baseId);
        record.qwUniqueId = uniqueId;
        Data::CEquip* piece = Data::CEquip::ConstructEquip(&record);
        if (!piece) return nullptr;
        piece->SetEnhanceLevel(enhance);
        if (!Data::g_player.PutEquip(piece)) {
            delete piece;
            return nullptr;
        }
        // The hero is linked last, so a refused piece is never deleted while a hero still wears
        // it.
        if (owner) piece->SetOwner(owner);
        return piece;
    }

    // Finds the row showing a piece. Cells that are not running are passed over, since a touch
    // needs a row that is on the scene. Null means no such row.
    template <class Host>
    static CEquipSelectListItem* cellOf(const Host* host, const Data::CEquip* piece) {
        if (!host) return nullptr;
        for (CEquipSelectListItem* item : host->Cells())
            if (item->piece() == piece && item->isRunning()) return item;
        return nullptr;
    }
    // Also false when the piece has no visible row, so a false result does not by itself prove
    // that the row exists.
    template <class Host>
    static bool ticked(const Host* host, const Data::CEquip* piece) {
        CEquipSelectListItem* cell = cellOf(host, piece);
        return cell && cell->checkBox() && cell->checkBox()->getSelectedState();
    }
    // Taps the check box, which toggles it: calling this on a ticked piece unticks it.
    template <class Host>
    void tick(const Host* host, const Data::CEquip* piece) {
        CEquipSelectListItem* cell = cellOf(host, piece);
        ASSERT_NE(cell, nullptr);
        tap(cell->checkBox());
    }
    static void tap(eng::ui::Widget* widget) { dmtest::tapCentre(widget); }
    // The shared choice list holds bag positions, not ids, so expected selections are built from
    // GetBagPos in the order given.
    static std::vector<uint16_t> slots(std::initializer_list<const Data::CEquip*> pieces) {
        std::vector<uint16_t> out;
        for (const Data::CEquip* p : pieces) out.push_back(p->GetBagPos());
        return out;
    }
    // The marker text tells a missing label apart from one that is empty.
    static std::string text(eng::ui::Widget* root, const char* path) {
        auto* label = LoginLayouts::Find<eng::ui::Label>(root, path);
        return label ? label->getStringValue() : "<none>";
    }
    // Low byte first: 201 becomes 0xC9 followed by seven zero bytes.
    static void putU64(std::vector<uint8_t>& out, uint64_t v) {
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    static std::vector<uint8_t> idList(std::initializer_list<const Data::CEquip*> pieces) {
        std::vector<uint8_t> out{static_cast<uint8_t>(pieces.size())};
        for (const Data::CEquip* p : pieces) putU64(out, p->GetUniqueID());
        return out;
    }
    // Searches from the newest message back. The pointer is into sent_, so it must not be used
    // after that list is cleared.
    const homebarstest::SSent* lastSent(uint8_t type, uint8_t id) const {
        for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
            if (it->type == type && it->id == id) return &*it;
        return nullptr;
    }
    // Counts direct children of the scene's second node that are of type T; deeper nodes are not
    // searched.
    template <class T>
    int overlays() const {
        int n = 0;
        for (eng::Node* child : scene_->getSecondNode()->getChildren()) n += dynamic_cast<T*>(child) ? 1 : 0;
        return n;
    }
    size_t touchHandlers() const { return director()->getTouchDispatcher()->handlerCount(); }

    FakeLineup lineup_;
    FakeHeroInfo heroInfo_;
    FakeBag bag_;
    // One inner list per fly-in opened, so the outer size tells how often it was shown.
    std::vector<std::vector<GameNet::SShowRaiseHero>> flyIns_;
    size_t handlersBefore_ = 0;
};

}  // namespace equippickertest
