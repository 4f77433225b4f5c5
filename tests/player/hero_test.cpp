// The hero object against worked numbers: evolution and its skill slots, ShengGe, the level cap,
// deck-wide passives, speed percentages, suits, equipment and partner fates, duplicates turned
// into debris, the attack formulas, the red dots and the sort order.
#include "role_fixture.h"

#include <algorithm>

#include "Config/GameConfig.h"
#include "Data/doc/EquipData.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/Item.h"

namespace roletest {
namespace {

// Hero lines of this file. Families: 1001..1002 (race 1), 2001, 3001 (deck +10 attack), 3101
// (deck +10 attack, +2 a level), 5001 (self passives in skill slots 1 and 2, race 3), 6001 (a
// self speed passive of 20 percent).
struct HeroSpec {
    int id, quality, race, levelLimit;
    float hp, hpGrowth, attack, attackGrowth, defence, defenceGrowth, critRate, critDamage;
    int skills[4];
    int souls;
};
const HeroSpec kHeroLines[] = {
    {1001, 1, 1, 60, 200, 20, 50, 5, 10, 1, 0.1f, 0.5f, {0, 0, 0, 0}, 10},
    {1002, 2, 1, 60, 300, 30, 60, 6, 12, 2, 0.1f, 0.5f, {0, 0, 0, 0}, 10},
    {2001, 1, 2, 60, 100, 10, 40, 4, 8, 1, 0.2f, 0.4f, {0, 0, 0, 0}, 8},
    {3001, 1, 2, 60, 100, 10, 40, 4, 8, 1, 0.2f, 0.4f, {501, 0, 0, 0}, 8},
    {3101, 1, 2, 60, 100, 10, 40, 4, 8, 1, 0.2f, 0.4f, {502, 0, 0, 0}, 8},
    {5001, 1, 3, 80, 1000, 100, 200, 20, 50, 5, 0.1f, 0.5f, {0, 601, 602, 0}, 10},
    {6001, 1, 1, 60, 100, 10, 40, 4, 8, 1, 0.1f, 0.5f, {603, 0, 0, 0}, 10},
};

std::vector<uint8_t> Heroes() {
    tablec::DatWriter w(44);
    for (const HeroSpec& h : kHeroLines) {
        // Captain factor 150 (1.5), line offset quality - 1, speed 1200 (1.2).
        w.i32(h.id).str("hero").str("text").i32(0).i32(h.quality).i32(150).i32(1).i32(h.race).i32(h.levelLimit);
        w.i32(h.quality - 1).i32(0);
        for (int s : h.skills) w.i32(s);
        w.f32(h.hp).f32(h.hpGrowth).f32(h.attack).f32(h.attackGrowth).f32(h.defence).f32(h.defenceGrowth);
        w.f32(h.critRate).f32(h.critDamage).f32(0).f32(0).f32(1200).f32(0).f32(0).f32(0).f32(0).f32(0);
        w.repeatI32(0, 5).i32(0).i32(10).i32(0).i32(0).i32(0).i32(h.souls).i32(30).i32(h.id).endRow();
    }
    return w.bytes();
}

// A passive skill: kind 4, scope 7 (the hero itself) or 9 (the rest of the main deck).
void Passive(tablec::DatWriter& w, int id, int scope, int property, float base, float growth) {
    w.i32(id).str("passive").str("").ints({0, 0, 0}).str("").i32(1).i32(4).i32(0).i32(0).i32(0).i32(scope).i32(property);
    w.f32(base).f32(growth).i32(0).f32(0).f32(0).i32(0).i32(0).f32(0).f32(0).i32(0).i32(0).i32(0).i32(0).repeatI32(0, 5).endRow();
}

std::vector<uint8_t> Skills() {
    tablec::DatWriter w(33);
    Passive(w, 501, 9, 1, 10, 0);    // the deck: attack +10
    Passive(w, 502, 9, 1, 10, 2);    // the deck: attack +10, +2 a level
    Passive(w, 601, 7, 1, 30, 3);    // itself: attack +30, +3 a level
    Passive(w, 602, 7, 0, 100, 10);  // itself: HP +100
    Passive(w, 603, 7, 5, 20, 0);    // itself: speed +20 percent (stored as type 11)
    return w.bytes();
}

// Evolution rows 1..8: coefficients n (HP), n / 2 (attack), 2 (defence), +0.01 critical rate;
// display quality 1 + n / 4, display level n, level needed 10 n.
std::vector<uint8_t> Evolutions() {
    tablec::DatWriter w(8);
    for (int n = 1; n <= 8; ++n)
        w.i32(n).f32(static_cast<float>(n)).f32(n * 0.5f).f32(2).f32(0.01f).i32(1 + n / 4).i32(n).i32(10 * n).endRow();
    return w.bytes();
}

// ShengGe levels 1 and 2: HP, attack and defence percents 10/20/30 and 20/40/60.
std::vector<uint8_t> ShengGe() {
    tablec::DatWriter w(6);
    w.ints({1, 0, 0}).f32(10).f32(20).f32(30).endRow();
    w.ints({2, 0, 0}).f32(20).f32(40).f32(60).endRow();
    return w.bytes();
}

// Pieces: 411..414 one suit in slots 1..4 (attack 10, defence 5, HP 50, HP 50); 421 slot 2 of no
// suit (defence 5).
std::vector<uint8_t> Equipment() {
    tablec::DatWriter w(26);
    const struct { int id, slot, property; float value; } pieces[] = {
        {411, 1, 1, 10}, {412, 2, 2, 5}, {413, 3, 0, 50}, {414, 4, 0, 50}, {421, 2, 2, 5}};
    for (const auto& p : pieces) {
        w.i32(p.id).str("piece").str("").ints({100, 0, 1, 2, p.slot, 0, 0, 0, p.property}).f32(p.value).f32(0).f32(0);
        w.ints({5, 0, 0}).f32(0).i32(0).i32(0).f32(0).i32(0).f32(0).i32(0).f32(0).endRow();
    }
    return w.bytes();
}

// Suit 90 of 411..414: two pieces attack +15, three defence +7, four HP +100 and critical rate +0.05.
std::vector<uint8_t> Suits() {
    tablec::DatWriter w(20);
    w.i32(90).str("suit").ints({411, 412, 413, 414});
    w.i32(0).i32(1).f32(15).str("").i32(0).i32(2).f32(7).str("");
    w.i32(0).i32(0).f32(100).i32(3).f32(0.05f).str("").endRow();
    return w.bytes();
}

// Hero 5001's fates: wearing piece 411 (equipment fate, kind 3) adds 10 percent attack; with
// hero 2001 (partner fate, kind 1, bond 41) 15 percent HP. Hero 6001's: with both 2001 and 1001
// (bond 42) 20 percent attack. Partner fates form only while the player recomputes fates on put.
std::vector<uint8_t> Fates() {
    tablec::DatWriter w(38);
    w.i32(5001).i32(2);
    w.i32(3).i32(77).ints({411, 0, 0}).i32(1).i32(10).str("fate").str("");
    w.i32(1).i32(41).ints({2001, 0, 0}).i32(0).i32(15).str("bond").str("");
    for (int e = 2; e < 4; ++e) w.repeatI32(0, 7).str("").str("");
    w.endRow();
    w.i32(6001).i32(1);
    w.i32(1).i32(42).ints({2001, 1001, 0}).i32(1).i32(20).str("bond").str("");
    for (int e = 1; e < 4; ++e) w.repeatI32(0, 7).str("").str("");
    w.endRow();
    return w.bytes();
}

// Break-through of 1001 takes 25 souls; 1001's race evolving from count 0 takes three of item 301.
std::vector<uint8_t> BreakThrough() {
    tablec::DatWriter w(4);
    w.ints({1001, 0, 0, 25}).endRow();
    return w.bytes();
}
std::vector<uint8_t> EvolutionMaterials() {
    tablec::DatWriter w(19);
    w.ints({1, 1, 1000, 301, 3}).repeatI32(0, 14).endRow();
    return w.bytes();
}

class HeroTest : public RoleTest {
protected:
    void SetUp() override {
        RoleTest::SetUp();
        heroTables = std::make_unique<CGameDataManager>();
        CGameDataManager& t = *heroTables;
        ASSERT_TRUE(Load(t.m_HeroBaseData, Heroes(), "heroes"));
        ASSERT_TRUE(Load(t.m_SkillBaseData, Skills(), "skills"));
        ASSERT_TRUE(Load(t.m_PlayerBaseData, PlayerLevelTable(), "levels"));
        ASSERT_TRUE(Load(t.m_ItemBaseData, ItemTable(), "items"));
        ASSERT_TRUE(Load(t.m_EquipBaseData, Equipment(), "equipment"));
        CEquipCollocationData suits(t.m_EquipBaseData);
        ASSERT_TRUE(Load(suits, Suits(), "suits"));
        ASSERT_TRUE(Load(t.m_EvolutionCoefficientData, Evolutions(), "evolution"));
        ASSERT_TRUE(Load(t.m_ShengGeData, ShengGe(), "shengge"));
        ASSERT_TRUE(Load(t.m_HeroCollocationData, Fates(), "fates"));
        ASSERT_TRUE(Load(t.m_BreakThroughData, BreakThrough(), "break"));
        ASSERT_TRUE(Load(t.m_HeroEvolutionData, EvolutionMaterials(), "materials"));
        GGameDataMgr = heroTables.get();
        g_player.ReloadAllData();
        savedTuPoLevel = g_iLevelLimit[18];
        g_iLevelLimit[18] = 10;
    }
    void TearDown() override {
        g_iLevelLimit[18] = savedTuPoLevel;
        g_iSelectSort = 5;
        RoleTest::TearDown();  // releases the player while these tables still stand
    }
    static GameNet::SSCHero Record(uint16_t heroId, uint64_t uniqueId, uint8_t evo = 0, uint16_t level = 1) {
        GameNet::SSCHero r = HeroRecord(heroId, uniqueId, 0xFFFF, level);
        r.byEvoTimes = evo;
        return r;
    }
    // A hero put into the player, owned by it.
    CHero* Own(const GameNet::SSCHero& record) {
        CHero* h = CHero::ConstructHero(record);
        if (h && !g_player.PutHero(h)) {
            delete h;
            return nullptr;
        }
        return h;
    }
    CEquip* Piece(uint16_t baseId) {
        GameNet::SSCEquip e;
        e.wEquipId = baseId;
        e.qwUniqueId = nextPieceId++;
        CEquip* piece = CEquip::ConstructEquip(&e);
        if (piece && !g_player.PutEquip(piece)) {
            delete piece;
            return nullptr;
        }
        return piece;
    }

