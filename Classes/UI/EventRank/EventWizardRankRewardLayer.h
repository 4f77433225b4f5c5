#pragma once
// The wizard race's rank rewards: one row a frame for each band of the award table, with the
// band's numbers as digit pictures and up to five rewards. It lives on the second overlay node
// until its close button.
#include "Engine/GameLayer.h"

namespace eng::ui {
class ListView;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

class CEventWizardRankRewardLayer : public CGameBaseLayer {
public:
    static constexpr int kDigitWidth = 38;
    static constexpr int kDigitStyle = 5;
    static constexpr float kDigitScale = 0.65f;
    static constexpr int kRewards = 5;

    static CEventWizardRankRewardLayer* create();
    CEventWizardRankRewardLayer();
    ~CEventWizardRankRewardLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void update_ItemInfo(eng::ui::Widget* row, int i);
    // digitWidth x (decimal digits of n) x scale + 20.
    static float getNumWidth(int n, int digitWidth, float scale);

    int getRowCount() const { return m_iRowCount; }
    int getBuiltRows() const { return m_iBuiltRows; }
    bool isUpdating() const { return m_bUpdating; }
    eng::ui::ListView* getListView() const { return m_pListView; }
    void OnClose();

private:
    void initializa_RankInfo();

    eng::ui::ListView* m_pListView = nullptr;
    int m_iRowCount = 0;
    int m_iBuiltRows = 0;
    bool m_bUpdating = false;
};

// The pop-up registration point's entry: adds a new list to the second overlay node.
void OpenEventWizardRankRewardLayer();

}  // namespace Dunmarrow
