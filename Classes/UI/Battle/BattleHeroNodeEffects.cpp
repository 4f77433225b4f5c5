// Effects a fighter node shows in its own frame: they go with the frame when it is removed, so
// none of them outlives the fighter's slot.
#include <cstdio>
#include <string>

#include "Data/doc/GameDataManager.h"
#include "Event/EventMsg.h"
#include "GameLogic/Effect/EffectAnimation.h"
#include "System/BattleLayerData.h"
#include "UI/Battle/BattleHeroNode.h"
#include "UI/Battle/BattleWidgets.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace Battle {

// Looked up directly by bubble kind, so the order of the entries is the mapping and a new kind
// needs its picture at the matching index.
const char* const g_NumberGroupFile[kBubbleKinds] = {
    "none",
    "json/texture/pic/sz/pic_shuzizuhe_001.png",
    "json/texture/pic/sz/pic_shuzizuhe_002.png",
    "json/texture/pic/sz/pic_shuzizuhe_003.png",
    "json/texture/pic/sz/pic_shuzizuhe_004.png",
    "json/texture/pic/sz/pic_shuzizuhe_005.png",
    "json/texture/pic/sz/pic_shuzizuhe_006.png",
    "json/texture/pic/sz/pic_shuzizuhe_007.png",
};

// Picked by the variant createBuffArmature works out: 1 is added when iShow is not zero and 2 when
// iSign is zero. Buff type 5 with iShow 1 and iSign 0 gives variant 3 and id 305, so the name
// becomes jntx_a_305_4.
const char* const g_BuffArmatureName[4] = {"jntx_a_%03d_1", "jntx_a_%03d_2", "jntx_a_%03d_3", "jntx_a_%03d_4"};

namespace {
constexpr int kBlockEffect = 137;
constexpr int kDeathEffect = 997;
// Tags are relative to the fighter's own frame, so two fighters can carry the same buff tag
// without clashing.
constexpr int kBuffTagBase = 2000;
constexpr int kBuffTypes = 20;  // tags 2000..2019
// A row id in the effect table; it shares its value with kBuffTagBase but is never used as a tag.
constexpr int kNumberEffect = 2000;
}  // namespace

// Adds the effect to the frame, which then holds it, and hands back a pointer the caller uses to
// time or tag its removal. The row's sound plays before the armature is looked up, so an effect
// whose figure is not loaded is still heard while the result is null.
eng::Armature* CBattleHeroNode::createSkillArmature(int effectId, int loop) {
    if (!m_pFrame || !GGameDataMgr) return nullptr;
    const SSkillEffectData* row = GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(effectId);
    if (!row) return nullptr;
    EventSystem::Sound::playEffect(row->iSoundId);
    if (!row->szArmatureName || !eng::ArmatureDataManager::getInstance()->getArmatureData(row->szArmatureName))
        return nullptr;
    eng::Armature* effect = createArmatureAndPlayDefaultByName(row->szArmatureName, loop);
    if (!effect) return nullptr;
    effect->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Vec2 offset = effect->getOffsetPoints();
    // The armature's own offset is added to the fighter's effect point, so each figure can correct
    // where it sits.
    effect->setPosition(eng::Vec2(m_EffectOffset.x + offset.x, m_EffectOffset.y + offset.y));
    m_pFrame->addChild(effect, 3);
    return effect;
}

// Returns how long the effect lasts so callers can chain their own timing to it, as HeroDead does
// for its fade. A fighter that is not live, or an unknown row, gives 0.
float CBattleHeroNode::playTimedEffect(int effectId) {
    if (!IsLive() || !GGameDataMgr) return 0;
    SSkillEffectData* row = GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(effectId);
    // The time is the row's, shown or not, so a missing figure never moves the battle's timing.
    const float total = row ? row->getTotalTime() : 0;
    // The armature is played without looping and taken off the frame by its own action, so no
    // pointer to it is kept.
    if (eng::Armature* effect = createSkillArmature(effectId, 0))
        effect->runAction(eng::Sequence::create(eng::DelayTime::create(total), eng::RemoveSelf::create()));
    return total;
}

