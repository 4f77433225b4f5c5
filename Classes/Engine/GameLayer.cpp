/*
 * Gives screens and pop-ups their shared behaviour: loading a layout into a touch group, handing
 * touch back to the screen beneath, and turning the back key into an exit dialog. Loading makes
 * the touch group first and hangs the panel on it; leaving the scene undoes the touch block and
 * trims the texture cache. The modal variant also registers itself as a touch handler between
 * entering and leaving the scene, using the priority stored at load time. The back key's limits
 * live in file-level variables, so they hold across layers, not per layer.
 */
#include "Engine/GameLayer.h"

#include <cstdint>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Engine/ShellClock.h"
#include "Platform/PlatformBridge.h"
#include "channel/quick_sdk.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/texture_cache.h"
#include "engine/touch.h"
#include "engine/ui/layout_reader.h"

namespace Dunmarrow {

namespace {

// The platform id whose back key follows the once-per-second rule and may use the channel's own
// exit dialog.
constexpr int kAggregatorPlatform = 13;

// Starts at 0, so the first press is later than it and gets through.
long s_lastShowExitTime = 0;
int s_backKeyCount = 0;
// The engine hands one press to every layer that takes the back key, all in one frame.
uint64_t s_lastBackFrame = UINT64_MAX;

}  // namespace

void resetBackKeyState() {
    s_lastShowExitTime = 0;
    s_backKeyCount = 0;
    s_lastBackFrame = UINT64_MAX;
}

void logCreateNow(const char* className, const void* object, const char* function, int line) {
    eng::Console::writef("[TOLVE]: TIPS: {%s}: create now![0x%p] [func=%s, line=%d]", className, object,
                         function, line);
    LogCreateNow(className, object, function, line);
}

void logDestroyNow(const char* className, const void* object, const char* function, int line) {
    eng::Console::writef("[TOLVE]: TIPS: {%s}: destroy now![0x%p] [func=%s, line=%d]", className, object,
                         function, line);
    LogDestroyNow(className, object, function, line);
}

void logSecondInstance(const char* className, int line) { LogAssert(nullptr, className, line); }

// --- CGameBaseLayer --------------------------------------------------------------------------

CGameBaseLayer::CGameBaseLayer() {
    Layer::init();
    setKeypadEnabled(true);
}

CGameBaseLayer::~CGameBaseLayer() = default;

bool CGameBaseLayer::IsTheLayoutRunning() const { return m_pLayoutRoot && m_pLayoutRoot->isRunning(); }

// The group is created and attached before the panel is loaded, so the overloads below can set
// priority and touch on it even when loading fails and they return false.
bool CGameBaseLayer::initializeLayerFromJsonFile(const std::string& file) {
    m_pTouchGroup = eng::ui::TouchGroup::create();
    addChild(m_pTouchGroup);
    m_pLayoutRoot = eng::ui::LayoutReader::loadPanel(file);
    if (!m_pLayoutRoot) {
        LogAssert(nullptr, "initializeLayerFromJsonFile", __LINE__);
        return false;
    }
    m_pTouchGroup->addWidget(m_pLayoutRoot);
    return true;
}

// The second argument's type picks the overload: an int such as -1 sets the priority, while true
// or false sets the touch switch.
bool CGameBaseLayer::initializeLayerFromJsonFile(const std::string& file, int priority) {
    const bool ok = initializeLayerFromJsonFile(file);
    m_pTouchGroup->setTouchPriority(priority);
    return ok;
}

bool CGameBaseLayer::initializeLayerFromJsonFile(const std::string& file, bool touchEnabled) {
    const bool ok = initializeLayerFromJsonFile(file);
    m_pTouchGroup->setTouchEnabled(touchEnabled);
    return ok;
}

bool CGameBaseLayer::initializeLayerFromJsonFile(const std::string& file, int priority, bool touchEnabled) {
    const bool ok = initializeLayerFromJsonFile(file);
    m_pTouchGroup->setTouchPriority(priority);
    m_pTouchGroup->setTouchEnabled(touchEnabled);
    return ok;
}

void CGameBaseLayer::initTopLevel(CGameBaseLayer* layer, bool enabled) {
    m_pTopLevel = layer;
    setTopLevelTouchEnabled(enabled);
}

void CGameBaseLayer::setTopLevelTouchEnabled(bool enabled) {
    if (m_pTopLevel) m_pTopLevel->setLevelTouchEnabled(enabled);
}

// Touch comes back on whatever value initTopLevel was given. The screen beneath is not owned, so
// it must outlive this pop-up's exit.
void CGameBaseLayer::onExit() {
    setTopLevelTouchEnabled(true);
    eng::TextureCache::getInstance()->removeUnusedTextures();
    Layer::onExit();
}

void CGameBaseLayer::keyBackClicked() {
    if (Config::g_iPlatfromID == kAggregatorPlatform) {
        const long now = static_cast<long>(Engine::wallClockSeconds());
        // Whole seconds are compared, so presses at 1000, 1000 and 1001 show, ignore and show the
        // dialog.
        if (now <= s_lastShowExitTime) {
            eng::Console::writef("[Exit] ignore keyBackClicked :%d, address:%p", s_backKeyCount, this);
            Logger::LogTrace("[Exit] ignore keyBackClicked :%d, address:%p", s_backKeyCount, this);
            ++s_backKeyCount;
            return;
        }
        s_lastShowExitTime = now;
        eng::Console::writef("[Exit] show keyBackClicked :%d, address:%p", s_backKeyCount, this);
        Logger::LogTrace("[Exit] show keyBackClicked :%d, address:%p", s_backKeyCount, this);
        ++s_backKeyCount;
        if (channel::QuickSDK::channelHasExitDialog()) channel::QuickSDK::exit();
        else Platform::OpenAlterDialog();
        return;
    }
    // Several layers may get the same press in one frame: the first opens the dialog and the rest
    // return here. The starting value UINT64_MAX keeps frame 0 from looking already handled.
    const uint64_t frame = eng::Director::getInstance()->getTotalFrames();
    if (frame == s_lastBackFrame) return;
    s_lastBackFrame = frame;
    Platform::OpenAlterDialog();
}

// --- CFilterLayer ----------------------------------------------------------------------------

CFilterLayer::~CFilterLayer() = default;

// Not virtual, so the priority is stored only when the call is made through CFilterLayer. It must
// be set before the box enters the scene, because onEnter reads it once.
bool CFilterLayer::initializeLayerFromJsonFile(const std::string& file, int priority) {
    m_iTouchPriority = priority;
    return CGameBaseLayer::initializeLayerFromJsonFile(file, priority);
}

void CFilterLayer::onEnter() {
    Layer::onEnter();
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, m_iTouchPriority + 1, true);
}

void CFilterLayer::onExit() {
    // The handler goes first, then the base gives touch back to the screen beneath.
    eng::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    CGameBaseLayer::onExit();
}

// Returning true claims the touch, and the handler was added as a swallowing one, so handlers
// asked later do not get it.
bool CFilterLayer::onTouchBegan(eng::Touch*) { return true; }
void CFilterLayer::onTouchEnded(eng::Touch*) {}

}  // namespace Dunmarrow
