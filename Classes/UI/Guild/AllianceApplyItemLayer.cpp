/*
 * Fills one reusable table row from a guild entry and turns a release on its button into an apply
 * or revoke request. SetMsg stores a pointer to the owner's vector and an index, and guild()
 * resolves the pair at each use; the vector must therefore stay alive while the row can be used.
 * BtnApply writes a changed apply state straight into that vector, so later refills of the row
 * show it too. The sort order for the owning list is defined here as well.
 */
#include "UI/Guild/AllianceApplyItemLayer.h"

#include <cstdio>

#include "Core/Logger.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/GuildLayouts.h"
#include "UI/Guild/GuildRequests.h"
#include "UI/Guild/GuildText.h"
#include "UI/Seams/GuildSeams.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kJoinAtOnce = 1;
constexpr int kJoinByApproval = 2;
constexpr int kApplyPictureBase = 3;
constexpr int kFirstEmblem = 1;
constexpr int kLastEmblem = 20;

// Level sits above the low 16 bits, so it outweighs any member count that fits in them: level 3
// with 50 members gives 196658, level 2 with 65535 members gives 196607.
uint32_t sortKey(const GameNet::_SSCGuildListData& g) { return (static_cast<uint32_t>(g.byLevel) << 16) + g.wMemberNum; }

void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

// The format must contain exactly one int conversion. snprintf cuts the result at 31 characters
// plus the terminator.
std::string number(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

bool bCompareApplicantItemFunc(const GameNet::_SSCGuildListData& a, const GameNet::_SSCGuildListData& b) {
    // Strictly greater, as the standard sort requires: two guilds with equal keys must each
    // compare as not before the other.
    return sortKey(a) > sortKey(b);
}

bool CAllianceApplyItemLayer::init() {
    if (!eng::Layer::init()) return false;
    m_pRoot = eng::ui::LayoutReader::loadPanel(AllianceApplyItemLayout::kFile);
    if (!m_pRoot) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "row layout %s not loaded", AllianceApplyItemLayout::kFile);
        return false;
    }
    m_pTouchGroup = TouchGroupEx::create();
    if (!m_pTouchGroup) return false;
    m_pTouchGroup->m_iTouchPriority = 0;
    m_pTouchGroup->m_bSwallow = false;
    m_pTouchGroup->addWidget(m_pRoot);
    addChild(m_pTouchGroup);
    m_pApplyBtn = LoginLayouts::Find<eng::ui::ImageView>(m_pRoot, AllianceApplyItemLayout::kApplyBtn);
    // A layout without the button does not fail init, so m_pApplyBtn can stay null for the life of
    // the row.
    if (m_pApplyBtn) {
        m_pApplyBtn->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            // A drag along the list is not a press.
            if (type != eng::ui::TouchEventType::Ended) return;
            if (!m_pApplyBtn->isTouchMovedBeyondX(AllianceApplyItem::kDragLimit)) BtnApply(m_pApplyBtn->getTouchEndPos());
        });
    }
    return true;
}

// The result points into the owner's vector and is good only until that vector is next changed, so
// callers fetch it again instead of keeping it. It is null before the first SetMsg, when there is
// no list and the index is -1.
GameNet::_SSCGuildListData* CAllianceApplyItemLayer::guild() const {
    if (!m_pList || m_iIndex < 0 || m_iIndex >= static_cast<int>(m_pList->size())) return nullptr;
    return &(*m_pList)[static_cast<size_t>(m_iIndex)];
}

