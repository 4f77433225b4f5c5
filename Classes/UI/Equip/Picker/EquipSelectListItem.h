#pragma once
// The one cell of the equipment picker and of the sale and decompose lists. The cell asks the
// list it sits in (its host) where the ignore rectangles lie, whether one more tick fits the
// request and what a tick does to a sale total; the ticks themselves live in
// g_ChooseHeroIndexList (bag slots), which the host reads when it sends.
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace eng::ui {
class CheckBox;
class Layout;
enum class CheckBoxEventType;
}  // namespace eng::ui

namespace Dunmarrow {

class TouchGroupEx;
class CEquipSelectListItem;
namespace Data {
class CEquip;
}

namespace EquipPicker {
enum ECellMode { kSaleMode = 0, kPickMode = 1, kFenJieMode = 2 };
constexpr int kPickerPriority = -500;
constexpr int kListPriority = -100;
constexpr int kItemTag = 1501;
// The pop-ups' buttons, in their layout coordinates: a tick ending over one does nothing.
const eng::Rect kIgnoreRects[3] = {eng::Rect(649, 1015, 110, 55), eng::Rect(622, 189, 105, 60),
                                   eng::Rect(278, 186, 205, 60)};
}  // namespace EquipPicker

class IEquipSelectHost {
public:
    virtual ~IEquipSelectHost() = default;
    virtual const eng::Node* IgnoreLayout() const = 0;
    // The picker ignores R1 only, the lists all three.
    virtual int IgnoreRectFirst() const = 0;
    virtual int IgnoreRectCount() const = 0;
    virtual const std::vector<CEquipSelectListItem*>& Cells() const = 0;
    // False: the tick is refused (the host has told the player why).
    virtual bool AcceptTick() { return true; }
    virtual void OnPriceTick(int /*delta*/) {}
};

class CEquipSelectListItem : public eng::Layer {
public:
    // The cell's widgets take touches at the priority of its list (the picker's or the lists').
    static CEquipSelectListItem* create(IEquipSelectHost* host, int mode, int priority);
    bool initWith(IEquipSelectHost* host, int mode, int priority);

    void SetSelectItemEquipInfo(Data::CEquip* piece);
    void listSelectedItemEvent(eng::ui::CheckBox* sender, eng::ui::CheckBoxEventType type);
    void SelectOnlyOne();

    int GetCellMode() const { return m_iMode; }
    Data::CEquip* piece() const { return m_pEquip; }
    eng::ui::CheckBox* checkBox() const { return m_pCheckBox; }
    eng::ui::Layout* layoutRoot() const { return m_pRoot; }

private:
    void ShowPrice();

    IEquipSelectHost* m_pHost = nullptr;  // the list owns the cell
    int m_iMode = EquipPicker::kPickMode;
    TouchGroupEx* m_pTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    eng::ui::CheckBox* m_pCheckBox = nullptr;
    Data::CEquip* m_pEquip = nullptr;  // not owned
};

}  // namespace Dunmarrow
