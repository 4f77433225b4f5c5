#pragma once
// The mission list of a chapter node: a table of mission boards; a tap slides the other boards
// away, moves the tapped board to the top and slides in the details panel with the drops and
// Begin, Sweep and Cancel. The ordinary map keeps one list for the run and re-adds it per node.
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"

namespace eng::ui {
class ImageView;
class Label;
class ListView;
}  // namespace eng::ui

namespace Dunmarrow {

class EnterGameItemLayer : public CGameBaseLayer {
public:
    static EnterGameItemLayer* create() { return eng::createAutoreleased<EnterGameItemLayer>(); }
    bool init() override;
    void SetBoardInfo(int missionId, int order);

    eng::ui::ImageView* frame() const { return m_pFrame; }
    eng::ui::ImageView* newMark() const { return m_pNewMark; }
    eng::ui::Label* tries() const { return m_pTries; }
    eng::ui::ImageView* star(int i) const { return m_apStars[i]; }
    int m_iOrder = -1;       // position counted from the end of the list, -1 unset
    int m_iShownOrder = -9;  // the order number on the tapped board, -9 none
    int m_iMissionId = 0;
    bool m_bMoving = false;

private:
    eng::ui::ImageView* m_pNewMark = nullptr;
    eng::ui::Label* m_pTries = nullptr;
    eng::ui::Label* m_pName = nullptr;
    eng::ui::Label* m_pStamina = nullptr;
    eng::ui::ImageView* m_pFrame = nullptr;
    eng::ui::ImageView* m_apStars[3] = {};
};

class EnterGameLayer : public CFilterLayer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kPriority = -100;
    static constexpr int kTablePriority = -1020;
    static constexpr int kActionTag = 2866;
    static constexpr int kBoardTag = 2865;

    static EnterGameLayer* create() { return eng::createAutoreleased<EnterGameLayer>(); }
    EnterGameLayer();
    ~EnterGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setLevelTouchEnabled(bool enabled) override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    void InitTableView();
    void RefreshMissionItem();
    void ShowListGiftsItem(int missionId);
    void StopAction(eng::Node* node);
    void OnBtn_Begin_Click();
    void OnBtn_SaoDang_Click();
    void OnBtn_Cancel_Click();
    void OnBtn_Reback_Click();
    // The table view drops its link to this list before the map releases it.
    void ReleaseTableLink();

    const std::vector<int>& missionIds() const { return m_MissionIds; }
    const std::vector<EnterGameItemLayer*>& boards() const { return m_Boards; }
    CTableViewEX* tableView() const { return m_pTableView; }
    EnterGameItemLayer* topBoard() const { return m_pTopBoard; }
    bool detailsOpen() const { return m_bDetailsOpen; }
    bool selecting() const { return m_bSelecting; }
    int selectedIndex() const { return m_iSelectedIndex; }
    eng::ui::ListView* dropList() const { return m_pDropList; }
    // The tap on a cell, with whether the touch lay inside its board's frame.
    void touchCell(int index, bool insideFrame);

private:
    void SortCellItem();
    void initializeTableCellBack();
    void beginTableCellAction();
    void onShrink(float dt);
    void AddNoviceGuideLayer();
    int missionAt(int index) const;

    CTableViewEX* m_pTableView = nullptr;  // retained
    eng::ui::ImageView* m_pPanel = nullptr;
    eng::ui::Widget* m_pDropHeader = nullptr;
    eng::ui::Label* m_pTitle = nullptr;
    eng::ui::Widget* m_pArrows[2] = {};
    eng::ui::ListView* m_pDropList = nullptr;
    std::vector<EnterGameItemLayer*> m_Boards;
    std::vector<int> m_MissionIds;
    float m_fShrinkPercent = 100;
    float m_fMoveDistance = 0;
    int m_iSelectedIndex = 0;
    bool m_bDetailsOpen = false;
    bool m_bSelecting = false;
    EnterGameItemLayer* m_pTopBoard = nullptr;
};

extern EnterGameLayer* g_pEnterGameLayer;

}  // namespace Dunmarrow
