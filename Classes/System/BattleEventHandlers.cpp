// The 35 handlers of the battle event queue: each hands its record to the front, the battle data
// or the installed screen. Handlers of the screen's bars, buffs and bubbles act only while the
// front is fighting.
#include "System/BattleEvent.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/WarFront.h"

namespace Dunmarrow {
namespace battle {
namespace {

using namespace Event;

// The three helpers look the front and the screen up again at each call, so a handler reaches
// whichever screen Battle::Screen() returns at that moment.
Front::CWarFront& front() { return Front::g_WarFront; }
Battle::IBattleScreen& screen() { return Battle::Screen(); }
// The state is read when a record is handled, not when it was raised. A record raised during the
// fight but handled after the state has changed is dropped by the handlers that ask this.
bool fighting() { return front().GetState() == Front::WFS_Fighting; }

template <class T>
const T& as(strBaseEvent* e) {
    // static_cast makes no check at run time, so each handler must name exactly the struct that is
    // raised under its event type. The pairing rests on the order of the table in
    // initializeEventFunction. The result refers to the caller's record and must not be kept after
    // the handler returns.
    return *static_cast<const T*>(e);
}

void event_tap(strBaseEvent*) { front().Tap(); }
// The buff record goes on as a non-const pointer, so the front can write to it; the handlers that
// use as<T>() pass it read-only.
void event_buff(strBaseEvent* e) { front().HandleBuff(static_cast<strBuffEvent*>(e)); }
void event_auto_passive_skill(strBaseEvent* e) { front().HandlePassiveSkill(as<strPassiveSkillEvent>(e)); }
void event_subHp(strBaseEvent* e) { front().HandleSubHp(as<strSubHpEvent>(e)); }
void event_gotodead(strBaseEvent* e) { front().HandleGoToDead(as<strGoToDeadEvent>(e)); }
void event_hurted(strBaseEvent* e) {
    const auto& r = as<strHurtedEvent>(e);
    screen().playStrikeEffect(r.iHitEffectId, r.iCastType, r.iAttacker, r.iTarget);
}
void event_hero_attack(strBaseEvent* e) { front().HandleHeroAttack(as<strHeroAttackEvent>(e)); }
void event_monster_skill(strBaseEvent* e) { front().HandleMonsterAttack(as<strMonsterAttackEvent>(e)); }
void event_amassed_effect_UI(strBaseEvent* e) { screen().playAmassedEffect(as<strAttackAmassedEffectEvent>(e)); }
void event_amassed_Interrupt_UI(strBaseEvent* e) {
    screen().InterruptAmassedEffect(as<strAttackAmassedInterruptEvent>(e).iFighter);
}
void event_amassed_Finish(strBaseEvent* e) {
    const auto& r = as<strAttackAmassedFinishEvent>(e);
    // A finished charge needs both sides: the front gets the record first, then the screen ends
    // the charge effect with the same call an interrupt uses, here keyed by iAttacker.
    front().HandleAmassedFinish(r);
    screen().InterruptAmassedEffect(r.iAttacker);
}
void event_amassed_Tick_UI(strBaseEvent* e) { screen().setAmassedBarPercent(as<strTickAmassedUIEvent>(e)); }
void event_attack_effect_UI(strBaseEvent* e) { screen().playAttackEffect(as<strAttackEffectEvent>(e)); }
void event_attack_effect_UI_CallBack(strBaseEvent* e) {
    front().HandleAttackFinishCallBack(as<strAttackEffectCallBackEvent>(e));
}
// The record is ignored; the event only signals that the front can set the next monster.
void event_monster_dead_effect_CallBack(strBaseEvent*) { front().SetNewMonster(); }
void event_hero_initialize_UI(strBaseEvent* e) {
    const auto& r = as<strHeroArmatureUIEvent>(e);
    if (r.iBench) screen().initializeBenchHeroImage(r.iFighter, r.iPicId, r.iRace);
    else screen().initializeHeroImage(r.iFighter, r.iPicId, r.iRace);
}
void event_rage_changed_UI(strBaseEvent* e) {
    const auto& r = as<strRageChangedUIEvent>(e);
    // A percent that arrives outside the fight is dropped, not stored here, so the bar is not
    // moved until a later event comes while fighting. The HP and shield bars follow the same rule.
    if (fighting()) screen().setHeroEneryBar(r.iFighter, r.iPercent);
}
void event_Hp_changed_UI(strBaseEvent* e) {
    const auto& r = as<strHpChangedUIEvent>(e);
    if (fighting()) screen().setHeroHpbar(r.iFighter, r.iPercent);
}
void event_ShieldHp_changed_UI(strBaseEvent* e) {
    const auto& r = as<strShieldHpChangedUIEvent>(e);
    if (fighting()) screen().setCaptainShieldBar(r.iFighter, r.iPercent);
}
void event_rageskill_icon_UI(strBaseEvent* e) {
    const auto& r = as<strRageSkillUIEvent>(e);
    // The icon change passes in every front state, unlike the bars above. The screen takes the
    // change first and the fighter second.
    screen().pushBackMaxSkillIcon(r.iChange, r.iFighter, r.iIconId);
}
void event_tap_deamage_UI(strBaseEvent* e) { screen().Tap(as<strTapEffectUIEvent>(e)); }
void event_captain_rageskill_Action_UI(strBaseEvent* e) {
    if (fighting()) screen().playCaptainRageSkillAction(as<strCaptainRageSkillActionUIEvent>(e));
}
void event_buff_changed_UI(strBaseEvent* e) {
    if (fighting()) screen().playBuffEffect(as<strBuffIconUIEvent>(e));
}
void event_Hero_HP_Bubble(strBaseEvent* e) {
    if (fighting()) screen().LabelAtlasMove(as<strHpBubbleUIEvent>(e));
}
// Deaths, the captain change and the battle end are not held back by fighting(), so they still
// reach the screen once the front has left that state.
void event_Hero_Dead(strBaseEvent* e) { screen().heroDead(as<strHeroDeadEvent>(e).iFighter); }
void event_Monster_Dead(strBaseEvent* e) { screen().monsterDead(as<strMonsterDeadEvent>(e)); }
void event_Hero_Captain_Change(strBaseEvent* e) { screen().changeCaptain(as<strHeroCaptainChangeEvent>(e)); }
void event_Battle_End(strBaseEvent* e) { screen().BattleEnd(as<strBattleEndEvent>(e).byResult); }
// The empty body keeps this type's place in the table. Without it each later handler would move up
// one type and cast its record to the wrong struct.
void event_Battle_Time_Change(strBaseEvent*) {}
void event_HeroIcon_TouchEnable(strBaseEvent* e) {
    const auto& r = as<strHeroIconTouchEnableEvent>(e);
    screen().HandleSetHeroIconTouchEnable(r.iFighter, r.bEnable);
}
void event_QTE(strBaseEvent* e) {
    const auto& r = as<strQTEEvent>(e);
    // One event type serves both directions, and bToScreen picks the single receiver.
    if (r.bToScreen) screen().HandleQTEEvent(r.iFighter);
    else front().HandleQTEEvent(r.iFighter);
}
void event_QTE_Tap(strBaseEvent* e) {
    const auto& r = as<strQTETapEvent>(e);
    front().QTETouchTap(r.iFighter, r.iGrade);
}
void event_QTE_UI_Effect(strBaseEvent* e) { screen().HandleQTETapEffect(as<strQTETapEffectUIEvent>(e).iTarget); }
void event_Gold_Drop(strBaseEvent* e) {
    const auto& r = as<strGoldDropEvent>(e);
    screen().HandleGoldDrop(r);
    // The screen gets the drop first, then the gold is added to the battle's running total, which
    // sendPickupReport later sends.
    Battle::CBattleLayerData::SharedBattleBaseData()->AddGold(r.iGold);
}
void event_BlockRating_Effect(strBaseEvent* e) { screen().playBlockRatingEffect(as<strBlockRatingEvent>(e).iFighter); }

}  // namespace

// This must run before events are handled, since it installs the callbacks.
void initializeEventFunction() {
    // Types count from 1 and the table from 0: type 1 takes entry 0, event_tap, and type 4 takes
    // entry 3, event_subHp. A new event needs its handler at the matching place, because a missing
    // entry would leave a null pointer at the end.
    static const BattleEventHandler kHandlers[BET_Count] = {
        event_tap, event_buff, event_auto_passive_skill, event_subHp, event_gotodead, event_hurted,
        event_hero_attack, event_monster_skill, event_amassed_effect_UI, event_amassed_Interrupt_UI,
        event_amassed_Finish, event_amassed_Tick_UI, event_attack_effect_UI, event_attack_effect_UI_CallBack,
        event_monster_dead_effect_CallBack, event_hero_initialize_UI, event_rage_changed_UI, event_Hp_changed_UI,
        event_ShieldHp_changed_UI, event_rageskill_icon_UI, event_tap_deamage_UI, event_captain_rageskill_Action_UI,
        event_buff_changed_UI, event_Hero_HP_Bubble, event_Hero_Dead, event_Monster_Dead, event_Hero_Captain_Change,
        event_Battle_End, event_Battle_Time_Change, event_HeroIcon_TouchEnable, event_QTE, event_QTE_Tap,
        event_QTE_UI_Effect, event_Gold_Drop, event_BlockRating_Effect,
    };
    for (int type = 1; type <= BET_Count; ++type) setEventCallback(type, kHandlers[type - 1]);
}

}  // namespace battle
}  // namespace Dunmarrow
