/*
 * Runs the search pop-up: it asks the server for candidates and lists them in a table that reads
 * the shared search results directly. SendRandomSearchFriendCmd empties the results, makes sure
 * the pop-up is attached and sends the request; OpenFriendSearchLayer refreshes or creates the
 * pop-up. Since the row count comes from the results, code here that empties them while the pop-up
 * is attached also reloads the table. Text from the platform dialog waits in m_sTyped until update
 * writes it to the input box.
 */
#include "UI/Friend/FriendSearchLayer.h"

#include <cstring>

#include "Config/GameString.h"
#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "Data/role/Bag.h"
#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "Platform/PlatformBridge.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Friend/FriendCommon.h"
#include "UI/Friend/FriendLayouts.h"
#include "UI/Friend/FriendSearchItemLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Login/LoginCommon.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CFriendSearchLayer* g_pFriendSearchLayer = nullptr;

namespace {

const eng::Vec2 kTablePosition(0, 300);
const eng::Size kTableSize(768, 600);
constexpr int kEntryGuideStep = 1306;
constexpr unsigned kInputTitle = 171, kInputHint = 172;
constexpr unsigned kAlreadyFriendTip = 59;
constexpr uint8_t kGmMark = 1;
constexpr char kGmPrefix[] = "/gm ";
// sizeof counts the terminating zero, hence the minus one: the prefix is 4 bytes long.
constexpr size_t kGmPrefixLength = sizeof kGmPrefix - 1;

using LoginLayouts::Find;
using LoginLayouts::FindWidget;
using namespace FriendSearchLayout;

// Accepts the text only if the checker approves it and also reports a length equal to the full
// byte count, so a text checked only in part is refused.
bool isUtf8(const std::string& text) {
    int32_t length = 0, bad = 0;
    return IsLegalUtf8String(text.c_str(), length, bad, text.size() + 1) && static_cast<size_t>(length) == text.size();
}

// Covers the player's own name as well as the friends' names, so a search for either ends with the
// tip and sends nothing.
bool isKnownName(const std::string& name) {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    return name == FieldText(role.szRoleName, sizeof role.szRoleName) ||
           Data::g_player.GetBag().getFriendsNameInBag(name.c_str());
}

}  // namespace

CFriendSearchLayer::CFriendSearchLayer() { DM_CLAIM_INSTANCE(g_pFriendSearchLayer, CFriendSearchLayer); }

CFriendSearchLayer::~CFriendSearchLayer() {
    DM_DROP_INSTANCE(g_pFriendSearchLayer, CFriendSearchLayer);
    // The dialog's callback captures this pop-up, so it has to be dropped before the object is
    // gone.
    LoginUi::DropInputOwner(this);
    Data::clearSearchRandomFriendsList();
    // Clearing both links keeps the table from calling back into a destroyed pop-up.
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
}

bool CFriendSearchLayer::init() {
    if (!initializeLayerFromJsonFile(kFile, kPriority)) return false;
    // The text field is neither shown nor touched: typing goes through the input button and the
    // platform dialog, and the label shows the result.
    if (eng::ui::Widget* field = FindWidget(m_pLayoutRoot, kInputField)) {
        field->setVisible(false);
        field->setTouchEnabled(false);
    }
    SetInputText("");
    if (eng::ui::Widget* input = FindWidget(m_pLayoutRoot, kInputBtn)) input->setTouchEnabled(true);
    OnTouchEnded(FindWidget(m_pLayoutRoot, kInputBtn), [this] { OnInputBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kSearchBtn), [this] { SearchBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kCloseBtn), [this] { OnClose(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kBatchBtn), [] {
        FriendUi::PlayClick();
        SendRandomSearchFriendCmd();
    });
    m_pTable = CTableViewEX::create(this, kTableSize);
    if (!m_pTable) return false;
    m_pTable->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTable->setBounceable(false);
    // A lower number is asked first, so at -200 the table sees a touch before the layout and the
    // rows at -100.
    m_pTable->setTouchPriority(kTablePriority);
    m_pTable->setPosition(kTablePosition);
    m_pTable->setDelegate(this);
    addChild(m_pTable, 1, kTableTag);
    return true;
}

void CFriendSearchLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // Swallows every touch the pop-up's widgets and rows leave, so the screens below get none.
    // One step after their priority: among equal priorities the dispatcher asks the newest
    // first, which would put this handler before the pop-up's own buttons.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, kPriority + 1, true);
    scheduleUpdate();
    if (auto* count = Find<eng::ui::Label>(m_pLayoutRoot, kFriendCount)) count->setText(FriendUi::FriendCountText());
    RefreshInfo();
    OpenNercomerGuide(kEntryGuideStep);
}

void CFriendSearchLayer::onExit() {
    // The order matters: the reload asks for the row count, which drops to 0 only once the results
    // are empty.
    Data::clearSearchRandomFriendsList();
    if (m_pTable) m_pTable->reloadData();  // no row outlives its candidate
    unscheduleUpdate();
    eng::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    LoginUi::DropInputOwner(this);
    CGameBaseLayer::onExit();
}

// Claiming the touch is what lets the swallowing handler keep it from the screens below.
bool CFriendSearchLayer::onTouchBegan(eng::Touch*) { return true; }

void CFriendSearchLayer::update(float) {
    if (!m_bNewTyped) return;
    m_bNewTyped = false;
    SetInputText(m_sTyped);
}

