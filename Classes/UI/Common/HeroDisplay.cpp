/*
 * Lays out and fills the visual parts of a hero on widgets that the caller owns. RowItemX is the
 * base of the star functions and of GetXPosition: it works outwards from the centre, so the first
 * items sit in the middle. The star, body and aura functions can be called again on the same
 * widget, as they reuse or remove what an earlier call added. Where a body and an aura share a
 * widget, add the body first, since it clears the widget's nodes.
 */
#include "UI/Common/HeroDisplay.h"

#include <algorithm>
#include <cstdio>

#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/role/Hero.h"
#include "GameLogic/Effect/EffectAnimation.h"
#include "UI/Common/CommonFunc.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kCreatedStarsMax = 5;

void showName(eng::ui::Label* label, const char* name, int shownLevel, int quality) {
    const char* text = name ? name : "";
    if (shownLevel < 1) {
        label->setText(text);
    } else {
        char buffer[128];
        // Text beyond 127 bytes is cut, which takes the level off the end first.
        std::snprintf(buffer, sizeof buffer, "%s +%d", text, shownLevel);
        label->setText(buffer);
    }
    label->setColor(GetQualityColor(quality));
}

}  // namespace

float RowItemX(int j, int count, float centreX, float step) {
    // Odd counts put item 0 on the centre. With count 5, centre 100 and step 20, items 0 to 4
    // stand at 100, 120, 80, 140 and 60.
    if (count % 2 == 1) {
        if (j % 2 == 1) return centreX + static_cast<float>((j + 1) / 2) * step;
        return centreX - static_cast<float>(j / 2) * step;
    }
    // Even counts leave the centre free, half a step to each side. With count 4, centre 100 and
    // step 20, items 0 to 3 stand at 90, 110, 70 and 130.
    if (j % 2 == 1) return centreX + step / 2 + static_cast<float>((j + 1) / 2 - 1) * step;
    return centreX - step / 2 - static_cast<float>(j / 2) * step;
}

void SetQualityStarPosition(eng::ui::ImageView* const* stars, int count, float centreX, float step, int n) {
    // The first star is required: the sixth takes its parent, height, scale and z order from it.
    // Later entries may be null and are skipped.
    if (!stars || !stars[0]) return;
    n = std::clamp(n, 0, kMaxStarRow);
    eng::ui::ImageView* row[kMaxStarRow] = {};
    // Reads at most five entries, so an array of five is enough even when n is 6.
    for (int i = 0; i < std::min(n, kCreatedStarsMax); ++i) row[i] = stars[i];
    if (n == kMaxStarRow) {
        eng::ui::Widget* parent = stars[0]->getWidgetParent();
        eng::ui::ImageView* sixth =
            parent ? dynamic_cast<eng::ui::ImageView*>(parent->getChildWidgetByTag(kSixthStarTag)) : nullptr;
        if (!sixth && parent) {
            sixth = eng::ui::ImageView::create(kQualityStarPicture);
            if (sixth) {
                parent->addChild(sixth, stars[0]->getZOrder(), kSixthStarTag);
                sixth->setPositionY(stars[0]->getPositionY());
                sixth->setScale(stars[0]->getScale());
                // Stays hidden until the count below calls for it.
                sixth->setVisible(false);
            }
        }
        row[kMaxStarRow - 1] = sixth;
    }
    // Hides the whole row first, so a lower count than last time leaves no old star on screen.
    for (int i = 0; i < n; ++i) {
        if (row[i]) row[i]->setVisible(false);
    }
    const int shown = std::min(std::max(count, 0), n);
    for (int j = 0; j < shown; ++j) {
        if (!row[j]) continue;
        row[j]->setVisible(true);
        // The x comes from the full count, not from the number shown, so with count 6 and n 5 the
        // five stars take places of a six-star row.
        row[j]->setPositionX(RowItemX(j, count, centreX, step));
    }
}

void CreateQualityStar(eng::ui::Widget* parent, int count, float centreX, float y, float step, int n) {
    if (!parent) return;
    n = std::clamp(n, 0, kCreatedStarsMax);
    eng::ui::ImageView* stars[kCreatedStarsMax] = {};
    for (int i = 0; i < n; ++i) {
        stars[i] = eng::ui::ImageView::create(kQualityStarPicture);
        if (!stars[i]) return;
        stars[i]->setPositionY(y);
        parent->addChild(stars[i]);
    }
    SetQualityStarPosition(stars, count, centreX, step, n);
}

