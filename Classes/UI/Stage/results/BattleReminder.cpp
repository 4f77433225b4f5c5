/*
 * Runs the box that sells one more reset of a mission, an activity, the arena or the adventure for
 * diamonds. OpenBattleReminder creates the box, has the page for the given kind look up its
 * counts, and shows it only if that worked. The four pages all end in fillPage, which stores the
 * reset kind, target and price that OnBtnOk later checks and sends. The box stays up after
 * sending; RecvMsgFromServer refreshes the screen behind it and closes it. Two globals point at
 * the live box and must be released together.
 */
#include "UI/Stage/results/BattleReminder.h"

#include "Core/Logger.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/GameActivityData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "Platform/PlatformBridge.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Home/TopLayers.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Stage/results/ResultCommon.h"
#include "UI/Stage/results/StageLinks.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

// Doubles as the "already open" flag: OpenBattleReminder refuses to open a second box while this
// is set, so each way out has to clear it.
CBattleReminder* g_pBattleReminderLayer = nullptr;

namespace {

// Daily tries shown for the arena and the adventure; missions and activities read theirs from
// their data rows instead.
constexpr int kArenaTries = 10;
constexpr int kAdventureTries = 1;

void setNumber(eng::ui::Label* label, int value) { StageResult::SetNumber(label, value); }

}  // namespace

// Activity ids come in blocks of 100, each with its own price row: 150 gives RESET_ACTIVITY_101.
// Ids outside 1 to 300 give 0, which initializeActivityPage treats as failure.
unsigned ActivityResetRow(int activityId) {
    if (activityId >= 1 && activityId <= 100) return CResetPurchaseBaseData::RESET_ACTIVITY_1;
    if (activityId >= 101 && activityId <= 200) return CResetPurchaseBaseData::RESET_ACTIVITY_101;
    if (activityId >= 201 && activityId <= 300) return CResetPurchaseBaseData::RESET_ACTIVITY_201;
    return 0;
}

// Item code for the purchase report. Activities are told apart by id because
// initializeActivityPage stores the same reset kind for them all; the rest go by reset kind, so
// kind 2 reads entry 1 and gives 12. Anything outside 1 to 9 gives 99.
int BattleReminderItemCode(int kind, int resetKind, int activityId) {
    if (kind == Activity) {
        if (activityId >= 1 && activityId <= 100) return 5;
        if (activityId >= 101 && activityId <= 200) return 13;
        if (activityId >= 201 && activityId <= 300) return 6;
    }
    static const int kByResetKind[] = {3, 12, 8, 6, 13, 5, 4, 7, 10};  // reset kinds 1 to 9
    if (resetKind >= 1 && resetKind <= 9) return kByResetKind[resetKind - 1];
    return 99;
}

CBattleReminder::CBattleReminder() {
    DM_CLAIM_INSTANCE(g_pBattleReminderLayer, CBattleReminder);
    g_pBattleReminder = this;
}

CBattleReminder::~CBattleReminder() {
    // The comparison matters because an abandoned box is freed late: a newer box may hold the
    // pointer by then and must keep it.
    if (g_pBattleReminder == this) g_pBattleReminder = nullptr;
    DM_DROP_INSTANCE(g_pBattleReminderLayer, CBattleReminder);
}

bool CBattleReminder::init() {
    if (!initializeLayerFromJsonFile(ReminderLayout::kFile, kPriority)) return false;
    using LoginLayouts::Find;
    m_pResetsLeft = Find<eng::ui::Label>(m_pLayoutRoot, ReminderLayout::kResetsLeft);
    m_pPrice = Find<eng::ui::Label>(m_pLayoutRoot, ReminderLayout::kPrice);
    m_pTries = Find<eng::ui::Label>(m_pLayoutRoot, ReminderLayout::kTries);
    StageResult::OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, ReminderLayout::kOkBtn), [this] { OnBtnOk(); });
    StageResult::OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, ReminderLayout::kCancelBtn), [this] { OnBtnCancel(); });
    return true;
}

