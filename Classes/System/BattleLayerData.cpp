/*
 * Gathers the animations a battle needs, loads and later unloads them, and keeps the values that
 * change while it runs. initialize() collects ids without duplicates and gives them to the loader,
 * whose enter handler calls onEnterBattle() to open the interface and start the front. During the
 * fight TickUIBattleData() moves the running attack effects through cast and hit and counts down
 * the guide time. releaseData() unloads what the id lists name, so those lists must stay intact
 * until then. All of it shares the one object from SharedBattleBaseData().
 */
#include "System/BattleLayerData.h"

#include <algorithm>
#include <cstdio>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/SkillData.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "GameLogic/Effect/EffectAnimation.h"
#include "GameLogic/Effect/EffectManage.h"
#include "System/BattleOpponent.h"
#include "System/BattleScreen.h"
#include "System/BattleShell.h"
#include "System/WarFront.h"
#include "UI/Common/CommonFunc.h"

namespace Dunmarrow {

int32_t g_iMissionID = 0;
uint16_t g_iActID = 0;

namespace Battle {
namespace {

constexpr unsigned kBattleInterface = 30;
constexpr unsigned kStartArmatureInterface = 42;

// Every start animation state except 2 counts as the prologue.
bool InPrologue() { return Data::PlayerHooks().PlayStartAnimationState() != 2; }

std::string SkeletonFile(int id) {
    char name[96];
    // The id is padded to four digits: 7 gives m_b_0007.ExportJson.
    std::snprintf(name, sizeof name, "json/texture/monster/b/m_b_%04d.ExportJson", id);
    return name;
}

std::string BuffArmatureFile(int id, int kind) {
    char name[96];
    // File suffixes start at 1 while kinds start at 0: id 12 with kind 0 gives
    // jntx_a_012_1.ExportJson.
    std::snprintf(name, sizeof name, "json/texture/jntx2/jntx_a_%03d_%d.ExportJson", id, kind + 1);
    return name;
}

std::string EffectArmatureFile(int id) {
    char name[96];
    std::snprintf(name, sizeof name, "json/texture/jntx2/jntx_a_%03d.ExportJson", id);
    return name;
}

}  // namespace

// The entry starts in its cast phase with a hit delay of 0. Unless that delay is changed once the
// cast effect plays, the hit follows on the next tick.
strAttackEffectUIEvent::strAttackEffectUIEvent(int attacker, const Event::strTargetLists& targets, int kind,
                                               int effectId, int castType, float speed, float castDelay)
    : iAttacker(attacker), sTargets(targets), iAttackKind(kind), iEffectId(effectId), iCastType(castType),
      fSpeed(speed), fCastDelay(castDelay), fHitDelay(0), bCasting(true) {}

// bCasting keeps its default false, so the first tick already counts down the hit delay and no
// cast effect is played.
strAttackEffectUIEvent::strAttackEffectUIEvent(int captain, int target, float hitDelay)
    : iAttacker(captain), iAttackKind(4), fHitDelay(hitDelay) {
    sTargets.aiTargets[0] = target;
    sTargets.iTargetNum = 1;
}

CBattleLayerData* CBattleLayerData::SharedBattleBaseData() {
    // Built on the first call and kept until the program ends. Callers share the object and must
    // not delete it.
    static CBattleLayerData data;
    return &data;
}

// ------------------------------------------------------------------ resources

void CBattleLayerData::addEffectId(int id) {
    // Id 0 means there is nothing to load. Duplicates are refused so that an id is loaded and
    // unloaded once, and new ids go to the end, which addHeroRowIds relies on.
    if (id == 0 || std::find(m_EffectIds.begin(), m_EffectIds.end(), id) != m_EffectIds.end()) return;
    m_EffectIds.push_back(id);
}

void CBattleLayerData::addSkeletonId(int id) {
    if (id == 0 || std::find(m_SkeletonIds.begin(), m_SkeletonIds.end(), id) != m_SkeletonIds.end()) return;
    m_SkeletonIds.push_back(id);
}

// A hero's effects and picture: base row attack, hit and tap effects, the attack and hit
// effects of skill rows 0 and 1, its picture. `now` loads what is new at once (a bench entry).
void CBattleLayerData::addHeroRowIds(const SHeroBaseData* row, bool now) {
    if (!row) return;
    // The old sizes mark where new entries begin. With 30 effect ids stored and 3 new ones added,
    // the loop below loads only indexes 30 to 32; ids already listed are not loaded again.
    const size_t effects = m_EffectIds.size(), skeletons = m_SkeletonIds.size();
    addEffectId(row->iAttackEffect);
    addEffectId(row->aiEffect[0]);
    addEffectId(row->aiEffect[1]);
    for (int slot = 0; slot < 2; ++slot) {
        if (const SKillBaseData* skill = row->getHeroSkillBase(slot)) {
            addEffectId(skill->iAttackEffectId);
            addEffectId(skill->iHitEffectId);
        }
    }
    addSkeletonId(row->iPicId);
    // initialize() passes false because it starts the loads for the complete lists itself.
    if (!now) return;
    EffectManage::CEffectManage* loader = EffectManage::CEffectManage::sharedSkillEffectLoad();
    for (size_t i = effects; i < m_EffectIds.size(); ++i) loader->loadEffectArmature(m_EffectIds[i]);
    for (size_t i = skeletons; i < m_SkeletonIds.size(); ++i) loader->loadSkeletonFile(SkeletonFile(m_SkeletonIds[i]));
}

void CBattleLayerData::initialize() {
    m_iGold = m_iBoxes = 0;
    m_iResultState = 0;
    m_bPickupSent = false;
    // Arms the unloading in releaseData(), which happens once for each initialize().
    m_bReleased = false;
    m_EffectIds.clear();
    m_SkeletonIds.clear();

    static const int kFixed[] = {1, 2, 40, 137, 701, 702, 703, 986, 988, 989, 990, 991, 992, 997, 998, 999, 1000,
                                 1001, 1002, 1003, 1004, 2000};
    for (int id : kFixed) addEffectId(id);
    if (InPrologue()) {
        addEffectId(704);
        addEffectId(705);
    }

    addSkeletonId(getCaptainHeroPicId(1));
    std::vector<Data::CHero*> heroes;
    Front::g_WarFront.GetWarHero(heroes);
    for (Data::CHero* hero : heroes)
        if (hero) addHeroRowIds(hero->GetBase(), false);

    if (IsPvE()) {
        const SMissionBaseData* mission =
            GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(g_iMissionID)) : nullptr;
        // The monsters of all waves are collected before the fight. An unknown mission gives a
        // null pointer and the loop ends at once, leaving only the fixed and hero ids.
        for (int w = 0; mission && w < mission->GetWaveNum(); ++w) {
            const SMonsterGroupData* group = GGameDataMgr->m_MonsterGroupData.GetMonsterGroup(mission->GetMonsterGroupId(w));
            for (int i = 0; group && i < SMonsterGroupData::kPlaces; ++i) {
                // An empty place is skipped rather than ending the loop, since a later place can
                // still hold a monster.
                if (group->aPlaces[i].iMonsterId == 0) continue;
                const SMonsterBaseData* monster = GGameDataMgr->m_MonsterBaseData.GetMonsterBaseByID(group->aPlaces[i].iMonsterId);
                if (!monster) continue;
                for (int s = 0; s < 3; ++s) {
                    if (const SKillBaseData* skill = monster->getMonsterSkillBase(s)) {
                        addEffectId(skill->iAttackEffectId);
                        addEffectId(skill->iHitEffectId);
                    }
                }
                addSkeletonId(monster->iPicId);
            }
        }
    } else if (IsPvP()) {
        addSkeletonId(getCaptainHeroPicId(-1));
        std::vector<Data::CHero*> enemies;
        // Only the opponent's main list is read here, not its bench.
        BattleOpponent().heroes(enemies);
        for (Data::CHero* hero : enemies)
            if (hero) addHeroRowIds(hero->GetBase(), false);
    }

