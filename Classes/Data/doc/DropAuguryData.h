#pragma once
// World-drop and augury award tables (loaded; the client looks up little in them).
#include <functional>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SWorldDrop {
    int aiHead[4] = {};  // [0] id
    int aiEntry[30][5] = {};
};

class CWorldDropBaseData : public CProperty {
public:
    const SWorldDrop* GetDropBaseDataByID(int id) const;

protected:
    void readBuffer() override;

private:
    CKeyedRows<SWorldDrop> m_rows;
};

struct SAuguryDataBase {
    int aiValue[5] = {};  // [0] id, [1] chance in percent
    bool IsObtainTheObject(int draw) const { return draw % 100 < aiValue[1]; }
};

class CAuguryBaseData : public CProperty {
public:
    using RandomSource = std::function<int()>;
    CAuguryBaseData();
    // The row when it exists and a draw against its chance succeeds; otherwise null.
    const SAuguryDataBase* GetAuguryBaseDataByID(int id) const;
    void SetRandomSource(RandomSource source) { m_random = std::move(source); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SAuguryDataBase> m_rows;
    RandomSource m_random;
};

}  // namespace Dunmarrow