void CBattleReminder::onExit() {
    // Leaves the global seam at once: a (7,3) reply after the box left must not reach it.
    if (g_pBattleReminder == this) g_pBattleReminder = nullptr;
    leaveInstance(g_pBattleReminderLayer, this);
    CFilterLayer::onExit();
}

// Stands in for onExit when the box never entered the scene: it gives up both globals but removes
// nothing, as there is no parent yet.
void CBattleReminder::abandon() {
    if (g_pBattleReminder == this) g_pBattleReminder = nullptr;
    leaveInstance(g_pBattleReminderLayer, this);
}

// Drops the pointer to an owner that is going away; a call for some other layer changes nothing.
void CBattleReminder::forgetOwner(CGameBaseLayer* owner) {
    if (m_pTopLevel == owner) m_pTopLevel = nullptr;
}

// The reset kind is what the server is sent, while the row picks price and VIP limit; they differ
// only for activities. Since bought counts resets already used, it is also the index of the next
// price: with 2 bought and a limit of 5, the box shows aiPrice[2] and 3 left.
bool CBattleReminder::fillPage(uint8_t resetKind, int32_t targetId, unsigned row, int bought, int tries) {
    m_byResetKind = resetKind;
    m_iTargetId = targetId;
    const SResetPurchaseData* prices =
        GGameDataMgr ? GGameDataMgr->m_ResetPurchaseData.getResetTimesBaseData(row) : nullptr;
    if (!prices) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "reset row %u is missing", row);
        return false;
    }
    // Resets beyond the row's price entries: none left to buy today, so no price is shown.
    m_bHasPrice = bought >= 0 && bought < SResetPurchaseData::kPrices;
    m_iPrice = m_bHasPrice ? prices->aiPrice[bought] : 0;
    // GGameDataMgr needs no check here, because prices is non-null only when the manager exists.
    const int left = GGameDataMgr->m_ResetPurchaseData.getVipResetTime(row) - bought;
    if (m_bHasPrice) {
        setNumber(m_pPrice, m_iPrice);
    } else if (m_pPrice) {
        m_pPrice->setText("");
    }
    setNumber(m_pResetsLeft, left);
    setNumber(m_pTries, tries);
    return true;
}

bool CBattleReminder::initializeCustomsPage(int missionId) {
    m_byKind = Customs;
    const SMissionBaseData* mission =
        GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(missionId)) : nullptr;
    if (!mission) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "mission %d has no row", missionId);
        return false;
    }
    const GameNet::SMissionChallengeDataInfo* record =
        CGmameResetBuyTimesData::ShareData()->getMissionChallengeInfoByID(static_cast<unsigned>(missionId));
    // No record for the mission counts as no resets bought, so the first price applies.
    return fillPage(CResetPurchaseBaseData::RESET_MISSION, missionId, CResetPurchaseBaseData::RESET_MISSION,
                    record ? record->cResetTimes : 0, mission->GetDailyTimes());
}

bool CBattleReminder::initializeActivityPage(int activityId) {
    m_byKind = Activity;
    const unsigned row = ActivityResetRow(activityId);
    const ActivityItem* activity = GGameDataMgr ? GGameDataMgr->m_GameActivityData.getGameActivity(activityId) : nullptr;
    if (row == 0 || !activity) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "activity %d has no reset row", activityId);
        return false;
    }
    const GameNet::_SSCActivityInfo* record =
        CGmameResetBuyTimesData::ShareData()->getActivityInfo(static_cast<unsigned short>(activityId));
    // Sends RESET_ACTIVITY_201 whatever the id block, but prices from the activity's own row.
    // RecvMsgFromServer relies on this one kind for all activities.
    return fillPage(CResetPurchaseBaseData::RESET_ACTIVITY_201, activityId, row, record ? record->cResetTimes : 0,
                    activity->iDailyTimes);
}

