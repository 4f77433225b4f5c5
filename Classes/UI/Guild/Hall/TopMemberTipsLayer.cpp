/*
 * Shows the pop-up card about a guild member and carries out what the player picks on it.
 * SetMemberTipsLayerInfo stores the member's id and the player's post, and that post then decides
 * both the visible panel and which touches reach the buttons. Handing over, vice president changes
 * and removal go through openBox, whose confirmation runs RunMemberStep with just the id and the
 * kind of step; lineup and friend request act at once. g_pTopMemberTipsLayer points to the current
 * card and is cleared when the card closes or leaves the scene.
 */
#include "UI/Guild/Hall/TopMemberTipsLayer.h"

#include "Core/Logger.h"
#include "Data/role/AllianceMember.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Competition/DeckHeroesLayer.h"
#include "UI/Guild/GuildRequests.h"
#include "UI/Guild/Hall/AllianceBoxTipsLayer.h"
#include "UI/Guild/Hall/CongressHallLayer.h"
#include "UI/Guild/Hall/HallGuild.h"
#include "UI/Guild/Hall/HallLayouts.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/button.h"

namespace Dunmarrow {

namespace {

using namespace TopMemberTipsLayout;
using namespace TopMemberTips;
using LoginLayouts::FindWidget;

// Changed before the server answers; its next member record overwrites the post.
void setPost(Data::CAllianceMember& member, int post) {
    // Works on a copy of the whole record, so InitData gets every other field back unchanged and
    // only byRank differs.
    GameNet::SSAllianceMemberData record = member.GetRecord();
    record.byRank = static_cast<uint8_t>(post);
    member.InitData(&record);
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "member %llu now has post %d",
                   static_cast<unsigned long long>(member.GetRoleId()), post);
}

}  // namespace

CTopMemberTipsLayer* CTopMemberTipsLayer::Instance() {
    // The global is typed as the interface, so the cast leads back to the concrete class; with no
    // card open it is null and so is the result.
    return dynamic_cast<CTopMemberTipsLayer*>(g_pTopMemberTipsLayer);
}

CTopMemberTipsLayer::CTopMemberTipsLayer() {
    if (g_pTopMemberTipsLayer) logSecondInstance("CTopMemberTipsLayer", __LINE__);
    g_pTopMemberTipsLayer = this;
    logCreateNow("CTopMemberTipsLayer", this, __FUNCTION__, __LINE__);
}

CTopMemberTipsLayer::~CTopMemberTipsLayer() {
    logDestroyNow("CTopMemberTipsLayer", this, __FUNCTION__, __LINE__);
    // A newer card may have taken over the global in its constructor, so it is cleared only while
    // it still points to this one.
    if (g_pTopMemberTipsLayer == static_cast<ITopMemberTipsLayer*>(this)) g_pTopMemberTipsLayer = nullptr;
}

bool CTopMemberTipsLayer::init() {
    // The buttons come right after the pop-up's own delegate, which leaves them their touches.
    if (!initializeLayerFromJsonFile(kFile, kPriority + 1)) return false;
    const struct {
        const char* path;
        void (CTopMemberTipsLayer::*action)();
    } buttons[] = {
        {kHandOverBtn, &CTopMemberTipsLayer::OnHandOver},      {kViceBtn, &CTopMemberTipsLayer::OnVicePresident},
        {kPresidentRemoveBtn, &CTopMemberTipsLayer::OnRemove}, {kPresidentLineupBtn, &CTopMemberTipsLayer::OnLineup},
        {kPresidentFriendBtn, &CTopMemberTipsLayer::OnFriendRequest}, {kOtherLineupBtn, &CTopMemberTipsLayer::OnLineup},
        {kOtherRemoveBtn, &CTopMemberTipsLayer::OnRemove},     {kOtherFriendBtn, &CTopMemberTipsLayer::OnFriendRequest},
    };
    // Both panels are wired here, once, whichever is shown later; the lineup, remove and friend
    // buttons of the two panels share their handlers.
    for (const auto& b : buttons) {
        const auto action = b.action;
        OnTouchEnded(FindWidget(m_pLayoutRoot, b.path), [this, action] { (this->*action)(); });
    }
    return true;
}

void CTopMemberTipsLayer::onEnter() {
    CGameBaseLayer::onEnter();
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, kPriority, true);
}

void CTopMemberTipsLayer::onExit() {
    eng::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    // Gone for the game once it leaves the scene, even if the object lives a little longer.
    if (g_pTopMemberTipsLayer == static_cast<ITopMemberTipsLayer*>(this)) g_pTopMemberTipsLayer = nullptr;
    CGameBaseLayer::onExit();
}

