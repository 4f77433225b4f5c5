// The captain's taps and the hits they and the attacks bring. The sword effects of a tap come
// from a pool of ten per side that lives as children of the screen and is reused in turn, so a
// long tapping battle never grows the scene; its counters are process-wide and reset on entry.
#include <memory>

#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/role/Player.h"
#include "Core/Random.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "System/HeroInWar.h"
#include "System/WarFront.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Common/CommonFunc.h"
#include "GameLogic/Effect/EffectAnimation.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_manager.h"

namespace Dunmarrow {
namespace Battle {

// Movement names inside the sword armatures, used for the captain's taps in turn and for the QTE
// sword at random.
const char* const g_CaptainAction[CBattleLayer::kCaptainActions] = {"hui01", "hui02", "hui03", "hui04", "hui05"};

// Per side, how many pool swords exist and which one is reused next. They outlive the screen while
// the pool does not, so both must be reset together: a full count over an empty pool would send
// playSwordEffect to null slots and show no sword.
int CBattleLayer::s_aiSwordCreated[2] = {};
int CBattleLayer::s_aiSwordReuse[2] = {};
int CBattleLayer::s_iCaptainAction = 0;

namespace {

constexpr int kTapBallEffect = 986;
constexpr int kQteSwordEffect = 1000;
constexpr int kEffectZ = 3;
constexpr int kQteSwordZ = 4;
constexpr eng::Vec2 kSwordPoint[2] = {{384, 500}, {384, 860}};
// The captain's voice on a tap, by gender 0 / 1.
constexpr int kCaptainVoice[2][2] = {{20, 21}, {34, 35}};

CBattleLayerData& data() { return *CBattleLayerData::SharedBattleBaseData(); }

const SSkillEffectData* effectRow(int effectId) {
    return GGameDataMgr ? GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(effectId) : nullptr;
}

// A new armature of the effect, not yet placed; null when its row or figure is missing.
eng::Armature* newEffect(int effectId) {
    const SSkillEffectData* row = effectRow(effectId);
    if (!row || !row->szArmatureName || !eng::ArmatureDataManager::getInstance()->getArmatureData(row->szArmatureName))
        return nullptr;
    return createArmatureAndPlayDefaultByName(row->szArmatureName, 0);
}

}  // namespace

// Removes the swords that the pool still holds, so each pointer must be null or a live node when
// this runs. Counters, captain action and QTE sword start over with the pool.
void CBattleLayer::initializeSwordEffect() {
    for (auto& side : m_apSword) {
        for (eng::Armature*& a : side) {
            if (a) a->removeFromParentAndCleanup(true);
            a = nullptr;
        }
    }
    s_aiSwordCreated[0] = s_aiSwordCreated[1] = 0;
    s_aiSwordReuse[0] = s_aiSwordReuse[1] = 0;
    s_iCaptainAction = 0;
    if (m_pQteSword) m_pQteSword->removeFromParentAndCleanup(true);
    m_pQteSword = nullptr;
}

eng::Armature* CBattleLayer::swordEffect(int side, int i) const {
    return side >= 0 && side < 2 && i >= 0 && i < kSwordPool ? m_apSword[side][i] : nullptr;
}

// Nothing happens while the captain is being changed. In PvE a negative target number is treated
// as the monster side: a living one plays its struck action, and remainders 0 to 29, 30 taps of
// 100, add the captain's and the monster's voice.
void CBattleLayer::Tap(const Event::strTapEffectUIEvent& record) {
    if (m_bCaptainChange) return;
    playCaptainAndSwordEffect(record);
    playCaptainMoveBall(record);
    if (record.iTarget < 0 && IsPvE()) {
        if (CBattleHeroNode* n = GetHeroNode(record.iTarget); n && n->IsLive())
            n->playArmatureAction(3, true, IsPvP(), false);
        if (Random::Next() % 100 <= 29) {
            selfTapCaptainSound();
            MonsterStrikeSound(record.iTarget, true);
        }
    }
}

// Sword and captain get the same action number before it moves on, so the two stay matched. The
// number runs 0 to 4 and returns to 0, and it advances even if no sword could be made.
void CBattleLayer::playCaptainAndSwordEffect(const Event::strTapEffectUIEvent& record) {
    if (record.iCaptain <= 0) return;
    playSwordEffect(record.iEffectId, 0, s_iCaptainAction);
    captainAtkEffect(record.iCaptain, s_iCaptainAction);
    s_iCaptainAction = (s_iCaptainAction + 1) % kCaptainActions;
}

void CBattleLayer::playCaptainMoveBall(const Event::strTapEffectUIEvent& record) {
    CBattleHeroNode* captain = GetHeroNode(record.iCaptain);
    CBattleHeroNode* target = GetHeroNode(record.iTarget);
    // Both must be alive when the ball starts. The sword and the captain's own movement do not
    // depend on this test, so a tap on a dead target still shows them.
    if (!captain || !target || !captain->IsLive() || !target->IsLive()) return;
    // The captain's ball flies to the target; the tap lands when it arrives.
    const float flight = playSpellcastEffectDetail(1.0f, kTapBallEffect, 1, record.iCaptain, record.iTarget);
    data().pushInEventList(std::make_unique<strAttackEffectUIEvent>(record.iCaptain, record.iTarget, flight));
}

// The first ten calls for a side create swords 0 to 9; the eleventh takes sword 0 again, the
// twelfth sword 1. A reused sword keeps the figure it was created with, and effectId then decides
// just the sound.
void CBattleLayer::playSwordEffect(int effectId, int side, int actionIndex) {
    if (side < 0 || side > 1 || actionIndex < 0 || actionIndex >= kCaptainActions) return;
    playEffectSound(effectId);
    eng::Armature* sword = nullptr;
    if (s_aiSwordCreated[side] < kSwordPool) {
        sword = newEffect(effectId);
        // The counter has not moved yet, so the next tap tries to fill the same slot.
        if (!sword) return;
        m_apSword[side][s_aiSwordCreated[side]] = sword;
        sword->setScale(0.5f);
        sword->setPosition(kSwordPoint[side]);
        addChild(sword);
        ++s_aiSwordCreated[side];
    } else {
        sword = m_apSword[side][s_aiSwordReuse[side]];
        s_aiSwordReuse[side] = (s_aiSwordReuse[side] + 1) % kSwordPool;
        if (!sword) return;
        sword->stopAllActions();  // a hide still pending from its last turn must not cut this one
        sword->setVisible(true);
        sword->setScale(0.5f);
    }
    const char* action = g_CaptainAction[actionIndex];
    sword->getAnimation()->play(action, 0);
    // The sword is hidden and not removed, because the pool keeps its pointer for a later turn.
    sword->runAction(eng::Sequence::create(eng::DelayTime::create(sword->getAnimation()->getMovementDuration(action)),
                                           eng::Hide::create()));
}

void CBattleLayer::selfTapCaptainSound() {
    const int gender = Data::g_player.GetPlayerData().byGender == 1 ? 1 : 0;
    EventSystem::Sound::playEffect(kCaptainVoice[gender][Random::Next() % 2]);
}

// The caller makes the roll and passes its outcome in play. The sound is the one from the
// monster's GetDeathSoundId, used here for a strike; fighters that are no monsters stay silent.
void CBattleLayer::MonsterStrikeSound(int fighter, bool play) {
    if (!play) return;
    const Hero::CHeroInWar* hero = Front::g_WarFront.GetHero(fighter);
    if (!hero || !hero->IsMonster() || !hero->GetMonsterData()) return;
    EventSystem::Sound::playEffect(hero->GetMonsterData()->GetDeathSoundId());
}

// The effect and the struck action need a living target, while the sound at the end does not.
// Remainders 0 to 29 let it play, 30 strikes of 100.
void CBattleLayer::playStrikeEffect(int hitEffectId, int castType, int attacker, int target) {
    const long r = Random::Next() % 100;
    CBattleHeroNode* n = GetHeroNode(target);
    if (n && n->IsLive()) {
        if (hitEffectId != 0) {
            eng::Vec2 at = n->getHeroPoint();
            // A projectile at a boss strikes where it was aimed.
            if (castType == 1 && IsPvE() && n->IsBoss() && attacker > 0) at = GetPointToPoint(attacker);
            // The effect's length is the delay after which the armature removes itself, so strikes
            // do not pile up nodes.
            const float total = effectSeconds(hitEffectId);
            if (eng::Armature* hit = addEffectArmature(hitEffectId, 0, at, kEffectZ))
                hit->runAction(eng::Sequence::create(eng::DelayTime::create(total), eng::RemoveSelf::create()));
        }
        n->playArmatureAction(3, IsPvE(), IsPvP(), false);
    }
    MonsterStrikeSound(target, r < 30);
}

// One armature serves all QTE taps: it is made on first use, then moved to the target and
// restarted, which cuts off a movement still running. If it cannot be made, the sound has already
// played and the next call tries again.
void CBattleLayer::HandleQTETapEffect(int target) {
    playEffectSound(kQteSwordEffect);
    if (!m_pQteSword) {
        m_pQteSword = newEffect(kQteSwordEffect);
        if (!m_pQteSword) return;
        addChild(m_pQteSword, kQteSwordZ);
    }
    m_pQteSword->setPosition(GetHeroNodePoint(target, IsPvP()));
    m_pQteSword->getAnimation()->play(g_CaptainAction[Random::Next() % kCaptainActions], 0);
}

}  // namespace Battle
}  // namespace Dunmarrow
