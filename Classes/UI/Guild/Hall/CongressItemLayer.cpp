/*
 * Fills one row of the guild list from a member record and turns presses on it into requests.
 * SetCongressItemInfo stores the member's id and sets the labels, pictures and buttons for an
 * applicant or a member; the press handlers bound in init look that id up again before acting.
 * Accept and refuse send the answer at once. The action button opens the member card for others,
 * and for the player's own row a box whose confirmation runs RunLeaveOrDisband, which counts the
 * members afresh before sending.
 */
#include "UI/Guild/Hall/CongressItemLayer.h"

#include <cstdio>

#include "Core/Logger.h"
#include "Data/role/AllianceMember.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/GuildRequests.h"
#include "UI/Guild/GuildText.h"
#include "UI/Guild/Hall/AllianceBoxTipsLayer.h"
#include "UI/Guild/Hall/HallGuild.h"
#include "UI/Guild/Hall/HallLayouts.h"
#include "UI/Guild/Hall/TopMemberTipsLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

using namespace CongressItemLayout;
using LoginLayouts::FindWidget;

// Added to the post to get its picture number, so post 1 loads picture 29.
constexpr int kPostPictureBase = 28;
constexpr int kLookPictureBase = 5;
// A tip when the guild changed under an open leave or disband box.
inline constexpr const char kCountChangedTip[] = "公会人数已变化，请重新操作";

// The format must hold exactly one %lld, since the value is passed as a long long whatever the
// field's own width.
std::string number(const char* format, long long value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A press is a touch that ends without having moved along the list.
void onPress(eng::ui::Widget* w, std::function<void()> action) {
    // A widget missing from the layout gets no listener, so the row still works without that
    // button.
    if (!w) return;
    w->addTouchEventListener([w, action = std::move(action)](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended && !w->isTouchMovedBeyondX(CCongressItemLayer::kDragLimit)) action();
    });
}

// Id 0 is never the own row, so a row not yet filled cannot match a player record whose id is
// still 0.
bool isOwnRow(uint64_t id) { return id != 0 && id == Data::g_player.GetPlayerData().qwRoleID; }

}  // namespace

// Only the largest fitting unit is shown and the remainder is dropped: 90000 seconds is 90000 /
// 86400 = 1, so one day, and 7199 seconds is one hour.
std::string OfflineTimeText(uint32_t seconds) {
    if (seconds == 0) return "在线";
    static const struct {
        uint32_t size;
        const char* unit;
    } kUnits[] = {{86400, "天"}, {3600, "小时"}, {60, "分钟"}, {1, "秒"}};
    // The units must stay sorted from large to small because the first match wins; the last size
    // of 1 catches every count from 1 to 59.
    for (const auto& u : kUnits) {
        if (seconds >= u.size) {
            char text[64];
            std::snprintf(text, sizeof text, "%s%u%s", "离线", static_cast<unsigned>(seconds / u.size), u.unit);
            return text;
        }
    }
    return "在线";
}

void ShowOfflineTime(eng::ui::Label* label, uint32_t seconds) {
    if (label) label->setText(OfflineTimeText(seconds));
}

// Loads the layout and binds the handlers once. They capture the row and not a member, so after a
// refill a press acts for the member set last. A layout or touch group that cannot be made fails
// the init.
bool CCongressItemLayer::init() {
    if (!eng::Layer::init()) return false;
    m_pRoot = eng::ui::LayoutReader::loadPanel(kFile);
    if (!m_pRoot) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "row layout %s not loaded", kFile);
        return false;
    }
    m_pTouchGroup = TouchGroupEx::create();
    if (!m_pTouchGroup) return false;
    m_pTouchGroup->m_iTouchPriority = 0;
    m_pTouchGroup->m_bSwallow = false;
    m_pTouchGroup->addWidget(m_pRoot);
    addChild(m_pTouchGroup);
    onPress(FindWidget(m_pRoot, kAcceptBtn), [this] { OnAccept(true); });
    onPress(FindWidget(m_pRoot, kRefuseBtn), [this] { OnAccept(false); });
    onPress(FindWidget(m_pRoot, kActionBtn), [this] { OnAction(); });
    if (eng::ui::Widget* portrait = FindWidget(m_pRoot, kPortrait)) {
        // Touch is switched on here so that the portrait can report a press, which plays the click
        // and does nothing else.
        portrait->setTouchEnabled(true);
        onPress(portrait, [] { GuildHall::PlayClick(); });
    }
    return true;
}

Data::CAllianceMember* CCongressItemLayer::shownMember() const { return GuildHall::FindMember(m_qwMemberId); }