    std::unique_ptr<CGameDataManager> heroTables;
    int savedTuPoLevel = 0;
    uint64_t nextPieceId = 900;
};

TEST_F(HeroTest, EvolutionAddsTheFamilysGrowthAndOpensSkillSlotsAtFourAndEight) {
    // Count 4 at level 1: HP 1000 + 100 x (1 + 2 + 3 + 4); attack 200 + 20 x 0.5 x 10 plus the
    // slot-1 passive of 30, now active; defence 50 + 5 x 2 x 4; critical rate 0.1 + 4 x 0.01.
    CHero* four = Own(Record(5001, 1, 4));
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->GetActivateSkillPos(), 1);
    EXPECT_TRUE(four->IsSkillSlotActive(1));
    EXPECT_FALSE(four->IsSkillSlotActive(2));
    EXPECT_FLOAT_EQ(four->GetBattlePropValue(0), 2000.f) << "slot 2's HP passive is not active yet";
    EXPECT_FLOAT_EQ(four->GetBattlePropValue(1), 330.f);
    EXPECT_FLOAT_EQ(four->GetBattlePropValue(2), 90.f);
    EXPECT_NEAR(four->GetBattlePropValue(3), 0.14f, 1e-6f);
    EXPECT_EQ(four->GetEvoQuality(), 2);
    EXPECT_EQ(four->GetEvoShowLvl(), 4);
    EXPECT_EQ(four->GetEvoEhanceLvlLimit(), 50) << "the next row's level";

