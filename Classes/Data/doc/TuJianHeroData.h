#pragma once
// The hero album: rows of hero families and the groups by type and aptitude.
#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct STuJianHeroData {
    static constexpr int kHeroMax = 12;
    int iId = 0;
    int iType = 0;      // 0..3
    int iAptitude = 0;  // 11..14
    int aiHeroId[kHeroMax] = {};
    int iHeroNum = 0;   // non-zero hero ids
};

struct STypeZiZHiHero {
    int iCount = 0;
    int aiHeroId[STuJianHeroData::kHeroMax] = {};
};

class CTuJianHeroData : public CProperty {
public:
    static constexpr int kTypes = 4;
    static constexpr int kAptitudes = 4;  // 14, 13, 12, 11
    static constexpr int kTopAptitude = 14;

    CTuJianHeroData() = default;
    const STuJianHeroData* GetTuJianHeroDataByID(int id) const { return m_rows.find(id); }
    int GetTuJianHeroNum() const { return m_rows.size(); }
    // Group of (type 0..3, aptitude group 0..3 = aptitude 14 - group); null outside.
    const STypeZiZHiHero* GetTypeZiZhiHero(int type, int group) const;
    void setTypeZiZHiHero(const STuJianHeroData* row);

protected:
    void readBuffer() override;

private:
    CKeyedRows<STuJianHeroData> m_rows;
    STypeZiZHiHero m_aGroups[kTypes][kAptitudes] = {};
};

}  // namespace Dunmarrow
