#pragma once
// The world boss's self-info as the battle, the frame loop and the rank list use it: the revive
// wait that a lost world-boss battle starts and that counts down once a second, and the
// player's damage as the last world-boss record gave it.
#include <cstdint>

#include "UI/Seams/KillBossSeam.h"

namespace Dunmarrow {

class CKillBossData : public IKillBossData {
public:
    static constexpr int kLostBattleReviveWait = 120;  // seconds after the player's fighters fall

    static CKillBossData* ShareData();

    // Keeps the record; its damage and revive wait become the current ones.
    void initializeSelfInfo(const GameNet::_SKillBossSelfInfo& record) override;
    int32_t getSelfDamage() const { return m_iDamage; }
    const GameNet::_SKillBossSelfInfo& getSelfInfo() const { return m_record; }

    // The revive wait in seconds (the last 32-bit value of the 68-byte self-info record).
    void setReviveTime(int32_t seconds) { m_iReviveTime = seconds; }
    int32_t getReviveTime() const { return m_iReviveTime; }

    // Accumulates dt; each time the sum passes 1 s the wait drops by one while positive and the
    // sum restarts at 0 (the remainder is dropped, as the screens count it).
    void tickTime(float dt);

private:
    GameNet::_SKillBossSelfInfo m_record;
    int32_t m_iDamage = 0;
    int32_t m_iReviveTime = 0;
    float m_fAccumulate = 0.0f;
};

// The frame loop's tick of the revive wait.
void TickKillBossReveiveTime(float dt);

}  // namespace Dunmarrow
