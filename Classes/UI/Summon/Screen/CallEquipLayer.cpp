/*
 * Shows the summon screen and carries one draw from the tap to the award pop-up. A draw button
 * ends in OnDraw, which tests funds and bag room and notes the draw's kind, price and whether it
 * was free; SendEquipMsgToServer then sends the request. The reply comes back through
 * ReceiveLotteryDataFromServerForCall, which settles that noted draw against the player data,
 * refills the labels and opens the result. Prices come from the lottery rows that the constructor
 * loads into g_pSLotteryBaseData and the destructor clears, so they can be read only while the
 * screen exists.
 */
#include "UI/Summon/Screen/CallEquipLayer.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/role/GameObject.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "Platform/PlatformBridge.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Summon/Screen/SummonLayouts.h"
#include "engine/armature/armature.h"
#include "engine/ui/text_widgets.h"
#include "UI/Common/WidgetHelpers.h"

namespace Dunmarrow {

// Indexed by lottery type from 0, which is one less than the matching EDrawKind. An entry stays
// null when there is no data manager to ask.
const SHeroLotteryData* g_pSLotteryBaseData[4] = {nullptr, nullptr, nullptr, nullptr};

namespace {

CCallEquipLayer* s_pCallEquipLayer = nullptr;

constexpr int kClickSound = 2;
constexpr int kEffectZ = 100;
constexpr int kJewelOnePurchase = 1;
constexpr int kJewelTenPurchase = 2;
const eng::Vec2 kEffectPositions[] = {eng::Vec2(196, 640), eng::Vec2(571, 640)};
// The status label moves 51 units to the right (574 to 625) while the countdown label is shown.
const eng::Vec2 kReadyStatusPosition(574, 894);
const eng::Vec2 kWaitStatusPosition(625, 894);

// What each draw costs: its lottery row and whether gold or diamonds pay for it.
struct SDrawRule {
    // The EDrawKind value, which is also what goes out in the request.
    uint8_t kind;
    // Index into g_pSLotteryBaseData, not a kind: kSilverOne is 1 but reads row 0.
    int row;
    bool diamonds;
};
// init and initializeInfo index this table directly (0 and 2 for the single draws, 1 and 3 for the
// tens), so the order of the entries matters as much as their contents.
constexpr SDrawRule kDrawRules[] = {
    {CCallEquipLayer::kSilverOne, 0, false},
    {CCallEquipLayer::kSilverTen, 1, false},
    {CCallEquipLayer::kJewelOne, 2, true},
    {CCallEquipLayer::kJewelTen, 3, true},
};

// Null for a kind outside the table, on which OnDraw gives up before it has changed anything.
const SDrawRule* ruleOf(uint8_t kind) {
    for (const SDrawRule& rule : kDrawRules)
        if (rule.kind == kind) return &rule;
    return nullptr;
}

// A missing row gives 0, which is fit for a label but not for a draw: OnDraw tests the row itself
// first, so that 0 never passes as a price that can be paid.
int priceOf(const SDrawRule& rule) {
    const SHeroLotteryData* row = g_pSLotteryBaseData[rule.row];
    if (!row) return 0;
    return rule.diamonds ? row->iJewelPrice : row->iSilverPrice;
}

// A countdown below -1 is no state the screen knows: it counts as hidden.
int32_t jewelCountdown() {
    // The result is -1 for hidden, 0 for a free draw ready now, or the seconds still to wait. A
    // stored -5 therefore comes back as -1, and callers need to test just these three cases.
    const int32_t c = Data::g_player.GetPlayerData().iFreeJewelCountDown;
    return c < -1 ? -1 : c;
}

int freeSilverLeft() { return Data::g_player.GetPlayerData().byFreeSilverCall; }

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

void setText(eng::ui::Label* label, const std::string& text) {
    if (label) label->setText(text);
}
}  // namespace

CCallEquipLayer* CCallEquipLayer::Instance() { return s_pCallEquipLayer; }

CCallEquipLayer::CCallEquipLayer() {
    DM_CLAIM_INSTANCE(s_pCallEquipLayer, CCallEquipLayer);
    g_pCallEquipLayer = this;
    for (int kind = 0; kind < CHeroLotteryDataList::kKindCount; ++kind)
        g_pSLotteryBaseData[kind] = GGameDataMgr ? GGameDataMgr->m_HeroLotteryData.GetLotteryDataByType(kind) : nullptr;
}

CCallEquipLayer::~CCallEquipLayer() {
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kEffect);
    DM_DROP_INSTANCE(s_pCallEquipLayer, CCallEquipLayer);
    // Cleared only while it still points to this object, so a screen that has registered since
    // keeps its entry. The cast gives the interface address, which is what the pointer holds.
    if (g_pCallEquipLayer == static_cast<ICallEquipLayer*>(this)) g_pCallEquipLayer = nullptr;
    for (const SHeroLotteryData*& row : g_pSLotteryBaseData) row = nullptr;
}

