// The network front without a network: lending, refused sends, status summary and dispatch.
#include <gtest/gtest.h>

#include <vector>

#include "GameLogic/Net/GameNetHandle.h"
#include "GameLogic/Net/GameNetManager.h"
#include "engine/console.h"

using namespace Dunmarrow;
using namespace Dunmarrow::GameNet;

namespace {

// Handlers are registered by plain function address and cannot capture, so what they saw goes
// through this global. record adds message keys, recordOrder the first payload byte.
std::vector<uint16_t> g_seen;
void record(Net::_SNetPacket* p) { g_seen.push_back(p->MsgKey()); }
void recordOrder(Net::_SNetPacket* p) { g_seen.push_back(p->Data()[0]); }

// Each test gets its own unit and manager. The global manager pointer is swapped in SetUp and put
// back in TearDown, because a pointer left behind would refer to a destroyed fixture.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        prev_ = g_GameNetManager;
        g_GameNetManager = &manager_;
        manager_.Initialize();
        manager_.SetTcpUnit(&unit_);
        initializeGameMsgTypeHandle();
    }
    void TearDown() override {
        initializeGameMsgTypeHandle();  // back to the registered handlers only
        g_GameNetManager = prev_;
        setDisconnectHook(nullptr);
        setHeartBeatCheck(nullptr);
        eng::Console::setSink(nullptr);
    }
    // Plays the network side: it borrows a block from the receive pool, stamps it and queues it
    // for TickNetwork. A failed ASSERT here leaves only this helper, not the calling test.
    void receive(uint8_t type, uint8_t id, uint8_t mark) {
        Net::_SNetPacket* p = unit_.NewRecvPacket(4);
        ASSERT_NE(p, nullptr);
        p->MsgType = type;
        p->MsgId = id;
        p->Data()[0] = mark;
        unit_.PushRecvPacket(p);
    }

    // Declared before manager_ and so destroyed after it, because the manager is given this unit's
    // address in SetUp.
    Net::NetTcpUnit unit_;
    CGameNetManager manager_;
    CGameNetManager* prev_ = nullptr;
};

TEST_F(ManagerTest, LentPayloadIsZeroFilled) {
    Net::_SNetPacket* p = manager_.GetNewSendMsg(6, 1, 64);
    ASSERT_NE(p, nullptr);
    // Dirties the first payload, so a block lent again without clearing would show 0xCD instead of
    // 0.
    for (int i = 0; i < 64; ++i) p->Data()[i] = 0xCD;
    manager_.SendOneMsg(p);  // no key: released at once
    Net::_SNetPacket* again = manager_.GetNewSendMsg(6, 2, 64);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->MsgType, 6);
    EXPECT_EQ(again->MsgId, 2);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(again->Data()[i], 0) << i;
}

TEST_F(ManagerTest, SendWithoutKeyReleasesAndRaisesDisconnect) {
    int disconnects = 0;
    setDisconnectHook([&] { ++disconnects; });
    // Starts at 2 so that the change to 3 made by the refused send is visible.
    g_iGameNetStatus = 2;
    manager_.SendOneMsg(manager_.GetNewSendMsg(2, 7, 0));
    EXPECT_EQ(unit_.SendPool().Used(), 0);
    EXPECT_EQ(unit_.SendQueueLength(), 0u);
    EXPECT_EQ(g_iGameNetStatus.load(), 3);
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(manager_.IsConnect());
    manager_.SendOneMsg(nullptr);  // a null packet is ignored
    EXPECT_EQ(disconnects, 1);
}

TEST_F(ManagerTest, StatusSummaryByState) {
    // summary is what CheckNetStatus returns, after is the state it leaves behind. In this table
    // only state 3 moves: the check answers 2 and leaves 5.
    struct Case {
        uint16_t state;
        int summary;
        uint16_t after;
    } cases[] = {{0, 3, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 5}, {4, 3, 4}, {5, 2, 5}, {9, 0, 9}};
    for (const Case& c : cases) {
        unit_.SetNetStatus(c.state);
        // The check has to come before GetNetStatus, since the check itself makes the step from 3
        // to 5.
        EXPECT_EQ(unit_.CheckNetStatus(), c.summary) << c.state;
        EXPECT_EQ(unit_.GetNetStatus(), c.after) << c.state;
    }
    // getTcpUnit gives null here although manager_ was handed a unit, so the status function takes
    // its no-unit answer, 1.
    ASSERT_EQ(getTcpUnit(), nullptr);
    EXPECT_EQ(checkGameNetworkStatus(), 1) << "no unit";
}

