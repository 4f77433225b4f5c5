/*
 * Gives a case a level 30 player with 100000 gold and lets it drive the pop-ups as a user would. A
 * case first hands out belongings with the own... helpers, then opens a pop-up, taps with press
 * and lets time pass with run. It reads the outcome from widget texts, console lines, the recorded
 * messages and the counters of the recording types. The hook, the factories and the screen
 * pointers are global, so TearDown takes them back before the members they lead to are gone.
 */
#pragma once
// The home fixture with the enhance and refine pop-ups registered, the connection up, the
// buy-gold door recorded, a bag row that counts its redraws, and helpers to give the player
// heroes, pieces and refine stones.
#include <any>
#include <string>
#include <vector>

#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "UI/Equip/Upgrade/EquipUpgradePopups.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/widget.h"
#include "home_bars/home_fixture.h"

namespace equipupgradetest {

using namespace Dunmarrow;
using homebarstest::SSent;

// A bag row as the bag gives it: a node held by retain, showing one piece, counting its redraws.
class CountingRow : public eng::Node, public IEquipListItem {
public:
    // The row is autoreleased, so a caller that needs it for longer must hold a reference. The
    // counter behind redraws stays the caller's and has to outlive the row, because SetEquipInfo
    // writes through it unchecked.
    static CountingRow* create(uint64_t shown, int* redraws) {
        CountingRow* row = eng::createAutoreleased<CountingRow>();
        row->shown = shown;
        row->redraws = redraws;
        return row;
    }
    void SetEquipInfo() override { ++*redraws; }
    // Holding and dropping map straight to the reference count, so each hold needs its drop or the
    // row is never freed.
    void HoldRow() override { retain(); }
    void DropRow() override { release(); }
    uint64_t ShownEquipId() const override { return shown; }
    uint64_t shown = 0;
    int* redraws = nullptr;
};

// The lineup and the hero detail as the refreshes see them.
struct RecordingPartner : IPartnerLayer {
    // Does nothing and leaves no trace; refreshes counts RefreshEquipInfo alone.
    void ReceiveAllEquipEhanceInfo(Net::_SNetPacket*) override {}
    void RecvAllEquipOnInfo() override {}
    void RefreshEquipInfo() override { ++refreshes; }
    int refreshes = 0;
};
struct RecordingHeroInfo : IHeroInfoLayer {
    void SetOnlyEquipInfo() override { ++refreshes; }
    void RecevEquipMovInfo(int, int) override {}
    int refreshes = 0;
};

class UpgradeTest : public homebarstest::HomeTest {
protected:
    static constexpr int kAttackBlade = 40001;  // quality 2, attack 20 + 4 a level, highest refine 6
    static constexpr int kCritCharm = 40004;    // quality 2, critical rate 0.02 + 0.002 a level
    static constexpr int kStoneId = 60201;

