/*
 * Builds a small set of game tables in memory and brackets each test with a known battle state.
 * Row specs become table rows through LoadTables, which publishes its manager as the global one,
 * and the placing helpers or a deck and stage start then put fighters from those rows on the
 * field. Frame and the drain helpers move the event queue, whose events, requests and shell calls
 * end up in vectors on the fixture for tests to read. SetUp installs lambdas that hold the
 * fixture's address, so TearDown has to take them out again before the fixture dies.
 */
#include "battle_fixture.h"

#include <cstring>

#include "Data/doc/SkillData.h"
#include "Data/role/PlayerHooks.h"
#include "UI/Seams/PopupRegistry.h"

namespace battletest {

// Each row has id 30001 plus its index and keeps the HeroSpec defaults for whatever is not set
// here, so a test picks a trait by picking an id. Changing a default in the spec moves the
// expected numbers of many tests at once.
std::vector<HeroSpec> DefaultHeroes() {
    std::vector<HeroSpec> h(10);
    h[9].id = 30010;
    h[0].id = 30001;
    h[1].id = 30002;
    h[1].damageRate = 1.0f;
    h[2].id = 30003;
    h[2].critRate = 1.0f;
    h[3].id = 30004;
    h[3].skills[0] = 1301;
    h[3].skills[1] = 1302;
    h[4].id = 30005;
    h[4].hp = 10000;
    // The other two slots are zero by default, so 30005 has no skill at all. With its 10000 HP it
    // serves as the target of the heal tests.
    h[4].skills[0] = h[4].skills[1] = 0;
    h[5].id = 30006;
    h[5].skills[1] = 1102;
    h[6].id = 30007;
    h[6].skills[2] = 1401;
    h[6].skills[3] = 1402;
    h[7].id = 30008;
    h[7].skills[2] = 1403;
    h[8].id = 30009;
    h[8].skills[1] = 1104;  // a common skill that buffs one random back-row enemy it hits
    return h;
}

std::vector<MonsterSpec> DefaultMonsters() {
    std::vector<MonsterSpec> m(10);
    // Ids follow the index, 50001 to 50010. Both the picture id and the wave groups in LoadTables
    // are built on these values.
    for (size_t i = 0; i < m.size(); ++i) m[i].id = 50001 + static_cast<int>(i);
    m[1].race = 1;
    m[2].race = 3;
    m[3].defence = 1000;
    // A certain block that takes off 0.4 of the hit: 480 becomes 288.
    m[4].blockChance = 1.0f;
    m[4].blockValue = 0.4f;
    m[5].antiCrit = 1.0f;
    m[6].race = 3;
    m[7].race = 3;
    m[7].critRate = 1.0f;
    m[7].critDamage = 0.5f;
    m[8].race = 3;
    m[8].skills[1] = 1103;
    m[9].skills[0] = 1105;  // a charged common attack
    return m;
}

// One spec object is often changed and pushed again as a copy, so a row inherits whatever the
// previous push of that object left in it. Inserting a row in the middle can therefore change the
// rows after it.
std::vector<SkillSpec> DefaultSkills() {
    std::vector<SkillSpec> s;
    SkillSpec common;
    common.id = 1001;
    s.push_back(common);
    SkillSpec skill;
    skill.id = 1101;
    skill.effectBase = 100;
    skill.effectGrowth = 10;
    skill.attackEffect = 2000;
    s.push_back(skill);
    skill.id = 1201;
    s.push_back(skill);
    // Only the id and the hit count change, so 1102 keeps the effect base 100, growth 10 and
    // attack effect 2000 of 1101.
    skill.id = 1102;
    skill.hits = 3;
    s.push_back(skill);
    SkillSpec monsterSkill;
    monsterSkill.id = 1103;
    monsterSkill.effectBase = 50;
    monsterSkill.effectGrowth = 5;
    s.push_back(monsterSkill);
    SkillSpec backRow;
    backRow.id = 1104;
    backRow.target = 5;
    backRow.buffType = 1;
    backRow.buffTarget = 5;
    backRow.buffBase = 10;
    backRow.buffGrowth = 2;
    backRow.buffDurationMs = 3000;
    backRow.buffDurationGrowthMs = 500;
    s.push_back(backRow);
    SkillSpec charged;
    charged.id = 1105;
    charged.castType = 2;
    charged.chargeMs = 2000;
    s.push_back(charged);
    SkillSpec heal;
    heal.id = 1301;
    heal.kind = 2;
    heal.target = 9;
    heal.effectBase = 200;
    heal.effectGrowth = 20;
    s.push_back(heal);
    heal.id = 1302;
    s.push_back(heal);
    SkillSpec passive;
    passive.id = 1401;
    passive.kind = 4;
    passive.target = 2;
    passive.passiveProperty = 0;
    passive.passiveBase = 500;
    s.push_back(passive);
    passive.id = 1402;
    passive.passiveProperty = 5;
    passive.passiveBase = 25;
    s.push_back(passive);
    // Property 5 is carried over from 1402, which makes 1403 the same passive with the opposite
    // sign, -25 against 25.
    passive.id = 1403;
    passive.passiveBase = -25;
    s.push_back(passive);
    return s;
}

// Turns the attack request into a running effect on the battle data with a delay of 0, so the next
// battle data tick can deliver the hit. An effect id with no row in the table keeps cast type 0.
void TestScreen::playAttackEffect(const Event::strAttackEffectEvent& e) {
    int castType = 0;
    if (SSkillEffectData* row = GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(e.iEffectId)) castType = row->iCastType;
    Battle::CBattleLayerData::SharedBattleBaseData()->pushInEventList(std::make_unique<Battle::strAttackEffectUIEvent>(
        e.iAttacker, e.sTargets, e.iAttackKind, e.iEffectId, castType, e.fSpeed, 0.f));
}

void TestScreen::Tap(const Event::strTapEffectUIEvent& e) {
    Battle::CBattleLayerData::SharedBattleBaseData()->pushInEventList(
        std::make_unique<Battle::strAttackEffectUIEvent>(e.iCaptain, e.iTarget, 0.f));
}

// Answers the action with its callback event straight away, passing on both the damage targets and
// the buff targets, so that the rage skill goes on without an animation to wait for.
void TestScreen::playCaptainRageSkillAction(const Event::strCaptainRageSkillActionUIEvent& e) {
    const Event::strTargetLists& t = e.sTargets;
    Event::generaterEffectCallBackEvent(e.iAttacker, t.aiTargets, t.iTargetNum, t.aiBuffTargets, t.iBuffTargetNum,
                                        e.iAttackKind, 0);
}

// A line matches if it is exactly the prefix, for an event without fields, or if a space follows
// the prefix. The space keeps of(4) from picking up "E40 ...".
std::vector<std::string> EventLog::of(int type) const {
    const std::string prefix = "E" + std::to_string(type);
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l == prefix || l.compare(0, prefix.size() + 1, prefix + " ") == 0) out.push_back(l);
    return out;
}

