/*
 * Fills one mail box row for a friend and a tab, and turns taps on it into requests or pop-ups.
 * SetFriendMsg stores the friend's id and the tab and dresses the widgets; a tap then passes
 * BtnOperation's touch filter and reaches DealwithSendMsg, which finds the friend again by id and
 * acts by the stored tab. The table reuses rows, so whatever differs between tabs has to be set on
 * each fill, not just in init.
 */
#include "UI/Friend/FriendMailItemLayer.h"

#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Competition/DeckHeroesLayer.h"
#include "UI/Friend/FriendCommon.h"
#include "UI/Friend/FriendLayouts.h"
#include "UI/Friend/FriendMailLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/SocialSeams.h"
#include "engine/ui/button.h"

namespace Dunmarrow {

namespace {

constexpr unsigned kClaimLimitTip = 185;
// Compared with the record's byTiliGift; a gift with another value is drawn as claimed.
constexpr uint8_t kGiftClaimable = 1;
constexpr int kAccept = 1;

using LoginLayouts::Find;
using LoginLayouts::FindWidget;
using namespace FriendMailRowLayout;

void setShownAndTouchable(eng::ui::Widget* w, bool on) {
    if (!w) return;
    w->setVisible(on);
    w->setTouchEnabled(on);
}

}  // namespace

bool CFriendMailItemLayer::init() {
    if (!initializeLayerFromJsonFile(kFile, kPriority)) return false;
    const struct {
        const char* path;
        int action;
    } buttons[] = {{kPortrait, kPortraitAction}, {kMainBtn, kButtonAction}, {kRefuseBtn, kButtonAction}};
    for (const auto& b : buttons) {
        eng::ui::Widget* w = FindWidget(m_pLayoutRoot, b.path);
        if (!w) continue;
        const int action = b.action;
        // The widget is captured so that BtnOperation gets it as a Widget and can read its tag;
        // the main and refuse buttons share one action and differ only there.
        w->addTouchEventListener([this, w, action](eng::Ref*, eng::ui::TouchEventType type) { BtnOperation(w, type, action); });
    }
    return true;
}

// Id 0 marks a row that was not filled yet. Callers must handle null, since the friend may have
// been removed while the row was on screen.
Data::CFriend* CFriendMailItemLayer::shownFriend() const {
    return m_qwFriendId ? Data::g_player.GetFriend(m_qwFriendId) : nullptr;
}

// A null friend leaves the row as it was, with its earlier friend and tab.
void CFriendMailItemLayer::SetFriendMsg(Data::CFriend* f, int tab) {
    if (!f || !m_pLayoutRoot) return;
    m_qwFriendId = f->GetUniqueID();
    m_iTab = tab;
    FriendUi::FillFriendRow(m_pLayoutRoot, *f, kPortrait, kName, kLevel, "lv.%d", kBattleValue);
    if (eng::ui::Widget* portrait = FindWidget(m_pLayoutRoot, kPortrait))
        portrait->setTouchEnabled(tab == CFriendMailLayer::kRequestTab);
    setShownAndTouchable(FindWidget(m_pLayoutRoot, kRefuseBtn), tab == CFriendMailLayer::kRequestTab);
    if (auto* main = Find<eng::ui::Button>(m_pLayoutRoot, kMainBtn)) {
        const SMailTabLook& look = MailTabLook(tab);
        main->setVisible(true);
        main->setPositionX(look.rowX);
        // On the gift tab a byTiliGift of 1 gives the tab's own pictures and a live button; 0 or 2
        // gives the claimed picture and no touch. On the other tabs the record's value is ignored.
        const bool claimed = tab == CFriendMailLayer::kGiftTab && f->GetRecord().byTiliGift != kGiftClaimable;
        if (claimed)
            main->loadTextures(kGiftClaimedPicture, kGiftClaimedPicture, kGiftClaimedPicture);
        else
            main->loadTextures(look.rowNormal, look.rowPressed, look.rowNormal);
        main->setTouchEnabled(!claimed);
    }
}

void CFriendMailItemLayer::BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type, int action) {
    // The tracker is handed each event of the touch, not just the last one, so this call has to
    // come before the other tests.
    if (!m_touch.Tapped(sender, type)) return;
    if (action == kPortraitAction) {
        Data::CFriend* f = shownFriend();
        if (m_iTab == CFriendMailLayer::kRequestTab && f)
            Competition::showFriendDeckHeroesInfo(&f->GetRecord(), f->GetTotalBattleVal(), f->GetApplication() == 0);
        return;
    }
    // Tag 2 gives decision 1, the main button; tag 1 gives decision 0, refuse.
    DealwithSendMsg(sender->getTag() - 1);
}

void CFriendMailItemLayer::DealwithSendMsg(int decision) {
    Data::CFriend* f = shownFriend();
    if (!f) return;  // gone since the last reload
    auto* main = Find<eng::ui::Button>(m_pLayoutRoot, kMainBtn);
    switch (m_iTab) {
        case CFriendMailLayer::kUnreadTab:
            OpenPopup(kFriendMessagePopup, SFriendMessageOpen{2, f->GetUniqueID()});
            break;
        case CFriendMailLayer::kRequestTab:
            if (!FriendUi::TestConnection()) return;
            if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_FRIEND_HANDLE(decision == kAccept, f->GetUniqueID()),
                                         GameNet::ENetWait::Spinner))
                return;
            // Shown only after the request was sent, and only for an acceptance; a refusal gives
            // no sign here.
            if (decision == kAccept) FriendUi::ShowRequestSent(main);
            break;
        case CFriendMailLayer::kGiftTab:
            // Checked before the connection, so a player with no claims left gets the tip and
            // nothing is sent.
            if (FriendUi::GiftClaimsLeft() == 0) return FriendUi::ShowTip(kClaimLimitTip);
            if (!FriendUi::TestConnection()) return;
            if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_FRIEND_RECIVEPHYSICAL(f->GetUniqueID()),
                                         GameNet::ENetWait::Spinner))
                return;
            // The row looks claimed without waiting for the answer, which blocks a second tap on
            // the same gift. The next reload draws it again from the friend's record.
            if (main) {
                main->setTouchEnabled(false);
                main->loadTextures(kGiftClaimedPicture, kGiftClaimedPicture, kGiftClaimedPicture);
            }
            break;
        default:
            break;
    }
}

}  // namespace Dunmarrow