// Squeezes the figure for 0.1 s, holds it 0.2 s and restores it in 0.1 s while the gather effect
// plays. The returned time is the effect's alone, not the 0.4 s of the squeeze.
float CBattleHeroNode::playGatherQiEffect(int effectId) {
    if (!IsLive()) return 0;
    if (m_pArmature) {
        // Each axis shrinks by 0.05 on its own: a mirrored figure keeps facing its way and
        // never turns upside down.
        const float sx = m_pArmature->getScaleX();
        const float sy = m_pArmature->getScaleY();
        // A mirrored scale of -1 becomes -0.95 and an upright 1 becomes 0.95, so both move towards
        // zero.
        const float smallX = sx < 0 ? sx + 0.05f : sx - 0.05f;
        m_pArmature->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, smallX, sy - 0.05f),
                                                     eng::DelayTime::create(0.2f), eng::ScaleTo::create(0.1f, sx, sy)));
    }
    return playTimedEffect(effectId);
}

// Starts a charge: the one-shot gather effect, then a looping charge armature and the bar. While
// the charge armature is set a second call does nothing, so InterruptAmassedEffect has to clear it
// before another charge can show. If the armature cannot be made, the bar still appears.
void CBattleHeroNode::playAmassedEffect(int gatherId, int chargeEffectId, float /*chargeTime*/) {
    if (!IsLive() || m_pAmassedArmature) return;
    playGatherQiEffect(gatherId);
    m_pAmassedArmature = createSkillArmature(chargeEffectId, -1);
    if (m_pAmassedArmature) m_pAmassedArmature->setTag(kAmassedTag);
    createAmassedBar();
}

// The fill bar is a child of its back picture, so removing the back takes both away. An existing
// back means a bar is already up and is kept.
void CBattleHeroNode::createAmassedBar() {
    if (!m_pFrame || m_pAmassedBack) return;
    const bool pveEnemy = m_bMonster;
    m_pAmassedBack = eng::ui::ImageView::create(pveEnemy ? "json/texture/pic/pic_xuli_boss001.png"
                                                         : "json/texture/pic/pic_xuli_huoban001.png");
    m_pAmassedBar = eng::ui::LoadingBar::create(
        pveEnemy ? "json/texture/pic/pic_xuli_boss002.png" : "json/texture/pic/pic_xuli_huoban002.png", 0.0f);
    m_pAmassedBar->setPosition(eng::Vec2(0, 0));
    m_pAmassedBack->addChild(m_pAmassedBar);
    // A monster's bar sits at a fixed spot just under the frame's origin, while other fighters
    // have it at their effect point.
    m_pAmassedBack->setPosition(pveEnemy ? eng::Vec2(0, -22) : m_EffectOffset);
    m_pFrame->addChild(m_pAmassedBack, 3);
}

void CBattleHeroNode::TickAmassedTime(int percent) {
    if (m_pAmassedBar) m_pAmassedBar->setPercent(static_cast<float>(percent));
}

// Ends a charge whether it finished or was broken off. All three pointers are cleared together: a
// stale armature pointer would block the next playAmassedEffect, and a stale bar would be written
// by TickAmassedTime.
void CBattleHeroNode::InterruptAmassedEffect() {
    if (!m_pFrame) return;
    if (m_pAmassedBack) m_pFrame->removeChild(m_pAmassedBack, true);
    if (m_pAmassedArmature) m_pFrame->removeChildByTag(kAmassedTag, true);
    m_pAmassedBack = nullptr;
    m_pAmassedBar = nullptr;
    m_pAmassedArmature = nullptr;
}

void CBattleHeroNode::playBlockRatingEffect() { playTimedEffect(kBlockEffect); }

