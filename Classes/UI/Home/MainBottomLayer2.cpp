/*
 * Runs the side bar: its buttons open screens and pop-ups, its dots and buttons follow the
 * player's data, and it plays three moving texts. World notices and chat lines wait in queues
 * whose front entry is the one on show until its action calls back and drops it, while the GM
 * notice repeats one text. The bar is kept by an extra reference and moved between parents without
 * cleanup, so its running actions survive. Other code can reach it through three global pointers,
 * set in the constructor and cleared by the per-login reset or the destructor.
 */
#include "UI/Home/MainBottomLayer2.h"

#include <cstring>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "Data/doc/AchieveData.h"
#include "Data/doc/ActivityInfoData.h"
#include "Data/doc/DailyTaskData.h"
#include "Data/doc/EquipData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/doc/StoryData.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerRequests.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/Net/PlayerDataHandlers.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Activity/RankListData.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/GiftSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Seams/SocialSeams.h"
#include "engine/action.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {

CMainBottomLayer2* g_pSideBar = nullptr;

namespace {

using namespace SideBarTiming;

constexpr int kClickSound = 2;
constexpr int kHeroGuideGroup = 23;
constexpr int kEquipGuideGroup = 44;
constexpr int kFriendsGuideGroup = 42;
constexpr uint16_t kGiftsGuideStep = 1188;
constexpr int kGuildLevelLimit = 20;  // the "Open_AllianceEvent" entry of the level limits
constexpr unsigned kGuildLevelString = 249;
// The first of a run of strings indexed by quality: a value of 3 reads string 164 + 3 = 167.
constexpr unsigned kNoticeQualityString = 164;
constexpr int kGroceryShop = 4;
constexpr int kEventsHubFirstChargePage = 1;
constexpr int kRankKindBattleValue = 1;
constexpr int kRankForScreen = 1;
constexpr int kRankForValueActivity = 2;
constexpr float kNoticeFontSize = 30;
constexpr float kNoticeY = 28;
constexpr int kNoticeZ = 10;

const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kQualityColours[8] = {{107, 107, 107}, {0, 161, 81}, {0, 92, 255}, {201, 0, 255},
                                         {255, 120, 0},   {196, 0, 4},  {51, 0, 1},   {255, 255, 0}};

struct SSideButton {
    const char* path;
    void (CMainBottomLayer2::*handler)();
};
const SSideButton kButtons[] = {
    {SideBarLayout::kHeroBtn, &CMainBottomLayer2::Btn_HeroList},
    {SideBarLayout::kEquipBtn, &CMainBottomLayer2::Btn_EquipList},
    {SideBarLayout::kItemBtn, &CMainBottomLayer2::Btn_Item},
    {SideBarLayout::kFriendsBtn, &CMainBottomLayer2::Btn_Friends},
    {SideBarLayout::kTaskBtn, &CMainBottomLayer2::Btn_Task},
    {SideBarLayout::kMenuBtn, &CMainBottomLayer2::Btn_Set},
    {SideBarLayout::kChatBtn, &CMainBottomLayer2::Btn_Chat},
    {SideBarLayout::kChatImage, &CMainBottomLayer2::Btn_Chat},
    {SideBarLayout::kShopBtn, &CMainBottomLayer2::Btn_Shop},
    {SideBarLayout::kQQBtn, &CMainBottomLayer2::JoinQQGroupBtn},
    {SideBarLayout::kRankBtn, &CMainBottomLayer2::RankBtn},
    {SideBarLayout::kGrowUpBtn, &CMainBottomLayer2::GrowUpBtn},
    {SideBarLayout::kGiftsBtn, &CMainBottomLayer2::GiftsBtn},
    {SideBarLayout::kChristmasBtn, &CMainBottomLayer2::ChristmasBtn},
    {SideBarLayout::kFirstChargeBtn, &CMainBottomLayer2::FirstChargeBtn},
    {SideBarLayout::kSevenDayBtn, &CMainBottomLayer2::SevenDayBtn},
    {SideBarLayout::kAllianceBtn, &CMainBottomLayer2::Btn_Alliance},
    {SideBarLayout::kValueActivityBtn, &CMainBottomLayer2::Btn_ValueActivity},
    {SideBarLayout::kLimitActivityBtn, &CMainBottomLayer2::Btn_LimitActivity},
};

const GameNet::_SSCPlayerData& role() { return Data::g_player.GetPlayerData(); }

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}
void setEnabled(eng::ui::Widget* widget, bool enabled) {
    if (widget) widget->setEnabled(enabled);
}

