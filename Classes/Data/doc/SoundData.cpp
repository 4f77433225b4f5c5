/*
 * Loads the sound table, keeping one of the three file names in each row. The choice is made while
 * reading, so SetPlatformType must be called before the load; changing it later leaves loaded rows
 * as they are.
 */
#include "Data/doc/SoundData.h"

#include "Core/Logger.h"

namespace Dunmarrow {

void CSoundBaseData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(5 * 4));
    char scratch[256];
    for (int i = 0; i < GetRowNum(); ++i) {
        strSoundBaseData r;
        ReadInteger(r.iId);
        // Unwanted names are read too, which keeps the loop flag next in line.
        for (int platform = 1; platform <= 3; ++platform) {
            if (platform == m_iPlatformType) {
                ccReadString2Charbuffer(r.szFileName);
            } else {
                ccReadString2Addr(scratch);
            }
        }
        if (m_iPlatformType < 1 || m_iPlatformType > 3) LogAssert(nullptr, "readBuffer", 63);
        ReadInteger(r.iLoop);
        m_rows.add(r, r.iId);
    }
}

const strSoundBaseData* CSoundBaseData::getSoundByArray(unsigned int index) const {
    if (index >= static_cast<unsigned>(m_rows.size())) {
        LogAssert(nullptr, "getSoundByArray", 77);
        return nullptr;
    }
    return m_rows.at(static_cast<int>(index));
}

}  // namespace Dunmarrow
