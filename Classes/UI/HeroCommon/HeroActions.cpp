/*
 * Builds the shared animations as action sequences and hands them to the node, which runs them
 * without further calls from the screen. The two text animations end with an optional callback,
 * appended only when both a target and a function are given. A null node or widget makes the
 * animations do nothing.
 */
#include "UI/HeroCommon/HeroActions.h"

#include <cstdio>

#include "GameLogic/Effect/WidgetFadeTo.h"
#include "engine/action.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {

void FlickerAtion(eng::ui::Widget* widget) {
    if (!widget) return;
    widget->stopActionByTag(kFlickerActionTag);
    // A blink stopped halfway leaves the opacity somewhere between 10 and 255, so each new one
    // starts from full.
    widget->setOpacity(255);
    eng::Action* blink = eng::RepeatForever::create(eng::Sequence::create(
        {CWidgetFadeTo::create(kFlickerHalfSeconds, kFlickerLowOpacity), CWidgetFadeTo::create(kFlickerHalfSeconds, 255)}));
    blink->setTag(kFlickerActionTag);
    widget->runAction(blink);
}

std::string GetHeroDeckFile(uint16_t position) {
    char path[64];
    // Position 10 gives "pic_shangzhen_001.png" and position 11 gives "pic_shangzhen_003.png".
    std::snprintf(path, sizeof path, "json/texture/pic/pic_shangzhen_%03d.png", position > 10 ? 3 : 1);
    return path;
}

void CreateEhanceAction(eng::Node* node, int dy, eng::Ref* target, NodeDataCallback callback, void* data, float duration) {
    if (!node) return;
    eng::FiniteTimeAction* rise = eng::Spawn::create(
        {eng::MoveBy::create(duration, eng::Vec2(0, static_cast<float>(dy))), eng::FadeOut::create(duration)});
    if (!target || !callback) {
        node->runAction(rise);
        return;
    }
    eng::RefPtr<eng::Ref> keep(target);
    eng::FiniteTimeAction* call = eng::CallFuncND::create(
        [keep, callback = std::move(callback)](eng::Node* n, void* d) { callback(n, d); }, data);
    node->runAction(eng::Sequence::create({rise, call}));
}

void CreateSomeAction(eng::Node* node, int rise, eng::Ref* target, NodeCallback selector, eng::FiniteTimeAction* delay) {
    if (!node) return;
    // The scale is set at once, outside the sequence, so with a delay the node already stands at
    // 1.5 while it waits.
    node->setScale(kSomeActionPopScale);
    std::vector<eng::FiniteTimeAction*> steps;
    if (delay) steps.push_back(delay);
    steps.push_back(eng::Spawn::create({eng::ScaleTo::create(kSomeActionPopSeconds, 1.0f),
                                        eng::JumpBy::create(kSomeActionPopSeconds, eng::Vec2(0, 0), kSomeActionJumpHeight, 1)}));
    steps.push_back(eng::DelayTime::create(kSomeActionPauseSeconds));
    steps.push_back(eng::Spawn::create({eng::MoveBy::create(kSomeActionRiseSeconds, eng::Vec2(0, static_cast<float>(rise))),
                                        eng::FadeOut::create(kSomeActionRiseSeconds)}));
    if (target && selector) {
        // The lambda owns this reference, so the target lives as long as the action does.
        eng::RefPtr<eng::Ref> keep(target);
        steps.push_back(eng::CallFuncN::create([keep, selector = std::move(selector)](eng::Node* n) { selector(n); }));
    }
    node->runAction(eng::Sequence::createWithList(steps));
}

}  // namespace Dunmarrow