    const struct {
        int type, n;
        float added;
    } steps[] = {{0, 3, 300}, {1, 3, 30}, {2, 3, 10}, {3, 3, 0.01f}, {4, 3, 0}, {0, 0, 0}, {0, 9, 0}};
    for (const auto& s : steps)
        EXPECT_FLOAT_EQ(four->GetAddedValForEvolution(s.type, s.n), s.added) << s.type << " at " << s.n;
    // A higher quality of the family still grows by the quality-1 row: 20 x 2, not 30 x 2.
    CHero* second = CHero::ConstructPvPHero(Record(1002, 2));
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->GetAddedValForEvolution(0, 2), 40.f);
    delete second;

    // 7 to 8: HP 1000 + 100 x 28 + 800, attack + 20 x 4, and slot 2 opens with its passive at
    // the base value.
    CHero* evolving = CHero::ConstructBreakHero(Record(5001, 4, 7));
    ASSERT_NE(evolving, nullptr);
    EXPECT_FLOAT_EQ(evolving->GetBattlePropValue(0), 3800.f);
    EXPECT_FLOAT_EQ(evolving->GetBattlePropValue(1), 510.f);
    evolving->SetEvoTimes(8);
    EXPECT_EQ(evolving->GetActivateSkillPos(), 2);
    EXPECT_FLOAT_EQ(evolving->GetBattlePropValue(0), 4600.f + 100.f);
    EXPECT_FLOAT_EQ(evolving->GetBattlePropValue(1), 590.f);
    EXPECT_EQ(evolving->GetSkillLvlByPos(2), 1);
    EXPECT_EQ(evolving->GetEvoEhanceLvlLimit(), 80) << "at the last row, its own level";
    EXPECT_FALSE(evolving->IsTheHeroAvailableEvo()) << "the last evolution";
    for (int again : {8, 5}) {
        evolving->SetEvoTimes(again);
        EXPECT_FLOAT_EQ(evolving->GetBattlePropValue(0), 4700.f) << again << " is no step up";
    }
    delete evolving;
}

