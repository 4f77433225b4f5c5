// The player's per-frame clocks and the change-mask flush.
//
// Two kinds of step: most clocks fire when their accumulator exceeds one second (and restart
// at 0, dropping the rest); the jewel-summon and skill-point clocks fire when it reaches one.
#include "Data/role/Player.h"

#include "Data/doc/GroceryShopData.h"

#include "Data/role/PlayerHooks.h"
#include "Data/role/RoleTables.h"

#include <cstring>

namespace Dunmarrow {
namespace Data {

namespace {
// Shared by the whole process and never reset with a login's data.
float s_fJewelAcc = 0.f;
float s_fSkillAcc = 0.f;

// Counts a signed countdown down by one; true when it reached 0 with this step.
bool CountDown(int32_t& seconds) {
    // A countdown already at zero or below returns false, so the end is reported by one call only,
    // the step from 1 to 0.
    if (seconds <= 0) return false;
    --seconds;
    return seconds == 0;
}
}  // namespace

// Runs once per frame and does nothing until the ready state is 1. The flush in updatePropertyShow
// comes after the skill-point clock, so a second counted there is shown in the same frame; a
// change flagged after the flush waits for the next one.
void CPlayer::updateGameTime(float dt) {
    if (m_iReady != 1) return;
    updateCZSuccessionTime(dt);
    updateFriendCardTime(dt);
    updateMonthlyCardTime(dt);
    updateSkillPointsTime(dt);
    updateTiliTime(dt);
    updatePropertyShow();
    updateGroceryShopTime(dt);
    updatePvPTime(dt);
}

// One accumulator drives both event countdowns, the augury wait and the extra charges, so they
// step together. A long frame still counts as a single second: a dt of 3.5 takes 1 from each.
void CPlayer::updateCZSuccessionTime(float dt) {
    m_fSecondAcc += dt;
    if (m_fSecondAcc <= 1.0f) return;
    m_fSecondAcc = 0.f;
    IPlayerHooks& hooks = PlayerHooks();
    if (m_sPlayerData.iCZSuccessionLeftTime > 0) {
        // The time display is called after the decrement, so it also sees the final 0 before the
        // page is removed.
        const bool ended = CountDown(m_sPlayerData.iCZSuccessionLeftTime);
        hooks.ShowCZSuccessionTime();
        if (ended) hooks.RemoveEventPage(7);
    }
    if (m_sPlayerData.iPlotCompetitionLeftTime > 0) {
        const bool ended = CountDown(m_sPlayerData.iPlotCompetitionLeftTime);
        hooks.ShowPlotCompetitionTime();
        if (ended) hooks.RemoveEventPage(6);
    }
    // The wait stands still while the augury count is 0, and the test for zero keeps the decrement
    // from going past it.
    if (m_sPlayerData.cAuguryCount > 0 && m_sPlayerData.dwAuguryLeftTime != 0) {
        --m_sPlayerData.dwAuguryLeftTime;
        hooks.UpdateAuguryTime();
    }
    // The data step must come first: it saves the previous steps and finds the current ones, which
    // the layer step then compares.
    updateExtraChargeData(1);
    updateExtraChargeLayer(false);
}

void CPlayer::updateFriendCardTime(float dt) {
    if (m_sPlayerData.iFreeJewelCountDown <= 0) return;
    s_fJewelAcc += dt;
    if (s_fJewelAcc < 1.0f) return;
    s_fJewelAcc = 0.f;
    --m_sPlayerData.iFreeJewelCountDown;
    PlayerHooks().RefreshJewelTime();
}

// Takes the frame time straight off the countdown, so no fraction is lost here. The first test
// makes the expiry happen once: after the crossing the value stays at or below zero until
// SetMonthCardLeftTime starts it again. Only the running countdown moves, not the role record's
// value.
void CPlayer::updateMonthlyCardTime(float dt) {
    if (m_fMonthCardTime <= 0.f) return;
    m_fMonthCardTime -= dt;
    if (m_fMonthCardTime > 0.f) return;
    SetGameFlag(EGF_MONTH_CARD, true);
    PlayerHooks().UpdateEventPage(4);
}

// Only counts time and adds no point itself. Each counted second sets the skill-point bit, which
// updatePropertyShow turns into a page refresh.
void CPlayer::updateSkillPointsTime(float dt) {
    if (m_sPlayerData.dwSkillPoints >= static_cast<uint32_t>(kMaxSkillPoints)) return;
    // Zero means no countdown is running. Below the cap it restarts at 120 on the next frame, so
    // the clock repeats without outside help.
    if (m_sPlayerData.iSkillCountDown == 0) m_sPlayerData.iSkillCountDown = kSkillPointSeconds;
    if (m_sPlayerData.iSkillCountDown <= 0) return;
    s_fSkillAcc += dt;
    if (s_fSkillAcc < 1.0f) return;
    s_fSkillAcc = 0.f;
    --m_sPlayerData.iSkillCountDown;
    m_iChangeMask |= PCM_SKILL_POINTS;
}

void CPlayer::updateTiliTime(float dt) {
    if (m_sPlayerData.dwTili >= PlayerLevelMaxTili(m_pPlayerLevelRow)) return;
    m_fTiliAcc += dt;
    if (m_fTiliAcc <= 1.0f) return;
    m_fTiliAcc = 0.f;
    // Borrows like a clock face: 5:00 becomes 4:59, and 0:00 wraps to 5:00 for the next round. No
    // stamina is added here.
    if (--m_iTiliSeconds < 0) {
        m_iTiliSeconds = 59;
        if (--m_iTiliMinutes < 0) {
            m_iTiliMinutes = 5;
            m_iTiliSeconds = 0;
        }
    }
    PlayerHooks().UpdateSelfTiliTime(false);
}

// Several changes in one frame cost one refresh, since the bits gather until this call and are
// then cleared together. Gold, diamond, experience and level have no call of their own and rely on
// the top bar.
void CPlayer::updatePropertyShow() {
    if (m_iChangeMask == 0) return;
    IPlayerHooks& hooks = PlayerHooks();
    if (m_iChangeMask & PCM_TILI) hooks.ChangeSelfTili();
    if (m_iChangeMask & PCM_SKILL_POINTS) hooks.RefreshSkillsPage();
    hooks.RefreshTopBar();
    m_iChangeMask = 0;
}

void CPlayer::updateGroceryShopTime(float dt) {
    m_fGroceryAcc += dt;
    if (m_fGroceryAcc <= 1.0f) return;
    m_fGroceryAcc = 0.f;
    CGroceryShopData* shop = CGroceryShopData::ShareData();
    shop->subGroceryShopCountDown();
    // The remaining time is read after the step, so at zero no display event is sent.
    if (shop->getGroceryShopCountDown() != 0) PlayerHooks().GerceryShopTime();
}

// The accumulator also runs while the cooldown is 0, so a new cooldown may lose its first second
// early: set when the accumulator stands at 0.7, it drops after little more than 0.3 seconds.
void CPlayer::updatePvPTime(float dt) {
    m_fPvPAcc += dt;
    if (m_fPvPAcc <= 1.0f) return;
    m_fPvPAcc = 0.f;
    if (m_sPlayerData.iArenaCoolDown > 0) --m_sPlayerData.iArenaCoolDown;
}

// Splits the seconds into the two fields updateTiliTime counts down: 299 gives 4:59, while 400
// would be 6:40 and is cut to 5:00. Negative input gives 0:00.
void CPlayer::SetTiliInitTime(int32_t seconds) {
    if (seconds < 0) seconds = 0;
    m_iTiliMinutes = seconds / 60;
    m_iTiliSeconds = seconds % 60;
    if (m_iTiliMinutes > 5) {
        m_iTiliMinutes = 5;
        m_iTiliSeconds = 0;
    }
}

// Stores the stamina unclamped and restarts the round at 5:00. The display is told at once, not
// through the change mask.
void CPlayer::SetInitTiLiRefreshTime(uint32_t stamina) {
    m_sPlayerData.dwTili = stamina;
    m_iTiliMinutes = 5;
    m_iTiliSeconds = 0;
    PlayerHooks().UpdateSelfTiliTime(true);
}

// The countdown is set even for points at the cap; updateSkillPointsTime then leaves it standing.
void CPlayer::SetInitSkillRefreshTime(uint32_t points) {
    m_sPlayerData.dwSkillPoints = points;
    m_sPlayerData.iSkillCountDown = kSkillPointSeconds;
    PlayerHooks().RefreshSkillsPage();
}

// Starts the countdown when points leave the cap and stops it when they land on it: 20 minus 1
// gives 19 with 120 seconds, 19 plus 1 gives 20 with 0. A change in between, such as 15 to 14,
// keeps the running countdown.
void CPlayer::AddCurSkillTips(int amount) {
    if (m_sPlayerData.dwSkillPoints == static_cast<uint32_t>(kMaxSkillPoints) || m_sPlayerData.iSkillCountDown == 0)
        m_sPlayerData.iSkillCountDown = kSkillPointSeconds;
    // The sum is 64-bit so that a negative amount or a very large total can be clamped before it
    // wraps.
    int64_t points = static_cast<int64_t>(m_sPlayerData.dwSkillPoints) + amount;
    if (points < 0) points = 0;  // a refund below nothing is no debt
    if (points > UINT32_MAX) points = UINT32_MAX;
    m_sPlayerData.dwSkillPoints = static_cast<uint32_t>(points);
    if (points == kMaxSkillPoints) m_sPlayerData.iSkillCountDown = 0;
    if (points == kMaxSkillPoints || points == 0) m_iChangeMask |= PCM_SKILL_POINTS;
}

void CPlayer::AssignExtraCharge(const GameNet::SSExtraChargeData& message) {
    m_sPlayerData.sExtraCharge = message;
    // Zero seconds finds the active steps from the new times without ageing them.
    updateExtraChargeData(0);
    updateExtraChargeLayer(true);
}

bool CPlayer::AssignExtraCharge(const void* payload, size_t size) {
    GameNet::SSExtraChargeData message;
    if (!ReadRecord(payload, size, message)) return false;
    AssignExtraCharge(message);
    return true;
}

// A longer payload is accepted and its extra bytes ignored; a short one leaves the old counts in
// place.
bool CPlayer::SetPlotCompetitionRecord(const void* payload, size_t size) {
    if (!payload || size < sizeof m_byPlotCompetition) return false;
    std::memcpy(m_byPlotCompetition, payload, sizeof m_byPlotCompetition);
    return true;
}

uint16_t CPlayer::GetPlotCompetitionCount(int index) const {
    if (index < 0 || index >= static_cast<int>(sizeof m_byPlotCompetition / 2)) return 0;
    // Joins two bytes, low byte first, whatever the host's byte order: 0x2C, 0x01 reads as 300.
    // Valid indexes are 0 to 6.
    return static_cast<uint16_t>(m_byPlotCompetition[2 * index] | (m_byPlotCompetition[2 * index + 1] << 8));
}

void CPlayer::updateExtraChargeData(int seconds) {
    m_iPrevEachStep = m_iCurEachStep;
    m_iPrevTotalStep = m_iCurTotalStep;
    m_iCurEachStep = 0;
    m_iCurTotalStep = 0;
    // Both values are seconds left, and an entry is active once its start has run out and its end
    // has not. Start 1 and end 3 become 0 and 2 after one second, which is active; two seconds
    // later the end is 0 and it is over.
    auto step = [seconds](int32_t& start, int32_t& end) {
        if (start > 0) start -= seconds;
        if (end > 0) end -= seconds;
        return start <= 0 && end > 0;
    };
    GameNet::SSExtraChargeData& area = m_sPlayerData.sExtraCharge;
    for (int i = 0; i < 16; ++i) {
        m_byEachActive[i] = step(area.sEach[i].iStartLeft, area.sEach[i].iEndLeft) ? 1 : 0;
        // Steps are index plus 1, with 0 for none. When entries overlap, the highest index wins.
        if (m_byEachActive[i]) m_iCurEachStep = i + 1;
    }
    for (int i = 0; i < 8; ++i) {
        m_byTotalActive[i] = step(area.sTotal[i].iStartLeft, area.sTotal[i].iEndLeft) ? 1 : 0;
        if (m_byTotalActive[i]) m_iCurTotalStep = i + 1;
    }
}

// From step 3 to 0 removes page 3, so the old step is passed; 0 to 2 or 1 to 2 switches to 2; 2 to
// 2 only updates the time; 0 to 0 reports nothing.
void CPlayer::updateExtraChargeLayer(bool fromServer) {
    auto report = [fromServer](bool total, int prev, int cur) {
        IPlayerHooks& hooks = PlayerHooks();
        if (prev != 0 && cur == 0)
            hooks.ExtraChargeStep(total, EExtraChargeChange::RemovePage, prev, fromServer);
        else if (prev != cur)
            hooks.ExtraChargeStep(total, EExtraChargeChange::Switch, cur, fromServer);
        else if (cur != 0)
            hooks.ExtraChargeStep(total, EExtraChargeChange::ShowTime, cur, fromServer);
    };
    report(false, m_iPrevEachStep, m_iCurEachStep);
    report(true, m_iPrevTotalStep, m_iCurTotalStep);
}

}  // namespace Data
}  // namespace Dunmarrow
