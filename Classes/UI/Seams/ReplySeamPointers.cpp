// The seam pointers of the award, activity, hero, equipment and item replies: null until the
// object they name exists.
#include "UI/Seams/BattleReplySeams.h"
#include "UI/Seams/EventPageSeams.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/KillBossSeam.h"

namespace Dunmarrow {

// Gives these interface pointers their single definition, so code can reach a screen or data
// object by its interface alone, without including the class behind it. Nothing is built or freed
// here. The two seven-day layers show the use: each sets its pointer in its constructor and clears
// it on exit and again in its destructor, if it still names that layer. A user has to test for
// null before a call.
IPrayLayer* g_pPrayLayer = nullptr;
IGrowUpLayer* g_pGrowUpLayer = nullptr;
IBattleLvRewardLayer* g_pBattleLvRewardLayer = nullptr;
ISevenDayCarnivalLayer* g_pSevenDayCarnivalLayer = nullptr;
// Doubles as the carnival pop-up's guard against a second box: BtnAll opens one only while this is
// null.
ISevenDayAllRewardLayer* g_pSevenDayAllRewardLayer = nullptr;
IBattleValueActivityLayer* g_pBattleValueActivityLayer = nullptr;
ILimiteActivityLayer* g_pLimiteActivityLayer = nullptr;
IKillBossData* g_pKillBossData = nullptr;

IEvolutionLayer* g_pEvolutionLayer = nullptr;
ITuPoLayer* g_pTuPoLayer = nullptr;
IHeroListLayer* g_pHeroBagLayer = nullptr;
IPartnerLayer* g_pPartnerLayer = nullptr;
IHeroInfoLayer* g_pRHeroInfoLayer = nullptr;
IEquipSaleSelectLayer* g_pEquipSaleLayer = nullptr;
IEquipRefineLayer* g_pEquipRefineLayer = nullptr;
IEquipSelectListLayer* g_pEquipSelectLayer = nullptr;
IEquipListLayer* g_pEquipBagLayer = nullptr;
IEquipFenJieSelectLayer* g_pEquipFenJieLayer = nullptr;
IItemSaleSelectLayer* g_pItemSaleSelectLayer = nullptr;
IItemListLayer* g_pItemBagLayer = nullptr;

IChallengeInnerLayer* g_pChallengeInnerLayer = nullptr;
IWizardRaceData* g_pWizardRaceData = nullptr;
IWizardLayer* g_pWizardLayer = nullptr;
IPkToTheEndData* g_pPkToTheEndData = nullptr;
IPkToTheEndLayer* g_pPkToTheEndLayer = nullptr;
IPkToTheEndWaitLayer* g_pPkToTheEndWaitLayer = nullptr;
IEventPKToEndLayer* g_pEventPkToTheEnd = nullptr;
ICrazyAdventureLayer* g_pCrazyAdventureLayer = nullptr;

}  // namespace Dunmarrow
