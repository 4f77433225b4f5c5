/*
 * Shows one friend's conversation as a table drawn straight from GameNet::g_chatMap and adds the
 * player's sent lines to it. m_qwFriendId selects the conversation, and zero means that none is
 * shown. OpenFriendMessageLayer sets the id before it adds a new window to the scene, so onEnter
 * sorts and loads the right list. Typed text goes from the platform dialog to m_sTyped, then
 * through update into the input label, where OnSend reads it, checks and filters it, sends it and
 * stores it.
 */
#include "UI/Chat/Private/FriendMessageLayer.h"

#include <cstring>
#include <vector>

#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "Config/GameString.h"
#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "Platform/PlatformBridge.h"
#include "UI/Chat/Private/FriendMessageItemLayer.h"
#include "UI/Chat/Private/PrivateChatHistory.h"
#include "UI/Chat/Private/PrivateChatLayouts.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Common/WordFilters.h"
#include "UI/Friend/FriendCommon.h"
#include "UI/Login/LoginCommon.h"
#include "UI/Seams/SocialSeams.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

CFriendMessageLayer* s_pInstance = nullptr;

const eng::Vec2 kTablePosition(0, 207);
const eng::Size kTableSize(768, 660);
constexpr unsigned kInputTitle = 173, kInputHint = 172;

using LoginLayouts::Find;
using LoginLayouts::FindWidget;
using namespace FriendMessageLayout;

// The reported length must equal the string's size, so a check that ended early does not pass for
// the whole text.
bool isUtf8(const std::string& text) {
    int32_t length = 0, bad = 0;
    return IsLegalUtf8String(text.c_str(), length, bad, text.size() + 1) && static_cast<size_t>(length) == text.size();
}

}  // namespace

CFriendMessageLayer* CFriendMessageLayer::Instance() { return s_pInstance; }

CFriendMessageLayer::CFriendMessageLayer() { DM_CLAIM_INSTANCE(s_pInstance, CFriendMessageLayer); }

// The input callback and the table both hold this window's address, so they are cut off here
// before the base classes are torn down.
CFriendMessageLayer::~CFriendMessageLayer() {
    DM_DROP_INSTANCE(s_pInstance, CFriendMessageLayer);
    LoginUi::DropInputOwner(this);
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
}

