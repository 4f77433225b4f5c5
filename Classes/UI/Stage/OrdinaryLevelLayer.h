#pragma once
// The ordinary chapter map (interface 4): a page per big chapter up to the progress, a node per
// chapter row; a node opens the mission list of that chapter, which the map keeps for the run.
#include "UI/Stage/LevelMapLayer.h"

namespace Dunmarrow {

class EnterGameLayer;

class COrdinaryLevelLayer : public CLevelMapLayer {
public:
    static COrdinaryLevelLayer* create();
    COrdinaryLevelLayer();
    ~COrdinaryLevelLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setLevelTouchEnabled(bool enabled) override;

    void EnterGameFunc();
    void SetChapterRewardBtn(int big) override;
    void BtnElite();
    void BtnChapterReward();
    void SetLeftAndRightArrowVisible(int state);

    EnterGameLayer* missionList() const { return m_pMissionList; }
    int chosenNode() const { return m_iChosenNode; }
    void setChosenNode(int id) { m_iChosenNode = id; }

protected:
    int wantedPages() const override;
    void SetStoryIcon(const SChapterBaseData& row) override;
    void OpenNode(int chapterId) override;
    void FirstDraw() override;

private:
    EnterGameLayer* m_pMissionList = nullptr;  // retained, made on first use
    int m_iChosenNode = 0;
};

extern COrdinaryLevelLayer* g_pOrdinaryLevelLayer;

}  // namespace Dunmarrow
