/*
 * Stands in for the drawn battle screen by working out how long things would take. Calls such as
 * playAttackEffect turn an action or effect into a delay, then queue a record in the battle data
 * or a timer here. Time passes in update, which runs down figure actions, fires due timers, steps
 * the marks' animations, removes settled marks and presses icons last. Fighters are signed
 * numbers, positive for the own side and negative for the enemy; the node arrays say who is on
 * screen. Player moves and mark animations both end in events to the simulation, and reset must
 * run before another battle.
 */
#include "headless_view.h"

#include <algorithm>
#include <cstdio>

#include "Core/Random.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "System/BattleLayerData.h"
#include "System/WarFront.h"
#include "UI/Activity/WizardRaceState.h"
#include "UI/Common/CommonFunc.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/console.h"

namespace battlerun {

using namespace Dunmarrow;

namespace {

// Timer kinds.
constexpr int kDeathWait = 1;     // a monster's death effect: then it leaves, maybe ending the wave
constexpr int kRageActionEnd = 2;  // the captain's "jn01": then the rage skill lands
constexpr int kMarkRunsOut = 3;    // a mark without its armature runs out at once

// Seconds during which further touches are ignored. Taps and mark hits share the one countdown;
// with steps of 1/60 s it takes four updates to run out.
constexpr float kTouchDebounce = 0.064f;
constexpr int kGuideQteTouch = 1006;     // marks take touches from this guide step on
constexpr int kGuideIconPress = 1004;    // icons do nothing up to this step in the prologue
constexpr int kGuideCaptainRage = 1005;  // the captain's rage action pauses the battle here

Battle::CBattleLayerData& data() { return *Battle::CBattleLayerData::SharedBattleBaseData(); }

bool prologue() { return Data::PlayerHooks().PlayStartAnimationState() != 2; }


}  // namespace

HeadlessView::HeadlessView() = default;

// Marks hold raw armature pointers, so the references still held have to be given back here.
HeadlessView::~HeadlessView() { reset(); }

// Releases each mark's armature before dropping the list, since a Mark doesn't do so itself. The
// cached durations in m_Seconds stay, as does the note about a missing figure: they depend on the
// armature files and not on the battle.
void HeadlessView::reset() {
    for (auto& n : m_Own) n = Node();
    for (auto& n : m_Enemy) n = Node();
    m_Icons.clear();
    for (auto& mark : m_Marks) {
        if (mark->armature) mark->armature->release();
    }
    m_Marks.clear();
    m_Timers.clear();
    m_fDebounce = 0;
    m_iWave = 1;
    m_iQteGold = 0;
    m_bEnded = false;
    m_iEndResult = 0;
}

// Slots count from 1, so fighter 3 is m_Own[3], -3 is m_Enemy[3] and 0 is nobody. The arrays have
// 12 places, which means kSideSlots must not go above 11.
HeadlessView::Node* HeadlessView::node(int fighter) {
    if (fighter >= 1 && fighter <= kSideSlots) return &m_Own[fighter];
    if (fighter <= -1 && fighter >= -kSideSlots) return &m_Enemy[-fighter];
    return nullptr;
}

const HeadlessView::Node* HeadlessView::findNode(int fighter) const {
    if (fighter >= 1 && fighter <= kSideSlots) return &m_Own[fighter];
    if (fighter <= -1 && fighter >= -kSideSlots) return &m_Enemy[-fighter];
    return nullptr;
}

bool HeadlessView::isLive(int fighter) const {
    const Node* n = findNode(fighter);
    return n && n->live;
}

bool HeadlessView::hasIcon(int fighter) const {
    return std::any_of(m_Icons.begin(), m_Icons.end(), [&](const Icon& i) { return i.fighter == fighter; });
}

// A settled mark stays in the list until update removes it, so `done` has to be checked as well.
bool HeadlessView::hasMark(int fighter) const {
    return std::any_of(m_Marks.begin(), m_Marks.end(), [&](const auto& m) { return m->fighter == fighter && !m->done; });
}

// Builds the armature name from the fighter's picture: picture 37 with "gongji" is looked up as
// "m_b_0037/gongji". Zeros are cached too, so an armature that was absent at the first request
// counts as 0 seconds for the life of this view, even if it is loaded later.
float HeadlessView::figureSeconds(int fighter, const char* movement) {
    const Node* n = findNode(fighter);
    if (!n) return 0;
    char name[32];
    std::snprintf(name, sizeof name, "m_b_%04d", n->picture);
    const std::string key = std::string(name) + "/" + movement;
    auto it = m_Seconds.find(key);
    if (it != m_Seconds.end()) return it->second;
    float seconds = 0;
    const auto armature = eng::ArmatureDataManager::getInstance()->getArmatureData(name);
    if (armature) {
        if (const eng::MovementData* m = armature->movement(movement)) seconds = m->seconds();
    } else if (!m_bNoFigureNoted) {
        m_bNoFigureNoted = true;
        eng::Console::writef("battle runner: no figure armature %s: its actions take no time", name);
    }
    m_Seconds.emplace(key, seconds);
    return seconds;
}

// An unknown effect lasts 0 seconds, so what waits for it is not held up.
float HeadlessView::effectSeconds(int effectId) {
    if (effectId == 0 || !GGameDataMgr) return 0;
    SSkillEffectData* row = GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(effectId);
    return row ? row->getTotalTime() : 0;
}

int HeadlessView::effectCastType(int effectId) {
    if (effectId == 0 || !GGameDataMgr) return 0;
    const SSkillEffectData* row = GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(effectId);
    return row ? row->iCastType : 0;
}

bool HeadlessView::anyEnemyLive() const {
    for (int i = 1; i <= kSideSlots; ++i) {
        if (m_Enemy[i].live) return true;
    }
    return false;
}

// ---------------------------------------------------------------- frame

void HeadlessView::update(float dt) {
    if (m_fDebounce > 0) m_fDebounce -= dt;
    for (Node* side : {m_Own, m_Enemy}) {
        for (int i = 1; i <= kSideSlots; ++i) {
            Node& n = side[i];
            if (n.action == 0) continue;
            n.actionLeft -= dt;
            if (n.actionLeft <= 0) n.action = 0;
        }
    }
    // `due` is a list of its own, so a handler may add to m_Timers without disturbing the loop
    // below.
    const std::vector<Timer> due = Battle::TakeDueDelays(m_Timers, dt);
    for (const Timer& t : due) {
        if (t.kind == kDeathWait) {
            // The fighter has to leave before waveEnd looks for live enemies. With two deaths due
            // in one frame, the first call still finds the second monster and returns; the second
            // call ends the wave.
            if (Node* n = node(t.fighter)) n->live = false;
            waveEnd();
        } else if (t.kind == kRageActionEnd) {
            if (Hero::CHeroInWar* captain = Front::g_WarFront.GetHero(t.rage.iAttacker))
                captain->setCaptainRageSkillState(0);
            const Event::strTargetLists& l = t.rage.sTargets;
            Event::generaterEffectCallBackEvent(t.rage.iAttacker, l.aiTargets, l.iTargetNum, l.aiBuffTargets,
                                                l.iBuffTargetNum, t.rage.iAttackKind, 0);
            if (g_GuideId == kGuideCaptainRage) {
                data().SetGuideTime(1.0f);
                Front::g_WarFront.SetState(Front::WFS_Waiting);
            }
        } else if (t.kind == kMarkRunsOut) {
            onMarkEnd(t.fighter);
        }
    }
    // Marks step their animation; a hit or the end settles a mark once.
    for (size_t i = 0; i < m_Marks.size(); ++i) {
        Mark* mark = m_Marks[i].get();
        if (mark->armature && !mark->done) mark->armature->update(dt);
    }
    // Settled marks are released only now, after all animation steps. A mark is often settled from
    // inside its own armature's callback, where a release could destroy the armature while it is
    // still running.
    for (auto it = m_Marks.begin(); it != m_Marks.end();) {
        if ((*it)->done) {
            if ((*it)->armature) (*it)->armature->release();
            it = m_Marks.erase(it);
        } else {
            ++it;
        }
    }
    autoPressIcons();
}

// Goes by the places in the battle data, not by the order of m_Icons, so icons are pressed in the
// order the data lists them.
void HeadlessView::autoPressIcons() {
    if (data().GetAutoMode() != Battle::BAM_FullAuto || Battle::IsPveFestivalLimt()) return;
    for (int place = 0; place < data().getSkillIconNum(); ++place) {
        const int fighter = data().getSkillIconHeroIndex(place);
        auto icon = std::find_if(m_Icons.begin(), m_Icons.end(), [&](const Icon& i) { return i.fighter == fighter; });
        if (icon == m_Icons.end() || !icon->enabled) continue;
        // Switched off before the press, or the same icon would be pressed again on every frame
        // until it goes away. HandleSetHeroIconTouchEnable can switch it on again.
        icon->enabled = false;
        press(fighter);
    }
}

// ---------------------------------------------------------------- the player's moves

void HeadlessView::touchTap() {
    // Comes before the debounce test, so once the battle is over even a touch that is otherwise
    // ignored sends this message.
    if (Front::g_WarFront.GetState() == Front::WFS_Over) data().send_ReConnect_Battle_Msg();
    if (m_fDebounce > 0) return;
    // Restarted before the mode and state are checked: a touch that does nothing in an auto mode
    // still blocks the next one.
    m_fDebounce = kTouchDebounce;
    if (data().GetAutoMode() != Battle::BAM_Manual) return;
    if (Front::g_WarFront.GetState() == Front::WFS_Fighting) Event::generateTapEvent();
}

// Leaves `enabled` as it is, unlike autoPressIcons.
bool HeadlessView::pressIcon(int fighter) {
    // A disabled icon takes no touch.
    auto icon = std::find_if(m_Icons.begin(), m_Icons.end(), [&](const Icon& i) { return i.fighter == fighter; });
    if (icon == m_Icons.end() || !icon->enabled) return false;
    return press(fighter);
}

// Both conditions must hold to refuse a press: outside the prologue an early guide step doesn't
// matter. True means that the event was raised, not that a skill was cast.
bool HeadlessView::press(int fighter) {
    if (g_GuideId <= kGuideIconPress && prologue()) return false;
    Event::generaterQTEEvent(fighter, false);
    return true;
}

bool HeadlessView::hitQte(int fighter, int grade) {
    if (Front::g_WarFront.GetState() == Front::WFS_Over) data().send_ReConnect_Battle_Msg();
    if (m_fDebounce > 0) return false;
    // As in touchTap, the countdown restarts before the remaining checks, so a refused hit also
    // uses up the touch.
    m_fDebounce = kTouchDebounce;
    if (g_GuideId < kGuideQteTouch) return false;
    Mark* mark = findMark(fighter);
    // A mark takes a touch only while its animation shows a grade.
    if (!mark || grade < 1 || grade > 3) return false;
    // The caller's grade replaces the one the animation has reached, so a script gets the grade it
    // asks for at whatever moment it hits.
    mark->grade = grade;
    hitMark(*mark, grade);
    return true;
}

void HeadlessView::setMode(int mode) {
    if (Battle::IsPveFestivalLimt()) {
        eng::Console::writef("battle runner: a festival battle keeps its fight mode");
        return;
    }
    data().SetAutoMode(mode);
}

// Sets only the war front's state and result. The view itself counts as ended once BattleEnd is
// called.
bool HeadlessView::confirmExit() {
    if (Front::g_WarFront.GetState() != Front::WFS_Fighting) return false;
    Front::g_WarFront.SetState(Front::WFS_SelfWiped);
    Front::g_WarFront.SetResult(0);
    return true;
}

// ---------------------------------------------------------------- QTE marks

HeadlessView::Mark* HeadlessView::findMark(int fighter) {
    // At most one unsettled mark exists per fighter, because HandleQTEEvent refuses a second; a
    // settled one may still sit beside it until the next removal.
    for (auto& m : m_Marks) {
        if (m->fighter == fighter && !m->done) return m.get();
    }
    return nullptr;
}

void HeadlessView::HandleQTEEvent(int fighter) {
    if (fighter < 1 || fighter > kSideSlots || findMark(fighter)) return;
    Event::generaterShadeEvent(fighter, 0.5f, true);
    auto mark = std::make_unique<Mark>();
    mark->fighter = fighter;
    mark->armature = eng::Armature::create("qte_01");
    if (mark->armature) {
        // This reference is given back by update once the mark is done, or by reset.
        mark->armature->retain();
        mark->armature->getAnimation()->playWithIndex(0, -1);
        // Both callbacks carry the fighter's number and not a Mark pointer. They look the mark up
        // again, so a call that comes after it was settled finds nothing and has no effect.
        mark->armature->setFrameEventCallFunc(
            [this, fighter](eng::Armature*, const std::string& name, int) { onMarkFrame(fighter, name); });
        mark->armature->setMovementEventCallFunc([this, fighter](eng::Armature*, eng::MovementEventType type,
                                                                 const std::string&) {
            if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
                onMarkEnd(fighter);
        });
    } else {
        // `left` stays 0, so the mark runs out at the next update. Until then it counts as shown
        // and hitQte can still hit it, in which case the timer finds no mark.
        Timer t;
        t.kind = kMarkRunsOut;
        t.fighter = fighter;
        m_Timers.push_back(t);
    }
    m_Marks.push_back(std::move(mark));
}

void HeadlessView::onMarkFrame(int fighter, const std::string& name) {
    Mark* mark = findMark(fighter);
    if (!mark) return;
    mark->grade = Battle::QteGradeOfFrameEvent(name.c_str(), mark->grade);
    // Full auto hits a shown mark by itself: 51 chances in 100 at every frame event.
    if (data().GetAutoMode() == Battle::BAM_FullAuto && !Battle::IsPveFestivalLimt()) {
        // The random draw comes first on purpose of order: it uses up a number even when no grade
        // is showing. Swapping the two tests would shift every later draw and change how a battle
        // replays.
        if (Random::Next() % 100 <= 50 && mark->grade != Hero::QTE_None) hitMark(*mark, mark->grade);
    }
}

// A mark nobody hit still lets the hero attack, with no grade. If a frame event in the same step
// has already hit it, findMark returns null and no second attack is raised.
void HeadlessView::onMarkEnd(int fighter) {
    Mark* mark = findMark(fighter);
    if (!mark) return;
    Event::generateHeroAttackEvent(fighter, 3, Hero::QTE_None);
    cleanMark(*mark);
}

void HeadlessView::hitMark(Mark& mark, int grade) {
    Event::generateHeroAttackEvent(mark.fighter, 3, grade);
    // The hit effect of the grade; without its row no shake and no gold.
    const int hitEffect = 1001 + grade;
    if (GGameDataMgr && GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(hitEffect)) qteGoldDrop(grade);
    cleanMark(mark);
}

// Only flags the mark. Callers up the stack, and update's own loop, still hold pointers to it, so
// freeing it here would leave them dangling.
void HeadlessView::cleanMark(Mark& mark) {
    mark.grade = 0;
    mark.done = true;
}

void HeadlessView::qteGoldDrop(int grade) {
    if (grade != Hero::QTE_Great && grade != Hero::QTE_Perfect) return;
    const int gold = static_cast<int>(Data::g_player.GetPlayerData().wLevel) * 10;
    if (gold > 0) {
        // Splits the gold into whole pieces, with the remainder in the last. At level 23 the gold
        // is 230; a grade value of 3 gives 2 to 4 pieces, and four of them are 57, 57, 57 and 59.
        // At level 0 this is skipped and no random number is drawn.
        const int pieces = static_cast<int>(Random::Next() % grade) + 2;
        for (int i = 0; i < pieces; ++i) {
            const int piece = gold / pieces + (i == pieces - 1 ? gold % pieces : 0);
            Event::generaterQTEGoldDropEvent(piece);
            m_iQteGold += piece;
        }
    }
    if (grade == Hero::QTE_Perfect) data().SetBoxes(data().GetBoxes() + 1);
}

// ---------------------------------------------------------------- Battle::IBattleScreen

void HeadlessView::playAttackEffect(const Event::strAttackEffectEvent& record) {
    const int attacker = record.iAttacker;
    const int kind = record.iAttackKind;
    // Gives the code below a node to read when the attacker has none: not live, no boss, no
    // action.
    Node none;  // an index outside both sides: no figure plays
    Node& n = node(attacker) ? *node(attacker) : none;
    const bool pve = IsPvE();
    const Hero::CHeroInWar* hero = Front::g_WarFront.GetHero(attacker);
    const bool captain = hero && hero->IsCaptain();
    const int action = (pve && attacker < 0 && n.boss && kind == 3) ? 2 : 1;
    float played = 0;
    // An action that is already playing is passed in, as it can keep a new one from starting. If
    // the movement has no length, `played` stays 0 and the figure remains free for the next
    // attack.
    if (n.live && Battle::FigurePlaysAction(pve, IsPvP(), attacker, captain, n.action)) {
        played = figureSeconds(attacker, action == 2 ? "gongji2" : "gongji");
        if (played > 0) {
            n.action = action;
            n.actionLeft = played;
        }
    }
    const bool charged = hero && hero->IsAmassedAttack(kind);
    // Only an uncharged attack of kind 2 or above by a fighter on screen has a gathering effect to
    // wait for.
    const float gatherQi =
        (kind > 1 && !charged && n.live) ? effectSeconds(Battle::GetHeroGatherQiEffectID(kind, attacker)) : 0.0f;
    const float castDelay = Battle::CastDelay(kind, charged, played, gatherQi);
    // The attack is queued even when no figure plays, so the simulation doesn't depend on armature
    // files being there. The record leaves here without a hit delay; playSpellcastEffect fills
    // that in.
    data().pushInEventList(std::make_unique<Battle::strAttackEffectUIEvent>(
        attacker, record.sTargets, kind, record.iEffectId, effectCastType(record.iEffectId), record.fSpeed, castDelay));
}

void HeadlessView::playSpellcastEffect(Battle::strAttackEffectUIEvent& record) {
    float hitDelay = 0;
    if (isLive(record.iAttacker)) {
        const float total = effectSeconds(record.iEffectId);
        // The delay doesn't depend on which target is live, so one value serves them all. It stays
        // 0 when the attacker or every target has left the screen.
        for (int i = 0; i < record.sTargets.iTargetNum && i < kSideSlots; ++i) {
            if (isLive(record.sTargets.aiTargets[i]))
                hitDelay = Battle::HitDelay(record.iCastType, record.iAttacker, 1.0f, total);
        }
    }
    record.fHitDelay = hitDelay;
}

void HeadlessView::playAmassedEffect(const Event::strAttackAmassedEffectEvent& record) {
    data().AmassedInterruptEvent(record.iFighter);
}

void HeadlessView::initializeHeroImage(int fighter, int picId, int /*race*/) {
    if (fighter < 0 && !IsPvE() && !IsPvP()) return;
    Node* slot = node(fighter);
    if (!slot) return;
    Node& n = *slot;
    // Clears what the slot's last fighter left behind, such as a running action or the boss flag.
    n = Node();
    n.live = true;
    n.picture = picId;
    // A captain slot of heroes shows the captain's figure, whose actions time the rage action.
    if (fighter == 1 || (fighter == -1 && IsPvP())) n.picture = data().getCaptainHeroPicId(fighter);
    if (fighter < 0 && IsPvE() && GGameDataMgr) {
        // The boss slot of the wave the screen shows.
        const SMissionBaseData* mission = GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(
            static_cast<unsigned int>(g_iMissionID));
        // m_iWave counts from 1 and aWaves from 0. The boss position is a positive slot, so in the
        // first wave fighter -3 is the boss if aWaves[0].iBossPosition is 3.
        const int wave = m_iWave - 1;
        if (mission && wave >= 0 && wave < SMissionBaseData::kMaxWaves)
            n.boss = mission->aWaves[wave].iBossPosition == -fighter;
    }
}

void HeadlessView::initializeBenchHeroImage(int fighter, int picId, int race) {
    // A bench enemy in a stage battle only plays its entry effect.
    if (fighter < 0 && !IsPvP()) return;
    initializeHeroImage(fighter, picId, race);
}

// A change of 2 adds the icon and any other value removes it. The battle data keeps its own list,
// which has to change along with m_Icons because autoPressIcons reads both. When the data refuses
// the icon with a negative place, none is shown; an icon already there keeps its enabled state.
void HeadlessView::pushBackMaxSkillIcon(int change, int fighter, int /*icon*/) {
    if (change == 2) {
        if (!isLive(fighter)) return;
        if (data().pushBackMaxSkillIcon(fighter) < 0) return;
        if (!hasIcon(fighter)) m_Icons.push_back(Icon{fighter, true});
        return;
    }
    m_Icons.erase(std::remove_if(m_Icons.begin(), m_Icons.end(), [&](const Icon& i) { return i.fighter == fighter; }),
                  m_Icons.end());
    if (!data().IsHeroIndexIcon(fighter)) return;
    int place = 0;
    data().deleteMaxSkillIcon(fighter, place);
}

void HeadlessView::HandleSetHeroIconTouchEnable(int fighter, bool enable) {
    for (Icon& i : m_Icons) {
        if (i.fighter == fighter) i.enabled = enable;
    }
}

void HeadlessView::Tap(const Event::strTapEffectUIEvent& record) {
    // If either one has left the screen, no ball is queued.
    if (!isLive(record.iCaptain) || !isLive(record.iTarget)) return;
    // The captain's ball flies to the target; the tap lands when it arrives.
    const float flight = Battle::HitDelay(1, record.iCaptain, 1.0f, effectSeconds(986));
    data().pushInEventList(std::make_unique<Battle::strAttackEffectUIEvent>(record.iCaptain, record.iTarget, flight));
}

void HeadlessView::playCaptainRageSkillAction(const Event::strCaptainRageSkillActionUIEvent& record) {
    Timer t;
    t.kind = kRageActionEnd;
    // A copy, because the record is needed again when the timer fires, after this call has
    // returned.
    t.rage = record;
    t.left = figureSeconds(record.iAttacker, "jn01");
    m_Timers.push_back(t);
}

void HeadlessView::heroDead(int fighter) {
    if (Node* n = node(fighter)) n->live = false;
}

// Unlike heroDead, this leaves the monster live until its timer fires, so it still counts in
// anyEnemyLive and holds back the end of the wave.
void HeadlessView::monsterDead(const Event::strMonsterDeadEvent& record) {
    const Node* n = findNode(record.iFighter);
    if (!n || !n->live) return;
    Timer t;
    t.kind = kDeathWait;
    t.fighter = record.iFighter;
    t.left = effectSeconds(Battle::DeathEffectId(n->boss));
    m_Timers.push_back(t);
}

// Runs after each finished death effect and acts only when no enemy is left. The wave number then
// picks the boss slot in initializeHeroImage.
void HeadlessView::waveEnd() {
    if (anyEnemyLive()) return;
    if (Battle::IsPveWizard()) {
        CEventWizardManager::sharedEventWizardManager()->setTrunkInfo();
    } else {
        Event::generaterMonsterDeadEffectCallBackEvent();
    }
    ++m_iWave;
}

void HeadlessView::BattleEnd(int result) {
    m_bEnded = true;
    m_iEndResult = result;
    // The prologue's end is kept in this view and not sent.
    if (!prologue()) data().sendMsg();
}

}  // namespace battlerun
