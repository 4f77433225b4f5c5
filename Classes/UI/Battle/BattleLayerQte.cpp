// The battle screen's QTE marks and full-rage icons: a mark casts its hero's rage skill exactly
// once (hit by touch, hit by itself in full auto, or run out), so the clean-up of a slot lowers
// the hero's mark count only when the slot still held its mark.
#include <cmath>
#include <cstdio>
#include <string>

#include "Core/Random.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "System/BattleEvent.h"
#include "System/BattleLayerData.h"
#include "System/HeroInWar.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Common/CommonFunc.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/action.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_widgets.h"

namespace Dunmarrow {
namespace Battle {

namespace {

constexpr int kMarkSound = 51;
constexpr int kGuideQteTouch = 1006;  // marks take touches from this guide step on
constexpr int kGuideIconPress = 1004;  // icons do nothing up to this step in the prologue
// A hit effect carries its mark's tag plus this offset. Mark tags run from 11 (hero 1, slot 0) to
// 123 (hero 11, slot 2) and effect tags from 242 to 354, so the two ranges do not meet in the QTE
// layer.
constexpr int kHitEffectTagOffset = 231;
constexpr float kIconStep = 115.0f;
constexpr float kIconX = 150.0f;
constexpr float kIconY = 160.0f;
// Six icons fill this width exactly (6 x 115 = 690); from the seventh on the row is wider than the
// view and needs scrolling.
constexpr float kRowWidth = 690.0f;
constexpr int kArrowsFrom = 7;
constexpr float kShakeAmplitude = 15.0f;
constexpr double kShakeRate = 125.66370427105662;  // 20 swings a second
constexpr int kIconGlowEffect = 56;   // effect-table rows: the full-rage glow of an icon
constexpr int kIconPressEffect = 55;  // and the flash of a press (tag 1 on the icon)
constexpr int kPressEffectTag = 1;

CBattleLayerData& data() { return *CBattleLayerData::SharedBattleBaseData(); }
bool prologue() { return Data::PlayerHooks().PlayStartAnimationState() != 2; }
// A hero's number is used directly as its array index, so the arrays have 12 rows and row 0 counts
// as no hero.
bool validMark(int hero, int slot) { return hero >= 1 && hero <= 11 && slot >= 0 && slot <= 2; }

}  // namespace

// Forgets the pointers without removing any node, so it fits a screen that holds no marks yet. A
// mark already on screen has to go through cleanQTEHitInfo, or it stays in its layer with nothing
// pointing to it.
void CBattleLayer::InitQTEPInfo() {
    m_pQteLayer = nullptr;
    for (int h = 0; h < 12; ++h) {
        m_aiMarks[h] = 0;
        for (int s = 0; s < 3; ++s) {
            m_aiGrade[h][s] = Hero::QTE_None;
            m_apMark[h][s] = nullptr;
        }
    }
    m_bShaking = false;
    m_fShakeTimer = 0;
}

eng::Armature* CBattleLayer::mark(int hero, int slot) const { return validMark(hero, slot) ? m_apMark[hero][slot] : nullptr; }
int CBattleLayer::markCount(int hero) const { return (hero >= 1 && hero <= 11) ? m_aiMarks[hero] : 0; }
int CBattleLayer::markGrade(int hero, int slot) const { return validMark(hero, slot) ? m_aiGrade[hero][slot] : 0; }

// The mark layer is made on the first valid event. A hero whose count is above zero keeps the mark
// it has and the new event is dropped, so through this path a hero holds one mark at a time, in
// slot 0.
void CBattleLayer::HandleQTEEvent(int fighter) {
    if (fighter < 1 || fighter > 11) return;
    if (!m_pQteLayer) {
        m_pQteLayer = eng::Layer::create();
        addChild(m_pQteLayer, 10);
    }
    if (m_aiMarks[fighter] > 0) return;
    generateQTEArmature(fighter, 0);
}

// The count goes up before the armature is known to exist, so a mark without a picture also blocks
// the hero's next event until onBareMarkRunOut lowers it. The slot must be empty on entry, because
// its pointer is overwritten and not freed.
void CBattleLayer::generateQTEArmature(int fighter, int slot) {
    Event::generaterShadeEvent(fighter, 0.5f, true);
    m_aiGrade[fighter][slot] = Hero::QTE_None;
    ++m_aiMarks[fighter];
    // Packs hero and slot into one number: hero 5, slot 1 gives 56, and 56 / 11 = 5, 56 % 11 = 1
    // bring them back. The callbacks hold this tag and look the slot up again, so they do nothing
    // once the slot is empty.
    const int tag = fighter * 11 + slot;
    eng::Armature* armature = eng::ArmatureDataManager::getInstance()->getArmatureData("qte_01")
                                  ? eng::Armature::create("qte_01")
                                  : nullptr;
    if (!armature) {
        // Without its animation the mark shows no grade and runs out at once.
        startMarkRunOut(fighter);
        return;
    }
    armature->setTag(tag);
    armature->setPosition(getHeroPoint(fighter));
    armature->getAnimation()->playWithIndex(0, -1);
    armature->setFrameEventCallFunc(
        [this, tag](eng::Armature*, const std::string& name, int) { onQTEFrameEvent(tag, name); });
    armature->setMovementEventCallFunc([this, tag](eng::Armature*, eng::MovementEventType type, const std::string&) {
        // The end of a loop counts as the end of the mark too, so a looping movement cannot keep
        // it on screen past its first round.
        if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
            onQTEMovementEvent(tag);
    });
    EventSystem::Sound::playEffect(kMarkSound);
    m_pQteLayer->addChild(armature);
    m_apMark[fighter][slot] = armature;
}

void CBattleLayer::onQTEFrameEvent(int tag, const std::string& name) {
    const int hero = tag / 11, slot = tag % 11;
    if (!validMark(hero, slot) || !m_apMark[hero][slot]) return;
    // The new grade builds on the one so far and is stored before the automatic roll below, so an
    // automatic hit casts with the grade that this same event brought.
    m_aiGrade[hero][slot] = QteGradeOfFrameEvent(name.c_str(), m_aiGrade[hero][slot]);
    if (!name.empty() && name[0] == '3' && IsNercomerGuideId(kGuideQteTouch)) AddBattleNercomeTalk();
    // Remainders 0 to 50 pass, which is 51 of 100. Each frame event rolls anew, so a graded mark
    // that sees two events is hit in about 76 cases of 100 (1 - 0.49 x 0.49).
    if (data().GetAutoMode() == BAM_FullAuto && !IsPveFestivalLimt() && Random::Next() % 100 <= 50)
        onAutoTouchQTE(hero, slot);
}

void CBattleLayer::onQTEMovementEvent(int tag) {
    const int hero = tag / 11, slot = tag % 11;
    // A mark already hit has cast its skill: its end casts nothing more.
    if (!validMark(hero, slot) || !m_apMark[hero][slot]) return;
    // A mark that runs out still casts, but ungraded and without the hit effect, shake and gold,
    // which come through hitMark.
    Event::generateHeroAttackEvent(hero, 3, Hero::QTE_None);
    cleanQTEHitInfo(hero, slot);
}

// Stands in for onQTEMovementEvent when the mark has no armature to report its end. It lowers the
// count itself, since cleanQTEHitInfo leaves the count alone for an empty slot. A mark that does
// have an armature in slot 0 is left to its own movement event.
void CBattleLayer::onBareMarkRunOut(int fighter) {
    if (fighter < 1 || fighter > 11 || m_aiMarks[fighter] <= 0 || m_apMark[fighter][0]) return;
    Event::generateHeroAttackEvent(fighter, 3, Hero::QTE_None);
    --m_aiMarks[fighter];
}

// The point is compared with the marks' positions as it comes, so it must be in the QTE layer's
// coordinates. A mark without a grade cannot be hit yet. The break ends the search for one hero
// only: where marks of two heroes overlap, one touch hits both.
void CBattleLayer::TouchQTE(const eng::Vec2& point) {
    if (g_GuideId < kGuideQteTouch || !m_pQteLayer) return;
    for (int hero = 1; hero <= 11; ++hero) {
        if (m_aiMarks[hero] <= 0) continue;
        for (int slot = 0; slot < 3; ++slot) {
            eng::Armature* m = m_apMark[hero][slot];
            if (!m || m_aiGrade[hero][slot] == Hero::QTE_None) continue;
            const float dx = point.x - m->getPosition().x, dy = point.y - m->getPosition().y;
            // Squares are compared to spare the root; a touch exactly on the radius is a miss.
            if (dx * dx + dy * dy >= kQteRadiusSquared) continue;
            hitMark(hero, slot, true);
            break;
        }
    }
}

// Follows the rules of a touch except for the guide step and the distance, and passes false so
// that the newcomer arrow stays.
void CBattleLayer::onAutoTouchQTE(int hero, int slot) {
    if (!m_pQteLayer || !validMark(hero, slot) || !m_apMark[hero][slot]) return;
    if (m_aiGrade[hero][slot] == Hero::QTE_None) return;
    hitMark(hero, slot, false);
}

void CBattleLayer::hitMark(int hero, int slot, bool byTouch) {
    // Grade and position are copied first because cleanQTEHitInfo resets the one and removes the
    // armature that holds the other. The slot must hold a mark here; both callers check that.
    const int grade = m_aiGrade[hero][slot];
    const eng::Vec2 at = m_apMark[hero][slot]->getPosition();
    Event::generateHeroAttackEvent(hero, 3, grade);
    generateQTEHitArmature(at, grade, hero, slot);
    cleanQTEHitInfo(hero, slot);
    if (byTouch) RemoveBattleNercomeArrow();
}

void CBattleLayer::cleanQTEHitInfo(int hero, int slot) {
    if (!validMark(hero, slot)) return;
    m_aiGrade[hero][slot] = Hero::QTE_None;
    eng::Armature* m = m_apMark[hero][slot];
    if (!m) return;  // nothing held: the count stays
    // The slot is emptied before the node is removed, so a callback that still arrives finds no
    // mark and cannot cast or count a second time.
    m_apMark[hero][slot] = nullptr;
    m->removeFromParentAndCleanup(true);
    if (m_aiMarks[hero] > 0) --m_aiMarks[hero];
}

// The effect row is 1001 plus the grade. Without a row, or without a grade, the method ends before
// the sound, the shake and the gold. A missing armature costs only the picture: shake and gold
// still follow.
void CBattleLayer::generateQTEHitArmature(const eng::Vec2& point, int grade, int hero, int slot) {
    if (!GGameDataMgr) return;
    SSkillEffectData* row = GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(1001 + grade);
    if (!row || grade == Hero::QTE_None) return;
    EventSystem::Sound::playEffect(row->iSoundId);
    eng::ArmatureDataManager* store = eng::ArmatureDataManager::getInstance();
    if (m_pQteLayer && row->szArmatureName && store->getArmatureData(row->szArmatureName)) {
        if (eng::Armature* hit = eng::Armature::create(row->szArmatureName)) {
            hit->setPosition(point);
            hit->setTag(hero * 11 + slot + kHitEffectTagOffset);
            hit->getAnimation()->playWithIndex(0, 0);
            // Removed by an action after its movement, never from inside its own callback.
            hit->runAction(eng::Sequence::create(eng::DelayTime::create(hit->getAnimation()->getMovementDuration(0)),
                                                 eng::RemoveSelf::create()));
            m_pQteLayer->addChild(hit);
        }
    }
    // The base position is taken only while the scene is at rest. Taken during a shake it would be
    // a displaced point, and the scene would stay shifted afterwards. A second hit therefore
    // neither restarts nor lengthens a running shake.
    if (!m_bShaking) {
        m_bShaking = true;
        m_fShakeTimer = 0;
        if (Game::g_RootScene) m_ShakeBase = Game::g_RootScene->getPosition();
    }
    generaterQTEGoldDrop(grade);
}

void CBattleLayer::generaterQTEGoldDrop(int grade) {
    if (grade != Hero::QTE_Great && grade != Hero::QTE_Perfect) return;
    // Ten gold for each level, so level 30 drops 300, split into 2 to grade + 1 pieces. The piece
    // count divides by the grade, which is one of the two admitted above.
    const int gold = static_cast<int>(Data::g_player.GetPlayerData().wLevel) * 10;
    if (gold > 0) {
        const int pieces = static_cast<int>(Random::Next() % grade) + 2;
        for (int piece : SplitDropGold(gold, pieces)) Event::generaterQTEGoldDropEvent(piece);
    }
    if (grade == Hero::QTE_Perfect) {
        if (m_pGoldLayer) m_pGoldLayer->addParticle(Effect::kTreasureBox, 1);
        // The box is counted even when there is no gold layer to show its particle.
        data().SetBoxes(data().GetBoxes() + 1);
    }
}

// Each step is computed from the stored base and not from the last position, so errors cannot add
// up, and the end puts the exact base back. One swing takes 0.05 seconds: at 0.0125 the sine is 1
// and the scene stands 15 to the right. Only x moves.
void CBattleLayer::updateQTEShake(float dt) {
    if (!m_bShaking || !Game::g_RootScene) return;
    m_fShakeTimer += dt;
    if (m_fShakeTimer > kShakeSeconds) {
        m_bShaking = false;
        m_fShakeTimer = 0;
        Game::g_RootScene->setPosition(m_ShakeBase);
        return;
    }
    const float x = m_ShakeBase.x + kShakeAmplitude * static_cast<float>(std::sin(m_fShakeTimer * kShakeRate));
    Game::g_RootScene->setPosition(eng::Vec2(x, m_ShakeBase.y));
}

// ---------------------------------------------------------------- full-rage icons

eng::ui::Button* CBattleLayer::headIcon(int fighter) const {
    if (!m_pScrollView) return nullptr;
    // The fighter's number is the button's tag, so the scroll view itself serves as the list of
    // icons. No such child, or one of another type, gives null.
    return dynamic_cast<eng::ui::Button*>(m_pScrollView->getChildByTag(fighter));
}

void CBattleLayer::placeHeadIcon(eng::ui::Button* icon, int position) {
    // Position 0 lies at x 150, position 2 at 2 x 115 + 150 = 380.
    if (icon) icon->setPosition(eng::Vec2(position * kIconStep + kIconX, kIconY));
}

void CBattleLayer::setScrollViewInfo(int count) {
    if (!m_pScrollView) return;
    const bool arrows = count >= kArrowsFrom;
    m_pScrollView->setInnerContainerSize(eng::Size(arrows ? count * kIconStep : kRowWidth, kIconY));
    for (const char* name : {"LeftArrow", "RightArrow"}) {
        if (eng::ui::Widget* w = eng::ui::Widget::seekWidgetByName(m_pLayoutRoot, name)) w->setVisible(arrows);
    }
}

// A change of 2 adds the icon and any other value removes it. The data list is asked first because
// it assigns the place; a negative answer means no place, and no button is made.
void CBattleLayer::pushBackMaxSkillIcon(int change, int fighter, int icon) {
    if (change == 2) {
        CBattleHeroNode* n = GetHeroNode(fighter);
        if (!n || !n->IsLive()) return;
        const int position = data().pushBackMaxSkillIcon(fighter);
        if (position < 0) return;
        AddBattleNercomeTalk();
        addHeadIconButton(icon, position, fighter);
        return;
    }
    removeHeadIconButton(fighter);
}

void CBattleLayer::addHeadIconButton(int picId, int position, int fighter) {
    CBattleHeroNode* n = GetHeroNode(fighter);
    // The last test keeps a fighter from getting two buttons with the same tag, of which headIcon
    // could return just one.
    if (!m_pScrollView || !n || !n->IsLive() || headIcon(fighter)) return;
    setScrollViewInfo(position + 1);
    char file[64];
    std::snprintf(file, sizeof file, "json/texture/monster/a/m_a_%04d.png", picId);
    eng::ui::Button* button = eng::ui::Button::create();
    button->loadTextures(file, file, file);
    button->setContentSize(eng::Size(160, 160));
    button->setTouchEnabled(true);
    button->setTag(fighter);
    // The listener keeps the fighter and not the position, because positions shift when an icon
    // before it is removed.
    button->addTouchEventListener([this, fighter](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) BtnHeadIcon(fighter);
    });
    placeHeadIcon(button, position);
    if (GGameDataMgr) {
        if (eng::Armature* glow =
                GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kIconGlowEffect, eng::Vec2(), -1, 1.0f, 0))
            button->addChild(glow);
    }
    m_pScrollView->addChild(button);
}

