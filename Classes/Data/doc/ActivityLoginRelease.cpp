#include "Data/doc/ActivityLoginRelease.h"

#include "Data/doc/GameDataManager.h"

namespace Dunmarrow {

void ReleaseActivityLoginData() {
    CEveryDayUIData::SharedBaseData()->clearData();
    CGmameResetBuyTimesData::ShareData()->ReleaseAllData();
    CGroceryShopData::ShareData()->ReleaseLoginData();
    CMyseriousTreasureUIData::getInstance()->ReleaseLoginData();
    CCrazyAdventureData::ShareData()->ReleaseLoginData();
    if (!GGameDataMgr) return;
    GGameDataMgr->m_PkScoreShopData.ReleaseLoginData();
    GGameDataMgr->m_AchieveBaseData.ReleaseLoginData();
    GGameDataMgr->m_SevenDayCarnivalData.ReleaseLoginData();
    GGameDataMgr->m_ActivityBasicData.ReleaseLoginData();
}

}  // namespace Dunmarrow
