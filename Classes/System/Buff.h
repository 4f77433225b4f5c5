#pragma once
// Buff records and the global list that owns their memory. A fighter keeps pointers to the buffs
// it holds and drops them at expiry; the list frees a buff only once it has been over for 2 s,
// and only from its head, so a fighter never holds a freed buff.
#include <cstdint>

namespace Dunmarrow {
namespace buff {

enum EBuffType : int32_t {
    None = 0,
    AttackPowerVary,
    DefencePowerVary,
    AttackSpeedVary,
    RestoreHP,
    ShieldHP,
    RageVary,
    CriticalPowerVary,
    CallGhost,
    HurtHP,
    DizzyPower,
    SilentPower,
    Rebound,
    Expose,
    Violent,
    SeriousInjury,
    BloodFury,
    BlockRatingChange,
    BlockValueChange,
    DamageRateChange,
    Count = 20
};

struct strBuff {
    int32_t iSerial = 0;
    int32_t iReference = 0;
    int32_t iType = None;
    float fValue = 0;
    float fDuration = 0;
    double dElapsed = 0;

    strBuff(int type, float value, float duration);
    bool IsPassed() const { return dElapsed > fDuration; }
    bool IsInvalid() const { return dElapsed > static_cast<double>(fDuration) + 2.0; }
    void Tick(float dt) { dElapsed += dt; }
    void IncReference() { ++iReference; }
    void DecReference() { --iReference; }
    bool isZeroReference() const { return iReference == 0; }
};

// The show setting of a type ("BuffShowStatus"), 0 outside 0..19.
int ShowSetting(int type);

void pushInBuffList(strBuff* b);
// Frees the invalid buffs at the head, then ticks every buff still listed.
void loopBuffList(float dt);
int buffListSize();
// Frees every listed buff (tests; a process end).
void clearBuffList();

}  // namespace buff
}  // namespace Dunmarrow
