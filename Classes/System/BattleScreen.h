#pragma once
// Everything the battle's handlers and data ask of the battle screen goes through this one
// interface; the screen (or the runner's headless view) installs itself, and with none installed
// every call does nothing, so the simulation runs the same with or without a screen. The screens
// that later issues build are reached through the seams below, empty until installed.
#include <vector>

#include "System/BattleEvent.h"
#include "UI/Seams/RankShopSeams.h"

namespace Dunmarrow {
namespace Battle {

struct strAttackEffectUIEvent;

class IBattleScreen {
public:
    virtual ~IBattleScreen() = default;
    virtual void playStrikeEffect(int /*hitEffectId*/, int /*castType*/, int /*attacker*/, int /*target*/) {}
    virtual void playAttackEffect(const Event::strAttackEffectEvent&) {}
    virtual void playAmassedEffect(const Event::strAttackAmassedEffectEvent&) {}
    virtual void InterruptAmassedEffect(int /*fighter*/) {}
    virtual void setAmassedBarPercent(const Event::strTickAmassedUIEvent&) {}
    virtual void initializeHeroImage(int /*fighter*/, int /*picId*/, int /*race*/) {}
    virtual void initializeBenchHeroImage(int /*fighter*/, int /*picId*/, int /*race*/) {}
    virtual void setHeroEneryBar(int /*fighter*/, int /*percent*/) {}
    virtual void setHeroHpbar(int /*fighter*/, int /*percent*/) {}
    virtual void setCaptainShieldBar(int /*fighter*/, int /*percent*/) {}
    virtual void pushBackMaxSkillIcon(int /*change*/, int /*fighter*/, int /*icon*/) {}
    virtual void Tap(const Event::strTapEffectUIEvent&) {}
    virtual void playCaptainRageSkillAction(const Event::strCaptainRageSkillActionUIEvent&) {}
    virtual void playBuffEffect(const Event::strBuffIconUIEvent&) {}
    virtual void LabelAtlasMove(const Event::strHpBubbleUIEvent&) {}
    virtual void heroDead(int /*fighter*/) {}
    virtual void monsterDead(const Event::strMonsterDeadEvent&) {}
    virtual void changeCaptain(const Event::strHeroCaptainChangeEvent&) {}
    virtual void BattleEnd(int /*result*/) {}
    virtual void HandleSetHeroIconTouchEnable(int /*fighter*/, bool /*enable*/) {}
    virtual void HandleQTEEvent(int /*fighter*/) {}
    virtual void HandleQTETapEffect(int /*target*/) {}
    virtual void HandleGoldDrop(const Event::strGoldDropEvent&) {}
    virtual void playBlockRatingEffect(int /*fighter*/) {}
    // The battle data's UI tick: the cast phase is over; sets the record's hit delay.
    virtual void playSpellcastEffect(strAttackEffectUIEvent&) {}
    virtual void AddBattleNercomeTalk() {}
    virtual void HandleShadeVisable(int /*fighter*/, bool /*show*/) {}
};

// The installed screen, null when none; the caller keeps it alive while installed.
void SetBattleScreen(IBattleScreen* screen);
IBattleScreen* GetBattleScreen();
// The installed screen, or one that does nothing.
IBattleScreen& Screen();

// ---- timing rules the screen and the headless view share ----

// Back-row slots of a side: 4, 6, 10, 11, 7, 5 (or their negatives).
bool IsBackRowFighter(int fighter);
// Gather-qi effect of an attack: own 2 (rage skill) or 1, enemy 702 or 701.
int GetHeroGatherQiEffectID(int kind, int fighter);
// Cast delay of an attack: half the played action's duration (0 when the figure would not play
// it), or the gather-qi effect's total time for kinds above 1 that do not charge.
// `actionDuration` is the duration of "gongji" (or "gongji2" for a PvE boss's rage skill), 0
// when the figure does not play; `gatherQiTime` the gather-qi effect's total time.
float CastDelay(int kind, bool charged, float actionDuration, float gatherQiTime);
// Whether a fighter's figure plays an action: in PvE all but the own captain, elsewhere a PvP
// non-captain; never while it plays an attack (current action 1 or 2).
bool FigurePlaysAction(bool pve, bool pvp, int fighter, bool captain, int currentAction);
// Counts `dt` off every pending delay of the screen (a list of records with a float `left`) and
// takes out those that ran out, in the order they were started; the caller then runs them, so a
// delay started by one of them waits for a later frame.
template <typename Delay>
std::vector<Delay> TakeDueDelays(std::vector<Delay>& pending, float dt) {
    std::vector<Delay> due;
    for (auto it = pending.begin(); it != pending.end();) {
        it->left -= dt;
        if (it->left <= 0) {
            due.push_back(*it);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

// The QTE grade a mark's frame event gives: "1" and "5" good, "2" and "4" great, "3" perfect,
// "6" none; any other name keeps `current`.
int QteGradeOfFrameEvent(const char* name, int current);
// Time from the spell-cast to the hit, by cast type: 1 projectile 0.3 s (0.4 s from the back
// row) / speed; 2 full screen total / speed; 3 and 4 at the caster total x 0.5; else 0.6 s.
float HitDelay(int castType, int attacker, float speed, float totalTime);
// The death effect a monster plays before its wave can end: 997, 998 for a boss.
int DeathEffectId(bool boss);

}  // namespace Battle

// ---- seams of screens that later issues build; empty until installed ----
namespace Game {
// The story dialogue of a battle moment; answers whether one opened (0 until the box exists).
int OpenPlotLayer(int kind, int moment);
void AddWinLayer();
void AddFaileLayer();
}  // namespace Game

namespace Battle {
// The story dialogue box's opener; null until the box exists (then no dialogue ever opens).
class IPlotLayerOpener {
public:
    virtual ~IPlotLayerOpener() = default;
    // Whether a dialogue opened for this battle moment.
    virtual int OpenPlotLayer(int kind, int moment) = 0;
};
extern IPlotLayerOpener* g_pPlotLayerOpener;

// The arena screen, while it exists: the one seam the rank and shop replies use too.
using Dunmarrow::ICompetitionLayer;
using Dunmarrow::g_pCompetitionLayer;

// Pop-up names of the end screens (the one registration point).
inline constexpr const char kBattleWinPopup[] = "CBattleWinLayer";
inline constexpr const char kBattleFailPopup[] = "CBattleFailLayer";

void RefreshCompetitionRankTable();
}  // namespace Battle

}  // namespace Dunmarrow
