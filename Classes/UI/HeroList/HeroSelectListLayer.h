#pragma once
// The hero picker: a modal list of the player's heroes with one box each. The mode is the
// caller's interface id (9 the lineup, 41 the treasure explore screen); the choice travels in
// g_ChooseHeroIndexList (bag slots), which outlives the picker. A ticked box cannot be unticked
// by touching it, only replaced by ticking another hero.
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"

namespace eng::ui {
class CheckBox;
class Layout;
class Widget;
enum class CheckBoxEventType;
}  // namespace eng::ui

namespace Dunmarrow {

class TouchGroupEx;
namespace Data {
class CHero;
}

namespace HeroPicker {
constexpr int kPriority = -100;
constexpr int kLineupMode = 9;
constexpr int kExploreMode = 41;
// A box touch ending here (the picker's layout: the OK button's place) unticks the box and
// changes nothing else.
const eng::Rect kOkAreaRect(622, 189, 105, 60);
}  // namespace HeroPicker

class CHeroSelectListItem : public eng::Layer {
public:
    static CHeroSelectListItem* create() { return eng::createAutoreleased<CHeroSelectListItem>(); }
    bool init() override;

    void SetHeroInfo(Data::CHero* hero, int mode);
    void listSelectedItemEvent(eng::ui::CheckBox* sender, eng::ui::CheckBoxEventType type);
    void SelectOnlyOne();

    Data::CHero* hero() const { return m_pHero; }
    eng::ui::CheckBox* checkBox() const { return m_pCheckBox; }
    eng::ui::Layout* layoutRoot() const { return m_pRoot; }

private:
    TouchGroupEx* m_pTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    eng::ui::CheckBox* m_pCheckBox = nullptr;
    Data::CHero* m_pHero = nullptr;
};

class CHeroSelectListLayer : public CFilterLayer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr float kCellWidth = 640, kCellHeight = 135;

    static CHeroSelectListLayer* create() { return eng::createAutoreleased<CHeroSelectListLayer>(); }
    CHeroSelectListLayer();
    ~CHeroSelectListLayer() override;
    bool init() override;
    void onEnter() override;

    void SetMode(int mode) { m_iMode = mode; }
    int GetMode() const { return m_iMode; }
    void Refresh();
    void OkBtn();
    void ExitHeroSelectLayer();

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

    const std::vector<Data::CHero*>& heroes() const { return m_Heroes; }
    const std::vector<CHeroSelectListItem*>& cells() const { return m_Cells; }
    CTableViewEX* table() const { return m_pTable; }

private:
    int m_iMode = -1;
    std::vector<Data::CHero*> m_Heroes;
    std::vector<CHeroSelectListItem*> m_Cells;  // owned by their table cells
    CTableViewEX* m_pTable = nullptr;           // retained
};

extern CHeroSelectListLayer* g_pHeroSelectListLayer;

// Does nothing while a picker exists.
void OpenHeroSelectListLayer(int mode);

}  // namespace Dunmarrow
