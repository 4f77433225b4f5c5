#pragma once
// The entrant pop-up (`g_pWizardLayer`): the ten entrants in name order when the race is entered
// (Next starts the race battle), and the standings after each heat (Next sends the settlement
// after the last heat, else the battle goes on). Made for each showing; it removes itself.
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Activity/WizardRaceState.h"
#include "UI/Seams/BattleReplySeams.h"

namespace eng::ui {
class ListView;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

class CWizardJoinLayer : public CFilterLayer, public IWizardLayer {
public:
    static constexpr int kPriority = -10;
    static CWizardJoinLayer* create() { return eng::createAutoreleased<CWizardJoinLayer>(); }
    CWizardJoinLayer();
    ~CWizardJoinLayer() override;
    bool init() override;

    void jsonShowInfo(int type);
    void initialize_JoinInfo();
    void initialize_JsonItemInfo(eng::ui::ListView* list, int i, const strWizardPlayerInfo* entrant);
    void initialize_RoundJsonItemInfo(eng::ui::ListView* list, int i, const strWizardPlayerInfo* entrant);
    void OnNext();
    void closeLayer() override;
    int GetShowType() const { return m_iShowType; }
    eng::ui::ListView* GetList() const { return m_pList; }

private:
    int m_iShowType = 0;
    eng::ui::ListView* m_pList = nullptr;
    eng::ui::Widget* m_pNext = nullptr;
};

// Creates a new entrant pop-up for `type` and adds it to the second overlay node.
void updateWizardJoinLayer(EnumWizardShowType type);

// The race data's way to the pop-up (installed by the wizard screens' registration).
IWizardHeatResult* WizardJoinLayerOpener();

}  // namespace Dunmarrow