bool CFriendMessageLayer::init() {
    // The saved history has to be in the store before the table first counts its cells.
    ReadChatMsg();
    if (!initializeLayerFromJsonFile(kFile, kPriority)) return false;
    // Typing goes through the platform dialog, so the layout's own field is hidden and takes no
    // touches; kInputBtn opens the dialog and its label shows the text.
    if (eng::ui::Widget* field = FindWidget(m_pLayoutRoot, kInputField)) {
        field->setVisible(false);
        field->setTouchEnabled(false);
    }
    if (eng::ui::Widget* input = FindWidget(m_pLayoutRoot, kInputBtn)) input->setTouchEnabled(true);
    SetInputText("");
    OnTouchEnded(FindWidget(m_pLayoutRoot, kInputBtn), [this] { OnInputBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kSendBtn), [this] { OnSend(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kCloseBtn), [this] { OnClose(); });
    m_pTable = CTableViewEX::create(this, kTableSize);
    if (!m_pTable) return false;
    m_pTable->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTable->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
    m_pTable->setBounceable(false);
    m_pTable->setTouchPriority(kTablePriority);
    m_pTable->setPosition(kTablePosition);
    m_pTable->setDelegate(this);
    addChild(m_pTable, 1);
    return true;
}

void CFriendMessageLayer::onEnter() {
    SortAndReload();
    CFilterLayer::onEnter();
    scheduleUpdate();
}

// Dropping the input here keeps a late dialog answer from a window that has left the scene; the
// destructor repeats it for a window destroyed without an exit.
void CFriendMessageLayer::onExit() {
    unscheduleUpdate();
    LoginUi::DropInputOwner(this);
    CFilterLayer::onExit();
}

Data::CFriend* CFriendMessageLayer::shownFriend() const {
    return m_qwFriendId ? Data::g_player.GetFriend(m_qwFriendId) : nullptr;
}

// On a window not yet running, the reload is left to onEnter. A running one gets no new onEnter
// when it switches friends, so it reloads here.
void CFriendMessageLayer::SetFrienInfo(int opener, uint64_t friendId) {
    m_iOpener = opener;
    m_qwFriendId = friendId;
    if (Data::CFriend* f = shownFriend()) f->SetUnreadChat(0);
    if (isRunning()) SortAndReload();  // shown again without entering the scene
}

void CFriendMessageLayer::SortAndReload() {
    // The index operator adds an empty list for a friend without messages. list::sort is stable,
    // so messages of the same second keep their stored order.
    if (m_qwFriendId) GameNet::g_chatMap[m_qwFriendId].sort(CompareMsgByTime);
    if (m_pTable) m_pTable->reloadData();
}

void CFriendMessageLayer::RefreshFor(uint64_t friendId) {
    if (!m_qwFriendId || friendId != m_qwFriendId) return;
    if (Data::CFriend* f = shownFriend()) f->SetUnreadChat(0);
    if (m_pTable) m_pTable->reloadData();
}

void CFriendMessageLayer::update(float) {
    // The server deleted the friend: the conversation closes as the friend's lineup card does.
    if (m_qwFriendId && !shownFriend()) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the shown friend is gone: the private chat closes");
        // Close may free this window, so update returns at once and reads no member afterwards.
        return Close(false);
    }
    // The dialog's callback leaves just the text and this flag; the label changes here, on the
    // next update.
    if (!m_bNewTyped) return;
    m_bNewTyped = false;
    SetInputText(m_sTyped);
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "CFriendMessageLayer:Len=%d", static_cast<int>(InputText().size()));
}

std::string CFriendMessageLayer::InputText() const {
    const auto* label = Find<eng::ui::Label>(m_pLayoutRoot, kInputLabel);
    return label ? label->getStringValue() : std::string();
}

void CFriendMessageLayer::SetInputText(const std::string& text) {
    if (auto* label = Find<eng::ui::Label>(m_pLayoutRoot, kInputLabel)) label->setText(text);
}

void CFriendMessageLayer::OnInputBtn() {
    // The dialog's answer reaches this window only while it has not dropped the input.
    LoginUi::RegisterInputOwner(this, [this] {
        m_sTyped = Platform::GetInputString();
        m_bNewTyped = true;
    });
    Platform::OpenInputText(Game::GameString(kInputTitle), Game::GameString(kInputHint), InputText());
}

// The order matters: text checks first, then the friend and the connection, then the request, and
// the store last. A return before the end leaves the label as it was, so the player can try again.
void CFriendMessageLayer::OnSend() {
    FriendUi::PlayClick();
    std::string text = InputText();
    // The limit counts bytes, not characters: 39 three-byte characters make 117 bytes and pass, 40
    // make 120 and are refused.
    if (text.empty() || text.size() > kMaxTextBytes) return;
    if (!isUtf8(text)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the typed text (%d bytes) is not valid UTF-8: nothing sent",
                       static_cast<int>(text.size()));
        return;
    }
    if (g_IsIncludeForbidWords(text.c_str())) {
        std::vector<char> buffer(text.begin(), text.end());
        // The buffer has 120 bytes, zero-filled past the text, so the filter gets a terminated
        // string. If no zero is left afterwards, strnlen gives 120 and the length check below
        // refuses the text.
        buffer.resize(kMaxTextBytes + 1, '\0');
        TransferIllegalWords(buffer.data(), buffer.size());
        text.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
        if (text.empty() || text.size() > kMaxTextBytes) return;
    }
    if (!shownFriend()) return;
    // The message is stored only once its request is on its way.
    if (!FriendUi::TestConnection()) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_CHAT_RECV(m_qwFriendId, text.c_str()))) return;
    // The leading 's' marks the player's own message for tableCellAtIndex and for the history
    // file; what follows is the filtered text that was sent.
    GameNet::g_chatMap[m_qwFriendId].push_back({"s" + text, GameNet::GetNowSeconds()});
    if (m_pTable) {
        m_pTable->reloadData();
        // After the player's own message the table jumps to its minimum offset without animation;
        // RefreshFor leaves the scrolling alone.
        m_pTable->setContentOffset(m_pTable->minContainerOffset(), false);
    }
    SetInputText("");
}

