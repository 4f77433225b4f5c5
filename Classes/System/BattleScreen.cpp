/*
 * Passes battle requests to the installed screen and holds the small rules for timing, QTE grades
 * and effect ids that the battle display relies on. Screen(), OpenPlotLayer and
 * RefreshCompetitionRankTable test their global pointer at the moment of the call, so installing
 * or removing a receiver takes effect at the next call. The rules themselves keep no state and
 * depend on their arguments alone.
 */
#include "System/BattleScreen.h"

#include "System/HeroInWar.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {
namespace Battle {
namespace {
IBattleScreen* g_pScreen = nullptr;
}

void SetBattleScreen(IBattleScreen* screen) { g_pScreen = screen; }
IBattleScreen* GetBattleScreen() { return g_pScreen; }

IBattleScreen& Screen() {
    // The reference is chosen anew on each call, so a caller that stores it misses a later
    // SetBattleScreen.
    static IBattleScreen none;
    return g_pScreen ? *g_pScreen : none;
}

bool IsBackRowFighter(int fighter) {
    const int slot = fighter < 0 ? -fighter : fighter;
    return slot == 4 || slot == 6 || slot == 10 || slot == 11 || slot == 7 || slot == 5;
}

int GetHeroGatherQiEffectID(int kind, int fighter) {
    if (fighter > 0) return kind == 3 ? 2 : 1;
    return kind == 3 ? 702 : 701;
}

float CastDelay(int kind, bool charged, float actionDuration, float gatherQiTime) {
    // An uncharged kind 2 with a 0.8 s gather effect waits 0.8 s; kind 1 with a 1.2 s action waits
    // 0.6 s.
    if (kind > 1 && !charged) return gatherQiTime;
    return actionDuration * 0.5f;
}

int QteGradeOfFrameEvent(const char* name, int current) {
    if (!name) return current;
    // Reads the first character alone, so an empty name falls to the default.
    switch (name[0]) {
        case '1':
        case '5': return Hero::QTE_Good;
        case '2':
        case '4': return Hero::QTE_Great;
        case '3': return Hero::QTE_Perfect;
        case '6': return Hero::QTE_None;
        default: return current;
    }
}

bool FigurePlaysAction(bool pve, bool pvp, int fighter, bool captain, int currentAction) {
    if (currentAction == 1 || currentAction == 2) return false;
    if (pve) return !(fighter == 1);
    return pvp && !captain;
}

float HitDelay(int castType, int attacker, float speed, float totalTime) {
    // Prevents a division by zero below; back row, cast type 1, speed 2 gives 0.4 / 2 = 0.2 s.
    if (speed <= 0.f) speed = 1.f;
    switch (castType) {
        case 1: return (IsBackRowFighter(attacker) ? 0.4f : 0.3f) / speed;
        case 2: return totalTime / speed;
        case 3:
        case 4: return totalTime * 0.5f;
        default: return 0.6f;
    }
}

int DeathEffectId(bool boss) { return boss ? 998 : 997; }

IPlotLayerOpener* g_pPlotLayerOpener = nullptr;

void RefreshCompetitionRankTable() {
    if (g_pCompetitionLayer) g_pCompetitionLayer->RefreshRankTableView();
}

}  // namespace Battle

namespace Game {

int OpenPlotLayer(int kind, int moment) {
    return Battle::g_pPlotLayerOpener ? Battle::g_pPlotLayerOpener->OpenPlotLayer(kind, moment) : 0;
}

void AddWinLayer() { OpenPopup(Battle::kBattleWinPopup); }

void AddFaileLayer() { OpenPopup(Battle::kBattleFailPopup); }

}  // namespace Game
}  // namespace Dunmarrow
