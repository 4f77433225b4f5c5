#pragma once
// The random (grocery) shop: its goods table and the offer list the server sends.
#include <cstddef>
#include <cstdint>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

namespace GameNet {
struct strGerceryOffer {
    uint16_t wId;  // grocery row id
    uint8_t cBuyTime;
};
// The server's offer record, kept whole.
struct strGerceryRecvInfo {
    static constexpr size_t kWireSize = 36;  // bytes on the wire, little-endian, packed
    uint8_t cFreshTime;    // refreshes used today
    uint32_t dwCountDown;  // seconds until the next free refresh
    uint8_t cUnknown;
    strGerceryOffer aOffer[10];
};

bool ReadGerceryRecvInfo(const void* data, size_t size, strGerceryRecvInfo& out);
}  // namespace GameNet

struct SGroceryShop {
    int iId = 0;
    int aiInfo[2] = {};
    int iAwardKind = 0;
    int iAwardId = 0;
    int iCount = 0;
    int iMoneyKind = 0;  // 4: one currency, anything else the other
    int iPrice = 0;      // shown x TableSettings().iMultipleCostRate
};

class CGroceryShopData : public CProperty {
public:
    static constexpr int kOfferNum = 10;

    // The one instance. It exists from program start, so the resource thread that loads it
    // and the main thread that reads it never race over its creation.
    static CGroceryShopData* ShareData();

    const SGroceryShop* GetGroceryShopDataByID(int id) const;

    void setRecvGroceryData(const GameNet::strGerceryRecvInfo& record);
    bool setRecvGroceryData(const void* data, size_t size);
    bool hasRecvData() const { return m_bHasRecord; }
    const SGroceryShop* getGroceryShopDataByRecvIndex(int k) const;
    int getGroceryBuyTime(int k) const;
    void addGroceryBuyTime(int k);
    int getMoneyType(int k) const;
    int getFreshTime() const { return m_bHasRecord ? m_Record.cFreshTime : 0; }
    unsigned int getGroceryShopCountDown() const { return m_bHasRecord ? m_Record.dwCountDown : 0; }
    void subGroceryShopCountDown();
    // The offer list belongs to one role.
    void ReleaseLoginData() { m_bHasRecord = false; m_Record = {}; }

protected:
    void readBuffer() override;

private:
    const GameNet::strGerceryOffer* offer(int k) const;

    CKeyedRows<SGroceryShop> m_rows;
    GameNet::strGerceryRecvInfo m_Record = {};
    bool m_bHasRecord = false;
};

}  // namespace Dunmarrow
