#pragma once
// The equipment detail pop-up: one piece the player owns (with Enhance, Refine and Change) or
// one base row only (an equipment soul's piece, no buttons), with its set and the set bonuses.
// The piece is kept by its unique id and looked up again at every button, so a piece destroyed
// while the pop-up is open is never touched; the bag row it came from is held (CEquipRowHold)
// to hand on and is redrawn at exit only while it still shows the same piece.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Seams/HeroOpeners.h"

namespace eng::ui {
class Widget;
}

namespace Dunmarrow {


class EquipInfoLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr int kSuitGlowEffect = 67;
    static constexpr int kEnhanceGuide = 1141;

    static EquipInfoLayer* create() { return eng::createAutoreleased<EquipInfoLayer>(); }
    EquipInfoLayer();
    ~EquipInfoLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void UpdateEquipInfo(IEquipListItem* item, Data::CEquip* equip, const SEquipBaseData* base);
    void SetEquipInfo();
    void SetEquipDebrisInfo(const SEquipBaseData* base);
    void SetTaoZhuangInfo(const SEquipBaseData* base, const Data::CEquip* piece);

    void CloseBtn();
    void EnhanceBtn();
    void RefineBtn();
    void ChangeBtn();

    // The piece shown (looked up by id; null for a base row or once the piece is gone).
    Data::CEquip* GetEquip() const;
    const SEquipBaseData* GetBase() const { return m_pBase; }
    IEquipListItem* GetItem() const { return m_Row.item(); }
    // Members of the set whose pictures glow (the last SetTaoZhuangInfo).
    int GetWornCount() const { return m_iWorn; }

private:
    eng::ui::Widget* at(const char* path) const;
    void ShowPieceButtons(bool shown);
    // A piece destroyed since the pop-up opened: nothing to act on, the pop-up only closes.
    bool CloseWhenPieceGone();

    CEquipRowHold m_Row;
    uint64_t m_qwEquipId = 0;
    const SEquipBaseData* m_pBase = nullptr;  // a table row: lives as long as the tables
    int m_iWorn = 0;
};

// The open pop-up, or null.
EquipInfoLayer* EquipDetailInfoLayer();

// Nothing while a detail pop-up is open; otherwise the pop-up on the second overlay node,
// filled for a piece (with its bag row, or none) or for a base row only.
void OpenEquipDetailInfoLayer(IEquipListItem* item, Data::CEquip* equip, const SEquipBaseData* base);

}  // namespace Dunmarrow
