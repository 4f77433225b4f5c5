#pragma once
// Equipment tables (base rows with their suits, enhance and refine costs) and the item table.
#include <deque>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SEquipCollocationData {
    int iId = 0;
    const char* szName = nullptr;
    int aiPiece[4] = {};
    struct SBonus {
        int iUnknown = 0;
        int iPropType = 0;
        float fValue = 0;
        const char* szText = nullptr;
    } aBonus[2];  // two and three pieces worn
    struct {
        int iUnknown = 0;
        int iPropType1 = 0;
        float fValue1 = 0;
        int iPropType2 = 0;
        float fValue2 = 0;
        const char* szText = nullptr;
    } sBonus4;    // all four pieces
};

struct SEquipBaseData {
    int iId = 0;
    const char* szName = nullptr;
    const char* szText = nullptr;
    int aiInfo[9] = {};  // [0] sell price, [2] picture, [3] quality, [4] slot 1..4, [5] highest refine level, [8] enhance property
    float fEnhanceBase = 0;
    float fEnhanceStep = 0;
    float fThird = 0;
    int iShowEnhanceBase = 0;  // x 100 for property types above 2
    int iShowEnhanceStep = 0;
    int iShowThird = 0;        // x 100
    int aiValue[3] = {};       // [2] refine-stone sell value
    float fUnknown = 0;
    int iUnknown = 0;
    struct {
        int iPropType = 0;
        float fValue = 0;
    } aRefine[3];  // [1], [2]: the two refine properties and their value per refine level
    const SEquipCollocationData* pSuit = nullptr;

    int GetSellPrice() const { return aiInfo[0]; }
    int GetPicId() const { return aiInfo[2]; }
    int GetQuality() const { return aiInfo[3]; }
    int GetSlot() const { return aiInfo[4]; }
    int GetMaxRefineLevel() const { return aiInfo[5]; }
    int GetEnhancePropType() const { return aiInfo[8]; }
    int GetRefineStoneValue() const { return aiValue[2]; }

    float GetEquipEhanceProValByLvl(int level) const { return fEnhanceBase + static_cast<float>(level) * fEnhanceStep; }
    // Refine bonus of property 0 (first) or 1 (second) at a refine level; 0 at level 0.
    float GetEquipRefineProValByLvl(int level, int which) const;
};

class CEquipBaseData : public CProperty {
public:
    // The row; a missing id logs the lookup error and answers null.
    SEquipBaseData* GetEquipBaseByID(int id);
    const SEquipBaseData* GetEquipBaseByID(int id) const;
    const CKeyedRows<SEquipBaseData>& rows() const { return m_rows; }
    // Suit rows read by CEquipCollocationData; they stay for the table's lifetime.
    std::deque<SEquipCollocationData>& suits() { return m_Suits; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SEquipBaseData> m_rows;
    std::deque<SEquipCollocationData> m_Suits;
};

// Reads the suit file and points every equipment row it names at its suit; keeps nothing itself.
class CEquipCollocationData : public CProperty {
public:
    explicit CEquipCollocationData(CEquipBaseData& equipment) : m_Equipment(equipment) {}

protected:
    void readBuffer() override;

private:
    CEquipBaseData& m_Equipment;
};

struct SEquipEhanceData {
    int iLevel = 0;
    int aiGold[6] = {};  // cost of reaching this level for qualities 1..6

    int GetGold(int quality) const { return quality >= 1 && quality <= 6 ? aiGold[quality - 1] : 0; }
};

class CEquipEhanceData : public CProperty {
public:
    // Row of enhance level 1..R; null with the failed-check line outside.
    const SEquipEhanceData* GetEquipEhanceDataByLvl(int level) const;
    int GetMaxLevel() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SEquipEhanceData> m_rows;
};

struct SEquipRefineData {
    int iLevel = 0;
    struct {
        int iStoneItemId = 0;  // the refine stone's item id
        int iStones = 0;
        int iGold = 0;
    } aQuality[6];  // qualities 1..6

    int GetStoneItemId(int quality) const { return quality >= 1 && quality <= 6 ? aQuality[quality - 1].iStoneItemId : 0; }
    int GetStones(int quality) const { return quality >= 1 && quality <= 6 ? aQuality[quality - 1].iStones : 0; }
    int GetGold(int quality) const { return quality >= 1 && quality <= 6 ? aQuality[quality - 1].iGold : 0; }
};

class CEquipRefineData : public CProperty {
public:
    // Row of refine level 1..R; null with the failed-check line outside.
    const SEquipRefineData* GetEquipRefineDataByRefineLvl(int level) const;
    int GetMaxLevel() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SEquipRefineData> m_rows;
};

struct SItemBaseData {
    int iId = 0;
    const char* szName = nullptr;
    const char* szDescription = nullptr;
    int aiInfo[8] = {};  // [0] sell price, [1] picture, [2] quality, [3] item type, [4] effect value, [5] use mark

    int GetSellPrice() const { return aiInfo[0]; }
    int GetPicId() const { return aiInfo[1]; }
    int GetQuality() const { return aiInfo[2]; }
    int GetItemType() const { return aiInfo[3]; }
    // Type 2 (consumable): the stamina one item gives.
    int GetEffectValue() const { return aiInfo[4]; }
    // 1: used from the bag (also the high part of the bag's order).
    int GetUseMark() const { return aiInfo[5]; }
};

class CItemBaseData : public CProperty {
public:
    // The row; a missing id logs the lookup error and answers null.
    const SItemBaseData* GetItemBaseByID(int id) const;
    const CKeyedRows<SItemBaseData>& rows() const { return m_rows; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SItemBaseData> m_rows;
};

}  // namespace Dunmarrow
