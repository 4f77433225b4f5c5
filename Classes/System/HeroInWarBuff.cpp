// The buff part of a fighter: arrival, the apply and clear operations by type, expiry, the
// periodic heal, damage and ghost, blood fury and the attack speed.
#include <algorithm>

#include "Core/Logger.h"
#include "Data/doc/Property.h"
#include "System/HeroInWar.h"

namespace Dunmarrow {
namespace Hero {

// Zeroes the sums and counts directly instead of running the clear operations. That holds only
// because the list is dropped in the same call, so no later expiry subtracts a value again.
void CHeroInWar::clearBuff() {
    m_Buffs.clear();  // the records stay in the global list, which frees them
    std::fill(std::begin(m_afBuffSum), std::end(m_afBuffSum), 0.f);
    std::fill(std::begin(m_asPosCount), std::end(m_asPosCount), int16_t{0});
    std::fill(std::begin(m_asNegCount), std::end(m_asNegCount), int16_t{0});
    m_fHealTimer = m_fHurtTimer = m_fGhostTimer = 0;
    m_fBloodFuryRatio = 0;
    // A negative buff of these types then counts -1 -> 0 -> -1 and never hides an icon.
    for (int t : {buff::RestoreHP, buff::ShieldHP, buff::CallGhost, buff::HurtHP, buff::DizzyPower, buff::SilentPower})
        m_asNegCount[t] = -1;
}

void CHeroInWar::showBuff(const buff::strBuff& b) {
    const int show = buff::ShowSetting(b.iType);
    if (b.fValue > 0.f) {
        ++m_asPosCount[b.iType];
        Event::generateBuffIconUIEvent(m_iIndex, b.iType, 1, show, 2);
    } else {
        Event::generateBuffIconUIEvent(m_iIndex, b.iType, 0, show, 2);
        ++m_asNegCount[b.iType];
    }
}

void CHeroInWar::HandleBuff(buff::strBuff* b) {
    if (!b || !IsAlive() || b->fValue == 0.f) return;
    if (b->iType < 0 || b->iType >= buff::Count) {
        Logger::LogError("buff type %d outside 0..19 dropped", b->iType);
        return;
    }
    // Counting comes before the apply operation, because Handle_Buff_RestoreHP and its like
    // recognise the first positive buff by a count of exactly 1 and restart the timer then.
    showBuff(*b);
    m_ApplyBuff[b->iType](*this, *b);
    // These two types act once and are not kept: no reference is taken here, so
    // CWarFront::HandleBuff deletes the record if nobody else holds it, and TickBuff never sees
    // it.
    if (b->iType == buff::None || b->iType == buff::RageVary) return;
    b->IncReference();
    buff::pushInBuffList(b);
    m_Buffs.push_back(b);
}

void CHeroInWar::TickBuff() {
    for (size_t i = 0; i < m_Buffs.size();) {
        buff::strBuff* b = m_Buffs[i];
        if (!b->IsPassed()) {
            ++i;
            continue;
        }
        // Erasing moves the next record into index i, so the index stays put after a removal.
        m_Buffs.erase(m_Buffs.begin() + static_cast<long>(i));
        // The count falls before the clear operation runs, since operations such as
        // Clear_Buff_HurtHP test for a count of 0 to reset their timer.
        if (b->fValue > 0.f) --m_asPosCount[b->iType];
        else --m_asNegCount[b->iType];
        m_ClearBuff[b->iType](*this, *b);
        b->DecReference();
        // The count of the buff's own sign decides: a negative buff of the types whose negative
        // count starts at -1 comes back to -1, not 0, and hides nothing.
        if (buff::ShowSetting(b->iType) != 0) {
            const bool positive = b->fValue > 0.f;
            const int16_t left = positive ? m_asPosCount[b->iType] : m_asNegCount[b->iType];
            if (left == 0) Event::generateBuffIconUIEvent(m_iIndex, b->iType, positive ? 1 : 0, 0, 1);
        }
    }
}

// Each kind has its own timer and pulses at most once a call. Subtracting the interval instead of
// zeroing keeps the remainder: 0.98 plus a dt of 0.05 gives 1.03, one heal, and 0.03 carried into
// the next second.
void CHeroInWar::TickBuffCumulation(float dt) {
    if (!IsAlive()) return;
    if (IsBuffTypeExist(buff::RestoreHP)) {
        m_fHealTimer += dt;
        if (m_fHealTimer > 1.f) {
            m_fHealTimer -= 1.f;
            const int amount = TruncToInt(m_afBuffSum[buff::RestoreHP]);
            addHp(amount);
            Event::generateHpBubbleUIEvent(0, m_iIndex, amount, 4, 0.f);
        }
    }
    if (IsBuffTypeExist(buff::HurtHP)) {
        m_fHurtTimer += dt;
        if (m_fHurtTimer > 1.f) {
            m_fHurtTimer -= 1.f;
            const int amount = TruncToInt(m_afBuffSum[buff::HurtHP]);
            subHp(amount);
            Event::generateHpBubbleUIEvent(0, m_iIndex, amount, 1, 0.f);
        }
    }
    if (IsBuffTypeExist(buff::CallGhost)) {
        m_fGhostTimer += dt;
        if (m_fGhostTimer > 0.2f) {
            m_fGhostTimer -= 0.2f;
            const int amount = TruncToInt(m_afBuffSum[buff::CallGhost]);
            subHp(amount);
            Event::generateHpBubbleUIEvent(0, m_iIndex, amount, 1, 0.f);
        }
    }
}

// Measures lost health in tenths of the maximum and keeps the highest reading: at 1400 of 2000 a
// tenth is 200, so 600 lost gives 3. Later healing does not lower it; the end of the last positive
// buff or clearBuff does. A maximum of 0 yields 0 instead of a division by zero.
void CHeroInWar::setMaxBuffBloodFury() {
    if (!IsBuffTypeExist(buff::BloodFury)) return;
    const float tenth = static_cast<float>(m_iMaxHp) * 0.1f;
    const float r = tenth > 0.f ? static_cast<float>(m_iMaxHp - m_iHp) / tenth : 0.f;
    if (r > m_fBloodFuryRatio) m_fBloodFuryRatio = r;
}

// Recomputes from m_fPassiveSpeed each time, so buffs coming and going do not compound. With a
// passive value of 2, a sum of 100 gives 1 and a ratio of 0.5, while a sum of -50 gives 3 and a
// ratio of 1.5. The floor of 0.1 applies to positive sums only.
void CHeroInWar::ApplyBuffSpeed() {
    const float s = m_afBuffSum[buff::AttackSpeedVary];
    if (s > 0.f) m_fBuffSpeed = std::max(0.1f, m_fPassiveSpeed / (1.f + s / 100.f));
    else if (s < 0.f) m_fBuffSpeed = m_fPassiveSpeed * (1.f - s / 100.f);
    else m_fBuffSpeed = m_fPassiveSpeed;
    m_fSpeedRatio = m_fPassiveSpeed != 0.f ? m_fBuffSpeed / m_fPassiveSpeed : 1.f;
}

// ---- apply and clear operations

void CHeroInWar::Handle_Buff_Sum(const buff::strBuff& b) { m_afBuffSum[b.iType] += b.fValue; }
void CHeroInWar::Clear_Buff_Sum(const buff::strBuff& b) { m_afBuffSum[b.iType] -= b.fValue; }

void CHeroInWar::Handle_Buff_AttackSpeedVary(const buff::strBuff& b) {
    DM_ASSERT_INFO(b.iType == buff::AttackSpeedVary, "Handle_Buff_AttackSpeedVary");
    m_afBuffSum[buff::AttackSpeedVary] += b.fValue;
    ApplyBuffSpeed();
}
void CHeroInWar::Clear_Buff_AttackSpeedVary(const buff::strBuff& b) {
    DM_ASSERT_INFO(b.iType == buff::AttackSpeedVary, "Clear_Buff_AttackSpeedVary");
    m_afBuffSum[buff::AttackSpeedVary] -= b.fValue;
    ApplyBuffSpeed();
}

void CHeroInWar::Handle_Buff_RestoreHP(const buff::strBuff& b) {
    m_afBuffSum[buff::RestoreHP] += b.fValue;
    // Only the first positive buff restarts the second; one added on top joins the running rhythm.
    if (m_asPosCount[buff::RestoreHP] == 1) m_fHealTimer = 0;
}
void CHeroInWar::Clear_Buff_RestoreHP(const buff::strBuff& b) {
    m_afBuffSum[buff::RestoreHP] -= b.fValue;
    if (m_asPosCount[buff::RestoreHP] == 0) m_fHealTimer = 0;
}

void CHeroInWar::Handle_Buff_RageVary(const buff::strBuff& b) { addRage(TruncToInt(b.fValue)); }

void CHeroInWar::Handle_Buff_CallGhost(const buff::strBuff& b) {
    m_afBuffSum[buff::CallGhost] += b.fValue;
    if (m_asPosCount[buff::CallGhost] == 1) m_fGhostTimer = 0;
}
void CHeroInWar::Clear_Buff_CallGhost(const buff::strBuff& b) {
    m_afBuffSum[buff::CallGhost] -= b.fValue;
    if (m_asPosCount[buff::CallGhost] == 0) m_fGhostTimer = 0;
}

void CHeroInWar::Handle_Buff_HurtHP(const buff::strBuff& b) {
    m_afBuffSum[buff::HurtHP] += b.fValue;
    if (m_asPosCount[buff::HurtHP] == 1) m_fHurtTimer = 0;
}
void CHeroInWar::Clear_Buff_HurtHP(const buff::strBuff& b) {
    m_afBuffSum[buff::HurtHP] -= b.fValue;
    if (m_asPosCount[buff::HurtHP] == 0) m_fHurtTimer = 0;
}

// Counts holders, not strength: a value of 5 and one of -5 each add 1, and Clear_Buff_Count takes
// the same 1 away.
void CHeroInWar::Handle_Buff_Count(const buff::strBuff& b) { m_afBuffSum[b.iType] += 1.f; }
void CHeroInWar::Clear_Buff_Count(const buff::strBuff& b) { m_afBuffSum[b.iType] -= 1.f; }

void CHeroInWar::Handle_Buff_SilentPower(const buff::strBuff& b) {
    m_afBuffSum[b.iType] += 1.f;
    // The skill timer restarts when the buff arrives and again when it ends, so time gathered
    // before or during it is lost.
    m_fSkillTimer = 0;
}
void CHeroInWar::Clear_Buff_SilentPower(const buff::strBuff& b) {
    m_afBuffSum[b.iType] -= 1.f;
    m_fSkillTimer = 0;
}

void CHeroInWar::Clear_Buff_BloodFury(const buff::strBuff& b) {
    m_afBuffSum[buff::BloodFury] -= b.fValue;
    if (m_asPosCount[buff::BloodFury] == 0) m_fBloodFuryRatio = 0;
}

}  // namespace Hero
}  // namespace Dunmarrow