namespace {

bool Load(CProperty& table, const tablec::DatWriter& w, const char* name) {
    // The local vector keeps the bytes alive through the load and makes the pointer and the size
    // come from the same buffer.
    const std::vector<uint8_t> bytes = w.bytes();
    return table.LoadContentFromMemory(bytes.data(), bytes.size(), name);
}

// Writes one stage row by position, so the order of the calls is the layout. The row comes to 2 +
// 12 + 6 + 2 + 60 + 60 + 4 + 14 = 160 values, the number the missions' writer is made with. At
// most ten groups fit, since the count is written from the list but only ten slots follow.
void WriteMission(tablec::DatWriter& w, int id, std::vector<int> groups) {
    w.i32(id).str("stage").ints({1, 0, 0, 1, 0, 0, 6, 10, 0, 0, 0, 0});
    w.f32(1).f32(1).f32(1).f32(1).f32(1).f32(1).ints({0, static_cast<int>(groups.size())});
    for (int i = 0; i < 10; ++i) {
        // Slots past the end of the list are still written, with group 0, so that later columns
        // stay in place.
        const int group = i < static_cast<int>(groups.size()) ? groups[static_cast<size_t>(i)] : 0;
        w.i32(group).f32(1).i32(0).f32(1).ints({0, 0});
    }
    for (int i = 0; i < 10; ++i) w.i32(0).f32(0).i32(0).f32(0).ints({0, 0});
    w.ints({0, 0, 0, 0});
    for (int i = 0; i < 7; ++i) w.ints({0, 0});
    w.endRow();
}

}  // namespace