TEST_F(ManagerTest, ElevenMessagesPerTickInArrivalOrder) {
    RegisterNetHandler(NMT_GS_BATTLE, 3, &recordOrder);
    for (int i = 0; i < 30; ++i) receive(NMT_GS_BATTLE, 3, static_cast<uint8_t>(i));
    int resets = 0;
    setHeartBeatCheck([&](float) { ++resets; });
    // A tick delivers at most 11 of the 30 messages: 11, 11, then the last 8, and the fourth tick
    // finds none.
    const size_t expected[] = {11, 22, 30, 30};
    for (size_t frame = 0; frame < 4; ++frame) {
        // Set to a nonzero value before every tick: frames 0 to 2 deliver something and bring it
        // back to 0, frame 3 delivers nothing and must not.
        g_fHeartbeatTick = 5.0f;
        manager_.TickNetwork(1.0f / 60);
        EXPECT_EQ(g_seen.size(), expected[frame]) << "frame " << frame;
        EXPECT_EQ(g_fHeartbeatTick == 0.0f, frame < 3) << "a received message restarts the timer";
    }
    EXPECT_EQ(resets, 4) << "the heartbeat check runs once per tick";
    // Message i carries mark i, so a value equal to its position shows that none was lost, doubled
    // or reordered.
    for (size_t i = 0; i < g_seen.size(); ++i) EXPECT_EQ(g_seen[i], i);
    EXPECT_EQ(unit_.RecvPool().Used(), 0);
}

TEST_F(ManagerTest, IdRulesPerType) {
    // Register a handler on every id of every table, then see what actually gets through.
    for (int type = 0; type < NMT_Max; ++type)
        for (int id = 0; id < netIdTableSize(type); ++id) RegisterNetHandler(type, id, &record);
    // A table entry with a registered handler is not enough to be dispatched: (0,0), (8,0) and
    // (10,0) have both and are still dropped. A non-null assertText means the drop must also be
    // named on the console.
    struct Case {
        uint8_t type, id;
        bool dispatched;
        const char* assertText;
    } cases[] = {
        {0, 0, false, nullptr},   {1, 0, true, nullptr},    {1, 100, true, nullptr},
        {1, 101, false, nullptr}, {2, 40, true, nullptr},   {2, 41, false, nullptr},
        {5, 1, false, nullptr},   {6, 27, true, nullptr},   {6, 28, false, nullptr},
        {8, 0, false, nullptr},   {8, 2, true, nullptr},    {8, 3, false, "Recv_NMT_GS_GIFT"},
        {10, 0, false, nullptr},  {10, 6, true, nullptr},   {10, 7, false, "Recv_NMT_GS_CHAT"},
        {11, 20, false, "Recv_NMT_GS_AWARD"}, {13, 9, false, "Recv_NMT_GS_RANK"},
        {14, 8, true, nullptr},   {16, 23, true, nullptr},  {16, 24, false, nullptr},
        {17, 1, false, nullptr},  {18, 0, false, nullptr},  {255, 1, false, nullptr},
    };
    std::vector<std::string> lines;
    eng::Console::setSink([&](const std::string& line) { lines.push_back(line); });
    for (const Case& c : cases) {
        g_seen.clear();
        lines.clear();
        Net::_SNetPacket* p = unit_.NewRecvPacket(0);
        p->MsgType = c.type;
        p->MsgId = c.id;
        manager_.ProcessMsg(p);
        unit_.ReleaseRecvPacket(p);
        EXPECT_EQ(!g_seen.empty(), c.dispatched) << int(c.type) << "," << int(c.id);
        bool asserted = false;
        // The null test comes first because find must not be given a null pointer.
        for (const std::string& l : lines) asserted |= c.assertText && l.find(c.assertText) != std::string::npos;
        EXPECT_EQ(asserted, c.assertText != nullptr) << int(c.type) << "," << int(c.id);
    }
    // Valid ids run from 0 to entries - 1: type 10 has 7 entries, so id 6 passes above and id 7
    // does not.
    struct Size {
        int type, entries;
    } sizes[] = {{0, 1}, {1, 101}, {2, 41}, {3, 8}, {4, 12}, {5, 0}, {6, 28}, {7, 13}, {8, 3},
                 {9, 10}, {10, 7}, {11, 20}, {12, 4}, {13, 9}, {14, 9}, {15, 9}, {16, 24}, {17, 0}};
    for (const Size& s : sizes) EXPECT_EQ(netIdTableSize(s.type), s.entries) << s.type;
    EXPECT_FALSE(RegisterNetHandler(10, 7, &record)) << "outside the table";
}

}  // namespace
