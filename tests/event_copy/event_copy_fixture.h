/*
 * Puts the player, the level limits and the activity records into a known state, opens screens
 * through the root scene and reads back the requests and tips that touches cause. The limits,
 * records and role are global, so each case sets them afresh and TearDown restores or clears them.
 * open and press run a short frame after acting, so a case can check the result at once, while
 * drag runs none.
 */
#pragma once
// The home fixture with the event dungeon screens registered, a role of level 35 with stamina,
// and the activity challenge records a case gives; screens open by interface id in the root scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/EventCopy/ChallengeLayer.h"
#include "UI/EventCopy/EventCopyLayer.h"
#include "UI/EventCopy/EventCopyScreens.h"
#include "UI/EventCopy/EventMaterialLayer.h"
#include "UI/EventCopy/EventPKToEndLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"

namespace eventcopytest {

using namespace Dunmarrow;
using Bytes = std::vector<uint8_t>;

// One activity record in short form; records() passes the three values on in this order.
struct SRecord {
    uint16_t id;
    uint8_t used;
    uint8_t resets;
};

class EventCopyTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        ClearPopupFactories();
        RegisterEventCopyScreens();
        // Saved before the loop below overwrites six of the limits, so that TearDown can restore
        // the whole table.
        std::copy(std::begin(g_iLevelLimit), std::end(g_iLevelLimit), savedLimits_);
        // The sample configuration's levels of the six entries.
        for (auto [key, level] : {std::pair{5, 16}, {6, 18}, {10, 24}, {11, 26}, {12, 28}, {14, 32}}) g_iLevelLimit[key] = level;
        Data::g_player.SetLevel(35);  // with its level row: the bag capacity
        role().dwTili = 80;
        // Four records with nothing used and nothing reset; a case that needs other counts calls
        // records() again.
        records({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {101, 0, 0}});
    }
    void TearDown() override {
        Game::CleanOtherGlobalInfo();
        // The screens are released and a frame is run while the records and the role still exist;
        // those are cleared only afterwards.
        Game::CRootScene::sharedRootScene()->ReleaseAllLayer();
        frame(0.01f);
        ClearPopupFactories();
        CGmameResetBuyTimesData::ShareData()->releaseActivitys();
        role() = GameNet::_SSCPlayerData();
        std::copy(std::begin(savedLimits_), std::end(savedLimits_), g_iLevelLimit);
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    static void records(std::initializer_list<SRecord> list) {
        CGmameResetBuyTimesData& data = *CGmameResetBuyTimesData::ShareData();
        // Clearing first makes the list replace the old records instead of adding to them, and an
        // empty list leaves none.
        data.releaseActivitys();
        for (const SRecord& r : list) {
            GameNet::_SSCActivityInfo info{r.id, r.used, r.resets};
            data.insertActivitys(&info);
        }
    }

    // Opens interface `id` and runs a frame; the screen node, or null.
    template <class T>
    T* open(unsigned id) {
        Game::CRootScene::OpenInterface(id);
        frame(0.01f);
        // Null both when no screen has this id and when the one there is of another type.
        return dynamic_cast<T*>(scene_->getInterfaceLayer()->InterfaceLayer(id));
    }
    // Frames of 0.25 s for `seconds`.
    void wait(float seconds) {
        // Runs past the time asked for, so an event due right at the end has happened: wait(1)
        // takes five frames, 1.25 s, and wait(0) still takes one.
        for (float t = 0; t < seconds + 0.1f; t += 0.25f) frame(0.25f);
    }
    unsigned current() const { return scene_->getInterfaceLayer()->getCurrentId(); }

    void press(eng::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        director()->getTouchDispatcher()->tap(
            widget->convertToWorldSpace(eng::Vec2(widget->getSize().width / 2, widget->getSize().height / 2)));
        frame(0.01f);
    }
    // A touch on `widget` that moves `dx` points along x before it ends.
    static void drag(eng::ui::Widget* widget, float dx) {
        // Calls the widget's touch handlers directly instead of going through the dispatcher, with
        // the whole distance in one move. A negative dx drags the other way.
        const eng::Vec2 at = widget->convertToWorldSpace(eng::Vec2(widget->getSize().width / 2, widget->getSize().height / 2));
        eng::Touch touch;
        touch.begin(0, at);
        widget->onTouchBegan(&touch);
        touch.moveTo(at + eng::Vec2(dx, 0));
        widget->onTouchMoved(&touch);
        widget->onTouchEnded(&touch);
    }

    std::vector<Bytes> requests(uint8_t type, uint8_t id) const {
        std::vector<Bytes> out;
        for (const homebarstest::SSent& s : sent_)
            if (s.type == type && s.id == id) out.push_back(s.payload);
        // Payloads only, in the order they were sent.
        return out;
    }
    std::string lastTip() const { return scene_->GetLastTipText(); }
    static std::string textOf(eng::ui::Widget* w) {
        auto* label = dynamic_cast<eng::ui::Label*>(w);
        return label ? label->getStringValue() : "<no label>";
    }
    // Needs the exact colour. A null widget is neither grey nor white, so a false here does not
    // prove the other.
    static bool grey(const eng::ui::Widget* w) { return w && w->getColor() == eng::Color3B(66, 66, 66); }
    static bool white(const eng::ui::Widget* w) { return w && w->getColor() == eng::Color3B(255, 255, 255); }
    static std::string levelText(unsigned id, int level) { return Game::FormatGameStringInt(id, level); }

    // Must be as long as g_iLevelLimit, since SetUp copies that whole table into it.
    int32_t savedLimits_[kLevelLimitKinds] = {};
};

}  // namespace eventcopytest
