#pragma once
// The small actions every hero and equipment screen runs the same way: the blinking of a
// widget, the rising value text and the pop-and-rise text, and the lineup mark of a hero.
// A callback target is retained until its action is gone, so a screen that leaves while its
// text still rises is never called after it was freed.
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class FiniteTimeAction;
class Node;
class Ref;
}  // namespace eng
namespace eng::ui {
class Widget;
}

namespace Dunmarrow {

constexpr int kFlickerActionTag = 2502;
constexpr float kFlickerHalfSeconds = 0.75f;
constexpr uint8_t kFlickerLowOpacity = 10;

// Blinks the widget forever: opacity to 10 in 0.75 s, back to 255 in 0.75 s (action tag 2502,
// which a second call replaces).
void FlickerAtion(eng::ui::Widget* widget);

// "json/texture/pic/pic_shangzhen_%03d.png": 3 for a bench position (above 10), 1 otherwise.
std::string GetHeroDeckFile(uint16_t position);

using NodeDataCallback = std::function<void(eng::Node* node, void* data)>;
using NodeCallback = std::function<void(eng::Node* node)>;

// Moves the node by (0, dy) while it fades out, both over `duration` seconds; then, when a
// target is given, calls the callback with the node and the data.
void CreateEhanceAction(eng::Node* node, int dy, eng::Ref* target, NodeDataCallback callback, void* data, float duration);
template <class T, class N>
void CreateEhanceAction(eng::Node* node, int dy, T* target, void (T::*method)(N*, void*), void* data, float duration) {
    CreateEhanceAction(
        node, dy, target, [target, method](eng::Node* n, void* d) { (target->*method)(static_cast<N*>(n), d); }, data,
        duration);
}

constexpr float kSomeActionPopSeconds = 0.15f;
constexpr float kSomeActionPauseSeconds = 0.25f;
constexpr float kSomeActionRiseSeconds = 1.5f;
constexpr float kSomeActionPopScale = 1.5f;
constexpr float kSomeActionJumpHeight = 20.0f;

// Scale 1.5, then: the optional delay; scale to 1 with one jump of 20 in place (0.15 s); a
// 0.25 s pause; a rise by `rise` with a fade-out (1.5 s); the selector on the target when a
// target is given. 1.9 s in all without a delay.
void CreateSomeAction(eng::Node* node, int rise, eng::Ref* target = nullptr, NodeCallback selector = {},
                      eng::FiniteTimeAction* delay = nullptr);
template <class T, class N>
void CreateSomeAction(eng::Node* node, int rise, T* target, void (T::*method)(N*), eng::FiniteTimeAction* delay = nullptr) {
    CreateSomeAction(node, rise, target, [target, method](eng::Node* n) { (target->*method)(static_cast<N*>(n)); }, delay);
}

}  // namespace Dunmarrow
