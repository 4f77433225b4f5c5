#pragma once
// The emblem picker: the 20 emblems in a scroll view, a frame on the chosen one, OK hands the
// choice to the opener's callback. It is a child of the screen that opened it, so the callback
// (which names that screen) never outlives its owner; the callback is dropped at OK and with
// the picker. An emblem outside 1 to 20 handed in selects nothing: frame and scroll stay.
#include <functional>

#include "Engine/GameLayer.h"

namespace eng::ui {
class ScrollView;
}

namespace Dunmarrow {

class CAlliancePicSelectTipsLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -200;
    static constexpr int kColumns = 5;
    static constexpr float kFirstX = 64, kFirstY = 70, kStep = 130, kScale = 0.9f;
    // Emblems below this y count as the first row when scrolling (the view's bottom).
    static constexpr float kScrollFloorY = 130;
    static constexpr float kInnerWidth = 640, kInnerHeight = 520;
    static constexpr int kDefaultEmblem = 20;
    using Callback = std::function<void(int emblem)>;

    static CAlliancePicSelectTipsLayer* create() { return eng::createAutoreleased<CAlliancePicSelectTipsLayer>(); }
    CAlliancePicSelectTipsLayer();
    ~CAlliancePicSelectTipsLayer() override;
    bool init() override;

    void SetCallFunc(Callback callback, int current);
    // A touch on emblem i: chosen, the frame moves onto it.
    void ChooseEmblem(int emblem);
    void OkBtn();

    int chosen() const { return m_iChosen; }
    bool hasCallback() const { return static_cast<bool>(m_callback); }
    // The percent of the last scroll (-1: none yet).
    int lastScrollPercent() const { return m_iLastPercent; }
    eng::ui::ScrollView* scrollView() const { return m_pScroll; }
    // The position of emblem i in the inner container.
    static eng::Vec2 EmblemPosition(int emblem);
    // 100 - y x 100 / 460, integer arithmetic, y below 130 taken as 0.
    static int ScrollPercentFor(float y, float largestY);

private:
    eng::ui::Widget* emblemImage(int emblem) const;
    void moveFrame(int emblem);

    Callback m_callback;
    eng::ui::ScrollView* m_pScroll = nullptr;  // owned by the layout
    int m_iChosen = kDefaultEmblem;
    float m_fLargestY = 0;
    int m_iLastPercent = -1;
};

extern CAlliancePicSelectTipsLayer* g_pAlliancePicSelectLayer;

}  // namespace Dunmarrow
