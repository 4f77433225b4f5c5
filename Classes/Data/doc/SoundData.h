#pragma once
// The sound table: each sound id's file for the running platform and its loop flag.
#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct strSoundBaseData {
    unsigned int iId = 0;
    const char* szFileName = nullptr;  // the name for the platform type, or null
    int iLoop = 0;                     // 0: an effect played once, preloaded at start
};

class CSoundBaseData : public CProperty {
public:
    // Row index (0-based); otherwise the failed-check line and null.
    const strSoundBaseData* getSoundByArray(unsigned int index) const;
    const strSoundBaseData* getSoundByMap(unsigned int id) const { return m_rows.find(id); }
    int getSoundNum() const { return m_rows.size(); }
    // Which of the three file names is kept: platform type 1, 2 or 3 (default 2).
    void SetPlatformType(int type) { m_iPlatformType = type; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<strSoundBaseData, unsigned int> m_rows;
    int m_iPlatformType = 2;
};

}  // namespace Dunmarrow
