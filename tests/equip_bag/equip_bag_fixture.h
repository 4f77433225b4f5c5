#pragma once
// The home fixture with the equipment bag registered, the connection up, an empty player at
// level 30 and every pop-up the bag opens recorded (name and argument).
#include <any>
#include <string>
#include <vector>

#include "Data/doc/EquipData.h"
#include "Data/role/Bag.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "UI/Equip/Bag/EquipBagLayouts.h"
#include "UI/Equip/Bag/EquipBagScreens.h"
#include "UI/Equip/Bag/EquipListItems.h"
#include "UI/Equip/Bag/EquipListLayer.h"
#include "UI/Home/HomePopups.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/widget.h"
#include "home_bars/home_fixture.h"

namespace equipbagtest {

using namespace Dunmarrow;

struct SDoor {
    std::string name;
    std::any argument;
};

// Sample rows: a quality-2 blade (slot 1, attack), a quality-2 charm (slot 4, critical rate), a
// quality-1 staff (slot 1) and a quality-4 axe (slot 1); a sample hero line.
constexpr int kBlade = 40001, kCharm = 40004, kStaff = 40009, kAxe = 40005;
constexpr int kHeroLine = 30403;

class EquipBagTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        Data::g_player.Release();
        Data::g_player.Init();
        Data::g_player.GetMutablePlayerData().wLevel = 30;
        Data::g_sEquipDeck.Reset();
        RegisterEquipBagScreens();
        for (const char* door : {kDropItemFlyPopup, kEquipDetailInfoPopup, kEquipEnhancePopup, kEquipRefinePopup,
                                 kEquipSalePopup, kEquipFenJiePopup}) {
            const std::string name = door;
            RegisterPopupFactory(name, [this, name](const std::any& argument) { doors_.push_back({name, argument}); });
        }
    }
    void TearDown() override {
        Game::CRootScene::ReleaseInterface(Game::UILT_EquipList);
        frame(0.01f);
        ClearPopupFactories();
        Data::g_sEquipDeck.Reset();
        Data::g_player.Release();
        Data::g_player.Init();
        HomeTest::TearDown();
    }

    static Data::CEquip* addPiece(int baseId, uint64_t uniqueId, int enhance = 0, int refine = 0) {
        GameNet::SSCEquip record;
        record.wEquipId = static_cast<uint16_t>(baseId);
        record.qwUniqueId = uniqueId;
        record.wEnhanceLvl = static_cast<uint16_t>(enhance);
        record.byRefineLvl = static_cast<uint8_t>(refine);
        Data::CEquip* piece = Data::CEquip::ConstructEquip(&record);
        if (piece && !Data::g_player.PutEquip(piece)) {
            delete piece;
            return nullptr;
        }
        return piece;
    }
    static Data::CDebrisItem* addSouls(int equipId, uint32_t count) {
        GameNet::SSAwardItem award;
        award.byKind = Data::kDebrisEquip;
        award.wId = static_cast<uint16_t>(equipId);
        award.dwCount = count;
        return Data::CDebrisItem::CreateDebrisByAward(award);
    }

    CEquipListLayer* openBag() {
        Game::CRootScene::OpenInterface(Game::UILT_EquipList);
        frame(0.01f);
        return CEquipListLayer::Instance();
    }
    template <class Item>
    static Item* itemAt(CTableViewEX* table, unsigned idx) {
        eng::TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
        return cell ? dynamic_cast<Item*>(cell->getChildByTag(EquipBagCells::kItemTag)) : nullptr;
    }
    static eng::Vec2 centreOf(const eng::ui::Widget* widget) {
        return widget->convertToWorldSpace(eng::Vec2(widget->getSize().width / 2, widget->getSize().height / 2));
    }
    void tap(eng::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        director()->getTouchDispatcher()->tap(centreOf(widget));
    }
    // A touch straight on the widget, the row moved first so that the widget's centre lies at
    // `at` (a row scrolled over the Sell button, or under the bars, whose own touches would take
    // it through the dispatcher).
    static void touchAt(eng::Node* row, eng::ui::Widget* widget, const eng::Vec2& at) {
        const eng::Vec2 shift = at - centreOf(widget);
        row->setPosition(row->getPosition() + shift);
        eng::Touch touch;
        touch.begin(0, at);
        widget->onTouchBegan(&touch);
        widget->onTouchEnded(&touch);
    }
    std::vector<const SDoor*> doorsNamed(const std::string& name) const {
        std::vector<const SDoor*> found;
        for (const SDoor& d : doors_)
            if (d.name == name) found.push_back(&d);
        return found;
    }
    std::vector<std::vector<uint8_t>> requests(uint8_t type, uint8_t id) const {
        std::vector<std::vector<uint8_t>> out;
        for (const homebarstest::SSent& s : sent_)
            if (s.type == type && s.id == id) out.push_back(s.payload);
        return out;
    }

    std::vector<SDoor> doors_;
};

}  // namespace equipbagtest
