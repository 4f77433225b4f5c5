/*
 * Joins the static grocery table with the record of current offers that arrives as bytes. The
 * record names each offer by table id, and the table row supplies its award, price and kind of
 * money. Callers address an offer by its place k, which offer() checks before use; with no record
 * yet they get null or 0. Between records the buy counts and the countdown are advanced here.
 */
#include "Data/doc/GroceryShopData.h"

#include "Core/Logger.h"
#include "Data/doc/ByteReader.h"

namespace Dunmarrow {

namespace GameNet {
bool ReadGerceryRecvInfo(const void* data, size_t size, strGerceryRecvInfo& out) {
    ByteReader in(data, size);
    strGerceryRecvInfo r = {};
    uint32_t d = 0;
    in.u8(r.cFreshTime);
    in.u32(d), r.dwCountDown = d;
    in.u8(r.cUnknown);
    for (strGerceryOffer& o : r.aOffer) {
        uint16_t w = 0;
        in.u16(w), o.wId = w;
        in.u8(o.cBuyTime);
    }
    // One check covers all the reads above. `out` is written only after it, so a short record
    // leaves the caller's data untouched.
    if (!in.ok()) return false;
    out = r;
    return true;
}
}  // namespace GameNet

namespace {
CGroceryShopData s_GroceryShop;
}

CGroceryShopData* CGroceryShopData::ShareData() { return &s_GroceryShop; }

void CGroceryShopData::readBuffer() {
    // Only the table rows are cleared; a record already received survives a reload.
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SGroceryShop row;
        ReadInteger(row.iId);
        for (int& v : row.aiInfo) ReadInteger(v);
        ReadInteger(row.iAwardKind);
        ReadInteger(row.iAwardId);
        ReadInteger(row.iCount);
        ReadInteger(row.iMoneyKind);
        ReadInteger(row.iPrice);
        m_rows.add(row, row.iId);
    }
}

const SGroceryShop* CGroceryShopData::GetGroceryShopDataByID(int id) const {
    const SGroceryShop* row = m_rows.find(id);
    if (!row) LogAssert(nullptr, "GetGroceryShopDataByID", __LINE__);
    return row;
}

void CGroceryShopData::setRecvGroceryData(const GameNet::strGerceryRecvInfo& record) {
    // Replaces the whole record, including buy counts and countdown changed locally since the last
    // one.
    m_Record = record;
    m_bHasRecord = true;
}

bool CGroceryShopData::setRecvGroceryData(const void* data, size_t size) {
    GameNet::strGerceryRecvInfo record;
    // On failure the earlier record, if there is one, stays in force.
    if (!GameNet::ReadGerceryRecvInfo(data, size, record)) {
        LOG_TRACE_INFO("setRecvGroceryData", __LINE__, "short grocery record: %zu bytes", size);
        return false;
    }
    setRecvGroceryData(record);
    return true;
}

const GameNet::strGerceryOffer* CGroceryShopData::offer(int k) const {
    // Having no record yet is a normal state and is not logged, unlike an index out of range.
    if (!m_bHasRecord) return nullptr;
    if (k < 0 || k >= kOfferNum) {
        LogAssert("grocery offer index out of range", "offer", __LINE__);
        return nullptr;
    }
    return &m_Record.aOffer[k];
}

const SGroceryShop* CGroceryShopData::getGroceryShopDataByRecvIndex(int k) const {
    const GameNet::strGerceryOffer* o = offer(k);
    // Null has two causes: no such offer, or an offer whose id is not in the table, which is
    // logged.
    return o ? GetGroceryShopDataByID(o->wId) : nullptr;
}

int CGroceryShopData::getGroceryBuyTime(int k) const {
    const GameNet::strGerceryOffer* o = offer(k);
    return o ? o->cBuyTime : 0;
}

void CGroceryShopData::addGroceryBuyTime(int k) {
    if (!offer(k)) return;
    uint8_t& count = m_Record.aOffer[k].cBuyTime;
    // The count is one byte: adding to 255 would wrap to 0 and make the offer look unbought.
    if (count < 255) ++count;
}

int CGroceryShopData::getMoneyType(int k) const {
    const SGroceryShop* row = getGroceryShopDataByRecvIndex(k);
    return row ? row->iMoneyKind : 0;
}

void CGroceryShopData::subGroceryShopCountDown() {
    // Takes off one unit per call and stops at 0, so the caller sets the pace.
    if (m_bHasRecord && m_Record.dwCountDown > 0) --m_Record.dwCountDown;
}

}  // namespace Dunmarrow