eng::Armature* CBattleHeroNode::createBuffArmature(const Event::strBuffIconUIEvent& record) {
    if (!m_pFrame) return nullptr;
    // The two flags make an index from 0 to 3 into g_BuffArmatureName.
    const int variant = (record.iShow != 0 ? 1 : 0) + (record.iSign == 0 ? 2 : 0);
    const int id = record.iBuffType + 300;
    char name[32];
    std::snprintf(name, sizeof name, g_BuffArmatureName[variant], id);
    // The figure is requested by id and variant before the lookup below, which otherwise could not
    // find a buff that has not been used yet.
    CBattleLayerData::SharedBattleBaseData()->loadBuffEffectJson(id, variant);
    if (!eng::ArmatureDataManager::getInstance()->getArmatureData(name)) return nullptr;
    eng::Armature* buff = createArmatureAndPlayDefaultByName(name, -1);
    if (!buff) return nullptr;
    buff->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    if (record.iShow == 1) {
        // A kept buff scales the effect height instead of using the armature's offset: with a
        // height of 60 it stands at 30 on a boss and at 120 on other fighters.
        buff->setPosition(eng::Vec2(m_EffectOffset.x, m_EffectOffset.y * (m_bBoss ? 0.5f : 2.0f)));
    } else {
        const eng::Vec2 offset = buff->getOffsetPoints();
        buff->setPosition(eng::Vec2(m_EffectOffset.x + offset.x, m_EffectOffset.y + offset.y));
    }
    // The tag is derived from the buff type, which is how playBuffEffect finds the armature again
    // for both the duplicate check and the removal.
    m_pFrame->addChild(buff, 3, kBuffTagBase + record.iBuffType);
    return buff;
}

void CBattleHeroNode::playBuffEffect(const Event::strBuffIconUIEvent& record) {
    // The buff type comes from the skill tables: one outside the tag range shows nothing.
    if (!m_pFrame || record.iBuffType < 0 || record.iBuffType >= kBuffTypes) return;
    const int tag = kBuffTagBase + record.iBuffType;
    // Operation 2 adds and operation 1 removes; other values are ignored. Adding a type that
    // already shows changes nothing, so a frame holds one armature per buff type.
    if (record.iOperation == 2) {
        if (m_pFrame->getChildByTag(tag)) return;
        eng::Armature* buff = createBuffArmature(record);
        // A buff not kept on show flashes once.
        if (buff && record.iShow == 0)
            buff->runAction(eng::Sequence::create(eng::DelayTime::create(buff->getTotalTime()), eng::RemoveSelf::create()));
    } else if (record.iOperation == 1) {
        m_pFrame->removeChildByTag(tag, true);
    }
}

void CBattleHeroNode::removeBuffTagArmature() {
    if (!m_pFrame) return;
    for (int tag = kBuffTagBase; tag < kBuffTagBase + kBuffTypes; ++tag) m_pFrame->removeChildByTag(tag, true);
}

// Counts the tap movements under way and returns the length of this one. Each call needs one
// captainAtkEnd after that time, or the count never returns to zero and the figure does not go
// back to "huxi".
float CBattleHeroNode::CaptainAtkEffect(const char* movement) {
    if (!IsLive()) return 0;
    ++m_iCaptainAtk;
    if (m_pArmature) m_pArmature->getAnimation()->play(movement, 0);
    return movementSeconds(movement);
}

void CBattleHeroNode::captainAtkEnd(bool rageSkill) {
    if (m_iCaptainAtk <= 0) return;
    // With two overlapping taps the count is 2: the first end lowers it to 1 and leaves the later
    // movement playing, and the second reaches 0 and returns to "huxi". During a rage skill the
    // count still drops but the skill's movement is left alone.
    if (--m_iCaptainAtk == 0 && !rageSkill && m_pArmature) m_pArmature->getAnimation()->play("huxi");
}

float CBattleHeroNode::HeroDead() {
    if (!IsLive()) return 0;
    const float t = playTimedEffect(kDeathEffect);
    eng::ui::ImageView* frame = m_pFrame;
    if (m_pArmature) m_pArmature->runAction(eng::FadeOut::create(t));
    // The frame removes itself; the node forgets it now, so nothing later reaches a leaving frame.
    frame->runAction(eng::Sequence::create(eng::DelayTime::create(t), eng::RemoveSelf::create()));
    frame->setTag(-1);  // a bench entry into the slot must not find the leaving frame
    // The fighter number is carried across the reset, so the emptied node still knows its slot.
    const int fighter = m_iFighter;
    initializeHeroNode();
    m_iFighter = fighter;
    return t;
}

