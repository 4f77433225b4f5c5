#pragma once
// The friend search pop-up on the second overlay node: a batch of players the server
// recommends, another batch, a search by name, and per result an "add" button and the lineup
// card. The name box doubles as the GM command line for a role the server marked as GM. Result
// rows keep their candidate's id and find it in the results at the tap, so emptying the results
// (a new batch, a name search, leaving) never leaves a row on a freed candidate.
#include <string>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"

namespace Dunmarrow {

class CFriendSearchLayer : public CGameBaseLayer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kPriority = -100;
    static constexpr int kTablePriority = -200;
    static constexpr int kTableTag = 1502;
    static constexpr float kCellWidth = 768, kCellHeight = 135;
    // The name field of (9,2) holds 23 bytes and its zero.
    static constexpr size_t kNameMax = 23;
    // A request payload holds 4,095 bytes: the command and its zero.
    static constexpr size_t kGmCommandMax = 4094;

    static CFriendSearchLayer* create() { return eng::createAutoreleased<CFriendSearchLayer>(); }
    CFriendSearchLayer();
    ~CFriendSearchLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch) override;

    void RefreshInfo();
    void SearchBtn();
    void OnInputBtn();
    void OnClose();

    CTableViewEX* table() const { return m_pTable; }
    std::string InputText() const;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

private:
    void SetInputText(const std::string& text);

    std::string m_sTyped;      // the input dialog's text, taken over by the next frame
    bool m_bNewTyped = false;
    CTableViewEX* m_pTable = nullptr;
};

extern CFriendSearchLayer* g_pFriendSearchLayer;

// Empties the results, opens the pop-up (or attaches it again) and asks for a batch (9,3).
void SendRandomSearchFriendCmd();
// The answers' entry: refreshes the open pop-up, or opens one.
void OpenFriendSearchLayer();

}  // namespace Dunmarrow
