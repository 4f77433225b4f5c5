/*
 * Runs one evolution show from start to close. Entering the scene starts one icon per spent
 * material on a spiral towards the centre, the last icon to arrive starts the flash, and the
 * flash's first completed pass opens the result panel, after which a tap removes the overlay. The
 * hero must already carry the new evolution count when the panel is filled, because the "before"
 * name is worked out by stepping one back. The gains and the earlier skill position come from
 * globals that the evolution page fills beforehand, and refreshing that page overwrites the gains,
 * so the panel has to read them first.
 */
#include "UI/HeroTrain/Evolution/EvolutionAnimationLayer.h"

#include <cmath>
#include <cstdio>

#include "Core/Logger.h"
#include "Data/doc/EquipData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/doc/SkillData.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "UI/HeroTrain/Evolution/EvolutionLayer.h"
#include "UI/HeroTrain/Evolution/EvolutionLayouts.h"
#include "UI/HeroTrain/Evolution/HelicalMove.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr const char kIconFrame[] = "json/texture/pic/pic_qianghua_009.png";
constexpr const char kItemPicture[] = "json/texture/daoju/daoju_%03d.png";
constexpr const char kSkillPicture[] = "json/texture/jnm/jnm_%03d.png";
constexpr int kOwnLoop = -1;
constexpr float kPi = 3.14159265f;
const eng::Vec2 kResultEffectPlace(384, 1123);

// Gives null for a null parent, a missing tag or a widget of another type, so callers need only
// one check.
template <class T>
T* child(eng::ui::Widget* parent, int tag) {
    return parent ? dynamic_cast<T*>(parent->getChildWidgetByTag(tag)) : nullptr;
}

// Runs from onExit and again from the destructor, which also covers a layer that was created but
// never entered a scene.
void unloadEffects() {
    if (GGameDataMgr)
        GGameDataMgr->m_EffectAnimationData.removeMultiArmatureFile(EvolutionAnimationLayer::kFlashEffect,
                                                                    EvolutionAnimationLayer::kBackEffect,
                                                                    EvolutionAnimationLayer::kResultEffect, 0);
}

}  // namespace

EvolutionAnimationLayer* EvolutionAnimationLayer::create(uint64_t heroId, const std::vector<const SItemBaseData*>& spent) {
    return eng::createAutoreleased<EvolutionAnimationLayer>(heroId, spent);
}

EvolutionAnimationLayer::~EvolutionAnimationLayer() { unloadEffects(); }

// A layout that fails to load returns before any member is set. The widgets found here may be
// null, so later steps check the panel and the skill box before use.
bool EvolutionAnimationLayer::init(uint64_t heroId, const std::vector<const SItemBaseData*>& spent) {
    using namespace EvolutionCircleLayout;
    if (!initializeLayerFromJsonFile(kFile)) return false;
    m_uHeroId = heroId;
    m_Spent = spent;
    m_pResultPanel = m_pLayoutRoot->getChildWidgetByTag(kResultPanel);
    m_pHeroPicture = m_pLayoutRoot->getChildWidgetByTag(kHeroPicture);
    m_pNewSkill = m_pLayoutRoot->getChildWidgetByTag(kNewSkill);
    // Swallowing goes together with onTouchBegan returning true: the overlay takes the touches
    // that reach it and does not pass them on to the page underneath.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

Data::CHero* EvolutionAnimationLayer::hero() const { return Data::g_player.GetHero(m_uHeroId); }

bool EvolutionAnimationLayer::resultShown() const { return m_pResultPanel && m_pResultPanel->isVisible(); }

// A node can enter a scene more than once; m_bStarted lets only the first entry set up the panel
// and launch the icons.
void EvolutionAnimationLayer::onEnter() {
    CGameBaseLayer::onEnter();  // registers the catch-all touch handler
    if (m_bStarted) return;
    m_bStarted = true;
    if (m_pResultPanel) m_pResultPanel->setVisible(false);
    if (m_pNewSkill) m_pNewSkill->setVisible(false);
    m_bTouchClose = false;
    if (m_pBackEffect) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "background effect already made");
    } else if (GGameDataMgr) {
        m_pBackEffect = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kBackEffect, g_ptEvoCircleCentre,
                                                                                       kOwnLoop, 1.0f, 0);
        if (m_pBackEffect) m_pLayoutRoot->addNode(m_pBackEffect);
    }
    const Data::CHero* evolved = hero();
    if (m_pBody) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "body animation already made");
    } else if (evolved && evolved->GetBase()) {
        m_pBody = AddHeroBodyArmature(m_pHeroPicture, evolved->GetBase()->iPicId, 1.0f, 1);
    }
    ShowEvoAnimation();
}