void CBattleHeroNode::playDeadEffect() {
    // A figure without a "dead" movement keeps what it is playing.
    if (m_pArmature && movementSeconds("dead") > 0) m_pArmature->getAnimation()->play("dead", 0);
}

void CBattleHeroNode::captainReviveEffect() { playTimedEffect(992); }

// Readdresses this node to the captain's slot: number, point and frame tag all change together.
// The caller then copies the node into that slot.
void CBattleHeroNode::SwitchCapatin(int captain, int picId, bool pvp) {
    m_iFighter = captain;
    m_FramePoint = GetHeroNodePoint(captain, pvp);
    if (!m_pFrame) return;
    // The new captain wears the side's captain figure; its own hero shows as the head icon.
    removeFigure();
    setCaptainArmature(captain);
    setCaptainHeadIcon(picId);
    m_pFrame->setPosition(m_FramePoint);
    // Frame tags are the fighter number plus 1000, so captain 1 gets 1001 and captain -1 gets 999.
    m_pFrame->setTag(captain + 1000);
}

void CBattleHeroNode::LabelAtlasMove(bool direction, int amount, int bubbleKind, float critical) {
    if (!IsLive()) return;
    // An unknown kind draws with the plain picture of kind 1 rather than reading past the table.
    const int kind = bubbleKind >= 0 && bubbleKind < kBubbleKinds ? bubbleKind : 1;
    eng::ui::LabelAtlas* label = createAttackValueLabelAtlas(amount, g_NumberGroupFile[kind]);
    if (!label) return;
    // Tested before the kind, so a critical number pops up the same way whatever its kind. Only
    // the sign of the value matters here; the whole show takes 1.3 s.
    if (critical > 0) {
        label->setScale(0);
        label->setPosition(m_EffectOffset);
        m_pFrame->addChild(label, 6);
        label->runAction(eng::Sequence::create(
            eng::ScaleTo::create(0.1f, 1.8f), eng::ScaleTo::create(0.2f, 1.5f), eng::DelayTime::create(0.5f),
            eng::Spawn::create(eng::MoveBy::create(0.5f, eng::Vec2(0, 140)), eng::FadeOut::create(0.5f)),
            eng::RemoveSelf::create()));
        return;
    }
    // These kinds simply rise: 120 in 0.6 s, then 40 more while fading over 0.3 s.
    if (kind == 1 || kind == 4 || kind == 7) {
        label->setScale(0.8f);
        label->setPosition(m_EffectOffset);
        m_pFrame->addChild(label, 4);
        label->runAction(eng::Sequence::create(
            eng::MoveBy::create(0.6f, eng::Vec2(0, 120)),
            eng::Spawn::create(eng::MoveBy::create(0.3f, eng::Vec2(0, 40)), eng::FadeOut::create(0.3f)),
            eng::RemoveSelf::create()));
        return;
    }
    // Other kinds ride the number effect's bone, on the side the blow came from.
    const SSkillEffectData* row =
        GGameDataMgr ? GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(kNumberEffect) : nullptr;
    if (!row || !row->szArmatureName || !eng::ArmatureDataManager::getInstance()->getArmatureData(row->szArmatureName))
        return;
    eng::Armature* effect = createArmatureAndPlayDefaultByName(row->szArmatureName, 0);
    if (!effect) return;
    // One index picks both the bone's display slot and the movement, so the label must be added at
    // the same index that is played.
    const int d = direction ? 1 : 0;
    if (eng::Bone* bone = effect->getBone("Layer1")) {
        bone->addDisplay(label, d);
        bone->changeDisplayWithIndex(d, true);
    }
    effect->getAnimation()->playWithIndex(d, 0);
    effect->setPosition(m_EffectOffset);
    m_pFrame->addChild(effect, 6);
    // Removed by an action once the movement is over, never from inside its own callback.
    effect->runAction(eng::Sequence::create(eng::DelayTime::create(effect->getAnimation()->getMovementDuration(d)),
                                            eng::RemoveSelf::create()));
}

}  // namespace Battle
}  // namespace Dunmarrow
