#pragma once
// The two rows of the equipment bag: a piece (picture to the detail pop-up, refine and enhance
// buttons) and an equipment soul pile (picture to the base row's detail, Make). Each keeps what
// it shows by id and looks it up in the player at every redraw and touch, so a row that a pop-up
// holds (CEquipRowHold) or that the bag's reload reused never reaches a freed piece or pile.
// Each hosts its layout in a touch group of priority 0 that does not swallow, so a drag still
// scrolls the table; a touch moved more than 35 points along x is a drag and does nothing.
#include <cstdint>

#include "UI/Seams/HeroOpeners.h"
#include "engine/node.h"

namespace eng::ui {
class Layout;
class Widget;
enum class TouchEventType;
}  // namespace eng::ui

namespace Dunmarrow {

class TouchGroupEx;
namespace Data {
class CEquip;
class CDebrisItem;
}  // namespace Data

namespace EquipBagCells {
constexpr int kItemTag = 1501;
constexpr float kDragDistance = 35;
}  // namespace EquipBagCells

class CEquipListItem : public eng::Layer, public IEquipListItem {
public:
    enum EAction { kPicture = 0, kRefine = 1, kEnhance = 2 };
    static CEquipListItem* create() { return eng::createAutoreleased<CEquipListItem>(); }
    bool init() override;

    void SetEquipInfo(Data::CEquip* piece);
    // IEquipListItem: the piece of the row's id, drawn again (nothing when it is gone).
    void SetEquipInfo() override;
    void HoldRow() override { retain(); }
    void DropRow() override { release(); }
    uint64_t ShownEquipId() const override { return m_qwEquip; }

    void BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type, int action);
    // The row's piece, looked up again; null when it is gone.
    Data::CEquip* equip() const;
    eng::ui::Layout* layoutRoot() const { return m_pRoot; }

private:
    void Act(int action, Data::CEquip* piece);

    TouchGroupEx* m_pTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    uint64_t m_qwEquip = 0;  // the piece shown; 0 none
    bool m_bDrag = false;
};

class CEquipSoulListItem : public eng::Layer {
public:
    enum EAction { kPicture = 0, kMake = 1 };
    static CEquipSoulListItem* create() { return eng::createAutoreleased<CEquipSoulListItem>(); }
    bool init() override;

    void SetEquipSoulInfo(Data::CDebrisItem* soul);
    void BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type, int action);
    // The row's pile, looked up again; null when it is gone.
    Data::CDebrisItem* soul() const;
    eng::ui::Layout* layoutRoot() const { return m_pRoot; }

private:
    TouchGroupEx* m_pTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    int m_iSoulId = 0;  // the equipment base id of the pile shown; 0 none
    bool m_bDrag = false;
};

}  // namespace Dunmarrow