void CFriendSearchLayer::RefreshInfo() {
    if (!m_pTable) return;
    m_pTable->reloadData();
    // Goes back to the starting offset without animation, so a new batch does not open at the old
    // batch's scroll position.
    m_pTable->setContentOffset(m_pTable->minContainerOffset(), false);
}

std::string CFriendSearchLayer::InputText() const {
    const auto* label = Find<eng::ui::Label>(m_pLayoutRoot, kInputLabel);
    return label ? label->getStringValue() : std::string();
}

// Writes the visible label and the hidden field together; InputText reads only the label, so the
// label decides what is searched.
void CFriendSearchLayer::SetInputText(const std::string& text) {
    if (auto* label = Find<eng::ui::Label>(m_pLayoutRoot, kInputLabel)) label->setText(text);
    if (auto* field = Find<eng::ui::TextField>(m_pLayoutRoot, kInputField)) field->setText(text);
}

void CFriendSearchLayer::OnInputBtn() {
    // The dialog's answer reaches this pop-up only while it has not dropped the input.
    LoginUi::RegisterInputOwner(this, [this] {
        // Only stored here; the widgets are written by update on the next frame. A second answer
        // before that frame replaces the first.
        m_sTyped = Platform::GetInputString();
        m_bNewTyped = true;
    });
    Platform::OpenInputText(Game::GameString(kInputTitle), Game::GameString(kInputHint), InputText());
}

void CFriendSearchLayer::SearchBtn() {
    FriendUi::PlayClick();
    const std::string text = InputText();
    if (text.empty()) return;
    if (!isUtf8(text)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the typed text (%d bytes) is not valid UTF-8: nothing sent",
                       static_cast<int>(text.size()));
        return;
    }
    // A command needs the prefix, at least one byte after it and the GM mark on the role. The
    // prefix alone (4 bytes, not more than 4) or a command from an unmarked role goes on below as
    // an ordinary name.
    const bool gm = text.size() > kGmPrefixLength && text.compare(0, kGmPrefixLength, kGmPrefix) == 0 &&
                    Data::g_player.GetPlayerData().byGMFlag == kGmMark;
    if (gm) {
        // 4,094 bytes still fit together with the zero. A longer command is refused whole, not cut
        // as a name is.
        if (text.size() > kGmCommandMax) {
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "GM command of %d bytes refused: at most %d fit one request",
                           static_cast<int>(text.size()), static_cast<int>(kGmCommandMax));
            return;
        }
        // The typed command stays in the box whether or not it was sent.
        if (FriendUi::TestConnection()) GameNet::SendNetRequest(GameNet::Build_NET_GM_SEND(text.c_str()));
        return;
    }
    // The known-name test below uses the cut name, because that is the one the request would
    // carry.
    const std::string name = text.substr(0, Utf8CutLength(text.c_str(), text.size(), kNameMax));
    if (isKnownName(name)) return FriendUi::ShowTip(kAlreadyFriendTip);
    if (!FriendUi::TestConnection()) return;
    // The box is emptied only after a successful send, so a failed attempt keeps the typed name
    // for another try.
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_FRIEND_SEARCH(name.c_str()), GameNet::ENetWait::Spinner)) return;
    SetInputText("");
}

void CFriendSearchLayer::OnClose() {
    FriendUi::PlayClick();
    // This can destroy the pop-up, so it has to stay the last statement.
    removeFromParentAndCleanup(true);
}

eng::Size CFriendSearchLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int CFriendSearchLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(Data::getSearchRandomFriendsSum());
}

eng::TableViewCell* CFriendSearchLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A reused cell still carries its row under this tag, so a row is created only for a cell
    // without one. SetMsg then overwrites what the previous candidate left.
    auto* row = dynamic_cast<CFriendSearchItemLayer*>(cell->getChildByTag(FriendUi::kRowTag));
    if (!row) {
        row = CFriendSearchItemLayer::create();
        if (!row) return cell;
        cell->addChild(row, 0, FriendUi::kRowTag);
    }
    if (Data::CFriend* candidate = Data::getSearchRandomFriend(static_cast<int>(idx))) row->SetMsg(candidate);
    return cell;
}

void SendRandomSearchFriendCmd() {
    // Tested before anything is cleared, so without a connection the old batch stays on the
    // screen.
    if (!FriendUi::TestConnection()) return;
    Data::clearSearchRandomFriendsList();
    // Three cases: no pop-up, one without a parent, and one on the screen. Attaching leads to
    // onEnter, which reloads the table, so only the last case has to refresh here.
    if (!g_pFriendSearchLayer) {
        if (CFriendSearchLayer* layer = CFriendSearchLayer::create()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
    } else if (!g_pFriendSearchLayer->getParent()) {
        Game::CRootScene::sharedRootScene()->Add2ndNodeChild(g_pFriendSearchLayer);
    } else {
        g_pFriendSearchLayer->RefreshInfo();  // the old rows go with their candidates
    }
    GameNet::SendNetRequest(GameNet::Build_NET_GS_FRIEND_SEARCH_RANDOM(), GameNet::ENetWait::Spinner);
}

void OpenFriendSearchLayer() {
    if (g_pFriendSearchLayer) {
        g_pFriendSearchLayer->RefreshInfo();
        return;
    }
    // A new pop-up needs no refresh at this point, because its onEnter reads the results already
    // stored.
    if (CFriendSearchLayer* layer = CFriendSearchLayer::create()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
}

}  // namespace Dunmarrow
