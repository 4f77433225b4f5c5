// Countdown texts and reward names.
#include "Config/GameString.h"
#include "Core/TextUtil.h"
#include "Data/doc/GameDataManager.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/RewardTable.h"

namespace Dunmarrow {

namespace RewardTable {

namespace {
// The two text numbers are separate because they differ for some types: type 9 is named by text
// 151 in one place and 110 in the other.
const SFixedReward kFixedRewards[] = {
    {4, "json/texture/daoju/daoju_001.png", 7, 7},
    {5, "json/texture/daoju/daoju_003.png", 0, -1},
    {6, "json/texture/daoju/daoju_002.png", 8, 8},
    {9, "json/texture/daoju/daoju_006.png", 151, 110},
    {10, "json/texture/daoju/daoju_005.png", 126, 154},
    {11, "json/texture/daoju/daoju_007.png", 127, 127},
    {12, "json/texture/daoju/daoju_036.png", 150, 150},
    {13, "json/texture/daoju/daoju_057.png", 253, 253},
};
}  // namespace

// The result points into the constant table, so it stays valid and must not be freed.
const SFixedReward* FindFixedReward(int type) {
    for (const SFixedReward& r : kFixedRewards) {
        if (r.type == type) return &r;
    }
    return nullptr;
}

}  // namespace RewardTable

// Splits the seconds into units, and the shorter modes drop the larger units instead of carrying
// them over. 90061 seconds give " 1天01:01:01" with days, " 1:01:01" with hours and "01:01"
// otherwise.
const char* GetLeftTimeForStr(int seconds, int mode) {
    const int days = seconds / 86400;
    const int hours = seconds % 86400 / 3600;
    const int minutes = seconds % 3600 / 60;
    const int secs = seconds % 60;
    if (mode == kTimeShowDayHourMinSec) return sprintf_sp("%2d%s%02d:%02d:%02d", days, "天", hours, minutes, secs);
    if (mode == kTimeShowHourMinSec) return sprintf_sp("%2d:%02d:%02d", hours, minutes, secs);
    return sprintf_sp("%02d:%02d", minutes, secs);
}

namespace {

const char* orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

// Builds the name from a base text and an optional suffix. An id without a record, or a missing
// data manager, gives an empty base but keeps the suffix, so debris of an unknown equip shows the
// suffix alone. The branches leave no null for the %s below.
const char* getItemName(int type, int id) {
    const char* name = nullptr;
    const char* suffix = "";
    if (type == kDropHero || type == kDropHeroSoul) {
        const SHeroBaseData* hero = GGameDataMgr ? GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(id) : nullptr;
        name = hero ? orEmpty(hero->szName) : "";
        if (type == kDropHeroSoul) suffix = Game::GameString(RewardTable::kHeroSoulNameText);
    } else if (type == kDropItem) {
        const SItemBaseData* item = GGameDataMgr ? GGameDataMgr->m_ItemBaseData.GetItemBaseByID(id) : nullptr;
        name = item ? orEmpty(item->szName) : "";
    } else if (type == kDropEquip || type == kDropEquipDebris) {
        const SEquipBaseData* equip = GGameDataMgr ? GGameDataMgr->m_EquipBaseData.GetEquipBaseByID(id) : nullptr;
        name = equip ? orEmpty(equip->szName) : "";
        if (type == kDropEquipDebris) suffix = Game::GameString(RewardTable::kEquipDebrisNameText);
    } else {
        // Type 9 finds its row and takes text 151; a type without a row falls back to text 0.
        const RewardTable::SFixedReward* fixed = RewardTable::FindFixedReward(type);
        // Type 13 has a picture but no name of its own here.
        const int text = fixed && type != kDropType13 ? fixed->itemPicText : 0;
        name = Game::GameString(static_cast<unsigned>(text));
    }
    return sprintf_sp("%s%s", name, suffix);
}

}  // namespace Dunmarrow
