/*
 * Shows one game server from Data::g_gsServerList and connects to it on request. Entering the
 * screen adds the background effect, lets SetInfo pick the entry and opens the notice board;
 * leaving undoes this in onExit. The choice lives in the globals g_iSelectServerIndex and
 * g_iLoginStatus, so it outlasts this layer and is shared with other screens. EnterGame hands the
 * index to connectGameServer, with m_guard holding off a second press.
 */
#include "UI/Login/SelectServerLayer.h"

#include <cstdio>

#include "Config/LoginInfoFile.h"
#include "Core/Logger.h"
#include "Data/doc/EffectData.h"
#include "Data/login/LoginState.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/LoginRoad.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Login/NoticeLayer.h"
#include "engine/armature/armature.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/touch_group.h"

namespace Dunmarrow {

namespace {
using eng::ui::TouchEventType;
namespace L = LoginLayouts;
constexpr size_t kServerIdOffset = 88;

// Reads the id from the newest login record, low byte first: bytes 0x34 0x12 give 0x1234, which is
// 4660. SetInfo calls it only when g_lastLoginServerNum is above 0, so that the record holds
// something.
uint16_t rememberedServerId() {
    const Data::ServerInfoBytes& newest = Data::g_LastLoginInfo[0];
    return static_cast<uint16_t>(newest[kServerIdOffset] | (newest[kServerIdOffset + 1] << 8));
}
}  // namespace

SelectServerLayer::SelectServerLayer() { logCreateNow("SelectServerLayer", this, __FUNCTION__, __LINE__); }

// After a normal exit the effect slots are already null, so this call only repeats the file
// removal. It matters when the layer goes without onExit.
SelectServerLayer::~SelectServerLayer() {
    delbgEffect();
    logDestroyNow("SelectServerLayer", this, __FUNCTION__, __LINE__);
}

bool SelectServerLayer::init() {
    // A widget missing from the layout leaves a null pointer, which is why each use of these
    // fields is checked.
    initializeLayerFromJsonFile(L::kServerFile, true);
    m_pEnterBtn = L::Find<eng::ui::Button>(m_pLayoutRoot, L::kServerEnterBtn);
    m_pChooseBtn = L::Find<eng::ui::Button>(m_pLayoutRoot, L::kServerChooseBtn);
    m_pIdLabel = L::Find<eng::ui::Label>(m_pLayoutRoot, L::kServerId);
    m_pNameLabel = L::Find<eng::ui::Label>(m_pLayoutRoot, L::kServerName);
    m_pStateLabel = L::Find<eng::ui::Label>(m_pLayoutRoot, L::kServerState);
    if (m_pEnterBtn)
        m_pEnterBtn->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { EnterGame(s, t); });
    if (m_pChooseBtn)
        m_pChooseBtn->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { ChooseServer(s, t); });
    return true;
}

void SelectServerLayer::onEnter() {
    eng::Layer::onEnter();
    addbgEffect();
    SetInfo();
    createNoticeLayer();
}

void SelectServerLayer::onExit() {
    // The board calls back into this screen when it leaves: it goes first.
    if (g_pNoticeLayer && g_pNoticeLayer->getTopLevel() == this) g_pNoticeLayer->removeFromParentAndCleanup(true);
    // Frees the press guard, so a connection attempt left under way does not block EnterGame when
    // the screen is entered again.
    m_guard.Release();
    delbgEffect();
    CGameBaseLayer::onExit();
}

void SelectServerLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

// Expects empty slots: a filled one means delbgEffect did not run since the last enter, and that
// is asserted. The first free slot keeps the pointer that delbgEffect needs to remove the effect.
void SelectServerLayer::addbgEffect() {
    for (eng::Armature* slot : m_pEffects)
        if (slot) LogAssert(nullptr, "addbgEffect", __LINE__);
    eng::Armature* effect = LoginUi::CreateLoopingEffect(kBackgroundEffect, 384, 640);
    if (!effect) return;
    if (m_pLayoutRoot) m_pLayoutRoot->addNode(effect, 2);
    else addChild(effect, 2);
    for (eng::Armature*& slot : m_pEffects) {
        if (slot) continue;
        slot = effect;
        break;
    }
}

