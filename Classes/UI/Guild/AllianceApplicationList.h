#pragma once
// The guild list (interface 45): the guilds the server offers, in guild order (level, then
// members), a search by name and the next page. The list is kept until the screen leaves the
// scene; the rows read it by index at each use. Kept by the root scene;
// g_pAllianceApplicationList names it while it exists.
#include <cstddef>
#include <vector>

#include "GameLogic/Net/AllianceHandlers.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Guild/InputTextBase.h"
#include "UI/Seams/GuildSeams.h"

namespace Dunmarrow {

class CAllianceApplicationList : public CInputTextBase, public eng::TableViewDataSource, public IAllianceApplicationList {
public:
    static constexpr size_t kSearchMax = 24;
    static constexpr int kTablePriority = -300;
    static constexpr int kRowTag = 15;
    static constexpr unsigned kInputTitle = 231, kInputHint = 174, kTipTooLong = 159;

    static CAllianceApplicationList* create() { return eng::createAutoreleased<CAllianceApplicationList>(); }
    CAllianceApplicationList();
    ~CAllianceApplicationList() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void RecvMoreApplyInfo(const std::vector<GameNet::_SSCGuildListData>& guilds) override;
    void RecvNameSearchInfo(const std::vector<GameNet::_SSCGuildListData>& guilds) override;
    const eng::Node* GetLayoutNode() const override { return m_pLayoutRoot; }

    void ReturnBtn();
    void SearchBtn();
    void MoreBtn();

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    CTableViewEX* tableView() const { return m_pTableView; }
    const std::vector<GameNet::_SSCGuildListData>& guilds() const { return m_guilds; }

private:
    void showList(const std::vector<GameNet::_SSCGuildListData>& guilds);

    CTableViewEX* m_pTableView = nullptr;  // retained
    std::vector<GameNet::_SSCGuildListData> m_guilds;
};

}  // namespace Dunmarrow
