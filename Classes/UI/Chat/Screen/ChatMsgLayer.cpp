// The typed text is taken over by the next frame's update, never inside the input dialog's
// callback; the callback reaches only a pop-up that still owns the input (its exit drops it).
#include "UI/Chat/Screen/ChatMsgLayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "Config/GameString.h"
#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Engine/PlayerDump.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "GameLogic/Net/ChatMessages.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "Platform/PlatformBridge.h"
#include "UI/Chat/Screen/ChatLimit.h"
#include "UI/Chat/Screen/ChatMsgItemLayer.h"
#include "UI/Chat/Screen/ChatScreenLayouts.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Common/WordFilters.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Login/LoginCommon.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/action.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

// The pop-up factory tests this to keep a second screen from opening.
ChatMsgLayer* g_pChatMsgInstance = nullptr;

namespace {

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

constexpr int kClickSound = 2;
enum : unsigned { kTooLongTip = 159, kInputHint = 172, kInputTitle = 179, kNoGuildTip = 264 };
const eng::Size kTableSize(667, 730);
const eng::Vec2 kTableAt(10, 207);
// The table is 730 high, so a little under five rows are visible at once (730 / 155 = 4.7).
const eng::Size kCellSize(650, 155);

// Number of lines held for a channel, limited to the array's capacity because the table uses it as
// its cell count and tableCellAtIndex as its index bound. An unknown channel counts as empty.
int historyCount(int channel) {
    int n = 0;
    if (channel == CHAT_CHANNEL_NOTICE) n = GameNet::g_WholeWorldNoticeMsg.byCount;
    else if (channel == CHAT_CHANNEL_WORLD || channel == CHAT_CHANNEL_GUILD) n = GameNet::g_AllChatMsg[channel].byCount;
    return std::clamp(n, 0, GameNet::SAllChatWorlMsg::kMaxLines);
}

// Visibility and touch change together, so a hidden control cannot be tapped; a missing widget is
// ignored.
void setShownAndTouchable(eng::ui::Widget* widget, bool on) {
    if (!widget) return;
    widget->setVisible(on);
    widget->setTouchEnabled(on);
}

}  // namespace

ChatMsgLayer::ChatMsgLayer() {
    DM_CLAIM_INSTANCE(g_pChatMsgInstance, ChatMsgLayer);
    // Published before init has built anything, so a call through this pointer can come while
    // m_pTable is still null.
    g_pChatMsgLayer = this;
}

// Repeats the release done in onExit, because a pop-up whose init failed never enters the scene
// and so never exits it.
ChatMsgLayer::~ChatMsgLayer() {
    LoginUi::DropInputOwner(this);
    if (m_pTable) {
        // Detached so that a table still held elsewhere cannot call back into a destroyed pop-up.
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
    // Cleared only while it still points here; a newer pop-up may have taken it over.
    if (g_pChatMsgLayer == static_cast<IChatMsgLayer*>(this)) g_pChatMsgLayer = nullptr;
    DM_DROP_INSTANCE(g_pChatMsgInstance, ChatMsgLayer);
}

bool ChatMsgLayer::init() {
    using namespace ChatMsgLayout;
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(kFile, kPriority)) return false;
    // The channel is captured by value, so each button keeps its own: the button at path 52 calls
    // ChannelBtn(2).
    for (int channel = CHAT_CHANNEL_WORLD; channel <= CHAT_CHANNEL_NOTICE; ++channel) {
        OnTouchEnded(FindWidget(m_pLayoutRoot, std::to_string(kChannelBtnBase + channel)),
                     [this, channel] { ChannelBtn(channel); });
    }
    OnTouchEnded(FindWidget(m_pLayoutRoot, kSendBtn), [this] { SendBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kCloseBtn), [this] { CloseBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kInputBtn), [this] { InputBtn(); });
    m_pInputLabel = Find<eng::ui::Label>(m_pLayoutRoot, kInputLabel);
    if (m_pInputLabel) m_pInputLabel->setText("");

    m_pTable = CTableViewEX::create(nullptr, kTableSize);
    if (!m_pTable) return false;
    m_pTable->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTable->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
    m_pTable->setPosition(kTableAt);
    m_pTable->setTouchPriority(kTablePriority);
    m_pTable->setBounceable(false);
    m_pTable->setTouchEnabled(true);
    m_pTable->setDelegate(this);
    addChild(m_pTable, 1);
    m_pTable->setDataSource(this);

    // Comes after the table has its data source, since it reloads the table, and after the layout
    // is loaded, since it sets the buttons.
    showChannel(CHAT_CHANNEL_WORLD);
    setPositionX(kStartX);
    runAction(eng::MoveBy::create(kSlideSeconds, eng::Vec2(kSlideIn, 0)));
    return true;
}

