/*
 * Shows the player's remaining tries, rank and points with a list of up to three top players, and
 * sends the request that starts a match. The figures come from the shared player and quiz data,
 * which update_AllInfo reads afresh on entry and whenever it is called. OnBegin sets
 * m_bBeginPending after a successful send, and update clears it once the wait layer exists or the
 * time runs out. The layer registers itself in g_pEventPkToTheEnd for as long as it lives.
 */
#include "UI/EventCopy/EventPKToEndLayer.h"

#include <cstdio>
#include <string>

#include "Core/CharSet.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/EventCopy/EventCopyLayouts.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Quiz/PkToTheEndData.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr int kShopPkScore = 0;
inline constexpr const char kPkShopPopup[] = "CPkShopLayer";

// A name from the server: read inside its field and shown up to its valid UTF-8 prefix.
std::string fieldText(const char* field, size_t size) {
    // A name that fills the whole field has no terminator, so the scan also stops at the field's
    // size.
    size_t length = 0;
    while (length < size && field[length] != '\0') ++length;
    const std::string text(field, length);
    int32_t bytes = 0, bad = 0;
    if (text.empty() || IsLegalUtf8String(text.c_str(), bytes, bad)) return text;
    // The checker reports the offset of the first bad byte, which is also the length of the valid
    // part: two good letters followed by a broken byte give 2, and both letters are kept.
    return text.substr(0, static_cast<size_t>(bad));
}

void setLabel(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

}  // namespace

// Writes a number across image widgets with consecutive tags, starting with the highest digit. For
// 307 and a count of 5, the first three images show 3, 0 and 7 and the last two are hidden. Zero
// still shows one digit.
void ShowDigitImages(eng::ui::Widget* item, int firstTag, int count, unsigned long long value, const char* format) {
    if (!item) return;
    // The largest 64-bit value has 20 digits, so 24 characters hold it with its terminator.
    char digits[24];
    std::snprintf(digits, sizeof digits, "%llu", value);
    const int length = static_cast<int>(std::string(digits).size());
    for (int i = 0; i < count; ++i) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(item->getChildByTag(firstTag + i));
        if (!image) continue;
        image->setVisible(i < length);
        if (i < length) LoadNumberedPicture(image, format, digits[i] - '0');
    }
}

CEventPKToEndLayer::CEventPKToEndLayer() {
    if (g_pEventPkToTheEnd) logSecondInstance("CEventPKToEndLayer", __LINE__);
    // The newest instance takes over the global, even when an older one is still alive.
    g_pEventPkToTheEnd = this;
    logCreateNow("CEventPKToEndLayer", this, __FUNCTION__, __LINE__);
}

CEventPKToEndLayer::~CEventPKToEndLayer() {
    logDestroyNow("CEventPKToEndLayer", this, __FUNCTION__, __LINE__);
    // Cleared only while it still points here, so an older instance destroyed late does not
    // unregister its successor. The cast gives the interface address that the global holds.
    if (g_pEventPkToTheEnd == static_cast<IEventPKToEndLayer*>(this)) g_pEventPkToTheEnd = nullptr;
}

