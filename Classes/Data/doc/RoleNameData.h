#pragma once
// Name parts for random role names, and the where-to-get tables of materials and hero souls.
#include <cstdint>
#include <functional>
#include <vector>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {
namespace Data {
// Which given-name list random names use: 1 the kind-2 list, anything else the kind-3 list.
extern uint8_t g_CreateSex;
}  // namespace Data

class CRoleNameBaseData : public CProperty {
public:
    using RandomSource = std::function<long()>;
    static constexpr size_t kNameSize = 64;

    CRoleNameBaseData();
    // Builds a random name (surname first) into the name buffer and returns it.
    const char* GetRoleNameBase();
    int GetSurnameNum() const { return static_cast<int>(m_vSurname.size()); }
    int GetMaleNameNum() const { return static_cast<int>(m_vMaleName.size()); }
    int GetFemaleNameNum() const { return static_cast<int>(m_vFemaleName.size()); }
    void SetRandomSource(RandomSource source) { m_random = std::move(source); }

    char m_szNameText[kNameSize] = {};

protected:
    void readBuffer() override;

private:
    std::vector<const char*> m_vSurname, m_vMaleName, m_vFemaleName;
    RandomSource m_random;
};

struct SMaterialSkipData {
    int iId = 0;
    int aiPlace[8][2] = {};  // place kind, place id
    int iPlaceNum = 0;       // pairs whose id is not 0
};

class CSkipToMaterialData : public CProperty {
public:
    const SMaterialSkipData* GetSkipMaterialBaseByID(int id) const;

protected:
    void readBuffer() override;

private:
    CKeyedRows<SMaterialSkipData> m_rows;
};

struct SHeroSoulSkipData {
    int iId = 0;
    int iValue = 0;
    int aiPlace[6] = {};
    const char* szText = nullptr;
    int iPlaceNum = 0;  // non-zero places
};

class CSkipToHeroSoulData : public CProperty {
public:
    // One row serves a hero line: the id's last decimal digit is taken as 1.
    const SHeroSoulSkipData* GetSkipHeroSoulDataBaseByID(int heroId) const;
    static int LineId(int heroId) { return heroId - heroId % 10 + 1; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SHeroSoulSkipData> m_rows;
};

}  // namespace Dunmarrow
