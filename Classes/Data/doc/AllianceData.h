#pragma once
// Guild tables: levels with their shop lists, the shop file's temporary reader, points boxes.
#include <cstdint>
#include <vector>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SAllianceShopItemData {
    int aiValue[6] = {};  // entry value 0, then entry values 1 to 5 (goods, price, limit...)
};

struct SAllianceLvlData {
    int iLevel = 0;
    int aiInfo[3] = {};
    int iShopSize = 0;
    int iDonation = 0;
    int iShopSizeIncrease = 0;  // next level's shop size minus this one's; 0 on the last row
    int aiDonate[3][4] = {};
    std::vector<SAllianceShopItemData> vShop;
};

class CAllianceLvlData : public CProperty {
public:
    const SAllianceLvlData* GetAllianceLvlData(int level) const;
    int GetAllianceLvlNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    friend class CAllianceShopData;
    CRowArray<SAllianceLvlData> m_rows;
};

// Reads data/AllianceShop.dat into the shop lists of the level rows; keeps nothing itself.
class CAllianceShopData : public CProperty {
public:
    explicit CAllianceShopData(CAllianceLvlData& levels) : m_levels(levels) {}

protected:
    void readBuffer() override;

private:
    CAllianceLvlData& m_levels;
};

struct SAllianceJiFenData {
    int iPoints = 0;
    int64_t llKey = 0;  // points x 65536 + guild level
    SAwardTriple aAward[4];
};

class CAllianceJiFenData : public CProperty {
public:
    // Scanning from the last row, the first whose key is at most the argument; null when none.
    const SAllianceJiFenData* GetAllianceJiFenData(int64_t key) const;
    int GetAllianceJiFenNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SAllianceJiFenData> m_rows;
};

}  // namespace Dunmarrow
