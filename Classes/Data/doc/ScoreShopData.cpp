/*
 * Keeps the rows of the score shops, counts them per shop kind and tracks how often each was
 * bought. The row id alone decides the kind, and the shop kind being shown turns a screen position
 * back into a row id. Bought counts start at 0 on load, change through setPkShopBuyTime and are
 * checked against the row's limit.
 */
#include "Data/doc/ScoreShopData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"

namespace Dunmarrow {

int CSpkScoreShopData::KindOfId(int id) {
    if (id <= 0) return -1;
    if (id < 100) return SHOP_PK_SCORE;
    // Each range starts on its round hundred: 99 is still the first kind, 100 is already the
    // second.
    if (id < 200) return SHOP_COMPETITION;
    if (id < 300) return SHOP_PRESTIGE;
    return SHOP_WAR_MERIT;
}

void CSpkScoreShopData::readBuffer() {
    m_rows.clear();
    std::fill(std::begin(m_aiKindNum), std::end(m_aiKindNum), 0);
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SPkScoreShopData row;
        ReadInteger(row.iId);
        ReadInteger(row.iAwardKind);
        ReadInteger(row.iAwardId);
        ReadInteger(row.iCount);
        ReadInteger(row.iPrice);
        ReadInteger(row.iLimit);
        row.iBuyTime = 0;
        row.iIndex = m_rows.size();
        const int kind = KindOfId(row.iId);
        // A row with an id of 0 or less is still stored but counts for no kind.
        if (kind >= 0) ++m_aiKindNum[kind];
        m_rows.add(row, row.iId);
    }
}

void CSpkScoreShopData::SetShopKind(int kind) {
    m_iShopKind = kind;
    if (GGameDataMgr) GGameDataMgr->ShopKind = kind;
}

// Once a manager exists its value wins over the local copy, which serves only without one.
int CSpkScoreShopData::GetShopKind() const { return GGameDataMgr ? GGameDataMgr->ShopKind : m_iShopKind; }

int CSpkScoreShopData::GetDataNum() const {
    const int kind = GetShopKind();
    if (kind == SHOP_GROCERY) return kGroceryOffers;
    return GetKindNum(kind);
}

SPkScoreShopData* CSpkScoreShopData::GetPkShopDataByID(int i) {
    // First row id of each kind, so position 5 in kind 2 is id 205. For the grocery kind the
    // position is itself the id.
    static const int kBase[] = {1, 100, 200, 300, 0};
    const int kind = GetShopKind();
    SPkScoreShopData* row = nullptr;
    if (kind >= SHOP_PK_SCORE && kind <= SHOP_GROCERY && i >= 0) row = m_rows.find(i + kBase[kind]);
    if (!row) LogAssert(nullptr, "GetPkShopDataByID", __LINE__);
    return row;
}

bool CSpkScoreShopData::IsShopCanBuy(int i) {
    const SPkScoreShopData* row = GetPkShopDataByID(i);
    return row && (row->iLimit == 0 || row->iBuyTime < row->iLimit);
}

void CSpkScoreShopData::setPkShopBuyTime(int id, int n) {
    SPkScoreShopData* row = m_rows.find(id);
    if (!row) return;
    // Despite the name, n is added to the count. The 64-bit sum cannot overflow before the clamp,
    // and a negative n lowers the count to 0 at most.
    const int64_t sum = static_cast<int64_t>(row->iBuyTime) + n;
    row->iBuyTime = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

void CSpkScoreShopData::ReleaseLoginData() {
    for (SPkScoreShopData& row : m_rows) row.iBuyTime = 0;
}

}  // namespace Dunmarrow