// The two fields are cut to valid text separately, so a damaged name does not cost the message.
std::string chatLineText(const GameNet::SChatWorld& line) {
    return FieldText(line.szName, sizeof line.szName) + ":" + FieldText(line.szText, sizeof line.szText);
}

// Qualities count from 1 and the table from 0, so 1 gives the first colour and 8 the last; 0, 9 or
// anything else outside the range falls back to white.
eng::Color3B qualityColour(int quality) {
    return quality >= 1 && quality <= 8 ? kQualityColours[quality - 1] : kWhite;
}

}  // namespace

// Turns a fixed-size message field into a string. The field need not end in a null byte: strnlen
// stops at size, so a 32-byte field filled to its end gives 32 and nothing beyond it is read. An
// empty field gives an empty string, and text that fails the UTF-8 check is cut to the length the
// check reports.
std::string FieldText(const char* field, size_t size) {
    const size_t length = strnlen(field, size);
    if (length == 0) return std::string();
    int32_t valid = 0, bad = 0;
    if (!IsLegalUtf8String(field, valid, bad, static_cast<int32_t>(length))) valid = bad;
    return std::string(field, static_cast<size_t>(valid));
}

// The two extra pointers let code that does not know this class refresh the bar. They name the
// same object as g_pSideBar, so the three have to be set and cleared together.
CMainBottomLayer2::CMainBottomLayer2() {
    DM_CLAIM_INSTANCE(g_pSideBar, CMainBottomLayer2);
    g_pMainBottomLayer2 = this;
    g_pDailyTaskRedLabel = this;
}

CMainBottomLayer2::~CMainBottomLayer2() {
    // The comparison matters when a screen still holds an old bar after the per-login reset: a new
    // bar may have taken these pointers by then, and the old one must not clear them as it dies.
    if (g_pMainBottomLayer2 == this) g_pMainBottomLayer2 = nullptr;
    if (g_pDailyTaskRedLabel == this) g_pDailyTaskRedLabel = nullptr;
    DM_DROP_INSTANCE(g_pSideBar, CMainBottomLayer2);
}

eng::ui::Widget* CMainBottomLayer2::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

// Ties the buttons to their handlers, hides the strips and the chat panel until there is something
// to show, and queues the world chat received so far. Widgets missing from the layout are passed
// over here and in the refresh methods, so a lost button does not stop the bar from loading.
bool CMainBottomLayer2::init() {
    if (!initializeLayerFromJsonFile(SideBarLayout::kFile)) return false;
    for (const SSideButton& button : kButtons) {
        eng::ui::Widget* widget = find(button.path);
        if (!widget) continue;
        auto handler = button.handler;
        widget->addTouchEventListener([this, handler](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) (this->*handler)();
        });
    }
    setShown(find(SideBarLayout::kFriendsDot), false);
    m_pChatPanel = find(SideBarLayout::kChatPanel);
    setShown(m_pChatPanel, false);
    // A widget of another type gives null here, and the chat methods then leave the text alone.
    m_pChatLabel = dynamic_cast<eng::ui::Label*>(find(SideBarLayout::kChatLabel));
    setShown(find(SideBarLayout::kNoticeStrip), false);
    setShown(find(SideBarLayout::kNoticeLabel), false);
    setShown(find(SideBarLayout::kGmStrip), false);
    m_pGmLabel = dynamic_cast<eng::ui::Label*>(find(SideBarLayout::kGmLabel));
    const GameNet::SAllChatWorlMsg& world = GameNet::g_AllChatMsg[GameNet::CHAT_WORLD];
    // The count comes with the message data, so it is also held to the array's size. When there
    // are more lines than kMaxQueued, the earliest in the array are kept.
    for (int i = 0; i < world.byCount && i < GameNet::SAllChatWorlMsg::kMaxLines; ++i) {
        if (m_chatLines.size() < kMaxQueued) m_chatLines.push_back(world.sLines[i]);
    }
    return true;
}

