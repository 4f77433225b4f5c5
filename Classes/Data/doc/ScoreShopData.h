#pragma once
// The four score exchange shops: rows, bought counts and the shop kind being shown.
#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

enum ShopKind {
    SHOP_PK_SCORE = 0,
    SHOP_COMPETITION = 1,
    SHOP_PRESTIGE = 2,
    SHOP_WAR_MERIT = 3,
    SHOP_GROCERY = 4,
};

struct SPkScoreShopData {
    int iId = 0;
    int iAwardKind = 0;
    int iAwardId = 0;
    int iCount = 0;
    int iPrice = 0;
    int iLimit = 0;  // 0: no limit
    int iBuyTime = 0;
    int iIndex = 0;
};

class CSpkScoreShopData : public CProperty {
public:
    static constexpr int kGroceryOffers = 10;

    // The score kind of a row id, -1 for ids of 0 or less.
    static int KindOfId(int id);

    // The kind the shop screens set; kept by the table manager when one exists.
    void SetShopKind(int kind);
    int GetShopKind() const;
    int GetDataNum() const;
    SPkScoreShopData* GetPkShopDataByID(int i);
    bool IsShopCanBuy(int i);
    void setPkShopBuyTime(int id, int n);
    int GetKindNum(int kind) const { return kind >= 0 && kind < 4 ? m_aiKindNum[kind] : 0; }
    // Bought counts belong to one role; the login's item list sets them again.
    void ReleaseLoginData();

protected:
    void readBuffer() override;

private:
    CKeyedRows<SPkScoreShopData> m_rows;
    int m_aiKindNum[4] = {};
    int m_iShopKind = SHOP_PK_SCORE;
};

}  // namespace Dunmarrow
