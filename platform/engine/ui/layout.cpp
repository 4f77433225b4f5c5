/*
 * Sets up a panel anchored at (0, 0), stores its background and copies background and clipping to
 * a clone.
 */
#include "engine/ui/layout.h"

namespace eng::ui {

Layout::Layout() { setAnchorPoint(Vec2(0, 0)); }

Layout* Layout::create() { return createAutoreleased<Layout>(); }

void Layout::setBackGroundImage(const std::string& file) { background_.load(file); }

void Layout::setBackGroundColor(const Color3B& color) {
    backgroundColor_ = color;
    // Overrides an earlier None, so to store a colour without showing it, the type must be set to
    // None afterwards.
    colorType_ = BackGroundColorType::Solid;
}

void Layout::copySpecialProperties(const Widget* model) {
    const auto* m = dynamic_cast<const Layout*>(model);
    if (!m) return;
    background_ = m->background_;
    backgroundScale9_ = m->backgroundScale9_;
    capInsets_ = m->capInsets_;
    colorType_ = m->colorType_;
    backgroundColor_ = m->backgroundColor_;
    backgroundOpacity_ = m->backgroundOpacity_;
    clipping_ = m->clipping_;
}

}  // namespace eng::ui
