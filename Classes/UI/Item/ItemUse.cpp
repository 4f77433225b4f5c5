/*
 * Decides which items can be used and sends the request for them. SendUse checks item, type, count
 * and connection in turn, and its result tells the caller whether to record a pending use. No pile
 * is changed here.
 */
#include "UI/Item/ItemUse.h"

#include <algorithm>

#include "Core/Logger.h"
#include "Data/doc/EquipData.h"
#include "Data/role/Item.h"
#include "Engine/GameEngine.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"

namespace Dunmarrow {

int g_iUseItemNum = 1;

namespace ItemUse {

bool IsUsable(const SItemBaseData* row) { return row && row->GetUseMark() == 1; }

// A pile of 250 gives 100, 7 gives 7, and 0 gives 1, so the range from 1 upwards is never empty.
int MaxCount(int pile) { return std::clamp(pile, 1, kMaxCount); }

bool SendUse(const Data::CItem* item, int count) {
    if (!item) return false;
    const int type = item->GetItemType();
    if (type != kConsumable && type != kBox) return false;
    // Tested before the cast to one byte below, where 256 would turn into 0.
    if (count < 1 || count > kMaxCount) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "item use count %d outside 1..%d: nothing sent", count, kMaxCount);
        return false;
    }
    if (!Engine::isGameConnected()) {
        GameNet::g_iGameNetStatus = 3;
        EventSystem::Net::generateDisconnectMsg();
        return false;
    }
    const uint8_t n = static_cast<uint8_t>(count);
    const GameNet::SNetRequest request = type == kBox ? GameNet::Build_NET_GS_ITEM_BOX(item->GetUniqueID(), n)
                                                      : GameNet::Build_NET_GS_ITEM_USE(item->GetUniqueID(), n);
    return GameNet::SendNetRequest(request, GameNet::ENetWait::Spinner);
}

}  // namespace ItemUse
}  // namespace Dunmarrow