bool CTopMemberTipsLayer::IsOnActiveButton(const eng::Vec2& at) const {
    // The rectangles tested must match the buttons SetMemberTipsLayerInfo enables. For a vice
    // president the point (400, 600) lies in kOtherRemoveRect (x 306 to 462, y 572 to 629) and
    // goes to the button; for an ordinary member the same point is taken by the pop-up, and as it
    // lies inside kOtherPanelRect the card stays open.
    if (m_iViewerPost == GuildHall::kPresident) {
        for (const eng::Rect* r : {&kHandOverRect, &kViceRect, &kPresidentRemoveRect, &kPresidentLineupRect,
                                   &kPresidentFriendRect})
            if (r->containsPoint(at)) return true;
        return false;
    }
    if (kOtherLineupRect.containsPoint(at) || kOtherFriendRect.containsPoint(at)) return true;
    return m_iViewerPost == GuildHall::kVicePresident && kOtherRemoveRect.containsPoint(at);
}

const eng::Rect& CTopMemberTipsLayer::ShownPanelRect() const {
    return m_iViewerPost == GuildHall::kPresident ? kPresidentPanelRect : kOtherPanelRect;
}

bool CTopMemberTipsLayer::onTouchBegan(eng::Touch* touch) {
    // The rectangles are in the layout root's space, so the touch is converted before the test;
    // without a layout the raw location is used.
    const eng::Vec2 at = m_pLayoutRoot ? m_pLayoutRoot->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return !IsOnActiveButton(at);
}

void CTopMemberTipsLayer::onTouchEnded(eng::Touch* touch) {
    const eng::Vec2 at = m_pLayoutRoot ? m_pLayoutRoot->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    if (!ShownPanelRect().containsPoint(at)) Close();
}

void CTopMemberTipsLayer::SetMemberTipsLayerInfo(const Data::CAllianceMember* member) {
    // A null member leaves the card as it was; before the first successful call the id is 0 and
    // the viewer's post is 3.
    if (!member) return;
    m_qwMemberId = member->GetRoleId();
    // The post is a snapshot: panel, enabled buttons and touch areas all follow this value, even
    // if the player's post changes while the card is open.
    m_iViewerPost = GuildHall::OwnPost();
    const bool president = m_iViewerPost == GuildHall::kPresident;
    GuildHall::SetActive(FindWidget(m_pLayoutRoot, kPresidentPanel), president);
    GuildHall::SetActive(FindWidget(m_pLayoutRoot, kOtherPanel), !president);
    if (president) {
        auto* vice = LoginLayouts::Find<eng::ui::Button>(m_pLayoutRoot, kViceBtn);
        // The one vice president button serves both directions: it shows the dismiss pictures for
        // a vice president and the appoint pictures for an ordinary member. Another rank keeps the
        // pictures already loaded.
        if (vice && member->GetRank() == GuildHall::kVicePresident)
            vice->loadTextures(GuildHallPictures::kDismissNormal, GuildHallPictures::kDismissPressed, "");
        else if (vice && member->GetRank() == GuildHall::kMember)
            vice->loadTextures(GuildHallPictures::kAppointNormal, GuildHallPictures::kAppointPressed, "");
    } else {
        eng::ui::Widget* remove = FindWidget(m_pLayoutRoot, kOtherRemoveBtn);
        if (remove) {
            // Among the viewers of this panel only a vice president may remove a member, the same
            // condition IsOnActiveButton uses for kOtherRemoveRect.
            remove->setTouchEnabled(m_iViewerPost == GuildHall::kVicePresident);
            remove->setEnabled(m_iViewerPost == GuildHall::kVicePresident);
        }
    }
}

Data::CAllianceMember* CTopMemberTipsLayer::shownMember() const {
    Data::CAllianceMember* m = GuildHall::FindMember(m_qwMemberId);
    // An applicant counts as no member here, so someone whose record remains only as an
    // application gets none of the card's actions.
    return m && !m->IsApplicant() ? m : nullptr;
}

void CTopMemberTipsLayer::RemoveLayerByServerDeleMember() {
    // The call does not say who was deleted: as long as the shown member is still found, the card
    // stays open.
    if (shownMember()) return;
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "member %llu left the guild: the card closes",
                   static_cast<unsigned long long>(m_qwMemberId));
    Close();
}

void CTopMemberTipsLayer::Close() {
    // Removal from the parent may drop the last reference, so the card holds itself until the end
    // of this method. The global is cleared before the removal, so code that runs during it no
    // longer finds this card through Instance().
    retain();
    // The box is removed first, and only if it hangs on this card; one with another parent is left
    // alone.
    if (g_pAllianceBoxTipsLayer && g_pAllianceBoxTipsLayer->getParent() == this)
        g_pAllianceBoxTipsLayer->removeFromParentAndCleanup(true);
    if (g_pTopMemberTipsLayer == static_cast<ITopMemberTipsLayer*>(this)) g_pTopMemberTipsLayer = nullptr;
    removeFromParentAndCleanup(true);
    release();
}

