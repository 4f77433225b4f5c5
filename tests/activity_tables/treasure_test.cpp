// Mysterious treasure: the countdown, the explorer rules and server box numbers.
#include "activity_support.h"

#include "Data/doc/MyseriousTreasureData.h"

using namespace activitytest;

namespace {

// Declared ahead because the explorer test uses it before its definition at the end; both unnamed
// namespaces are the same one within this source.
void HeroRow(tablec::DatWriter& w, unsigned id, int race);

class Treasure : public Data2Fixture {
protected:
    void SetUp() override {
        Data2Fixture::SetUp();
        ui = CMyseriousTreasureUIData::getInstance();
        ui->ReleaseLoginData();
        tablec::DatWriter w(39);
        for (int box = 0; box < 6; ++box) {  // a sixth row is not read
            // The fourth column is the level that opens the box: 0, 10, 20, 30, 40, and 50 for the
            // surplus row. Ids run from 900, so the box at index 2 has base id 902.
            w.i32(900 + box).str("box").str("desc").i32(10 * box).i32(4).i32(70001).repeatI32(0, 33).endRow();
        }
        ASSERT_TRUE(Load(mgr().m_MyseriousTreasureBaseData, w));
    }
    void TearDown() override {
        ui->ReleaseLoginData();
        Data2Fixture::TearDown();
    }
    // Feeds a box in through the same call a server record takes. Server numbers start at 1 and
    // getBox indices at 0, so Box(1, ...) is read back as getBox(0).
    void Box(uint8_t number, uint8_t state, uint32_t seconds, uint8_t kind = 0) {
        GameNet::_STreasureBox b{};
        b.cBoxId = number;
        b.cState = state;
        b.dwLeftTime = seconds;
        b.cKind = kind;
        ui->initTreasureBoxFromServer(&b);
    }
    CMyseriousTreasureUIData* ui = nullptr;
};

}  // namespace

TEST_F(Treasure, CountdownStepsOncePerAccumulatedSecond) {
    struct Case {
        float dt;
        int frames;
        uint32_t start;
        uint32_t left;
        int state;
    };
    // Frame times add up until they reach a second, then one step is taken and the sum starts
    // again from zero. Four frames of 0.6 give 0.6, 1.2 (step), 0.6, 1.2 (step), so 3 becomes 1.
    // State 4 is set by the step that reaches zero, which is why a box already at zero keeps its
    // state.
    const Case cases[] = {
        {1.0f, 3, 3, 0, 4},   // three whole seconds: finished
        {0.6f, 2, 3, 2, 1},   // 0.6 + 0.6 steps once, the fraction is dropped
        {0.6f, 4, 3, 1, 1},
        {0.6f, 6, 3, 0, 4},
        {0.5f, 1, 3, 3, 1},
        {2.5f, 1, 3, 2, 1},   // a long frame is still one step
        {1.0f, 5, 0, 0, 1},   // nothing left: the state stays
    };
    for (const Case& c : cases) {
        ui->ReleaseLoginData();
        Box(1, 1, c.start);
        for (int f = 0; f < c.frames; ++f) TickTreasureCDTime(c.dt);
        EXPECT_EQ(ui->getBox(0)->dwLeftTime, c.left) << c.dt << " x" << c.frames;
        EXPECT_EQ(ui->getBox(0)->cState, c.state) << c.dt << " x" << c.frames;
    }
}

TEST_F(Treasure, ServerBoxNumbersOutsideOneToFiveAreIgnored) {
    // The number less one is the index, so 0 would land before the first box and 6 behind the
    // last.
    Box(0, 1, 10);
    Box(6, 1, 10);
    Box(255, 1, 10);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ui->getBox(i)->dwLeftTime, 0u);
    Box(5, 0, 10);
    EXPECT_EQ(ui->getBox(4)->dwLeftTime, 10u);
    EXPECT_EQ(ui->getBox(5), nullptr);

    GameNet::_STreasuryEventLog log{};
    log.dwTime = 1;
    // Logs are pushed by server number, but the selection below is by index: number 5 and index 4
    // are the same box.
    EXPECT_FALSE(ui->PushLogData(0, log));
    EXPECT_FALSE(ui->PushLogData(6, log));
    EXPECT_TRUE(ui->PushLogData(5, log));
    log.dwTime = 2;
    EXPECT_TRUE(ui->PushLogData(5, log));
    ui->setSelectBox(4);
    // A refused selection keeps the previous one, so the logs read next are still those of index
    // 4.
    ui->setSelectBox(9);  // refused
    const auto logs = ui->getSelectTreasuryEventLog();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].dwTime, 2u);  // newest first
    ui->ReleaseSelectTreasuryLog();
    EXPECT_TRUE(ui->getSelectTreasuryEventLog().empty());
}

