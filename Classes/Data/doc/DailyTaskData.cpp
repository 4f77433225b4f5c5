/*
 * Picks the daily task that suits the player for each type, follows its progress and claim, and
 * orders the tasks for display. Slots are indexed by task type and point at table rows, so the
 * task table must be loaded before the day's state is built. The server record fills the slots,
 * progress and claims then change them in place, and a level-up selects rows again. To claim a
 * task, setCurIndex comes first, because addTotalScore and setEveryDayRewardReceived both act on
 * that index.
 */
#include "Data/doc/DailyTaskData.h"

#include <algorithm>

#include "Core/Logger.h"
#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/TableAccess.h"

namespace Dunmarrow {

// ---- task table ----

void CEveryDayTaskData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SEveryDayTaskData row;
        // The reads follow the column order of the file; moving one shifts the values of those
        // after it.
        ReadInteger(row.iId);
        ReadInteger(row.iType);
        ccReadString2Charbuffer(row.szIcon);
        ReadInteger(row.iIconValue);
        ReadInteger(row.iUnknown);
        ccReadString2Charbuffer(row.szName);
        ReadInteger(row.iTarget);
        ReadInteger(row.iLowest);
        ReadInteger(row.iHighest);
        ReadInteger(row.iScore);
        ccReadString2Charbuffer(row.szDescription);
        for (int& v : row.aiExtra) ReadInteger(v);
        for (SAwardTriple& a : row.aAward) {
            ReadInteger(a.iKind);
            ReadInteger(a.iId);
            ReadInteger(a.iCount);
        }
        m_rows.add(row, row.iId);
    }
}

const SEveryDayTaskData* CEveryDayTaskData::GetEveryDayTaskBaseDataByID(int id) const {
    const SEveryDayTaskData* row = m_rows.find(id);
    if (!row) LogAssert(nullptr, "GetEveryDayTaskBaseDataByID", __LINE__);
    return row;
}

int CEveryDayTaskData::GetEveryDayTaskBaseDataIDByType(int type) const {
    const Data::IPlayerLink& player = Data::PlayerLink();
    // Both ends of the level range are inclusive. If ranges overlap, the first match in m_rows
    // order is used.
    const int level = type == kVipType ? player.GetVipLevel() : player.GetLevel();
    for (const SEveryDayTaskData& row : m_rows) {
        if (row.iType == type && row.iLowest <= level && level <= row.iHighest) return row.iId;
    }
    return 0;
}

// ---- score boxes ----

void CEveryDayTaskBox::readBuffer() {
    m_iBoxNum = 0;
    // Rows beyond the third are ignored, since m_boxes has room for three.
    const int rows = std::min(GetRowNum(), kBoxCount);
    for (int r = 0; r < rows; ++r) {
        SBox box;
        ReadInteger(box.iUnknown);
        for (auto& band : box.aBand) {
            for (SAwardTriple& a : band) {
                ReadInteger(a.iKind);
                ReadInteger(a.iId);
                ReadInteger(a.iCount);
            }
        }
        m_boxes[r] = box;
        // Counts the rows actually stored; GetDailyBoxBaseData refuses boxes at or above this
        // number.
        m_iBoxNum = r + 1;
    }
}

const SAwardTriple* CEveryDayTaskBox::GetDailyBoxBaseData(int box, int entry) const {
    if (box < 0 || box >= m_iBoxNum || entry < 0 || entry >= kEntryCount) {
        LogAssert(nullptr, "GetDailyBoxBaseData", __LINE__);
        return nullptr;
    }
    // The band is chosen at the time of the call, so a level-up can change the award: level 15
    // uses band 0, level 16 band 1 and level 30 band 2.
    return &m_boxes[box].aBand[LevelBand(Data::PlayerLink().GetLevel())][entry];
}

// ---- the day's state ----

CEveryDayUIData* CEveryDayUIData::SharedBaseData() {
    static CEveryDayUIData instance;
    return &instance;
}

void CEveryDayUIData::clearData() {
    for (SUIEveryDayTaskInfo& slot : m_aSlots) slot = SUIEveryDayTaskInfo();
    // The box flags belong to the role too: a later login must not inherit them.
    std::fill(std::begin(m_aBoxTaken), std::end(m_aBoxTaken), 0);
    m_iScore = 0;
    m_iCurIndex = 0;
    m_vReceivable.clear();
    m_vUnfinished.clear();
    m_vReceived.clear();
    m_vDisplay.clear();
}