void CFriendMessageLayer::OnClose() { Close(true); }

void CFriendMessageLayer::Close(bool withSound) {
    if (withSound) FriendUi::PlayClick();
    // The opener is copied while the member can still be read, because the screen to update is
    // chosen after the removal.
    const int opener = m_iOpener;
    m_qwFriendId = 0;
    // The removal may free this window: nothing of it is used after.
    removeFromParentAndCleanup(true);
    if (opener == kFromFriendList && g_pFriendRankLayer) g_pFriendRankLayer->UpdateMailFlag(false);
    if (opener == kFromMailBox && g_pFriendMailLayer && g_pFriendMailLayer->IsRunning()) g_pFriendMailLayer->SetBtnState();
}

eng::Size CFriendMessageLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int CFriendMessageLayer::numberOfCellsInTableView(eng::TableView*) {
    if (!m_qwFriendId) return 0;
    // Uses find rather than the index operator, so counting cells adds no entry to the store.
    const auto it = GameNet::g_chatMap.find(m_qwFriendId);
    return it == GameNet::g_chatMap.end() ? 0 : static_cast<unsigned int>(it->second.size());
}

// A recycled cell can carry both row kinds, each built on first need and found again by its tag.
// The matching row is shown and filled, the other is hidden, so a cell that passes from an own
// message to a friend's does not show both.
eng::TableViewCell* CFriendMessageLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    const auto it = GameNet::g_chatMap.find(m_qwFriendId);
    if (!m_qwFriendId || it == GameNet::g_chatMap.end() || idx >= it->second.size()) return cell;
    // The messages are in a list, so reaching index idx walks idx nodes from the front.
    const GameNet::SRecordChatMsg& message = *std::next(it->second.begin(), idx);
    // Whatever does not start with 's', an empty text included, is drawn as the friend's.
    const bool own = !message.strText.empty() && message.strText[0] == 's';
    const int shownTag = own ? CFriendMessageItemLayer::kOwnTag : CFriendMessageItemLayer::kFriendTag;
    const int hiddenTag = own ? CFriendMessageItemLayer::kFriendTag : CFriendMessageItemLayer::kOwnTag;
    auto* row = dynamic_cast<CFriendMessageItemLayer*>(cell->getChildByTag(shownTag));
    if (!row) {
        row = CFriendMessageItemLayer::create(own);
        if (!row) return cell;
        cell->addChild(row, 0, shownTag);
    }
    row->setVisible(true);
    row->SetChatMsg(shownFriend(), message, GameNet::GetNowSeconds());
    if (eng::Node* other = cell->getChildByTag(hiddenTag)) other->setVisible(false);
    return cell;
}

// An existing window is reused and switched to the new friend and opener, so a second one is not
// created beside it.
void OpenFriendMessageLayer(int opener, uint64_t friendId) {
    if (!Data::g_player.GetFriend(friendId)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no friend %llu: the private chat does not open",
                       static_cast<unsigned long long>(friendId));
        return;
    }
    CFriendMessageLayer* window = CFriendMessageLayer::Instance();
    if (!window) window = CFriendMessageLayer::create();
    if (!window) return;
    window->SetFrienInfo(opener, friendId);
    if (!window->getParent()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(window);
}

}  // namespace Dunmarrow
