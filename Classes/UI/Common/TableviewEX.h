#pragma once
// The game's table view: the engine's, plus press feedback on the touched cell, a tap that
// tolerates a small movement, optional snapping to whole cells after a drag, and scrolling a
// cell index into view.
#include <cstdint>

#include "engine/action.h"
#include "engine/ui/table_view.h"

namespace Dunmarrow {

// What the press feedback is about; its address is the feedback's data.
struct STouchCellInfo {
    eng::Touch* pTouch = nullptr;
    eng::TableViewCell* pCell = nullptr;
    int iIdx = 0;
    uint8_t bPressed = 0;
};

class CTableViewEX : public eng::TableView {
public:
    // A tap is a touch that moved less than this (or that the scroll view did not see move).
    static constexpr float kTapDistance = 7.0f;

    enum EAdjustDirection { kAdjustNone = 0, kAdjustLeft = 1, kAdjustRight = 2, kAdjustUp = 3, kAdjustDown = 4 };

    static CTableViewEX* create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize);
    ~CTableViewEX() override;

    // The feedback is retained; screens build it as a CallFuncND with getPTouch() as its data.
    void setScaleSpriteCallback(eng::CallFuncND* callback);
    void ReleaseParentInfo();
    STouchCellInfo* getPTouch() { return &m_sTouchCell; }
    eng::Touch* getTheTouch() const { return m_pTheTouch; }

    void setEnableAdjust(bool on) { m_bAdjust = on; }
    bool isEnableAdjust() const { return m_bAdjust; }
    void setFiducialScale(float fraction) { m_fFiducialScale = fraction; }
    float getFiducialScale() const { return m_fFiducialScale; }
    void setAdjustAnimVelocity(float pointsPerSecond) { m_fAdjustVelocity = pointsPerSecond; }
    float getAdjustAnimVelocity() const { return m_fAdjustVelocity; }
    int getAdjustDirection() const { return m_iAdjustDirection; }

    // Scrolls, without animation, so that cell `index` starts the view, unless it already lies
    // strictly between the first and the last visible cell.
    void triggerViewIdx(int index);
    int getTriggerIdx() const { return m_iTriggerIdx; }

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;

    CTableViewEX() = default;

private:
    int indexUnderTouch(const eng::Touch* touch) const;
    void notifyPress(eng::Touch* touch, eng::TableViewCell* cell, uint8_t pressed);
    void adjustScrollView();
    float cellLength();
    int clampedIndexAt(float along) const;

    int m_iTriggerIdx = -1;
    float m_fAdjustVelocity = 160.0f;
    bool m_bAdjust = false;
    float m_fFiducialScale = 0.5f;
    eng::Vec2 m_beginLocation;
    int m_iAdjustDirection = kAdjustNone;
    eng::Vec2 m_touchPoint;
    eng::Touch* m_pTheTouch = nullptr;
    STouchCellInfo m_sTouchCell;
    bool m_bSwallow = false;
    eng::CallFuncND* m_pScaleCallback = nullptr;  // retained
};

// The touch, in the node's parent space, lies inside the node's box.
bool isInsideTouch(const eng::Touch* touch, const eng::Node* node);
// The world point, in the layout's own space, lies in one of the rectangles.
bool IsInsideTouchRect(const eng::Rect* rects, int count, const eng::Vec2& point, const eng::Node* layout);

}  // namespace Dunmarrow