bool CBattleReminder::initializeCompetition() {
    m_byKind = Competition;
    return fillPage(CResetPurchaseBaseData::RESET_PVP, 0, CResetPurchaseBaseData::RESET_PVP,
                    Data::g_player.GetPlayerData().byArenaResetUsed, kArenaTries);
}

bool CBattleReminder::initializeAdventure() {
    m_byKind = Adventure;
    const CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
    return fillPage(CResetPurchaseBaseData::RESET_CRAZY_ADVENTURE, 0, CResetPurchaseBaseData::RESET_CRAZY_ADVENTURE,
                    adventure ? adventure->getRunState().cRestartNum : 0, kAdventureTries);
}

void CBattleReminder::close() { removeFromParentAndCleanup(true); }

void CBattleReminder::OnBtnOk() {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    // Stops a box whose page was not filled, or whose row has no further price, before anything is
    // sent.
    if (m_byResetKind == 0 || !m_bHasPrice) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no reset left to buy (kind %d)", m_byKind);
        return;
    }
    if (g_pNetDelayLayer) return;  // one purchase in flight
    // Widened to signed 64 bits so that the signed price is not converted to unsigned in the
    // comparison. Holding exactly the price is enough to buy.
    if (static_cast<int64_t>(Data::g_player.GetPlayerData().dwDiamond) < m_iPrice) {
        CreateChargeTipsLayer();
        close();  // only the overlay node held it: nothing of this object is used after
        return;
    }
    const bool sent = GameNet::SendNetRequest(
        GameNet::Build_NET_GS_SHOP_CHALLENGE_RESET(m_byResetKind, static_cast<uint32_t>(m_iTargetId)),
        GameNet::ENetWait::Spinner);
    // Reported only for a purchase that went out.
    if (sent) Platform::TalkingData::doPurchase(BattleReminderItemCode(m_byKind, m_byResetKind, m_iTargetId), m_iPrice);
}

void CBattleReminder::OnBtnCancel() {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    close();
}

// Works from the kind and id in the reply, not from the box's own fields. Kinds without a case,
// such as the adventure, only close the box.
void CBattleReminder::RecvMsgFromServer(int resetKind, uint32_t id) {
    RemoveNetDelayLayer();
    switch (resetKind) {
        case CResetPurchaseBaseData::RESET_MISSION:
            if (IsEliteMission(static_cast<int>(id))) {
                StageLink::OpenEliteInnerLayer(static_cast<int>(id));
            } else {
                StageLink::ReloadMissionList();
            }
            break;
        case CResetPurchaseBaseData::RESET_PVP:
            if (g_pCompetitionLayer) g_pCompetitionLayer->InitTopInfo();
            break;
        case CResetPurchaseBaseData::RESET_ACTIVITY_201:
            StageLink::InitializeChallengeTimes();
            break;
        default:
            break;
    }
    // Must stay last, since removal can free this object.
    close();
}

void OpenBattleReminder(int kind, CGameBaseLayer* owner, int id) {
    if (g_pBattleReminderLayer) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "a reminder is open already");
        return;
    }
    CBattleReminder* box = CBattleReminder::create();
    if (!box) return;
    bool filled = true;
    switch (kind) {
        case Customs: filled = box->initializeCustomsPage(id); break;
        case Activity: filled = box->initializeActivityPage(id); break;
        case Competition: filled = box->initializeCompetition(); break;
        case Adventure: filled = box->initializeAdventure(); break;
        default: break;  // kind 4: nothing filled in
    }
    if (!filled) {
        // The constructor has already claimed the globals, so returning without this would block
        // later opens until the box is freed.
        box->abandon();  // never shown: the pool frees it later, and the next open must not find it
        return;
    }
    // The box enters the scene only once its labels are filled, and the owner is attached after
    // that.
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(box);
    box->initTopLevel(owner, false);
}

void ForgetBattleReminderOwner(CGameBaseLayer* owner) {
    if (g_pBattleReminderLayer && owner) g_pBattleReminderLayer->forgetOwner(owner);
}

}  // namespace Dunmarrow