void ChatMsgLayer::onEnter() {
    CFilterLayer::onEnter();
    scheduleUpdate();
}

// Giving up the instance here, rather than in the destructor alone, lets the factory open a new
// screen at once.
void ChatMsgLayer::onExit() {
    // Gone for the handlers and the input dialog from here on, even while a release is pending.
    LoginUi::DropInputOwner(this);
    leaveInstance(g_pChatMsgInstance, this);
    leaveInstance(g_pChatMsgLayer, static_cast<IChatMsgLayer*>(this));
    unscheduleUpdate();
    CFilterLayer::onExit();
}

// Moves text left by takeInput into the label. SendBtn reads m_strInput itself, so a line can be
// sent before the label has caught up.
void ChatMsgLayer::update(float) {
    if (!m_bNewInput) return;
    m_bNewInput = 0;
    if (m_pInputLabel) m_pInputLabel->setText(m_strInput);
}

// A change in a channel that is not shown needs no work: showChannel reloads the table when the
// player switches to it.
void ChatMsgLayer::UpdateTableViewByServer(int channel) {
    if (channel == m_iChannel && m_pTable) m_pTable->reloadData();
}

void ChatMsgLayer::showChannel(int channel) {
    using namespace ChatMsgLayout;
    // Set before the reload below, because the table's callbacks read m_iChannel to choose the
    // history.
    m_iChannel = channel;
    const bool writable = channel != CHAT_CHANNEL_NOTICE;
    // Notices are read-only, so the input bar and both of its buttons go away on that channel.
    for (const char* path : {kInputBar, kSendBtn, kInputBtn}) setShownAndTouchable(FindWidget(m_pLayoutRoot, path), writable);
    for (int c = CHAT_CHANNEL_WORLD; c <= CHAT_CHANNEL_NOTICE; ++c) {
        if (eng::ui::Widget* button = FindWidget(m_pLayoutRoot, std::to_string(kChannelBtnBase + c)))
            button->setBrightStyle(c == channel ? eng::ui::BrightStyle::Highlight : eng::ui::BrightStyle::Normal);
    }
    if (m_pTable) m_pTable->reloadData();
}

void ChatMsgLayer::ChannelBtn(int channel) {
    if (m_bClosing || channel == m_iChannel) return;
    // Guild id 0 means no guild: the tip is shown and the present channel stays, without the click
    // sound.
    if (channel == CHAT_CHANNEL_GUILD && Data::g_player.GetPlayerData().dwGuildId == 0) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoGuildTip));
        return;
    }
    EventSystem::Sound::playEffect(kClickSound);
    showChannel(channel);
}

void ChatMsgLayer::InputBtn() {
    if (m_bClosing) return;
    // The owner is registered before the dialog opens, so that an answer finds its taker. The
    // dialog starts with the text typed so far.
    LoginUi::RegisterInputOwner(this, [this] { takeInput(); });
    Platform::OpenInputText(Game::GameString(kInputTitle), Game::GameString(kInputHint), m_strInput);
}

// Only stores the text and raises the flag; no widget is touched until the next update.
void ChatMsgLayer::takeInput() {
    m_strInput = Platform::GetInputString();
    m_bNewInput = 1;
}

// Checks the typed text, masks it, asks the chat limits, then adds the line to the local history
// and sends it. Each early return leaves m_strInput as it was, so the player can edit the text or
// try again.
void ChatMsgLayer::SendBtn() {
    if (m_bClosing || m_iChannel == CHAT_CHANNEL_NOTICE) return;
    const size_t typed = m_strInput.size();
    // The limit is in bytes, not characters: 120 bytes hold 40 Chinese characters of three bytes
    // each.
    if (typed > kMaxTextBytes) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kTooLongTip));
        return;
    }
    if (typed == 0) return;
    int32_t valid = 0, badAt = 0;
    // A zero byte is legal UTF-8 but would end the text early in the functions below that work on
    // terminated text, so it is refused separately.
    if (!IsLegalUtf8String(m_strInput.data(), valid, badAt, static_cast<int32_t>(typed)) ||
        std::memchr(m_strInput.data(), 0, typed)) {
        Logger::LogWarn("ChatMsgLayer: a typed line that is not valid UTF-8 is not sent (%zu bytes)", typed);
        return;
    }
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    const uint32_t now = GameNet::GetNowSeconds();
    GameNet::SChatWorld line;
    line.qwRoleId = role.qwRoleID;
    std::memcpy(line.szName, role.szRoleName, strnlen(role.szRoleName, sizeof role.szRoleName));
    // The look sent with a line is the role's gender; the rows and the card turn it into a
    // portrait number.
    line.byLook = role.byGender;
    line.wLevel = role.wLevel;
    // Carries the deck's battle value, which the sender's card shows. The source is unsigned, so
    // 3,000,000,000 is held at 2,147,483,647 instead of turning negative.
    line.iCardNumber = static_cast<int32_t>(std::min<uint32_t>(Data::g_player.GetWholeDeckHeroBattleVal(), INT_MAX));
    line.dwTime = now;
    // Masking works on a terminated text: one byte beyond the field, then copied back.
    char text[kMaxTextBytes + 1] = {};
    std::memcpy(text, m_strInput.data(), typed);
    if (g_IsIncludeForbidWords(text)) TransferIllegalWords(text, sizeof text);
    // Measured again because masking may have changed the length; the cap keeps the copy within
    // 120 bytes.
    const size_t length = strnlen(text, kMaxTextBytes);
    std::memcpy(line.szText, text, length);
    // Asked last, on the masked text, since the check can itself mute the player. It must stay
    // ahead of the history and the request, so that a refused line is neither shown nor sent.
    if (!VerifyChatLimit(m_iChannel, static_cast<int>(now), line.szText, static_cast<int>(length))) return;

    // The player's own line appears at once, without waiting for the server.
    GameNet::g_AllChatMsg[m_iChannel].PushBackData(line);
    if (m_pTable) m_pTable->reloadData();
    // The builders take a terminated text: the full field has no terminator, the buffer has.
    if (m_iChannel == CHAT_CHANNEL_WORLD) GameNet::SendNetRequest(GameNet::Build_NET_GS_CHAT_WORLD(text));
    else GameNet::SendNetRequest(GameNet::Build_NET_GS_CHAT_GUILD(text));
    m_strInput.clear();
    if (m_pInputLabel) m_pInputLabel->setText("");
}

