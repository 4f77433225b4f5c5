/*
 * Loads the name parts and the place rows for materials and hero souls, then answers queries from
 * them. Loading empties the old rows first, so a reload does not mix two tables. A name joins a
 * random surname with a given name from one of two lists, chosen by the global g_CreateSex at the
 * time of the call. The two place lookups log an assert and return null when no row has the id.
 */
#include "Data/doc/RoleNameData.h"
#include "Core/Random.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Core/Logger.h"

namespace Dunmarrow {

namespace Data {
uint8_t g_CreateSex = 0;
}

CRoleNameBaseData::CRoleNameBaseData() : m_random([] { return Random::Next(); }) {}

void CRoleNameBaseData::readBuffer() {
    m_vSurname.clear();
    m_vMaleName.clear();
    m_vFemaleName.clear();
    for (int r = 0; r < GetRowNum(); ++r) {
        int kind = 0;
        const char* part = nullptr;
        ReadInteger(kind);
        // Both columns are read before the kind is judged, so a row of unknown kind is dropped
        // without shifting the reads of the next row.
        ccReadString2Charbuffer(part);
        // The lists hold plain pointers that later go to a %s format, where a null would be
        // undefined behaviour.
        if (!part) part = "";
        switch (kind) {
            case 1: m_vSurname.push_back(part); break;
            case 2: m_vMaleName.push_back(part); break;
            case 3: m_vFemaleName.push_back(part); break;
            default:
                LOG_TRACE_INFO("readBuffer", 19, "%s", "role name base data error!");
                LogAssert("role name base data error!", "readBuffer", 19);
                break;
        }
    }
}

// The result points into m_szNameText, so the next call overwrites it; copy the text to keep it.
const char* CRoleNameBaseData::GetRoleNameBase() {
    std::memset(m_szNameText, 0, sizeof(m_szNameText));
    const int x = GetSurnameNum();
    const int m = GetMaleNameNum();
    const int w = GetFemaleNameNum();
    const std::vector<const char*>* given = Data::g_CreateSex == 1 ? &m_vMaleName : &m_vFemaleName;
    // Both list sizes serve as divisors below, so an empty list must not get past this test.
    if (x > 0 && !given->empty()) {
        // Two draws, surname first; a negative draw from a custom source still lands inside.
        const long s = ((m_random() % x) + x) % x;
        // With 5 names a draw of -7 gives -2, then 3 after adding 5, and the last modulo leaves 3.
        const long g = ((m_random() % static_cast<long>(given->size())) + static_cast<long>(given->size())) %
                       static_cast<long>(given->size());
        // Bounded: a long name part is cut, never written past the buffer.
        std::snprintf(m_szNameText, sizeof(m_szNameText), "%s%s", m_vSurname[static_cast<size_t>(s)],
                      (*given)[static_cast<size_t>(g)]);
        return m_szNameText;
    }
    LOG_TRACE_FATAL("GetRoleNameBase", 48, "X:%d,M:%d,W:%d", x, m, w);
    std::snprintf(m_szNameText, sizeof(m_szNameText), "X:%d,M:%d,W:%d", x, m, w);
    return m_szNameText;
}

void CSkipToMaterialData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SMaterialSkipData row;
        ReadInteger(row.iId);
        for (auto& pair : row.aiPlace) {
            ReadInteger(pair[0]);
            ReadInteger(pair[1]);
            // Counts used pairs, not the last used position: ids 5, 0, 7 give 2 although the third
            // pair is in use.
            row.iPlaceNum += pair[1] != 0;
        }
        m_rows.add(row, row.iId);
    }
}

const SMaterialSkipData* CSkipToMaterialData::GetSkipMaterialBaseByID(int id) const {
    const SMaterialSkipData* row = m_rows.find(id);
    if (!row) LogAssert(nullptr, "GetSkipMaterialBaseByID", 46);
    return row;
}

void CSkipToHeroSoulData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SHeroSoulSkipData row;
        ReadInteger(row.iId);
        ReadInteger(row.iValue);
        for (int& v : row.aiPlace) {
            ReadInteger(v);
            row.iPlaceNum += v != 0;
        }
        ccReadString2Charbuffer(row.szText);
        m_rows.add(row, row.iId);
    }
}

const SHeroSoulSkipData* CSkipToHeroSoulData::GetSkipHeroSoulDataBaseByID(int heroId) const {
    // Hero 1234 is looked up as 1231, so only rows whose id ends in 1 can be found here.
    const SHeroSoulSkipData* row = m_rows.find(LineId(heroId));
    if (!row) LogAssert(nullptr, "GetSkipHeroSoulDataBaseByID", 97);
    return row;
}

}  // namespace Dunmarrow
