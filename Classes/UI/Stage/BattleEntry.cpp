/*
 * Decides whether a PvE battle may start and, if so, records it in globals and sends the request
 * for its kind. The checks run in a fixed order, mission row, stamina, then equipment bag, and the
 * first that fails ends the call with false. After them the mission id, the PvE flag and the
 * battle type are written before the request goes out, so they are in place when an answer
 * arrives. The switch on the kind then picks the message.
 */
#include "UI/Stage/BattleEntry.h"

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/role/GameObject.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "System/BattleLayerData.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Home/TopLayers.h"
#include "UI/Stage/StageRules.h"

namespace Dunmarrow {
namespace Game {

bool OpenInterfaceBattleLayer(unsigned int missionId, int activityId, int kind, int recordChapter) {
    // Kept even when a check below refuses the battle.
    g_iActID = static_cast<uint16_t>(activityId & 0xFFFF);
    const SMissionBaseData* row =
        GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(missionId) : nullptr;
    if (!row) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "mission %u has no row: no battle", missionId);
        return false;
    }
    const Data::CPlayer& player = Data::g_player;
    // Widened to a signed 64-bit value so that the comparison doesn't depend on the signedness of
    // the stamina field. Stamina equal to the cost is enough: 6 against a cost of 6 passes, 5
    // doesn't. The plain tip appears only when CreateTiLiTipsLayer answers 0.
    if (static_cast<long long>(player.GetPlayerData().dwTili) < row->GetStaminaCost()) {
        if (CreateTiLiTipsLayer() == 0) CRootScene::ShowSystemTips(GameString(221));
        return false;
    }
    const size_t capacity = static_cast<size_t>(player.GetEquipBagCapacity());
    // A full bag refuses the battle: with a capacity of 50, 49 pieces pass and 50 don't.
    if (player.GetObjectCount(Data::ET_EQUIP) >= capacity) {
        CRootScene::ShowSystemTips(GameString(66));
        return false;
    }
    // Remembered so that an unknown kind can put the mission id back in the default case.
    const int32_t previousMission = g_iMissionID;
    if (recordChapter != 0 && GGameDataMgr) {
        // The chapter id is the mission id without its last two digits: mission 1203 gives 1203 /
        // 100 = 12.
        Data::g_pIntoNormalChapter = GGameDataMgr->m_ChapterBaseData.GetChapterBaseByID(static_cast<int>(row->iId / 100));
    }
    g_iMissionID = static_cast<int32_t>(missionId);
    g_iPVEOrPVP = 1;
    Battle::CBattleLayerData::SharedBattleBaseData()->SetBattleType(kind);

    GameNet::SNetRequest request;
    switch (kind) {
        case Battle::BPT_Checkpoint: request = GameNet::Build_NET_GS_BATTLE_ENTER(missionId); break;
        case Battle::BPT_Activity: request = GameNet::Build_NET_GS_BATTLE_ACTIVITY_ENTER(missionId, g_iActID); break;
        case Battle::BPT_KillBoss: request = GameNet::Build_NET_GS_BATTLE_WORLDBOSS_CHALLEGE(); break;
        case Battle::BPT_Treasure:
            request = GameNet::Build_NET_GS_BATTLE_TREASURY_ATTACK(
                static_cast<uint8_t>(CMyseriousTreasureUIData::getInstance()->getSelectBoxBaseDataID() & 0xFF));
            break;
        case Battle::BPT_FestivalLimt: request = GameNet::Build_NET_GS_BATTLE_FestivalLimt_ENTER(); break;
        // This kind sends no request: setting up the battle data is all it needs, so it answers
        // true directly.
        case Battle::BPT_Wizard: Battle::CBattleLayerData::SharedBattleBaseData()->initialize(); return true;
        default: g_iMissionID = previousMission; return false;
    }
    return GameNet::SendNetRequest(request, GameNet::ENetWait::Spinner);
}

}  // namespace Game
}  // namespace Dunmarrow