TEST_F(HeroTest, ShengGeTakesItsPercentOfTheBaseWithoutTheSelfPassives) {
    CHero* hero = Own(Record(1001, 1));  // HP 200, attack 50, defence 10
    ASSERT_NE(hero, nullptr);
    const struct {
        uint16_t level;
        float hp, attack, defence;
    } levels[] = {{1, 20, 10, 3}, {2, 40, 20, 6}, {3, 0, 0, 0}, {0, 0, 0, 0}};
    for (const auto& l : levels) {
        hero->SetShengGeLvl(l.level);
        EXPECT_FLOAT_EQ(hero->GetShengGeBonus(0), l.hp) << l.level;
        EXPECT_FLOAT_EQ(hero->GetShengGeBonus(1), l.attack) << l.level;
        EXPECT_FLOAT_EQ(hero->GetShengGeBonus(2), l.defence) << l.level;
    }
    // A level-up recomputes it: level 11 has HP 200 + 20 x 10.
    hero->SetShengGeLvl(2);
    hero->SetLevel(11);
    EXPECT_FLOAT_EQ(hero->GetShengGeBonus(0), 80.f);
    EXPECT_FLOAT_EQ(hero->GetBattlePropValue(0), 480.f);

    // The slot-1 self passive (attack 30) is left out: (510 - 30) x 20 percent at count 7; at 8
    // the HP passive joins the base and stays out of the bonus too.
    CHero* evolving = CHero::ConstructBreakHero(Record(5001, 2, 7));
    ASSERT_NE(evolving, nullptr);
    evolving->SetShengGeLvl(1);
    EXPECT_FLOAT_EQ(evolving->GetShengGeBonus(0), 380.f);
    EXPECT_FLOAT_EQ(evolving->GetShengGeBonus(1), 96.f);
    evolving->SetEvoTimes(8);
    EXPECT_FLOAT_EQ(evolving->GetShengGeBonus(0), 460.f);
    EXPECT_FLOAT_EQ(evolving->GetShengGeBonus(1), 112.f);
    delete evolving;
}

TEST_F(HeroTest, LevelStopsAtTheRowsLimitAndNeverFalls) {
    CHero* hero = Own(Record(1001, 1));
    ASSERT_NE(hero, nullptr);
    const struct {
        uint16_t set, level;
        float attack;
    } steps[] = {{10, 10, 95}, {5, 10, 95}, {70, 60, 345}, {60, 60, 345}, {61, 60, 345}};
    for (const auto& s : steps) {
        hero->SetLevel(s.set);
        EXPECT_EQ(hero->GetLevel(), s.level) << s.set;
        EXPECT_FLOAT_EQ(hero->GetBattlePropValue(1), s.attack) << s.set;
    }
}

TEST_F(HeroTest, DeckWidePassivesFollowHeroesOnAndOffTheMainDeck) {
    g_player.InitializeActorData(Role());
    CHero* c = PutHeroRecord(2001, 1, 0);
    CHero* a = PutHeroRecord(3001, 2, 1);  // the deck's +10 attack
    CHero* b = PutHeroRecord(1001, 3);
    ASSERT_TRUE(a && b && c);
    g_player.InitPassive_AddAll_SkillProVal();
    EXPECT_FLOAT_EQ(c->GetDeckBonusReceived(1), 10.f);
    EXPECT_FLOAT_EQ(b->GetBattlePropValue(1), 50.f) << "off the deck nothing is received";

    b->SetPos(2, true);
    g_player.ChangeHeroPos(b, 2);
    EXPECT_FLOAT_EQ(b->GetDeckBonusReceived(1), 10.f);
    EXPECT_FLOAT_EQ(b->GetBattlePropValue(1), 60.f);
    EXPECT_FLOAT_EQ(a->GetBattlePropValue(1), 50.f) << "its own passive counts for itself on the deck";

    a->SetPos(kNoPosition, true);
    g_player.ChangeHeroPos(nullptr, 1);
    for (const CHero* h : {a, b, c}) EXPECT_FLOAT_EQ(h->GetDeckBonusReceived(1), 0.f) << h->GetID();
    EXPECT_FLOAT_EQ(a->GetBattlePropValue(1), 40.f);
    EXPECT_FLOAT_EQ(b->GetBattlePropValue(1), 50.f);

    a->SetPos(1, true);
    g_player.ChangeHeroPos(a, 1);
    EXPECT_FLOAT_EQ(b->GetDeckBonusReceived(1), 10.f);
    EXPECT_FLOAT_EQ(c->GetDeckBonusReceived(1), 10.f);
    EXPECT_FLOAT_EQ(a->GetDeckBonusReceived(1), 0.f);
}