void ChatMsgLayer::CloseBtn() {
    if (m_bClosing) return;  // the slide-out is on its way: a second tap does nothing
    // From here on the other buttons and the table's touches are ignored until the pop-up is
    // removed.
    m_bClosing = true;
    EventSystem::Sound::playEffect(kClickSound);
    // The side bar's ticker paused when this pop-up opened: it starts again however the world
    // history stands, or it would stay paused for the rest of the login.
    if (g_pSideBar) g_pSideBar->InitChatState();
    // From rest at x = -10 the slide ends at -730, and only then is the pop-up removed.
    runAction(eng::Sequence::create({eng::MoveBy::create(kSlideSeconds, eng::Vec2(kSlideOut, 0)),
                                     eng::RemoveSelf::create(true)}));
}

eng::Size ChatMsgLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int ChatMsgLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned>(historyCount(m_iChannel));
}

eng::TableViewCell* ChatMsgLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A reused cell already carries its row under kRowTag; a new cell gets one here.
    auto* row = dynamic_cast<ChatMsgItemLayer*>(cell->getChildByTag(kRowTag));
    if (!row) {
        row = ChatMsgItemLayer::create();
        if (!row) return cell;
        cell->addChild(row, 0, kRowTag);
    }
    // The history may have become shorter than the table last counted; such a cell is returned
    // without being refilled.
    if (static_cast<int>(idx) >= historyCount(m_iChannel)) return cell;
    if (m_iChannel == CHAT_CHANNEL_NOTICE) row->SetNoticeItemMsg(GameNet::g_WholeWorldNoticeMsg.sNotices[idx]);
    else row->SetChatItemMsg(GameNet::g_AllChatMsg[m_iChannel].sLines[idx]);
    return cell;
}

void ChatMsgLayer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    if (m_bClosing || m_iChannel == CHAT_CHANNEL_NOTICE || !cell || !m_pTable) return;
    auto* row = dynamic_cast<ChatMsgItemLayer*>(cell->getChildByTag(kRowTag));
    // The table reports only the cell, so the touch point is fetched to tell a tap on the portrait
    // from one elsewhere in the row.
    eng::Touch* touch = m_pTable->getTheTouch();
    if (!row || !touch) return;
    if (row->IsPortraitHit(touch->getLocation())) row->PicBtn();
}

void RegisterChatScreen() {
    InstallChatLimitHook();
    Engine::SetPlayerDumpSection("chat", [](std::vector<std::string>& out) {
        const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
        char line[160];
        std::snprintf(line, sizeof line, "player chat muted-until %u mute-length %u last-world %d last-guild %d repeat-units %zu",
                      role.dwChatBanEnd, role.dwChatBanLength, g_iLastChatWorldTime, g_iLastChatGuidTime,
                      s_dequeChatUnits.size());
        out.push_back(line);
    });
    RegisterPopupFactory(SideBarDoors::kChat, [](const std::any&) {
        // Opening again does nothing while a screen exists, including during its slide-out,
        // because the instance is given up only on removal.
        if (g_pChatMsgInstance) return;
        if (ChatMsgLayer* layer = ChatMsgLayer::create()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
    });
}

}  // namespace Dunmarrow
