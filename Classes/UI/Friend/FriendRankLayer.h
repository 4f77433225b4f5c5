#pragma once
// The friend list, interface 13: the player's friends with portrait, name, level and battle
// value, those who may still be given stamina at the top; the mail box and search buttons and
// the mail box's red dot. The interface layer keeps the screen, and g_pFriendRankLayer names it
// while it exists, so the friend replies refresh it while another screen shows.
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/SocialSeams.h"

namespace Dunmarrow {
namespace Data {
class CFriend;
}

class CFriendRankLayer : public CGameBaseLayer,
                         public IFriendRankLayer,
                         public eng::TableViewDataSource,
                         public eng::TableViewDelegate {
public:
    static constexpr float kCellWidth = 768, kCellHeight = 130;
    static constexpr int kTablePriority = -1;

    static CFriendRankLayer* create() { return eng::createAutoreleased<CFriendRankLayer>(); }
    // The screen while it exists, or null.
    static CFriendRankLayer* Instance();
    CFriendRankLayer();
    ~CFriendRankLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void UpdateTableView() override;
    void UpdateMailFlag(bool force) override;
    void OnMailBtn();
    void OnSearchBtn();
    // A row button's touch ending at this world point lies over the strip below the table.
    bool IsInIgnoreRect(const eng::Vec2& worldPoint) const;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

    const std::vector<Data::CFriend*>& friends() const { return m_Friends; }
    CTableViewEX* table() const { return m_pTable; }

private:
    std::vector<Data::CFriend*> m_Friends;  // the player's, not owned; re-read at every update
    CTableViewEX* m_pTable = nullptr;       // a child of this screen
};

}  // namespace Dunmarrow