bool CCallEquipLayer::init() {
    using LoginLayouts::Find;
    using LoginLayouts::FindWidget;
    if (!initializeLayerFromJsonFile(CallEquipLayout::kFile)) return false;
    if (GGameDataMgr) {
        for (const eng::Vec2& at : kEffectPositions) {
            eng::Armature* effect = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kEffect, at, -1, 1.0f, 0);
            if (effect) m_pLayoutRoot->addChild(effect, kEffectZ);
        }
    }
    eng::ui::Widget* root = m_pLayoutRoot;
    // A widget that is not found leaves its member null; setText and setShown skip null, so the
    // rest of the screen still works.
    m_pFreeSilver = Find<eng::ui::Label>(root, CallEquipLayout::kFreeSilver);
    m_pSilverOnePrice = Find<eng::ui::Label>(root, CallEquipLayout::kSilverOnePrice);
    m_pSilverTenPrice = Find<eng::ui::Label>(root, CallEquipLayout::kSilverTenPrice);
    m_pSilverOneStamp = FindWidget(root, CallEquipLayout::kSilverOneStamp);
    m_pJewelStatus = Find<eng::ui::Label>(root, CallEquipLayout::kJewelStatus);
    m_pJewelOnePrice = Find<eng::ui::Label>(root, CallEquipLayout::kJewelOnePrice);
    m_pJewelTenPrice = Find<eng::ui::Label>(root, CallEquipLayout::kJewelTenPrice);
    m_pJewelCountdown = Find<eng::ui::Label>(root, CallEquipLayout::kJewelCountdown);
    m_pFirstPaidBanner = FindWidget(root, CallEquipLayout::kFirstPaidBanner);
    m_pJewelOneStamp = FindWidget(root, CallEquipLayout::kJewelOneStamp);
    OnTouchEnded(FindWidget(root, CallEquipLayout::kSilverOneBtn), [this] { OnBtnSilverOne(); });
    OnTouchEnded(FindWidget(root, CallEquipLayout::kSilverTenBtn), [this] { OnBtnSilverTen(); });
    OnTouchEnded(FindWidget(root, CallEquipLayout::kJewelOneBtn), [this] { OnBtnJewelOne(); });
    OnTouchEnded(FindWidget(root, CallEquipLayout::kJewelTenBtn), [this] { OnBtnJewelTen(); });
    OnTouchEnded(FindWidget(root, CallEquipLayout::kRechargeBtn), [this] { OnBtnRecharge(); });
    OnTouchEnded(FindWidget(root, CallEquipLayout::kSilverRatesBtn), [this] { OnBtnQuestion(); });
    OnTouchEnded(FindWidget(root, CallEquipLayout::kJewelRatesBtn), [this] { OnBtnQuestion2(); });
    // The ten-draws are never free, so their prices are written once here. The single draws switch
    // between a price and the free text and are left to initializeInfo.
    setText(m_pSilverTenPrice, std::to_string(priceOf(kDrawRules[1])));
    setText(m_pJewelTenPrice, std::to_string(priceOf(kDrawRules[3])));
    return true;
}

