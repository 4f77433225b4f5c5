#pragma once
// The battle's typed event queue: the front and the screen never call each other, each queues a
// record and the next drain hands it to the handler of its type. Records queued by a handler
// wait for the next frame (two lists swap at every drain), so a chain of events advances one hop
// a frame. Beside the queue: the delayed parts of multi-hits and the shades.
#include <cstdint>
#include <functional>
#include <string>

namespace Dunmarrow {

namespace buff {
struct strBuff;
}

enum EBattleEventType : int32_t {
    BET_None = 0,
    BET_Tap = 1,
    BET_Buff,
    BET_PassiveSkill,
    BET_SubHp,
    BET_GoToDead,
    BET_Hurted,
    BET_HeroAttack,
    BET_MonsterAttack,
    BET_AttackAmassedEffect,
    BET_AttackAmassedInterrupt,
    BET_AttackAmassedFinish,
    BET_TickAmassedUI,
    BET_AttackEffect,
    BET_AttackEffectCallBack,
    BET_MonsterDeadEffectCallBack,
    BET_HeroArmatureUI,
    BET_RageChangedUI,
    BET_HpChangedUI,
    BET_ShieldHpChangedUI,
    BET_RageSkillUI,
    BET_TapEffectUI,
    BET_CaptainRageSkillActionUI,
    BET_BuffIconUI,
    BET_HpBubbleUI,
    BET_HeroDead,
    BET_MonsterDead,
    BET_HeroCaptainChange,
    BET_BattleEnd,
    BET_TimeChange,
    BET_HeroIconTouchEnable,
    BET_QTE,
    BET_QTETap,
    BET_QTETapEffectUI,
    BET_GoldDrop,
    BET_BlockRating,
    BET_Count = 35
};

constexpr int kSideSlots = 11;

namespace Event {

struct strBaseEvent {
    int32_t iType = 0;
};

// The target lists that records 11, 13, 14 and 22 carry.
struct strTargetLists {
    int32_t aiTargets[kSideSlots] = {};
    int32_t iTargetNum = 0;
    int32_t aiBuffTargets[kSideSlots] = {};
    int32_t iBuffTargetNum = 0;
};

struct strTapEvent : strBaseEvent {};
struct strBuffEvent : strBaseEvent {
    int32_t iTarget = 0;
    buff::strBuff* pBuff = nullptr;
};
struct strPassiveSkillEvent : strBaseEvent {
    int32_t iFighter = 0, iSlot = 0, iRemove = 0;
};
struct strSubHpEvent : strBaseEvent {
    int32_t iAttacker = 0, iTarget = 0, iAmount = 0;
};
struct strGoToDeadEvent : strBaseEvent {
    int32_t iFighter = 0;
};
struct strHurtedEvent : strBaseEvent {
    int32_t iAttacker = 0, iTarget = 0, iHitEffectId = 0, iAttackKind = 0, iCastType = 0;
};
struct strHeroAttackEvent : strBaseEvent {
    int32_t iFighter = 0, iAttackKind = 0, iQteGrade = 0;
};
struct strMonsterAttackEvent : strBaseEvent {
    int32_t iFighter = 0, iAttackKind = 0;
};
struct strAttackAmassedEffectEvent : strBaseEvent {
    int32_t iFighter = 0, iEffectId = 0;
    float fTime = 0;
};
struct strAttackAmassedInterruptEvent : strBaseEvent {
    int32_t iFighter = 0;
};
struct strAttackAmassedFinishEvent : strBaseEvent {
    int32_t iAttacker = 0;
    strTargetLists sTargets;
    int32_t iAttackKind = 0, iEffectId = 0;
};
struct strTickAmassedUIEvent : strBaseEvent {
    int32_t iFighter = 0, iPercent = 0;
};
struct strAttackEffectEvent : strBaseEvent {
    int32_t iAttacker = 0;
    strTargetLists sTargets;
    int32_t iAttackKind = 0, iEffectId = 0;
    float fSpeed = 1;
};
struct strAttackEffectCallBackEvent : strBaseEvent {
    int32_t iAttacker = 0;
    strTargetLists sTargets;
    int32_t iAttackKind = 0, iCastType = 0;
};
struct strMonsterDeadEffectCallBackEvent : strBaseEvent {};
struct strHeroArmatureUIEvent : strBaseEvent {
    int32_t iBench = 0, iFighter = 0, iPicId = 0, iRace = 0;
};
struct strRageChangedUIEvent : strBaseEvent {
    int32_t iFighter = 0, iPercent = 0;
};
struct strHpChangedUIEvent : strBaseEvent {
    int32_t iFighter = 0, iPercent = 0;
};
struct strShieldHpChangedUIEvent : strBaseEvent {
    int32_t iFighter = 0, iPercent = 0;
};
struct strRageSkillUIEvent : strBaseEvent {
    int32_t iFighter = 0, iIconId = 0, iChange = 0;
};
struct strTapEffectUIEvent : strBaseEvent {
    int32_t iEffectId = 0, iCaptain = 0, iTarget = 0;
};
struct strCaptainRageSkillActionUIEvent : strBaseEvent {
    int32_t iAttacker = 0;
    strTargetLists sTargets;
    int32_t iAttackKind = 0;
};
struct strBuffIconUIEvent : strBaseEvent {
    int32_t iFighter = 0, iBuffType = 0, iSign = 0, iShow = 0, iOperation = 0;
};
struct strHpBubbleUIEvent : strBaseEvent {
    int32_t iSource = 0, iShown = 0, iAmount = 0, iBubbleKind = 0;
    float fCritical = 0;
};
struct strHeroDeadEvent : strBaseEvent {
    int32_t iFighter = 0;
};
struct strMonsterDeadEvent : strBaseEvent {
    int32_t iFighter = 0, iSoundId = 0;
};
struct strHeroCaptainChangeEvent : strBaseEvent {
    int32_t iOldCaptain = 0, iNewCaptain = 0;
};
struct strBattleEndEvent : strBaseEvent {
    uint8_t byResult = 0;
};
struct strTimeChangeEvent : strBaseEvent {
    int32_t iSeconds = 0;
};
struct strHeroIconTouchEnableEvent : strBaseEvent {
    int32_t iFighter = 0;
    bool bEnable = false;
};
struct strQTEEvent : strBaseEvent {
    int32_t iFighter = 0;
    bool bToScreen = false;
};
struct strQTETapEvent : strBaseEvent {
    int32_t iFighter = 0, iGrade = 0;
};
struct strQTETapEffectUIEvent : strBaseEvent {
    int32_t iTarget = 0;
};
struct strGoldDropEvent : strBaseEvent {
    int32_t iGold = 0;
};
struct strBlockRatingEvent : strBaseEvent {
    int32_t iFighter = 0;
};

// One pending part of a multi-hit.
struct strMoreTimeAtk {
    int32_t iAttacker = 0, iTarget = 0, iDamage = 0, iSoundId = 0;
    float fDelay = 0;
};

// One shade: the field dims around a fighter until its time runs out.
struct strShadeEvent {
    int32_t iFighter = 0;
    float fTime = 0;
    bool bShow = false;
};

// ---- makers, fields in record order ----
void generateTapEvent();
void putBuffOn(int target, int buffType, float value, float duration);
void generatePassiveSkillEvent(int fighter, int slot, int remove);
void generaterSubHpEvent(int attacker, int target, int amount);  // only while fighting
void generateGoToDeadEvent(int fighter);
void generaterAddHpEvent(int attacker, int target, int hitEffectId, int kind, int castType);
void generateStrikeEvent(int attacker, int target, int hitEffectId, int kind, int castType);
void generateHeroAttackEvent(int fighter, int kind, int grade);
void generateMonsterAttackEvent(int fighter, int kind);
void generateAttackAmassedEffectEvent(int fighter, int effectId, float time);
void generateAttackAmassedInterruptEvent(int fighter);
void generateAttackAmassedFinishEvent(int attacker, const int* targets, int count, const int* buffTargets,
                                      int buffCount, int kind, int effectId);
void generatestrTickAmassedUIEvent(int fighter, int percent);
void generateAttackEffectEvent(int attacker, const int* targets, int count, const int* buffTargets, int buffCount,
                               int kind, int effectId, float speed);
void generaterEffectCallBackEvent(int attacker, const int* targets, int count, const int* buffTargets,
                                  int buffCount, int kind, int castType);
void generaterMonsterDeadEffectCallBackEvent();
void generateHeroArmatureUIEvent(int bench, int fighter, int picId, int race);
void generateRageChangedUIEvent(int fighter, int percent);  // only while fighting
void generateHpChangedUIEvent(int fighter, int percent);
void generateShieldHpChangedUIEvent(int fighter, int percent);
// Enemy full rage (and own in the arena) casts at once instead of showing an icon.
void generateRageSkillIconEvent(int fighter, int icon, int change);
void generateTapEffectUIEvent(int effectId, int captain, int target);
void generateaptainRageSkillActionUIEvent(int attacker, const int* targets, int count, const int* buffTargets,
                                          int buffCount, int kind);
void generateBuffIconUIEvent(int fighter, int buffType, int sign, int show, int operation);
// Queues the bubble, then the gold of a gold activity.
void generateHpBubbleUIEvent(int source, int shown, int amount, int bubbleKind, float critical);
void generaterHeroDeadEvent(int fighter);
void generaterMonsterDeadEvent(int fighter, int soundId);
void generaterHeroCaptainChangeEvent(int oldCaptain, int newCaptain);
void generaterBattleEndEvent(uint8_t result);
void generaterTimeChangeEvent(int seconds);
void generateHeroIconTouchEnableEvent(int fighter, bool enable);
void generaterQTEEvent(int fighter, bool toScreen);
void generaterQTETapEvent(int fighter, int grade);
void generateQTETapEffectUIEvent(int target);
// Half the amount of a damage number shown on an enemy, in a gold activity only.
void generaterActivityGoldDropEvent(int shown, int bubbleKind, int amount);
void generaterQTEGoldDropEvent(int amount);
void generateBlockRatingEvent(int fighter);
// One hit's delivery: at once for one hit, else split into timed parts by the effect's time.
void generaterHurtedEvent(int attacker, int target, int hitEffectId, int kind, int castType, float critical,
                          int damage, int hits);

// ---- delayed hits and shades ----
void pushInMoreTimeAtkList(const strMoreTimeAtk& part);
void loopMoreTimeAtkList(float dt);
void clearMoreTimeAtkList();
int moreTimeAtkCount();
void generaterShadeEvent(int fighter, float duration, bool show);
void loopShadeEventList(float dt);
void clearShadeEventList();

// "E<type> <fields>": the record's fields after the type, as the battle trace prints them.
std::string FormatEvent(const strBaseEvent& record);

}  // namespace Event

using BattleEventHandler = void (*)(Event::strBaseEvent* record);

// Stores the handler of types 1..35; any other type is ignored.
void setEventCallback(int type, BattleEventHandler handler);
// Appends to the filling list; the queue owns the record from here.
template <class T>
void pushInEventList(T* record);
void pushInEventListRaw(Event::strBaseEvent* record, void (*destroy)(Event::strBaseEvent*));
// The per-frame drain.
void loopEventList();
// Records waiting (both lists); dropped without handling by clearBattleEventList.
int battleEventCount();
void clearBattleEventList();
// Sees every record the drain hands to a handler, just before the handler (the battle trace).
void setBattleEventObserver(std::function<void(const Event::strBaseEvent&)> observer);

template <class T>
void pushInEventList(T* record) {
    pushInEventListRaw(record, [](Event::strBaseEvent* r) { delete static_cast<T*>(r); });
}

namespace battle {
// Registers the 35 handlers (start-up step 9).
void initializeEventFunction();
}  // namespace battle

}  // namespace Dunmarrow