// The bar is away from the screen while data changes, so the dots and buttons are worked out again
// on entry. The queues are looked at last, because notices and lines pushed while the bar was not
// running were stored without being started.
void CMainBottomLayer2::onEnter() {
    CGameBaseLayer::onEnter();
    setShown(find(SideBarLayout::kAllianceDot), Data::g_player.IsOneAllianceDonateGiftFlagRed());
    updateRedLabel();
    updateSetRedLabel();
    updateDailyTaskRedLabel();
    EnableGrowUpRedImage();
    RefreshActivityFlag();
    RefreshChristmasBtn();
    RefreshSevenDayBtn();
    RefreshFirstChargeState();
    RefreshBattleValueActivity();
    RefreshLimitActivity();
    eng::ui::Widget* strip = find(SideBarLayout::kNoticeStrip);
    // A strip that is already visible holds a notice whose paused move has just resumed; starting
    // again would throw it back to the beginning.
    if (!m_notices.empty() && strip && !strip->isVisible()) RefreshSystemMsg();
    if (!m_chatLines.empty()) RefreshChatMsg();
}

void CMainBottomLayer2::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

// --- red dots and buttons ----------------------------------------------------------------------

void CMainBottomLayer2::updateRedLabel() {
    setShown(find(SideBarLayout::kEquipDot), Data::g_player.IsThereDebrisMakeAvailable(1));
    // Either reason lights the hero dot: a hero that can be trained, or debris of kind 0 that can
    // be made up. The equipment dot above asks for kind 1.
    setShown(find(SideBarLayout::kHeroDot),
             Data::g_player.IsThereOneHeroAvailableToPeiYang() || Data::g_player.IsThereDebrisMakeAvailable(0));
    setShown(find(SideBarLayout::kFriendsDot), Data::g_player.IsThereNewMsgForFriend());
}

void CMainBottomLayer2::updateSetRedLabel() {
    setShown(find(SideBarLayout::kMenuDot), g_pGiftData && g_pGiftData->IsCanReadMail());
}

void CMainBottomLayer2::updateDailyTaskRedLabel() {
    setShown(find(SideBarLayout::kTaskDot), CEveryDayUIData::SharedBaseData()->IsAllRewared());
}

void CMainBottomLayer2::EnableGrowUpRedImage() {
    eng::ui::Widget* button = find(SideBarLayout::kGrowUpBtn);
    // Missing game data counts as finished, so the button is off until there is something to ask.
    if (!GGameDataMgr || GGameDataMgr->m_GrowUpData.IsGrowUpOver()) {
        setEnabled(button, false);
        return;
    }
    setEnabled(button, true);
    setShown(find(SideBarLayout::kGrowUpDot), GGameDataMgr->m_GrowUpData.IsCanReceive());
}

void CMainBottomLayer2::RefreshActivityFlag() {
    setShown(find(SideBarLayout::kGiftsDot), Data::g_player.IsEveryDayGiftsAvaiable());
}

// Both ends of the festival belong to it: from 100 to 200, the times 100 and 200 enable the button
// and 201 does not. The clock is read just on a call, so the button keeps its state until the next
// refresh.
void CMainBottomLayer2::RefreshChristmasBtn() {
    const int64_t now = GameNet::GetNowSeconds();
    setEnabled(find(SideBarLayout::kChristmasBtn),
               g_tFestivalLimtBeginTimestamp <= now && now <= g_tFestivalLimtEndTimestamp);
}

// The carnival's and the limited activities' data answer through their seams (null before the
// first frame made them): a button is touchable only while its activity runs.
void CMainBottomLayer2::RefreshSevenDayBtn() {
    // Hidden before the activity is asked, so a dot from an earlier refresh cannot stay on after
    // it closes. RefreshLimitActivity and RefreshBattleValueActivity take the same order.
    setShown(find(SideBarLayout::kSevenDayDot), false);
    const bool open = g_pSevenDayUIData && g_pSevenDayUIData->IsSevenDayOpen();
    setEnabled(find(SideBarLayout::kSevenDayBtn), open);
    if (open) setShown(find(SideBarLayout::kSevenDayDot), g_pSevenDayUIData->IsRedImage());
}

