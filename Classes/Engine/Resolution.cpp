/*
 * Works out how a frame of any aspect shows the portrait design area, then publishes the result in
 * globals that the two coordinate helpers read. initializeResolution measures the frame, and
 * resolutionFor picks the axis to fit. Until it has run, the offsets are zero and the helpers
 * return their input unchanged.
 */
#include "Engine/Resolution.h"

#include "Core/Logger.h"
#include "engine/director.h"
#include "engine/gl_view.h"

namespace Dunmarrow {

float g_iScreenWidth = 0, g_iScreenHeight = 0;
float g_iScreenScaleX = 1.0f, g_iScreenScaleY = 1.0f;
float g_fScreenOffsetX = 0, g_fScreenOffsetY = 0;

namespace Engine {

SResolution resolutionFor(float width, float height) {
    const float sx = width / kDesignWidth;
    const float sy = height / kDesignHeight;
    if (sx == sy) return {static_cast<int>(eng::ResolutionPolicy::ShowAll), 0, 0};
    // A 1080 x 2340 frame gives sx 1.40625 and sy 1.828125: 2340 / sx is 1664 design units, 384
    // spare, so offsetY is 192.
    if (sx < sy) return {static_cast<int>(eng::ResolutionPolicy::FixedWidth), 0, (height / sx - kDesignHeight) * 0.5f};
    // A 1536 x 2048 frame gives sy 1.6, a width of 960 units and offsetX 96.
    return {static_cast<int>(eng::ResolutionPolicy::FixedHeight), (width / sy - kDesignWidth) * 0.5f, 0};
}

void initializeResolution() {
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    // Without a view the design size stands in, giving scales of 1 and no offsets.
    const eng::Size frame = view ? view->getFrameSize() : eng::Size(kDesignWidth, kDesignHeight);
    g_iScreenWidth = frame.width;
    g_iScreenHeight = frame.height;
    g_iScreenScaleX = frame.width / kDesignWidth;
    g_iScreenScaleY = frame.height / kDesignHeight;
    const SResolution r = resolutionFor(frame.width, frame.height);
    g_fScreenOffsetX = r.offsetX;
    g_fScreenOffsetY = r.offsetY;
    if (view) view->setDesignResolutionSize(kDesignWidth, kDesignHeight, static_cast<eng::ResolutionPolicy>(r.policy));
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Screen info detail!");
    Logger::LogInfo("Screen Offset[%f,%f]", g_iScreenWidth, g_iScreenHeight);
    Logger::LogInfo("Screen Offset[%f,%f], Policy[%d]", g_fScreenOffsetX, g_fScreenOffsetY, r.policy);
}

float CalculateScreenScaleX(float x) { return x + g_fScreenOffsetX; }
float CalculateScreenScaleY(float y) { return y + g_fScreenOffsetY; }

}  // namespace Engine
}  // namespace Dunmarrow
