/*
 * Gives the player model access to the loaded config tables through free functions, so callers
 * need not know how the table classes are laid out. Row lookups return null while the shared
 * manager pointer is null, and the field readers accept a null row, so the two can be chained
 * without a check in between. The fallback a reader returns depends on the field: mostly 0, but -1
 * or another marker where 0 could be mistaken for real data. A few functions near the end read
 * live game data instead of table rows.
 */
#include "Data/role/RoleTables.h"

#include "Config/GameConfig.h"
#include "Data/doc/GameDataManager.h"

#include <climits>

namespace Dunmarrow {
namespace Data {

namespace {
// Reads the global afresh on each call, so the tables become usable as soon as it is set and no
// stale pointer is kept.
CGameDataManager* Mgr() { return GGameDataMgr; }
}  // namespace

// ---------------------------------------------------------------- heroes

const SHeroBaseData* HeroRow(int id) {
    // Ids of 0 and below are refused before the cast, which would turn -1 into 4294967295.
    return Mgr() && id > 0 ? Mgr()->m_HeroBaseData.GetHeroBaseByID(static_cast<unsigned>(id)) : nullptr;
}
int HeroRowId(const SHeroBaseData* row) { return row ? static_cast<int>(row->iId) : 0; }
// Id minus quality is the same for heroes whose ids rise in step with quality: 103 at quality 3
// and 101 at quality 1 both give 100. INT_MIN keeps a null row from sharing a key with a real
// family.
int HeroFamilyKey(const SHeroBaseData* row) { return row ? static_cast<int>(row->iId) - row->iQuality : INT_MIN; }
// One above the family key, which is the id at quality 1: 103 at quality 3 gives 101. An unknown
// id gives 0.
int HeroFamilyFirstId(int id) {
    const SHeroBaseData* row = HeroRow(id);
    return row ? static_cast<int>(row->iId) - row->iQuality + 1 : 0;
}
// The two trailing integers of the hero row (docs/tables.md): word 43, the souls that compose
// the hero, then word 44, the hero those souls compose.
int HeroRowPiecesToCompose(const SHeroBaseData* row) { return row ? row->aiUnknown42[0] : 0; }
int HeroRowComposedHeroId(const SHeroBaseData* row) { return row ? row->aiUnknown42[1] : 0; }
const SHeroBaseData* HeroGrowUpRow(int id, int quality) {
    return Mgr() && id > 0 ? Mgr()->m_HeroBaseData.GetHeroGrowUpValByIdAndQuality(static_cast<unsigned>(id), quality) : nullptr;
}
void RenameMainRoleHeroes(const char* roleName, int gender) {
    if (Mgr()) Mgr()->m_HeroBaseData.SetMainRoleHeroes(roleName, gender);
}
const SHeroCollocationData* HeroFateRow(int heroId) {
    // The hero base table is passed along from the same manager, so both tables belong to one
    // loaded set.
    return Mgr() && heroId > 0
               ? Mgr()->m_HeroCollocationData.GetHeroCollocationByID(static_cast<unsigned>(heroId), &Mgr()->m_HeroBaseData)
               : nullptr;
}
const SEvolutionCoefficientData* EvolutionRow(int n) {
    // Counts from 1. Without a manager the row count is 0, so no n passes the range check.
    return Mgr() && n >= 1 && n <= EvolutionRowCount() ? Mgr()->m_EvolutionCoefficientData.GetEvolutionCoefficientData(n) : nullptr;
}
int EvolutionRowCount() { return Mgr() ? Mgr()->m_EvolutionCoefficientData.GetMaxEvolution() : 0; }
// Without tables the needed level is 1, not 0.
int EvolutionNeedLevel(int count) { return Mgr() ? Mgr()->m_EvolutionCoefficientData.GetNeedHeroLevel(count) : 1; }
const SHeroShengGeData* ShengGeRow(int level) { return Mgr() ? Mgr()->m_ShengGeData.GetShengGeDataByLvl(level) : nullptr; }
int BreakThroughSouls(int heroId) {
    const SHeroBreakData* row = Mgr() ? Mgr()->m_BreakThroughData.GetBreakThroughDataById(heroId) : nullptr;
    // Here -1 means that no row exists, which keeps it apart from a row that asks for 0 souls.
    return row ? row->iSouls : -1;
}
// Fills all eight entries of both arrays on success. On false they are left untouched, so the
// caller must test the result before reading them.
bool EvolutionMaterials(int key, int itemIds[8], int counts[8]) {
    const SHeroEvolutionData* row = Mgr() ? Mgr()->m_HeroEvolutionData.GetHeroEvolutionDataByUnion(key) : nullptr;
    if (!row) return false;
    for (int i = 0; i < 8; ++i) {
        itemIds[i] = row->aMaterial[i].iItemId;
        counts[i] = row->aMaterial[i].iCount;
    }
    return true;
}

// ---------------------------------------------------------------- skills

const SKillBaseData* SkillRow(int id) { return Mgr() && id > 0 ? Mgr()->m_SkillBaseData.GetSkillBaseDataByID(id) : nullptr; }
int SkillKind(const SKillBaseData* row) { return row ? row->iSkillKind : 0; }
int SkillScope(const SKillBaseData* row) { return row ? row->iTargetType : 0; }
// A missing row gives -1 so that it cannot be read as property type 0.
int SkillPropType(const SKillBaseData* row) { return row ? row->iPassiveProperty : -1; }
float SkillBaseValue(const SKillBaseData* row) { return row ? row->fPassiveBase : 0.f; }
float SkillGrowth(const SKillBaseData* row) { return row ? row->fPassiveGrowth : 0.f; }

// ---------------------------------------------------------------- equipment

const SEquipBaseData* EquipRow(int id) { return Mgr() && id > 0 ? Mgr()->m_EquipBaseData.GetEquipBaseByID(id) : nullptr; }
int EquipRowId(const SEquipBaseData* row) { return row ? row->iId : 0; }
int EquipRowQuality(const SEquipBaseData* row) { return row ? row->GetQuality() : 0; }
int EquipRowPosition(const SEquipBaseData* row) { return row ? row->GetSlot() : 0; }
int EquipRowSellPrice(const SEquipBaseData* row) { return row ? row->GetSellPrice() : 0; }
int EquipRowRuneSellPrice(const SEquipBaseData* row) { return row ? row->GetRefineStoneValue() : 0; }
int EquipRowPiecesToCompose(const SEquipBaseData* row) { return row ? row->aiValue[0] : 0; }
int EquipRowMainPropType(const SEquipBaseData* row) { return row ? row->GetEnhancePropType() : -1; }
float EquipRowMainBase(const SEquipBaseData* row) { return row ? row->fEnhanceBase : 0.f; }
float EquipRowMainGrowth(const SEquipBaseData* row) { return row ? row->fEnhanceStep : 0.f; }
int EquipRowRefinePropType(const SEquipBaseData* row, int which) {
    // Only 0 and 1 are accepted, and they select aRefine[1] and aRefine[2]; the entry at index 0
    // is not reachable from here.
    return row && which >= 0 && which < 2 ? row->aRefine[which + 1].iPropType : -1;
}
float EquipRowRefinePerLevel(const SEquipBaseData* row, int which) {
    // Uses the same range and the same shift by one as EquipRowRefinePropType, so one index gives
    // a matching type and value. Change both together.
    return row && which >= 0 && which < 2 ? row->aRefine[which + 1].fValue : 0.f;
}
// A piece that belongs to no suit gives 0, just like a null row.
int EquipRowSuitId(const SEquipBaseData* row) { return row && row->pSuit ? row->pSuit->iId : 0; }
// Writes one bonus for 2 or 3 pieces and two for 4, with *count telling how many entries are
// valid. Only the tier for the given number is written; lower tiers are not added in.
bool EquipSuitBonus(const SEquipBaseData* row, int pieces, int types[2], float values[2], int* count) {
    const SEquipCollocationData* suit = row ? row->pSuit : nullptr;
    // Nothing is written on this path, *count included, so the outputs mean something only after
    // true.
    if (!suit || pieces < 2 || pieces > 4) return false;
    if (pieces < 4) {
        // Two pieces select aBonus[0] and three select aBonus[1]; four pieces have their own
        // struct with two properties.
        types[0] = suit->aBonus[pieces - 2].iPropType;
        values[0] = suit->aBonus[pieces - 2].fValue;
        *count = 1;
    } else {
        types[0] = suit->sBonus4.iPropType1;
        values[0] = suit->sBonus4.fValue1;
        types[1] = suit->sBonus4.iPropType2;
        values[1] = suit->sBonus4.fValue2;
        *count = 2;
    }
    return true;
}
int EquipEnhanceCost(int quality, int level) {
    // The level is checked against the table before the lookup. A level outside it costs 0, so a
    // result of 0 does not prove that the step exists.
    const SEquipEhanceData* row = Mgr() && level >= 1 && level <= Mgr()->m_EquipEhanceData.GetMaxLevel()
                                      ? Mgr()->m_EquipEhanceData.GetEquipEhanceDataByLvl(level) : nullptr;
    return row ? row->GetGold(quality) : 0;
}
int EquipRefineGoldCost(int quality, int level) {
    // Gold and runes for a refine level come from the same row, so EquipRefineRuneCost must keep
    // the same level range as this function.
    const SEquipRefineData* row = Mgr() && level >= 1 && level <= Mgr()->m_EquipRefineData.GetMaxLevel()
                                      ? Mgr()->m_EquipRefineData.GetEquipRefineDataByRefineLvl(level) : nullptr;
    return row ? row->GetGold(quality) : 0;
}
int EquipRefineRuneCost(int quality, int level) {
    const SEquipRefineData* row = Mgr() && level >= 1 && level <= Mgr()->m_EquipRefineData.GetMaxLevel()
                                      ? Mgr()->m_EquipRefineData.GetEquipRefineDataByRefineLvl(level) : nullptr;
    return row ? row->GetStones(quality) : 0;
}

// ---------------------------------------------------------------- items

const SItemBaseData* ItemRow(int id) { return Mgr() && id > 0 ? Mgr()->m_ItemBaseData.GetItemBaseByID(id) : nullptr; }
int ItemRowId(const SItemBaseData* row) { return row ? row->iId : 0; }
// The one item reader that can return null, so check the result before using it as a string.
const char* ItemRowName(const SItemBaseData* row) { return row ? row->szName : nullptr; }
int ItemRowType(const SItemBaseData* row) { return row ? row->GetItemType() : 0; }
int ItemRowSellPrice(const SItemBaseData* row) { return row ? row->GetSellPrice() : 0; }
// The ninth word of the row: id, name, description, then the eight integers.
int ItemRowOrder(const SItemBaseData* row) { return row ? row->aiInfo[5] : 0; }

// ---------------------------------------------------------------- player levels

const SPlayerBaseData* PlayerLevelRow(int level) {
    // Passes the level on without a range check, so a level outside the table gets whatever the
    // table answers. Use PlayerLevelRowInTable where a miss has to be null.
    return Mgr() ? Mgr()->m_PlayerBaseData.GetPlayerBaseByLvl(level) : nullptr;
}
// Null outside 1 to the highest level, which is how the loop in calcLevelUpPro notices the end of
// the table.
const SPlayerBaseData* PlayerLevelRowInTable(int level) {
    if (!Mgr() || level < 1 || level > Mgr()->m_PlayerBaseData.GetMaxLevel()) return nullptr;
    return Mgr()->m_PlayerBaseData.GetPlayerBaseByLvl(level);
}
uint32_t PlayerLevelExpToNext(const SPlayerBaseData* row) {
    // Zero and negative entries both become 0, which calcLevelUpPro takes as a stop. Casting a
    // negative number directly would give a huge requirement instead.
    return row && row->GetLevelUpExp() > 0 ? static_cast<uint32_t>(row->GetLevelUpExp()) : 0;
}
int PlayerLevelTiliOnLevelUp(const SPlayerBaseData* row) { return row ? row->GetLevelUpStamina() : 0; }
uint32_t PlayerLevelMaxTili(const SPlayerBaseData* row) {
    return row && row->GetMaxStamina() > 0 ? static_cast<uint32_t>(row->GetMaxStamina()) : 0;
}
int PlayerLevelEquipBag(const SPlayerBaseData* row) { return row ? row->GetEquipBagLimit() : 0; }
int BagEnlargeRowCount() { return Mgr() ? Mgr()->m_EnlargeBagData.GetEnlargeNum() : 0; }
int BagEnlargeSlots(int n) {
    // Without a manager the row count is 0 and every n is refused here, which is why the next line
    // can use Mgr() without a null test.
    if (n < 1 || n > BagEnlargeRowCount()) return 0;
    const SEnlargeBagData* row = Mgr()->m_EnlargeBagData.GetEnlargeBagBaseByTimes(n);
    return row ? row->iSlots : 0;
}

// ---------------------------------------------------------------- VIP and activities

int VipRowCount() { return Mgr() ? Mgr()->m_VipBaseData.GetVipBaseNum() : 0; }
// Lets SetGrowUpVipLevel tell a missing row from one with a threshold of 0, since
// VipChargeThreshold returns 0 for both.
bool VipRowExists(int level) { return Mgr() && Mgr()->m_VipBaseData.GetVipBaseDataByVipLvl(level) != nullptr; }
uint32_t VipChargeThreshold(int level) {
    const SVipBaseData* row = Mgr() ? Mgr()->m_VipBaseData.GetVipBaseDataByVipLvl(level) : nullptr;
    return row && row->iChargeNeeded > 0 ? static_cast<uint32_t>(row->iChargeNeeded) : 0;
}
int VipAuguryMinutes(int vipLevel) {
    const SVipPrivilegeData* row = Mgr() ? Mgr()->m_VipPrivilegeData.GetVipPrivilegeDataByVipLvl(vipLevel) : nullptr;
    // In minutes; SetAuguryLeftTime turns it into seconds.
    return row ? row->iAuguryMinutes : 0;
}
int OpeningAwardRowCount() { return Mgr() ? Mgr()->m_AwardBaseData.GetOpenServerAwardNum() : 0; }
int PlotCompetitionAwardCount() { return Mgr() ? Mgr()->m_AwardBaseData.GetPlotCompetitionAwardNum() : 0; }
int PlotCompetitionAwardThreshold(int index) {
    const SAwardBaseData* row = Mgr() ? Mgr()->m_AwardBaseData.GetPlotCompetitionAward(index) : nullptr;
    // A missing award gives -1, distinct from a threshold of 0.
    return row ? row->iThreshold : -1;
}
int ChargeSuccessionAwardCount() { return Mgr() ? Mgr()->m_AwardBaseData.GetChargeSuccessionAwardNum() : 0; }
int BigChapterOf(int chapterId) {
    const SChapterBaseData* row = Mgr() ? Mgr()->m_ChapterBaseData.GetChapterBaseByID(chapterId) : nullptr;
    // An unknown chapter counts as part of big chapter 1.
    return row ? row->iBigChapter : 1;
}
bool AchievementHasGifts() { return Mgr() && Mgr()->m_AchieveBaseData.HasGifts(); }
int64_t ChapterStarTotal(int kind) { return CGmameResetBuyTimesData::ShareData()->GetTotalStarNum(kind); }
int64_t CrazyAdventureMaxStars() {
    CCrazyAdventureData* data = CCrazyAdventureData::ShareData();
    // Reads the run state of the shared object, and gives 0 while that object does not exist.
    return data ? data->getRunState().wMaxStar : 0;
}
int LevelLimit(int entry) {
    // Both ends are checked because entry indexes a plain global table; anything outside 0 to
    // kLevelLimitKinds - 1 gives 0.
    return entry >= 0 && entry < kLevelLimitKinds ? g_iLevelLimit[entry] : 0;
}

}  // namespace Data
}  // namespace Dunmarrow
