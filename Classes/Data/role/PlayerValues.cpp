// The role values of the player: setters with the change mask, level-up, VIP, achievements.
#include "Data/role/Player.h"

#include "Core/Logger.h"
#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/DailyTaskData.h"
#include "Data/role/Hero.h"
#include "Data/role/PlayerHooks.h"
#include "Data/role/RoleTables.h"

#include <algorithm>

namespace Dunmarrow {
namespace Data {

// Stamina granted by the latest calcLevelUpPro call, summed over the levels gained; 0 when that
// call gained none.
int g_iLvUpAddTiLi = 0;

namespace {
// Progress kinds that the seven-day carnival and the limited activities count.
constexpr int kProgressDiamondSpent = 12;
constexpr int kProgressGoldSpent = 13;
constexpr int kProgressGoldGained = 15;
constexpr int kProgressCharge = 17;

// Each receiver is skipped while its pointer is null, and an amount reported at that time is not
// kept for later.
void ReportProgress(int kind, int amount) {
    if (g_pSevenDayUIData) g_pSevenDayUIData->addSevenDayTypeProgress(kind, amount);
    if (g_pLimitUiData) g_pLimitUiData->addLimitProgress(kind, amount);
}
}  // namespace

// A value above kMaxTili is cut to it, and the mask bit is raised only when the stored number
// really changes.
void CPlayer::SetCurTili(uint32_t value) {
    const uint32_t capped = std::min(value, kMaxTili);
    if (capped != m_sPlayerData.dwTili) m_iChangeMask |= PCM_TILI;
    m_sPlayerData.dwTili = capped;
}

void CPlayer::AddCurTili(int amount) {
    // Worked in 64 bits so a large gain cannot wrap below the cap.
    int64_t v = static_cast<int64_t>(m_sPlayerData.dwTili) + amount;
    // Both ends matter because amount may be negative: 10 plus -30 gives -20, stored as 0. A
    // balance already above kMaxTili is pulled down to it, even by an amount of 0.
    v = std::clamp<int64_t>(v, 0, kMaxTili);
    if (static_cast<uint32_t>(v) != m_sPlayerData.dwTili) m_iChangeMask |= PCM_TILI;
    m_sPlayerData.dwTili = static_cast<uint32_t>(v);
}

// Spending stops at 0. Unlike AddCurTili this does not apply kMaxTili, so a balance above the cap
// keeps what is left after the spend.
void CPlayer::DecCurTili(int amount) {
    int64_t v = static_cast<int64_t>(m_sPlayerData.dwTili) - amount;
    if (v < 0) v = 0;
    if (v > UINT32_MAX) v = UINT32_MAX;
    if (static_cast<uint32_t>(v) != m_sPlayerData.dwTili) m_iChangeMask |= PCM_TILI;
    m_sPlayerData.dwTili = static_cast<uint32_t>(v);
}

// The difference is reported before the old balance is overwritten: setting 300 over 500 reports
// 200 spent. An equal value takes the gained branch with an amount of 0.
void CPlayer::SetCurGold(uint32_t value) {
    const uint32_t gold = m_sPlayerData.dwGold;
    if (value < gold)
        ReportProgress(kProgressGoldSpent, static_cast<int>(gold - value));
    else
        ReportProgress(kProgressGoldGained, static_cast<int>(value - gold));
    m_sPlayerData.dwGold = value;
    m_iChangeMask |= PCM_GOLD;
}

// Only a drop counts as progress; a rise is stored and flagged without a report.
void CPlayer::SetCurDiamond(uint32_t value) {
    if (value < m_sPlayerData.dwDiamond)
        ReportProgress(kProgressDiamondSpent, static_cast<int>(m_sPlayerData.dwDiamond - value));
    m_sPlayerData.dwDiamond = value;
    m_iChangeMask |= PCM_DIAMOND;
}

// Returns the total from before the addition: with 100 stored and 30 added, 130 is kept and 100
// comes back.
uint32_t CPlayer::AddCumulativeCharge(uint32_t amount) {
    ReportProgress(kProgressCharge, static_cast<int>(amount));
    const uint32_t old = m_sPlayerData.dwCumulativeCharge;
    m_sPlayerData.dwCumulativeCharge = old + amount;
    return old;
}

// Only stores the sum; turning experience into levels is left to calcLevelUpPro.
void CPlayer::AddExp(uint32_t amount) {
    m_sPlayerData.dwExp += amount;
    m_iChangeMask |= PCM_EXP;
}

void CPlayer::SetExp(uint32_t value) {
    m_sPlayerData.dwExp = value;
    m_iChangeMask |= PCM_EXP;
}

void CPlayer::SetLevel(uint16_t level) {
    const uint16_t old = m_sPlayerData.wLevel;
    // Stored before the hooks run, so any of them that reads the player's level gets the new one.
    m_sPlayerData.wLevel = level;
    m_iChangeMask |= PCM_LEVEL;
    // An equal or lower level is stored and flagged, but triggers none of the level-up work below.
    if (level <= old) return;
    PlayerHooks().OnLevelUp(level);
    CEveryDayUIData::SharedBaseData()->changeEveryDataByPlayerLvUp();
    UpdatePlayerLevelRow();
    PlayerHooks().RefreshDeckLockForLvlUp();
    // The hero in deck slot 0 takes the player's own level; an empty slot is skipped.
    if (m_pDeck[0]) m_pDeck[0]->SetLevel(level);
}

// Spends the stored experience on one level row after another until the rest is too small. If
// levels 5 and 6 need 100 and 150, then 270 experience at level 5 ends at level 7 with 20 left.
// Both outputs are set in every case, and equal values mean that no level was gained.
void CPlayer::calcLevelUpPro(uint16_t& oldLevel, uint16_t& newLevel) {
    oldLevel = newLevel = m_sPlayerData.wLevel;
    g_iLvUpAddTiLi = 0;
    uint32_t exp = m_sPlayerData.dwExp;
    int gain = 0;
    // Exact rows only: the lookup's first-row answer above the top would go round again.
    while (newLevel < UINT16_MAX) {
        const SPlayerBaseData* row = PlayerLevelRowInTable(newLevel);
        const uint32_t need = PlayerLevelExpToNext(row);
        // A need of 0 stands for a row without a usable cost; without that test such a level would
        // be passed for free.
        if (!row || need == 0 || exp < need) break;
        ++newLevel;
        exp -= need;
        // The row was read before the increment, so the stamina comes from the level being left,
        // not the one reached.
        gain += PlayerLevelTiliOnLevelUp(row);
    }
    if (newLevel > oldLevel) {
        // Holds the full sum, while AddCurTili below may credit less because of its cap. SetLevel
        // runs once with the final level, so a jump over several levels reaches its hooks as a
        // single call.
        g_iLvUpAddTiLi = gain;
        SetLevel(newLevel);
        SetExp(exp);
        AddCurTili(gain);
    }
}

// Walks up from row 1 to the first threshold that the charge total misses and takes the level
// below it. With thresholds 10, 50 and 100 and a total of 60, row 3 is missed and the level
// becomes 2. A level already at or above the row count is left alone.
void CPlayer::SetGrowUpVipLevel() {
    const int n = VipRowCount();
    if (m_sPlayerData.wVipLevel >= n) return;
    // Row c is checked before the top is taken, so a total short of the last row's threshold
    // stays one level below it.
    for (int c = 1;; ++c) {
        // A missing row is stepped over; it neither ends the walk nor counts as a missed
        // threshold.
        if (VipRowExists(c) && m_sPlayerData.dwVipChargeTotal < VipChargeThreshold(c)) {
            m_sPlayerData.wVipLevel = static_cast<uint16_t>(c - 1);
            return;
        }
        if (c >= n) {
            m_sPlayerData.wVipLevel = static_cast<uint16_t>(n);
            return;
        }
    }
}

void CPlayer::SetAuguryLeftTime() {
    if (m_sPlayerData.wVipLevel < VipRowCount()) {
        // The table holds minutes and the player holds seconds, so 30 gives a cap of 1800. A
        // negative entry counts as 0, since the unsigned cast would otherwise make it huge.
        const uint32_t cap = 60u * static_cast<uint32_t>(std::max(0, VipAuguryMinutes(m_sPlayerData.wVipLevel)));
        m_sPlayerData.dwAuguryLeftTime = std::min(m_sPlayerData.dwAuguryLeftTime, cap);
    }
    PlayerHooks().UpdateAuguryTime();
}

void CPlayer::SetAuguryInitTime(uint32_t seconds) { m_sPlayerData.dwAuguryLeftTime = seconds; }
void CPlayer::setMonthlyCardDays(uint8_t days) { m_sPlayerData.byMonthCardDays = days; }

void CPlayer::setFeeRewardTag(uint16_t tag) {
    m_sPlayerData.wFeeRewardTag = tag;
    PlayerHooks().RefreshFirstChargeState();
}

void CPlayer::SetCZSuccessionDays(uint16_t days) {
    const bool changed = m_sPlayerData.wCZSuccessionDays != days;
    m_sPlayerData.wCZSuccessionDays = days;
    // Runs after the new value is stored, and not at all when the same number arrives again.
    if (changed) PlayerHooks().RefreshCZSuccessionButtons();
}

std::tm CPlayer::GetLoginTime() const {
    std::time_t t = static_cast<std::time_t>(m_sPlayerData.dwLoginTime);
    std::tm out{};
    // Breaks the time down in UTC and writes into the local struct, so no static buffer is shared
    // between threads.
    gmtime_r(&t, &out);
    return out;
}

// The price is one more than the revive count, at most 5: a count of 2 costs 3, and 4 or more
// costs 5. It is 0 only while both the mark and the count are 0.
unsigned CPlayer::getReviveDimond() const {
    if (m_sPlayerData.byWorldBossMark == 0 && m_sPlayerData.byWorldBossReviveNum == 0) return 0;
    return std::min(5u, static_cast<unsigned>(m_sPlayerData.byWorldBossReviveNum) + 1u);
}

bool CPlayer::hasReviveDimond() const { return m_sPlayerData.dwDiamond >= getReviveDimond(); }

// Other kinds are ignored here and read as 0 in GetAchieveServerData, so a new kind has to be
// added to both switches.
void CPlayer::AddAchieveServerData(uint32_t amount, int kind) {
    switch (kind) {
        case 2: m_sPlayerData.dwAchieve2 += amount; break;
        case 3: m_sPlayerData.dwAchieve3 += amount; break;
        case 10: m_sPlayerData.dwAchieve10 += amount; break;
        default: break;
    }
}

uint32_t CPlayer::GetAchieveServerData(int kind) const {
    switch (kind) {
        case 2: return m_sPlayerData.dwAchieve2;
        case 3: return m_sPlayerData.dwAchieve3;
        case 10: return m_sPlayerData.dwAchieve10;
        default: return 0;
    }
}

// The threshold is used only by kinds 8, 9 and 11 to 14, where the bag filters by it and the
// answer is the number of matches. The other kinds return a stored or computed value directly.
int64_t CPlayer::GetDoneValByType(int kind, int threshold) const {
    switch (kind) {
        case 0: return m_sPlayerData.wLevel;
        case 1: return static_cast<uint32_t>(m_sPlayerData.qwMaxGold);
        case 2: case 3: case 10: return GetAchieveServerData(kind);
        case 4: return GetWholeDeckHeroBattleVal();
        case 5: case 6: return ChapterStarTotal(kind);
        case 7: return CrazyAdventureMaxStars();
        case 8: case 9: {
            std::vector<CEquip*> pieces;
            m_Bag.GetEquipInBagForPro(pieces, threshold, kind);
            return static_cast<int64_t>(pieces.size());
        }
        case 11: case 12: case 13: case 14: {
            std::vector<CHero*> heroes;
            m_Bag.GetHeroInBagForPro(heroes, threshold, kind);
            return static_cast<int64_t>(heroes.size());
        }
        case 15: return m_sPlayerData.iArenaRank;
        default: return 0;
    }
}

}  // namespace Data
}  // namespace Dunmarrow