// A row may be filled again for a different member, so what one kind of row changes has to be set
// back for the other: both button sets are switched in both directions and the frame returns to
// the plain one before the own-row test. A null member leaves the row as it was.
void CCongressItemLayer::SetCongressItemInfo(const Data::CAllianceMember* member) {
    if (!member || !m_pRoot) return;
    using namespace GuildHallPictures;
    m_qwMemberId = member->GetRoleId();
    const GameNet::SSAllianceMemberData& r = member->GetRecord();
    const bool applicant = member->IsApplicant() != 0;
    GuildHall::SetLabelText(m_pRoot, kName, GuildHall::MemberName(*member));
    GuildHall::SetLabelText(m_pRoot, kBattleValue, number("%lld", member->GetTheMemberBattleVal()));
    GuildHall::SetLabelText(m_pRoot, kLevel, number("Lv.%lld", r.sBase.wLevel));
    GuildHall::SetActive(FindWidget(m_pRoot, kOnline), !applicant);
    GuildHall::SetActive(FindWidget(m_pRoot, kPost), !applicant);
    GuildHall::SetActive(FindWidget(m_pRoot, kActionBtn), !applicant);
    GuildHall::SetActive(FindWidget(m_pRoot, kAcceptBtn), applicant);
    GuildHall::SetActive(FindWidget(m_pRoot, kRefuseBtn), applicant);
    if (auto* frame = LoginLayouts::Find<eng::ui::ImageView>(m_pRoot, kFrame)) frame->loadTexture(kRowFrame);
    // Picture 5 for byGender 0, picture 6 for byGender 1.
    LoadNumberedPicture(FindWidget(m_pRoot, kPortrait), kPortraitFormat, kLookPictureBase + r.sBase.byGender);
    // An applicant has no post, online state or own-row handling, so the fill ends here with a
    // contribution of 0.
    if (applicant) {
        GuildHall::SetLabelText(m_pRoot, kContribution, "0");
        return;
    }
    eng::ui::Widget* post = FindWidget(m_pRoot, kPost);
    // A post outside 1 to 3 has no picture. The widget is hidden so that it does not show the post
    // of an earlier fill; the SetActive call above shows it again next time.
    if (r.byRank >= GuildHall::kPresident && r.byRank <= GuildHall::kMember) {
        LoadNumberedPicture(post, kPostFormat, r.byRank + kPostPictureBase);
    } else {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "member %llu has post %d: no post picture",
                       static_cast<unsigned long long>(m_qwMemberId), r.byRank);
        if (post) post->setVisible(false);
    }
    GuildHall::SetLabelText(m_pRoot, kContribution, number("%lld", r.dwContribution));
    ShowOfflineTime(LoginLayouts::Find<eng::ui::Label>(m_pRoot, kOnline), r.dwOfflineTime);
    const bool own = isOwnRow(m_qwMemberId);
    if (own) {
        if (auto* frame = LoginLayouts::Find<eng::ui::ImageView>(m_pRoot, kFrame)) frame->loadTexture(kOwnRowFrame);
    }
    // A president who is the only member keeps the button, because for a count of 1 it leads to
    // the disband box.
    const int members = GuildHall::MemberCount();
    // The president must hand over before leaving a guild that has other members.
    if (own && r.byRank == GuildHall::kPresident && members >= 2)
        GuildHall::SetActive(FindWidget(m_pRoot, kActionBtn), false);
    if (auto* action = LoginLayouts::Find<eng::ui::Button>(m_pRoot, kActionBtn)) {
        // The pictures follow the same own-row test that OnAction uses, so the button shows what a
        // press will do.
        if (own)
            action->loadTextures(kLeaveNormal, kLeavePressed, "");
        else
            action->loadTextures(kActionNormal, kActionPressed, "");
    }
}

// Answers the application of the shown id. An applicant who became a member in the meantime is
// still found by id, so IsApplicant is tested as well as null. The row itself does not change
// here.
void CCongressItemLayer::OnAccept(bool accept) {
    GuildHall::PlayClick();
    const Data::CAllianceMember* m = shownMember();
    if (!m || !m->IsApplicant()) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "applicant %llu is gone: nothing sent",
                       static_cast<unsigned long long>(m_qwMemberId));
        return;
    }
    if (!GuildCommon::CheckConnected()) return;
    GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_APPLY_HANDLE(accept, m->GetRoleId()),
                            GameNet::ENetWait::Spinner);
}

void CCongressItemLayer::OnAction() {
    GuildHall::PlayClick();
    const Data::CAllianceMember* m = shownMember();
    if (!m || m->IsApplicant()) return;
    if (isOwnRow(m->GetRoleId())) {
        OpenLeaveOrDisbandBox();
        return;
    }
    // One card at a time: a second press while a card exists is ignored.
    if (g_pTopMemberTipsLayer) return;
    CTopMemberTipsLayer* card = CTopMemberTipsLayer::create();
    if (!card) return;
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(card);
    card->SetMemberTipsLayerInfo(m);
}

void OpenLeaveOrDisbandBox() {
    if (g_pAllianceBoxTipsLayer) return;
    CAllianceBoxTipsLayer* box = CAllianceBoxTipsLayer::create();
    if (!box) return;
    // A count of 0 also picks the leave box; RunLeaveOrDisband then refuses it, since leaving
    // needs at least two members.
    const int kind = GuildHall::MemberCount() == 1 ? AllianceBox::kDisband : AllianceBox::kLeave;
    // Kept as a reference to the array so that sizeof below gives the field's size and not that of
    // a pointer.
    const auto& name = Data::g_player.GetPlayerData().szRoleName;
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(box);
    box->SetBoxTipsInfo([kind] { RunLeaveOrDisband(kind); }, ShownFieldText(name, sizeof name), kind);
}

// Nothing is sent unless the own member exists, the count still fits the box and the connection
// check passes, in that order. A leave box opened with 2 members is refused with a tip if the
// count is 1 on confirming, and a disband box opened with 1 is refused at 2.
void RunLeaveOrDisband(int kind) {
    const Data::CAllianceMember* own = Data::g_player.GetOwnAllianceMember();
    if (!own) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no own guild member: nothing sent");
        return;
    }
    const int members = GuildHall::MemberCount();
    // The box asked one thing; when the guild changed since, it is not silently the other.
    const bool fits = kind == AllianceBox::kDisband ? members == 1 : members >= 2;
    if (!fits) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "box kind %d no longer fits %d members: nothing sent", kind, members);
        Game::CRootScene::ShowSystemTips(kCountChangedTip);
        return;
    }
    if (!GuildCommon::CheckConnected()) return;
    if (kind == AllianceBox::kDisband)
        GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_DESTORY(), GameNet::ENetWait::Spinner);
    else
        GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_QUIT(own->GetRoleId()), GameNet::ENetWait::Spinner);
}

}  // namespace Dunmarrow
