/*
 * Builds typed battle records on the heap, queues them, and drains them once per call of
 * loopEventList, which looks up a handler by iType and then destroys the record. Each maker in
 * Event fills a record and passes it on through pushInEventList, which pairs it with a deleter for
 * its real type. Multi-hit parts and shades wait in two separate timed lists; a part that falls
 * due re-enters the queue as a bubble and an HP record. All of this state lives in function-local
 * statics with no locking. Handlers must be registered before a drain, since records without one
 * are discarded.
 */
#include "System/BattleEvent.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <list>

#include "Data/doc/GameDataManager.h"
#include "Data/doc/SkillData.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/BattleShell.h"
#include "System/Buff.h"
#include "System/WarFront.h"
#include "UI/Common/CommonFunc.h"

namespace Dunmarrow {

namespace {

// A queued record with its matching deleter. strBaseEvent has no virtual destructor, so deleting
// through the base pointer would be undefined; destroy casts back to the type that was allocated.
struct SQueued {
    Event::strBaseEvent* record;
    void (*destroy)(Event::strBaseEvent*);
};

// Frees a record that was never handed to a handler, for clearBattleEventList and process exit.
// The buff goes first, because the pointer to it lives inside the record.
void FreeQueued(SQueued& item) {
    // A buff record owns its buff until the handler has run.
    if (item.record->iType == BET_Buff) delete static_cast<Event::strBuffEvent*>(item.record)->pBuff;
    item.destroy(item.record);
}

// Process-wide; what is still queued when the process ends is freed with it.
struct SQueue {
    // At any moment one list takes new records while the other is being drained or is empty.
    std::deque<SQueued> lists[2];
    // Index, 0 or 1, of the list that pushInEventListRaw appends to; only loopEventList changes
    // it.
    int filling = 0;
    // One slot more than BET_Count so that iType indexes directly; slot 0 (BET_None) stays null.
    BattleEventHandler handlers[BET_Count + 1] = {};
    std::function<void(const Event::strBaseEvent&)> observer;
    ~SQueue() {
        for (auto& list : lists)
            for (SQueued& item : list) FreeQueued(item);
    }
};

// Created on first use, so handlers can be registered from any start-up code without depending on
// static initialisation order.
SQueue& Queue() {
    static SQueue queue;
    return queue;
}

// Makers that use this test the state when the record is queued, not when it is drained, so a
// record queued just before the fight ends is still delivered.
bool Fighting() { return Front::g_WarFront.GetState() == Front::WFS_Fighting; }

// The caller must pair T with the right type constant: FormatEvent picks its cast from iType
// alone, so a mismatch would read the wrong fields. Value initialisation leaves unset fields at
// their defaults.
template <class T>
T* Make(int type) {
    T* r = new T();
    r->iType = type;
    return r;
}

// Copies both lists into the record, so the caller's arrays need to live only for the call. Counts
// are clamped to 0..kSideSlots: 14 targets become the first 11, and -2 becomes 0. A null pointer
// skips the copy but not the count, and the slots keep the zeros they were built with.
void CopyTargets(Event::strTargetLists& out, const int* targets, int count, const int* buffTargets, int buffCount) {
    out.iTargetNum = std::clamp(count, 0, kSideSlots);
    if (targets) std::copy(targets, targets + out.iTargetNum, out.aiTargets);
    out.iBuffTargetNum = std::clamp(buffCount, 0, kSideSlots);
    if (buffTargets) std::copy(buffTargets, buffTargets + out.iBuffTargetNum, out.aiBuffTargets);
}

// Parts of multi-hits still counting down, kept apart from the event queue because they wait for
// time rather than for the next drain.
std::list<Event::strMoreTimeAtk>& MoreTimeAtkList() {
    static std::list<Event::strMoreTimeAtk> list;
    return list;
}

std::list<Event::strShadeEvent>& ShadeList() {
    static std::list<Event::strShadeEvent> list;
    return list;
}

}  // namespace

// A later call replaces the earlier handler. Passing null unregisters the type, and its records
// are then destroyed undelivered.
void setEventCallback(int type, BattleEventHandler handler) {
    if (type < 1 || type > BET_Count) return;
    Queue().handlers[type] = handler;
}

// The destroy function must fit the record's allocated type; the pushInEventList template supplies
// it from T, which makes it the better entry point.
void pushInEventListRaw(Event::strBaseEvent* record, void (*destroy)(Event::strBaseEvent*)) {
    SQueue& q = Queue();
    q.lists[q.filling].push_back({record, destroy});
}

void loopEventList() {
    SQueue& q = Queue();
    // Swap first: whatever a handler queues waits for the next frame.
    const int draining = q.filling;
    // Flips between 0 and 1. Without the flip, a handler that queues a record of a type that
    // queues another could keep the loop below from ever finishing.
    q.filling = 1 - q.filling;
    std::deque<SQueued>& list = q.lists[draining];
    while (!list.empty()) {
        // Copied and popped before the handler runs, so a handler may call clearBattleEventList:
        // the current record is no longer in the list, is not freed twice, and the loop then
        // simply ends.
        SQueued item = list.front();
        list.pop_front();
        const int type = item.record->iType;
        if (type >= 1 && type <= BET_Count && q.handlers[type]) {
            // The observer goes first so that it sees the record, and any buff it points to,
            // before the handler can change or take over the contents.
            if (q.observer) q.observer(*item.record);
            q.handlers[type](item.record);
        }
        // Plain destroy rather than FreeQueued: after delivery the buff belongs to the handler,
        // and deleting it here would pull it away from whoever kept it.
        item.destroy(item.record);
    }
}

// A record being handled has already been popped, so a count taken inside a handler leaves it out
// but includes whatever has been queued for the next frame.
int battleEventCount() {
    const SQueue& q = Queue();
    return static_cast<int>(q.lists[0].size() + q.lists[1].size());
}

// Leaves handlers, observer and the filling index as they are. Delayed hits and shades are not
// touched either; they have their own clear functions.
void clearBattleEventList() {
    SQueue& q = Queue();
    for (auto& list : q.lists) {
        for (SQueued& item : list) FreeQueued(item);
        list.clear();
    }
}

// Replaces the previous observer; an empty function turns observation off.
void setBattleEventObserver(std::function<void(const Event::strBaseEvent&)> observer) {
    Queue().observer = std::move(observer);
}

namespace Event {

void generateTapEvent() { pushInEventList(Make<strTapEvent>(BET_Tap)); }

// Allocates the buff here and hands it over inside the record. It is deleted by FreeQueued if the
// record is dropped, and otherwise passes to the handler.
void putBuffOn(int target, int buffType, float value, float duration) {
    auto* r = Make<strBuffEvent>(BET_Buff);
    r->iTarget = target;
    r->pBuff = new buff::strBuff(buffType, value, duration);
    pushInEventList(r);
}

void generatePassiveSkillEvent(int fighter, int slot, int remove) {
    auto* r = Make<strPassiveSkillEvent>(BET_PassiveSkill);
    r->iFighter = fighter;
    r->iSlot = slot;
    r->iRemove = remove;
    pushInEventList(r);
}

// Outside the fighting state the damage is dropped, not postponed.
void generaterSubHpEvent(int attacker, int target, int amount) {
    if (!Fighting()) return;
    auto* r = Make<strSubHpEvent>(BET_SubHp);
    r->iAttacker = attacker;
    r->iTarget = target;
    r->iAmount = amount;
    pushInEventList(r);
}

void generateGoToDeadEvent(int fighter) {
    auto* r = Make<strGoToDeadEvent>(BET_GoToDead);
    r->iFighter = fighter;
    pushInEventList(r);
}

// Common maker behind generaterAddHpEvent and generateStrikeEvent. Both produce the same
// BET_Hurted record, so a handler can tell healing from a strike only by the field values, not by
// the type.
static void hurted(int attacker, int target, int hitEffectId, int kind, int castType) {
    auto* r = Make<strHurtedEvent>(BET_Hurted);
    r->iAttacker = attacker;
    r->iTarget = target;
    r->iHitEffectId = hitEffectId;
    r->iAttackKind = kind;
    r->iCastType = castType;
    pushInEventList(r);
}

void generaterAddHpEvent(int attacker, int target, int hitEffectId, int kind, int castType) {
    hurted(attacker, target, hitEffectId, kind, castType);
}

void generateStrikeEvent(int attacker, int target, int hitEffectId, int kind, int castType) {
    hurted(attacker, target, hitEffectId, kind, castType);
}

void generateHeroAttackEvent(int fighter, int kind, int grade) {
    auto* r = Make<strHeroAttackEvent>(BET_HeroAttack);
    r->iFighter = fighter;
    r->iAttackKind = kind;
    r->iQteGrade = grade;
    pushInEventList(r);
}

void generateMonsterAttackEvent(int fighter, int kind) {
    auto* r = Make<strMonsterAttackEvent>(BET_MonsterAttack);
    r->iFighter = fighter;
    r->iAttackKind = kind;
    pushInEventList(r);
}

void generateAttackAmassedEffectEvent(int fighter, int effectId, float time) {
    auto* r = Make<strAttackAmassedEffectEvent>(BET_AttackAmassedEffect);
    r->iFighter = fighter;
    r->iEffectId = effectId;
    r->fTime = time;
    pushInEventList(r);
}

void generateAttackAmassedInterruptEvent(int fighter) {
    auto* r = Make<strAttackAmassedInterruptEvent>(BET_AttackAmassedInterrupt);
    r->iFighter = fighter;
    pushInEventList(r);
}

void generateAttackAmassedFinishEvent(int attacker, const int* targets, int count, const int* buffTargets,
                                      int buffCount, int kind, int effectId) {
    auto* r = Make<strAttackAmassedFinishEvent>(BET_AttackAmassedFinish);
    r->iAttacker = attacker;
    CopyTargets(r->sTargets, targets, count, buffTargets, buffCount);
    r->iAttackKind = kind;
    r->iEffectId = effectId;
    pushInEventList(r);
}

void generatestrTickAmassedUIEvent(int fighter, int percent) {
    auto* r = Make<strTickAmassedUIEvent>(BET_TickAmassedUI);
    r->iFighter = fighter;
    r->iPercent = percent;
    pushInEventList(r);
}

void generateAttackEffectEvent(int attacker, const int* targets, int count, const int* buffTargets, int buffCount,
                               int kind, int effectId, float speed) {
    auto* r = Make<strAttackEffectEvent>(BET_AttackEffect);
    r->iAttacker = attacker;
    CopyTargets(r->sTargets, targets, count, buffTargets, buffCount);
    r->iAttackKind = kind;
    r->iEffectId = effectId;
    r->fSpeed = speed;
    pushInEventList(r);
}

void generaterEffectCallBackEvent(int attacker, const int* targets, int count, const int* buffTargets,
                                  int buffCount, int kind, int castType) {
    auto* r = Make<strAttackEffectCallBackEvent>(BET_AttackEffectCallBack);
    r->iAttacker = attacker;
    CopyTargets(r->sTargets, targets, count, buffTargets, buffCount);
    r->iAttackKind = kind;
    r->iCastType = castType;
    pushInEventList(r);
}

void generaterMonsterDeadEffectCallBackEvent() {
    pushInEventList(Make<strMonsterDeadEffectCallBackEvent>(BET_MonsterDeadEffectCallBack));
}

void generateHeroArmatureUIEvent(int bench, int fighter, int picId, int race) {
    auto* r = Make<strHeroArmatureUIEvent>(BET_HeroArmatureUI);
    r->iBench = bench;
    r->iFighter = fighter;
    r->iPicId = picId;
    r->iRace = race;
    pushInEventList(r);
}

// T fixes both the allocation and the deleter, while type fixes the handler, so the two must name
// the same event.
template <class T>
static void percentEvent(int type, int fighter, int percent) {
    auto* r = Make<T>(type);
    r->iFighter = fighter;
    r->iPercent = percent;
    pushInEventList(r);
}

// Gated on fighting, unlike the HP and shield versions below, which also queue outside a fight.
void generateRageChangedUIEvent(int fighter, int percent) {
    if (Fighting()) percentEvent<strRageChangedUIEvent>(BET_RageChangedUI, fighter, percent);
}
void generateHpChangedUIEvent(int fighter, int percent) {
    percentEvent<strHpChangedUIEvent>(BET_HpChangedUI, fighter, percent);
}
void generateShieldHpChangedUIEvent(int fighter, int percent) {
    percentEvent<strShieldHpChangedUIEvent>(BET_ShieldHpChangedUI, fighter, percent);
}

void generateRageSkillIconEvent(int fighter, int icon, int change) {
    // Negative fighters never get an icon record. With change 2 they queue a hero attack of kind 3
    // and grade 0 instead; with another change they queue nothing. For example, (-3, icon, 2)
    // gives BET_HeroAttack and (-3, icon, 1) gives nothing. Positive fighters take this path only
    // in PvP with change 2; fighter 0 always falls through to the icon.
    if (fighter < 0 || (fighter > 0 && IsPvP() && change == 2)) {
        if (change == 2) generateHeroAttackEvent(fighter, 3, 0);
        return;
    }
    auto* r = Make<strRageSkillUIEvent>(BET_RageSkillUI);
    r->iFighter = fighter;
    r->iIconId = icon;
    r->iChange = change;
    pushInEventList(r);
}

void generateTapEffectUIEvent(int effectId, int captain, int target) {
    auto* r = Make<strTapEffectUIEvent>(BET_TapEffectUI);
    r->iEffectId = effectId;
    r->iCaptain = captain;
    r->iTarget = target;
    pushInEventList(r);
}

void generateaptainRageSkillActionUIEvent(int attacker, const int* targets, int count, const int* buffTargets,
                                          int buffCount, int kind) {
    auto* r = Make<strCaptainRageSkillActionUIEvent>(BET_CaptainRageSkillActionUI);
    r->iAttacker = attacker;
    CopyTargets(r->sTargets, targets, count, buffTargets, buffCount);
    r->iAttackKind = kind;
    pushInEventList(r);
}

void generateBuffIconUIEvent(int fighter, int buffType, int sign, int show, int operation) {
    auto* r = Make<strBuffIconUIEvent>(BET_BuffIconUI);
    r->iFighter = fighter;
    r->iBuffType = buffType;
    r->iSign = sign;
    r->iShow = show;
    r->iOperation = operation;
    pushInEventList(r);
}

// Only displays the number; HP changes through the separate generaterSubHpEvent that both callers
// here issue right after. The bubble is not gated on fighting, so outside a fight it can appear
// without an HP record.
void generateHpBubbleUIEvent(int source, int shown, int amount, int bubbleKind, float critical) {
    auto* r = Make<strHpBubbleUIEvent>(BET_HpBubbleUI);
    r->iSource = source;
    r->iShown = shown;
    r->iAmount = amount;
    r->iBubbleKind = bubbleKind;
    r->fCritical = critical;
    pushInEventList(r);
    // Called after the push so that the bubble is drained before its gold.
    generaterActivityGoldDropEvent(shown, bubbleKind, amount);
}

// Allocates a strHeroDeadEvent whatever the type says, so pass only types whose record is that
// struct.
static void fighterEvent(int type, int fighter) {
    auto* r = Make<strHeroDeadEvent>(type);
    r->iFighter = fighter;
    pushInEventList(r);
}

void generaterHeroDeadEvent(int fighter) { fighterEvent(BET_HeroDead, fighter); }

void generaterMonsterDeadEvent(int fighter, int soundId) {
    auto* r = Make<strMonsterDeadEvent>(BET_MonsterDead);
    r->iFighter = fighter;
    r->iSoundId = soundId;
    pushInEventList(r);
}

void generaterHeroCaptainChangeEvent(int oldCaptain, int newCaptain) {
    auto* r = Make<strHeroCaptainChangeEvent>(BET_HeroCaptainChange);
    r->iOldCaptain = oldCaptain;
    r->iNewCaptain = newCaptain;
    pushInEventList(r);
}

void generaterBattleEndEvent(uint8_t result) {
    auto* r = Make<strBattleEndEvent>(BET_BattleEnd);
    r->byResult = result;
    pushInEventList(r);
}

void generaterTimeChangeEvent(int seconds) {
    auto* r = Make<strTimeChangeEvent>(BET_TimeChange);
    r->iSeconds = seconds;
    pushInEventList(r);
}

void generateHeroIconTouchEnableEvent(int fighter, bool enable) {
    auto* r = Make<strHeroIconTouchEnableEvent>(BET_HeroIconTouchEnable);
    r->iFighter = fighter;
    r->bEnable = enable;
    pushInEventList(r);
}

void generaterQTEEvent(int fighter, bool toScreen) {
    auto* r = Make<strQTEEvent>(BET_QTE);
    r->iFighter = fighter;
    r->bToScreen = toScreen;
    pushInEventList(r);
}

void generaterQTETapEvent(int fighter, int grade) {
    auto* r = Make<strQTETapEvent>(BET_QTETap);
    r->iFighter = fighter;
    r->iGrade = grade;
    pushInEventList(r);
}

void generateQTETapEffectUIEvent(int target) {
    auto* r = Make<strQTETapEffectUIEvent>(BET_QTETapEffectUI);
    r->iTarget = target;
    pushInEventList(r);
}

static void goldDrop(int amount) {
    auto* r = Make<strGoldDropEvent>(BET_GoldDrop);
    // The cast truncates toward zero: 75 gives 37, and 1 gives 0, which is still queued.
    r->iGold = static_cast<int>(static_cast<double>(amount) * 0.5);
    pushInEventList(r);
}

void generaterActivityGoldDropEvent(int shown, int bubbleKind, int amount) {
    // Gold comes only from numbers shown on negative fighters, and bubble kind 4 is excluded. The
    // activity is checked when the bubble is queued, so a later change of g_iActID does not affect
    // gold already waiting.
    if (bubbleKind == 4 || shown >= 0) return;
    if (Battle::IsDropGoldActivity(g_iActID)) goldDrop(amount);
}

// Skips the side, bubble kind and activity checks, so each call queues a drop.
void generaterQTEGoldDropEvent(int amount) { goldDrop(amount); }

void generateBlockRatingEvent(int fighter) {
    auto* r = Make<strBlockRatingEvent>(BET_BlockRating);
    r->iFighter = fighter;
    pushInEventList(r);
}

void generaterHurtedEvent(int attacker, int target, int hitEffectId, int kind, int castType, float critical,
                          int damage, int hits) {
    (void)castType;
    // A single hit needs no effect row, so hitEffectId is not used. The bubble keeps attack kind 1
    // as kind 1 and turns all others into kind 2.
    if (hits == 1) {
        generateHpBubbleUIEvent(attacker, target, damage, kind == 1 ? 1 : 2, critical);
        generaterSubHpEvent(attacker, target, damage);
        return;
    }
    // Without game data or an effect row there is no timing to split by, and the whole hit is
    // dropped: no bubble and no damage.
    SSkillEffectData* row = GGameDataMgr ? GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(hitEffectId) : nullptr;
    if (!row) return;
    // Guards the divisions below. A count of 0 or less becomes one part, still delayed by the full
    // effect time, unlike the immediate path for exactly 1.
    hits = std::max(1, hits);
    const float total = row->getTotalTime();
    // Integer division with a floor of 1 per part: 100 damage over 3 hits gives 33 each, 99 in
    // total, while 2 damage over 5 hits gives 1 each, 5 in total.
    const int part = std::max(1, damage / hits);
    for (int i = 1; i <= hits; ++i) {
        strMoreTimeAtk p;
        p.iAttacker = attacker;
        p.iTarget = target;
        p.iDamage = part;
        p.iSoundId = row->iSoundId;
        // Spreads parts evenly, with the last landing at the end of the effect: a total of 0.9
        // over 3 hits gives delays of 0.3, 0.6 and 0.9. The critical value is not stored in the
        // part.
        p.fDelay = total / static_cast<float>(hits) * static_cast<float>(i);
        pushInMoreTimeAtkList(p);
    }
}

// ------------------------------------------------------------------ delayed hits, shades

void pushInMoreTimeAtkList(const strMoreTimeAtk& part) { MoreTimeAtkList().push_back(part); }

// Counts down each part by dt and delivers those that reach zero. Several parts can fire in one
// call when dt is large, in the order they were added.
void loopMoreTimeAtkList(float dt) {
    std::list<strMoreTimeAtk>& list = MoreTimeAtkList();
    // Once fighting stops, the remaining parts are thrown away, so no late hit carries over into a
    // following battle.
    if (!Fighting()) list.clear();
    for (auto it = list.begin(); it != list.end();) {
        it->fDelay -= dt;
        if (it->fDelay > 0.f) {
            ++it;
            continue;
        }
        // Copied because erase destroys the node; the iterator is already on the next part before
        // anything is called.
        const strMoreTimeAtk p = *it;
        it = list.erase(it);
        // Checked on delivery, not when the hit was split, since the target may have died in
        // between. Its remaining parts vanish without bubble, damage or sound.
        if (!Front::g_WarFront.IsAliveHero(p.iTarget)) continue;
        // Delayed parts show bubble kind 2 and critical 0, whatever the original hit had.
        generateHpBubbleUIEvent(p.iAttacker, p.iTarget, p.iDamage, 2, 0.f);
        generaterSubHpEvent(p.iAttacker, p.iTarget, p.iDamage);
        // Played directly, so the sound starts now while the bubble and HP records wait for
        // loopEventList.
        Battle::BattleShell().playEffect(p.iSoundId);
    }
}

void clearMoreTimeAtkList() { MoreTimeAtkList().clear(); }

int moreTimeAtkCount() { return static_cast<int>(MoreTimeAtkList().size()); }

// Bypasses the event queue: the entry waits for loopShadeEventList. With show false it only
// schedules a hide after duration.
void generaterShadeEvent(int fighter, float duration, bool show) {
    ShadeList().push_back({fighter, duration, show});
}

// Gives each shade two stages, show and then timed hide. It does not test for fighting, so shades
// run out even after the battle has ended. Entries for the same fighter are timed independently.
void loopShadeEventList(float dt) {
    std::list<strShadeEvent>& list = ShadeList();
    for (auto it = list.begin(); it != list.end();) {
        // The first pass shows the shade and spends no time. With a duration of 0.5 and dt of 0.2,
        // pass one shows it, the next two leave 0.3 and 0.1, and the fourth hides it. Even a
        // duration of 0 lasts until the following pass.
        if (it->bShow) {
            Battle::Screen().HandleShadeVisable(it->iFighter, true);
            it->bShow = false;
            ++it;
            continue;
        }
        it->fTime -= dt;
        if (it->fTime > 0.f) {
            ++it;
            continue;
        }
        Battle::Screen().HandleShadeVisable(it->iFighter, false);
        it = list.erase(it);
    }
}

// Forgets the entries without calling HandleShadeVisable for them.
void clearShadeEventList() { ShadeList().clear(); }

// ------------------------------------------------------------------ trace text

namespace {

// Chainable text builder: each call appends one space and one value and returns the same object,
// so fields come out in call order. Callers seed m_s with the type first.
class CFields {
public:
    // Takes long long so that every integer field, including the uint8_t battle result, prints as
    // a number and never as a character.
    CFields& i(long long v) {
        char b[32];
        std::snprintf(b, sizeof b, " %lld", v);
        m_s += b;
        return *this;
    }
    CFields& f(float v) {
        // Large enough for any finite float: space, sign, 39 digits, point and 3 decimals make 45
        // characters plus the terminator.
        char b[48];
        std::snprintf(b, sizeof b, " %.3f", static_cast<double>(v));
        m_s += b;
        return *this;
    }
    // Writes the count before the values so that a reader knows where the list ends; targets -1
    // and -3 give " 2 -1 -3". The clamp keeps a bad count in a record from reading past the array.
    CFields& list(const int32_t* v, int32_t n) {
        n = std::clamp(n, 0, kSideSlots);
        i(n);
        for (int k = 0; k < n; ++k) i(v[k]);
        return *this;
    }
    // Targets first, then buff targets, each with its own count; an empty list still prints its 0.
    CFields& targets(const strTargetLists& t) {
        return list(t.aiTargets, t.iTargetNum).list(t.aiBuffTargets, t.iBuffTargetNum);
    }
    std::string m_s;
};

}  // namespace

// Trusts iType to name the record's real struct. A SubHp record from 2 to -1 for 30 gives "E4 2 -1
// 30". A type without a case prints only its "E" number, so a new record with fields needs a case
// here.
std::string FormatEvent(const strBaseEvent& e) {
    CFields o;
    o.m_s = "E" + std::to_string(e.iType);
    switch (e.iType) {
        case BET_Buff: {
            const auto& r = static_cast<const strBuffEvent&>(e);
            o.i(r.iTarget);
            // With no buff attached, the line ends after the target.
            if (r.pBuff) o.i(r.pBuff->iType).f(r.pBuff->fValue).f(r.pBuff->fDuration);
            break;
        }
        case BET_PassiveSkill: {
            const auto& r = static_cast<const strPassiveSkillEvent&>(e);
            o.i(r.iFighter).i(r.iSlot).i(r.iRemove);
            break;
        }
        case BET_SubHp: {
            const auto& r = static_cast<const strSubHpEvent&>(e);
            o.i(r.iAttacker).i(r.iTarget).i(r.iAmount);
            break;
        }
        case BET_GoToDead:
        case BET_AttackAmassedInterrupt:
        case BET_HeroDead:
        case BET_QTETapEffectUI:
        case BET_BlockRating:
            // These five records each hold a single int32_t after the base, so one cast reads them
            // all, including iTarget of strQTETapEffectUIEvent. A record that gains a field or
            // changes its layout must move to its own case.
            o.i(static_cast<const strGoToDeadEvent&>(e).iFighter);
            break;
        case BET_Hurted: {
            const auto& r = static_cast<const strHurtedEvent&>(e);
            o.i(r.iAttacker).i(r.iTarget).i(r.iHitEffectId).i(r.iAttackKind).i(r.iCastType);
            break;
        }
        case BET_HeroAttack: {
            const auto& r = static_cast<const strHeroAttackEvent&>(e);
            o.i(r.iFighter).i(r.iAttackKind).i(r.iQteGrade);
            break;
        }
        case BET_MonsterAttack: {
            const auto& r = static_cast<const strMonsterAttackEvent&>(e);
            o.i(r.iFighter).i(r.iAttackKind);
            break;
        }
        case BET_AttackAmassedEffect: {
            const auto& r = static_cast<const strAttackAmassedEffectEvent&>(e);
            o.i(r.iFighter).i(r.iEffectId).f(r.fTime);
            break;
        }
        case BET_AttackAmassedFinish: {
            const auto& r = static_cast<const strAttackAmassedFinishEvent&>(e);
            o.i(r.iAttacker).targets(r.sTargets).i(r.iAttackKind).i(r.iEffectId);
            break;
        }
        case BET_TickAmassedUI:
        case BET_RageChangedUI:
        case BET_HpChangedUI:
        case BET_ShieldHpChangedUI: {
            // Shared the same way by four records made of a fighter and a percent; their field
            // order must stay identical.
            const auto& r = static_cast<const strTickAmassedUIEvent&>(e);
            o.i(r.iFighter).i(r.iPercent);
            break;
        }
        case BET_AttackEffect: {
            const auto& r = static_cast<const strAttackEffectEvent&>(e);
            o.i(r.iAttacker).targets(r.sTargets).i(r.iAttackKind).i(r.iEffectId).f(r.fSpeed);
            break;
        }
        case BET_AttackEffectCallBack: {
            const auto& r = static_cast<const strAttackEffectCallBackEvent&>(e);
            o.i(r.iAttacker).targets(r.sTargets).i(r.iAttackKind).i(r.iCastType);
            break;
        }
        case BET_HeroArmatureUI: {
            const auto& r = static_cast<const strHeroArmatureUIEvent&>(e);
            o.i(r.iBench).i(r.iFighter).i(r.iPicId).i(r.iRace);
            break;
        }
        case BET_RageSkillUI: {
            const auto& r = static_cast<const strRageSkillUIEvent&>(e);
            o.i(r.iFighter).i(r.iIconId).i(r.iChange);
            break;
        }
        case BET_TapEffectUI: {
            const auto& r = static_cast<const strTapEffectUIEvent&>(e);
            o.i(r.iEffectId).i(r.iCaptain).i(r.iTarget);
            break;
        }
        case BET_CaptainRageSkillActionUI: {
            const auto& r = static_cast<const strCaptainRageSkillActionUIEvent&>(e);
            o.i(r.iAttacker).targets(r.sTargets).i(r.iAttackKind);
            break;
        }
        case BET_BuffIconUI: {
            const auto& r = static_cast<const strBuffIconUIEvent&>(e);
            o.i(r.iFighter).i(r.iBuffType).i(r.iSign).i(r.iShow).i(r.iOperation);
            break;
        }
        case BET_HpBubbleUI: {
            const auto& r = static_cast<const strHpBubbleUIEvent&>(e);
            o.i(r.iSource).i(r.iShown).i(r.iAmount).i(r.iBubbleKind).f(r.fCritical);
            break;
        }
        case BET_MonsterDead: {
            const auto& r = static_cast<const strMonsterDeadEvent&>(e);
            o.i(r.iFighter).i(r.iSoundId);
            break;
        }
        case BET_HeroCaptainChange: {
            const auto& r = static_cast<const strHeroCaptainChangeEvent&>(e);
            o.i(r.iOldCaptain).i(r.iNewCaptain);
            break;
        }
        case BET_BattleEnd: o.i(static_cast<const strBattleEndEvent&>(e).byResult); break;
        case BET_TimeChange: o.i(static_cast<const strTimeChangeEvent&>(e).iSeconds); break;
        case BET_HeroIconTouchEnable: {
            const auto& r = static_cast<const strHeroIconTouchEnableEvent&>(e);
            o.i(r.iFighter).i(r.bEnable ? 1 : 0);
            break;
        }
        case BET_QTE: {
            const auto& r = static_cast<const strQTEEvent&>(e);
            o.i(r.iFighter).i(r.bToScreen ? 1 : 0);
            break;
        }
        case BET_QTETap: {
            const auto& r = static_cast<const strQTETapEvent&>(e);
            o.i(r.iFighter).i(r.iGrade);
            break;
        }
        case BET_GoldDrop: o.i(static_cast<const strGoldDropEvent&>(e).iGold); break;
        default: break;  // 1 and 15 carry no fields
    }
    return o.m_s;
}

}  // namespace Event
}  // namespace Dunmarrow