void CEveryDayUIData::initializeDataFromServer() {
    initializeDataFromServer(Data::PlayerLink().GetDailyTaskRecord());
}

void CEveryDayUIData::initializeDataFromServer(const Data::SDailyTaskRecord& record) {
    for (int box = 0; box < CEveryDayTaskBox::kBoxCount; ++box) {
        // Box flags are read from the top of the word downwards: box 0 is bit 63, box 1 bit 62 and
        // box 2 bit 61. The task flags below use bits 0 to 15, so the two groups do not meet.
        m_aBoxTaken[box] = (record.bits >> (63 - box)) & 1u;
    }
    m_iScore = record.score;
    const CEveryDayTaskData* table = Tables::EveryDayTask();
    for (int type = 0; type < CEveryDayTaskData::kTypeCount; ++type) {
        SUIEveryDayTaskInfo& slot = m_aSlots[type];
        slot = SUIEveryDayTaskInfo();
        // Without a table, or without a row for the player's level, the id is 0 and the slot stays
        // empty, which keeps it out of the lists.
        slot.iTaskId = table ? table->GetEveryDayTaskBaseDataIDByType(type) : 0;
        if (slot.iTaskId == 0) continue;
        slot.pBase = table->GetEveryDayTaskBaseDataByID(slot.iTaskId);
        // The VIP type takes a fixed progress of 1 instead of the record's value, so it counts as
        // finished when its target is 1 or less.
        slot.cProgress = type == CEveryDayTaskData::kVipType ? 1 : record.progress[type];
        slot.cReceived = (record.bits >> type) & 1u;
    }
    rebuildLists();
}

void CEveryDayUIData::changeEveryDataByPlayerLvUp() {
    const CEveryDayTaskData* table = Tables::EveryDayTask();
    for (int type = 0; type < CEveryDayTaskData::kTypeCount; ++type) {
        SUIEveryDayTaskInfo& slot = m_aSlots[type];
        // Only the row is chosen again; cProgress and cReceived stay. Progress 5 that met a target
        // of 5 becomes unfinished if the new row asks for 8, so the lists are rebuilt afterwards.
        slot.iTaskId = table ? table->GetEveryDayTaskBaseDataIDByType(type) : 0;
        slot.pBase = slot.iTaskId ? table->GetEveryDayTaskBaseDataByID(slot.iTaskId) : nullptr;
    }
    rebuildLists();
    if (g_pDailyTaskRedLabel) g_pDailyTaskRedLabel->updateDailyTaskRedLabel();
}

void CEveryDayUIData::rebuildLists() {
    m_vReceivable.clear();
    m_vUnfinished.clear();
    m_vReceived.clear();
    for (int type = 0; type < CEveryDayTaskData::kTypeCount; ++type) {
        const SUIEveryDayTaskInfo& slot = m_aSlots[type];
        // Types without a task are left out, so the display list can be shorter than the slot
        // array.
        if (slot.iTaskId == 0 || !slot.pBase) continue;
        if (slot.cReceived)
            m_vReceived.push_back(type);
        else if (slot.cProgress < slot.pBase->iTarget)
            m_vUnfinished.push_back(type);
        else
            m_vReceivable.push_back(type);
    }
    // Claimable tasks come first, then unfinished, then received, with types ascending inside each
    // group. If type 0 is received, 2 unfinished and 5 claimable, the order is 5, 2, 0.
    m_vDisplay = m_vReceivable;
    m_vDisplay.insert(m_vDisplay.end(), m_vUnfinished.begin(), m_vUnfinished.end());
    m_vDisplay.insert(m_vDisplay.end(), m_vReceived.begin(), m_vReceived.end());
}

bool CEveryDayUIData::validType(int type, const char* function, int line) const {
    if (type >= 0 && type < CEveryDayTaskData::kTypeCount) return true;
    LogAssert("daily task type out of range", function, line);
    return false;
}

