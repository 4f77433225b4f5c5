/*
 * Feeds the shared day-reward page with the sign-in flag, the number of sign-ins and the sign-in
 * award rows, and scrolls to the current row once the build finishes.
 */
#include "UI/Events/InnerEverydaySign.h"

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "UI/Events/EventLayouts.h"

namespace Dunmarrow {
namespace Event {

void CInnerEverydaySign::prepareProgress() {
    const Data::CPlayer& player = Data::g_player;
    PrepareList(EverydaySignLayout::kFile, EverydaySignLayout::kList, ET_EVERYDAY_SIGN,
                player.GetGameFlag(Data::EGF_SIGN_IN), player.GetPlayerData().bySignInNum);
}

void CInnerEverydaySign::finishProgress() {
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Inner Every Day sign finished!");
    resetCurrentSign2TopView();
}

void CInnerEverydaySign::RefreshBtnState() {
    // Set on the player as well as on the row, because prepareProgress reads this flag whenever it
    // runs again.
    Data::g_player.SetGameFlag(Data::EGF_SIGN_IN, true);
    MarkTodayClaimed();
}

int CInnerEverydaySign::RowCount() const { return GGameDataMgr ? GGameDataMgr->m_AwardBaseData.getSigninAwardNum() : 0; }

const SAwardBaseData* CInnerEverydaySign::Row(int i) const {
    return GGameDataMgr ? GGameDataMgr->m_AwardBaseData.getSigninAward(i) : nullptr;
}

}  // namespace Event
}  // namespace Dunmarrow
