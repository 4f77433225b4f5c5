/*
 * Turns fragment awards into piles and keeps their counts and list order. An award is reduced to a
 * kind and id, then either raises the pile the player already holds or creates one and hands it to
 * the player's container. Changing a count goes back to the player, which re-sorts the list or
 * destroys the pile, so a pile passed to SetDebrisPileNum must belong to the player.
 */
#include "Data/role/DebrisItem.h"

#include "Core/Logger.h"
#include "Data/doc/HeroData.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"

#include <algorithm>

namespace Dunmarrow {
namespace Data {

CDebrisItem* CDebrisItem::CreateDebrisByAward(const GameNet::SSAwardItem& award) {
    const int kind = award.byKind;
    if (kind != kDebrisHero && kind != kDebrisEquip) return nullptr;
    int id = award.wId;
    if (kind == kDebrisHero) {
        // Hero awards are reduced to the family's first id, so that fragments named by different
        // ids of one family share a pile.
        id = HeroFamilyFirstId(id);
        if (id <= 0) return nullptr;
    }
    // Clamped before the addition so that the 32-bit sum cannot wrap: 60,000 held plus 10,000
    // gives 70,000, then 65,535.
    const uint32_t count = std::min<uint32_t>(award.dwCount, 0xFFFF);
    if (CDebrisItem* held = g_player.GetTheDebrisForIdAndType(kind, id)) {
        held->SetDebrisPileNum(static_cast<int>(std::min<uint32_t>(held->m_wPileNum + count, 0xFFFF)));
        return held;
    }
    if (count == 0) return nullptr;  // an empty pile is no debris
    CDebrisItem* debris = new CDebrisItem();
    // Filled in before it joins the container, since the sort key needs the kind, the row and the
    // count.
    debris->InitDebrisInfo(id, kind, static_cast<uint16_t>(count));
    g_player.AddDebrisInContainer(debris);
    return debris;
}

void CDebrisItem::InitDebrisInfo(int id, int kind, uint16_t count) {
    m_byKind = static_cast<uint8_t>(kind);
    m_wId = static_cast<uint16_t>(id);
    if (kind == kDebrisHero) {
        m_pHeroBase = HeroRow(id);
        // Steps back to the quality 1 row: id 1203 with quality 3 leads to 1203 - 3 + 1 = 1201.
        // The stored id is not changed.
        if (m_pHeroBase && m_pHeroBase->iQuality != 1) m_pHeroBase = HeroRow(id - m_pHeroBase->iQuality + 1);
    } else if (kind == kDebrisEquip) {
        m_pEquipBase = EquipRow(id);
    }
    m_wPileNum = count;  // not yet in a list: nothing to re-sort
}

void CDebrisItem::SetDebrisPileNum(int count) {
    if (count < 1) {
        // The object may be gone after this call, so no member can be touched before returning.
        g_player.DestoryOneDebris(this);
        return;
    }
    m_wPileNum = static_cast<uint16_t>(std::min(count, 0xFFFF));
    if (m_byKind == kDebrisHero) g_player.SortDebris(0);
    else if (m_byKind == kDebrisEquip) g_player.SortDebris(1);
}

const SHeroBaseData* CDebrisItem::GetDebrisHeroBase() const {
    DM_ASSERT_INFO(m_pHeroBase, "GetDebrisHeroBase");
    return m_pHeroBase;
}

const SEquipBaseData* CDebrisItem::GetDebrisEquipBase() const {
    DM_ASSERT_INFO(m_pEquipBase, "GetDebrisEquipBase");
    return m_pEquipBase;
}

// Lists sort ascending. Enough pieces to compose add 2^32; a hero already owned subtracts 2^48,
// which outweighs that and moves the pile to the front. An equipment pile of 50 at quality 4 gives
// 4 * 65536 + 50 = 262194 while incomplete; as a pile stays below 65536, it cannot outweigh a step
// in quality.
int64_t CDebrisItem::GetSortKey() const {
    const int64_t p = m_wPileNum;
    constexpr int64_t k32 = int64_t{1} << 32;
    constexpr int64_t k48 = int64_t{1} << 48;
    if (m_byKind == kDebrisHero && m_pHeroBase) {
        int64_t key = p;
        if (p >= HeroRowPiecesToCompose(m_pHeroBase)) key += k32;
        if (g_player.GetBag().getHeroById(static_cast<int>(m_pHeroBase->iId))) key -= k48;
        return key;
    }
    if (m_byKind == kDebrisEquip && m_pEquipBase) {
        int64_t key = p + static_cast<int64_t>(EquipRowQuality(m_pEquipBase)) * 65536;
        if (p >= EquipRowPiecesToCompose(m_pEquipBase)) key += k32;
        return key;
    }
    // Without a table row the pile is placed as if it were complete.
    return p + k32;
}

bool CompareDebris(const CDebrisItem* a, const CDebrisItem* b) { return a->GetSortKey() < b->GetSortKey(); }

}  // namespace Data
}  // namespace Dunmarrow
