// Replies of the award type (11): each applies the award list it carries, then marks the row
// its screen asked for and refreshes that screen when it is open.
#include "GameLogic/Net/GameReplyHandlers.h"

#include <vector>

#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/HandlerReading.h"
#include "UI/Seams/EventPageSeams.h"
#include "UI/Seams/EventSeams.h"
#include "UI/Seams/HomeBarSeam.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {

// The award replies are read here for their awards, not for a row, so the handlers below take the
// row from these ids. A screen has to set its id before the reply is handled.
int g_iBattleValueActivityAwardID = 0;
int g_iSevenDayTaskAwardID = 0;
int g_iLimitActivityAwardID = 0;

namespace GameNet {
namespace {

// Game flags the award replies set.
constexpr int kFlagMonthCardTaken = 4;
constexpr int kFlagSevenDayAllTaken = 16;
// The events hub's month-card page.
constexpr int kEventPageMonthCard = 4;

// Called after the awards and flags are in place, so the red marks are worked out from the new
// state.
void checkHubMarks() {
    if (g_pEventMainLayer) g_pEventMainLayer->CheckAddRedFlag();
}

}  // namespace

void Recv_Reply_Ignored(Net::_SNetPacket*) {}

void Recv_NET_GS_AWARD_Apply(Net::_SNetPacket* packet) { DealReceAwardFromServer(packet, true); }

void Recv_NET_GS_AWARD_LOGIN(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    if (g_pEventMainLayer) g_pEventMainLayer->ReceiveFromServerForOpenServerAward();
}

void Recv_NET_GS_AWARD_SIGN(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    // The awards are applied by now; with the hub closed there is nothing left to refresh.
    if (!g_pEventMainLayer) return;
    if (IInnerEverydaySign* page = g_pEventMainLayer->GetEverydaySignPage()) page->RefreshBtnState();
    checkHubMarks();
}

void Recv_NET_GS_AWARD_ACHIEVEMENT(Net::_SNetPacket* packet) {
    std::vector<SShowRaiseHero> entries;
    // Runs before the hub test, so the awards count even when the hub is closed; the fly-in is
    // then left out.
    ConstructAwardAndGetRiseShowHero(packet, entries);
    if (!g_pEventMainLayer) return;
    // The page gets the packet as well, after its awards are applied, so it must not apply them
    // again.
    if (IInnerAchieve* page = g_pEventMainLayer->GetAchievePage()) page->ReceiveFromServer(packet);
    checkHubMarks();
    OpenDropItemFlyLayer(entries);
}

// No award list is read; the fund page and the home bar are refreshed instead.
void Recv_NET_GS_AWARD_GROWTHPLAN(Net::_SNetPacket*) {
    if (g_pGrowUpLayer) g_pGrowUpLayer->RefreshGroupItem();
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->EnableGrowUpRedImage();
    RemoveNetDelayLayer();
    // The effect alone: the fund pays nothing to preview.
    OpenRewardAnimationLayer({});
}

// Applies nothing itself: the packet goes to the prayer page if that is open.
void Recv_NET_GS_AWARD_TILI(Net::_SNetPacket* packet) {
    if (g_pPrayLayer) g_pPrayLayer->ReceivePrayMsg(packet);
    checkHubMarks();
}

void Recv_NET_GS_AWARD_MONTHCARD(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    // The time left follows the award list: 1 + 15 x n. Without it the card keeps its time.
    ByteReader reader = detail::PayloadReader(packet);
    uint8_t count = 0;
    uint32_t timeLeft = 0;
    // This reader starts again at the count byte, independent of the parsing above. Two awards
    // mean skipping 30 bytes after the count, so the time is read from bytes 31 to 34. The tests
    // run in order, and a failed one keeps timeLeft from being used.
    if (reader.u8(count) && reader.skip(size_t{count} * SSAwardItem::kSize) && reader.u32(timeLeft)) {
        Data::g_player.SetMonthCardLeftTime(timeLeft);
    } else {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no month-card time after the award list: time kept");
    }
    // Set even when no time came, and before the page is updated, so the page sees the card as
    // taken.
    Data::g_player.SetGameFlag(kFlagMonthCardTaken, true);
    if (!g_pEventMainLayer) return;
    g_pEventMainLayer->updateEventLayer(kEventPageMonthCard);
    checkHubMarks();
}

void Recv_NET_GS_AWARD_MISSION(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    // A crazy adventure's floor awards come this way too, without a chapter box to refresh.
    if (Battle::CBattleLayerData::SharedBattleBaseData()->GetBattleType() == Battle::BPT_Adventure) return;
    if (g_pBattleLvRewardLayer) g_pBattleLvRewardLayer->ReceiveFromServerRefresh();
}

void Recv_NET_GS_AWARD_DAILYTASK(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    // The argument tells the two daily replies apart: 0 for a task, 1 for a box.
    EventSystem::UI::generateRecvDailyTaskRewardFromServer(0);
}

void Recv_NET_GS_AWARD_DAILYBOX(Net::_SNetPacket* packet) {
    std::vector<SShowRaiseHero> entries;
    ConstructAwardAndGetRiseShowHero(packet, entries);
    // ConstructAwardAndGetRiseShowHero leaves the overlay up, so it is removed here before the
    // fly-in opens.
    RemoveNetDelayLayer();
    OpenDropItemFlyLayer(entries);
    EventSystem::UI::generateRecvDailyTaskRewardFromServer(1);
}

void Recv_NET_GS_AWARD_CHARGESUCCESSION(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    if (!g_pEventMainLayer) return;
    // An open hub may still have no such page, hence the second test. The marks are checked either
    // way.
    if (IChargeSuccession* page = g_pEventMainLayer->GetChargeSuccessionPage()) page->RefreshBtnState();
    checkHubMarks();
}

void Recv_NET_GS_AWARD_PLOTCOMPETITION(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    if (!g_pEventMainLayer) return;
    if (IPlotCompetition* page = g_pEventMainLayer->GetPlotCompetitionPage()) page->RefreshBtnState();
    checkHubMarks();
}

void Recv_NET_GS_AWARD_SEVENDAYTASK(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    // The row is marked before the table refreshes, so it is redrawn as taken.
    if (GGameDataMgr) GGameDataMgr->m_SevenDayCarnivalData.SetRewardFlag(g_iSevenDayTaskAwardID, true);
    if (g_pSevenDayCarnivalLayer) g_pSevenDayCarnivalLayer->RefreshTableView(false);
}

void Recv_NET_GS_AWARD_SEVENDAYALLTASK(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    // There is no row id here: one game flag stands for the whole reward, and it is set before the
    // button reads its state.
    Data::g_player.SetGameFlag(kFlagSevenDayAllTaken, true);
    if (g_pSevenDayAllRewardLayer) g_pSevenDayAllRewardLayer->InitBtn();
}

void Recv_NET_GS_AWARD_BASICACTIVITY(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    // Marks the row the activity screen asked for, again ahead of the refresh.
    if (GGameDataMgr) GGameDataMgr->m_ActivityBasicData.setAwardFlag(g_iBattleValueActivityAwardID, true);
    if (g_pBattleValueActivityLayer) g_pBattleValueActivityLayer->RefreshTableView();
}

void Recv_NET_GS_AWARD_TIMELIMITACTIVITY(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    // Both objects are needed: the manager knows the kind that belongs to the id, and the page
    // data takes kind and id together.
    if (g_pLimitUiData && GGameDataMgr) {
        const int kind = GGameDataMgr->m_LimitActivityData.getLimitActivityTypeByID(g_iLimitActivityAwardID);
        g_pLimitUiData->recvLimitItemAlreadyReward(kind, g_iLimitActivityAwardID);
    }
    // Outside the block above, so an open table refreshes even when no row could be marked.
    if (g_pLimiteActivityLayer) g_pLimiteActivityLayer->RefreshTableView();
}

}  // namespace GameNet
}  // namespace Dunmarrow
