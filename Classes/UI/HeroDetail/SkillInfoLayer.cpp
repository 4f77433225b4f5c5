/*
 * Shows one skill's tip above the current screen and takes it away when the player taps beside it.
 * OpenSkillInfoLayer is the way in: it reuses the tip held in the file's instance pointer or
 * creates one, then has it filled, so a second call replaces the contents instead of stacking
 * tips. While the tip is on stage it is a targeted touch handler, registered on enter and removed
 * on exit.
 */
#include "UI/HeroDetail/SkillInfoLayer.h"

#include <cstdio>

#include "Data/doc/SkillData.h"
#include "Engine/GameScene.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "UI/HeroDetail/HeroDetailLayouts.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

CSkillInfoLayer* s_pSkillInfoLayer = nullptr;

constexpr unsigned kLevelText = 162;
// The tip's box in layout coordinates: a touch ending outside it closes the tip.
const eng::Rect kBoxRect(123, 495, 522, 290);
inline constexpr const char kIconFormat[] = "json/texture/jnm/jnm_%03d.png";

void setText(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = LoginLayouts::Find<eng::ui::Label>(root, path)) label->setText(text);
}

}  // namespace

CSkillInfoLayer* SkillInfoLayer() { return s_pSkillInfoLayer; }

CSkillInfoLayer::CSkillInfoLayer() { DM_CLAIM_INSTANCE(s_pSkillInfoLayer, CSkillInfoLayer); }

CSkillInfoLayer::~CSkillInfoLayer() { DM_DROP_INSTANCE(s_pSkillInfoLayer, CSkillInfoLayer); }

bool CSkillInfoLayer::init() { return initializeLayerFromJsonFile(SkillTipLayout::kFile, kPriority); }

void CSkillInfoLayer::onEnter() {
    CGameBaseLayer::onEnter();
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, kPriority, true);
}

void CSkillInfoLayer::onExit() {
    leaveInstance(s_pSkillInfoLayer, this);
    eng::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    CGameBaseLayer::onExit();
}

// Claiming the touch is what brings its end to onTouchEnded.
bool CSkillInfoLayer::onTouchBegan(eng::Touch*) { return true; }

void CSkillInfoLayer::onTouchEnded(eng::Touch* touch) {
    // kBoxRect is in layout coordinates, so the touch must be converted before the test. Without a
    // layout the raw location is used.
    const eng::Vec2 at = m_pLayoutRoot ? m_pLayoutRoot->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // Only the overlay node holds the tip: this removal destroys it.
    if (!kBoxRect.containsPoint(at)) removeFromParentAndCleanup(true);
}

// The level is written before the null test, so a null skill changes the level line and leaves
// name, description and icon as they were.
void CSkillInfoLayer::SetSkillDetailInfo(const SKillBaseData* skill, int level) {
    setText(m_pLayoutRoot, SkillTipLayout::kLevel, Game::FormatGameString(kLevelText, {level}));
    if (!skill) return;
    setText(m_pLayoutRoot, SkillTipLayout::kName, skill->szName ? skill->szName : "");
    setText(m_pLayoutRoot, SkillTipLayout::kDescription, GetSkillDescription(skill, level));
    if (auto* icon = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, SkillTipLayout::kIcon)) {
        char path[64];
        // Icon 7 gives jnm_007.png and icon 1234 gives jnm_1234.png; even the longest int fits in
        // 64 bytes.
        std::snprintf(path, sizeof path, kIconFormat, skill->iIcon);
        icon->loadTexture(path);
    }
}

void OpenSkillInfoLayer(const SKillBaseData* skill, int level) {
    CSkillInfoLayer* tip = s_pSkillInfoLayer;
    if (!tip) {
        tip = CSkillInfoLayer::create();
        if (!tip) return;
        Game::CRootScene::sharedRootScene()->Add2ndNodeChild(tip);
    }
    tip->SetSkillDetailInfo(skill, level);
}

}  // namespace Dunmarrow
