#pragma once
// The achievements page (tab 10): the current achievement of each group with its progress and
// rewards, one row a frame. Its rows are rebuilt whenever the hub shows the page and after each
// claim, so they always show the latest completion. A row's button finds its achievement again
// by id (tag 100 + id) when touched, never through a pointer kept by the row.
#include <cstdint>
#include <string>
#include <vector>

#include "UI/Events/InitializeProgress.h"
#include "UI/Seams/EventPageSeams.h"

namespace eng::ui {
class ListView;
}

namespace Dunmarrow {

struct strAchieveItem;

namespace Event {

class CInnerAchieve : public CInitializeProgress, public IInnerAchieve {
public:
    // Kind 15 counts a value that can grow large: above the cap the label shows the cap.
    static constexpr int kLargeValueKind = 15;
    static constexpr int kLargeValueCap = 5000;

    static CInnerAchieve* create() { return eng::createAutoreleased<CInnerAchieve>(); }
    CInnerAchieve();

    bool init() override { return eng::Layer::init(); }
    void prepareProgress() override;
    void updateProgress() override;
    // Selecting the tab rebuilds the rows from the latest completion.
    void OnShownByHub() override { ReLoadData(); }

    void initialize_AchieveInfo(eng::ui::Widget* item, int id, strAchieveItem* row);
    void OnEvent_Achieve(eng::ui::Widget* sender);
    // The claim reply: the claimed row is marked received and the page rebuilds.
    void ReceiveFromServer(Net::_SNetPacket* packet) override;

    // The progress label's text of a row.
    static std::string ProgressText(strAchieveItem& row);

    eng::ui::ListView* GetListView() const { return m_pListView; }
    int GetBuiltRowCount() const { return m_iRowCount; }
    const std::vector<strAchieveItem*>& GetShownRows() const { return m_vRows; }
    // The id of the achievement whose claim is under way, 0 when none.
    int GetClaimId() const { return m_iClaimId; }

private:
    eng::ui::ListView* m_pListView = nullptr;  // inside the root widget
    std::vector<strAchieveItem*> m_vRows;      // rows of the table, one per group
    int32_t m_iRowCount = 0;
    int32_t m_iClaimId = 0;
};

}  // namespace Event
}  // namespace Dunmarrow
