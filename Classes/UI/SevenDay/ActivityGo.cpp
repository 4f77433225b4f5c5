/*
 * Leads the player from a task type to the place where that task is done. GoByActivityTaskType
 * first looks the type up in a table of plain interface jumps, then falls back to a switch for the
 * types that need a check, a battle message or a pop-up. The result tells the caller whether its
 * own pop-up should stay.
 */
#include "UI/SevenDay/ActivityGo.h"

#include "Config/GameString.h"
#include "Data/login/LoginValues.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameLayer.h"
#include "Engine/GameScene.h"
#include "System/BattleLayerData.h"
#include "UI/Home/HomePopups.h"
#include "UI/Home/TopLayers.h"
#include "UI/SevenDay/ActivityTaskType.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

namespace {
constexpr unsigned kEliteRefusedTip = 91;

// Types that only open an interface.
struct SInterfaceGo {
    int type;
    unsigned interfaceId;
};
// Searched before the switch, so a type listed here never reaches a case below.
const SInterfaceGo kInterfaceGos[] = {
    {ATT_ORDINARY_MISSION, Game::UILT_OrdinaryLevel}, {ATT_WIZARD_RACE, Game::UILT_EventCopy},
    {ATT_GOLD_ACTIVITY, Game::UILT_EventCopy},        {ATT_MATERIAL_ACTIVITY, Game::UILT_EventCopy},
    {ATT_ADVENTURE_STARS, Game::UILT_EventCopy},      {ATT_SUMMON_ONE, Game::UILT_CallEquip},
    {ATT_SUMMON_TEN, Game::UILT_CallEquip},
};
}  // namespace

EGoResult GoByActivityTaskType(int type) {
    for (const SInterfaceGo& go : kInterfaceGos) {
        if (go.type != type) continue;
        Game::CRootScene::OpenInterface(go.interfaceId);
        return EGoResult::Went;
    }
    switch (type) {
        case ATT_ELITE_MISSION:
            // The big chapter is derived from dwStoryId: 1 or less is refused, 2 is the first that
            // gets through.
            if (Data::BigChapterOf(static_cast<int>(Data::g_PassMissionInfo.dwStoryId)) <= 1) {
                Game::CRootScene::ShowSystemTips(Game::GameString(kEliteRefusedTip));
                return EGoResult::Refused;
            }
            Game::CRootScene::OpenInterface(Game::UILT_EliteLevel);
            return EGoResult::Went;
        case ATT_ARENA:
            Battle::sendEnterPvPLayerMsg();
            return EGoResult::Went;
        case ATT_SKILL_LEVEL_UP: {
            // The training screen picks the hero of deck position 0 itself (none: none selected).
            Game::CRootScene::OpenInterface(Game::UILT_HeroTrain);
            SHeroTrainJump jump;
            jump.childPage = SHeroTrainJump::kSkills;
            OpenPopup(kHeroTrainDoor, jump);
            return EGoResult::Went;
        }
        case ATT_RECHARGE:
            // The cast passes a null of type CGameBaseLayer* rather than a bare std::nullptr_t.
            OpenPopup(kRechargeShopDoor, static_cast<CGameBaseLayer*>(nullptr));
            return EGoResult::Went;
        // Reached by kinds without a jump, such as ATT_BUY_GOLD (4), and by numbers outside the
        // enum.
        default:
            return EGoResult::Nothing;
    }
}

}  // namespace Dunmarrow
