/*
 * Fills one result row and turns its taps into a lineup card or a friend request. SetMsg keeps
 * only the candidate's id; a tap goes through BtnOperation, which looks that id up again with
 * candidate() before it acts. Whether a request was sent is kept on the candidate's record, so a
 * row filled again later shows the right button.
 */
#include "UI/Friend/FriendSearchItemLayer.h"

#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Competition/DeckHeroesLayer.h"
#include "UI/Friend/FriendCommon.h"
#include "UI/Friend/FriendLayouts.h"
#include "engine/ui/button.h"

namespace Dunmarrow {

namespace {

constexpr unsigned kRequestSentTip = 60;
inline constexpr const char kAddNormal[] = "json/texture/btn/btn_haoyou_025.png";
inline constexpr const char kAddPressed[] = "json/texture/btn/btn_haoyou_026.png";

using LoginLayouts::Find;
using LoginLayouts::FindWidget;
using namespace FriendMailRowLayout;

}  // namespace

bool CFriendSearchItemLayer::init() {
    if (!initializeLayerFromJsonFile(kFile, kPriority)) return false;
    const struct {
        const char* path;
        int action;
    } buttons[] = {{kPortrait, kPortraitAction}, {kMainBtn, kAddAction}};
    for (const auto& b : buttons) {
        eng::ui::Widget* w = FindWidget(m_pLayoutRoot, b.path);
        if (!w) continue;
        w->setTouchEnabled(true);
        // The listener runs long after this local table is gone, so it captures a copy of the
        // number.
        const int action = b.action;
        w->addTouchEventListener([this, w, action](eng::Ref*, eng::ui::TouchEventType type) { BtnOperation(w, type, action); });
    }
    // The shared row's refuse button has no use here.
    if (eng::ui::Widget* refuse = FindWidget(m_pLayoutRoot, kRefuseBtn)) {
        refuse->setVisible(false);
        refuse->setTouchEnabled(false);
    }
    return true;
}

Data::CFriend* CFriendSearchItemLayer::candidate() const {
    // An id of 0 means no candidate was set, and the loop then ends before its first step.
    for (int i = 0; m_qwCandidateId && i < Data::getSearchRandomFriendsSum(); ++i) {
        Data::CFriend* c = Data::getSearchRandomFriend(i);
        if (c && c->GetUniqueID() == m_qwCandidateId) return c;
    }
    return nullptr;
}

void CFriendSearchItemLayer::SetMsg(Data::CFriend* c) {
    if (!c || !m_pLayoutRoot) return;
    m_qwCandidateId = c->GetUniqueID();
    FriendUi::FillFriendRow(m_pLayoutRoot, *c, kPortrait, kName, kLevel, "lv.%d", kBattleValue);
    auto* add = Find<eng::ui::Button>(m_pLayoutRoot, kMainBtn);
    if (!add) return;
    // A reused row may still show the last candidate's sent state, so the other branch restores
    // both touch and pictures.
    if (c->GetRequestSent() == 1) {
        FriendUi::ShowRequestSent(add);
    } else {
        add->setTouchEnabled(true);
        add->loadTextures(kAddNormal, kAddPressed, kAddNormal);
    }
}

void CFriendSearchItemLayer::BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type, int action) {
    if (!m_touch.Tapped(sender, type)) return;
    Data::CFriend* c = candidate();
    if (!c) return;
    if (action == kPortraitAction)
        Competition::showFriendDeckHeroesInfo(&c->GetRecord(), c->GetTotalBattleVal(), false);
    else
        Add(*c);
}

void CFriendSearchItemLayer::Add(Data::CFriend& c) {
    // Someone who is already a friend needs no request: the connection test and the send are
    // skipped, but the row is still marked as sent.
    if (!Data::g_player.GetFriend(c.GetUniqueID())) {
        // Nothing changes unless the request is on its way.
        if (!FriendUi::TestConnection()) return;
        if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_FRIEND_ADD(c.GetUniqueID()))) return;
    }
    FriendUi::ShowRequestSent(FindWidget(m_pLayoutRoot, kMainBtn));
    c.SetRequestSent(1);
    FriendUi::ShowTip(kRequestSentTip);
}

}  // namespace Dunmarrow