void CAllianceApplyItemLayer::SetMsg(int index, std::vector<GameNet::_SSCGuildListData>& list, bool withButton) {
    using namespace AllianceApplyItemLayout;
    using LoginLayouts::FindWidget;
    m_pList = &list;
    m_iIndex = index;
    m_bWithButton = withButton;
    // Set before the guild is looked up, so a reused row gets the right button state even when the
    // index turns out to be outside the list.
    if (m_pApplyBtn) {
        m_pApplyBtn->setVisible(withButton);
        m_pApplyBtn->setTouchEnabled(withButton);
    }
    const GameNet::_SSCGuildListData* g = guild();
    if (!g) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no guild %d in a list of %zu: the row stays empty", index, list.size());
        return;
    }
    // The index counts from 0 in the sorted list, so entry 0 shows rank 1.
    if (auto* rank = dynamic_cast<eng::ui::LabelAtlas*>(FindWidget(m_pRoot, kRank)))
        rank->setStringValue(number("%d", index + 1));
    setText(FindWidget(m_pRoot, kName), ShownFieldText(g->szName, sizeof g->szName));
    setText(FindWidget(m_pRoot, kLeader), ShownFieldText(g->szLeader, sizeof g->szLeader));
    setText(FindWidget(m_pRoot, kLevel), number("Lv.%d", g->byLevel));
    setText(FindWidget(m_pRoot, kMembers), number("%d", g->wMemberNum));
    if (withButton) showApplyPicture();
    // Emblems 1 to 20 have pictures; another number keeps the layout's.
    if (g->byEmblem >= kFirstEmblem && g->byEmblem <= kLastEmblem)
        LoadNumberedPicture(FindWidget(m_pRoot, kEmblem), GuildPictures::kEmblemFormat, g->byEmblem);
    else
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "guild %u has emblem %d: no such picture", g->dwGuildId, g->byEmblem);
}

void CAllianceApplyItemLayer::showApplyPicture() {
    const GameNet::_SSCGuildListData* g = guild();
    // A guild not applied to (0) gets picture 3, one already applied to (1) gets picture 4.
    if (g) LoadNumberedPicture(m_pApplyBtn, GuildPictures::kApplyBtnFormat, g->byApplied + kApplyPictureBase);
}

// The guild is resolved at the release, not at the start of the touch, since the list may have
// been replaced in between. The apply state and the global flag change only after the request was
// accepted.
void CAllianceApplyItemLayer::BtnApply(const eng::Vec2& end) {
    if (!m_bWithButton) return;
    // While the guild list exists, a release over its "more" button belongs to that button.
    const eng::Node* listLayout = g_pAllianceApplicationList ? g_pAllianceApplicationList->GetLayoutNode() : nullptr;
    if (listLayout && IsInsideTouchRect(&AllianceApplyItem::kExclusionRect, 1, end, listLayout)) return;
    GameNet::_SSCGuildListData* g = guild();
    if (!g) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "guild %d is no longer listed: nothing sent", m_iIndex);
        return;
    }
    EventSystem::Sound::playEffect(AllianceApplyItem::kClickSound);
    if (!GuildCommon::CheckConnected()) return;
    // Exactly 1 means an application is pending and the press withdraws it; any other value sends
    // an application.
    const bool revoke = g->byApplied == 1;
    const GameNet::ENetWait wait = g->byJoinMode == kJoinAtOnce ? GameNet::ENetWait::Spinner : GameNet::ENetWait::None;
    const bool queued = GameNet::SendNetRequest(
        revoke ? GameNet::Build_NET_GS_GUILD_APPLY_REVOKE(g->dwGuildId) : GameNet::Build_NET_GS_GUILD_APPLY(g->dwGuildId),
        wait);
    // The entry is still read and written below, which relies on the send not replacing the list
    // before it returns.
    if (!queued) return;
    if (g->byJoinMode == kJoinAtOnce) {
        // The server's guild data and member list then open the guild home.
        GameNet::g_bSendAllianceInfoMsg = 1;
    } else if (g->byJoinMode == kJoinByApproval) {
        // Flipped at once, without waiting for the server's answer, and in the shared list as well
        // as on the button: 0 becomes 1 with picture 4, 1 becomes 0 with picture 3. A cell that
        // scrolls away and back then shows the same state.
        g->byApplied = revoke ? 0 : 1;
        showApplyPicture();
    }
}

}  // namespace Dunmarrow