void CEveryDayUIData::addEveryDayTaskSchedule(int type, int amount) {
    if (!validType(type, "addEveryDayTaskSchedule", __LINE__)) return;
    SUIEveryDayTaskInfo& slot = m_aSlots[type];
    // Received and empty slots take no more progress.
    if (slot.cReceived || slot.iTaskId == 0 || !slot.pBase) return;
    // The progress byte saturates: a large amount must not wrap a finished task back to open.
    const int sum = static_cast<int>(slot.cProgress) + (amount > 0 ? amount : 0);
    // 250 plus 10 is held at 255, where a plain cast would leave 4.
    slot.cProgress = static_cast<uint8_t>(std::min(sum, 255));
    if (slot.cProgress >= slot.pBase->iTarget) {
        // A finished task moves to the front. Erasing it first keeps the type from appearing
        // twice.
        auto it = std::find(m_vDisplay.begin(), m_vDisplay.end(), type);
        if (it != m_vDisplay.end()) m_vDisplay.erase(it);
        m_vDisplay.insert(m_vDisplay.begin(), type);
    }
}

SUIEveryDayTaskInfo* CEveryDayUIData::getTaskInfo(int i) {
    if (i < 0 || i >= static_cast<int>(m_vDisplay.size())) {
        LogAssert(nullptr, "getTaskInfo", __LINE__);
        return nullptr;
    }
    // i is a display position, not a type. The pointer refers to the fixed slot array and stays
    // valid when the order changes, but the same i may then lead to another slot.
    return &m_aSlots[m_vDisplay[static_cast<size_t>(i)]];
}

SUIEveryDayTaskInfo* CEveryDayUIData::getSlot(int type) {
    return type >= 0 && type < CEveryDayTaskData::kTypeCount ? &m_aSlots[type] : nullptr;
}

bool CEveryDayUIData::IsBoxSuccess(int box) const {
    static const int kThreshold[CEveryDayTaskBox::kBoxCount] = {30, 60, 100};
    if (box < 0 || box >= CEveryDayTaskBox::kBoxCount) return false;
    // A score of 60 opens boxes 0 and 1, each until it is marked as taken.
    return m_iScore >= kThreshold[box] && !m_aBoxTaken[box];
}

int CEveryDayUIData::getSchedulePercent() const {
    if (m_iScore >= 120) return 100;
    if (m_iScore <= 0) return 0;
    // The scale ends at 120, not at the last box's threshold: a score of 100 shows as 83 percent.
    return m_iScore * 100 / 120;
}

bool CEveryDayUIData::IsAllRewared() const {
    for (const SUIEveryDayTaskInfo& slot : m_aSlots) {
        // The result is true when something is still waiting to be claimed, either a finished task
        // here or an open box below.
        if (slot.iTaskId && slot.pBase && !slot.cReceived && slot.cProgress >= slot.pBase->iTarget) return true;
    }
    for (int box = 0; box < CEveryDayTaskBox::kBoxCount; ++box) {
        if (IsBoxSuccess(box)) return true;
    }
    return false;
}

void CEveryDayUIData::addTotalScore() {
    if (!validType(m_iCurIndex, "addTotalScore", __LINE__)) return;
    const SUIEveryDayTaskInfo& slot = m_aSlots[m_iCurIndex];
    // The score is added on every call, without looking at cReceived, so a claim should reach this
    // once.
    if (slot.pBase) m_iScore += slot.pBase->iScore;
}

void CEveryDayUIData::setEveryDayRewardReceived() {
    if (!validType(m_iCurIndex, "setEveryDayRewardReceived", __LINE__)) return;
    // m_iCurIndex is a task type, as the search in m_vDisplay shows. The task then goes to the
    // end, matching where rebuildLists puts received ones.
    m_aSlots[m_iCurIndex].cReceived = 1;
    auto it = std::find(m_vDisplay.begin(), m_vDisplay.end(), m_iCurIndex);
    if (it != m_vDisplay.end()) m_vDisplay.erase(it);
    m_vDisplay.push_back(m_iCurIndex);
}

void CEveryDayUIData::setBoxTaken(int box) {
    if (box < 0 || box >= CEveryDayTaskBox::kBoxCount) {
        LogAssert("daily box out of range", "setBoxTaken", __LINE__);
        return;
    }
    m_aBoxTaken[box] = 1;
}

bool CEveryDayUIData::isBoxTaken(int box) const {
    return box >= 0 && box < CEveryDayTaskBox::kBoxCount && m_aBoxTaken[box];
}

}  // namespace Dunmarrow