void CMainBottomLayer2::RefreshLimitActivity() {
    setShown(find(SideBarLayout::kLimitActivityDot), false);
    const bool open = g_pLimitUiData && g_pLimitUiData->IsLimitOpen();
    setEnabled(find(SideBarLayout::kLimitActivityBtn), open);
    if (open) setShown(find(SideBarLayout::kLimitActivityDot), g_pLimitUiData->IsExistRedFlag());
}

void CMainBottomLayer2::RefreshBattleValueActivity() {
    setShown(find(SideBarLayout::kValueActivityDot), false);
    // Zero and negative remaining time both count as over.
    if (g_iBattleValueActivityCdTime < 1) {
        setEnabled(find(SideBarLayout::kValueActivityBtn), false);
        return;
    }
    setEnabled(find(SideBarLayout::kValueActivityBtn), true);
    setShown(find(SideBarLayout::kValueActivityDot), GGameDataMgr && GGameDataMgr->m_ActivityBasicData.IsExistRedFlag());
}

void CMainBottomLayer2::RefreshFirstChargeState() {
    setEnabled(find(SideBarLayout::kFirstChargeBtn), role().wFeeRewardTag == 0);
}

void CMainBottomLayer2::ShowFriendRedLabel() { setShown(find(SideBarLayout::kFriendsDot), true); }

void CMainBottomLayer2::OpenEquip() { Game::CRootScene::OpenInterface(Game::UILT_EquipList); }

// std::any matches the exact type it was given, so the bar is passed as its base class. A plain
// this would be stored as CMainBottomLayer2* and a factory asking for CGameBaseLayer* would not
// find it.
void CMainBottomLayer2::OpenTask() { OpenPopup(SideBarDoors::kDailyTask, static_cast<CGameBaseLayer*>(this)); }

// The shared start of most buttons. Unlike the bottom bar's pressed it does not test the
// connection, so a handler that sends a request has to see to that itself. Group 0 skips the
// guide.
void CMainBottomLayer2::click(int guideGroup) {
    EventSystem::Sound::playEffect(kClickSound);
    if (guideGroup != 0 && IsTheSameGuideStepIds(guideGroup, 0) && g_pGrayBackground) {
        g_pGrayBackground->AddArrowGuideStep();
    }
}

void CMainBottomLayer2::Btn_HeroList() {
    click(kHeroGuideGroup);
    Game::CRootScene::OpenInterface(Game::UILT_HeroList);
}

void CMainBottomLayer2::Btn_EquipList() {
    click(kEquipGuideGroup);
    OpenEquip();
}

void CMainBottomLayer2::Btn_Item() {
    click();
    Game::CRootScene::OpenInterface(Game::UILT_ItemList);
}

void CMainBottomLayer2::Btn_Friends() {
    click(kFriendsGuideGroup);
    Game::CRootScene::OpenInterface(Game::UILT_FriendRank);
}

void CMainBottomLayer2::Btn_Task() {
    click();
    OpenTask();
}

void CMainBottomLayer2::Btn_Set() {
    click();
    OpenPopup(SideBarDoors::kMenu);
}

void CMainBottomLayer2::Btn_Shop() {
    click();
    // The shop's kind and open flag are set before the interface opens, so they are in place when
    // the shop screen starts.
    if (GGameDataMgr) GGameDataMgr->ShopKind = kGroceryShop;
    g_cAllShopOpenFlag = 1;
    Game::CRootScene::OpenInterface(Game::UILT_AllShop);
}

void CMainBottomLayer2::JoinQQGroupBtn() {
    click();
    OpenPopup(SideBarDoors::kQQGroups);
}

// Opens one of two screens that share the ranking data, with purpose telling them apart: 1 for the
// rank list, 2 for the battle value activity. Type and purpose are set and the old rows cleared
// before the screen opens, so it does not start with rows from an earlier visit. The role's own
// battle value is dealt with ahead of the request for the ranking.
void CMainBottomLayer2::openRankList(int purpose, unsigned interfaceId) {
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(kRankKindBattleValue);
    ranks->setRankListPurpose(purpose);
    ranks->clearRankData(kRankKindBattleValue);
    Game::CRootScene::OpenInterface(interfaceId);
    Game::SendHeroBattleValToServer(false);
    GameNet::SendNetRequest(GameNet::Build_NET_GS_RANK_BATTLEVALUE(), GameNet::ENetWait::Spinner);
}

