/*
 * Builds buttons, picks the texture to show from the bright and highlighted flags, and copies a
 * button's look to a clone.
 */
#include "engine/ui/button.h"

namespace eng::ui {

Button::Button() { setTouchEnabled(true); }

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    normal_.load(normal);
    pressed_.load(pressed);
    disabled_.load(disabled);
}

const std::string& Button::getShownTexture() const {
    // Brightness is decided first: a dimmed button that has no disabled texture shows the normal
    // one even while highlighted.
    if (!isBright() && !disabled_.empty()) return disabled_.name();
    if (isBright() && isHighlighted() && !pressed_.empty()) return pressed_.name();
    return normal_.name();
}

// All four flags get the same value, so an earlier separate choice, such as a dimmed but visible
// button, is lost.
void Button::setShownAndTouchable(bool on) {
    setVisible(on);
    setBright(on);
    setEnabled(on);
    setTouchEnabled(on);
}

void Button::copySpecialProperties(const Widget* model) {
    const auto* m = dynamic_cast<const Button*>(model);
    if (!m) return;
    normal_ = m->normal_;
    pressed_ = m->pressed_;
    disabled_ = m->disabled_;
    scale9_ = m->scale9_;
    capInsets_ = m->capInsets_;
    title_ = m->title_;
    titleColor_ = m->titleColor_;
    titleFontSize_ = m->titleFontSize_;
    titleFont_ = m->titleFont_;
    pressedAction_ = m->pressedAction_;
}

}  // namespace eng::ui