void GetXPosition(std::vector<float>& out, int count, float centreX, float step, int n) {
    out.clear();
    const int shown = std::min(count, n);
    for (int j = 0; j < shown; ++j) out.push_back(RowItemX(j, count, centreX, step));
    // RowItemX alternates sides: count 3, centre 0 and step 10 gives 0, 10, -10, which is sorted
    // to -10, 0, 10.
    std::sort(out.begin(), out.end());
}

void SetHeroNameEvoShow(eng::ui::Label* label, const Data::CHero* hero) {
    if (!label || !hero) return;
    const SHeroBaseData* base = hero->GetBase();
    showName(label, base ? base->szName : nullptr, hero->GetEvoShowLvl(), hero->GetEvoQuality());
}

void SetHeroNameEvoShow(eng::ui::Label* label, const char* name, const SEvolutionCoefficientData* row) {
    if (!label) return;
    // Without an evolution row the name appears with no level and in the colour of quality 1.
    if (!row) {
        showName(label, name, 0, 1);
        return;
    }
    showName(label, name, row->iShowLevel, row->iQuality);
}

eng::Armature* AddHeroBodyArmature(eng::ui::Widget* widget, int picId, float scale, int placement) {
    if (!widget) return nullptr;
    // Runs before the load, so a failed load leaves the widget empty rather than showing the
    // previous hero.
    widget->removeAllNodes();
    eng::Armature* body = load2CreateHeroArmature(picId);
    if (!body) return nullptr;
    body->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    body->setScale(scale);
    widget->addNode(body);
    const float widgetHeight = widget->getContentSize().height;
    const float bodyHeight = body->getContentSize().height;
    const float ox = body->getOffsetPoints().x;
    const struct {
        int placement;
        float lift;
    } kLifts[] = {{1, 70.0f}, {3, 120.0f}};
    for (const auto& each : kLifts) {
        if (placement == each.placement) {
            // With scale 0.5, body height 400, widget height 200 and placement 1, y is 100 - (100
            // + 70) = -70.
            body->setPosition(scale * ox, scale * bodyHeight / 2 - (widgetHeight / 2 + each.lift));
        }
    }
    if (placement == 2) body->setPosition(scale * ox, 0);
    return body;
}

void AddEvolvedQualityArmature(eng::ui::Widget* widget, const Data::CHero* hero) {
    if (!widget || !hero || !GGameDataMgr) return;
    const int quality = hero->GetEvoQuality();
    if (quality < 2) return;
    // Removes the aura of an earlier call so that auras do not pile up; quality 2 then plays
    // effect 68.
    widget->removeNodeByTag(kAuraTag);
    constexpr int kOwnLoop = -1;
    eng::Armature* aura = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
        quality + kAuraEffectBase, eng::Vec2(0, 0), kOwnLoop, 1.0f, 0);
    if (!aura) return;  // the effect loader has logged the missing row or armature
    widget->addNode(aura, -1, kAuraTag);
}

eng::RepeatForever* GetScalActionByScaleCoefficient(float a, float b) {
    // Each number serves once as scale and once as time: a = 1.2 and b = 1 grows to 1.2 in one
    // second, then returns to 1 in 1.2 seconds.
    return eng::RepeatForever::create(eng::Sequence::create({eng::ScaleTo::create(b, a), eng::ScaleTo::create(a, b)}));
}

TouchGroupEx* TouchGroupEx::create() {
    auto* group = new TouchGroupEx();
    if (!group->init()) {
        // Deleted by hand because the group has not been handed to the autorelease pool yet.
        delete group;
        return nullptr;
    }
    group->autorelease();
    group->m_bSwallow = true;
    group->m_iTouchPriority = 0;
    return group;
}

void TouchGroupEx::registerWithTouchDispatcher() {
    // Both fields are read at this moment, so they must be set before registration.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, m_iTouchPriority, m_bSwallow);
}

}  // namespace Dunmarrow
