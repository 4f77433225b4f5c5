#pragma once
// The congress hall, interface 47: four tabs (guild facts, members, applicants, ranking) over
// one table view created at first use and kept. Only officers (president, vice-president) see
// the applicants tab and the emblem and join-mode controls; for others the ranking tab takes
// the applicants tab's place. The member and applicant lists hold ids, rebuilt from the bag at
// every refresh, so a clean of the guild's members never leaves the hall a freed member.
#include <cstdint>
#include <vector>

#include "UI/Guild/InputTextBase.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/GuildSeams.h"

namespace Dunmarrow {

class CCongressHallLayer : public CInputTextBase,
                           public ICongressHallLayer,
                           public eng::TableViewDataSource,
                           public eng::TableViewDelegate {
public:
    enum ETab { kNoTab = 0, kTabInfo = 4, kTabMembers = 5, kTabApplicants = 6, kTabRanking = 7 };
    static constexpr float kCellWidth = 730, kCellHeight = 155;
    static constexpr int kRowTag = 1501;

    static CCongressHallLayer* create() { return eng::createAutoreleased<CCongressHallLayer>(); }
    static CCongressHallLayer* Instance();
    CCongressHallLayer();
    ~CCongressHallLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void ShiftFunc(int tab);
    void SetLayout1Info();
    void ToNormalMember();
    // The member list again from the bag; the table follows on the members tab.
    void RebuildMemberList();
    void OnEmblem();
    // The picker's choice: (16,19), then the record and the picture.
    void PicSelectFunc(int emblem);
    void OnJoinModeSwitch();

    bool IsRunning() const override { return isRunning(); }
    void RecvMemberMsg() override;
    void RecvApplicantMsg() override;
    void RecvAllianceRankMsg(const std::vector<GameNet::_SSCGuildListData>& guilds) override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

    int currentTab() const { return m_iTab; }
    const std::vector<uint64_t>& members() const { return m_Members; }
    const std::vector<uint64_t>& applicants() const { return m_Applicants; }
    const std::vector<GameNet::_SSCGuildListData>& ranking() const { return m_Ranking; }
    CTableViewEX* table() const { return m_pTable; }

private:
    void placeTabs(bool officer);
    void ensureTable();
    void showEmblem(int emblem);
    void showJoinMode();

    int m_iTab = kNoTab;
    std::vector<uint64_t> m_Members;
    std::vector<uint64_t> m_Applicants;
    std::vector<GameNet::_SSCGuildListData> m_Ranking;
    CTableViewEX* m_pTable = nullptr;  // retained while the hall exists
    eng::Vec2 m_applicantsTabAt;
};

}  // namespace Dunmarrow