void CCallEquipLayer::onEnter() {
    eng::Layer::onEnter();
    ShowMainBottomLayer(this);
    ShowMainTopLayer(this);
    // Refilled on each entry, since the player data may have changed while the screen was out of
    // the scene.
    initializeInfo();
    OpenDifferentLayerNoviceGuide();
    EventSystem::Sound::playMusic(kEnterMusic);
}

void CCallEquipLayer::onExit() {
    HideMainBottomLayer();
    HideMainTopLayer();
    CGameBaseLayer::onExit();
    EventSystem::Sound::playMusic(kExitMusic);
}

// Derives the changing labels afresh from the player data and keeps nothing of its own, so it can
// be called again whenever the counters change, as the reply handler does.
void CCallEquipLayer::initializeInfo() {
    const Data::CPlayer& player = Data::g_player;
    // The banner stays until the first paid single jewel draw sets this flag in
    // ReceiveLotteryDataFromServerForCall.
    setShown(m_pFirstPaidBanner, !player.GetGameFlag(Data::EGF_CALL_RESULT));

    const int freeLeft = freeSilverLeft();
    // Without the row the daily allowance reads 0, so two draws left would show as "2/0".
    const int perDay = g_pSLotteryBaseData[0] ? g_pSLotteryBaseData[0]->iFreePerDay : 0;
    char line[32];
    std::snprintf(line, sizeof line, "%d/%d", freeLeft, perDay);
    setText(m_pFreeSilver, line);
    setShown(m_pSilverOneStamp, freeLeft > 0);
    setText(m_pSilverOnePrice, freeLeft > 0 ? Game::GameString(kFreeText) : std::to_string(priceOf(kDrawRules[0])));

    const int32_t c = jewelCountdown();
    setShown(m_pJewelOneStamp, c == 0);
    setText(m_pJewelOnePrice, c == 0 ? Game::GameString(kFreeText) : std::to_string(priceOf(kDrawRules[2])));
    setShown(m_pJewelStatus, c != -1);
    setShown(m_pFreeSilver, c != -1);
    if (c == 0) {
        if (m_pJewelStatus) m_pJewelStatus->setPosition(kReadyStatusPosition);
        setText(m_pJewelStatus, Game::GameString(kJewelReadyText));
    } else if (c != -1) {
        // Here the countdown is above 0, so the text is sure to be written before the label is
        // made visible below.
        RefreshJewelTime();
        if (m_pJewelStatus) m_pJewelStatus->setPosition(kWaitStatusPosition);
        setText(m_pJewelStatus, Game::GameString(kJewelWaitText));
    }
    setShown(m_pJewelCountdown, c != -1 && c != 0);
}

void CCallEquipLayer::RefreshJewelTime() {
    const int32_t c = jewelCountdown();
    if (c == -1 || c == 0) return;  // the labels wait for the next initializeInfo
    char line[32];
    // 3725 seconds give 01:02:05. Hours are not wrapped into days, so 90000 seconds give 25:00:00;
    // even the largest int32_t needs 12 characters and fits the buffer.
    std::snprintf(line, sizeof line, "%02d:%02d:%02d", c / 3600, (c % 3600) / 60, c % 60);
    setText(m_pJewelCountdown, line);
}

bool CCallEquipLayer::CheckConnection() const {
    return UiCommon::TestGameConnection();
}

// The tests run in order: connection, kind, row, funds, room. The members that describe the draw
// are written after the last of them, so a tap that is turned down leaves the record of an earlier
// draw as it was.
void CCallEquipLayer::OnDraw(uint8_t kind) {
    if (!CheckConnection()) return;
    EventSystem::Sound::playEffect(kClickSound);
    const SDrawRule* rule = ruleOf(kind);
    if (!rule) return;
    if (!g_pSLotteryBaseData[rule->row]) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "summon row %d is missing: no draw", rule->row);
        return;
    }
    const Data::CPlayer& player = Data::g_player;
    // Decided before the funds test because a free draw skips it. Only the two single draws can be
    // free.
    const bool free = (kind == kSilverOne && freeSilverLeft() > 0) || (kind == kJewelOne && jewelCountdown() == 0);
    const int price = priceOf(*rule);
    if (!free) {
        // Held in a signed 64-bit value so that the comparison with the int price is not made in
        // unsigned arithmetic.
        const long long held = rule->diamonds ? player.GetPlayerData().dwDiamond : player.GetPlayerData().dwGold;
        if (held < price) {
            if (rule->diamonds)
                CreateChargeTipsLayer();
            else
                OpenPopup(kMoneyProductPopup);
            return;
        }
    }
    // Even a free draw needs room: the server may award equipment.
    const size_t capacity = static_cast<size_t>(std::max(0, player.GetEquipBagCapacity()));
    if (player.GetObjectCount(Data::ET_EQUIP) >= capacity) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoEquipRoomText));
        return;
    }
    // The reply handler is given the awards and nothing about the draw, so kind, price and free
    // state are fixed here as they were at the tap.
    m_byDrawType = kind;
    m_bSentFree = free;
    m_iSentPrice = price;
    SendEquipMsgToServer();
}