// The effect and the body are nodes of the layout root, so the pointers are only dropped here, not
// released.
void EvolutionAnimationLayer::onExit() {
    m_pBackEffect = nullptr;
    m_pBody = nullptr;
    unloadEffects();
    CGameBaseLayer::onExit();  // the layer leaves the touch dispatcher here
}

void EvolutionAnimationLayer::ShowEvoAnimation() {
    const size_t n = m_Spent.size();
    if (n == 0) {
        // Nothing to circle: the result at once.
        ShowEvoScuccessAnimation(nullptr);
        return;
    }
    // The icons are spread evenly over a full circle. With four materials the step is a quarter
    // turn, and sin for x with cos for y puts them at (384, 273), (734, 623), (384, 973) and (34,
    // 623), in that order.
    const float step = 2 * kPi / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        const float angle = kPi - static_cast<float>(i) * step;
        eng::ui::ImageView* icon = nullptr;
        // Only the first icon is built by hand; the rest are clones of it, and each then loads its
        // own material's picture into the child tagged kIconPictureTag.
        if (i == 0) {
            icon = eng::ui::ImageView::create(kIconFrame);
            auto* picture = eng::ui::ImageView::create();
            picture->setTag(kIconPictureTag);
            icon->addChild(picture);
            m_pFirstIcon = icon;
        } else {
            icon = dynamic_cast<eng::ui::ImageView*>(m_pFirstIcon->clone());
        }
        if (!icon) continue;
        m_pLayoutRoot->addChild(icon, kIconZ);
        if (m_Spent[i]) LoadNumberedPicture(icon->getChildWidgetByTag(kIconPictureTag), kItemPicture, m_Spent[i]->GetPicId());
        // The icons start together with the same duration, so one tagged icon is enough to move
        // the show on once. With a single material the first icon is also the last.
        if (i == n - 1) icon->setTag(kLastIconTag);
        icon->setPosition(eng::Vec2(g_ptEvoCircleCentre.x + kSpiralRadius * std::sin(angle),
                                    g_ptEvoCircleCentre.y + kSpiralRadius * std::cos(angle)));
        CHelicalMove* spiral = CHelicalMove::create(kSpiralDuration, angle, kSpiralTurn, kSpiralRadius, g_ptEvoCircleCentre);
        if (!spiral) continue;
        spiral->setEndCallback(eng::CallFuncN::create([this](eng::Node* node) { CircleMoveEndCallBack(node); }));
        icon->runAction(spiral);
    }
    m_pFirstIcon = nullptr;  // each icon removes itself at the end of its spiral
}

// Runs once for each icon that finishes its spiral. Untagged icons are just removed; the tagged
// one also starts the flash, or the result if there is no flash.
void EvolutionAnimationLayer::CircleMoveEndCallBack(eng::Node* icon) {
    if (!icon) return;
    if (icon->getTag() == kLastIconTag) {
        eng::Armature* flash = GGameDataMgr ? GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
                                                  kFlashEffect, g_ptEvoCircleCentre, kOwnLoop, 1.5f, 0)
                                            : nullptr;
        if (flash) {
            m_pLayoutRoot->addNode(flash, kFlashZ, kFlashTag);
            flash->setMovementEventCallFunc(
                [this](eng::Armature* armature, eng::MovementEventType type, const std::string& movement) {
                    animationEvent(armature, type, movement);
                });
        }
        EventSystem::Sound::playEffect(kFlashSound);
        // A missing flash never stalls the show.
        if (!flash) ShowEvoScuccessAnimation(nullptr);
    }
    icon->removeFromParentAndCleanup(true);
}

void EvolutionAnimationLayer::animationEvent(eng::Armature* armature, eng::MovementEventType type, const std::string&) {
    // Other movement events, such as the start, are ignored. The handler is cleared at the first
    // completed pass, so a looping flash cannot open the result twice.
    if (type != eng::MovementEventType::Complete && type != eng::MovementEventType::LoopComplete) return;
    armature->setMovementEventCallFunc(nullptr);
    // Not inside the armature's own event: the step removes the armature.
    armature->runAction(eng::CallFunc::create([this, armature] { ShowEvoScuccessAnimation(armature); }));
}