// Replaces the whole manager, so row pointers taken from an earlier load are dead afterwards:
// change the specs and reload before placing fighters. Publishing comes last, once each table has
// been asserted to load.
void BattleTest::LoadTables() {
    m_tables = std::make_unique<CGameDataManager>();
    CGameDataManager& t = *m_tables;

    tablec::DatWriter h(44);
    for (const HeroSpec& s : heroes) {
        // The picture id is the hero id less 30000, so 30006 gets 6. The bench and skeleton tests
        // count these ids.
        h.i32(s.id).str("hero").str("text").i32(0).i32(1).i32(150).i32(s.id - 30000).i32(s.race).i32(100).i32(0).i32(0);
        h.i32(s.skills[0]).i32(s.skills[1]).i32(s.skills[2]).i32(s.skills[3]);
        h.f32(s.hp).f32(0).f32(s.attack).f32(0).f32(s.defence).f32(0);
        h.f32(s.critRate).f32(s.critDamage).f32(0).f32(0).f32(s.speedMs).f32(0);
        h.f32(s.antiCrit).f32(s.blockChance).f32(s.blockValue).f32(s.damageRate);
        h.repeatI32(0, 5).i32(0).i32(s.ragePerSecond).i32(2000).i32(137).i32(40).i32(10).i32(0).i32(0).endRow();
    }
    ASSERT_TRUE(Load(t.m_HeroBaseData, h, "heroes"));

    tablec::DatWriter k(33);
    for (const SkillSpec& s : skills) {
        k.i32(s.id).str("skill").str("").ints({0, 0, 0}).str("").i32(1).i32(s.kind).i32(s.castType);
        k.ints({s.chargeMs, s.cooldownMs, s.target, s.passiveProperty}).f32(s.passiveBase).f32(s.passiveGrowth);
        k.i32(s.hits).f32(s.effectBase).f32(s.effectGrowth).ints({s.buffType, s.buffTarget}).f32(s.buffBase).f32(s.buffGrowth);
        k.ints({s.buffDurationMs, s.buffDurationGrowthMs, s.attackEffect, s.hitEffect}).repeatI32(0, 5).endRow();
    }
    ASSERT_TRUE(Load(t.m_SkillBaseData, k, "skills"));

    tablec::DatWriter m(29);
    for (const MonsterSpec& s : monsters) {
        // The picture id is the monster id less 50000 plus 100, so 50001 gets 101, clear of the
        // hero pictures.
        m.i32(s.id).str("monster").ints({s.id - 50000 + 100, s.race, s.skills[0], s.skills[1], s.skills[2]});
        m.f32(s.hp).f32(0).f32(s.attack).f32(s.attackGrowth).f32(s.defence).f32(s.defenceGrowth).f32(s.critRate);
        m.f32(s.critDamage).f32(0).f32(0).f32(s.speedMs).f32(0).f32(s.antiCrit).f32(s.blockChance).f32(s.blockValue);
        m.f32(s.damageRate).ints({s.ragePerSecond, s.killRage, s.startRage, 9, 0, 0}).endRow();
    }
    ASSERT_TRUE(Load(t.m_MonsterBaseData, m, "monsters"));

    tablec::DatWriter g(23);
    // One monster each in 6001 and 6002, and none in 6003, which is what makes an empty wave.
    const int groups[][2] = {{6001, 50001}, {6002, 50002}, {6003, 0}};
    for (const auto& group : groups) {
        g.i32(group[0]).i32(group[1]).f32(1);
        // Starts at 1 because the first of the eleven monster slots is written on the line before
        // the loop.
        for (int i = 1; i < 11; ++i) g.i32(0).f32(0);
        g.endRow();
    }
    ASSERT_TRUE(Load(t.m_MonsterGroupData, g, "groups"));

    tablec::DatWriter s(160);
    // 10101 has two waves, 10102 one empty wave, 10103 an empty wave followed by a monster, and
    // 10201 a single monster wave.
    WriteMission(s, 10101, {6001, 6002});
    WriteMission(s, 10102, {6003});
    WriteMission(s, 10103, {6003, 6001});
    WriteMission(s, 10201, {6001});
    ASSERT_TRUE(Load(t.m_MissionBaseData, s, "missions"));

    // Chapters 101 (10101..10103, elite 19101) and 102 (10201, elite 19201), big chapter 1.
    tablec::DatWriter c(15);
    c.ints({101, 1}).str("chapter").ints({0, 0, 0}).ints({10101, 10102, 10103, 0, 0, 0, 0, 0, 0}).i32(19101).endRow();
    c.ints({102, 1}).str("chapter").ints({0, 0, 0}).ints({10201, 0, 0, 0, 0, 0, 0, 0, 0}).i32(19201).endRow();
    ASSERT_TRUE(Load(t.m_ChapterBaseData, c, "chapters"));

    // Level 1 names a captain shield of 300, level 2 none (1000 by default).
    tablec::DatWriter l(21);
    for (int level = 1; level <= 2; ++level)
        l.i32(level).i32(100).i32(100).ints({0, 0, 0, 0, 0, 0}).i32(20).i32(5).i32(0).i32(level == 1 ? 300 : 0)
            .repeatI32(0, 3).repeatI32(0, 5).endRow();
    ASSERT_TRUE(Load(t.m_PlayerBaseData, l, "levels"));

    tablec::DatWriter e(6);
    // These are the tap, hit and attack effect ids that the hero rows point at.
    for (int id : {40, 137, 2000}) e.i32(id).i32(1).str("").str("").str("jntx_test.ExportJson").i32(5).endRow();
    ASSERT_TRUE(Load(t.m_SkillEffectData, e, "effects"));
    t.MarkLoaded();
    GGameDataMgr = m_tables.get();
}

