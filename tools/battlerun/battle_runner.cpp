/*
 * Turns a lineup, options and a timed script into one traced battle, either against a headless
 * view or on a real screen stage. Command-line input is parsed first, then begin() resets the
 * game's global state, builds the heroes, installs the hooks and enters the battle. step() feeds
 * due script commands and advances one fixed frame until the battle ends or its time runs out, and
 * finish() takes the hooks out again. The battle itself lives in process-wide singletons and
 * globals, so one runner at a time can be between begin() and finish(), and finish() must follow
 * even a failed begin().
 */
#include "battle_runner.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "Config/GameConfig.h"
#include "Core/Random.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginState.h"
#include "Data/login/LoginValues.h"
#include "Data/role/PlayerHooks.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "GameLogic/Effect/EffectManage.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "System/BattleEvent.h"
#include "System/BattleLayerData.h"
#include "System/BattleShell.h"
#include "System/WarFront.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Common/CommonFunc.h"
#include "engine/console.h"
#include "engine/file_utils.h"
#include "engine/handoff_queue.h"
#include "engine/ref.h"
#include "Engine/GameScene.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Battle/PlotRevalLayer.h"

namespace battlerun {

using namespace Dunmarrow;

namespace {

// Used for a boss battle whose options give no positive boss HP; other battle kinds get 0 instead.
constexpr int kDefaultBossHp = 1000000;
// Unique ids of the runner's heroes: own deck positions and opponent orders stay apart.
constexpr uint64_t kOwnHeroIds = 1000;
// The place is added to the base, so place 3 gives 1003 for the own hero and 2003 for the
// opponent's. The two ranges stay apart as long as places are below 1000.
constexpr uint64_t kEnemyHeroIds = 2000;
// How long the loader may take to finish the battle's armature files (wall clock).
constexpr auto kEnterTimeout = std::chrono::seconds(30);

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Returns false only when the file cannot be opened, and then leaves *text as it was. An empty
// file succeeds with an empty text.
bool readFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *text = s.str();
    return true;
}

Battle::CBattleLayerData& data() { return *Battle::CBattleLayerData::SharedBattleBaseData(); }

// The casts keep only the low bits: a level of 65536 would become 0, and so would an evo of 256. A
// lineup hero without skills gets level 0 in all four slots.
GameNet::SSCHero heroRecord(const LineupHero& h, uint64_t uniqueId) {
    GameNet::SSCHero record;
    record.wHeroId = static_cast<uint16_t>(h.id);
    record.qwUniqueId = uniqueId;
    record.wLevel = static_cast<uint16_t>(h.level);
    record.byEvoTimes = static_cast<uint8_t>(h.evo);
    for (int s = 0; s < 4; ++s) record.wSkillLvl[s] = static_cast<uint16_t>(h.hasSkills ? h.skills[s] : 0);
    return record;
}

// Waiting overlay of the runner: requests that await a reply raise it, the battle lowers it.
bool g_overlay = false;

// The battle reads the start-animation state through the player hooks, as the shell gives it.
class RunnerPlayerHooks : public Data::IPlayerHooks {
public:
    int PlayStartAnimationState() const override { return g_iPlayStartAnumationState; }
};
// Static because the game is given its address in begin() and uses it until finish() sets the
// hooks back to null.
RunnerPlayerHooks g_playerHooks;

// A story dialogue is on screen (the box is kept for the run, in the scene while it shows).
bool dialogueShown() { return Battle::g_pPlotLayer && Battle::g_pPlotLayer->getParent(); }

}  // namespace

