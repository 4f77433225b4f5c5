/*
 * Fills and shows a panel comparing a hero's two forms, and takes it away on a touch. init() makes
 * the two lasting effects once, while SetBreak2Info() rewrites the labels, stars and skills and
 * builds a new hero figure for each showing. onExit() drops that figure, so SetBreak2Info() has to
 * run again before the panel is put back in a scene.
 */
#include "UI/HeroTrain/Breakthrough/Breakthrough2Layer.h"

#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/doc/SkillData.h"
#include "Data/role/Hero.h"
#include "GameLogic/Effect/EffectAnimation.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "UI/HeroTrain/Breakthrough/BreakLayouts.h"
#include "engine/armature/armature.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr const char kSkillIconFormat[] = "json/texture/jnm/jnm_%03d.png";
constexpr int kSkillNameTag = 1;
constexpr int kTitleEffectZ = 100;
const eng::Vec2 kTitleEffectPlace(384, 1210);

// Gives null when there is no data manager, and the caller stores the result as it is: a missing
// effect leaves the panel working without it.
eng::Armature* playEffect(int id, const eng::Vec2& at, float scale) {
    if (!GGameDataMgr) return nullptr;
    constexpr int kOwnLoop = -1;
    return GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(id, at, kOwnLoop, scale, 0);
}

// A missing widget, or one that is no label, is skipped, and a null name shows as empty text.
void showName(eng::ui::Widget* widget, const char* name, int quality) {
    auto* label = dynamic_cast<eng::ui::Label*>(widget);
    if (!label) return;
    label->setText(name ? name : "");
    label->setColor(GetQualityColor(quality));
}

}  // namespace

bool Breakthrough2Layer::init() {
    if (!CGameBaseLayer::init() || !initializeLayerFromJsonFile(Break2Layout::kFile, false)) return false;
    m_pPicture = find(Break2Layout::kPicture);
    // Made once with the panel and kept: they play on each time it is shown again.
    const eng::Vec2 picturePlace = m_pPicture ? m_pPicture->getPosition() : eng::Vec2(384, 640);
    if ((m_pPictureEffect = playEffect(kPictureEffect, picturePlace, 2.0f))) m_pLayoutRoot->addNode(m_pPictureEffect);
    if ((m_pTitleEffect = playEffect(kTitleEffect, kTitleEffectPlace, 1.0f)))
        m_pLayoutRoot->addNode(m_pTitleEffect, kTitleEffectZ);
    // Priority, swallowing and a begin handler that accepts every touch work together: the panel
    // claims the touch, so its end reaches onTouchEnded() and closes the panel.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);  // registered while the panel is in the scene
    return true;
}

// Runs each time the panel leaves the scene, not just at its end. The figure goes here because the
// next showing may be for another hero; the two effect nodes stay attached to the layout.
void Breakthrough2Layer::onExit() {
    deleteHeroArmature();
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeMultiArmatureFile(kPictureEffect, kTitleEffect, 0);
    CGameBaseLayer::onExit();
}

bool Breakthrough2Layer::onTouchBegan(eng::Touch*) { return true; }

void Breakthrough2Layer::onTouchEnded(eng::Touch*) {
    // The page keeps the panel: leaving the overlay node does not free it.
    removeFromParentAndCleanup(true);
    OpenSameGuidesStep(kCloseGuideGroup, 0);
}

eng::ui::Widget* Breakthrough2Layer::find(int tag) const {
    return m_pLayoutRoot ? m_pLayoutRoot->getChildWidgetByTag(tag) : nullptr;
}

eng::ui::Widget* Breakthrough2Layer::find(int tag, int child) const {
    eng::ui::Widget* parent = find(tag);
    return parent ? parent->getChildWidgetByTag(child) : nullptr;
}

// Empties the picture of all its nodes, not just the figure, and does so only while a figure is
// held. The pointer is cleared in any case, so a second call does nothing.
void Breakthrough2Layer::deleteHeroArmature() {
    if (m_pPicture && m_pHeroArmature) m_pPicture->removeAllNodes();
    m_pHeroArmature = nullptr;
}

