// Flag sets of the role record and the red-dot queries built on them.
#include "Data/role/Player.h"

#include "Data/login/LoginValues.h"
#include "Data/role/AllianceMember.h"
#include "Data/role/Friend.h"
#include "Data/role/PlayerHooks.h"
#include "Data/role/RoleTables.h"

namespace Dunmarrow {
namespace Data {

namespace {
// The range follows the width of the word passed in, so one helper serves the 8-, 32- and 64-bit
// sets. Clearing bit 2 of 5 leaves 1.
template <typename Word>
void SetBit(Word& word, int bit, bool on) {
    constexpr int kBits = static_cast<int>(sizeof(Word) * 8);
    if (bit < 0 || bit >= kBits) return;
    // The 1 has the word's own type, so a high bit of a 64-bit set is not shifted out of an int;
    // the cast narrows small words back after promotion.
    const Word mask = static_cast<Word>(Word{1} << bit);
    word = on ? static_cast<Word>(word | mask) : static_cast<Word>(word & ~mask);
}
}  // namespace

// The readers state their width by hand while SetBit takes it from the field, so a change to a
// field's type must be matched here.
bool CPlayer::GetGameFlag(int flag) const { return BitOf(m_sPlayerData.qwGameFlags, flag, 64); }
void CPlayer::SetGameFlag(int flag, bool on) { SetBit(m_sPlayerData.qwGameFlags, flag, on); }
bool CPlayer::GetVipGifBagFlag(int bit) const { return BitOf(m_sPlayerData.dwVipGiftBits, bit, 32); }
void CPlayer::SetVipGifgBagFlag(int bit, bool on) { SetBit(m_sPlayerData.dwVipGiftBits, bit, on); }
bool CPlayer::GetCZSuccessionFlag(int bit) const { return BitOf(m_sPlayerData.byCZSuccessionBits, bit, 8); }
void CPlayer::SetCZSuccessionFlag(int bit, bool on) { SetBit(m_sPlayerData.byCZSuccessionBits, bit, on); }
bool CPlayer::IsTheAllianceFlagTrue(int bit) const { return BitOf(m_sPlayerData.byGuildBoxBits, bit, 8); }
// The arguments are in the reverse order of the other setters. Swapped ones still compile, because
// bool and int convert to each other.
void CPlayer::SetAllianceFlag(bool on, int bit) { SetBit(m_sPlayerData.byGuildBoxBits, bit, on); }
bool CPlayer::GetPlotCompetitionFlag(int bit) const { return BitOf(m_sPlayerData.byPlotCompetitionBits, bit, 8); }
void CPlayer::SetPlotCompetitionFlag(int bit, bool on) { SetBit(m_sPlayerData.byPlotCompetitionBits, bit, on); }

// With 7 rows, 7 days or more is over, 6 days is over only once the award flag is set, and 5 days
// is not over whatever the flag says.
bool CPlayer::IsOpenServerAwardOver() const {
    const int n = OpeningAwardRowCount();
    const int days = m_sPlayerData.byOpenServerAwardDays;
    if (days >= n) return true;
    if (days == n - 1) return GetGameFlag(EGF_OPEN_SERVER_AWARD);
    return false;
}

bool CPlayer::IsTheTimeLimitEventGiftAvailable(int page) const {
    if (page == 6) {
        if (m_sPlayerData.iPlotCompetitionLeftTime == 0) return false;
        const int limit = BigChapterOf(static_cast<int>(g_PassMissionInfo.dwStoryId));
        const int rows = PlotCompetitionAwardCount();
        for (int i = 0; i < rows; ++i) {
            if (GetPlotCompetitionFlag(i)) continue;
            // A row whose flag is clear counts while its count is below its threshold and its
            // chapter lies before the current one: with a limit of 3, only rows 0 and 1 can
            // qualify.
            if (GetPlotCompetitionCount(i) < PlotCompetitionAwardThreshold(i) && i + 1 < limit) return true;
        }
        return false;
    }
    if (page == 7) {
        if (m_sPlayerData.iCZSuccessionLeftTime == 0) return false;
        const int rows = ChargeSuccessionAwardCount();
        const int days = m_sPlayerData.wCZSuccessionDays;
        for (int i = 0; i < rows; ++i) {
            if (GetCZSuccessionFlag(i)) continue;
            // Row 0 follows its own rule: with 8 rows it opens at exactly 7 days, whereas row 3
            // opens from 3 days on.
            if (i > 0 ? days >= i : days == rows - 1) return true;
        }
        return false;
    }
    return false;
}

// The first source with something to collect answers true, and the later ones are not asked. The
// achievements decide only when all the others have nothing.
bool CPlayer::IsEveryDayGiftsAvaiable() const {
    constexpr int kAchieveUnlock = 0;
    constexpr int kAuguryUnlock = 3;
    if (!GetGameFlag(EGF_SIGN_IN)) return true;
    // The flag needs its own test because before the last day IsOpenServerAwardOver stays false
    // even when the flag is set.
    if (!IsOpenServerAwardOver() && !GetGameFlag(EGF_OPEN_SERVER_AWARD)) return true;
    if (!GetGameFlag(EGF_MONTH_CARD) && m_sPlayerData.byMonthCardDays != 0) return true;
    const int window = PlayerHooks().CurrentPrayWindow();
    // The range test rejects -1, meaning no window, and keeps the sum within the three pray flags;
    // a window of 3 would read bit 11, which belongs to another flag.
    if (window >= 0 && window < 3 && !GetGameFlag(EGF_PRAY_0 + window)) return true;
    if (IsTheTimeLimitEventGiftAvailable(6) || IsTheTimeLimitEventGiftAvailable(7)) return true;
    // An augury is ready when some are left and the wait counted down by updateCZSuccessionTime
    // has reached 0.
    if (m_sPlayerData.wLevel >= LevelLimit(kAuguryUnlock) && m_sPlayerData.cAuguryCount > 0 &&
        m_sPlayerData.dwAuguryLeftTime == 0)
        return true;
    return m_sPlayerData.wLevel >= LevelLimit(kAchieveUnlock) && AchievementHasGifts();
}

// Bits 0, 1 and 2 stand for 100, 200 and 300 points. With 250 points, a clear bit 1 gives true;
// with bits 0 and 1 set the answer is false, as 300 is not reached.
bool CPlayer::IsOneAllianceDonateGiftFlagRed() const {
    const uint32_t points = m_sAllianceData.GetDonatePoints();
    for (int i = 0; i < 3; ++i)
        if (!IsTheAllianceFlagTrue(i) && points >= 100u * static_cast<uint32_t>(i + 1)) return true;
    return false;
}

// A pending application is enough by itself; the bag is asked only when there is none.
bool CPlayer::IsThereNewMsgForFriend() const { return m_iApplicationNum > 0 || m_Bag.HasFriendInfoFlag(9); }

// Without an own member object both rank queries answer false.
bool CPlayer::IsToAlliancePresident() const { return m_pOwnMember && m_pOwnMember->GetRank() == 1; }
bool CPlayer::IsToAllianceVicePresident() const { return m_pOwnMember && m_pOwnMember->GetRank() == 2; }
bool CPlayer::IsThereOneHeroAvailableToPeiYang() const { return m_Bag.IsThereOneHeroAvailableToPeiYang(); }
bool CPlayer::HasFriendInfoFlag(int flags) const { return m_Bag.HasFriendInfoFlag(flags); }

// Extra-charge steps are 1-based (entry step - 1): single 1..15, cumulative 1..7; the readers
// never answer for the last entry of either list.
int32_t CPlayer::GetEachExtraChargeTime(int step) const {
    // A step out of range reads 0, so callers cannot tell it from an entry whose time has run out.
    return step >= 1 && step < 16 ? m_sPlayerData.sExtraCharge.sEach[step - 1].iEndLeft : 0;
}
int32_t CPlayer::GetTotalExtraChargeTime(int step) const {
    return step >= 1 && step < 8 ? m_sPlayerData.sExtraCharge.sTotal[step - 1].iEndLeft : 0;
}
bool CPlayer::IsGotEachExtraCharge(int step, int bit) const {
    // The step is tested before it is used, so step 0 never indexes entry -1.
    return step >= 1 && step < 16 && BitOf(m_sPlayerData.sExtraCharge.sEach[step - 1].dwReceived, bit, 32);
}
bool CPlayer::IsGotTotalExtraCharge(int step, int bit) const {
    return step >= 1 && step < 8 && BitOf(m_sPlayerData.sExtraCharge.sTotal[step - 1].dwReceived, bit, 32);
}
bool CPlayer::IsCompleteEachExtraCharge(int step, int bit) const {
    return step >= 1 && step < 16 && BitOf(m_sPlayerData.sExtraCharge.sEach[step - 1].dwComplete, bit, 32);
}
bool CPlayer::IsCompleteTotalExtraCharge(int step, int bit) const {
    return step >= 1 && step < 8 && BitOf(m_sPlayerData.sExtraCharge.sTotal[step - 1].dwComplete, bit, 32);
}

// Takes a 0-based index, unlike the step readers above, and covers the whole list: step 4 is index
// 3. The answer is as fresh as the last updateExtraChargeData call.
bool CPlayer::IsEachExtraChargeActive(int index) const { return index >= 0 && index < 16 && m_byEachActive[index]; }
bool CPlayer::IsTotalExtraChargeActive(int index) const { return index >= 0 && index < 8 && m_byTotalActive[index]; }

}  // namespace Data
}  // namespace Dunmarrow
