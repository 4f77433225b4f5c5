#pragma once
// Small widget helpers the screens share: a press that acts when the touch ends on the widget,
// and a picture loaded from a path pattern with one number.
#include <cstdio>
#include <functional>
#include <utility>

#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {

// Runs `action` when a touch ends on `widget` (nothing for a null widget).
inline void OnTouchEnded(eng::ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    widget->addTouchEventListener([action = std::move(action)](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) action();
    });
}

// Loads the picture `format` names with `value` into an image view (others are left alone).
inline void LoadNumberedPicture(eng::ui::Widget* widget, const char* format, int value) {
    auto* image = dynamic_cast<eng::ui::ImageView*>(widget);
    if (!image) return;
    char path[128];
    std::snprintf(path, sizeof path, format, value);
    image->loadTexture(path);
}

}  // namespace Dunmarrow
