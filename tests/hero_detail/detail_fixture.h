/*
 * Runs hero detail tests inside a home scene with a freshly reloaded player, and turns the opening
 * of later screens into entries in a list. SetUp builds on the home fixture, then registers the
 * real pop-ups and the recorded doors; TearDown takes the scene away before the player's data.
 * Tests hand heroes and pieces to the global player, open a pop-up, press its widgets through the
 * touch dispatcher and run frames so that closings and movements take effect. They then read the
 * widgets by layout path, and the doors by name.
 */
#pragma once
// The home fixture with the hero detail library registered, every door of a later screen
// recorded (name and argument), and helpers to give the player heroes and pieces.
#include <any>
#include <string>
#include <vector>

#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "UI/HeroDetail/HeroDetailPopups.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/widget.h"
#include "home_bars/home_fixture.h"
#include "test_support/popup_doors.h"

namespace herodetailtest {

using namespace Dunmarrow;
using dmtest::SDoor;

class DetailTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Data::g_player.ReloadAllData();
        RegisterHeroDetailPopups();
        dmtest::recordDoors(doors_, {kEquipDetailInfoPopup, kEquipSelectListPopup, kEventMaterialFingerDoor,
                                     kSkillPageRefresh, kBreakPageSoulsRefresh, kEvolutionPageMaterialsRefresh});
        role().wLevel = 30;
        role().dwDiamond = 5000;
        role().dwGold = 100000;
    }
    // The factories go first, so no recorded door can be called once this fixture and its list are
    // gone. The player's data is reloaded only after the scene has been dropped.
    void TearDown() override {
        ClearPopupFactories();
        director()->reset();  // the pop-ups go with the scene, before the heroes they show
        Game::CRootScene::destroyForTests();
        Data::g_player.ReloadAllData();
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }

    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    // A hero of the player (level 1, the table's skills), `evo` evolutions.
    static Data::CHero* ownHero(int baseId, uint64_t uniqueId, int evo = 0) {
        Data::CHero* hero = Data::CHero::ConstructHero(baseId, uniqueId);
        if (!hero) return nullptr;
        hero->SetEvoTimes(evo);
        // The player takes the hero over only when PutHero succeeds. A refused hero is still this
        // function's and is deleted, so callers get either a hero the player owns or null.
        if (!Data::g_player.PutHero(hero)) {
            delete hero;
            return nullptr;
        }
        return hero;
    }
    // A piece of the player, worn by `owner` when given.
    static Data::CEquip* ownPiece(int baseId, uint64_t uniqueId, uint16_t enhance, Data::CHero* owner) {
        // The record starts zeroed, so fields not set here are 0. The base id is narrowed to 16
        // bits: 40001 fits, while an id above 65535 would wrap.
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
        // The owner is set only after the player has accepted the piece, so a refused piece is
        // deleted without ever being worn.
        if (owner) piece->SetOwner(owner);
        return piece;
    }

    // Taps the centre of the widget through the dispatcher, so a widget with touch disabled reacts
    // as it would for a player. The ASSERT leaves only this function: the test goes on after a
    // null button.
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        tapAt(button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    void tapAt(const eng::Vec2& world) { director()->getTouchDispatcher()->tap(world); }
    void run(float seconds, float dt = 0.05f) {
        // The small tolerance absorbs float error in the summed time. For 0.4 s at 0.05 s a step
        // it gives eight frames, and a sum just under 0.4 doesn't add a ninth.
        for (float t = 0; t < seconds - 1e-4f; t += dt) frame(dt);
    }
    static std::string text(eng::ui::Widget* root, const std::string& path) {
        eng::ui::Widget* w = LoginLayouts::FindWidget(root, path);
        if (auto* label = dynamic_cast<eng::ui::Label*>(w)) return label->getStringValue();
        if (auto* bitmap = dynamic_cast<eng::ui::LabelBMFont*>(w)) return bitmap->getStringValue();
        // A missing widget, or one of another type, gives a text unlike "", so it can't pass for
        // an empty label.
        return "<none>";
    }
    // Finds the first opening recorded under the name, or null. The pointer is into the vector, so
    // use it before another door is recorded.
    const SDoor* door(const std::string& name) const {
        for (const SDoor& d : doors_)
            if (d.name == name) return &d;
        return nullptr;
    }
    // The overlay node's children of class T.
    template <class T>
    int secondOverlays() const {
        return count<T>(scene_->getSecondNode());
    }
    template <class T>
    int firstOverlays() const {
        return count<T>(scene_->getFirstNode());
    }
    // Counts direct children only; a T nested deeper is not found.
    template <class T>
    static int count(const eng::Node* parent) {
        int n = 0;
        for (eng::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) ? 1 : 0;
        return n;
    }

    std::vector<SDoor> doors_;
};

}  // namespace herodetailtest
