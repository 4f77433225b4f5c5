/*
 * Shows the sender of a chat line on a card and sends that sender a friend request. The layout is
 * loaded and the buttons are bound in init; SetChatTipsMsg then copies the line and fills the
 * widgets. Both buttons end in close, whose flag turns away further taps.
 */
#include "UI/Chat/Screen/ChatTipsLayer.h"

#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Chat/Screen/ChatScreenLayouts.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer2.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

constexpr int kClickSound = 2;
constexpr int kLookPictureBase = 5;
inline constexpr const char kHeadFormat[] = "json/texture/monster/a/m_a_%04d.png";

void setLabel(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = Find<eng::ui::Label>(root, path)) label->setText(text);
}

}  // namespace

bool ChatTipsLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(ChatTipsLayout::kFile, kPriority)) return false;
    OnTouchEnded(FindWidget(m_pLayoutRoot, ChatTipsLayout::kAddFriendBtn), [this] { AddFriendBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, ChatTipsLayout::kCloseBtn), [this] { CloseBtn(); });
    return true;
}

void ChatTipsLayer::SetChatTipsMsg(const GameNet::SChatWorld& line) {
    using namespace ChatTipsLayout;
    m_sChat = line;
    // A request makes sense only for someone who is neither the player nor already a friend;
    // otherwise the button is dimmed and takes no touches.
    const bool stranger = line.qwRoleId != Data::g_player.GetPlayerData().qwRoleID &&
                          Data::g_player.GetFriend(line.qwRoleId) == nullptr;
    if (eng::ui::Widget* add = FindWidget(m_pLayoutRoot, kAddFriendBtn)) {
        add->setTouchEnabled(stranger);
        add->setBright(stranger);
    }
    // Same shift as in the chat rows: look 0 gives picture 5.
    LoadNumberedPicture(FindWidget(m_pLayoutRoot, kPortrait), kHeadFormat, line.byLook + kLookPictureBase);
    setLabel(m_pLayoutRoot, kLevel, std::to_string(line.wLevel));
    setLabel(m_pLayoutRoot, kBattleValue, std::to_string(line.iCardNumber));
    setLabel(m_pLayoutRoot, kName, FieldText(line.szName, sizeof line.szName));
}

void ChatTipsLayer::AddFriendBtn() {
    if (m_bClosed) return;
    EventSystem::Sound::playEffect(kClickSound);
    // Must come before close, which destroys the card together with the m_sChat read here.
    GameNet::SendNetRequest(GameNet::Build_NET_GS_FRIEND_ADD(m_sChat.qwRoleId));
    close();
}

void ChatTipsLayer::CloseBtn() {
    if (m_bClosed) return;
    EventSystem::Sound::playEffect(kClickSound);
    close();
}

void ChatTipsLayer::close() {
    // Set before the removal, while the member still exists.
    m_bClosed = true;
    // Only the overlay node holds the card: this removal destroys it, so nothing may follow.
    removeFromParentAndCleanup(true);
}

}  // namespace Dunmarrow
