/*
 * Fits a design area into a pixel frame and converts between the two. Both setters store their
 * input and finish in update(), which derives the scale and the effective design size from the
 * stored request, so a new frame size reapplies the current policy. The const queries read that
 * derived state, and the scale stays 1 on both axes until a first policy has been applied.
 */
#include "gl_view.h"

#include <algorithm>

namespace eng {

GLView::GLView(const std::string& name, const Size& frameSize) : name_(name), frame_(frameSize) {}

void GLView::setFrameSize(float width, float height) {
    frame_ = Size(width, height);
    update();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) return;
    requested_ = Size(width, height);
    policy_ = policy;
    update();
}

void GLView::update() {
    if (policy_ == ResolutionPolicy::Unknown || requested_.width <= 0.0f || requested_.height <= 0.0f) return;
    // Starts again from the request, because the fixed policies overwrite one axis of design_ and
    // a later frame change must not build on that result.
    design_ = requested_;
    scaleX_ = frame_.width / requested_.width;
    scaleY_ = frame_.height / requested_.height;
    switch (policy_) {
        case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
        case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_;
            // A 640 x 960 request in a 768 x 1280 frame gives scale 1280 / 960 = 1.333 and a
            // design width of 768 / 1.333 = 576.
            design_.width = frame_.width / scaleX_;
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY_ = scaleX_;
            design_.height = frame_.height / scaleX_;
            break;
        case ResolutionPolicy::ExactFit:
        case ResolutionPolicy::Unknown: break;
    }
}

Size GLView::getVisibleSize() const {
    // With 640 x 960 in 768 x 1280 the larger scale, 1.333, wins, so 576 x 960 is visible and the
    // origin is (32, 0).
    if (policy_ == ResolutionPolicy::NoBorder) return Size(frame_.width / scaleX_, frame_.height / scaleY_);
    return design_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        const Size v = getVisibleSize();
        return Vec2((design_.width - v.width) * 0.5f, (design_.height - v.height) * 0.5f);
    }
    return Vec2();
}

Vec2 GLView::frameToDesign(const Vec2& pixel) const {
    if (policy_ == ResolutionPolicy::Unknown) return Vec2(pixel.x, frame_.height - pixel.y);
    // The offset is the bar on each side under ShowAll, and negative under NoBorder, where the
    // design area overhangs the frame.
    const float offX = (frame_.width - design_.width * scaleX_) * 0.5f;
    const float offY = (frame_.height - design_.height * scaleY_) * 0.5f;
    return Vec2((pixel.x - offX) / scaleX_, (frame_.height - pixel.y - offY) / scaleY_);
}

}  // namespace eng
