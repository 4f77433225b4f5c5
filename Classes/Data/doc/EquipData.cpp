/*
 * Fills the equipment, suit, enhance-cost, refine-cost and item tables from their files and
 * answers lookups on them. Each readBuffer takes the fields in the order the file stores them, so
 * the order of the reads is the file format. Suits are stored inside the equipment table and
 * linked to its rows, so the equipment has to be loaded before the suits. Equipment and items are
 * found by id, the two cost tables by level, and a miss is logged and answered with null.
 */
#include "Data/doc/EquipData.h"

#include "Core/Logger.h"

namespace Dunmarrow {

float SEquipBaseData::GetEquipRefineProValByLvl(int level, int which) const {
    // Entry 0 of aRefine is read from the file but not reachable here: `which` 0 and 1 pick
    // entries 1 and 2. The bonus is linear, so level 3 with fValue 2.5 gives 7.5.
    if (level <= 0 || which < 0 || which > 1) return 0;
    return static_cast<float>(level) * aRefine[which + 1].fValue;
}

void CEquipBaseData::readBuffer() {
    // 26 is the number of fields read per row: id, 2 strings, 9 info, 3 enhance, 3 values, 2
    // unknown and 3 x 2 refine. Change it together with the reads below.
    m_rows.reserveFor(GetReservableRows(26 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SEquipBaseData r;
        ReadInteger(r.iId);
        ccReadString2Charbuffer(r.szName);
        ccReadString2Charbuffer(r.szText);
        for (int& v : r.aiInfo) ReadInteger(v);
        ReadInteger(r.fEnhanceBase);
        ReadInteger(r.fEnhanceStep);
        ReadInteger(r.fThird);
        // Needs aiInfo already read, because the property type is aiInfo[8]. For type 3 a step of
        // 0.25 is shown as 25; for type 2 it is not scaled.
        const float scale = r.GetEnhancePropType() > 2 ? 100.0f : 1.0f;
        r.iShowEnhanceBase = TruncToInt(r.fEnhanceBase * scale);
        r.iShowEnhanceStep = TruncToInt(r.fEnhanceStep * scale);
        r.iShowThird = TruncToInt(r.fThird * 100.0f);
        for (int& v : r.aiValue) ReadInteger(v);
        ReadInteger(r.fUnknown);
        ReadInteger(r.iUnknown);
        for (auto& p : r.aRefine) {
            ReadInteger(p.iPropType);
            ReadInteger(p.fValue);
        }
        m_rows.add(r, r.iId);
    }
}

SEquipBaseData* CEquipBaseData::GetEquipBaseByID(int id) {
    SEquipBaseData* row = m_rows.find(id);
    if (!row) LogTableMiss(id, "GetEquipBaseByID", __LINE__);
    return row;
}

const SEquipBaseData* CEquipBaseData::GetEquipBaseByID(int id) const {
    return const_cast<CEquipBaseData*>(this)->GetEquipBaseByID(id);
}

void CEquipCollocationData::readBuffer() {
    for (int i = 0; i < GetRowNum(); ++i) {
        SEquipCollocationData r;
        ReadInteger(r.iId);
        ccReadString2Charbuffer(r.szName);
        for (int& p : r.aiPiece) ReadInteger(p);
        for (auto& b : r.aBonus) {
            ReadInteger(b.iUnknown);
            ReadInteger(b.iPropType);
            ReadInteger(b.fValue);
            ccReadString2Charbuffer(b.szText);
        }
        ReadInteger(r.sBonus4.iUnknown);
        ReadInteger(r.sBonus4.iPropType1);
        ReadInteger(r.sBonus4.fValue1);
        ReadInteger(r.sBonus4.iPropType2);
        ReadInteger(r.sBonus4.fValue2);
        ccReadString2Charbuffer(r.sBonus4.szText);

        // Link only a whole row, so no equipment points at a half-read suit.
        m_Equipment.suits().push_back(r);
        // A deque keeps its elements in place on push_back, so the pSuit pointers set for earlier
        // suits stay valid; a vector could move them.
        const SEquipCollocationData* suit = &m_Equipment.suits().back();
        for (int piece : r.aiPiece) {
            if (piece == 0) continue;  // an empty place, not a missing row
            // An unknown piece id is logged and the other pieces are still linked. If two suits
            // name the same piece, the later row wins.
            if (SEquipBaseData* equip = m_Equipment.GetEquipBaseByID(piece)) equip->pSuit = suit;
        }
    }
}

void CEquipEhanceData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(7 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SEquipEhanceData r;
        ReadInteger(r.iLevel);
        for (int& g : r.aiGold) ReadInteger(g);
        m_rows.push(r);
    }
}

const SEquipEhanceData* CEquipEhanceData::GetEquipEhanceDataByLvl(int level) const {
    // Rows are pushed without a key, so the file must hold them in level order, starting at 1.
    const SEquipEhanceData* row = m_rows.byNumber(level);
    if (!row) LogAssert(nullptr, "GetEquipEhanceDataByLvl", __LINE__);
    return row;
}

void CEquipRefineData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(19 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SEquipRefineData r;
        ReadInteger(r.iLevel);
        // The position in the row is the quality: the first triple belongs to quality 1, the sixth
        // to quality 6.
        for (auto& q : r.aQuality) {
            ReadInteger(q.iStoneItemId);
            ReadInteger(q.iStones);
            ReadInteger(q.iGold);
        }
        m_rows.push(r);
    }
}

const SEquipRefineData* CEquipRefineData::GetEquipRefineDataByRefineLvl(int level) const {
    const SEquipRefineData* row = m_rows.byNumber(level);
    if (!row) LogAssert(nullptr, "GetEquipRefineDataByRefineLvl", __LINE__);
    return row;
}

void CItemBaseData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(11 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SItemBaseData r;
        ReadInteger(r.iId);
        ccReadString2Charbuffer(r.szName);
        ccReadString2Charbuffer(r.szDescription);
        for (int& v : r.aiInfo) ReadInteger(v);
        m_rows.add(r, r.iId);
    }
}

const SItemBaseData* CItemBaseData::GetItemBaseByID(int id) const {
    const SItemBaseData* row = m_rows.find(id);
    if (!row) LogTableMiss(id, "GetItemBaseByID", __LINE__);
    return row;
}

}  // namespace Dunmarrow
