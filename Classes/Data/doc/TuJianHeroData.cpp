#include "Data/doc/TuJianHeroData.h"

#include "Core/Logger.h"

namespace Dunmarrow {

void CTuJianHeroData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        STuJianHeroData row;
        ReadInteger(row.iId);
        ReadInteger(row.iType);
        ReadInteger(row.iAptitude);
        for (int& v : row.aiHeroId) ReadInteger(v);
        row.iHeroNum = 0;
        for (int v : row.aiHeroId) row.iHeroNum += v != 0;
        setTypeZiZHiHero(&m_rows.add(row, row.iId));
    }
}

void CTuJianHeroData::setTypeZiZHiHero(const STuJianHeroData* row) {
    if (!row) return;
    if (row->iAptitude > kTopAptitude) LogAssert("ERROR ZiZhi more than max", "setTypeZiZHiHero", __LINE__);
    // The aptitude is a file value: the difference is taken wide so that any value is refused
    // rather than overflowing.
    const long long group = static_cast<long long>(kTopAptitude) - row->iAptitude;
    // Rows outside the four types and aptitudes 11..14 have no group.
    if (row->iType < 0 || row->iType >= kTypes || group < 0 || group >= kAptitudes) return;
    STypeZiZHiHero& target = m_aGroups[row->iType][static_cast<int>(group)];
    target.iCount = row->iHeroNum;
    for (int k = 0; k < STuJianHeroData::kHeroMax; ++k) target.aiHeroId[k] = row->aiHeroId[k];
}

const STypeZiZHiHero* CTuJianHeroData::GetTypeZiZhiHero(int type, int group) const {
    if (type < 0 || type >= kTypes || group < 0 || group >= kAptitudes) return nullptr;
    return &m_aGroups[type][group];
}

}  // namespace Dunmarrow