// The button goes even if the data list does not know the fighter. Otherwise the list gives back
// the freed place and the icons behind it move up: with place 1 of four removed, three remain and
// places 1 and 2 are set again. A listed fighter without a button is passed over.
void CBattleLayer::removeHeadIconButton(int fighter) {
    if (eng::ui::Button* icon = headIcon(fighter)) icon->removeFromParentAndCleanup(true);
    if (!data().IsHeroIndexIcon(fighter)) return;
    int position = 0;
    data().deleteMaxSkillIcon(fighter, position);
    const int count = data().getSkillIconNum();
    for (int p = position; p < count; ++p) placeHeadIcon(headIcon(data().getSkillIconHeroIndex(p)), p);
    setScrollViewInfo(count);
}

void CBattleLayer::HandleSetHeroIconTouchEnable(int fighter, bool enable) {
    if (eng::ui::Button* icon = headIcon(fighter)) icon->setTouchEnabled(enable);
}

void CBattleLayer::BtnHeadIcon(int fighter) {
    if (g_GuideId <= kGuideIconPress && prologue()) return;
    RemoveBattleNercomeArrow();
    eng::ui::Button* icon = headIcon(fighter);
    // While a flash is still on the icon a further press adds no second one, but the QTE event
    // below is sent all the same.
    if (icon && GGameDataMgr && !icon->getChildByTag(kPressEffectTag)) {
        if (eng::Armature* flash =
                GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kIconPressEffect, eng::Vec2(), 0, 1.0f, 0)) {
            icon->addChild(flash, 0, kPressEffectTag);
            flash->runAction(eng::Sequence::create(eng::DelayTime::create(flash->getAnimation()->getMovementDuration(0)),
                                                   eng::RemoveSelf::create()));
        }
    }
    Event::generaterQTEEvent(fighter, false);
}

void CBattleLayer::autoPressIcons() {
    if (data().GetAutoMode() != BAM_FullAuto || IsPveFestivalLimt()) return;
    for (int place = 0; place < data().getSkillIconNum(); ++place) {
        const int fighter = data().getSkillIconHeroIndex(place);
        eng::ui::Button* icon = headIcon(fighter);
        if (!icon || !icon->isTouchEnabled()) continue;
        // Turning touch off before the press also marks the icon as pressed: the next call skips
        // it until HandleSetHeroIconTouchEnable turns touch on again.
        icon->setTouchEnabled(false);
        BtnHeadIcon(fighter);
    }
}

}  // namespace Battle
}  // namespace Dunmarrow
