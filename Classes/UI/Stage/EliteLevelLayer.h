#pragma once
// The elite chapter map (interface 35) and the elite challenge box it opens: a page per open
// elite chapter, a node per chapter row; a node shows its elite mission's drops, Begin and Sweep.
#include "Engine/GameLayer.h"
#include "UI/Stage/LevelMapLayer.h"

namespace eng::ui {
class ListView;
}

namespace Dunmarrow {

class EnterGameItemLayer;

class CEliteLevelLayer : public CLevelMapLayer {
public:
    static CEliteLevelLayer* create();
    CEliteLevelLayer();
    ~CEliteLevelLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setLevelTouchEnabled(bool enabled) override;

    void SetChapterRewardBtn(int big) override;
    void BtnPlotRisk();
    void BtnChapterReward();

protected:
    int wantedPages() const override;
    void SetStoryIcon(const SChapterBaseData& row) override;
    void OpenNode(int chapterId) override;
    void FirstDraw() override;
};

class CEliteInnerLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -200;
    static CEliteInnerLayer* create() { return eng::createAutoreleased<CEliteInnerLayer>(); }
    CEliteInnerLayer();
    ~CEliteInnerLayer() override;
    bool init() override;

    void ShowListGiftsItem(int eliteMissionId);
    void OnBtn_Begin_Click();
    void OnBtn_SaoDang_Click();
    void OnBtn_Cancel_Click();
    void OnBtn_Reback_Click();

    int missionId() const { return m_iMissionId; }
    eng::ui::ListView* dropList() const { return m_pDropList; }
    eng::ui::Widget* arrow(int i) const { return m_pArrows[i]; }
    EnterGameItemLayer* board() const { return m_pBoard; }

private:
    eng::ui::ListView* m_pDropList = nullptr;
    eng::ui::Widget* m_pDropHeader = nullptr;
    eng::ui::Widget* m_pTitle = nullptr;
    eng::ui::Widget* m_pArrows[2] = {};
    EnterGameItemLayer* m_pBoard = nullptr;
    int m_iMissionId = 0;
};

extern CEliteLevelLayer* g_pEliteLevelLayer;
extern CEliteInnerLayer* g_pEliteInnerLayer;

void OpenEliteInnerLayer(int eliteMissionId);
// Fills a drop list with a mission's shown drops (at most seven); answers how many.
int FillMissionDrops(eng::ui::ListView* list, int missionId);

}  // namespace Dunmarrow
