/*
 * Keeps the player's boss record as raw bytes and counts its revive wait down once a second,
 * reading and writing the numbers in place.
 */
#include "UI/Activity/KillBossData.h"

namespace Dunmarrow {

CKillBossData* CKillBossData::ShareData() {
    static CKillBossData s_instance;
    return &s_instance;
}

void CKillBossData::initializeData() {
    m_record = GameNet::_SKillBossSelfInfo{};
    m_fAccumulate = 0.0f;
    m_revivePrice.reset();
}

// Assembles four bytes, lowest first, whatever the machine's byte order; at + 3 must lie inside
// byData.
int32_t CKillBossData::field(size_t at) const {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(m_record.byData[at + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

void CKillBossData::setField(size_t at, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) m_record.byData[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void CKillBossData::initializeSelfInfo(const GameNet::_SKillBossSelfInfo& record) { m_record = record; }

void CKillBossData::tickTime(float dt) {
    m_fAccumulate += dt;
    // At most one second is taken per call and the excess is dropped: two ticks of 0.7 make 1.4,
    // lower the wait by 1 and restart from 0.
    if (m_fAccumulate > 1.0f) {
        const int32_t wait = getReviveTime();
        if (wait > 0) setReviveTime(wait - 1);
        m_fAccumulate = 0.0f;
    }
}

std::optional<int> CKillBossData::takeRevivePriceInFlight() {
    std::optional<int> price = m_revivePrice;
    m_revivePrice.reset();
    return price;
}

void TickKillBossReveiveTime(float dt) { CKillBossData::ShareData()->tickTime(dt); }

}  // namespace Dunmarrow
