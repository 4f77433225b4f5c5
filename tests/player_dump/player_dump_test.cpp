// `dump player` through the application's command channel, as the host's script runs it: one
// console line per record of the player model, in the words end-to-end tests search for.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "test_support/game_launch.h"

namespace {

// "hp N.NN attack N.NN defence N.NN crit N.NN" and nothing more.
bool fourTwoDecimalValues(const std::string& text) {
    // Stream extraction splits on whitespace, so the check fixes the order of the words but not
    // how many blanks separate them.
    std::istringstream words(text);
    for (const char* key : {"hp", "attack", "defence", "crit"}) {
        std::string name, value;
        if (!(words >> name >> value) || name != key) return false;
        // Two digits after the point means the point sits three from the end: "12.50" has size 5
        // and its point at 2, and 5 - 2 is 3. A leading point, as in ".50", is refused, and so is
        // a minus sign, since the loop below takes digits only.
        const size_t dot = value.find('.');
        if (dot == 0 || dot == std::string::npos || value.size() - dot != 3) return false;
        for (size_t k = 0; k < value.size(); ++k)
            if (k != dot && !std::isdigit(static_cast<unsigned char>(value[k]))) return false;
    }
    // A fifth pair, or even one stray word, makes this last read succeed and the check fail.
    std::string rest;
    return !(words >> rest);
}

using namespace Dunmarrow;

// Goes through the record a server would send instead of setting fields on the hero, so
// construction is exercised too. Once PutHero succeeds the player holds the hero and the returned
// pointer is only for looking at it; when either step fails the hero is deleted here and the
// caller gets null.
Data::CHero* putHero(int base, uint64_t id, uint16_t level, uint16_t pos) {
    GameNet::SSCHero record;
    record.wHeroId = static_cast<uint16_t>(base);
    record.qwUniqueId = id;
    record.wLevel = level;
    record.wPos = pos;
    record.byEvoTimes = 2;
    record.wShengGeLvl = 3;
    record.wShengGeProgress = 40;
    // Only slots 0 and 2 are set. The dump is expected to show "4,1,2,1", so the two slots left
    // alone must come out as 1.
    record.wSkillLvl[0] = 4;
    record.wSkillLvl[2] = 2;
    Data::CHero* hero = Data::CHero::ConstructHero(record);
    if (!hero || !Data::g_player.PutHero(hero)) {
        delete hero;
        return nullptr;
    }
    return hero;
}

// Same contract as putHero: the piece belongs to the player after a successful PutEquip, and is
// deleted here otherwise. It starts without an owner; a test that wants it worn calls SetOwner
// afterwards.
Data::CEquip* putEquip(int base, uint64_t id, uint16_t enhance, uint8_t refine) {
    GameNet::SSCEquip record;
    record.wEquipId = static_cast<uint16_t>(base);
    record.qwUniqueId = id;
    record.wEnhanceLvl = enhance;
    record.byRefineLvl = refine;
    Data::CEquip* equip = Data::CEquip::ConstructEquip(&record);
    if (!equip || !Data::g_player.PutEquip(equip)) {
        delete equip;
        return nullptr;
    }
    return equip;
}

// The lines of the last dump in the console, begin and end excluded; empty when none ended.
std::vector<std::string> lastDump(const std::string& console) {
    // The console keeps growing over the test, so the search for the beginning runs from the back.
    // The end is then looked for from that point on, which keeps the end of an earlier dump from
    // being paired with it.
    const size_t begin = console.rfind("player dump begin\n");
    const size_t end = console.find("player dump end\n", begin == std::string::npos ? 0 : begin);
    std::vector<std::string> lines;
    if (begin == std::string::npos || end == std::string::npos) return lines;
    size_t at = begin + std::string("player dump begin\n").size();
    // Each round cuts one line without its newline and steps past it. The end marker itself
    // contains a newline, so the search always finds one, and the loop stops when it reaches the
    // marker's first character.
    while (at < end) {
        const size_t nl = console.find('\n', at);
        lines.push_back(console.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

// The blank after the kind is part of the prefix, so a longer word that merely starts with the
// kind does not match. Lines keep the order of the dump, which the hero and equipment checks rely
// on.
std::vector<std::string> linesOf(const std::vector<std::string>& dump, const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& line : dump)
        if (line.rfind("player " + kind + " ", 0) == 0) out.push_back(line);
    return out;
}

TEST(PlayerDump, PrintsEveryRecordOfTheModelOnItsOwnLine) {
    dmtest::GameLaunch game;
    ASSERT_TRUE(game.launch(7));
    ASSERT_TRUE(game.runToLogin(30)) << game.console;
    std::string error;
    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a lambda
    // that returns the lines. Callers therefore assert that the result is not empty before they
    // look into it.
    auto dump = [&]() {
        EXPECT_TRUE(game.app->runCommand("dump player", {}, &error)) << error;
        return lastDump(game.console);
    };

    // A player with nothing: every lineup entry is there, empty, and no object line.
    Data::g_player.Release();
    Data::g_player.Init();
    {
        const std::vector<std::string> empty = dump();
        ASSERT_FALSE(empty.empty()) << game.console;
        const std::vector<std::string> deck = linesOf(empty, "deck");
        ASSERT_EQ(deck.size(), 18u);
        for (int pos = 0; pos < 18; ++pos) EXPECT_EQ(deck[pos], "player deck pos " + std::to_string(pos) + " hero 0");
        for (const char* kind : {"hero", "equip", "item", "soul"}) EXPECT_TRUE(linesOf(empty, kind).empty()) << kind;
        EXPECT_EQ(linesOf(empty, "tip"), std::vector<std::string>{"player tip {}"});
    }

    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    role.wLevel = 30;
    role.dwGold = 25000;
    role.dwDiamond = 320;
    role.dwTili = 80;
    role.dwSkillPoints = 12;
    role.iSkillCountDown = 95;
    role.bySkillBuyUsed = 1;
    role.byFreeSilverCall = 3;
    role.iFreeJewelCountDown = -1;
    // Bit 63 is set together with low bits, so a flag word narrowed to 32 bits or printed as a
    // signed number would not match the expected "0x8000000000000012".
    role.qwGameFlags = 0x8000000000000012ull;
    Data::CHero* captain = putHero(20001, 5001, 30, 0);
    Data::CHero* second = putHero(30101, 5002, 20, 11);
    // The id needs more than 32 bits: in full it prints as 1234605616436508552, while its low half
    // alone would give 1432778632. Having no position, this hero must show "pos none" and appear
    // in no deck line.
    ASSERT_NE(putHero(30302, 0x1122334455667788ull, 1, Data::kNoPosition), nullptr);
    ASSERT_TRUE(captain && second);
    Data::g_player.InitPassive_AddAll_SkillProVal();
    Data::CEquip* blade = putEquip(40001, 7001, 5, 2);
    ASSERT_NE(blade, nullptr);
    // One call that must show in two places: the piece's line names owner 5002, and the first
    // equipment slot of hero 5002 names piece 7001. The second piece stays unowned and prints
    // owner 0.
    blade->SetOwner(second);
    ASSERT_NE(putEquip(40002, 7002, 0, 0), nullptr);
    GameNet::SSCItem tonic;
    tonic.wItemId = 60001;
    tonic.qwUniqueId = 8001;
    tonic.wPileNum = 5;
    Data::CItem* item = Data::CItem::ConstructItem(&tonic);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(Data::g_player.PutItem(item));
    GameNet::SSAwardItem souls;
    souls.byKind = Data::kDebrisHero;
    souls.wId = 30601;
    souls.dwCount = 10;
    // Nothing here puts the pile into the player, unlike the item above; the soul line expected
    // below shows that creating it from an award already does so.
    ASSERT_NE(Data::CDebrisItem::CreateDebrisByAward(souls), nullptr);
    // A tip of two lines stays one record.
    Game::CRootScene::ShowSystemTips("Not enough gold\nBuy some?");

    const std::vector<std::string> full = dump();
    ASSERT_FALSE(full.empty()) << game.console;
    EXPECT_EQ(linesOf(full, "role"),
              std::vector<std::string>{"player role level 30 gold 25000 diamond 320 tili 80 skill-points 12 "
                                       "skill-countdown 95 skill-buys 1 free-silver 3 jewel-countdown -1 "
                                       "flags 0x8000000000000012"});
    const std::vector<std::string> deck = linesOf(full, "deck");
    ASSERT_EQ(deck.size(), 18u);
    EXPECT_EQ(deck[0], "player deck pos 0 hero 5001");
    EXPECT_EQ(deck[1], "player deck pos 1 hero 0");
    EXPECT_EQ(deck[11], "player deck pos 11 hero 5002");
    EXPECT_EQ(deck[17], "player deck pos 17 hero 0");

    // Heroes in the order they arrived; battle values with two decimals.
    const std::vector<std::string> heroes = linesOf(full, "hero");
    ASSERT_EQ(heroes.size(), 3u);
    // The part of each line that is known exactly. Every prefix ends in a blank, so what follows
    // it starts right at "hp" and can go to fourTwoDecimalValues.
    const std::string fixed[] = {
        "player hero id 5001 base 20001 level 30 evo 2 shengge 3 progress 40 skills 4,1,2,1 pos 0 equip 0,0,0,0 ",
        "player hero id 5002 base 30101 level 20 evo 2 shengge 3 progress 40 skills 4,1,2,1 pos 11 equip 7001,0,0,0 ",
        "player hero id 1234605616436508552 base 30302 level 1 evo 2 shengge 3 progress 40 skills 4,1,2,1 pos none "
        "equip 0,0,0,0 ",
    };
    for (size_t i = 0; i < heroes.size(); ++i) {
        SCOPED_TRACE(heroes[i]);
        // Has to be an ASSERT: only a line that starts with the prefix is sure to be long enough
        // for the substr below.
        ASSERT_EQ(heroes[i].rfind(fixed[i], 0), 0u);
        EXPECT_TRUE(fourTwoDecimalValues(heroes[i].substr(fixed[i].size()))) << heroes[i];
    }
    // The worn blade counts in its wearer's attack.
    char attack[32];
    // The blank at the end of the format closes the number, so a printed value with further digits
    // cannot match by its beginning.
    std::snprintf(attack, sizeof attack, "attack %.2f ", static_cast<double>(second->GetBattlePropValue(1)));
    EXPECT_NE(heroes[1].find(attack), std::string::npos);
    // The search above only shows that the dump prints what the hero reports. This line shows that
    // the equipment really adds something to that figure.
    EXPECT_GT(second->GetEquipBonus(1), 0.f);

    EXPECT_EQ(linesOf(full, "equip"),
              (std::vector<std::string>{"player equip id 7001 base 40001 enhance 5 refine 2 owner 5002",
                                        "player equip id 7002 base 40002 enhance 0 refine 0 owner 0"}));
    EXPECT_EQ(linesOf(full, "item"), std::vector<std::string>{"player item id 8001 base 60001 pile 5"});
    EXPECT_EQ(linesOf(full, "soul"), std::vector<std::string>{"player soul kind 7 id 30601 pile 10"});
    // The start-up ends on the login screen.
    EXPECT_EQ(linesOf(full, "interface"), std::vector<std::string>{"player interface 1"});
    EXPECT_EQ(linesOf(full, "tip"), std::vector<std::string>{"player tip {Not enough gold Buy some?}"});

    // Words after the command are refused, and nothing is printed.
    const size_t before = game.console.size();
    EXPECT_FALSE(game.app->runCommand("dump player", {"all"}, &error));
    EXPECT_EQ(error, "dump player takes nothing");
    // Equal length is enough to show that the refused command printed nothing, as long as the
    // console text only grows.
    EXPECT_EQ(game.console.size(), before);
    // The player is global, so its heroes, pieces and piles would otherwise still be there for
    // whatever runs next in this process.
    Data::g_player.Release();
}

}  // namespace