void CMainBottomLayer2::RankBtn() {
    click();
    openRankList(kRankForScreen, Game::UILT_RankList);
}

void CMainBottomLayer2::Btn_ValueActivity() {
    click();
    openRankList(kRankForValueActivity, Game::UILT_BattleValueActivity);
}

void CMainBottomLayer2::GrowUpBtn() {
    click();
    OpenPopup(SideBarDoors::kGrowUp, static_cast<CGameBaseLayer*>(this));
}

void CMainBottomLayer2::GiftsBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    // Compares with one step id, where click would test a whole group, so this button does not go
    // through click.
    if (g_GuideId == kGiftsGuideStep && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    Game::CRootScene::OpenInterface(Game::UILT_EventMain);
}

void CMainBottomLayer2::FirstChargeBtn() {
    click();
    Game::CRootScene::OpenInterface(Game::UILT_EventMain);
    // Must follow the opening of the hub, since the jump turns a page inside it. The argument
    // travels as an int.
    OpenPopup(SideBarDoors::kEventPageJump, kEventsHubFirstChargePage);
}

void CMainBottomLayer2::ChristmasBtn() {
    click();
    OpenPopup(SideBarDoors::kChristmas);
}

void CMainBottomLayer2::SevenDayBtn() { OpenPopup(SideBarDoors::kSevenDay, static_cast<CGameBaseLayer*>(this)); }

void CMainBottomLayer2::Btn_LimitActivity() {
    OpenPopup(SideBarDoors::kLimitActivity, static_cast<CGameBaseLayer*>(this));
}

// Checks in order: a role under the level limit gets a tip that names the limit, a role without a
// guild gets the screen for non-members, and a member sends a request for the guild's data. With a
// limit of 25, level 24 sees the tip and 25 passes. For a member nothing is opened here; the two
// flags record that the request came from this bar.
void CMainBottomLayer2::Btn_Alliance() {
    click();
    const int limit = g_iLevelLimit[kGuildLevelLimit];
    if (role().wLevel < limit) {
        Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(kGuildLevelString, limit).c_str());
        return;
    }
    if (role().dwGuildId == 0) {
        Game::CRootScene::OpenInterface(Game::UILT_NotAllianceMember);
        return;
    }
    // The flags only for a queued request: a left-over side-bar flag would keep the guild home
    // from asking for fresh data on its next entry.
    if (!UiCommon::TestGameConnection()) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_INFO(), GameNet::ENetWait::Spinner)) return;
    GameNet::g_bSendAllianceInfoMsg = 1;
    GameNet::g_bFromMainBottomLayer2 = 1;
}

// --- world notices -----------------------------------------------------------------------------

void CMainBottomLayer2::PushOneNoticeMsg(const GameNet::S_Net_WorldNotice& notice) {
    // A full queue drops the new notice, not an old one. The notice now on show is still at the
    // front and counts towards the limit.
    if (m_notices.size() >= kMaxQueued) return;
    m_notices.push_back(notice);
    // Off screen the notice just waits; onEnter starts it.
    if (!isRunning()) return;
    eng::ui::Widget* strip = find(SideBarLayout::kNoticeStrip);
    if (strip && !strip->isVisible()) RefreshSystemMsg();
}

// Starts the front notice on its way across the strip. The notice stays in the queue while it
// moves, and NoticeMsgRunOutCallBack removes it.
void CMainBottomLayer2::RefreshSystemMsg() {
    eng::ui::Widget* strip = find(SideBarLayout::kNoticeStrip);
    // A notice that cannot be built is dropped here, so the strip goes on to the next one.
    while (!m_notices.empty() && !SetRichtNoticeMsg(m_notices.front())) m_notices.pop_front();
    if (m_notices.empty()) {
        setShown(strip, false);
        return;
    }
    setShown(strip, true);
    // The pointer is set here: the loop ends with a notice left only if SetRichtNoticeMsg returned
    // true, and it does so after creating the text.
    m_pNoticeText->setVisible(true);
    m_pNoticeText->stopAllActions();
    m_pNoticeText->setPositionX(kNoticeStartX);
    // The path grows with the text, and dividing it by a fixed speed keeps long and short notices
    // equally fast. If the extra were 700 and the speed 100, a text 300 wide would move 1000 in 10
    // seconds.
    const float distance = m_pNoticeText->getContentSize().width + kNoticeExtra;
    m_pNoticeText->runAction(eng::Sequence::create(eng::MoveBy::create(distance / kStripSpeed, eng::Vec2(-distance, 0)),
                                                   eng::CallFunc::create([this] { NoticeMsgRunOutCallBack(); })));
}