// Takes the armatures out of the scene first and then drops the file they came from. Nulling the
// slots lets it run more than once.
void SelectServerLayer::delbgEffect() {
    for (eng::Armature*& slot : m_pEffects) {
        if (!slot) continue;
        slot->removeFromParentAndCleanup(true);
        slot = nullptr;
    }
    if (CEffectAnimationData* effects = LoginUi::Effects()) effects->removeArmatureFile(kBackgroundEffect);
}

void SelectServerLayer::createNoticeLayer() {
    CNoticeLayer* board = CNoticeLayer::create();
    if (!board) return;
    // The board goes under the root scene, not under this layer, so it does not disappear with
    // this screen by itself; onExit removes it.
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(board);
    board->initTopLevel(this, false);
}

// The index must lie inside the server list; SetInfo checks that before each call. An int in
// decimal needs at most 12 bytes with its terminator, so 16 are enough.
void SelectServerLayer::showEntry(size_t index) {
    const GameNet::_SGameServerInfo& server = Data::g_gsServerList[index];
    char id[16];
    std::snprintf(id, sizeof id, "%d", static_cast<int>(server.wId));
    if (m_pIdLabel) m_pIdLabel->setText(id);
    g_wShowServerID = server.wId;
    if (m_pNameLabel) m_pNameLabel->setText(LoginUi::ServerNameText(server));
    if (m_pStateLabel) m_pStateLabel->setText(LoginUi::ServerStateText(server.iState));
}

// Status 1 looks up the remembered server by id, because its place in the list may have changed;
// status 2 keeps the index already chosen. Either one, when it succeeds, is used up by setting the
// status to 0. If the remembered id is not in the list, the status stays 1 and the code below
// shows the current index instead.
void SelectServerLayer::SetInfo() {
    const auto& list = Data::g_gsServerList;
    const auto inside = [&list](int index) { return index >= 0 && static_cast<size_t>(index) < list.size(); };
    if (g_iLoginStatus == 1 && Data::g_lastLoginServerNum > 0) {
        const uint16_t remembered = rememberedServerId();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].wId != remembered) continue;
            g_iSelectServerIndex = static_cast<int>(i);
            showEntry(i);
            g_iLoginStatus = 0;
            return;
        }
    } else if (g_iLoginStatus == 2 && inside(g_iSelectServerIndex)) {
        showEntry(static_cast<size_t>(g_iSelectServerIndex));
        g_iLoginStatus = 0;
        return;
    }
    // With no servers the labels and the index stay as they are.
    if (list.empty()) return;
    // A later login can return a shorter list: an index outside it falls back to the first entry.
    if (!inside(g_iSelectServerIndex)) g_iSelectServerIndex = 0;
    showEntry(static_cast<size_t>(g_iSelectServerIndex));
}

void SelectServerLayer::ChooseServer(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    EventSystem::Sound::playEffect(LoginUi::kClickSound);
    Game::CRootScene::OpenInterface(Game::UILT_ServerList);
}

void SelectServerLayer::EnterGame(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || !m_guard.IsFree()) return;
    EventSystem::Sound::playEffect(LoginUi::kClickSound);
    // The cast turns a negative index into a large one: -1 becomes 65535, which the size test
    // below treats as outside the list.
    const int index = static_cast<uint16_t>(g_iSelectServerIndex);
    // connectGameServer refuses an index outside the list: then no attempt is under way.
    if (static_cast<size_t>(index) < Data::g_gsServerList.size()) m_guard.Take();
    GameNet::connectGameServer(index);
}

}  // namespace Dunmarrow
