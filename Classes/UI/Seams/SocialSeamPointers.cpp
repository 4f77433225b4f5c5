// The social, guild, rank and shop seams start null: their objects are not built yet.
#include "UI/Seams/GuildSeams.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Seams/SocialSeams.h"

namespace Dunmarrow {

// Holds the shared state through which message code and screens meet without including each other:
// bare interface pointers, one open flag and two registered callables. The callables live in
// function-local statics behind accessors, so registering, looking up and calling all reach the
// same object.
IChatMsgLayer* g_pChatMsgLayer = nullptr;
IFriendMessageLayer* g_pFriendMessageLayer = nullptr;
IFriendRankLayer* g_pFriendRankLayer = nullptr;
IFriendMailLayer* g_pFriendMailLayer = nullptr;
IDeckHeroesLayer* g_pDeckHeroesLayer = nullptr;

IAllianceApplicationList* g_pAllianceApplicationList = nullptr;
ICongressHallLayer* g_pCongressHallLayer = nullptr;
ITopMemberTipsLayer* g_pTopMemberTipsLayer = nullptr;
IAllianceHomeLayer* g_pAllianceHomeLayer = nullptr;
IDonatePlace* g_pDonatePlace = nullptr;
IAllianceShopListLayer* g_pAllianceShopListLayer = nullptr;

IRankListLayer* g_pRankListLayer = nullptr;
IEventWizardRankLayer* g_EventWizardRankLayer = nullptr;
ICallEquipLayer* g_pCallEquipLayer = nullptr;
ITiLiTipsLayer* g_pTiLiTipsLayer = nullptr;
IBuySkillPointsTipsLayer* g_pBuySkillTipsTipsLayer = nullptr;
IPkShopLayer* g_PkShopLayer = nullptr;
IAllShopLayer* g_pAllShopListLayer = nullptr;
uint8_t g_cAllShopOpenFlag = 0;
ICompetitionLayer* g_pCompetitionLayer = nullptr;
IShopLayer* g_ShopLayer = nullptr;
IBattleReminder* g_pBattleReminder = nullptr;

namespace {
// Built on the first call, so a registration made during another file's static initialisation
// still finds a constructed object.
EventWizardRankFactory& eventRankFactory() {
    static EventWizardRankFactory factory;
    return factory;
}
std::function<void()>& shopValueBooking() {
    static std::function<void()> booking;
    return booking;
}
}  // namespace

void RegisterEventWizardRankFactory(EventWizardRankFactory factory) { eventRankFactory() = std::move(factory); }
const EventWizardRankFactory& EventWizardRankFactoryOf() { return eventRankFactory(); }
// A later booking replaces the earlier one.
void SetShopValueBooking(std::function<void()> booking) { shopValueBooking() = std::move(booking); }
// Does nothing until a booking is registered; calling an empty std::function would throw
// std::bad_function_call.
void subShopValueRecvBuyMsg() {
    if (shopValueBooking()) shopValueBooking()();
}

}  // namespace Dunmarrow
