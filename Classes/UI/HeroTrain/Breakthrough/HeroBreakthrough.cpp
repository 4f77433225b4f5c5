/*
 * Swaps a hero for its next form in the player's data and works out the soul figures shown for it.
 * ReplaceByNextForm() builds the new hero, puts it into the player, and then moves the lineup
 * position and equipment over while the old hero is destroyed. Steps that can fail come before the
 * first change to the old hero. The souls are not touched there, so the caller takes them
 * separately.
 */
#include "UI/HeroTrain/Breakthrough/HeroBreakthrough.h"

#include <algorithm>
#include <cstdio>

#include "Core/Logger.h"
#include "Data/doc/HeroData.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"

namespace Dunmarrow {

namespace {

constexpr int kSoulKind = 7;  // hero souls among the debris

GameNet::SSCHero nextFormRecord(const Data::CHero& old, int nextFormId, uint64_t uniqueId) {
    GameNet::SSCHero r;
    r.wHeroId = static_cast<uint16_t>(nextFormId);
    r.qwUniqueId = uniqueId;
    r.byEvoTimes = old.GetEvoTimes();
    r.wShengGeLvl = old.GetShengGeLvl();
    r.wShengGeProgress = old.GetShengGeProgress();
    r.wLevel = old.GetLevel();
    // Off the lineup until the old hero has left its position (a put would refuse a taken one).
    r.wPos = Data::kNoPosition;
    for (int s = 0; s < Data::kHeroSkillSlots; ++s) r.wSkillLvl[s] = old.GetSkillLvlByPos(s);
    return r;
}

}  // namespace

Data::CHero* ReplaceByNextForm(Data::CHero* oldHero, const SHeroBreakData& row, uint64_t newUniqueId) {
    if (!oldHero) return nullptr;
    const unsigned long long oldId = oldHero->GetUniqueID();
    // The record holds the hero id in 16 bits, so a larger id would be cut to another hero's:
    // 65537 would become 1.
    if (row.iResultHeroId <= 0 || row.iResultHeroId > 0xFFFF) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "hero %llu: next form %d is not a hero id", oldId, row.iResultHeroId);
        return nullptr;
    }
    Data::CHero* hero = Data::CHero::ConstructBreakHero(nextFormRecord(*oldHero, row.iResultHeroId, newUniqueId));
    if (!hero) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "hero %llu: next form %d has no hero row", oldId, row.iResultHeroId);
        return nullptr;
    }
    if (!Data::g_player.PutHero(hero)) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "hero %llu: new form %llu refused by the player, old hero kept", oldId,
                        static_cast<unsigned long long>(newUniqueId));
        // A refused hero still belongs to this function and has to be freed here.
        delete hero;
        return nullptr;
    }
    // Position and pieces are copied out now because the old hero is gone by the time they are
    // needed. Equipment slots count from 1 and the array from 0, so slot 1 lands in pieces[0].
    const uint16_t position = oldHero->GetDeckPos();
    uint64_t pieces[Data::kHeroEquipSlots];
    for (int slot = 1; slot <= Data::kHeroEquipSlots; ++slot) pieces[slot - 1] = oldHero->GetEquipUniqueIdByPos(slot);

    // The entry first: the deck passives are then taken off the others without the old hero.
    if (position < Data::kDeckSize && Data::g_player.GetDeckHero(position) == oldHero)
        Data::g_player.ChangeHeroPos(nullptr, position);
    oldHero->SetPos(Data::kNoPosition, true);
    Data::g_player.DestoryHero(oldHero);  // its pieces are left without an owner

    // The hero learns its position before the lineup entry points to it. A hero that was off the
    // lineup keeps its position value but gets no entry.
    hero->SetPos(position, true);
    if (position < Data::kDeckSize) Data::g_player.ChangeHeroPos(hero, position);
    hero->EquipReplaceOwnerForOndeckHero(hero, pieces);
    return hero;
}

void TakeBreakthroughSouls(int heroBaseId, int souls) {
    if (souls <= 0) return;
    Data::CDebrisItem* pile = Data::g_player.GetTheDebrisForIdAndType(kSoulKind, heroBaseId);
    if (!pile) return;
    pile->SetDebrisPileNum(static_cast<int>(pile->GetPileNum()) - souls);  // below 1: the pile goes
}

SSoulShow SoulShowOf(int owned, int needed) {
    SSoulShow show;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", owned, needed);
    show.text = text;
    // The product is formed in 64 bits, as owned x 100 could overflow an int. With 7 of 20 souls
    // the bar gets 35; with 30 of 20 the 150 is cut to 100.
    show.percent = needed <= 0 ? 100 : static_cast<int>(std::min<long long>(100, static_cast<long long>(owned) * 100 / needed));
    if (show.percent < 0) show.percent = 0;
    return show;
}

}  // namespace Dunmarrow