TEST_F(HeroTest, SkillLevelUpsAddTheirGrowthToTheHeroOrToTheDeck) {
    // A self passive: attack + 3 x (3 - 1) on top of 330 at evolution 4.
    CHero* self = Own(Record(5001, 1, 4));
    ASSERT_NE(self, nullptr);
    self->SetSkillLvlForLvlUp(1, 3, false);
    EXPECT_EQ(self->GetSkillLvlByPos(1), 3);
    EXPECT_FLOAT_EQ(self->GetBattlePropValue(1), 336.f);
    self->SetSkillLvlForLvlUp(2, 5, false);  // not active yet: only the level moves
    EXPECT_EQ(self->GetSkillLvlByPos(2), 5);
    EXPECT_FLOAT_EQ(self->GetBattlePropValue(0), 2000.f);

    // A deck-wide passive at level 1 gives 10; levels 1 to 4 add 2 x 3 to itself and to the deck.
    g_player.InitializeActorData(Role());
    CHero* mate = PutHeroRecord(2001, 2, 0);
    CHero* leader = PutHeroRecord(3101, 3, 1);
    ASSERT_TRUE(mate && leader);
    g_player.InitPassive_AddAll_SkillProVal();
    EXPECT_FLOAT_EQ(mate->GetDeckBonusReceived(1), 10.f);
    leader->SetSkillLvlForLvlUp(0, 4, false);
    EXPECT_FLOAT_EQ(mate->GetDeckBonusReceived(1), 16.f);
    EXPECT_FLOAT_EQ(leader->GetEffectSkillPropValForAllByType(1), 16.f);
    EXPECT_FLOAT_EQ(leader->GetBattlePropValue(1), 56.f);

    // Off the deck a level-up raises its own value only.
    leader->SetPos(kNoPosition, true);
    g_player.ChangeHeroPos(nullptr, 1);
    EXPECT_FLOAT_EQ(mate->GetDeckBonusReceived(1), 0.f);
    leader->SetSkillLvlForLvlUp(0, 5, false);
    EXPECT_FLOAT_EQ(mate->GetDeckBonusReceived(1), 0.f);
    leader->SetPos(1, true);
    g_player.ChangeHeroPos(leader, 1);
    EXPECT_FLOAT_EQ(mate->GetDeckBonusReceived(1), 18.f);
}

TEST_F(HeroTest, SpeedPercentsDivideTheBaseSpeed) {
    CHero* plain = Own(Record(1001, 1));
    CHero* quick = Own(Record(6001, 2));  // +20 percent
    ASSERT_TRUE(plain && quick);
    EXPECT_FLOAT_EQ(plain->GetBattlePropValue(5), 1.2f);
    EXPECT_FLOAT_EQ(quick->GetBattlePropValue(5), 1.0f);
    EXPECT_FLOAT_EQ(quick->GetBaseBattlePropValue(5), 1.2f);
}

