/*
 * Shows one friend in the friend list and handles taps on the portrait, chat and give buttons.
 * init loads the layout into its own touch group, SetFriendInfo binds a friend by id, and
 * BtnOperation follows a touch from begin to end before it acts. The friend is looked up again at
 * that moment, as it may be gone by then. Rows reach the list's mail dot through
 * g_pFriendRankLayer, which may be null.
 */
#include "UI/Friend/FriendRankItemLayer.h"

#include "Core/Logger.h"
#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Competition/DeckHeroesLayer.h"
#include "UI/Friend/FriendCommon.h"
#include "UI/Friend/FriendLayouts.h"
#include "UI/Friend/FriendRankLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/SocialSeams.h"
#include "engine/ui/layout_reader.h"

namespace Dunmarrow {

namespace {

using LoginLayouts::FindWidget;
using namespace FriendRankRowLayout;

void setShownAndTouchable(eng::ui::Widget* w, bool on) {
    if (!w) return;
    w->setVisible(on);
    w->setTouchEnabled(on);
}

}  // namespace

bool CFriendRankItemLayer::init() {
    if (!eng::Layer::init()) return false;
    m_pRoot = eng::ui::LayoutReader::loadPanel(kFile);
    if (!m_pRoot) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "row layout %s not loaded", kFile);
        return false;
    }
    m_pTouchGroup = TouchGroupEx::create();
    if (!m_pTouchGroup) return false;
    m_pTouchGroup->m_iTouchPriority = 0;
    m_pTouchGroup->m_bSwallow = false;  // the table under the row still sees the drag
    m_pTouchGroup->addWidget(m_pRoot);
    addChild(m_pTouchGroup);
    const struct {
        const char* path;
        int action;
    } buttons[] = {{kPortrait, kPortraitAction}, {kChatBtn, kChatAction}, {kGiveBtn, kGiveAction}};
    for (const auto& b : buttons) {
        eng::ui::Widget* w = FindWidget(m_pRoot, b.path);
        if (!w) continue;
        w->setTouchEnabled(true);
        const int action = b.action;
        // The action is copied into the listener because the loop's entry belongs to a local array
        // that is gone when a touch arrives.
        w->addTouchEventListener([this, w, action](eng::Ref*, eng::ui::TouchEventType type) { BtnOperation(w, type, action); });
    }
    return true;
}

Data::CFriend* CFriendRankItemLayer::shownFriend() const {
    return m_qwFriendId ? Data::g_player.GetFriend(m_qwFriendId) : nullptr;
}

// The give button is set both ways on each fill: a reused row may have had it hidden by Give, and
// GetNewFriend of 1 has to bring it back.
void CFriendRankItemLayer::SetFriendInfo(Data::CFriend* f) {
    if (!f || !m_pRoot) return;
    m_qwFriendId = f->GetUniqueID();
    setShownAndTouchable(FindWidget(m_pRoot, kGiveBtn), f->GetNewFriend() == 1);
    FriendUi::FillFriendRow(m_pRoot, *f, kPortrait, kName, kLevel, "Lv.%d", kBattleValue);
    // A row only ever turns the dot on here. It cannot turn it off, since another friend may still
    // have unread chats.
    if (f->GetUnreadChat() && g_pFriendRankLayer) g_pFriendRankLayer->UpdateMailFlag(true);
}

void CFriendRankItemLayer::BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type, int action) {
    // The drag mark is cleared only when a new touch begins. Once a finger has gone past the
    // limit, moving it back does not make the touch a tap again.
    if (type == eng::ui::TouchEventType::Began) {
        m_bMoved = false;
        return;
    }
    if (type == eng::ui::TouchEventType::Moved) {
        if (sender && sender->isTouchMovedBeyondX(FriendUi::kDragDistance)) m_bMoved = true;
        return;
    }
    if (type != eng::ui::TouchEventType::Ended || m_bMoved || !sender) return;
    const CFriendRankLayer* list = CFriendRankLayer::Instance();
    // Tested before the click sound, so a touch ending in the strip stays silent. The end position
    // counts, not the start.
    if (list && list->IsInIgnoreRect(sender->getTouchEndPos())) return;
    Data::CFriend* f = shownFriend();
    if (!f) return;  // gone since the last reload
    FriendUi::PlayClick();
    switch (action) {
        case kPortraitAction:
            Competition::showFriendDeckHeroesInfo(&f->GetRecord(), f->GetTotalBattleVal(), true);
            break;
        case kChatAction:
            OpenPopup(kFriendMessagePopup, SFriendMessageOpen{1, f->GetUniqueID()});
            // False makes the dot follow the player's flags again, which also undoes a dot that
            // SetFriendInfo had forced on.
            if (g_pFriendRankLayer) g_pFriendRankLayer->UpdateMailFlag(false);
            break;
        case kGiveAction:
            Give(*f);
            break;
        default:
            break;
    }
}

void CFriendRankItemLayer::Give(Data::CFriend& f) {
    // The button goes and the flag clears only once the request is on its way.
    if (!FriendUi::TestConnection()) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_FRIEND_ENCOURAGE(f.GetUniqueID()))) return;
    setShownAndTouchable(FindWidget(m_pRoot, kGiveBtn), false);
    // Without this the next reload would read the old value of 1 in SetFriendInfo and show the
    // button again.
    f.SetNewFriend(0);
}

}  // namespace Dunmarrow
