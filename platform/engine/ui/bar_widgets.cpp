/*
 * Does the work behind the loading bar, the slider and the check box: clamping percentages,
 * turning touches into values and copying state from a model widget. On the slider, touch began
 * and touch moved both end in dragTo(), which stores the percent before telling the listener. The
 * check box toggles on release, lets the base class finish the touch, and then sends its event.
 */
#include "engine/ui/bar_widgets.h"

#include <algorithm>

namespace eng::ui {

namespace {
// The inner max runs first, so -5 gives 0 and 130 gives 100. A NaN also gives 0, because max keeps
// its first argument when the comparison is false.
float clampPercent(float p) { return std::min(100.0f, std::max(0.0f, p)); }
}  // namespace

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& texture, float percent) {
    LoadingBar* b = create();
    b->loadTexture(texture);
    b->setPercent(percent);
    return b;
}

void LoadingBar::setPercent(float percent) { percent_ = clampPercent(percent); }

void LoadingBar::copySpecialProperties(const Widget* model) {
    const auto* m = dynamic_cast<const LoadingBar*>(model);
    if (!m) return;
    texture_ = m->texture_;
    percent_ = m->percent_;
    direction_ = m->direction_;
    scale9_ = m->scale9_;
    capInsets_ = m->capInsets_;
}

Slider::Slider() { setTouchEnabled(true); }

Slider* Slider::create() { return createAutoreleased<Slider>(); }

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    ball_.load(normal);
    ballPressed_.load(pressed);
    ballDisabled_.load(disabled);
}

void Slider::setPercent(float percent) { percent_ = clampPercent(percent); }

void Slider::dragTo(const Vec2& worldPoint) {
    const float width = getContentSize().width;
    // Avoids dividing by zero for a slider that has no size yet.
    if (width <= 0) return;
    // With a width of 200, a touch at local x 50 gives 25, and x 260 gives 130, cut to 100.
    const float p = clampPercent(convertToNodeSpace(worldPoint).x / width * 100.0f);
    // A finger moving on beyond either end keeps giving the same clamped value, so the listener
    // hears of it once.
    if (p == percent_) return;
    percent_ = p;
    if (listener_) {
        // The handler may drop the last reference to the slider or set another listener; this
        // reference and the copy below keep both alive until the call returns.
        RefPtr<Slider> keep(this);
        EventListener l = listener_;
        l(this, SliderEventType::PercentChanged);
    }
}

void Slider::onTouchBegan(Touch* touch) {
    Widget::onTouchBegan(touch);
    dragTo(touch->getLocation());
}

void Slider::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    dragTo(touch->getLocation());
}

void Slider::copySpecialProperties(const Widget* model) {
    const auto* m = dynamic_cast<const Slider*>(model);
    if (!m) return;
    bar_ = m->bar_;
    progress_ = m->progress_;
    ball_ = m->ball_;
    ballPressed_ = m->ballPressed_;
    ballDisabled_ = m->ballDisabled_;
    percent_ = m->percent_;
    listener_ = m->listener_;
}

CheckBox::CheckBox() { setTouchEnabled(true); }

CheckBox* CheckBox::create() { return createAutoreleased<CheckBox>(); }

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled) {
    background_.load(background);
    backgroundSelected_.load(backgroundSelected);
    cross_.load(cross);
    backgroundDisabled_.load(backgroundDisabled);
    crossDisabled_.load(crossDisabled);
}

void CheckBox::onTouchEnded(Touch* touch) {
    RefPtr<CheckBox> keep(this);
    const bool inside = hitTest(touch->getLocation());
    if (inside) selected_ = !selected_;
    Widget::onTouchEnded(touch);
    if (inside && listener_) {
        EventListener l = listener_;
        // The type is read after the base call, so the event matches the state at this moment.
        l(this, selected_ ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected);
    }
}

void CheckBox::copySpecialProperties(const Widget* model) {
    const auto* m = dynamic_cast<const CheckBox*>(model);
    if (!m) return;
    background_ = m->background_;
    backgroundSelected_ = m->backgroundSelected_;
    cross_ = m->cross_;
    backgroundDisabled_ = m->backgroundDisabled_;
    crossDisabled_ = m->crossDisabled_;
    selected_ = m->selected_;
    listener_ = m->listener_;
}

}  // namespace eng::ui
