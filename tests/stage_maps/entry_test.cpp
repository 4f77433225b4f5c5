// The battle entry: its checks in order, what it records and the enter request of each kind.
#include <gtest/gtest.h>

#include "Data/role/Equip.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Stage/BattleEntry.h"
#include "stage_fixture.h"

namespace stagetest {
namespace {

// Keeps the ids of the equipment it adds to the global player, so that TearDown can take the same
// pieces out before the base fixture goes.
class Entry : public StageTest {
protected:
    void TearDown() override {
        for (uint64_t id : equips_) Data::g_player.DestoryEquip(id);
        StageTest::TearDown();
    }
    // Adds count pieces; zero or less adds none. A failed assertion in here ends this helper, not
    // the test that called it.
    void fillBag(int count) {
        for (int i = 0; i < count; ++i) {
            // Numbered on from the pieces already added, so a second call cannot repeat an id:
            // after 5 pieces the next one is 900005.
            const uint64_t id = 900000 + equips_.size();
            GameNet::SSCEquip record;
            record.wEquipId = 40001;
            record.qwUniqueId = id;
            auto* equip = Data::CEquip::ConstructEquip(&record);
            ASSERT_NE(equip, nullptr);
            ASSERT_TRUE(Data::g_player.PutEquip(equip));
            equips_.push_back(id);
        }
    }
    std::vector<uint64_t> equips_;
};

TEST_F(Entry, EnterRequestOfEachKind) {
    const struct {
        int kind, activity;
        uint8_t id;
        std::vector<uint8_t> payload;
    } cases[] = {
        {Battle::BPT_Checkpoint, 0, 1, {0x75, 0x27, 0, 0}},
        {Battle::BPT_Activity, 150, 4, {0x75, 0x27, 0, 0, 0x96, 0}},
        {Battle::BPT_KillBoss, 0, 11, {}},
        {Battle::BPT_FestivalLimt, 0, 26, {1}},
    };
    for (const auto& c : cases) {
        // Emptied for each kind, so the size of 1 below counts this entry alone.
        sent_.clear();
        Game::OpenInterfaceBattleLayer(10101, c.activity, c.kind, 0);
        ASSERT_EQ(sent_.size(), 1u) << c.kind;
        EXPECT_EQ(sent_[0].type, 6);
        EXPECT_EQ(sent_[0].id, c.id) << c.kind;
        EXPECT_EQ(sent_[0].payload, c.payload) << c.kind;
        EXPECT_EQ(g_iMissionID, 10101);
        EXPECT_EQ(g_iPVEOrPVP, 1);
        EXPECT_EQ(Battle::CBattleLayerData::SharedBattleBaseData()->GetBattleType(), c.kind);
    }
}

TEST_F(Entry, StaminaEqualToTheCostIsEnough) {
    role().dwTili = 6;  // 10101 costs 6
    Game::OpenInterfaceBattleLayer(10101, 0, 1, 0);
    EXPECT_EQ(sentCount(6, 1), 1);
    role().dwTili = 5;
    sent_.clear();
    g_iMissionID = 0;
    // 0x10096 is 65686; cut to 16 bits it leaves 0x0096, which is 150. The mission was zeroed
    // before the call so that a recorded one would show.
    Game::OpenInterfaceBattleLayer(10101, 0x10096, 1, 0);
    EXPECT_EQ(sentCount(6, 1), 0);
    EXPECT_EQ(g_iMissionID, 0) << "a refused entry records no mission";
    EXPECT_EQ(g_iActID, 150) << "but keeps the low 16 bits of the activity id";
}

TEST_F(Entry, EquipmentRoomOneBelowTheCapacityIsEnough) {
    const int capacity = Data::g_player.GetEquipBagCapacity();
    const int held = static_cast<int>(Data::g_player.GetObjectCount(Data::ET_EQUIP));
    // Leaves exactly one free place whatever the player already holds: with a capacity of 100 and
    // 3 held, 96 are added and 99 are in the bag.
    fillBag(capacity - 1 - held);
    Game::OpenInterfaceBattleLayer(10101, 0, 1, 0);
    EXPECT_EQ(sentCount(6, 1), 1);
    // The last free place is taken, so the count now equals the capacity.
    fillBag(1);
    sent_.clear();
    Game::OpenInterfaceBattleLayer(10101, 0, 1, 0);
    EXPECT_EQ(sentCount(6, 1), 0) << "a full bag: string 66";
}

TEST_F(Entry, KindsWithoutARequest) {
    // Differs from the mission entered below; otherwise a restored value could not be told from a
    // recorded one.
    g_iMissionID = 10102;
    Game::OpenInterfaceBattleLayer(10101, 0, Battle::BPT_Adventure, 0);
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(g_iMissionID, 10102) << "kind 5 restores the previous mission";
    EXPECT_EQ(Battle::CBattleLayerData::SharedBattleBaseData()->GetBattleType(), Battle::BPT_Adventure);
    console_.clear();
    Game::OpenInterfaceBattleLayer(999999, 0, 1, 0);
    EXPECT_TRUE(sent_.empty());
    EXPECT_TRUE(consoleHas("mission 999999 has no row")) << "a mission without a row is refused with a line";
}

TEST_F(Entry, RecordChapterFlagSetsTheOpenChapter) {
    // The last argument is the flag under test; the other entries here pass 0. Mission 10201
    // belongs to node 102.
    Game::OpenInterfaceBattleLayer(10201, 0, 1, 1);
    ASSERT_NE(Data::g_pIntoNormalChapter, nullptr);
    EXPECT_EQ(Data::g_pIntoNormalChapter->iId, 102);
}

}  // namespace
}  // namespace stagetest