bool CEventPKToEndLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(EventPkLayout::kFile, true)) return false;
    using LoginLayouts::Find;
    using LoginLayouts::FindWidget;
    OnTouchEnded(FindWidget(m_pLayoutRoot, EventPkLayout::kInfoBtn), [this] { OnInfo(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, EventPkLayout::kBeginBtn), [this] { OnBegin(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, EventPkLayout::kShopBtn), [this] { OnShop(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, EventPkLayout::kExitBtn), [this] { OnExit(); });
    m_pScore = Find<eng::ui::Label>(m_pLayoutRoot, EventPkLayout::kScore);
    m_pRank = Find<eng::ui::Label>(m_pLayoutRoot, EventPkLayout::kRank);
    m_pNum = Find<eng::ui::Label>(m_pLayoutRoot, EventPkLayout::kNum);
    m_pList = Find<eng::ui::ListView>(m_pLayoutRoot, EventPkLayout::kList);
    if (m_pList) {
        m_pList->setTouchEnabled(false);
        // The first item in the layout serves as the template for the rows, so it has to be taken
        // before the list is emptied.
        if (m_pList->getItem(0)) m_pList->setItemModel(m_pList->getItem(0));
        m_pList->removeAllItems();
    }
    return true;
}

void CEventPKToEndLayer::onEnter() {
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    // A request left over from an earlier stay must not block the Begin button.
    m_bBeginPending = 0;
    scheduleUpdate();
    update_AllInfo();
}

void CEventPKToEndLayer::onExit() {
    unscheduleUpdate();
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

void CEventPKToEndLayer::update(float dt) {
    if (!m_bBeginPending) return;
    m_fPendingTime += dt;
    // The time limit frees the button when no answer brings up the wait layer.
    if (g_pPkToTheEndWaitLayer || m_fPendingTime >= kPendingSeconds) m_bBeginPending = 0;
}

void CEventPKToEndLayer::update_AllInfo() {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    const CPkToTheEndData& quiz = *CPkToTheEndData::SharePkToTheEndData();
    // The label shows tries left, not tries used: two matches played show kDailyTries less 2.
    if (m_pNum) m_pNum->setText(std::to_string(kDailyTries - static_cast<int>(role.byPkCount)));
    if (m_pRank) m_pRank->setText(std::to_string(quiz.m_iSelfRank));
    if (m_pScore) m_pScore->setText(std::to_string(role.wPkPoints));
    initialize_ItemInfo();
}

void CEventPKToEndLayer::initialize_ItemInfo() {
    if (!m_pList) return;
    m_pList->removeAllItems();
    const CPkToTheEndData& quiz = *CPkToTheEndData::SharePkToTheEndData();
    // The count is held between 0 and 3, so -1 gives no rows and 7 gives three. Both the place
    // pictures and the row index depend on that limit.
    const int count = std::min(std::max(quiz.m_iTopCount, 0), 3);
    for (int i = 0; i < count; ++i) {
        const GameNet::SRankBaseInfo& top = quiz.m_aTopInfo[i];
        m_pList->pushBackDefaultItem();
        // The list was emptied above, so the row just added has index i.
        eng::ui::Widget* item = m_pList->getItem(i);
        // Without a template no row appears, and further passes would fare no better.
        if (!item) break;
        if (auto* head = dynamic_cast<eng::ui::Widget*>(item->getChildByTag(EventPkLayout::kItemHeadBtnTag))) {
            auto* face = dynamic_cast<eng::ui::ImageView*>(head->getChildByTag(EventPkLayout::kItemHeadImageTag));
            if (face) face->loadTexture(EventPkLayout::kSexPicture[top.cSex == 1 ? 1 : 0]);
        }
        if (auto* place = dynamic_cast<eng::ui::ImageView*>(item->getChildByTag(EventPkLayout::kItemPlaceTag)))
            place->loadTexture(EventPkLayout::kPlacePicture[i]);
        const std::string name = fieldText(top.szName, sizeof top.szName);
        // An empty name leaves the template's own text in the label.
        if (!name.empty()) setLabel(dynamic_cast<eng::ui::Widget*>(item->getChildByTag(EventPkLayout::kItemNameTag)), name);
        setLabel(dynamic_cast<eng::ui::Widget*>(item->getChildByTag(EventPkLayout::kItemLevelTag)), std::to_string(top.wLevel));
        ShowDigitImages(item, EventPkLayout::kItemFirstDigitTag, EventPkLayout::kItemDigits, top.qwValue, EventPkLayout::kDigitPicture);
    }
}

void CEventPKToEndLayer::setLevelTouchEnabled(bool enabled) {
    // Does nothing until the layer has a touch group.
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

void CEventPKToEndLayer::OnBegin() {
    EventSystem::Sound::playEffect(kClickSound);
    // Further taps are ignored while a request is under way, so one match is not requested twice.
    if (m_bBeginPending) return;
    if (Data::g_player.GetPlayerData().byPkCount >= kDailyTries) return;
    // A failed send returns before the flag is set, and the player can tap again at once.
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_PK_ENTER())) return;
    m_bBeginPending = 1;
    // The clock restarts with each request, or time from an earlier one would shorten this wait.
    m_fPendingTime = 0;
}

void CEventPKToEndLayer::OnInfo() {
    EventSystem::Sound::playEffect(kClickSound);
    OpenPopup(kPkInfoPopup);
}

void CEventPKToEndLayer::OnShop() {
    EventSystem::Sound::playEffect(kClickSound);
    // The kind is stored before the pop-up opens, so it is already in place when the shop is
    // built.
    if (GGameDataMgr) GGameDataMgr->ShopKind = kShopPkScore;
    OpenPopup(kPkShopPopup);
}

void CEventPKToEndLayer::OnExit() {
    EventSystem::Sound::playEffect(kClickSound);
    Game::CRootScene::OpenInterface(Game::UILT_EventCopy);
}

}  // namespace Dunmarrow
