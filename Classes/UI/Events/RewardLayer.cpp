/*
 * Supplies the open-server award table to the shared day-reward page, along with the claimed flag
 * and day count read from the player.
 */
#include "UI/Events/RewardLayer.h"

#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Events/EventLayouts.h"

namespace Dunmarrow {
namespace Event {

void CRewardLayer::prepareProgress() {
    // Set ahead of PrepareList because RowCount and Row read it; while it is null they answer 0
    // rows and a null row.
    m_pAwardData = GGameDataMgr ? &GGameDataMgr->m_AwardBaseData : nullptr;
    const Data::CPlayer& player = Data::g_player;
    PrepareList(EventRewardLayout::kFile, EventRewardLayout::kList, ET_REWARD,
                player.GetGameFlag(Data::EGF_OPEN_SERVER_AWARD), player.GetPlayerData().byOpenServerAwardDays);
}

void CRewardLayer::finishProgress() {
    TopAllocated();
    OpenDifferentLayerNoviceGuide();
}

int CRewardLayer::RowCount() const { return m_pAwardData ? m_pAwardData->GetOpenServerAwardNum() : 0; }

const SAwardBaseData* CRewardLayer::Row(int i) const { return m_pAwardData ? m_pAwardData->GetOpenServerAward(i) : nullptr; }

}  // namespace Event
}  // namespace Dunmarrow
