#include "UI/Activity/KillBossData.h"

namespace Dunmarrow {

CKillBossData* CKillBossData::ShareData() {
    static CKillBossData s_instance;
    return &s_instance;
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
