/*
 * Turns the player's present state into text lines, one fact group per line, and prints them
 * through a console command. DescribePlayer calls the describe functions in a fixed order, each
 * appending to the same vector, and frames the result with a begin and an end line. Other code can
 * add named sections, which land between the quiz and deck lines. The dump must leave the game as
 * it was, so the one selection it changes, the score shop's kind, is put back.
 */
#include "Engine/PlayerDump.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "Data/doc/GameDataManager.h"
#include "Data/doc/GroceryShopData.h"
#include "Data/doc/ScoreShopData.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/Friend.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "engine/application.h"
#include "engine/console.h"

namespace Dunmarrow {
namespace Engine {

namespace {

// The attribute lets the compiler check the arguments against the format string, which matters
// with this many mixed widths.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    char buffer[512];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    // vsnprintf returns the length the full text would need, not what it wrote. A 600-character
    // line gives 600, so the minimum takes the 511 characters that fit beside the terminator; a
    // negative result gives an empty string.
    return n < 0 ? std::string() : std::string(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
}

// A lineup position, or "none" off the deck.
std::string position(uint16_t pos) { return pos == Data::kNoPosition ? "none" : std::to_string(pos); }

// The flag word is padded to 16 hex digits: a value of 5 prints as 0x0000000000000005, so a given
// bit stays in the same column.
void describeRole(std::vector<std::string>& out) {
    const GameNet::_SSCPlayerData& r = Data::g_player.GetPlayerData();
    out.push_back(format("player role level %u gold %u diamond %u tili %u skill-points %u skill-countdown %d "
                         "skill-buys %u free-silver %u jewel-countdown %d flags 0x%016" PRIx64,
                         r.wLevel, r.dwGold, r.dwDiamond, r.dwTili, r.dwSkillPoints, r.iSkillCountDown,
                         r.bySkillBuyUsed, r.byFreeSilverCall, r.iFreeJewelCountDown, r.qwGameFlags));
}

// The shops' currencies, the VIP words and the day's gold buys; then every score row bought and
// every grocery offer, by full id and offer index.
void describeShops(std::vector<std::string>& out) {
    const GameNet::_SSCPlayerData& r = Data::g_player.GetPlayerData();
    out.push_back(format("player shop quiz %u honour %u prestige %u war-merit %u vip %u charge-total %u "
                         "gold-buys %u ten-buys %u",
                         r.wPkPoints, r.dwArenaPoints, r.dwAdventurePoints, r.dwShopCurrency, r.wVipLevel,
                         r.dwVipChargeTotal, r.byGoldBuySingle, r.byGoldBuyTen));
    if (CSpkScoreShopData* shop = GGameDataMgr ? &GGameDataMgr->m_PkScoreShopData : nullptr) {
        // Indexed directly by the kind, so the kinds looped over must lie within 0 to 3. Row 4 of
        // kind 1 prints as 100 + 4 = 104, and row 0 of kind 0 as 1.
        static constexpr int kBase[] = {1, 100, 200, 300};
        // The row lookup takes no kind, so the loop has to change the shop's selected kind; the
        // present one is remembered here.
        const int shown = shop->GetShopKind();
        for (int kind = SHOP_PK_SCORE; kind <= SHOP_WAR_MERIT; ++kind) {
            shop->SetShopKind(kind);
            for (int i = 0; i < shop->GetKindNum(kind); ++i) {
                const SPkScoreShopData* row = shop->GetPkShopDataByID(i);
                // Rows with no purchase are left out, so a missing line means nothing was bought
                // there.
                if (row && row->iBuyTime > 0)
                    out.push_back(format("player bought row %d count %d", kBase[kind] + i, row->iBuyTime));
            }
        }
        shop->SetShopKind(shown);  // the dump changes nothing
    }
    const CGroceryShopData* grocery = CGroceryShopData::ShareData();
    // Leaves the whole function while no grocery data has arrived, so lines that do not depend on
    // it belong above.
    if (!grocery->hasRecvData()) return;
    for (int k = 0; k < CGroceryShopData::kOfferNum; ++k) {
        const SGroceryShop* entry = grocery->getGroceryShopDataByRecvIndex(k);
        // An offer without an entry still gets its line, with id 0.
        out.push_back(format("player grocery offer %d id %d bought %d", k, entry ? entry->iId : 0, grocery->getGroceryBuyTime(k)));
    }
}

// The arena words of the role: honour, today's challenges used and the own arena rank.
void describeArena(std::vector<std::string>& out) {
    const GameNet::_SSCPlayerData& r = Data::g_player.GetPlayerData();
    out.push_back(format("player arena honour %u challenges-used %u rank %d", r.dwArenaPoints, r.byArenaChallengeUsed,
                         r.iArenaRank));
}

// The quiz duel's words of the role record: the tries used today and the quiz score.
void describeQuiz(std::vector<std::string>& out) {
    const GameNet::_SSCPlayerData& r = Data::g_player.GetPlayerData();
    out.push_back(format("player quiz tries %u score %u", r.byPkCount, r.wPkPoints));
}

// An empty position prints hero 0, so the number of deck lines stays at kDeckSize.
void describeDeck(std::vector<std::string>& out) {
    for (int pos = 0; pos < Data::kDeckSize; ++pos) {
        const Data::CHero* hero = Data::g_player.GetDeckHero(static_cast<unsigned short>(pos));
        out.push_back(format("player deck pos %d hero %" PRIu64, pos, hero ? hero->GetUniqueID() : 0));
    }
}

void describeHero(const Data::CHero& h, std::vector<std::string>& out) {
    std::string skills, equip;
    // Skill positions count from 0 and equipment slots from 1, hence the different comma tests.
    // Levels 3 and 1 join as "3,1".
    for (int s = 0; s < Data::kHeroSkillSlots; ++s) skills += (s ? "," : "") + std::to_string(h.GetSkillLvlByPos(s));
    for (int slot = 1; slot <= Data::kHeroEquipSlots; ++slot)
        equip += (slot > 1 ? "," : "") + std::to_string(h.GetEquipUniqueIdByPos(slot));
    // The temporary string made by position() lives until the whole statement ends, so its c_str()
    // is still valid inside format.
    out.push_back(format("player hero id %" PRIu64 " base %d level %u evo %u shengge %u progress %u skills %s pos %s "
                         "equip %s hp %.2f attack %.2f defence %.2f crit %.2f",
                         h.GetUniqueID(), h.GetID(), h.GetLevel(), h.GetEvoTimes(), h.GetShengGeLvl(),
                         h.GetShengGeProgress(), skills.c_str(), position(h.GetDeckPos()).c_str(), equip.c_str(),
                         static_cast<double>(h.GetBattlePropValue(0)), static_cast<double>(h.GetBattlePropValue(1)),
                         static_cast<double>(h.GetBattlePropValue(2)), static_cast<double>(h.GetBattlePropValue(3))));
}

void describeObjects(std::vector<std::string>& out) {
    // The static_casts below have no run-time check; they rely on GetObjects returning only
    // objects of the type asked for.
    const Data::CBag& bag = Data::g_player.GetBag();
    // Bag slot order: the order the objects arrived in, so a dump reads the same every run.
    for (const Data::CGameObject* o : bag.GetObjects(Data::ET_HERO))
        describeHero(static_cast<const Data::CHero&>(*o), out);
    // Equipment without an owner prints owner 0.
    for (const Data::CGameObject* o : bag.GetObjects(Data::ET_EQUIP)) {
        const auto& e = static_cast<const Data::CEquip&>(*o);
        out.push_back(format("player equip id %" PRIu64 " base %d enhance %u refine %u owner %" PRIu64, e.GetUniqueID(),
                             e.GetBaseID(), e.GetEnhanceLevel(), e.GetRefineLevel(),
                             e.GetOwner() ? e.GetOwner()->GetUniqueID() : 0));
    }
    for (const Data::CGameObject* o : bag.GetObjects(Data::ET_ITEM)) {
        const auto& i = static_cast<const Data::CItem&>(*o);
        out.push_back(format("player item id %" PRIu64 " base %d pile %u", i.GetUniqueID(), i.GetID(), i.GetPileNum()));
    }
    // Debris comes from two containers, 0 and 1, not from the bag's object lists. The line prints
    // the item's own kind, not the container number.
    for (int list = 0; list < 2; ++list)
        for (const Data::CDebrisItem* d : Data::g_player.GetDebrisInContainerByType(list))
            out.push_back(format("player soul kind %u id %u pile %u", d->GetKind(), d->GetID(), d->GetPileNum()));
}

// The friends and requests in bag order (kind 0 a friend, 1 a pending request), then the
// search results in their order.
void describeFriends(std::vector<std::string>& out) {
    for (const Data::CGameObject* o : Data::g_player.GetBag().GetObjects(Data::ET_FRIEND)) {
        const auto& f = static_cast<const Data::CFriend&>(*o);
        out.push_back(format("player friend id %" PRIu64 " kind %u unread %u give %u gift %u", f.GetUniqueID(),
                             f.GetApplication(), f.GetUnreadChat(), f.GetNewFriend(), f.GetRecord().byTiliGift));
    }
    // Null results are skipped, so there can be fewer lines than the sum.
    for (int i = 0; i < Data::getSearchRandomFriendsSum(); ++i)
        if (const Data::CFriend* c = Data::getSearchRandomFriend(i))
            out.push_back(format("player search id %" PRIu64 " sent %u", c->GetUniqueID(), c->GetRequestSent()));
}

// A vector of pairs, not a map, so sections print in the order their names were first added.
std::vector<std::pair<std::string, PlayerDumpSection>>& sections() {
    static std::vector<std::pair<std::string, PlayerDumpSection>> list;
    return list;
}

// Takes no arguments: with any given it fills in the error, prints nothing and returns false.
bool commandDumpPlayer(const std::vector<std::string>& args, std::string* error) {
    if (!args.empty()) {
        *error = "dump player takes nothing";
        return false;
    }
    for (const std::string& line : DescribePlayer()) eng::Console::write(line);
    return true;
}

}  // namespace

// Reads the scene through Instance, so a dump does not create one. Without a scene, or with no
// screen open, the interface prints as 0 and the lines still appear.
std::vector<std::string> DescribePlayer() {
    std::vector<std::string> out{"player dump begin"};
    describeRole(out);
    describeShops(out);
    describeArena(out);
    describeQuiz(out);
    // The list is being walked here, so a section must not call SetPlayerDumpSection: adding or
    // erasing would invalidate the loop. Stored functions are non-empty, because the setter
    // refuses empty ones.
    for (const auto& section : sections()) section.second(out);
    describeDeck(out);
    describeObjects(out);
    describeFriends(out);
    const Game::CRootScene* scene = Game::CRootScene::Instance;
    out.push_back(format("player interface %u", scene ? scene->GetInterfaceLayerTag() : 0));
    // The tip is the last word: it may hold spaces, but no line break.
    std::string tip = scene ? scene->GetLastTipText() : std::string();
    // Each break character becomes one space, so "a\r\nb" turns into a, two spaces and b, and the
    // tip stays on its line.
    std::replace_if(tip.begin(), tip.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    // Joined without format, so a long tip is not cut at 511 characters.
    out.push_back("player tip {" + tip + "}");
    out.push_back("player dump end");
    return out;
}

// A known name gets its function replaced and keeps its place; an empty function removes it. A new
// name goes to the end, and an empty function under an unknown name does nothing.
void SetPlayerDumpSection(const std::string& name, PlayerDumpSection section) {
    auto& list = sections();
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.first == name; });
    if (at != list.end()) {
        if (section) at->second = std::move(section);
        else list.erase(at);
    } else if (section) {
        list.emplace_back(name, std::move(section));
    }
}

void InstallPlayerDump() { eng::Application::addCommand("dump player", &commandDumpPlayer); }

}  // namespace Engine
}  // namespace Dunmarrow
