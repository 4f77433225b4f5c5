/*
 * Loads the achievement and growth-plan tables and judges progress against the player's current
 * values. Achievement rows keep their own state, and each of the sixteen groups is a range of
 * adjacent rows with one current row. The server's word marks received rows through
 * UpdateCompletion, while the refresh and gift checks recompute only the first row of a group not
 * yet received. The shown list reads the stored current rows without recomputing, so one of those
 * updates must run first. The growth plan stores no progress: it tests the player's level, fund
 * flag and bit word at each call.
 */
#include "Data/doc/AchieveData.h"

#include <limits>

#include "Core/Logger.h"
#include "Data/doc/PlayerLink.h"

namespace Dunmarrow {

// ---- one achievement ----

int strAchieveItem::doneValue() const {
    const int64_t done = Data::PlayerLink().GetDoneValByType(iGroup, iParameter);
    // The player's value is 64-bit; clamping keeps a huge total at the int limit instead of
    // wrapping to a negative number that would look like no progress.
    if (done > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (done < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(done);
}

// Completion latches: once the state leaves open, the done value is no longer read, so a later
// drop cannot undo it.
int strAchieveItem::calcAchieveStatus() {
    if (iState != STATE_OPEN) return iTarget;
    const int done = doneValue();
    // In the lower-is-better group 0 means no value yet, so it must not pass as the best result.
    // With target 10, done 7 completes, done 12 does not, and done 0 falls to the ordinary test, 0
    // >= 10, which fails.
    const bool completed = iGroup == kLowerIsBetterGroup && done != 0 ? done <= iTarget : done >= iTarget;
    if (completed) {
        iState = STATE_COMPLETED;
        return iTarget;
    }
    return done;
}

// Can also move an open row to completed, so asking for the percentage changes state just as
// calcAchieveStatus does.
int strAchieveItem::GetPercent() {
    if (iState != STATE_OPEN) return 100;
    const int done = doneValue();
    if (iGroup == kLowerIsBetterGroup) {
        // No value yet means no progress, not more than full.
        if (done == 0) return 0;
        if (done <= iTarget) {
            iState = STATE_COMPLETED;
            return 100;
        }
        // Each unit above the target costs one percent: target 10 and done 35 gives 75, and
        // anything more than 100 above gives 0. The 64-bit difference cannot overflow.
        const int64_t d = static_cast<int64_t>(done) - iTarget;
        return d > 100 ? 0 : static_cast<int>(100 - d);
    }
    // Multiplying in 64 bits keeps large values from overflowing; done 30 of 40 gives 3000 / 40 =
    // 75. Zero or negative progress shows 0, and the result stays below 100 until the target is
    // reached.
    if (done < iTarget) return iTarget > 0 && done > 0 ? static_cast<int>(static_cast<int64_t>(done) * 100 / iTarget) : 0;
    iState = STATE_COMPLETED;
    return 100;
}

bool strAchieveItem::BeGetGifts() {
    if (iState == STATE_RECEIVED) return false;
    if (iState == STATE_COMPLETED) return true;
    calcAchieveStatus();
    return iState == STATE_COMPLETED;
}

// ---- the achievement table ----

void CAchieveBaseDataList::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    // An end of -1 becomes 0 after the final increment, so a group without rows has the empty
    // range 0 to 0.
    for (int g = 0; g < kGroupCount; ++g) {
        m_aiStart[g] = 0;
        m_aiEnd[g] = -1;
        m_aiCurrent[g] = -1;
    }
    // Starting at 0 is right for a table that opens with group 0, whose start is already 0.
    int previousGroup = 0;
    for (int r = 0; r < GetRowNum(); ++r) {
        strAchieveItem row;
        ReadInteger(row.iId);
        ReadInteger(row.iGroup);
        ReadInteger(row.iBit);
        ccReadString2Charbuffer(row.szName);
        ccReadString2Charbuffer(row.szDescription);
        ReadInteger(row.iParameter);
        ccReadString2Charbuffer(row.szText);
        ReadInteger(row.iTarget);
        for (int& v : row.aiAwardKind) ReadInteger(v);
        for (int& v : row.aiAwardId) ReadInteger(v);
        for (int& v : row.aiAwardCount) ReadInteger(v);
        row.iState = strAchieveItem::STATE_OPEN;
        const int index = m_rows.size();
        // Ids are expected to run 1, 2, 3 in file order; a mismatch is reported but the row is
        // still stored.
        if (row.iId != index + 1) LogAssert(nullptr, "readBuffer", __LINE__);
        m_rows.push(row);
        // A group outside the sixteen keeps its place in the array but joins no group.
        if (!validGroup(row.iGroup)) {
            LogAssert("achievement group out of range", "readBuffer", __LINE__);
            continue;
        }
        // A change of group opens a new range, so the rows of a group must be adjacent: if a group
        // resumes later in the file, its start moves to the later run.
        if (row.iGroup != previousGroup) m_aiStart[row.iGroup] = index;
        m_aiEnd[row.iGroup] = index;  // last row for now
        previousGroup = row.iGroup;
    }
    // Turns the last index into an exclusive end: rows 4 to 6 are kept as start 4, end 7.
    for (int g = 0; g < kGroupCount; ++g) m_aiEnd[g] += 1;
}

strAchieveItem* CAchieveBaseDataList::GetAchieveIdx(int n) {
    strAchieveItem* row = m_rows.byNumber(n);
    if (!row) LogAssert(nullptr, "GetAchieveIdx", __LINE__);
    return row;
}

// Later rows of a group stay out of play until the earlier ones are received, because callers
// evaluate only the row found here.
strAchieveItem* CAchieveBaseDataList::firstNotReceived(int group) {
    for (int i = m_aiStart[group]; i < m_aiEnd[group]; ++i) {
        strAchieveItem* row = m_rows.at(i);
        if (row && row->iGroup == group && !row->HasReceivedGifts()) return row;
    }
    return nullptr;
}

// The top byte selects the group and the low bits mark received rows: 0x0300000000000005 is group
// 3 with bits 0 and 2 received. Bits only add received states; clearing them is left to
// ReleaseLoginData.
void CAchieveBaseDataList::UpdateCompletion(uint64_t value) {
    const int group = static_cast<int>(value >> 56);
    if (!validGroup(group)) {
        LogAssert("achievement group out of range", "UpdateCompletion", __LINE__);
        return;
    }
    int current = -1;
    for (int i = m_aiStart[group]; i < m_aiEnd[group]; ++i) {
        strAchieveItem* row = m_rows.at(i);
        if (!row || row->iGroup != group) continue;
        // Bits 56..63 carry the group; a row bit there or outside the word is never set.
        const bool set = row->iBit >= 0 && row->iBit < 56 && ((value >> row->iBit) & 1u);
        if (set)
            row->ReceivedGift();
        else if (current < 0)
            current = i;
    }
    // With every row received, the last one stays current so the group can still be shown; an
    // empty group gets -1.
    if (current < 0) current = m_aiEnd[group] > m_aiStart[group] ? m_aiEnd[group] - 1 : -1;
    m_aiCurrent[group] = current;
    if (strAchieveItem* row = m_rows.at(current)) row->calcAchieveStatus();
}

void CAchieveBaseDataList::RefreshCompletion(int group) {
    if (!validGroup(group)) return;
    strAchieveItem* row = firstNotReceived(group);
    if (row) {
        row->calcAchieveStatus();
        // Pointer distance from the first row gives the index, which relies on the rows lying in
        // one contiguous block.
        m_aiCurrent[group] = static_cast<int>(row - &*m_rows.begin());
    } else {
        m_aiCurrent[group] = m_aiEnd[group] > m_aiStart[group] ? m_aiEnd[group] - 1 : -1;
    }
}

void CAchieveBaseDataList::RefreshAllCompletion() {
    for (int g = 0; g < kGroupCount; ++g) RefreshCompletion(g);
}

// Evaluates the row as a side effect but leaves the group's current index alone.
bool CAchieveBaseDataList::HasGift(int group) {
    if (!validGroup(group)) return false;
    strAchieveItem* row = firstNotReceived(group);
    if (!row) return false;
    row->calcAchieveStatus();
    return row->iState == strAchieveItem::STATE_COMPLETED;
}

bool CAchieveBaseDataList::HasGifts() {
    for (int g = 0; g < kGroupCount; ++g) {
        if (HasGift(g)) return true;
    }
    return false;
}

strAchieveItem* CAchieveBaseDataList::GetCurrentItem(int group) {
    return validGroup(group) ? m_rows.at(m_aiCurrent[group]) : nullptr;
}

// Walks the groups once per state, giving claimable rows first, then open, then received, in group
// order within each. The pointers refer into the row array, so a reload of the table invalidates
// them.
void CAchieveBaseDataList::GetShowAchieveInfo(std::vector<strAchieveItem*>& list) {
    list.clear();
    static const int kOrder[] = {strAchieveItem::STATE_COMPLETED, strAchieveItem::STATE_OPEN,
                                 strAchieveItem::STATE_RECEIVED};
    for (int state : kOrder) {
        for (int g = 0; g < kGroupCount; ++g) {
            strAchieveItem* row = GetCurrentItem(g);
            if (row && row->iState == state) list.push_back(row);
        }
    }
}

// The group ranges describe the table and are kept. With the current indexes at -1, no group has a
// current row until the next update or refresh.
void CAchieveBaseDataList::ReleaseLoginData() {
    for (strAchieveItem& row : m_rows) row.iState = strAchieveItem::STATE_OPEN;
    for (int& c : m_aiCurrent) c = -1;
}

// ---- growth plan ----

void CGrowUpData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SGrowUpData row;
        ReadInteger(row.iId);
        ReadInteger(row.iLevel);
        ReadInteger(row.iReward);
        m_rows.add(row, row.iId);
    }
}