void CTopMemberTipsLayer::OnLineup() {
    const Data::CAllianceMember* m = shownMember();
    if (m) Competition::showAllianceDeckHeroesInfo(&m->GetRecord(), m->GetTheMemberBattleVal());
    // The card closes even when the member is gone and no lineup was shown.
    Close();
}

void CTopMemberTipsLayer::OnFriendRequest() {
    const Data::CAllianceMember* m = shownMember();
    // Nothing is sent for a member who is gone or already a friend, and the card stays open in
    // each case.
    if (!m || Data::g_player.GetFriend(m->GetRoleId())) return;
    if (!GuildCommon::CheckConnected()) return;
    GameNet::SendNetRequest(GameNet::Build_NET_GS_FRIEND_ADD(m->GetRoleId()));
}

void CTopMemberTipsLayer::OnHandOver() {
    GuildHall::PlayClick();
    openBox(AllianceBox::kHandOver);
}

void CTopMemberTipsLayer::OnVicePresident() {
    GuildHall::PlayClick();
    const Data::CAllianceMember* m = shownMember();
    // A missing member falls to kRemoveVice, which has no effect because openBox looks the member
    // up again and returns without a box.
    openBox(m && m->GetRank() == GuildHall::kMember ? AllianceBox::kAppointVice : AllianceBox::kRemoveVice);
}

void CTopMemberTipsLayer::OnRemove() {
    GuildHall::PlayClick();
    openBox(AllianceBox::kRemoveMember);
}

void CTopMemberTipsLayer::openBox(int kind) {
    // One box at a time: the second tap only clicks.
    if (g_pAllianceBoxTipsLayer) return;
    const Data::CAllianceMember* m = shownMember();
    if (!m) return;
    CAllianceBoxTipsLayer* box = CAllianceBoxTipsLayer::create();
    if (!box) return;
    addChild(box, 1);
    // The callback captures the id and kind by value and no pointer to the card or the member, so
    // it stays valid if either goes before the player confirms.
    const uint64_t id = m_qwMemberId;
    box->SetBoxTipsInfo([id, kind] { RunMemberStep(id, kind); }, GuildHall::MemberName(*m), kind);
}

void RunMemberStep(uint64_t id, int kind) {
    Data::CAllianceMember* m = GuildHall::FindMember(id);
    CTopMemberTipsLayer* card = CTopMemberTipsLayer::Instance();
    if (!m || m->IsApplicant()) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "member %llu is gone: nothing sent",
                       static_cast<unsigned long long>(id));
    } else if (GuildCommon::CheckConnected()) {
        if (kind == AllianceBox::kHandOver) {
            Data::CAllianceMember* own = Data::g_player.GetOwnAllianceMember();
            // The post is checked again at confirmation, since the player may have lost the
            // presidency while the box was open.
            if (!own || !Data::g_player.IsToAlliancePresident()) {
                LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the player is not the president: nothing handed over");
            } else if (GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_TRANSFER(id))) {
                // The old post is read before setPost overwrites it, because the player takes it
                // over: handing the guild to a vice president makes the player vice president, and
                // handing it to an ordinary member makes the player an ordinary member.
                const int former = m->GetRank();
                setPost(*m, GuildHall::kPresident);
                setPost(*own, former);
                if (CCongressHallLayer* hall = CCongressHallLayer::Instance()) {
                    hall->RebuildMemberList();
                    hall->ToNormalMember();
                }
            }
        } else if (kind == AllianceBox::kAppointVice || kind == AllianceBox::kRemoveVice) {
            // Appointing and dismissing send the same request with only the id, so kind does not
            // choose the direction here.
            if (GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_VICELEADER_HANDLE(id))) {
                // The member's post as it is now decides the change.
                setPost(*m, m->GetRank() == GuildHall::kMember ? GuildHall::kVicePresident : GuildHall::kMember);
                if (CCongressHallLayer* hall = CCongressHallLayer::Instance()) hall->RebuildMemberList();
            }
        } else if (kind == AllianceBox::kRemoveMember) {
            // Removal changes nothing locally, unlike the other steps: the member stays in the
            // list until its record is deleted elsewhere.
            GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_KICKMEMBER(id), GameNet::ENetWait::Spinner);
        }
    }
    // The card closes on every path, also when the member was gone, the connection was down or the
    // request was not sent.
    if (card) card->Close();
}

}  // namespace Dunmarrow