// The folder is remembered only after every step has succeeded, so a failed call can be followed
// by another one, even with a different folder.
bool loadAssets(const std::string& dir, std::string* error) {
    static std::string s_loaded;
    if (!s_loaded.empty()) {
        // The names are compared as plain text: "assets" and "assets/" count as two folders, and
        // the second is refused.
        if (s_loaded == dir) return true;
        *error = "one assets folder per process: " + s_loaded + " is loaded, not " + dir;
        return false;
    }
    if (!isDirectory(dir)) {
        *error = "the assets folder " + dir + " does not exist";
        return false;
    }
    if (!isDirectory(dir + "/data")) {
        *error = "the assets folder " + dir + " has no data/ (the compiled tables)";
        return false;
    }
    eng::FileUtils::getInstance()->setSearchPaths({dir + "/"});
    CGameDataManager* tables = CGameDataManager::sharedGameDataManager();
    tables->InitAllData();
    // InitAllData() gives no result that is checked here, so an empty mission or hero table stands
    // for a failed load.
    if (tables->m_MissionBaseData.GetRowNum() == 0 || tables->m_HeroBaseData.GetRowNum() == 0) {
        *error = "the tables under " + dir + "/data could not be read (no missions or heroes)";
        return false;
    }
    // A missing configuration file is no error: the defaults are set and a console line says so.
    // Missing armature files below are treated the same way.
    if (isFile(dir + "/" + Config::g_ConfigFile[0])) {
        Config::initializeLocalization();
    } else {
        Config::resetGameConfig();
        eng::Console::writef("battle runner: no %s: buff show settings 0", Config::g_ConfigFile[0]);
    }
    if (!isDirectory(dir + "/json/texture/jntx2"))
        eng::Console::writef("battle runner: no armature files under %s/json/texture: durations 0", dir.c_str());
    EffectManage::CEffectManage::sharedSkillEffectLoad();
    battle::initializeEventFunction();
    s_loaded = dir;
    return true;
}