void BattleTest::SetUp() {
    // Has to be saved before LoadTables, which overwrites the global pointer.
    m_previous = GGameDataMgr;
    eng::Console::setSink([this](const std::string& line) { m_console.push_back(line); });
    LoadTables();
    // Copied by value, so a test that changes effectTotalTime after SetUp does not change what the
    // measurer returns.
    const float total = effectTotalTime;
    CSkillEffectData::SetTimeMeasurer([total](const char*) { return total; });
    Data::g_player.ReloadAllData();
    g_iPVEOrPVP = 1;
    g_GuideId = 65530;
    g_iMissionID = 10101;
    g_iActID = 0;
    data().SetBattleType(Battle::BPT_Checkpoint);
    data().SetAutoMode(Battle::BAM_Manual);
    data().releaseData();
    front().StopBattle();
    // Events left from an earlier test go before the observer is installed, otherwise they would
    // show up in this test's log.
    clearBattleEventList();
    Event::clearShadeEventList();
    battle::initializeEventFunction();
    setBattleEventObserver([this](const Event::strBaseEvent& e) { events.lines.push_back(Event::FormatEvent(e)); });
    GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
        requests.push_back({type, id, payload});
    });
    // The two state hooks read the fixture's flags at the time of the call, so a test can flip
    // netDelayShown or connected halfway through.
    Battle::SBattleShellHooks hooks;
    hooks.removeNetDelayLayer = [this] { shell.push_back("remove overlay"); };
    hooks.closeWarOverLayer = [this] { shell.push_back("close win"); };
    hooks.openInterface = [this](unsigned id) { shell.push_back("open " + std::to_string(id)); };
    hooks.releaseInterface = [this](unsigned id) { shell.push_back("release " + std::to_string(id)); };
    hooks.showSystemTips = [this](const char* text) { shell.push_back(std::string("tip ") + text); };
    hooks.netDelayShown = [this] { return netDelayShown; };
    hooks.connected = [this] { return connected; };
    hooks.playEffect = [this](int id) { sounds.push_back(id); };
    Battle::SetBattleShellHooks(hooks);
    Battle::SetBattleScreen(&screen);
    GameNet::setNetDelayHook([this](bool) { shell.push_back("overlay"); });
    RegisterPopupFactory(Battle::kBattleWinPopup, [this](const std::any&) { shell.push_back("win screen"); });
    RegisterPopupFactory(Battle::kBattleFailPopup, [this](const std::any&) { shell.push_back("fail screen"); });
    // The arena writes into the same vector as the hooks, which keeps the order between its calls
    // and the popups for ArenaResult to compare.
    arena.shell = &shell;
    Battle::g_pCompetitionLayer = &arena;
    // A fixed seed gives each test the same random sequence whatever ran before it.
    Random::Seed(1);
}

void BattleTest::TearDown() {
    front().StopBattle();
    front().SetState(Front::WFS_Init);
    data().releaseData();
    clearBattleEventList();
    Event::clearShadeEventList();
    buff::clearBuffList();
    setBattleEventObserver(nullptr);
    GameNet::setNetRequestSink(nullptr);
    GameNet::setNetDelayHook(nullptr);
    Battle::SetBattleShellHooks({});
    Battle::SetBattleScreen(nullptr);
    RegisterPopupFactory(Battle::kBattleWinPopup, nullptr);
    RegisterPopupFactory(Battle::kBattleFailPopup, nullptr);
    Battle::g_pCompetitionLayer = nullptr;
    Battle::g_pPlotLayerOpener = nullptr;
    CSkillEffectData::SetTimeMeasurer(nullptr);
    // The player holds plain pointers to heroes that m_heroes owns, so all 18 positions are
    // emptied before m_heroes is cleared.
    for (unsigned short p = 0; p < 18; ++p) Data::g_player.ChangeHeroPos(nullptr, p);
    Data::g_player.ReloadAllData();
    m_heroes.clear();
    // Restored while m_tables is still alive, so the global never points at a destroyed manager.
    GGameDataMgr = m_previous;
    eng::Console::setSink(nullptr);
}

