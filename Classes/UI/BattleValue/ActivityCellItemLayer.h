#pragma once
// One reward row of the battle-value activity: the rank number (rank rewards) or the battle value
// to reach with its claim button (reach rewards), and up to four rewards. The row keeps its tab
// and index only and looks its table row up at each use.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

struct SActivityBasicData;

class CActivityCellItemLayer : public CGameBaseLayer {
public:
    static constexpr int kClickSound = 2;

    static CActivityCellItemLayer* create() { return eng::createAutoreleased<CActivityCellItemLayer>(); }
    bool init() override;

    void InitItemInfo(int tab, int index);
    void ShowItemInfo(const SActivityBasicData* row);
    void BtnClaim();

    eng::ui::Widget* find(const char* path) const;
    int index() const { return m_iIndex; }
    int tab() const { return m_iTab; }

private:
    int m_iIndex = 0;
    int m_iTab = 0;
};

}  // namespace Dunmarrow