// Brings the globals to a known start and then builds both sides. It may return false halfway with
// part of the new state written; that does no lasting harm, because the next call begins by
// clearing and setting it all again.
bool BattleRunner::prepare(const RunOptions& o, const Lineup& lineup, std::string* error) {
    // Whatever the last run left: the front, the queues, the icons, the heroes.
    Front::g_WarFront.StopBattle();
    // The queues are emptied after the front has stopped and before anything new is set, so no
    // event or hand-off of the last battle runs inside this one.
    clearBattleEventList();
    Event::clearMoreTimeAtkList();
    Event::clearShadeEventList();
    data().releaseData();
    data().clearEventList();
    view_.reset();
    eng::HandoffQueue::instance().drain();

    Front::g_WarFront.ReleaseHighWarHero();
    // Seeded before any hero is built, so that random draws made while building the deck also
    // repeat with the same seed.
    Random::Seed(static_cast<long>(o.seed));
    g_GuideId = static_cast<uint16_t>(o.guide);
    // A normal battle comes after the prologue, with no story progress; the prologue is a new
    // role's, whose task info leaves mission 10000 with no dialogue reported.
    g_iPlayStartAnumationState = o.prologue ? 0 : 2;
    Data::g_PassMissionInfo = Data::SPassMissionInfo();
    if (o.prologue) {
        Data::g_PassMissionInfo.dwMissionId = kPrologueMission;
        // Integer division: mission 10000 gives story 100.
        Data::g_PassMissionInfo.dwStoryId = kPrologueMission / 100;
    }
    g_iPVEOrPVP = o.pvp ? 2 : 1;
    // Arena battles have no mission, so the id is 0 and the mission table check further down is
    // skipped for them.
    g_iMissionID = o.pvp ? 0 : o.mission;
    g_iActID = static_cast<uint16_t>(o.activity);
    data().SetBattleType(o.pvp ? Battle::BPT_None : o.kind);
    // For a boss battle, bossHp 500 gives 500 and bossHp 0 gives 1000000. Any other kind gets 0,
    // which also removes the value left by an earlier boss run.
    data().SetWorldBossHp(o.kind == Battle::BPT_KillBoss ? (o.bossHp > 0 ? o.bossHp : kDefaultBossHp) : 0);
    data().SetAutoMode(o.mode > 0 ? o.mode : Battle::BAM_Manual);
    // The drop ids live in the shared battle data, so values of an earlier run would otherwise
    // still be there.
    for (int i = 0; i < Battle::CBattleLayerData::kDropIds; ++i) data().DropIds()[i] = 0;
    g_overlay = false;

    if (!o.pvp && !GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned int>(o.mission))) {
        *error = "mission " + std::to_string(o.mission) + " is not in the mission table";
        return false;
    }

    Data::CPlayer& player = Data::g_player;
    // Release and Init leave an empty player, so heroes of the last lineup cannot mix with this
    // one. The level and gender are set before the heroes are added.
    player.Release();
    player.Init();
    GameNet::_SSCPlayerData& role = player.GetMutablePlayerData();
    role.wLevel = static_cast<uint16_t>(lineup.roleLevel);
    role.byGender = static_cast<uint8_t>(lineup.roleGender);
    for (const LineupHero& h : lineup.heroes) {
        // Built as the server's hero records are, so one family may stand more than once.
        Data::CHero* hero = Data::CHero::ConstructBreakHero(heroRecord(h, kOwnHeroIds + h.place));
        if (!hero) {
            *error = "lineup line " + std::to_string(h.line) + ": hero " + std::to_string(h.id) + " is not in the hero table";
            return false;
        }
        // Once PutHero() accepts the hero, the player model keeps it. On refusal it still belongs
        // to this function, which must delete it.
        if (!player.PutHero(hero)) {
            delete hero;
            *error = "lineup line " + std::to_string(h.line) + ": the player model refused hero " + std::to_string(h.id);
            return false;
        }
        player.ChangeHeroPos(hero, static_cast<unsigned short>(h.place));
    }
    // Runs once the whole deck is in place, since passive skills are added up over the heroes
    // present.
    player.InitPassive_AddAll_SkillProVal();

    CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
    // Cleared for every kind of battle, so an opponent of an earlier arena run does not remain
    // during a mission.
    arena.releaseCompetitionVector();
    if (o.pvp) {
        if (!lineup.hasOpponent || lineup.enemies.empty()) {
            *error = "--pvp needs an opponent line and enemy lines in the lineup";
            return false;
        }
        GameNet::SRankBaseInfo opponent;
        opponent.qwRoleId = lineup.opponentId;
        opponent.cSex = static_cast<uint8_t>(lineup.opponentGender);
        opponent.wLevel = static_cast<uint16_t>(lineup.opponentLevel);
        arena.setCompetitionInfo(opponent);
        // Borrowed pointers only: the arena data holds the heroes, and this list serves the
        // passive skill pass below.
        std::vector<Data::CHero*> built;
        for (const LineupHero& h : lineup.enemies) {
            Data::CHero* hero = Data::CHero::ConstructPvPHero(heroRecord(h, kEnemyHeroIds + h.place));
            if (!hero) {
                *error = "lineup line " + std::to_string(h.line) + ": hero " + std::to_string(h.id) + " is not in the hero table";
                return false;
            }
            arena.addCompetitionHero(hero);
            built.push_back(hero);
        }
        // Needs a second loop, because each hero is given the full list of its side; inside the
        // first loop the early heroes would miss those built after them.
        for (Data::CHero* hero : built) hero->InitPassive_AddAll_SkillProVal(built);
    }
    return true;
}