void Breakthrough2Layer::SetBreak2Info(const Data::CHero* hero, float oldBattleValue) {
    if (!hero || !m_pLayoutRoot) return;
    using namespace Break2Layout;
    const int quality = hero->GetEvoQuality();
    showName(find(kOldName), hero->GetHeroName(), quality);
    showName(find(kNewName), hero->GetHeroName(), quality);

    // The figure of an earlier fill goes first, or two bodies would stand on the same picture.
    deleteHeroArmature();
    m_pHeroArmature = AddHeroBodyArmature(m_pPicture, hero->GetIconId(), 1.0f, 1);

    eng::ui::ImageView* newStars[5] = {};
    eng::ui::ImageView* oldStars[5] = {};
    for (int i = 0; i < 5; ++i) {
        newStars[i] = dynamic_cast<eng::ui::ImageView*>(find(kNewStars, kNewStars + i));
        oldStars[i] = dynamic_cast<eng::ui::ImageView*>(find(kOldStars, kOldStars + i));
    }
    // The old form is taken to be one quality below the new one: a new form of quality 4 is set
    // beside a row for quality 3.
    SetQualityStarPosition(newStars, hero->GetQuality(), 131, 40, 6);
    SetQualityStarPosition(oldStars, hero->GetQuality() - 1, 118, 40, 6);

    // The id has to be above 1 for a row before it to exist; id 1 would ask for row 0, and id 0
    // would wrap to a huge number in the unsigned cast.
    const SHeroBaseData* oldForm =
        GGameDataMgr && hero->GetID() > 1 ? GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(static_cast<unsigned>(hero->GetID() - 1))
                                          : nullptr;
    // Values 0 to 2 compare the old row's growth with the new hero's modified property, while
    // value 3 compares the battle value handed in with the hero's current one. Without an old row
    // just value 3 gets its old side written, and the old skills are left alone.
    for (int i = 0; i < 4; ++i) {
        const float before = i < 3 ? (oldForm ? oldForm->GetPropertyGrowth(i) : 0.f) : oldBattleValue;
        const float after = i < 3 ? hero->GetHeroModifyPropValue(i) : hero->GetBattlePropValue(3);
        if (oldForm || i == 3) SetLabelPropValShow(find(kFirstValue + i, kOldValue), i, before, nullptr);
        SetLabelPropValShow(find(kFirstValue + i, kNewValue), i, after, nullptr);
        if (oldForm)
            ShowSkillPicAndName(dynamic_cast<eng::ui::ImageView*>(find(kFirstOldSkill + i)), oldForm->getHeroSkillBase(i));
        ShowSkillPicAndName(dynamic_cast<eng::ui::ImageView*>(find(kFirstNewSkill + i)), hero->GetSkillBaseDataByPos(i));
    }
}

// Visibility is set both ways because the same image is filled again for later heroes: a slot
// hidden for one hero has to come back for the next.
void ShowSkillPicAndName(eng::ui::ImageView* image, const SKillBaseData* skill) {
    if (!image) return;
    image->setVisible(skill != nullptr);
    if (!skill) return;
    LoadNumberedPicture(image, kSkillIconFormat, skill->iIcon);
    auto* name = dynamic_cast<eng::ui::Label*>(image->getChildWidgetByTag(kSkillNameTag));
    if (!name) {
        // A widget of another kind under the tag would hide the name: the label takes its place.
        if (eng::ui::Widget* other = image->getChildWidgetByTag(kSkillNameTag)) other->removeFromParent();
        name = eng::ui::Label::create();
        name->setPosition(eng::Vec2(0, -70));
        name->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        name->setFontName("htm");
        name->setFontSize(20);
        name->setColor(eng::Color3B(255, 255, 255));
        // The tag lets the next call find this label and reuse it instead of adding another.
        name->setTag(kSkillNameTag);
        image->addChild(name);
    }
    name->setText(skill->szName ? skill->szName : "");
}

}  // namespace Dunmarrow
