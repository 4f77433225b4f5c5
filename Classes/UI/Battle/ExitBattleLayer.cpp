/*
 * Shows a confirmation box over the battle and turns its two buttons into either a plain close or
 * a forced end. The layout comes from a json file, and init ties each button tag to a member
 * function. Confirming just sets state and result on the war front, which has to act on them.
 */
#include "UI/Battle/ExitBattleLayer.h"

#include "Event/EventMsg.h"
#include "System/WarFront.h"
#include "engine/console.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {
namespace Battle {

namespace {
constexpr int kClickSound = 2;
}

CExitBattleLayer* CExitBattleLayer::create() {
    auto* box = new CExitBattleLayer();
    if (!box->init()) {
        delete box;
        return nullptr;
    }
    // The caller must add the box to a parent, or the autorelease pool frees it.
    box->autorelease();
    return box;
}

bool CExitBattleLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile("json/battle_tips_layer.json", kPriority)) return false;
    struct Binding {
        int tag;
        void (CExitBattleLayer::*handler)();
    };
    for (const Binding& b : {Binding{kCancelTag, &CExitBattleLayer::Btn_Cancel}, Binding{kOkTag, &CExitBattleLayer::Btn_Ok}}) {
        eng::ui::Widget* button = eng::ui::Widget::seekWidgetByTag(m_pLayoutRoot, b.tag);
        if (!button) {
            eng::Console::writef("CExitBattleLayer: button tag %d missing in json/battle_tips_layer.json", b.tag);
            continue;
        }
        // A copy for the listener, which outlives the loop variable b.
        auto handler = b.handler;
        button->addTouchEventListener([this, handler](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) (this->*handler)();
        });
    }
    return true;
}

void CExitBattleLayer::Btn_Cancel() {
    EventSystem::Sound::playEffect(kClickSound);
    // Comes last, since it may free the box.
    removeFromParentAndCleanup(true);
}

void CExitBattleLayer::Btn_Ok() {
    EventSystem::Sound::playEffect(kClickSound);
    Front::g_WarFront.SetState(Front::WFS_SelfWiped);
    Front::g_WarFront.SetResult(0);
    removeFromParentAndCleanup(true);
}

}  // namespace Battle
}  // namespace Dunmarrow