TEST_F(HeroTest, BloodBattleValuesScaleTheFirstFiveTypesAndTheSpeedPercent) {
    CHero* plain = Own(Record(1001, 1));
    CHero* quick = Own(Record(6001, 2));
    ASSERT_TRUE(plain && quick);
    const struct {
        const CHero* hero;
        int type;
        float percent, value;
    } cases[] = {
        {plain, 1, 0.2f, 60},   {plain, 0, -0.5f, 100}, {plain, 3, 1.0f, 0.2f}, {plain, 5, 0.25f, 0.96f},
        {plain, 5, 0.f, 1.2f},  {quick, 5, 0.3f, 0.8f}, {plain, 6, 0.5f, 0},    {plain, 11, 0.5f, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.hero->GetBloodBattleValByTypeAndPercent(c.type, c.percent), c.value)
            << c.hero->GetID() << " type " << c.type << " percent " << c.percent;
}

TEST_F(HeroTest, AttackValuesAreWholeAndAtLeastOne) {
    CHero* hero = Own(Record(1001, 1));  // attack 50, captain factor 1.5
    ASSERT_NE(hero, nullptr);
    const struct {
        float defence, extra, factorA, restraint, factorB;
        int member, captain;
    } cases[] = {
        {20, 10, 0.5f, 1.2f, 0, 84, 126},  // ((10 + 50) x 1.5 - 20) x 1.2
        {0, 0, 0, 1, 0.25f, 62, 93},       // 62.5 and 93.75 cut to whole numbers
        {48, 0, 0, 1, 0, 2, 3},
        {49.5f, 0, 0, 1, 0, 1, 1},         // 0.5 and 0.75: at least 1
        {1000, 0, 0, 1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hero->CalcMemberAtkValue(c.defence, c.extra, c.factorA, c.restraint, c.factorB), c.member) << c.defence;
        EXPECT_EQ(hero->CalcCaptainAtkValue(c.defence, c.extra, c.factorA, c.restraint, c.factorB), c.captain) << c.defence;
    }
}

TEST_F(HeroTest, SuitBonusesNeedThreeWornPiecesWhereverTheyAre) {
    const struct {
        const char* name;
        uint16_t slots[4];  // base id per slot 1..4, 0 empty
        float attack, defence, hp, crit;
    } cases[] = {
        {"two of the suit and one other", {411, 421, 413, 0}, 15, 0, 0, 0},
        {"slots 1 and 4 with the other in 2", {411, 421, 0, 414}, 15, 0, 0, 0},
        {"only the two", {411, 0, 413, 0}, 0, 0, 0, 0},
        {"three of the suit", {411, 412, 413, 0}, 15, 7, 0, 0},
        {"all four", {411, 412, 413, 414}, 15, 7, 100, 0.05f},
        {"one of the suit", {411, 421, 0, 0}, 0, 0, 0, 0},
    };
    uint64_t id = 100;
    for (const auto& c : cases) {
        CHero* hero = Own(Record(1001, id++));
        ASSERT_NE(hero, nullptr) << c.name;
        for (uint16_t base : c.slots)
            if (base) Piece(base)->SetOwner(hero);
        EXPECT_FLOAT_EQ(hero->GetSuitBonus(1), c.attack) << c.name;
        EXPECT_FLOAT_EQ(hero->GetSuitBonus(2), c.defence) << c.name;
        EXPECT_FLOAT_EQ(hero->GetSuitBonus(0), c.hp) << c.name;
        EXPECT_FLOAT_EQ(hero->GetSuitBonus(3), c.crit) << c.name;
        // Taken off again, so the next case's hero of the same family can be built.
        for (int slot = 1; slot <= 4; ++slot)
            if (CEquip* piece = hero->GetEquipByPos(slot)) piece->SetOwner(nullptr);
        EXPECT_FLOAT_EQ(hero->GetSuitBonus(1), 0.f) << c.name;
        ASSERT_TRUE(g_player.DestoryGameObject(hero->GetUniqueID(), ET_HERO, nullptr)) << c.name;
    }

    // Taking one of the two suit pieces off the three removes the bonus.
    CHero* hero = Own(Record(1001, 200));
    ASSERT_NE(hero, nullptr);
    CEquip* first = Piece(411);
    first->SetOwner(hero);
    Piece(421)->SetOwner(hero);
    CEquip* third = Piece(413);
    third->SetOwner(hero);
    EXPECT_FLOAT_EQ(hero->GetSuitBonus(1), 15.f);
    EXPECT_FLOAT_EQ(hero->GetBattlePropValue(1), 50.f + 10.f + 15.f);
    third->SetOwner(nullptr);
    EXPECT_FLOAT_EQ(hero->GetSuitBonus(1), 0.f);
    EXPECT_FLOAT_EQ(hero->GetBattlePropValue(1), 60.f);
}

TEST_F(HeroTest, AnEquipmentFateIsAddedAndBrokenWithThePiece) {
    CHero* hero = Own(Record(5001, 0x0102030405060708ull));  // attack 200
    ASSERT_NE(hero, nullptr);
    CEquip* fated = Piece(411);
    fated->SetOwner(hero);
    EXPECT_TRUE(hero->IsTheYFTypeDone(77));
    EXPECT_FLOAT_EQ(hero->GetFatePercent(1), 10.f);
    EXPECT_FLOAT_EQ(hero->GetShengGeBonus(1), 20.f) << "10 percent of the base attack";
    EXPECT_FLOAT_EQ(hero->GetBattlePropValue(1), 200.f + 20.f + 10.f);
    const std::vector<uint8_t> formed = {1, 1, 77, 0, 8, 7, 6, 5, 4, 3, 2, 1};
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, 4);
    EXPECT_EQ(requests[0].id, 11);
    EXPECT_EQ(requests[0].payload, formed);

    // A piece that is no fate of the hero changes nothing of it.
    Piece(412)->SetOwner(hero);
    EXPECT_EQ(requests.size(), 1u);

    fated->SetOwner(nullptr);
    EXPECT_FALSE(hero->IsTheYFTypeDone(77));
    EXPECT_FLOAT_EQ(hero->GetFatePercent(1), 0.f);
    EXPECT_FLOAT_EQ(hero->GetBattlePropValue(1), 200.f);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].payload, (std::vector<uint8_t>{1, 0, 77, 0, 8, 7, 6, 5, 4, 3, 2, 1}));
}

