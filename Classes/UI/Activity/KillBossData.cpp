#include "UI/Activity/KillBossData.h"

namespace Dunmarrow {

CKillBossData* CKillBossData::ShareData() {
    static CKillBossData s_instance;
    return &s_instance;
}

namespace {
constexpr size_t kDamageAt = 52;
constexpr size_t kReviveAt = 64;

int32_t wordAt(const GameNet::_SKillBossSelfInfo& record, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(record.byData[at + i]) << (8 * i);
    return static_cast<int32_t>(v);
}
}  // namespace

void CKillBossData::initializeSelfInfo(const GameNet::_SKillBossSelfInfo& record) {
    m_record = record;
    m_iDamage = wordAt(record, kDamageAt);
    m_iReviveTime = wordAt(record, kReviveAt);
}

void CKillBossData::tickTime(float dt) {
    m_fAccumulate += dt;
    if (m_fAccumulate > 1.0f) {
        if (m_iReviveTime > 0) {
            --m_iReviveTime;
        }
        m_fAccumulate = 0.0f;
    }
}

void TickKillBossReveiveTime(float dt) { CKillBossData::ShareData()->tickTime(dt); }

}  // namespace Dunmarrow
