#pragma once
// The static-table lookups of the player model, in one place. Every lookup answers null, 0 or
// false while no table manager is published (GGameDataMgr), so the model runs without tables.
#include <cstdint>

namespace Dunmarrow {

struct SHeroBaseData;
struct SKillBaseData;
struct SEquipBaseData;
struct SItemBaseData;
struct SPlayerBaseData;
struct SHeroCollocationData;
struct SEvolutionCoefficientData;
struct SHeroShengGeData;

namespace Data {

// Heroes.
const SHeroBaseData* HeroRow(int id);
int HeroRowId(const SHeroBaseData* row);
// First id of the hero's family (row id - quality + 1); 0 when the row is missing.
int HeroFamilyFirstId(int id);
// Family key shared by every quality of one hero: id - quality.
int HeroFamilyKey(const SHeroBaseData* row);
// Souls of this hero that compose it (word 43); 0 when the row is missing.
int HeroRowPiecesToCompose(const SHeroBaseData* row);
// The hero id a compose of these souls makes (word 44); 0 when the row is missing.
int HeroRowComposedHeroId(const SHeroBaseData* row);
const SHeroBaseData* HeroGrowUpRow(int id, int quality);
void RenameMainRoleHeroes(const char* roleName, int gender);
const SHeroCollocationData* HeroFateRow(int heroId);
const SEvolutionCoefficientData* EvolutionRow(int n);
int EvolutionRowCount();
int EvolutionNeedLevel(int count);
const SHeroShengGeData* ShengGeRow(int level);
// Souls a break-through of the hero needs; -1 when the hero has no break-through row.
int BreakThroughSouls(int heroId);
// Evolution materials under a key: up to 8 (item id, count) pairs; false when no row.
bool EvolutionMaterials(int key, int itemIds[8], int counts[8]);

// Skills.
const SKillBaseData* SkillRow(int id);
int SkillKind(const SKillBaseData* row);
int SkillScope(const SKillBaseData* row);
int SkillPropType(const SKillBaseData* row);
float SkillBaseValue(const SKillBaseData* row);
float SkillGrowth(const SKillBaseData* row);

// Equipment.
const SEquipBaseData* EquipRow(int id);
int EquipRowId(const SEquipBaseData* row);
int EquipRowQuality(const SEquipBaseData* row);
int EquipRowPosition(const SEquipBaseData* row);
int EquipRowSellPrice(const SEquipBaseData* row);
int EquipRowRuneSellPrice(const SEquipBaseData* row);
int EquipRowPiecesToCompose(const SEquipBaseData* row);
int EquipRowMainPropType(const SEquipBaseData* row);
float EquipRowMainBase(const SEquipBaseData* row);
float EquipRowMainGrowth(const SEquipBaseData* row);
int EquipRowRefinePropType(const SEquipBaseData* row, int which);
float EquipRowRefinePerLevel(const SEquipBaseData* row, int which);
// The suit of a row: its id (0 none), and for pieces 2, 3, 4 the bonus (type, value) pairs.
int EquipRowSuitId(const SEquipBaseData* row);
bool EquipSuitBonus(const SEquipBaseData* row, int pieces, int types[2], float values[2], int* count);
int EquipEnhanceCost(int quality, int level);
int EquipRefineGoldCost(int quality, int level);
int EquipRefineRuneCost(int quality, int level);

// Items.
const SItemBaseData* ItemRow(int id);
int ItemRowId(const SItemBaseData* row);
const char* ItemRowName(const SItemBaseData* row);
int ItemRowType(const SItemBaseData* row);
int ItemRowSellPrice(const SItemBaseData* row);
int ItemRowOrder(const SItemBaseData* row);

// Player levels.
// The table's lookup: a level outside 1..R answers the first row, with its error line (a role
// the server raised above the table keeps a bag capacity and a stamina clock).
const SPlayerBaseData* PlayerLevelRow(int level);
// The row of a level inside 1..R only, else null: the level-up loop ends at the table's top.
const SPlayerBaseData* PlayerLevelRowInTable(int level);
uint32_t PlayerLevelExpToNext(const SPlayerBaseData* row);
int PlayerLevelTiliOnLevelUp(const SPlayerBaseData* row);
uint32_t PlayerLevelMaxTili(const SPlayerBaseData* row);
int PlayerLevelEquipBag(const SPlayerBaseData* row);
int BagEnlargeRowCount();
int BagEnlargeSlots(int n);

// VIP and activities.
int VipRowCount();
bool VipRowExists(int level);
uint32_t VipChargeThreshold(int level);
int VipAuguryMinutes(int vipLevel);
int OpeningAwardRowCount();
int PlotCompetitionAwardCount();
// The award's threshold (its third word); -1 when the row is missing.
int PlotCompetitionAwardThreshold(int index);
int ChargeSuccessionAwardCount();
// Big-chapter number of a chapter; 1 when the chapter has no row.
int BigChapterOf(int chapterId);
bool AchievementHasGifts();
int64_t ChapterStarTotal(int kind);
int64_t CrazyAdventureMaxStars();
// Unlock level of a function (entry of the level-limit list).
int LevelLimit(int entry);

}  // namespace Data
}  // namespace Dunmarrow