void CMainBottomLayer2::NoticeMsgRunOutCallBack() {
    // Drops the notice that has just run out; without this the same one would start again.
    if (!m_notices.empty()) m_notices.pop_front();
    if (!m_notices.empty()) {
        if (m_pNoticeText) m_pNoticeText->setVisible(false);
        RefreshSystemMsg();
        return;
    }
    setShown(find(SideBarLayout::kNoticeStrip), false);
}

// Builds the text of a notice from its template's pieces and returns false when it cannot, which
// makes the caller drop the notice. The kind decides what wValue is: a hero id for 1 and 4, an
// equipment id for 2, a plain number for 5. Other kinds keep value 0 and an empty name.
bool CMainBottomLayer2::SetRichtNoticeMsg(const GameNet::S_Net_WorldNotice& notice) {
    if (!GGameDataMgr) return false;
    const int type = notice.byKind;
    const SWorldNoticeData* pattern = GGameDataMgr->m_WorldNoticeData.GetNoticeBaseByType(type);
    int value = 0;
    std::string name;
    if (type == 1 || type == 4) {
        const SHeroBaseData* hero = GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(notice.wValue);
        if (!hero) {
            Logger::LogWarn("world notice of type %d skipped: hero %u has no row", type, notice.wValue);
            return false;
        }
        // A notice of kind 4 about a hero who is not a main role falls back to the template of
        // kind 1. type itself stays 4 for the tests further down.
        if (!hero->IsMainRoleHeroId()) pattern = GGameDataMgr->m_WorldNoticeData.GetNoticeBaseByType(1);
        name = hero->szName ? hero->szName : "";
        value = hero->iQuality;
    } else if (type == 2) {
        const SEquipBaseData* equip = GGameDataMgr->m_EquipBaseData.GetEquipBaseByID(notice.wValue);
        if (!equip) {
            Logger::LogWarn("world notice of type %d skipped: equipment %u has no row", type, notice.wValue);
            return false;
        }
        name = equip->szName ? equip->szName : "";
        // Takes the part that iQuality has for heroes: it picks the quality string and the colour
        // of the name.
        value = equip->aiInfo[3];
    } else if (type == 5) {
        value = notice.wValue;
    }
    // Tested this late because the hero branch may have put another template in place of a missing
    // one.
    if (!pattern) {
        Logger::LogWarn("world notice of type %d skipped: no template", type);
        return false;
    }
    eng::ui::Widget* strip = find(SideBarLayout::kNoticeStrip);
    if (!strip) return false;
    // Made once and then reused by later notices. The strip owns it as a child, and the bar keeps
    // just the plain pointer.
    if (!m_pNoticeText) {
        m_pNoticeText = eng::ui::RichText::create();
        m_pNoticeText->ignoreContentAdaptWithSize(true);
        m_pNoticeText->setAnchorPoint(eng::Vec2(0, 0.5f));
        m_pNoticeText->setPositionY(kNoticeY);
        strip->addChild(m_pNoticeText, kNoticeZ);
    }
    m_pNoticeText->removeAllElements();
    const std::string player = FieldText(notice.szName, sizeof notice.szName);
    // The smaller of the stated count and the real one, so a row that states 5 pieces but holds 4
    // is read up to the fourth.
    const int pieces = std::min<int>(pattern->iPieceNum, static_cast<int>(pattern->vPieces.size()));
    for (int i = 0; i < pieces; ++i) {
        const SWorldNoticePiece& piece = pattern->vPieces[static_cast<size_t>(i)];
        const char* own = piece.szText ? piece.szText : "";
        std::string text = own;
        eng::Color3B colour = kWhite;
        switch (piece.iKind) {
            case 1:
                // Only the third piece of these two kinds has a place for the quality word. For
                // equipment of value 3, its text is filled with string 167.
                if ((type == 2 || type == 3) && i == 2) {
                    text = Game::FormatTextString(own, Game::GameString(kNoticeQualityString + static_cast<unsigned>(value)));
                }
                break;
            case 2:
                text = player;
                colour = eng::Color3B(255, 0, 0);
                break;
            case 3:
                text = std::to_string(value);
                colour = eng::Color3B(0, 255, 0);
                break;
            case 4:
                text = name;
                colour = qualityColour(value);
                break;
            // A kind not listed shows its own text in white.
            default:
                break;
        }
        eng::ui::Label* label = eng::ui::Label::create(text, g_sBlackFontName, kNoticeFontSize);
        label->setColor(colour);
        m_pNoticeText->pushBackElement(eng::ui::RichElementCustomNode::create(i, colour, 255, label));
    }
    // Lays the new pieces out now, because RefreshSystemMsg reads the width straight after to work
    // out the distance.
    m_pNoticeText->formatText();
    return true;
}

