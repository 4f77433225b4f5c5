// The attack effects the screen shows. They only show: the times they answer come from the
// shared timing rules (System/BattleScreen.h), so a missing row or figure changes nothing the
// simulation sees, and a figure's own length never moves a hit.
#include <cmath>

#include "Data/doc/GameDataManager.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "GameLogic/Effect/EffectAnimation.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Common/CommonFunc.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_manager.h"

namespace Dunmarrow {
namespace Battle {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Attack effects draw above tombstones in the layout root, so a stone left in a slot never covers
// a later effect there.
constexpr int kEffectZ = 3;
constexpr int kTombstoneZ = 1;
constexpr int kTombstoneEffect = 989;
constexpr eng::Vec2 kFullScreenPoint(384, 640);
// The opposing captain's frame, aimed at by cast type 4.
constexpr eng::Vec2 kEnemyCaptainPoint(384, 800);
// Cast type 4 aims here when the attacker's index is 0 or below.
constexpr eng::Vec2 kOwnCaptainPoint(386, 420);

// Where the attack from own slot k (1..11) lands on a boss's large figure.
constexpr eng::Vec2 kBossHitPoints[11] = {{384, 940}, {284, 901}, {484, 901}, {284, 852}, {484, 850}, {310, 770},
                                          {458, 770}, {290, 809}, {478, 809}, {340, 744}, {428, 744}};

}  // namespace

// The arctangent gives the slope as 0 to 90 degrees, and the signs of dy and dx then choose the
// quadrant. From (0, 0), a target at (10, 10) gives 45, (-10, 10) gives -45, (10, -10) gives 135
// and (-10, -10) gives -135.
float CBattleLayer::getRotationAngle(const eng::Vec2& from, const eng::Vec2& to) {
    const double dy = static_cast<double>(to.y) - from.y;
    const double dx = static_cast<double>(to.x) - from.x;
    // This also keeps dx out of the division below when it is zero. A shot straight down gives 0
    // as well, so the caller has to turn it round itself.
    if (dx == 0 || dy == 0) return 0;
    const double a = std::atan(std::fabs(dy) / std::fabs(dx)) * 180.0 / kPi;
    if (dy > 0) return static_cast<float>(dx > 0 ? 90 - a : a - 90);
    return static_cast<float>(dx > 0 ? a + 90 : -a - 90);
}

eng::Vec2 CBattleLayer::GetPointToPoint(int attacker) {
    // Slots count from 1 and the table from 0: slot 1 reads entry 0, (384, 940). Any other index
    // gets a default point instead of reading outside the table.
    if (IsPvE()) return attacker >= 1 && attacker <= 11 ? kBossHitPoints[attacker - 1] : eng::Vec2();
    if (IsPvP()) return getHeroPoint(attacker);
    return eng::Vec2();
}

// The layout root holds the returned figure. With loop -1 the caller must schedule its removal, or
// it stays in the scene.
eng::Armature* CBattleLayer::addEffectArmature(int effectId, int loop, const eng::Vec2& at, int z) {
    if (!m_pLayoutRoot || !GGameDataMgr) return nullptr;
    const SSkillEffectData* row = GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(effectId);
    // A missing row or figure shows nothing; the caller's timing stands.
    if (!row || !row->szArmatureName || !eng::ArmatureDataManager::getInstance()->getArmatureData(row->szArmatureName))
        return nullptr;
    eng::Armature* effect = createArmatureAndPlayDefaultByName(row->szArmatureName, loop);
    if (!effect) return nullptr;
    effect->setPosition(at);
    m_pLayoutRoot->addChild(effect, z);
    return effect;
}

// The sound depends only on the table row, so it still plays when the effect's figure is missing.
void CBattleLayer::playEffectSound(int effectId) {
    if (!GGameDataMgr) return;
    if (const SSkillEffectData* row = GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(effectId))
        EventSystem::Sound::playEffect(row->iSoundId);
}

// The delay is worked out before anything is drawn and is returned for every cast type, including
// those that match no branch and show nothing.
float CBattleLayer::playSpellcastEffectDetail(float speed, int effectId, int castType, int attacker, int target) {
    playEffectSound(effectId);
    const eng::Vec2 from = getHeroPoint(attacker);
    CBattleHeroNode* aimed = GetHeroNode(target);
    eng::Vec2 to = getHeroPoint(target);
    // On a boss, own attackers strike spread points of the large figure instead of all meeting at
    // its body point.
    if (IsPvE() && attacker > 0 && aimed && aimed->IsBoss()) to = GetPointToPoint(attacker);
    const float result = HitDelay(castType, attacker, speed, effectSeconds(effectId));
    // An enemy shoots downwards: its straight shot (angle 0) is turned round.
    auto aim = [&](eng::Armature* effect) {
        float angle = getRotationAngle(from, to);
        if (attacker < 0 && angle == 0) angle = 180;
        effect->setRotation(angle);
    };
    if (castType == 1) {
        if (eng::Armature* effect = addEffectArmature(effectId, -1, from, kEffectZ)) {
            aim(effect);
            // The flight lasts exactly the hit delay, so the figure arrives and vanishes at the
            // moment of the hit.
            effect->runAction(eng::Sequence::create(eng::MoveTo::create(result, to), eng::RemoveSelf::create()));
        }
    } else if (castType == 2) {
        if (eng::Armature* effect = addEffectArmature(effectId, 0, kFullScreenPoint, kEffectZ)) {
            // A zero or negative speed leaves the figure at its normal pace.
            if (speed > 0) effect->getAnimation()->setSpeedScale(speed);
            effect->runAction(eng::Sequence::create(eng::DelayTime::create(result), eng::RemoveSelf::create()));
        }
    } else if (castType == 3 || castType == 4) {
        // This must come before aim(), which captures `to` by reference and so turns the figure
        // towards the captain's frame.
        if (castType == 4) to = attacker <= 0 ? kOwnCaptainPoint : kEnemyCaptainPoint;
        if (eng::Armature* effect = addEffectArmature(effectId, -1, from, kEffectZ)) {
            aim(effect);
            // The figure stays at the attacker for the effect's full length, not the hit delay;
            // only its rotation points at the target.
            effect->runAction(
                eng::Sequence::create(eng::DelayTime::create(effectSeconds(effectId)), eng::RemoveSelf::create()));
        }
    }
    return result;
}

void CBattleLayer::playSpellcastEffect(strAttackEffectUIEvent& record) {
    float hitDelay = 0;
    CBattleHeroNode* attacker = GetHeroNode(record.iAttacker);
    if (attacker && attacker->IsLive()) {
        // Dead or unknown targets are skipped, and at most eleven entries are read whatever the
        // record's count says.
        for (int i = 0; i < record.sTargets.iTargetNum && i < 11; ++i) {
            const int target = record.sTargets.aiTargets[i];
            CBattleHeroNode* n = GetHeroNode(target);
            if (n && n->IsLive())
                hitDelay = playSpellcastEffectDetail(1.0f, record.iEffectId, record.iCastType, record.iAttacker, target);
        }
    }
    // The delay goes back to the sender through the record. It is 0 when the attacker is dead or
    // no target is live; otherwise the last live target's value stands, computed from the same
    // arguments for each target.
    record.fHitDelay = hitDelay;
}

void CBattleLayer::playBlockRatingEffect(int fighter) {
    if (CBattleHeroNode* n = GetHeroNode(fighter)) n->playBlockRatingEffect();
}

void CBattleLayer::playBuffEffect(const Event::strBuffIconUIEvent& record) {
    if (CBattleHeroNode* n = GetHeroNode(record.iFighter)) n->playBuffEffect(record);
}

void CBattleLayer::LabelAtlasMove(const Event::strHpBubbleUIEvent& record) {
    CBattleHeroNode* shown = GetHeroNode(record.iShown);
    if (!shown || !shown->IsLive()) return;
    // Source 0 means nobody caused the change; the bubble then counts as not coming from the left,
    // as it does with a dead source.
    CBattleHeroNode* source = record.iSource != 0 ? GetHeroNode(record.iSource) : nullptr;
    const bool fromLeft =
        source && source->IsLive() && shown->getHeroPoint().x > source->getHeroPoint().x;
    shown->LabelAtlasMove(fromLeft, record.iAmount, record.iBubbleKind, record.fCritical);
}

float CBattleLayer::HeroReviveArmature(int fighter, int effectId) {
    const float total = effectSeconds(effectId);
    if (eng::Armature* effect = addEffectArmature(effectId, -1, getHeroPoint(fighter), kEffectZ))
        effect->runAction(eng::Sequence::create(eng::DelayTime::create(total), eng::RemoveSelf::create()));
    // The time is returned even if no figure could be shown, so the caller's wait does not depend
    // on the artwork.
    return total;
}

void CBattleLayer::addTombstone(int fighter) {
    if (!GetHeroNode(fighter)) return;
    const eng::Vec2 slot = GetHeroNodePoint(fighter, IsPvP());
    if (eng::Armature* stone = addEffectArmature(kTombstoneEffect, -1, slot, kTombstoneZ)) {
        // Anchored at the middle of its bottom edge, the stone stands on the slot point instead of
        // being centred over it.
        stone->setAnchorPoint(eng::Vec2(0.5f, 0));
        // The offset keeps tags positive and distinct for both sides: fighter 3 gets 5003, fighter
        // -3 gets 4997.
        stone->setTag(fighter + 5000);
    }
}

}  // namespace Battle
}  // namespace Dunmarrow
