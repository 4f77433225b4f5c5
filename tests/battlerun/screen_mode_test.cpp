// The runner's screen mode: battles played in the real battle screen inside the root scene, and
// the same battle through both views where no random draw decides it.
#include "runner_support.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginState.h"
#include "Data/login/LoginValues.h"
#include "System/BattleLayerData.h"
#include "UI/Battle/PlotRevalLayer.h"
#include "UI/Battle/BattleLayer.h"
#include "engine/director.h"
#include "engine/node.h"

namespace runtest {
namespace {

RunOptions OnScreen(RunOptions o) {
    o.screen = true;
    return o;
}

RunOptions ArenaOptions() {
    RunOptions o;
    o.assets = DM_ASSETS;
    o.lineup = LineupFile("arena.lineup");
    o.pvp = true;
    o.maxSeconds = 300;
    return o;
}

TEST(ScreenMode, StagesAndTheArenaPlayToTheirEndAndRepeat) {
    struct Case {
        const char* name;
        RunOptions options;
    };
    const Case cases[] = {
        {"first stage", OnScreen(StageOptions(10101, "starter.lineup"))},
        {"eleven a wave", [] {
             RunOptions o = OnScreen(StageOptions(20305));
             o.mode = 3;
             return o;
         }()},
        {"arena", OnScreen(ArenaOptions())},
    };
    for (const Case& c : cases) {
        const Played first = Play(c.options);
        ASSERT_EQ(first.result.exitCode, kExitEnded) << c.name << ": " << first.result.error;
        ASSERT_EQ(Items(first.trace, "END").size(), 1u) << c.name;
        // The result goes out from the screen's battle end, as from the headless view's.
        EXPECT_FALSE(Items(first.trace, c.options.pvp ? "Q 6 9" : "Q 6 2").empty()) << c.name;
        // The screen left the scene with the battle: nothing of it stays for the next.
        const Dunmarrow::Battle::CBattleLayer* layer = Dunmarrow::Battle::g_pBattleLayer;
        EXPECT_TRUE(!layer || !layer->isRunning()) << c.name;
        EXPECT_EQ(Dunmarrow::Battle::GetBattleScreen(), nullptr) << c.name;
        const Played again = Play(c.options);
        EXPECT_EQ(again.trace, first.trace) << c.name;
    }
}

TEST(ScreenMode, EverySampleStageEndsOnScreen) {
    std::string error;
    ASSERT_TRUE(loadAssets(DM_ASSETS, &error)) << error;
    const auto& missions = Dunmarrow::GGameDataMgr->m_MissionBaseData;
    for (int i = 0; i < missions.GetMissionNum(); ++i) {
        const int id = static_cast<int>(missions.GetMissionBaseByIndex(i)->iId);
        RunOptions o = OnScreen(StageOptions(id));
        o.mode = 3;
        const Played p = Play(o);
        ASSERT_EQ(p.result.exitCode, kExitEnded) << id << ": " << p.result.error;
        EXPECT_EQ(Items(p.trace, "E28").size(), 1u) << id;
        EXPECT_EQ(Items(p.trace, "END").size(), 1u) << id;
    }
}

TEST(ScreenMode, TouchesReachTheScreenInDesignPoints) {
    // Taps above the icon row make captain taps; one on the row (y 190) does not.
    const std::string script = "wait 60\ntap 384 600\nwait 10\ntap 384 190\nwait 10\ndown 300 700\nup 300 700\n";
    const Played played = Play(OnScreen(StageOptions(10101, "starter.lineup")), script);
    ASSERT_EQ(played.result.exitCode, kExitEnded) << played.result.error;
    EXPECT_EQ(Items(played.trace, "E1").size(), 2u);
}

TEST(ScreenMode, ThePrologueFollowsItsDialoguesAndSendsNoResult) {
    RunOptions o = OnScreen(StageOptions(kPrologueMission, "starter.lineup"));
    o.prologue = true;
    o.guide = kGuideNewRole;
    // A touch a second closes the dialogues line by line (and taps the captain between them).
    std::string script;
    for (int i = 0; i < 300; ++i) script += "wait 1s\ntap\n";
    const RunOptions stage = OnScreen(StageOptions(10101, "starter.lineup"));
    const Played before = Play(stage);

    const Played first = Play(o, script);
    ASSERT_EQ(first.result.exitCode, kExitEnded) << first.result.error;
    EXPECT_EQ(first.result.result, 1);
    // Each dialogue is reported as it shows (1000041, 1000071, 1000061); no result, no pick-up.
    EXPECT_EQ(Items(first.trace, "Q 2 21"),
              (std::vector<std::string>{"Q 2 21 69420f00", "Q 2 21 87420f00", "Q 2 21 7d420f00"}));
    EXPECT_TRUE(Items(first.trace, "Q 6").empty());
    EXPECT_EQ(Dunmarrow::g_iPlayStartAnumationState, 2);
    EXPECT_EQ(Dunmarrow::Data::g_PassMissionInfo.dwMissionId, 10101u);
    EXPECT_EQ(Dunmarrow::Battle::CBattleLayerData::SharedBattleBaseData()->GetAutoMode(), Dunmarrow::Battle::BAM_Manual);
    EXPECT_FALSE(Dunmarrow::Battle::g_pPlotLayer && Dunmarrow::Battle::g_pPlotLayer->getParent()) << "the last closed";

    EXPECT_EQ(Play(o, script).trace, first.trace);
    // A stage afterwards starts from no story progress again: nothing of the prologue is due.
    EXPECT_EQ(Play(stage).trace, before.trace);
}

TEST(ScreenMode, ExitConfirmedOnScreenLosesTheBattle) {
    const Played played = Play(OnScreen(StageOptions(10101, "starter.lineup")), "wait 30\nexit\n");
    ASSERT_EQ(played.result.exitCode, kExitEnded) << played.result.error;
    EXPECT_EQ(played.result.result, 0);
}

// ---- the same battle through both views ----

// Every row of `table` (the table compiler's source) gets `value` in the named columns; a
// header entry "name*N" stands for N columns.
std::string SetColumns(const std::string& table, const std::vector<std::string>& columns, const std::string& value) {
    std::vector<std::string> lines = Lines(table);
    std::vector<size_t> at;
    size_t header = 0;
    for (; header < lines.size(); ++header) {
        if (!lines[header].empty() && lines[header][0] != '#') break;
    }
    std::istringstream entries(lines[header]);
    size_t index = 0;
    for (std::string entry; std::getline(entries, entry, '|');) {
        const size_t b = entry.find_first_not_of(' ');
        const std::string name = entry.substr(b, entry.find(':') - b);
        const size_t star = name.find('*');
        const std::string base = name.substr(0, star);
        for (const std::string& c : columns) {
            if (c == base) at.push_back(index);
        }
        index += star == std::string::npos ? 1 : std::stoul(name.substr(star + 1));
    }
    EXPECT_EQ(at.size(), columns.size()) << lines[header];
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (i > header && !line.empty() && line[0] != '#') {
            std::vector<std::string> cells;
            std::istringstream row(line);
            for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
            for (size_t a : at) {
                if (a < cells.size()) cells[a] = " " + value + " ";
            }
            line.clear();
            for (size_t c = 0; c < cells.size(); ++c) line += (c ? "|" : "") + cells[c];
        }
        out += line + "\n";
    }
    return out;
}

// The sample set with every critical and block chance 0 and one monster a wave: with one hero
// against it no draw decides a hit.
void WriteFixedAssets(const std::string& dir) {
    namespace fs = std::filesystem;
    fs::copy(DM_ASSETS, dir, fs::copy_options::recursive);
    const std::string tables = std::string(DM_SOURCE) + "/assets/tables/";
    struct Edit {
        const char* table;
        std::vector<std::string> columns;
    };
    std::vector<std::string> others;
    for (int p = 2; p <= 11; ++p) others.push_back("p" + std::to_string(p) + "_monster");
    const Edit edits[] = {
        {"HeroBaseData", {"crit_rate", "block_chance"}},
        {"MonsterBaseData", {"crit_rate", "block_chance"}},
        {"monstergroup", others},
    };
    for (const Edit& e : edits) {
        const std::string source = dir + "/" + e.table + ".txt";
        std::ofstream(source) << SetColumns(ReadText(tables + e.table + ".txt"), e.columns, "0");
        const std::string compile = std::string(DM_TABLEC_EXE) + " compile " + source + " " + dir + "/data/" + e.table + ".dat";
        ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
    }
    std::ofstream(dir + "/one.lineup") << "role level 10 gender 0\nhero 0 20001 10 skills 3 3 3 1\n";
}

// Frame of every line of an item, in order.
std::vector<long> FramesOf(const std::string& trace, const std::string& item) {
    std::vector<long> frames;
    for (const std::string& l : Lines(trace)) {
        const size_t space = l.find(' ');
        if (space != std::string::npos && l.compare(space + 1, item.size() + 1, item + " ") == 0)
            frames.push_back(std::stol(l.substr(0, space)));
    }
    return frames;
}

TEST(ScreenMode, BothViewsGiveTheSameDamageResultAndHitFrames) {
    dmtest::TempDir tmp;
    const std::string assets = tmp.file("assets");
    WriteFixedAssets(assets);
    const std::string args = "--assets " + assets + " --lineup " + assets + "/one.lineup --mission 10103";
    const Process headless = RunExecutable(args + " --trace " + tmp.file("headless.txt"), tmp.path());
    const Process screen = RunExecutable(args + " --screen --trace " + tmp.file("screen.txt"), tmp.path());
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    ASSERT_EQ(screen.exitCode, 0) << screen.err;
    const std::string a = ReadText(tmp.file("headless.txt")), b = ReadText(tmp.file("screen.txt"));
    // Damage records (HP bubbles) in the same order, the same end.
    const std::vector<std::string> damage = Items(a, "E24");
    ASSERT_FALSE(damage.empty());
    EXPECT_EQ(Items(b, "E24"), damage);
    EXPECT_EQ(Items(b, "END"), Items(a, "END"));
    // The hits land within a frame of each other.
    const std::vector<long> hitsA = FramesOf(a, "E14"), hitsB = FramesOf(b, "E14");
    ASSERT_EQ(hitsA.size(), hitsB.size());
    for (size_t i = 0; i < hitsA.size(); ++i) EXPECT_LE(std::labs(hitsA[i] - hitsB[i]), 1) << "hit " << i;
}

}  // namespace
}  // namespace runtest