TEST_F(Treasure, BoxesOpenByLevelAndFinishWithTheirKind) {
    player.level = 25;
    ui->initOpenTreasureBoxInfo();
    // Level 25 reaches the opening levels 0, 10 and 20 but not 30.
    const int expected[5] = {1, 1, 1, 0, 0};  // open levels 0, 10, 20, 30, 40
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ui->getBox(i)->cState, expected[i]) << i;
    ui->setSelectBox(2);
    EXPECT_EQ(ui->getSelectBoxBaseDataID(), 902);
    ui->setSelectBoxReceiveFinsh(6);
    EXPECT_EQ(ui->getBox(2)->cState, 2);
    EXPECT_EQ(ui->getBox(2)->cKind, 6);
}

TEST_F(Treasure, ExplorerRules) {
    // Heroes 101 (race 1), 102 (race 2), 103 (race 3) and the captain 100.
    tablec::DatWriter w(1);
    const struct {
        unsigned id;
        int race;
    } heroes[] = {{100, 1}, {101, 1}, {102, 2}, {103, 3}};
    for (const auto& h : heroes) HeroRow(w, h.id, h.race);
    ASSERT_TRUE(Load(mgr().m_HeroBaseData, w));
    // The two addresses only have to differ. They serve as keys to the hero ids below and must not
    // be dereferenced.
    Data::CHero* captain = reinterpret_cast<Data::CHero*>(0x10);
    Data::CHero* ready = reinterpret_cast<Data::CHero*>(0x20);
    player.deck[0] = captain;
    player.heroIds[captain] = 100;
    player.heroIds[ready] = 103;

    struct Case {
        int kind;
        unsigned short hero;
        bool taken;
    };
    // True means the hero cannot be picked. Kind 2 bars race 2, so 102 is taken and 101 is free;
    // kinds 4 and 6 bar race 1, so 101 is taken. Kinds 0, 1 and 7 bar neither of the races tried
    // with them.
    const Case cases[] = {
        {0, 101, false}, {0, 102, false}, {0, 100, true},  // the captain never explores
        {2, 101, false}, {2, 102, true},  {4, 102, false}, {4, 101, true},
        {6, 101, true},  {1, 102, false}, {7, 102, false},  // no restriction beyond the table
        {0, 104, true},  // already exploring box 5
        {0, 103, true},  // already chosen for a slot
    };
    for (const Case& c : cases) {
        // Drops the boxes and the slot choice of the previous case, which would otherwise count as
        // taken heroes.
        ui->ReleaseLoginData();
        Box(1, 1, 0, static_cast<uint8_t>(c.kind));
        GameNet::_STreasureBox other{};
        other.cBoxId = 5;
        // Hero 104 sits in a box that is not the selected one: the check has to look through the
        // other boxes too.
        other.awHeroId[3] = 104;
        ui->initTreasureBoxFromServer(&other);
        ui->setSelectBox(0);
        ui->addHeroExplore(2, ready);
        EXPECT_EQ(ui->IsExploreHero(c.hero), c.taken) << "kind " << c.kind << " hero " << c.hero;
    }
    // A box has four hero places, 0 to 3. The last pass of the loop left box index 0 selected with
    // hero 103 in slot 2, and the next call moves that choice into the box.
    ui->addHeroExplore(4, ready);  // refused
    ui->addTreasureBoxHero();
    EXPECT_EQ(ui->getBox(0)->awHeroId[2], 103);
    EXPECT_EQ(ui->getReadyHeroID(0), 0);
    EXPECT_EQ(ui->getReadyHeroID(9), 0);
}

namespace {
// A hero base row: id, name, text, four numbers, the race, then 36 more numbers.
void HeroRow(tablec::DatWriter& w, unsigned id, int race) {
    w.u32(id).str("hero").str("text").ints({0, 1, 100, 1}).i32(race).repeatI32(0, 36).endRow();
}
}  // namespace