// --- GM notice ---------------------------------------------------------------------------------

void CMainBottomLayer2::ShowGmMsg(const GameNet::SGMNoticeInfo& info) {
    if (!m_pGmLabel) return;
    setShown(find(SideBarLayout::kGmStrip), true);
    // The old move must end first. Two moves on one label would add up, and both would call back
    // and start the text again.
    m_pGmLabel->stopAllActions();
    m_pGmLabel->setText(FieldText(info.szNotice, sizeof info.szNotice));
    ShowGmMsg();
}

// Runs the present text across once and, through GmMsgRunOutCallBack, starts itself again, so the
// notice repeats until HideGmMsg or a new text stops the action.
void CMainBottomLayer2::ShowGmMsg() {
    if (!m_pGmLabel) return;
    m_pGmLabel->setPositionX(kGmStartX);
    const float distance = m_pGmLabel->getContentSize().width + kGmExtra;
    m_pGmLabel->runAction(eng::Sequence::create(eng::MoveBy::create(distance / kStripSpeed, eng::Vec2(-distance, 0)),
                                                eng::CallFunc::create([this] { GmMsgRunOutCallBack(); })));
}

void CMainBottomLayer2::GmMsgRunOutCallBack() { ShowGmMsg(); }

void CMainBottomLayer2::HideGmMsg() {
    // Hiding the strip alone would leave the text repeating unseen, since its callback starts the
    // next run.
    if (m_pGmLabel) m_pGmLabel->stopAllActions();
    setShown(find(SideBarLayout::kGmStrip), false);
}

// --- chat ticker -------------------------------------------------------------------------------

void CMainBottomLayer2::PushOneChatMsg(const GameNet::SChatWorld& line) {
    // Lines that arrive while the chat pop-up is open are dropped, not kept for later;
    // InitChatState takes the newest one from the stored world chat instead.
    if (m_bChatOpen || m_chatLines.size() >= kMaxQueued) return;
    m_chatLines.push_back(line);
    if (isRunning()) RefreshChatMsg();
}

// Starts the front line if no other is moving. With A, B and C waiting, A rises, holds and moves
// out, then B does the same, and C, the last, rises and stays readable after its entry is gone. A
// line pushed while another moves is just queued, and the callback gets to it.
void CMainBottomLayer2::RefreshChatMsg() {
    if (!m_bChatIdle || !m_pChatLabel) return;
    m_pChatLabel->stopActionByTag(kChatActionTag);
    if (m_chatLines.empty()) return;
    m_pChatLabel->setText(chatLineText(m_chatLines.front()));
    setShown(m_pChatPanel, true);
    if (eng::ui::Widget* image = find(SideBarLayout::kChatImage)) image->setTouchEnabled(true);
    m_pChatLabel->setVisible(true);
    m_pChatLabel->setPositionY(kChatLowY);
    // The length of the queue is read once, at the start. A line that began as the last one gets
    // no hold, even if another arrives while it rises.
    std::vector<eng::FiniteTimeAction*> steps = {eng::MoveBy::create(kChatStepSeconds, eng::Vec2(0, kChatStep))};
    // With more lines waiting this one stays readable for a while, then moves out for the next.
    if (m_chatLines.size() >= 2) {
        steps.push_back(eng::DelayTime::create(kChatHoldSeconds));
        steps.push_back(eng::MoveBy::create(kChatStepSeconds, eng::Vec2(0, kChatStep)));
    }
    steps.push_back(eng::CallFunc::create([this] { ChatMsgRunOutCallBack(); }));
    eng::Action* action = eng::Sequence::createWithList(steps);
    action->setTag(kChatActionTag);
    m_pChatLabel->runAction(action);
    // Stays 0 until the callback, which is what keeps a newly pushed line from cutting off this
    // one.
    m_bChatIdle = 0;
}

