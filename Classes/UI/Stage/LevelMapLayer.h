#pragma once
// What the ordinary and the elite chapter maps share: one layout file, a page per big chapter,
// twelve chapter tabs, node buttons cloned from a template and kept per chapter row, the ring
// on the current node, the drag guard of a node touch and the first draw after each entry. The
// two maps differ in how many pages they open, how a node looks and what a node opens.
#include <map>

#include "Engine/GameLayer.h"

namespace eng {
class Armature;
namespace ui {
class Button;
class ListView;
class PageView;
class Widget;
}  // namespace ui
}  // namespace eng

namespace Dunmarrow {

struct SChapterBaseData;

class CLevelMapLayer : public CGameBaseLayer {
public:
    static constexpr int kTabs = 12;
    static constexpr float kDragDistance = 35.0f;
    static constexpr int kRingEffect = 41;

    ~CLevelMapLayer() override;
    void visit() override;

    // Node touch: the drag guard, then OpenNode on a touch that ended where it began.
    void OnBtn_Enter_Click(eng::ui::Widget* node, int touchType);
    void InintNewChapter();
    void RefreshListViewContent();
    void InitGatesIcon(int big);
    void listSelectedItemEvent();
    void pageViewEvent();

    eng::ui::PageView* pageView() const { return m_pPageView; }
    eng::ui::ListView* tabList() const { return m_pTabList; }
    eng::ui::Button* nodeButton(int rowIndex) const;
    eng::ui::Button* rewardButton() const { return m_pRewardBtn; }
    eng::Armature* ring() const { return m_pRing; }
    bool dragged() const { return m_bDrag; }

    virtual void SetChapterRewardBtn(int big) = 0;

protected:
    bool initMap(bool elite);
    virtual int wantedPages() const = 0;
    virtual void SetStoryIcon(const SChapterBaseData& row) = 0;
    virtual void OpenNode(int chapterId) = 0;
    virtual void FirstDraw() = 0;
    // The row's button, made on first use from the template with the given textures and stars.
    eng::ui::Button* nodeFor(const SChapterBaseData& row, bool special, const char* const textures[3],
                             const float starX[3], float starY);
    void putCircleOnButton(eng::ui::Button* button);
    void tintStars(eng::ui::Button* button, int shown);

    eng::Armature* m_pRing = nullptr;  // retained
    eng::ui::PageView* m_pPageView = nullptr;
    eng::ui::ListView* m_pTabList = nullptr;
    eng::ui::Widget* m_pTabModel = nullptr;  // retained
    eng::ui::Button* m_pLeftArrow = nullptr;
    eng::ui::Button* m_pRightArrow = nullptr;
    eng::ui::Button* m_pRewardBtn = nullptr;
    eng::ui::Button* m_pEliteBtn = nullptr;
    eng::ui::Button* m_pPlotBtn = nullptr;
    eng::ui::Button* m_pTemplate = nullptr;
    std::map<int, eng::ui::Button*> m_Nodes;  // by chapter row index
    bool m_bDrag = false;
    bool m_bDrawn = false;
};

// Blinks forever (the tab and drop arrows).
void BlinkForever(eng::ui::Widget* widget);

}  // namespace Dunmarrow
