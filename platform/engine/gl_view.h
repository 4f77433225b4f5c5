#pragma once
// The GL view stands for the device screen: its frame size in pixels and the design resolution
// the game lays out in, with the policy that maps one onto the other. Nothing is drawn.
#include <string>

#include "engine/geometry.h"

namespace eng {

// The numbers are the engine's policy numbers, which the game logs.
enum class ResolutionPolicy {
    ExactFit = 0,     // stretch each axis
    NoBorder = 1,     // uniform, fill the frame, crop
    ShowAll = 2,      // uniform, the whole design area, letterbox
    FixedHeight = 3,  // the height fits; the design width follows the frame's aspect
    FixedWidth = 4,   // the width fits; the design height follows the frame's aspect
    Unknown = 5,
};

class GLView {
public:
    explicit GLView(const std::string& name = "dunmarrow", const Size& frameSize = Size(768, 1280));

    const std::string& getViewName() const { return name_; }
    const Size& getFrameSize() const { return frame_; }
    void setFrameSize(float width, float height);

    // Stores the design size and policy and works out the scale. For the fixed policies the
    // design size along the free axis becomes frame / scale.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // The part of the design area that the frame shows, and where it starts.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Frame pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 frameToDesign(const Vec2& pixel) const;

private:
    void update();
    std::string name_;
    Size frame_;
    Size requested_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::Unknown;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};

}  // namespace eng