// A newcomer completes the partner bonds that heroes already owned have with it (Fates()).
TEST_F(HeroTest, ANewHeroCompletesTheBondsOfHeroesAlreadyOwned) {
    CHero* captain = Own(HeroRecord(5001, 1, 0));
    CHero* bench = Own(Record(6001, 2));  // owned, off the deck
    ASSERT_TRUE(captain && bench);
    g_player.SetFateRecalculation(true);  // as after the login's recompute of every hero
    requests.clear();

    CHero* newcomer = g_player.AddNewHero(2001, 3);
    ASSERT_NE(newcomer, nullptr);
    EXPECT_TRUE(captain->IsTheYFTypeDone(41));
    EXPECT_FLOAT_EQ(captain->GetFatePercent(0), 15.f);
    EXPECT_TRUE(newcomer->IsTheYFTypeDone(41)) << "the partner shares the bond";
    EXPECT_FALSE(bench->IsTheYFTypeDone(42)) << "1001 still missing";
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].payload, (std::vector<uint8_t>{2, 1, 41, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}))
        << "the newcomer, then the captain";

    ASSERT_NE(g_player.AddNewHero(1001, 4), nullptr);
    EXPECT_TRUE(bench->IsTheYFTypeDone(42));
    EXPECT_FLOAT_EQ(bench->GetFatePercent(1), 20.f);
    EXPECT_FLOAT_EQ(captain->GetFatePercent(0), 15.f) << "a formed bond is not added twice";
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].payload[2], 42);
}

TEST_F(HeroTest, AnOwnedFamilyTurnsNewHeroesIntoDebris) {
    ASSERT_NE(Own(Record(1001, 1)), nullptr);
    EXPECT_EQ(CHero::ConstructHero(Record(1002, 2)), nullptr);
    const CDebrisItem* debris = g_player.GetTheDebrisForIdAndType(kDebrisHero, 1001);
    ASSERT_NE(debris, nullptr) << "the family's debris, under its first id";
    EXPECT_EQ(debris->GetPileNum(), 10);
    EXPECT_EQ(CHero::ConstructHero(Record(1001, 3)), nullptr);
    EXPECT_EQ(debris->GetPileNum(), 20);

    // By id: debris once the opening animation is over, a hero while it still runs.
    EXPECT_EQ(CHero::ConstructHero(1002, 4), nullptr);
    EXPECT_EQ(debris->GetPileNum(), 30);
    hooks.animationState = 0;
    CHero* during = CHero::ConstructHero(1002, 5);
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(during->GetUniqueID(), 5u);
    delete during;
    // Another family, and the looks-only builds, make heroes.
    CHero* other = CHero::ConstructHero(Record(2001, 6));
    ASSERT_NE(other, nullptr);
    delete other;
    CHero* arena = CHero::ConstructPvPHero(Record(1002, 7));
    ASSERT_NE(arena, nullptr);
    delete arena;
    EXPECT_EQ(debris->GetPileNum(), 30);
}

