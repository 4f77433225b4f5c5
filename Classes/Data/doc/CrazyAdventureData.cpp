/*
 * Tracks one adventure run: the server record becomes m_info, whose floor and task select both a
 * mission row and a slot in m_vBestStars. The table has to be read before best stars are filled
 * in, because readBuffer sizes and zeroes that array. After a battle, setNowTaskStarNum comes
 * first, then setMaxTaskStartNum, and changeFloorAndTask last, since it moves the place the
 * earlier step writes to. A second table holds the star bonuses, looked up by their cost.
 */
#include "Data/doc/CrazyAdventureData.h"

#include <algorithm>

#include "Core/Logger.h"
#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/ByteReader.h"
#include "Data/doc/PlayerLink.h"

namespace Dunmarrow {

namespace GameNet {
bool ReadAdventureInfo(const void* data, size_t size, _SAdventureInfo& out) {
    // Fields are read one at a time because the wire layout is packed: adwPropAdd starts at byte 9
    // there, while alignment normally puts it at 12 in the struct.
    ByteReader in(data, size);
    _SAdventureInfo r = {};
    uint16_t w = 0;
    uint32_t d = 0;
    uint64_t q = 0;
    in.u8(r.cFloor);
    in.u8(r.cTask);
    in.u16(w), r.wMaxStar = w;
    in.u16(w), r.wStar = w;
    in.u16(w), r.wSpendStar = w;
    in.u8(r.cRestartNum);
    for (int k = 0; k < 6; ++k) in.u32(d), r.adwPropAdd[k] = d;
    in.u64(q), r.qwFullStarFlag = q;
    // One check covers all the reads, and out is assigned only after it, so a short record cannot
    // leave a half-filled result.
    if (!in.ok()) return false;
    out = r;
    return true;
}
}  // namespace GameNet

namespace {
CCrazyAdventureData* s_pSharedAdventure = nullptr;
// Seven-day and limited-activity progress kind of adventure stars.
constexpr int kAdventureStarProgressKind = 16;
}  // namespace

CCrazyAdventureData::CCrazyAdventureData(bool registerShared) {
    // The first registering instance wins. A later one keeps m_bShared false, so its destructor
    // leaves the pointer to the first alone.
    if (registerShared && !s_pSharedAdventure) {
        s_pSharedAdventure = this;
        m_bShared = true;
    }
}

CCrazyAdventureData::~CCrazyAdventureData() {
    if (m_bShared) s_pSharedAdventure = nullptr;
}

CCrazyAdventureData* CCrazyAdventureData::ShareData() {
    return s_pSharedAdventure;
}

void CCrazyAdventureData::readBuffer() {
    m_rows.clear();
    // The clamp bounds only the reservation; the loop still reads the full row count.
    m_rows.reserve(static_cast<size_t>(std::clamp(GetRowNum(), 0, 4096)));
    for (int r = 0; r < GetRowNum(); ++r) {
        SCrazyAdventureData row;
        for (int& v : row.aiInfo) ReadInteger(v);
        ReadInteger(row.iMissionId);
        ReadInteger(row.iUnknown);
        ReadInteger(row.iShowValue);
        ReadInteger(row.iRequirement);
        m_rows.push_back(row);
    }
    // Three rows make a task and nine make a floor, so 90 rows give 30 tasks and 10 floors. The
    // division drops an incomplete group.
    const int rows = static_cast<int>(m_rows.size());
    m_iTaskNum = rows / kDifficulties;
    m_iFloorNum = rows / (kDifficulties * kTasksPerFloor);
    m_vBestStars.assign(static_cast<size_t>(m_iTaskNum), 0);
}

bool CCrazyAdventureData::initializeAdventureData(const GameNet::_SAdventureInfo& record) {
    m_info = record;
    // The record is kept even when its place is outside the table; that is only logged. Task 4 on
    // the last floor is the finished state left by changeFloorAndTask, so it is not reported.
    if (taskIndex(m_info.cFloor, m_info.cTask) < 0 && !(m_info.cFloor == m_iFloorNum && m_info.cTask == 4)) {
        LOG_TRACE_INFO("initializeAdventureData", __LINE__, "adventure floor %d task %d outside the table",
                       m_info.cFloor, m_info.cTask);
    }
    return true;
}

bool CCrazyAdventureData::initializeAdventureData(const void* data, size_t size) {
    GameNet::_SAdventureInfo record;
    if (!GameNet::ReadAdventureInfo(data, size, record)) {
        LOG_TRACE_INFO("initializeAdventureData", __LINE__, "short adventure record: %zu bytes", size);
        return false;
    }
    return initializeAdventureData(record);
}

int CCrazyAdventureData::taskIndex(int floor, int task) const {
    if (floor < 1 || floor > m_iFloorNum || task < 1 || task > kTasksPerFloor) return -1;
    // Floor 2, task 3 gives 1 * 3 + 3 - 1 = 5.
    const int index = (floor - 1) * kTasksPerFloor + task - 1;
    return index < static_cast<int>(m_vBestStars.size()) ? index : -1;
}

int CCrazyAdventureData::getTaskBestStar(int floor, int task) const {
    const int index = taskIndex(floor, task);
    return index < 0 ? 0 : m_vBestStars[static_cast<size_t>(index)];
}

bool CCrazyAdventureData::setTaskBestStarByIndex(int entry, int stars) {
    if (entry < 0 || entry >= static_cast<int>(m_vBestStars.size())) return false;
    m_vBestStars[static_cast<size_t>(entry)] = stars;
    return true;
}

int CCrazyAdventureData::floorStars(int floor) const {
    int sum = 0;
    for (int task = 1; task <= kTasksPerFloor; ++task) sum += getTaskBestStar(floor, task);
    return sum;
}

const SCrazyAdventureData* CCrazyAdventureData::getCrazyAdventureData(int difficulty) const {
    const int index = taskIndex(m_info.cFloor, m_info.cTask);
    if (index < 0 || difficulty < 0 || difficulty >= kDifficulties) return nullptr;
    // The difficulties of a task are adjacent rows: index 5 with difficulty 1 is row 5 * 3 + 1 =
    // 16.
    const size_t row = static_cast<size_t>(index * kDifficulties + difficulty);
    return row < m_rows.size() ? &m_rows[row] : nullptr;
}

// task counts from 0 here, while cTask counts from 1.
int CCrazyAdventureData::getMaxStartNum(int task) const { return getTaskBestStar(m_info.cFloor, task + 1); }
int CCrazyAdventureData::getNowFloorStartNum() const { return floorStars(m_info.cFloor); }
// On floor 1 this sums floor 0, which lies outside the table, so the result is 0.
int CCrazyAdventureData::getLastFloorStartNum() const { return floorStars(m_info.cFloor - 1); }

void CCrazyAdventureData::setMaxTaskStartNum() {
    const int index = taskIndex(m_info.cFloor, m_info.cTask);
    if (index < 0) {
        LogAssert("adventure task outside the table", "setMaxTaskStartNum", __LINE__);
        return;
    }
    // The stored value is replaced without a comparison, so a lower result overwrites a higher
    // one.
    m_vBestStars[static_cast<size_t>(index)] = m_iNowTaskStar;
}

void CCrazyAdventureData::competitionMaxStartNum() {
    if (m_info.wStar > m_info.wMaxStar) m_info.wMaxStar = m_info.wStar;
}

bool CCrazyAdventureData::changeFloorAndTask() {
    if (m_info.cTask > 2) {
        // This has to precede the floor change, because the flag's bit comes from cFloor. Nine is
        // three tasks at three stars; a lower sum clears the bit, even if it was set before.
        setFloorStarFlag(getNowFloorStartNum() == 9);
        if (m_info.cFloor >= m_iFloorNum) {
            // The floor stays and task 3 becomes 4, for which taskIndex gives -1 and
            // getCrazyAdventureData null. The guard stops the byte from wrapping to 0.
            if (m_info.cTask < 255) ++m_info.cTask;
            return true;
        }
        ++m_info.cFloor;
        m_info.cTask = 1;
        return false;
    }
    ++m_info.cTask;
    return false;
}

bool CCrazyAdventureData::getFloorStarFlag() const {
    const int bit = m_info.cFloor - 1;
    return bit >= 0 && bit < 64 && ((m_info.qwFullStarFlag >> bit) & 1u);
}

void CCrazyAdventureData::setFloorStarFlag(bool flag) {
    const int bit = m_info.cFloor - 1;
    if (bit < 0 || bit >= 64) return;  // floors beyond 64 have no flag
    // The 64-bit one matters: shifting a plain int would be undefined for the higher floors.
    const uint64_t mask = uint64_t(1) << bit;
    m_info.qwFullStarFlag = flag ? (m_info.qwFullStarFlag | mask) : (m_info.qwFullStarFlag & ~mask);
}

void CCrazyAdventureData::initializePropAddValue() {
    std::fill(std::begin(m_info.adwPropAdd), std::end(m_info.adwPropAdd), 0u);
}

void CCrazyAdventureData::initializeMaxTaskStartNum() { std::fill(m_vBestStars.begin(), m_vBestStars.end(), 0); }

// Starts again at floor 1, task 1. wMaxStar and qwFullStarFlag are left as they are, so the record
// total and the full-star floors outlast the restart.
void CCrazyAdventureData::restartActivity() {
    initializePropAddValue();
    initializeMaxTaskStartNum();
    m_info.cFloor = 1;
    m_info.cTask = 1;
    m_info.wStar = 0;
    m_info.wSpendStar = 0;
    if (m_info.cRestartNum < 255) ++m_info.cRestartNum;
}

void CCrazyAdventureData::addClamped16(uint16_t& value, int delta) {
    // The sum is made in int before clamping, so 65534 + 3 is stored as 65535 instead of wrapping
    // to 1.
    value = static_cast<uint16_t>(std::clamp(static_cast<int>(value) + delta, 0, 0xFFFF));
}

void CCrazyAdventureData::setSaoDangStarNum() {
    if (taskIndex(m_info.cFloor, m_info.cTask) < 0) {
        LogAssert("adventure task outside the table", "setSaoDangStarNum", __LINE__);
        return;
    }
    m_iNowTaskStar = 3;
    // Gives three stars to the current task and the rest of its floor. Starting at task 2 makes
    // two passes, adds 6 to wStar and ends with cTask at 3.
    for (int task = m_info.cTask; task <= kTasksPerFloor; ++task) {
        addClamped16(m_info.wStar, 3);
        m_vBestStars[static_cast<size_t>(taskIndex(m_info.cFloor, task))] = 3;
        competitionMaxStartNum();
        if (g_pSevenDayUIData) g_pSevenDayUIData->addSevenDayTypeProgress(kAdventureStarProgressKind, 3);
        if (g_pLimitUiData) g_pLimitUiData->addLimitProgress(kAdventureStarProgressKind, 3);
        // cTask stops at 3, so judgeNextFloor holds and changeFloorAndTask can still record the
        // star flag and move to the next floor.
        if (task < kTasksPerFloor) m_info.cTask = static_cast<uint8_t>(task + 1);
    }
}

bool CCrazyAdventureData::addPropAddValue(int kind, uint32_t value, int cost) {
    if (kind < 0 || kind >= kPropKinds || cost < 0) {
        LogAssert("adventure bonus kind out of range", "addPropAddValue", __LINE__);
        return false;
    }
    // Bonuses of one kind add up. Spending raises wSpendStar and leaves wStar alone, so 20 earned
    // and 6 spent leave 14 in getAvailableStarNum.
    m_info.adwPropAdd[kind] += value;
    addClamped16(m_info.wSpendStar, cost);
    return true;
}

Data::CHero* CCrazyAdventureData::getDeckHeroByPos(unsigned short pos) const {
    return Data::PlayerLink().GetDeckHero(pos);
}

void CCrazyAdventureData::ReleaseLoginData() {
    m_info = GameNet::_SAdventureInfo{};
    // Zeroes the entries but keeps the array's length, so the next role's stars can be stored
    // without reading the table again.
    initializeMaxTaskStartNum();
    m_iNowTaskStar = 0;
}

void CCrazyAdventureAddBuffData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SCrazyAdventureAddBuffData row;
        ReadInteger(row.iCost);
        for (int& v : row.aiValue) ReadInteger(v);
        m_rows.add(row, row.iCost);
    }
}

const SCrazyAdventureAddBuffData* CCrazyAdventureAddBuffData::getCrazyAdventureAddBuffData(int cost) const {
    const SCrazyAdventureAddBuffData* row = m_rows.find(cost);
    if (!row) LogAssert(nullptr, "getCrazyAdventureAddBuffData", __LINE__);
    return row;
}

}  // namespace Dunmarrow
