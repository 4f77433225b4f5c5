#pragma once
// The two bases of every screen, bar and pop-up.
//
// CGameBaseLayer loads one layout file into a touch group of its own, answers the back key
// with the exit confirmation, switches the touch of the screen beneath a pop-up off and back
// on, and drops the textures nothing uses any more whenever it leaves the scene.
// CFilterLayer is the modal box: its widgets take touches at priority p, the box itself claims
// and swallows every other touch at p + 1 (a lower number is asked first).
#include <string>

#include "engine/node.h"
#include "engine/ui/layout.h"
#include "engine/ui/touch_group.h"

namespace Dunmarrow {

class CGameBaseLayer : public eng::Layer {
public:
    CGameBaseLayer();
    ~CGameBaseLayer() override;

    void onExit() override;
    void keyBackClicked() override;

    // Called when the root scene releases the screen by interface id.
    virtual void ReleaseRelative() {}
    // Switches the touch of this screen's widgets while a pop-up above it opens or closes.
    virtual void setLevelTouchEnabled(bool /*enabled*/) {}
    // A layout root exists and is in the running scene.
    virtual bool IsTheLayoutRunning() const;

    // Each loads `file` (e.g. "json/loginlayer_1.json") into a new touch group; the variants
    // then set the group's priority and/or touch switch. False when the file gives no panel.
    bool initializeLayerFromJsonFile(const std::string& file);
    bool initializeLayerFromJsonFile(const std::string& file, int priority);
    bool initializeLayerFromJsonFile(const std::string& file, bool touchEnabled);
    bool initializeLayerFromJsonFile(const std::string& file, int priority, bool touchEnabled);

    // Records the screen beneath this pop-up and switches its touch.
    void initTopLevel(CGameBaseLayer* layer, bool enabled);
    void setTopLevelTouchEnabled(bool enabled);
    CGameBaseLayer* getTopLevel() const { return m_pTopLevel; }

    eng::ui::TouchGroup* getTouchGroup() const { return m_pTouchGroup; }
    eng::ui::Layout* getLayoutRoot() const { return m_pLayoutRoot; }

protected:
    CGameBaseLayer* m_pTopLevel = nullptr;         // not owned
    eng::ui::TouchGroup* m_pTouchGroup = nullptr;  // child of this layer
    eng::ui::Layout* m_pLayoutRoot = nullptr;      // owned by the touch group
};

class CFilterLayer : public CGameBaseLayer {
public:
    CFilterLayer() = default;
    ~CFilterLayer() override;

    using CGameBaseLayer::initializeLayerFromJsonFile;
    // The box's widgets take touches at `priority`, the box swallows at priority + 1.
    bool initializeLayerFromJsonFile(const std::string& file, int priority);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    int getFilterPriority() const { return m_iTouchPriority; }

protected:
    // For boxes without a layout.
    void setFilterPriority(int priority) { m_iTouchPriority = priority; }

private:
    int m_iTouchPriority = 0;
};

// The back key's bookkeeping (tests): the last accepted second and how many calls were handled.
void resetBackKeyState();

// Single-instance convention: the constructor claims the class's global pointer (a pointer
// already set is a failed check, then replaced) and logs its creation; the destructor logs and
// clears it when it still names this object, so that an older object destroyed late never
// hides the live one. Both lines go to the console and the log file.
void logCreateNow(const char* className, const void* object, const char* function, int line);
void logDestroyNow(const char* className, const void* object, const char* function, int line);
void logSecondInstance(const char* className, int line);

template <class T>
void claimInstance(T*& slot, T* self, const char* className, const char* function, int line) {
    if (slot) logSecondInstance(className, line);
    slot = self;
    logCreateNow(className, self, function, line);
}

template <class T>
void dropInstance(T*& slot, T* self, const char* className, const char* function, int line) {
    logDestroyNow(className, self, function, line);
    if (slot == self) slot = nullptr;
}

// Overlays owned only by their overlay node are gone for the game once they leave it (the
// object itself may live until the frame's pending releases run).
template <class T>
void leaveInstance(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace Dunmarrow

#define DM_CLAIM_INSTANCE(slot, Class) \
    ::Dunmarrow::claimInstance<Class>(slot, this, #Class, __FUNCTION__, __LINE__)
#define DM_DROP_INSTANCE(slot, Class) \
    ::Dunmarrow::dropInstance<Class>(slot, this, #Class, __FUNCTION__, __LINE__)
