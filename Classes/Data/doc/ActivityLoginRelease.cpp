#include "Data/doc/ActivityLoginRelease.h"

#include "Data/doc/GameDataManager.h"

namespace Dunmarrow {

void ReleaseActivityLoginData() {
    CEveryDayUIData::SharedBaseData()->clearData();
    CGmameResetBuyTimesData::ShareData()->ReleaseAllData();
    CGroceryShopData::ShareData()->ReleaseLoginData();
    CMyseriousTreasureUIData::getInstance()->ReleaseLoginData();
    // The rest writes table rows: while the resource thread is still loading them (a logout
    // during the loading screen) they are left alone; they hold no role's state yet anyway.
    if (!GGameDataMgr || !GGameDataMgr->IsLoaded()) return;
    GGameDataMgr->m_CrazyAdventureData.ReleaseLoginData();
    GGameDataMgr->m_BattleLvRewardData.ReleaseLoginData();
    GGameDataMgr->m_PkScoreShopData.ReleaseLoginData();
    GGameDataMgr->m_AchieveBaseData.ReleaseLoginData();
    GGameDataMgr->m_SevenDayCarnivalData.ReleaseLoginData();
    GGameDataMgr->m_ActivityBasicData.ReleaseLoginData();
}

}  // namespace Dunmarrow