std::string BattleTest::console() const {
    std::string all;
    for (const std::string& l : m_console) all += l + "\n";
    return all;
}

Data::CHero* BattleTest::MakeHero(int id, int level, int evo) {
    // The instance id is one more than the number of heroes held, so heroes made in the same test
    // get different ids.
    Data::CHero* hero = Data::CHero::ConstructHero(id, static_cast<uint64_t>(m_heroes.size() + 1));
    EXPECT_NE(hero, nullptr) << id;
    if (!hero) return nullptr;
    if (evo > 0) hero->SetEvoTimes(evo);
    // The level goes to the four skill slots, not to the hero itself. At level 5, skill 1101 adds
    // 100 + 10 × 4 = 140.
    if (level > 1)
        for (int slot = 0; slot < 4; ++slot) hero->SetSkillLvlForLvlUp(slot, static_cast<uint16_t>(level), false);
    m_heroes.emplace_back(hero);
    return hero;
}

Hero::CHeroInWar& BattleTest::PlaceHero(int index, int id, int level, int evo) {
    front().SetState(Front::WFS_Fighting);
    Hero::CHeroInWar& h = fighter(index);
    // A positive index is a slot on the own side, and the rest go to the enemy side.
    if (index > 0) h.initializeHero(MakeHero(id, level, evo), 0);
    else h.initializeEnemyHero(MakeHero(id, level, evo), 0);
    return h;
}

Hero::CHeroInWar& BattleTest::PlaceMonster(int index, int id, float attackLevel, float hpLevel, float defenceLevel) {
    front().SetState(Front::WFS_Fighting);
    // The array order is attack, HP, defence. An attack level of 3 gives 300 + 20 × 2 = 340
    // attack.
    const float levels[3] = {attackLevel, hpLevel, defenceLevel};
    Hero::CHeroInWar& h = fighter(index);
    h.initializeMonster(GGameDataMgr->m_MonsterBaseData.GetMonsterBaseByID(id), levels);
    return h;
}

void BattleTest::GiveBuff(int index, int type, float value, float duration) {
    auto* b = new buff::strBuff(type, value, duration);
    fighter(index).HandleBuff(b);
    // Frees the buff only if HandleBuff left nobody holding a reference to it. A kept buff must
    // not be deleted here.
    if (b->isZeroReference()) delete b;
}

// The drain runs first, so an event pushed by the front or by the tick waits for the next frame or
// an explicit Drain.
void BattleTest::Frame(float dt) {
    loopEventList();
    Front::loopWarProcess(dt);
    Battle::TickUIBattleData(dt);
}

void BattleTest::DrainAll(int n) {
    // A handler can push further events while the queue drains, hence the repeated passes. The cap
    // ends a chain that keeps feeding itself.
    for (int i = 0; i < n && battleEventCount() > 0; ++i) loopEventList();
}

void BattleTest::SetDeck(const std::vector<std::pair<int, int>>& positionAndId) {
    for (const auto& p : positionAndId) {
        Data::CHero* hero = MakeHero(p.second);
        // The position is stored twice, on the hero and in the player's deck, and the two must
        // agree.
        hero->SetPos(static_cast<uint16_t>(p.first), false);
        Data::g_player.ChangeHeroPos(hero, static_cast<unsigned short>(p.first));
    }
}

void BattleTest::StartStage(int missionId, int kind) {
    // Initialize takes no arguments, so the stage, the mode and the battle kind have to be in
    // place before it is called.
    g_iMissionID = missionId;
    g_iPVEOrPVP = 1;
    data().SetBattleType(kind);
    front().Initialize();
}

bool BattleTest::RunUntilState(int state, float seconds) {
    // The limit counts simulated time in steps of 1/60 second, so 2 seconds is about 120 frames.
    // The state is checked after a frame, so one frame runs even if the front is already there,
    // and a limit of 0 returns false without running any.
    for (float t = 0; t < seconds; t += 1.f / 60.f) {
        Frame();
        if (front().GetState() == state) return true;
    }
    return false;
}

}  // namespace battletest