    void SetUp() override {
        HomeTest::SetUp();
        // Comes before the level and gold are set, so each case starts from an emptied player with
        // known values.
        Data::g_player.ReloadAllData();
        RegisterEquipUpgradePopups();
        // Counts the openings in place of a real buy-gold pop-up. The callback captures this
        // fixture, so it must not stay registered after the case.
        RegisterPopupFactory(kMoneyProductPopup, [this](const std::any&) { ++buyGoldOpens_; });
        connected_ = true;
        // Lets a request raise the real waiting overlay, which the cases check through
        // g_pNetDelayLayer.
        GameNet::setNetDelayHook([](bool spinner) { AddNetDelayLayer(spinner); });
        role().wLevel = 30;
        role().dwGold = 100000;
        Data::g_sEquipDeck.Reset();
    }
    void TearDown() override {
        // The hook goes first, so that nothing during the teardown can put up a new overlay.
        GameNet::setNetDelayHook(nullptr);
        // These may point at partner_ and info_, which end with the fixture.
        g_pPartnerLayer = nullptr;
        g_pRHeroInfoLayer = nullptr;
        ClearPopupFactories();
        director()->reset();  // the pop-ups go with the scene, before the pieces they show
        Game::CRootScene::destroyForTests();
        Data::g_sEquipDeck.Reset();
        Data::g_player.ReloadAllData();
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }

    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    static Data::CHero* ownHero(int baseId, uint64_t uniqueId) {
        Data::CHero* hero = Data::CHero::ConstructHero(baseId, uniqueId);
        // A hero the player does not take is still ours to delete; once taken, it belongs to the
        // player. Callers see null both for a hero that could not be built and for a refused one.
        if (hero && !Data::g_player.PutHero(hero)) {
            delete hero;
            return nullptr;
        }
        return hero;
    }
    static Data::CEquip* ownPiece(int baseId, uint64_t uniqueId, uint16_t enhance = 0, uint16_t refine = 0,
                                  Data::CHero* owner = nullptr) {
        // The record starts zeroed and gets only the ids; the levels are set on the finished
        // piece. The base id must fit 16 bits, as 40001 does.
        GameNet::SSCEquip record{};
        record.wEquipId = static_cast<uint16_t>(baseId);
        record.qwUniqueId = uniqueId;
        Data::CEquip* piece = Data::CEquip::ConstructEquip(&record);
        if (!piece) return nullptr;
        piece->SetEnhanceLevel(enhance);
        piece->SetRefineLevel(refine);
        if (!Data::g_player.PutEquip(piece)) {
            delete piece;
            return nullptr;
        }
        // The owner is set last, once the player holds the piece, so a refused piece is deleted
        // without ever being tied to a hero.
        if (owner) piece->SetOwner(owner);
        return piece;
    }
    static Data::CItem* ownItem(int itemId, uint64_t uniqueId, uint16_t pile) {
        Data::CItem* item = Data::CItem::CreateItem(itemId, uniqueId);
        if (!item) return nullptr;
        // The pile is set before the item goes into the bag, so it never lies there with a wrong
        // count.
        item->SetPileNum(pile);
        if (!Data::g_player.PutItem(item)) {
            delete item;
            return nullptr;
        }
        return item;
    }
    static uint16_t stonesHeld() {
        const Data::CItem* stones = Data::g_player.GetBag().getItemInBagById(kStoneId);
        // A missing item counts as 0. A case that must know the item is gone has to ask the bag
        // itself.
        return stones ? stones->GetPileNum() : 0;
    }

    template <class T>
    T* onSecondNode() const {
        // Returns the first match, so a second pop-up of the same type goes unnoticed here.
        for (eng::Node* child : scene_->getSecondNode()->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    void press(eng::ui::Widget* button) {
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    void run(float seconds, float dt = 0.05f) {
        // The small margin absorbs rounding in the summed float: 1.6 s at 0.05 s is meant to be 32
        // frames, and a sum just under 1.6 would otherwise add another.
        for (float t = 0; t < seconds - 1e-4f; t += dt) frame(dt);
    }
    static std::string text(eng::ui::Widget* root, const std::string& path) {
        eng::ui::Widget* w = LoginLayouts::FindWidget(root, path);
        if (auto* label = dynamic_cast<eng::ui::Label*>(w)) return label->getStringValue();
        if (auto* bitmap = dynamic_cast<eng::ui::LabelBMFont*>(w)) return bitmap->getStringValue();
        // Tells a missing widget, or one of another kind, from a label with empty text.
        return "<none>";
    }
    static bool shown(eng::ui::Widget* root, const std::string& path) {
        eng::ui::Widget* w = LoginLayouts::FindWidget(root, path);
        // A path that finds nothing also counts as not shown.
        return w && w->isVisible();
    }
    // Searches the whole console, so an earlier tip with the same text matches too unless the case
    // clears console_ first.
    bool tipShown(unsigned id) const { return consoleHas(std::string("system tip{") + Game::GameString(id) + "}"); }
    // The fly-up texts under a pop-up's fly node.
    static std::vector<std::string> flyTexts(eng::Node* flyNode) {
        std::vector<std::string> texts;
        if (!flyNode) return texts;
        // The labels sit two levels down, each inside a container of the fly node, and are
        // returned in child order.
        for (eng::Node* container : flyNode->getChildren())
            for (eng::Node* label : container->getChildren())
                if (auto* bitmap = dynamic_cast<eng::ui::LabelBMFont*>(label)) texts.push_back(bitmap->getStringValue());
        return texts;
    }
    std::vector<SSent> requests(uint8_t type, uint8_t id) const {
        std::vector<SSent> out;
        for (const SSent& s : sent_)
            if (s.type == type && s.id == id) out.push_back(s);
        return out;
    }

    int buyGoldOpens_ = 0;
    RecordingPartner partner_;
    RecordingHeroInfo info_;
};

}  // namespace equipupgradetest
