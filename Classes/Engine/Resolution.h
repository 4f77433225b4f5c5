#pragma once
// The screen-resolution policy: the game lays out in 768 x 1280 (portrait); a frame of another
// aspect fits one axis and centres the other with a letterbox offset in design units.
namespace Dunmarrow {

extern float g_iScreenWidth, g_iScreenHeight;  // frame size in pixels
extern float g_iScreenScaleX, g_iScreenScaleY;  // frame / design, per axis
extern float g_fScreenOffsetX, g_fScreenOffsetY;

namespace Engine {

constexpr float kDesignWidth = 768.0f;
constexpr float kDesignHeight = 1280.0f;

struct SResolution {
    int policy;  // the engine's policy numbers: 2 show all, 3 fixed height, 4 fixed width
    float offsetX;
    float offsetY;
};
// The policy and offsets for a frame size.
SResolution resolutionFor(float width, float height);

// Reads the frame size from the GL view, stores the words and sets the design resolution.
void initializeResolution();
float CalculateScreenScaleX(float x);
float CalculateScreenScaleY(float y);

}  // namespace Engine
}  // namespace Dunmarrow