// Blocks until the loader's completion has run or the timeout has passed. On a timeout begin()
// fails and the exit code stays kExitBadInput.
bool BattleRunner::enter(std::string* error) {
    // As the enter reply: initialize, then the loader's completion runs onEnterBattle.
    bool entered = false;
    data().initialize();
    // The handler writes to a local variable by reference, so it must not outlive this function.
    EffectManage::CEffectManage::sharedSkillEffectLoad()->setEnterBattleHandler([&entered] {
        data().onEnterBattle();
        entered = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + kEnterTimeout;
    for (;;) {
        // Draining comes before the deadline check, so a completion already queued is still taken
        // even if the time has just run out.
        eng::HandoffQueue::instance().drain();
        if (entered) break;
        if (std::chrono::steady_clock::now() > deadline) {
            *error = "the battle's armature files did not finish loading";
            break;
        }
        // A short pause leaves the processor to the loading work instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Replaces the handler on both outcomes. A late completion would otherwise write to the local
    // flag after this function has returned.
    EffectManage::CEffectManage::sharedSkillEffectLoad()->setEnterBattleHandler(
        [] { data().onEnterBattle(); });
    return entered;
}

// Headless, Down and Move do nothing, and neither does an Up without a point. A Tap without a
// point counts at once, while one with a point must lie above the touch line.
void BattleRunner::act(const BattleCommand& c) {
    using K = BattleCommand::Kind;
    if (options_.screen) {
        actOnScreen(c);
        return;
    }
    // Headless, a touch with a point counts where the screen would tap: above the icon row.
    if ((c.kind == K::Tap || c.kind == K::Up) && c.hasPoint) {
        if (c.y > Battle::CBattleLayer::kTouchLineY) view_.touchTap();
        return;
    }
    switch (c.kind) {
        case K::Tap: view_.touchTap(); break;
        case K::Icon: view_.pressIcon(c.hero); break;
        case K::Qte: view_.hitQte(c.hero, c.value); break;
        case K::Mode: view_.setMode(c.value); break;
        case K::Exit: view_.confirmExit(); break;
        default: break;
    }
}

void BattleRunner::actOnScreen(const BattleCommand& c) {
    using K = BattleCommand::Kind;
    // A command without a point is played at the stage's default field point.
    const eng::Vec2 at = c.hasPoint ? eng::Vec2(c.x, c.y) : ScreenStage::kFieldPoint;
    switch (c.kind) {
        case K::Tap: screen_.tap(at); break;
        case K::Down: screen_.down(at); break;
        case K::Move: screen_.move(at); break;
        case K::Up: screen_.up(at); break;
        case K::Icon: screen_.pressIcon(c.hero); break;
        case K::Qte: screen_.touchMark(c.hero, c.value); break;
        case K::Mode: screen_.setMode(c.value); break;
        case K::Exit: screen_.confirmExit(); break;
        default: break;
    }
}

// Writes a line only when the state differs from the last one noted. It is called between the
// parts of a frame, so a change from 3 to 4 and then to 5 within one frame gives two lines with
// the same frame number, where a single check at the end would show only 5.
void BattleRunner::noteState(TraceWriter& trace) {
    const int state = Front::g_WarFront.GetState();
    if (state != lastState_) {
        trace.state(frame_, state);
        lastState_ = state;
    }
}

// finish() is called even when begin() fails, so the result always comes from there and no hook
// stays installed.
RunResult BattleRunner::run(const RunOptions& o, const Lineup& lineup, const std::vector<BattleCommand>& script,
                            TraceWriter& trace) {
    if (begin(o, lineup, script, trace)) {
        while (step()) {
        }
    }
    return finish();
}

// The trace is kept by pointer and the callbacks capture this runner, so both must stay alive and
// in place until finish().
bool BattleRunner::begin(const RunOptions& o, const Lineup& lineup, const std::vector<BattleCommand>& script,
                         TraceWriter& trace) {
    // A fresh result carries kExitBadInput, so each failure before the first frame needs to set
    // only the error text.
    result_ = RunResult();
    running_ = false;
    options_ = o;
    trace_ = &trace;
    if (!loadAssets(o.assets, &result_.error) || !prepare(o, lineup, &result_.error)) return false;

    frame_ = 0;
    elapsed_ = 0;
    script_ = BattleScriptRunner(script);
    // Taken after prepare(), so the state the battle starts from gives no trace line; only later
    // changes do.
    lastState_ = Front::g_WarFront.GetState();
    ended_ = false;
    endResult_ = 0;
    // The screen installs itself when it enters the root scene; the headless view stands in now.
    if (!o.screen) Battle::SetBattleScreen(&view_);
    // The result is read at the moment the end record passes, because the screen mode may run on
    // for some frames before it reports. The headless mode asks its view instead.
    setBattleEventObserver([this](const Event::strBaseEvent& record) {
        trace_->eventLine(frame_, Event::FormatEvent(record));
        if (record.iType == BET_BattleEnd) {
            ended_ = true;
            endResult_ = Front::g_WarFront.GetResult();
        }
    });
    GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
        trace_->request(frame_, type, id, payload.data(), payload.size());
    });
    // Both overlay hooks below work on the same flag: a waiting request sets it, the battle clears
    // it and can ask whether it is up.
    GameNet::setNetDelayHook([](bool) { g_overlay = true; });
    Data::SetPlayerHooks(&g_playerHooks);
    Battle::SBattleShellHooks hooks;
    hooks.removeNetDelayLayer = [] { g_overlay = false; };
    hooks.netDelayShown = [] { return g_overlay; };
    hooks.connected = [] { return true; };  // every recorded request counts as sent
    // Only the screen mode has a scene to open and close interfaces in; headless, these two hooks
    // stay unset.
    if (o.screen) {
        hooks.openInterface = [](unsigned id) { Game::CRootScene::OpenInterface(id); };
        hooks.releaseInterface = [](unsigned id) { Game::CRootScene::ReleaseInterface(id); };
        screen_.attach([this] { noteState(*trace_); });
    }
    Battle::SetBattleShellHooks(std::move(hooks));
    // Comes after all hooks are in place, so events and requests raised while entering are
    // recorded too, under frame 0.
    running_ = enter(&result_.error);
    return running_;
}

// Once it has returned false, further calls do nothing and return false again.
bool BattleRunner::step() {
    if (!running_) return false;
    TraceWriter& trace = *trace_;
    const float dt = static_cast<float>(options_.step);
    if (options_.screen) return stepScreen(dt);
    // The order of one main-loop pass: hand-offs, the screen's update, then the frame hook's
    // event drain (step 6) and the front with the screen data's tick (step 9).
    if (frame_ > 0) eng::HandoffQueue::instance().drain();
    script_.beforeFrame(options_.step, [this](const BattleCommand& c) { act(c); });
    noteState(trace);
    view_.update(dt);
    noteState(trace);
    loopEventList();
    noteState(trace);
    Front::loopWarProcess(dt);
    Battle::TickUIBattleData(dt);
    noteState(trace);
    // Objects released during the frame are let go here, after the last code of the frame that
    // could still use them.
    eng::AutoreleasePool::instance().drain();
    if (frameHook_) frameHook_(frameContext_, frame_);
    if (view_.battleEnded()) {
        result_.result = view_.endResult();
        result_.stars = Front::g_WarFront.GetWarStartNum();
        trace.end(frame_, result_.result, result_.stars);
        result_.exitCode = kExitEnded;
        running_ = false;
        return false;
    }
    elapsed_ += options_.step;
    // The small tolerance absorbs rounding in the sum: ten steps of 0.1 add up to slightly less
    // than 1.0, and without it a limit of 1 s would run an eleventh frame.
    if (elapsed_ >= options_.maxSeconds - 1e-9) {
        result_.exitCode = kExitTimeOut;
        result_.error = "the battle did not end within " + std::to_string(options_.maxSeconds) + " s of battle time";
        running_ = false;
        return false;
    }
    // Raised only when another frame may follow, so at the end frame_ is still the number of the
    // last frame run.
    ++frame_;
    return true;
}

bool BattleRunner::stepScreen(float dt) {
    TraceWriter& trace = *trace_;
    // The moves are due before the pass; the pass drains the hand-offs, runs the scheduler
    // (the screen's update, actions, armatures) and then the battle's frame steps.
    script_.beforeFrame(options_.step, [this](const BattleCommand& c) { act(c); });
    noteState(trace);
    screen_.frame(dt);
    noteState(trace);
    if (frameHook_) frameHook_(frameContext_, frame_);
    // The prologue's end shows its closing dialogue: the run goes on until it is closed.
    if (ended_ && !(options_.prologue && dialogueShown())) {
        result_.result = endResult_;
        result_.stars = Front::g_WarFront.GetWarStartNum();
        trace.end(frame_, result_.result, result_.stars);
        result_.exitCode = kExitEnded;
        running_ = false;
        return false;
    }
    elapsed_ += options_.step;
    if (elapsed_ >= options_.maxSeconds - 1e-9) {
        result_.exitCode = kExitTimeOut;
        result_.error = "the battle did not end within " + std::to_string(options_.maxSeconds) + " s of battle time";
        running_ = false;
        return false;
    }
    ++frame_;
    return true;
}

RunResult BattleRunner::finish() {
    // Frames count from 0, so a battle that ends in frame 0 reports 1. A run that failed before
    // its first frame reports 0.
    result_.frames = result_.exitCode == kExitBadInput ? 0 : frame_ + 1;
    running_ = false;
    if (options_.screen) {
        // Leaving the scene clears every node the battle added; the next battle enters clean.
        screen_.closeScreen();
        screen_.detach();
    }
    // The callbacks hold pointers to this runner and its trace, so they must be gone before either
    // is destroyed.
    setBattleEventObserver(nullptr);
    GameNet::setNetRequestSink(nullptr);
    GameNet::setNetDelayHook(nullptr);
    Data::SetPlayerHooks(nullptr);
    Battle::SetBattleShellHooks(Battle::SBattleShellHooks());
    Battle::SetBattleScreen(nullptr);
    return result_;
}

// The exit code tells whether the battle ran to its end, not who won: each finished battle gives
// 0, bad input or a failed write gives 2, and a timeout gives 3.
int runCommandLine(const std::vector<std::string>& args) {
    const OptionsParse parsed = parseRunOptions(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "dunmarrow-battle: %s\n(try --help)\n", parsed.error.c_str());
        return kExitBadInput;
    }
    const RunOptions& o = parsed.options;
    if (o.help) {
        std::fputs(runUsage().c_str(), stdout);
        return kExitEnded;
    }
    std::string text;
    if (!readFile(o.lineup, &text)) {
        std::fprintf(stderr, "dunmarrow-battle: cannot read the lineup %s\n", o.lineup.c_str());
        return kExitBadInput;
    }
    const LineupParse lineup = parseLineup(text);
    if (!lineup.ok) {
        std::fprintf(stderr, "dunmarrow-battle: %s:%s\n", o.lineup.c_str(), lineup.error.c_str());
        return kExitBadInput;
    }
    std::vector<BattleCommand> script;
    // The script is optional; without one the battle runs with no player input.
    if (!o.script.empty()) {
        if (!readFile(o.script, &text)) {
            std::fprintf(stderr, "dunmarrow-battle: cannot read the script %s\n", o.script.c_str());
            return kExitBadInput;
        }
        const BattleScriptParse parsedScript = parseBattleScript(text);
        if (!parsedScript.ok) {
            std::fprintf(stderr, "dunmarrow-battle: %s:%s\n", o.script.c_str(), parsedScript.error.c_str());
            return kExitBadInput;
        }
        script = parsedScript.commands;
    }
    // The runner's own console lines (missing configuration or armatures) go to stderr.
    eng::Console::setSink([](const std::string& line) {
        // rfind() with position 0 tests whether the line starts with the prefix; other console
        // lines are dropped, which keeps them out of a trace written to stdout.
        if (line.rfind("battle runner:", 0) == 0) std::fprintf(stderr, "%s\n", line.c_str());
    });
    std::FILE* out = stdout;
    if (!o.trace.empty()) {
        // Opened before the battle, so a path that cannot be written fails at once rather than
        // after the whole run.
        out = std::fopen(o.trace.c_str(), "wb");
        if (!out) {
            std::fprintf(stderr, "dunmarrow-battle: cannot write the trace %s\n", o.trace.c_str());
            return kExitBadInput;
        }
    }
    TraceWriter trace;
    BattleRunner runner;
    const RunResult r = runner.run(o, lineup.lineup, script, trace);
    // Flushed before the exit code is looked at, so a run that timed out still leaves its trace.
    const bool written = trace.flush(out);
    if (out != stdout) std::fclose(out);
    if (r.exitCode == kExitBadInput) {
        std::fprintf(stderr, "dunmarrow-battle: %s\n", r.error.c_str());
        return kExitBadInput;
    }
    if (!written) {
        std::fprintf(stderr, "dunmarrow-battle: writing the trace failed\n");
        return kExitBadInput;
    }
    if (r.exitCode == kExitTimeOut) std::fprintf(stderr, "dunmarrow-battle: %s\n", r.error.c_str());
    return r.exitCode;
}

}  // namespace battlerun