TEST_F(HeroTest, RedDotsForTrainingTheHero) {
    GameNet::_SSCPlayerData role = Role(10);
    role.dwSkillPoints = 5;
    g_player.InitializeActorData(role);
    CHero* low = Own(Record(1001, 1, 0, 5));    // race 1: three of item 301 from level 10
    CHero* skilled = Own(Record(5001, 2, 4, 5));  // slot 1 active at skill level 1
    CHero* peer = Own(Record(2001, 3, 0, 10));    // no break-through row, no materials
    ASSERT_TRUE(low && skilled && peer);

    EXPECT_TRUE(low->IsTheHeroAvailableEhance());
    EXPECT_FALSE(peer->IsTheHeroAvailableEhance()) << "at the player's level";
    EXPECT_TRUE(skilled->IsTheHeroAvailableSkillLvlUp());
    EXPECT_FALSE(low->IsTheHeroAvailableSkillLvlUp()) << "no skill rows";
    EXPECT_TRUE(peer->IsTheHeroAvailableEvo()) << "no material row";
    EXPECT_FALSE(low->IsTheHeroAvailableEvo()) << "below the level the next evolution needs";

    // Break-through: 25 souls of the family, from the player's level 10.
    EXPECT_FALSE(low->IsTheHeroAvailableTuPo());
    GameNet::SSAwardItem souls;
    souls.byKind = kDebrisHero;
    souls.wId = 1001;
    souls.dwCount = 24;
    CDebrisItem::CreateDebrisByAward(souls);
    EXPECT_FALSE(low->IsTheHeroAvailableTuPo());
    EXPECT_FALSE(low->IsTheHeroAvailablePeiYang()) << "off the deck only a break-through counts";
    souls.dwCount = 1;
    CDebrisItem::CreateDebrisByAward(souls);
    EXPECT_TRUE(low->IsTheHeroAvailableTuPo());
    EXPECT_TRUE(low->IsTheHeroAvailablePeiYang());
    EXPECT_FALSE(peer->IsTheHeroAvailableTuPo());
    EXPECT_TRUE(g_player.GetBag().IsThereOneHeroAvailableToPeiYang());
    g_iLevelLimit[18] = 11;
    EXPECT_FALSE(low->IsTheHeroAvailableTuPo()) << "below the unlock level";

    // Evolution materials: two of three are not enough.
    low->SetLevel(10);
    ASSERT_NE(g_player.AddNewItem(301, 50, 2), nullptr);
    EXPECT_FALSE(low->IsTheHeroAvailableEvo());
    g_player.AddNewItem(301, 51, 1);
    EXPECT_TRUE(low->IsTheHeroAvailableEvo());

    // On a deck position the other dots count as well.
    EXPECT_FALSE(skilled->IsTheHeroAvailablePeiYang()) << "off the deck";
    skilled->SetPos(3, false);
    EXPECT_TRUE(skilled->IsTheHeroAvailablePeiYang());
    role.dwSkillPoints = 0;
    g_player.InitializeActorData(role);
    EXPECT_FALSE(skilled->IsTheHeroAvailableSkillLvlUp());
    EXPECT_TRUE(skilled->IsTheHeroAvailablePeiYang()) << "still below the player's level";
}

TEST_F(HeroTest, SortPutsTheBenchFirstThenByStrength) {
    CHero* captain = Own(Record(1001, 1));
    CHero* onDeck = Own(Record(2001, 2));
    CHero* weak = Own(Record(3001, 3));
    CHero* strong = Own(Record(5001, 4));
    ASSERT_TRUE(captain && onDeck && weak && strong);
    captain->SetPos(0, false);
    onDeck->SetPos(3, false);
    for (CHero* h : {captain, onDeck, weak, strong}) h->CalcAsceSortProp();
    EXPECT_EQ(captain->GetSortClass(), 0);
    EXPECT_EQ(onDeck->GetSortClass(), 1);
    EXPECT_EQ(weak->GetSortClass(), 2);
    ASSERT_LT(weak->GetSortStrength(), strong->GetSortStrength());

    const struct {
        int order;
        std::vector<CHero*> sorted;
    } orders[] = {{5, {weak, strong, onDeck, captain}}, {6, {strong, weak, onDeck, captain}}};
    for (const auto& o : orders) {
        g_iSelectSort = o.order;
        std::vector<CHero*> list = {captain, strong, onDeck, weak};
        std::sort(list.begin(), list.end(), CompareDeckHero);
        EXPECT_EQ(list, o.sorted) << o.order;
    }
    g_iSelectSort = 7;  // no order within a class
    EXPECT_FALSE(CompareDeckHero(weak, strong));
    EXPECT_FALSE(CompareDeckHero(strong, weak));
    EXPECT_TRUE(CompareDeckHero(weak, onDeck));
}

}  // namespace
}  // namespace roletest
