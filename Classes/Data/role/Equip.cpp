/*
 * Models one piece of equipment: its table row and levels yield three stored battle values, which
 * its wearer receives as a bonus. SetOwner keeps three things in step, namely the piece's owner
 * pointer, the hero's slot entry and the hero's bonus, and also handles swaps between heroes.
 * Prices and sort keys are worked out from the same row and levels.
 */
#include "Data/role/Equip.h"

#include "Core/Logger.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Hero.h"
#include "Data/role/RoleTables.h"

namespace Dunmarrow {
namespace Data {

// The slot action must not keep a freed piece.
CEquip::~CEquip() { ForgetEquipDeckPiece(this); }

CEquip* CEquip::new_equip() { return new CEquip(); }

CEquip* CEquip::ConstructEquip(const GameNet::SSCEquip* record) {
    if (!record) return nullptr;
    const SEquipBaseData* row = EquipRow(record->wEquipId);
    if (!row) return nullptr;
    CEquip* e = new CEquip();
    // The row must be set before the levels, because both level setters compute battle values from
    // it.
    e->SetBase(row);
    e->SetUniqueID(record->qwUniqueId);
    e->SetEnhanceLevel(record->wEnhanceLvl);
    e->SetRefineLevel(record->byRefineLvl);
    return e;
}

const SEquipBaseData* CEquip::GetBase() const {
    DM_ASSERT_INFO(m_pBase, "GetBase() m_pBase");
    return m_pBase;
}
int CEquip::GetBaseID() const { return EquipRowId(m_pBase); }
int CEquip::GetQuality() const { return EquipRowQuality(m_pBase); }
int CEquip::GetEquipPos() const { return EquipRowPosition(m_pBase); }

void CEquip::SetEnhanceLevel(uint16_t level) {
    m_wEnhanceLvl = level;
    SetBattleValue();
}

void CEquip::SetRefineLevel(uint16_t level) {
    m_wRefineLvl = level;
    SetBattleValue();
}

void CEquip::SetBattleValue() {
    // Base 100 with growth 5 at level 10 gives 150. The other two values are the refine
    // properties, which are 0 below level 1.
    m_fValues[0] = EquipRowMainBase(m_pBase) + EquipRowMainGrowth(m_pBase) * static_cast<float>(m_wEnhanceLvl);
    m_fValues[1] = GetRefinePropValByLvl(m_wRefineLvl, 0);
    m_fValues[2] = GetRefinePropValByLvl(m_wRefineLvl, 1);
}

float CEquip::GetRefinePropValByLvl(int level, int which) const {
    if (level < 1) return 0.f;
    return static_cast<float>(level) * EquipRowRefinePerLevel(m_pBase, which);
}

int CEquip::GetBasePropValForShow() const { return static_cast<int>(m_fValues[0]); }
// Adds the first refine property only and cuts off the fraction; the second one is not part of the
// shown number.
int CEquip::GetBattlePropValueForShow() const { return static_cast<int>(m_fValues[0] + m_fValues[1]); }
void CEquip::GetEquipBattleFloatData(float out[3]) const {
    for (int i = 0; i < 3; ++i) out[i] = m_fValues[i];
}

// A null hero takes the piece off. If both heroes wear something in this slot, the pieces change
// places; if the piece had no owner, whatever the hero wore there becomes unowned.
void CEquip::SetOwner(CHero* hero) {
    const int slot = GetEquipPos();
    const bool slotValid = slot >= 1 && slot <= kHeroEquipSlots;
    CHero* old = m_pOwner;
    bool swapped = false;
    if (old) {
        // Subtracts the stored values, so they must still be those the wearer was given; the level
        // setters do not adjust the wearer's bonus.
        old->AddEquipBonus(m_pBase, m_fValues, -1.f);
        CEquip* other = hero && slotValid ? hero->GetEquipByPos(slot) : nullptr;
        if (hero && other) {
            if (other != this) {
                hero->AddEquipBonus(other->m_pBase, other->m_fValues, -1.f);
                swapped = true;
                old->AddEquipBonus(other->m_pBase, other->m_fValues, 1.f);
                other->m_pOwner = old;
                // Only the old wearer's slot is written here; the new wearer's entry is
                // overwritten at the end.
                if (slotValid) old->SetEquipPos(slot, other->GetUniqueID());
            }
            // Re-equipping the wearer: its values were taken off above and go back on below.
            // (Adding them here as well would count the piece twice.)
        } else if (slotValid) {
            // Reached when the piece is taken off or the new wearer's slot is empty, so nothing
            // comes back in exchange.
            old->SetEquipPos(slot, 0);
        }
    }
    if (hero) {
        // After a swap the slot still names the other piece, which now belongs to the old wearer;
        // running this would strip it of its owner.
        if (!swapped && slotValid) {
            CEquip* worn = hero->GetEquipByPos(slot);
            if (worn && worn != this) {
                hero->AddEquipBonus(worn->m_pBase, worn->m_fValues, -1.f);
                worn->m_pOwner = nullptr;
            }
        }
        hero->AddEquipBonus(m_pBase, m_fValues, 1.f);
        if (slotValid) hero->SetEquipPos(slot, GetUniqueID());
    }
    m_pOwner = hero;
}

// Half of the gold spent on levels comes back: base 100, enhancing for 10 and 20 and refining for
// 50 give 100 + 80 / 2 = 140. The halving is done once on the sum, so at most one half is lost to
// rounding.
int CEquip::GetSellPrice() const {
    const int base = EquipRowSellPrice(m_pBase);
    if (m_wEnhanceLvl == 0 && m_wRefineLvl == 0) return base;
    const int q = GetQuality();
    long long e = 0, r = 0;
    for (int l = 1; l <= m_wEnhanceLvl; ++l) e += EquipEnhanceCost(q, l);
    for (int l = 1; l <= m_wRefineLvl; ++l) r += EquipRefineGoldCost(q, l);
    return static_cast<int>(base + (e + r) / 2);
}

int CEquip::GetSellFuShiPrice() const {
    const int q = GetQuality();
    // Runes are counted from refining alone, again with half returned.
    long long runes = 0;
    for (int l = 1; l <= m_wRefineLvl; ++l) runes += EquipRefineRuneCost(q, l);
    return static_cast<int>(EquipRowRuneSellPrice(m_pBase) + runes / 2);
}

void CEquip::calcEquipAscendSortKey() {
    // Quality 3, refine 5 and enhance 40 give 196608 + 1280 + 40 = 197928. The parts stay apart
    // while both levels are below 256. Being worn adds 256 quality steps.
    m_iQualityKey = GetQuality() * 65536 + m_wRefineLvl * 256 + m_wEnhanceLvl;
    m_iAscendKey = m_iQualityKey + (m_pOwner ? 16777216 : 0);
}

// Within one quality the shown value decides, as long as it stays below 65536: quality 3 with 1200
// gives 197808.
void CEquip::calcEquipQtKey() { m_iQualityKey = GetQuality() * 65536 + GetBattlePropValueForShow(); }

}  // namespace Data
}  // namespace Dunmarrow