void CMainBottomLayer2::ChatMsgRunOutCallBack() {
    if (!m_chatLines.empty()) m_chatLines.pop_front();
    // Must come before RefreshChatMsg, which returns at once while this is 0 and would leave the
    // ticker standing.
    m_bChatIdle = 1;
    if (m_chatLines.size() >= 2 && m_pChatLabel) m_pChatLabel->setVisible(false);
    RefreshChatMsg();
}

void CMainBottomLayer2::Btn_Chat() {
    click();
    // The click still sounds, but a chat pop-up that is already open is not opened again.
    if (g_pChatMsgLayer) return;
    // The ticker pauses only when the chat pop-up really opened: it alone ends the pause.
    if (!OpenPopup(SideBarDoors::kChat)) return;
    m_chatLines.clear();
    m_bChatOpen = 1;
    setShown(m_pChatPanel, false);
    // The stopped action no longer calls back, so m_bChatIdle may stay 0 from here until
    // InitChatState sets it.
    if (m_pChatLabel) m_pChatLabel->stopActionByTag(kChatActionTag);
}

// Ends the pause that Btn_Chat began: new lines are accepted again, the ticker counts as idle, and
// the label rests in place with the newest stored line.
void CMainBottomLayer2::InitChatState() {
    m_bChatOpen = 0;
    m_bChatIdle = 1;
    setShown(m_pChatPanel, true);
    if (!m_pChatLabel) return;
    m_pChatLabel->setPositionY(kChatRestY);
    m_pChatLabel->setVisible(true);
    const GameNet::SAllChatWorlMsg& world = GameNet::g_AllChatMsg[GameNet::CHAT_WORLD];
    // A count of 3 shows sLines[2]. A count of 0 or beyond the array leaves the label's text as it
    // was.
    if (world.byCount > 0 && world.byCount <= GameNet::SAllChatWorlMsg::kMaxLines) {
        m_pChatLabel->setText(chatLineText(world.sLines[world.byCount - 1]));
    }
}

// --- showing and hiding ------------------------------------------------------------------------

void ShowMainBottomLayer2(eng::Node* parent) {
    if (!parent) return;
    // The first call, or the first after a per-login reset, makes the bar, and its constructor
    // fills g_pSideBar. init then reads the stored world chat again.
    if (!g_pSideBar) {
        CMainBottomLayer2* bar = CMainBottomLayer2::create();
        if (!bar) return;
        bar->retain();  // the slot's own reference, dropped by the per-login release
    }
    // Without cleanup: the strips' and the ticker's moves pause here and resume in the new parent.
    g_pSideBar->removeFromParentAndCleanup(false);
    parent->addChild(g_pSideBar, 0);
}

void HidMainBottomLayer2() {
    // The extra reference keeps the bar, its queues and its paused actions until the next show.
    if (g_pSideBar) g_pSideBar->removeFromParentAndCleanup(false);
}

void RegisterSideBar() {
    // The reset lets go of the old bar, so the next ShowMainBottomLayer2 builds a fresh one with
    // empty notices and no leftover state.
    Game::registerPerLoginReset([] {
        CMainBottomLayer2* bar = g_pSideBar;
        if (!bar) return;
        // No handler or pop-up reaches the released bar, even while a screen still holds it.
        g_pSideBar = nullptr;
        if (g_pMainBottomLayer2 == bar) g_pMainBottomLayer2 = nullptr;
        if (g_pDailyTaskRedLabel == bar) g_pDailyTaskRedLabel = nullptr;
        // Gives up the reference taken in ShowMainBottomLayer2. The bar dies here if no parent
        // holds it, otherwise when that parent lets it go, which is why the pointers are cleared
        // first.
        bar->release();
    });
}

}  // namespace Dunmarrow
