#pragma once
// The home fixture with the pop-ups registered, every door of a later screen recorded (name and
// argument) and the player at a level the sample unlock table knows.
#include <any>
#include <string>
#include <vector>

#include "Data/login/LoginState.h"
#include "UI/Home/HomePopups.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Login/LoginScreens.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/widget.h"
#include "home_bars/home_fixture.h"
#include "test_support/popup_doors.h"

namespace homepopupstest {

using namespace Dunmarrow;
using dmtest::SDoor;

class PopupTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        RegisterLoginScreens();
        RegisterHomePopups();
        dmtest::recordDoors(doors_, {kGiftBoxDoor, kAlbumDoor, kHeroPreviewDoor, kHeroTrainDoor, kEventPageDoor,
                                     kEquipFingerDoor, kEventCopyDoor});
        setLevel(12);
        g_wOpenFuncLvl = 10;
    }
    void TearDown() override {
        ClearPopupFactories();
        g_wOpenFuncLvl = 0;
        HomeTest::TearDown();
    }

    static void setLevel(uint16_t level) { Data::g_player.GetMutablePlayerData().wLevel = level; }

    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    // Frames of dt until `seconds` have passed.
    void run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) frame(dt);
    }
    const SDoor* door(const std::string& name) const {
        for (const SDoor& d : doors_)
            if (d.name == name) return &d;
        return nullptr;
    }
    // The overlay node's children of class T.
    template <class T>
    int overlays() const {
        int n = 0;
        for (eng::Node* child : scene_->getSecondNode()->getChildren()) n += dynamic_cast<T*>(child) ? 1 : 0;
        return n;
    }
    int soundsPlayed(const std::string& file) const {
        int n = 0;
        for (const auto& call : eng::AudioEngine::getInstance()->calls())
            n += (call.op == "playEffect" && call.file.find(file) != std::string::npos) ? 1 : 0;
        return n;
    }

    std::vector<SDoor> doors_;
};

}  // namespace homepopupstest