    EffectManage::CEffectManage* loader = EffectManage::CEffectManage::sharedSkillEffectLoad();
    // The handler is installed before any load is requested, so it is in place however early the
    // loader finishes. It captures nothing and finds the shared object again when called.
    loader->setEnterBattleHandler([] { CBattleLayerData::SharedBattleBaseData()->onEnterBattle(); });
    for (int id : m_EffectIds) loader->loadEffectArmatureDsync(id);
    for (int id : m_SkeletonIds) loader->loadSkeletonFileDsync(SkeletonFile(id));
}

// A hero entering from the bench needs its animations at once, so ids not yet listed are loaded
// during this call.
void CBattleLayerData::initializeBenchHero(const SHeroBaseData* row) { addHeroRowIds(row, true); }

void CBattleLayerData::loadBuffEffectJson(int effectId, int kind) {
    for (const SBuffEffect& e : m_BuffEffects)
        if (e.id == effectId && e.kind == kind) return;
    // The pair is recorded before loading, so a second request returns early and releaseData() can
    // find the file to remove. The same id with another kind is a separate file.
    m_BuffEffects.push_back({effectId, kind});
    loadBuffArmatureFile(BuffArmatureFile(effectId, kind));
}

// Can be called repeatedly: the icons, guide time, drop ids and running effects are cleared each
// time, but files are removed only once. Gold, boxes, battle type and result state are kept,
// because a re-sent result still reads them.
void CBattleLayerData::releaseData() {
    m_iIconNum = 0;
    std::fill(std::begin(m_aiIconPlace), std::end(m_aiIconPlace), 0);
    std::fill(std::begin(m_aiIconQueue), std::end(m_aiIconQueue), 0);
    m_fGuideTime = 0;
    std::fill(std::begin(m_aiDropIds), std::end(m_aiDropIds), 0);
    if (!m_bReleased) {
        for (int id : m_SkeletonIds) removeHeroArmatureFile(id);
        for (int id : m_EffectIds) RemoveArmatureFile(EffectArmatureFile(id));
        for (const SBuffEffect& e : m_BuffEffects) RemoveArmatureFile(BuffArmatureFile(e.id, e.kind));
        if (GGameDataMgr)
            for (int effect : {55, 56, 57}) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(effect);
    }
    m_bReleased = true;
    m_EffectIds.clear();
    m_SkeletonIds.clear();
    m_BuffEffects.clear();
    clearEventList();
}

void CBattleLayerData::onEnterBattle() {
    BattleShell().removeNetDelayLayer();
    BattleShell().closeWarOverLayer();
    // The arena forces full auto and overwrites the chosen mode; nothing here puts the old mode
    // back.
    if (IsPvP()) m_iAutoMode = BAM_FullAuto;
    BattleShell().openInterface(kBattleInterface);
    if (InPrologue()) {
        BattleShell().releaseInterface(kStartArmatureInterface);
        // In the prologue the front is left waiting and the return skips Initialize().
        Front::g_WarFront.SetState(Front::WFS_Waiting);
        return;
    }
    Front::g_WarFront.Initialize();
}

int CBattleLayerData::getCaptainHeroSex(int side) const {
    // A positive side is the player, anything else the arena opponent. Any nonzero gender becomes
    // 1.
    if (side > 0) return Data::g_player.GetPlayerData().byGender != 0 ? 1 : 0;
    return BattleOpponent().gender != 0 ? 1 : 0;
}

int CBattleLayerData::getCaptainHeroPicId(int side) const {
    // Own captains use pictures 1 and 3, opposing ones 2 and 4, so the two sides never share a
    // picture.
    if (side > 0) return getCaptainHeroSex(1) ? 3 : 1;
    return getCaptainHeroSex(-1) ? 4 : 2;
}

// ------------------------------------------------------------------ icon queue

int CBattleLayerData::pushBackMaxSkillIcon(int fighter) {
    if (fighter < 1 || fighter > kSideSlots) {
        LogAssert(nullptr, "pushBackMaxSkillIcon", __LINE__);
        return -1;
    }
    // A fighter holds at most one icon, so a repeat returns -1, as does a full queue.
    if (m_aiIconPlace[fighter] != 0 || m_iIconNum >= kSideSlots) return -1;
    m_aiIconQueue[m_iIconNum] = fighter;
    // The two arrays mirror each other: the queue gives the fighter at a 0-based place, the other
    // gives the 1-based place of a fighter. If fighter 4 is first, queue[0] is 4, its place is 1
    // and the call returns 0.
    m_aiIconPlace[fighter] = ++m_iIconNum;
    return m_iIconNum - 1;
}

void CBattleLayerData::deleteMaxSkillIcon(int fighter, int& place) {
    // Without an icon to remove, `place` is left untouched, so the caller must preset it to tell
    // the cases apart.
    if (fighter < 1 || fighter > kSideSlots || m_aiIconPlace[fighter] == 0) return;
    place = m_aiIconPlace[fighter] - 1;
    // Closes the gap and renumbers those that moved. With the queue 4, 7, 2, removing fighter 7
    // sets `place` to 1, moves fighter 2 to index 1 and stores 2 as its new 1-based place.
    for (int i = place; i + 1 < m_iIconNum; ++i) {
        m_aiIconQueue[i] = m_aiIconQueue[i + 1];
        m_aiIconPlace[m_aiIconQueue[i]] = i + 1;
    }
    --m_iIconNum;
    m_aiIconQueue[m_iIconNum] = 0;
    m_aiIconPlace[fighter] = 0;
}

bool CBattleLayerData::IsHeroIndexIcon(int fighter) const {
    return fighter >= 1 && fighter <= kSideSlots && m_aiIconPlace[fighter] != 0;
}

int CBattleLayerData::getSkillIconHeroIndex(int place) const {
    // 0 means no icon at that place; it cannot be mistaken for a fighter, since those start at 1.
    return place >= 0 && place < m_iIconNum ? m_aiIconQueue[place] : 0;
}

// ------------------------------------------------------------------ running attack effects

void CBattleLayerData::pushInEventList(std::unique_ptr<strAttackEffectUIEvent> effect) {
    if (effect) m_Effects.push_back(std::move(effect));
}

void CBattleLayerData::AmassedInterruptEvent(int fighter) {
    // Removes only the oldest entry of this attacker, whether it is still casting or already
    // waiting for the hit. Its callback is then never raised.
    auto it = std::find_if(m_Effects.begin(), m_Effects.end(), [fighter](const auto& e) { return e->iAttacker == fighter; });
    if (it != m_Effects.end()) m_Effects.erase(it);
}

void CBattleLayerData::TickUIAttackEffect(float dt) {
    for (auto it = m_Effects.begin(); it != m_Effects.end();) {
        strAttackEffectUIEvent& e = **it;
        if (e.bCasting) {
            // With a cast delay of 0.5 and ticks of 0.2 the cast ends on the third tick. Time
            // beyond the end is not carried over into the hit delay.
            e.fCastDelay -= dt;
            if (e.fCastDelay > 0.f) {
                ++it;
                continue;
            }
            e.bCasting = false;
            // Without an attack effect the hit follows at once.
            if (e.iEffectId != 0) {
                // The entry stays in the list after the cast effect starts, and its hit delay
                // counts down from the next tick.
                Screen().playSpellcastEffect(e);
                ++it;
                continue;
            }
            // Falls through to the hit below within the same tick.
            e.fHitDelay = 0;
        } else {
            e.fHitDelay -= dt;
        }
        if (e.fHitDelay > 0.f) {
            ++it;
            continue;
        }
        const Event::strTargetLists& t = e.sTargets;
        // The callback must come before the erase, because `t` refers to target lists inside the
        // entry. The erase then frees the entry and returns the next one.
        Event::generaterEffectCallBackEvent(e.iAttacker, t.aiTargets, t.iTargetNum, t.aiBuffTargets, t.iBuffTargetNum,
                                            e.iAttackKind, e.iCastType);
        it = m_Effects.erase(it);
    }
}

void CBattleLayerData::clearEventList() { m_Effects.clear(); }

void CBattleLayerData::TickGuidTime(float dt) {
    if (m_fGuideTime <= 0.f) return;
    m_fGuideTime -= dt;
    if (m_fGuideTime <= 0.f) {
        // Zero means off, so the talk is added once. Clearing the time before the call lets a new
        // time set during it survive.
        m_fGuideTime = 0;
        Screen().AddBattleNercomeTalk();
    }
}

// ------------------------------------------------------------------ kinds, tick

bool IsBattlePveType(int kind) {
    // The stored kind alone is not enough: onEnterBattle() and SetBattleType() do not tie it to
    // g_iPVEOrPVP, so both are checked.
    return CBattleLayerData::SharedBattleBaseData()->GetBattleType() == kind && g_iPVEOrPVP == 1;
}
bool IsPveCheckpoint() { return IsBattlePveType(BPT_Checkpoint); }
bool IsPveActivity() { return IsBattlePveType(BPT_Activity); }
bool IsPveWizard() { return IsBattlePveType(BPT_Wizard); }
bool IsPveKillBoss() { return IsBattlePveType(BPT_KillBoss); }
bool IsPveAdventure() { return IsBattlePveType(BPT_Adventure); }
bool IsPveTreasure() { return IsBattlePveType(BPT_Treasure); }
bool IsPveFestivalLimt() { return IsBattlePveType(BPT_FestivalLimt); }
// Ids 1 to 100 are material activities and 101 to 300 gold ones; 0 and 301 belong to neither.
bool IsMaterialActivity(int id) { return id >= 1 && id <= 100; }
bool IsGoldActivity(int id) { return id >= 101 && id <= 300; }
// The id range alone would also match an id left over from another kind of battle, so the kind is
// checked too.
bool IsDropGoldActivity(int id) { return IsPvE() && IsGoldActivity(id) && IsPveActivity(); }

void TickUIBattleData(float dt) {
    CBattleLayerData* data = CBattleLayerData::SharedBattleBaseData();
    data->TickUIAttackEffect(dt);
    data->TickGuidTime(dt);
    Event::loopMoreTimeAtkList(dt);
    Event::loopShadeEventList(dt);
}

}  // namespace Battle
}  // namespace Dunmarrow