const SGrowUpData* CGrowUpData::GetGrowUpDataByID(int id) const {
    const SGrowUpData* row = m_rows.find(id);
    if (!row) LogAssert(nullptr, "GetGrowUpDataByID", __LINE__);
    return row;
}

// One bit covers five levels: level 10 uses bit 2, and so would 12. Level 160 gives bit 32,
// outside the word. The sign test is needed because -3 / 5 is 0 and would pass as a valid bit.
bool CGrowUpData::bitSet(uint32_t bits, int level) {
    const int bit = level / 5;
    // A level beyond the 32-bit word has no bit: it counts as taken so it is never offered.
    if (level < 0 || bit >= 32) return true;
    return (bits >> bit) & 1u;
}

bool CGrowUpData::IsCanReceive() const {
    const Data::IPlayerLink& player = Data::PlayerLink();
    if (!player.GetGameFlag(kFundBoughtFlag)) return false;
    const uint32_t bits = player.GetGrowUpBits();
    // The loop starts at 1, so the first row never counts as an offer; IsGrowUpOver skips it too.
    for (int i = 1; i < m_rows.size(); ++i) {
        const SGrowUpData* row = m_rows.at(i);
        if (row->iLevel <= player.GetLevel() && !bitSet(bits, row->iLevel)) return true;
    }
    return false;
}

// One row that is unreached or untaken is enough for false. With fewer than two rows nothing is
// tested and the answer is true, even without the fund.
bool CGrowUpData::IsGrowUpOver() const {
    const Data::IPlayerLink& player = Data::PlayerLink();
    const bool bought = player.GetGameFlag(kFundBoughtFlag);
    const uint32_t bits = player.GetGrowUpBits();
    for (int i = 1; i < m_rows.size(); ++i) {
        const SGrowUpData* row = m_rows.at(i);
        if (player.GetLevel() < row->iLevel || !bought || !bitSet(bits, row->iLevel)) return false;
    }
    return true;
}

}  // namespace Dunmarrow