// Reached with null when nothing was spent or the flash could not be made, and with the flash
// armature when it has played, which is then removed.
void EvolutionAnimationLayer::ShowEvoScuccessAnimation(eng::Armature* effect) {
    if (effect) m_pLayoutRoot->removeNode(effect);
    // Must come before SetEvoInfo below: the panel reads g_aEvoPropShow, and the page's refresh
    // replaces it with the figures for the following evolution unless the hero is now at the
    // maximum.
    SetEvoInfoVisible(true);
    Data::CHero* evolved = hero();
    if (CEvolutionLayer* page = GetEvolutionLayer()) page->SetEvoInfo();
    if (g_pHeroTrainLayer) g_pHeroTrainLayer->updateQualityArmatureByEvolved();
    AddEvolvedQualityArmature(m_pHeroPicture, evolved);
    // The tag check keeps a second call from stacking another result effect on the first.
    if (GGameDataMgr && !m_pLayoutRoot->getNodeByTag(kResultEffectTag)) {
        if (eng::Armature* result = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
                kResultEffect, kResultEffectPlace, kOwnLoop, 1.0f, 0))
            m_pLayoutRoot->addNode(result, 0, kResultEffectTag);
    }
    // Set last, so a tap can close the overlay only once the result is up.
    m_bTouchClose = true;
}

void EvolutionAnimationLayer::SetEvoInfoVisible(bool visible) {
    using namespace EvolutionCircleLayout;
    if (m_pResultPanel) m_pResultPanel->setVisible(visible);
    if (!visible) return;
    const Data::CHero* evolved = hero();
    if (!evolved) return;
    // The evolution count was raised before this overlay was made, so a hero now at 4 takes the
    // "before" name from 3.
    SetHeroNameEvoShow(child<eng::ui::Label>(m_pResultPanel, kNameBefore), evolved->GetHeroName(),
                       evolved->GetEvoShowLvlByEvoTimes(evolved->GetEvoTimes() - 1));
    SetHeroNameEvoShow(child<eng::ui::Label>(m_pResultPanel, kNameAfter), evolved);
    // Row i matches battle value i as the page stored it. A value of 1200 with a gain of 150 was
    // saved as 1350 and 150, so the first label gets the total after evolving and the second the
    // gain.
    for (int i = 0; i < 4; ++i) {
        eng::ui::Widget* row = child<eng::ui::Widget>(m_pResultPanel, kFirstValueRow + i);
        SetLabelPropValShow(child<eng::ui::Widget>(row, kValueAfter), i, g_aEvoPropShow[i].fValue, nullptr);
        SetLabelPropValShow(child<eng::ui::Widget>(row, kValueGain), i, g_aEvoPropShow[i].fGain, "+");
    }
    const int position = evolved->GetActivateSkillPos();
    // Shows the skill box only if the evolution raised the activated position: from 2 to 3 shows
    // it, 2 to 2 leaves it hidden as onEnter set it.
    if (position <= g_iEvoSkillPosBefore || !m_pNewSkill) return;
    const SKillBaseData* skill = evolved->GetSkillBaseDataByPos(position);
    if (!skill) return;
    m_pNewSkill->setVisible(true);
    if (auto* description = child<eng::ui::Label>(m_pNewSkill, kSkillDescription))
        description->setText(GetSkillDescription(skill, 1));
    if (auto* name = child<eng::ui::Label>(m_pNewSkill, kSkillName)) name->setText(skill->szName ? skill->szName : "");
    LoadNumberedPicture(m_pNewSkill, kSkillPicture, skill->iIcon);
}

bool EvolutionAnimationLayer::onTouchBegan(eng::Touch*) { return true; }

void EvolutionAnimationLayer::onTouchEnded(eng::Touch*) {
    if (!m_bTouchClose) return;
    // Cleared before anything else so that further touches do not run the close again.
    m_bTouchClose = false;
    m_pLayoutRoot->removeNodeByTag(kResultEffectTag);
    // Read while the overlay is still in place; the guide step itself waits until the overlay has
    // been removed.
    const bool sameLayer = g_bInTheSameLayer != 0;
    retain();  // the overlay node holds the last reference
    removeFromParentAndCleanup(true);
    if (sameLayer) OpenSameGuidesStep(kCloseGuideGroup, 0);
    // May destroy this layer, so no member may be used after it.
    release();
}

}  // namespace Dunmarrow