void CCallEquipLayer::SendEquipMsgToServer() {
    // A send that reports failure leaves nothing pending, so a later reply cannot be counted for
    // it.
    m_bPending = GameNet::SendNetRequest(GameNet::Build_NET_GS_SHOP_LOTTERY(m_byDrawType), GameNet::ENetWait::Spinner);
}

void CCallEquipLayer::ReceiveLotteryDataFromServerForCall(const std::vector<GameNet::SNetDropLottery>& awards) {
    if ((g_GuideId == 2 || g_GuideId == 3) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    if (m_bPending) {
        // Cleared before the counters change, so a second reply takes the branch below and counts
        // nothing.
        m_bPending = false;
        GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
        // The test above 0 keeps the counter from wrapping: 1 goes to 0, and 0 stays 0.
        if (m_byDrawType == kSilverOne && role.byFreeSilverCall > 0 && m_bSentFree) {
            --role.byFreeSilverCall;
        } else if (m_byDrawType == kJewelOne) {
            if (m_bSentFree)
                role.iFreeJewelCountDown = static_cast<int32_t>(role.dwFreeJewelPeriod);
            else if (!Data::g_player.GetGameFlag(Data::EGF_CALL_RESULT))
                Data::g_player.SetGameFlag(Data::EGF_CALL_RESULT, true);
        }
        // The purchase is reported once the server has accepted the paid draw.
        if (m_byDrawType == kJewelOne && !m_bSentFree) Platform::TalkingData::doPurchase(kJewelOnePurchase, m_iSentPrice);
        // No test for a free draw is needed, because OnDraw never marks a ten-draw as free.
        if (m_byDrawType == kJewelTen) Platform::TalkingData::doPurchase(kJewelTenPurchase, m_iSentPrice);
    } else {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "summon reply with no draw pending: counters unchanged");
    }
    // Reached for a stray reply too: its awards are still shown, just without touching the
    // counters. The refresh follows the changes above so that labels and the bottom bar's flag see
    // the new values.
    initializeInfo();
    if (g_pMainBottomLayer) g_pMainBottomLayer->UpdateFreeCallFlag();
    OpenPopup(kCallResultPopup, awards);
}

void CCallEquipLayer::OnRequestRefused() {
    if (!m_bPending) return;
    // The refused draw awaits nothing more: a reply after it must not count it.
    m_bPending = false;
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "summon draw %d refused by the server: counters unchanged", m_byDrawType);
}

void CCallEquipLayer::OnBtnRecharge() {
    if (!CheckConnection()) return;
    EventSystem::Sound::playEffect(kClickSound);
    OpenPopup(kRechargeShopDoor, static_cast<CGameBaseLayer*>(this));
}

// Needs no connection test, unlike the draws and the recharge button: the pop-up is a fixed layout
// and asks the server for nothing.
void CCallEquipLayer::OnBtnQuestion() {
    EventSystem::Sound::playEffect(kClickSound);
    OpenProbabilityManualLayer(nullptr, 1);
}

void CCallEquipLayer::OnBtnQuestion2() {
    EventSystem::Sound::playEffect(kClickSound);
    OpenProbabilityManualLayer(nullptr, 2);
}

}  // namespace Dunmarrow
