/*
 * Keeps what is known of each limited activity and derives from it which rewards can be claimed.
 * Incoming calls fill the slots with items, progress and countdowns and put the open kinds into
 * the tab order; each progress change then moves items that reached their target to claimable. The
 * tab and red-dot questions go from tab to slot to item states, and the frame tick counts the time
 * down and polls the late registration.
 */
#include "UI/LimitActivity/LimitUiData.h"

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/LimitActivityData.h"
#include "UI/SevenDay/SevenDayUIData.h"

namespace Dunmarrow {

namespace {
CLimitUiData* s_pInstance = nullptr;
constexpr int kFirstOpenSlot = 1;
constexpr int kLastSlot = CLimitUiData::kSlots - 1;
}  // namespace

bool SLimitItemInfo::setID(int id, int state) {
    if (iCount >= kMaxItems) {
        LogAssert("setID", __FUNCTION__, id);
        return false;
    }
    aItems[iCount].iId = id;
    aItems[iCount].iState = state;
    ++iCount;
    return true;
}

CLimitUiData* CLimitUiData::GetInstance() {
    if (!s_pInstance) {
        s_pInstance = new CLimitUiData();  // kept for the whole run
        // The callback reads s_pInstance, not a captured pointer, so the assignment has to come
        // before Start.
        s_pInstance->m_registration.Start([] { s_pInstance->Publish(); });
    }
    return s_pInstance;
}

void CLimitUiData::Publish() {
    g_pLimitUiData = this;
    // The pointer is published first; the table's items are registered only once the tables are
    // loaded, and without them this step is left out.
    if (TablesAreLoaded()) GGameDataMgr->m_LimitActivityData.RegisterAllUIItems();
}

void CLimitUiData::initialize() {
    for (SLimitItemInfo& slot : m_aSlots) slot = SLimitItemInfo();
    for (int32_t& s : m_aiSequence) s = 0;
    m_cOpen = 0;
    m_iLastClaimed = 0;
    m_fTickSum = 0;
}

bool CLimitUiData::validSlot(int slot, const char* operation) {
    if (slot >= 0 && slot <= kLastSlot) return true;
    LogAssert(operation, __FUNCTION__, slot);
    return false;
}

void CLimitUiData::setBaseInfo(int slot, int itemId, int state) {
    if (!validSlot(slot, "setBaseInfo")) return;
    m_aSlots[slot].setID(itemId, state);
}

// Clears only the open flag and the tab order. The slots keep their items, progress and countdown.
void CLimitUiData::cleanDataByRecvDataBefore() {
    m_cOpen = 0;
    for (int32_t& s : m_aiSequence) s = 0;
}

void CLimitUiData::setOpenTypeSequence(int slot) {
    // Later code indexes the slots by the sequence: an open slot is a real kind.
    if (slot < kFirstOpenSlot || slot > kLastSlot) {
        LogAssert("setOpenTypeSequence", __FUNCTION__, slot);
        return;
    }
    // Tabs fill from the left and 0 marks a free place. With 3, 7, 0, 0, 0 a second 7 changes
    // nothing and a 5 gives 3, 7, 5, 0, 0; once five kinds are in, a sixth is dropped.
    for (int32_t& place : m_aiSequence) {
        if (place == slot) return;
        if (place == 0) {
            place = slot;
            return;
        }
    }
}

void CLimitUiData::setLimitProgress(int slot, int value) {
    if (!validSlot(slot, "setLimitProgress")) return;
    m_aSlots[slot].iProgress = value;
    setRewardByAddProgress(slot);
}

void CLimitUiData::addLimitProgress(int slot, int amount) {
    if (!validSlot(slot, "addLimitProgress")) return;
    m_aSlots[slot].iProgress += amount;
    setRewardByAddProgress(slot);
}

void CLimitUiData::setLimitCDTime(int slot, int seconds) {
    if (!validSlot(slot, "setLimitCDTime")) return;
    m_aSlots[slot].iCDTime = seconds;
}

void CLimitUiData::setRewardByAddProgress(int slot) {
    if (slot < 0 || slot > kLastSlot || !GGameDataMgr) return;
    SLimitItemInfo& info = m_aSlots[slot];
    for (int i = 0; i < info.iCount; ++i) {
        SLimitItemInfo::SItem& item = info.aItems[i];
        // Only items not yet reached can move, so a claimed reward never turns claimable again
        // here, and lower progress takes nothing back. With target 10 and progress 8, adding 2
        // makes the item claimable; an item without a table row keeps its state.
        if (item.iState != SLimitItemInfo::kNotReached) continue;
        const SLimitActivityData* row = GGameDataMgr->m_LimitActivityData.GetBaseDataByID(item.iId);
        if (row && info.iProgress >= row->iTarget) item.iState = SLimitItemInfo::kClaimable;
    }
}

void CLimitUiData::recvLimitItemAlreadyReward(int slot, int itemId) {
    if (slot < 0 || slot > kLastSlot) return;  // an item of no known row: nothing changes
    SLimitItemInfo& info = m_aSlots[slot];
    for (int i = 0; i < info.iCount; ++i)
        if (info.aItems[i].iId == itemId) info.aItems[i].iState = SLimitItemInfo::kClaimed;
}

// A tab out of range and an empty tab both give 0, so callers have one value to test.
int CLimitUiData::getSlotOfTab(int tab) const { return tab >= 0 && tab < kTabs ? m_aiSequence[tab] : 0; }

const SLimitItemInfo* CLimitUiData::getSlot(int slot) const {
    return slot >= 0 && slot <= kLastSlot ? &m_aSlots[slot] : nullptr;
}

bool CLimitUiData::IsExistCanReward(int tab) const {
    const int slot = getSlotOfTab(tab);
    // Slot 0 is a real array element, so without this test an empty tab would report the items
    // stored there.
    if (slot == 0) return false;
    const SLimitItemInfo& info = m_aSlots[slot];
    for (int i = 0; i < info.iCount; ++i)
        if (info.aItems[i].iState == SLimitItemInfo::kClaimable) return true;
    return false;
}

bool CLimitUiData::IsExistRedFlag() const {
    for (int tab = 0; tab < kTabs; ++tab)
        if (IsExistCanReward(tab)) return true;
    return false;
}

void CLimitUiData::tick(float dt) {
    // Polled on every frame, ahead of the one-second gate below, so a registration that is waiting
    // is not held up by it.
    m_registration.Poll([this] { Publish(); });
    m_fTickSum += dt;
    if (m_fTickSum < 1.0f) return;
    m_fTickSum = 0;
    for (SLimitItemInfo& slot : m_aSlots)
        if (slot.iCDTime > 0) --slot.iCDTime;
}

bool LimitRowOffersGo(const SLimitActivityData& row) { return row.aiTail[0] != 0; }

void TickLimitActivityCDTime(float dt) { CLimitUiData::GetInstance()->tick(dt); }

void CreateActivityUIData() {
    // The returned pointers are not needed: the calls are made for the creation they cause.
    CSevenDayUIData::GetInstance();
    CLimitUiData::GetInstance();
}

}  // namespace Dunmarrow
