// The catalogue's rules beyond the bytes: the GM gate of the friend search, counts that never
// wrap, a GM command that must fit one payload, and the send function's contract (exact
// length, a refused or unlendable request sends nothing and shows no overlay).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameLogic/Net/GameNetHandle.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "NetWork/NetTcp.h"
#include "bytes.h"
#include "core/log_capture.h"

using namespace Dunmarrow;
using namespace Dunmarrow::GameNet;
using namespace netmsgtest;

namespace {

// A handler can be registered for every named id: the dispatch tables reach the last id of
// each type.
TEST(CatalogueIds, EveryTypesLastIdFitsItsDispatchTable) {
    const struct {
        uint8_t type, lastId;
    } cases[] = {
        {NMT_LS_Login, NLL_Login_Merge},         {NMT_GS_Login, NGL_UnreadGuildChat},
        {NMT_GS_GM, NET_GS_GM_ITEM},             {NMT_GS_HERO, NGH_GS_HERO_YF},
        {NMT_GS_BATTLE, NET_GS_BATTLE_FestivalLimt_RESULT}, {NMT_GS_SHOP, NET_GS_SHOP_VIPLEVEL_PRESENT},
        {NMT_GS_PRESENT, NET_GS_MAIL_RECEIVE},   {NMT_GS_FRIEND, NET_GS_FRIEND_RECIVEPHYSICAL},
        {NMT_GS_CHAT, NET_GS_CHAT_FORBID},       {NMT_GS_AWARD, NET_GS_AWARD_CHARGETOTALEXTRA},
        {NMT_GS_ITEM, NET_GS_ITEM_USE},          {NMT_GS_RANK, NET_GS_RANK_BATTLEVALUE},
        {NMT_GS_ACTIVITY, NET_GS_ACTIVITY_EXTRA_CHARGE}, {NMT_GS_EQUIP, NGE_GS_EQUIP_MOVE_ALL},
        {NMT_GS_ALLIANCE, NET_GS_GUILD_NameSearch},
    };
    // A table of N slots takes ids 0 to N-1, so the last id has to be strictly below the size; an
    // id equal to it would index one slot past the end. The cast to int makes a failure print the
    // type as a number instead of a character.
    for (const auto& c : cases) EXPECT_LT(c.lastId, netIdTableSize(c.type)) << int(c.type);
}

TEST(FriendSearchChoice, GmCommandOnlyWithTheFlagAndThePrefix) {
    // The gate needs three things at once: a flag of exactly 1 (2 is refused), the lower-case
    // prefix at the very start, and at least one character after it.
    const struct {
        const char* text;
        uint8_t gmFlag;
        bool gm;
    } cases[] = {
        {"/gm addgold 100", 1, true},  {"/gm addgold 100", 0, false}, {"/gm addgold 100", 2, false},
        {"/gm ", 1, false},             // not longer than the prefix
        {"/gm x", 1, true},             {"/GM x", 1, false},          {"x/gm y", 1, false},
        {"Brann", 1, false},            {"", 1, false},
    };
    for (const auto& c : cases) {
        const SNetRequest r = BuildFriendSearchRequest(c.text, c.gmFlag);
        const std::string text = c.text;
        if (c.gm) {
            EXPECT_EQ(NetRequestName(r.type, r.id), "(3,1)") << text;
            // The GM payload has no fixed width: "/gm x" is 5 characters and travels as 6 bytes,
            // the last one the terminator.
            EXPECT_EQ(r.payload, field(text, text.size() + 1)) << "sent whole, prefix included";
        } else {
            EXPECT_EQ(NetRequestName(r.type, r.id), "(9,2)") << text << " flag " << int(c.gmFlag);
            // A search is a 24-byte field that keeps at most 23 characters, so a zero always ends
            // it. The refused "/gm addgold 100" is 15 characters and leaves 9 bytes of padding.
            EXPECT_EQ(r.payload, field(text.substr(0, 23), 24)) << text;
        }
    }
    // A null text has to be caught before a string is made of it. Even with the flag set it falls
    // to the search and gives the same 24 zero bytes as an empty text.
    EXPECT_EQ(BuildFriendSearchRequest(nullptr, 1).payload, zeros(24));
}

TEST(CatalogueLimits, GmCommandMustFitOnePayload) {
    // The prefix is 4 bytes and the filler 4090, which makes 4094; the terminator brings the
    // payload to 4095, the largest size accepted.
    const std::string fits = "/gm " + std::string(4090, 'c');  // 4,094 bytes and the terminator
    const SNetRequest ok = Build_NET_GM_SEND(fits.c_str());
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.payload.size(), 4095u);
    EXPECT_EQ(ok.payload.back(), 0);

    // The capture starts after the accepted build, so what it holds comes from the refusal. One
    // more character means 4095 bytes of text and 4096 with the terminator, one too many.
    coretest::LogCapture log;
    const SNetRequest over = Build_NET_GM_SEND((fits + "c").c_str());
    EXPECT_FALSE(over.ok());
    EXPECT_TRUE(over.payload.empty());
    EXPECT_NE(log.records().find("request (3,1) refused"), std::string::npos) << log.records();
    // The flag of 1 is needed here: with it the text takes the GM route and meets the size check,
    // while without it the text would be cut to the search field and accepted.
    EXPECT_FALSE(BuildFriendSearchRequest((fits + "c").c_str(), 1).ok()) << "the search box meets the same limit";
}

TEST(CatalogueLimits, AnEightBitCountNeverWraps) {
    // 255 is the largest count a byte can hold. With 256 entries the byte would wrap to 0 and
    // announce an empty list in front of 2048 bytes of ids, so the builders have to refuse.
    const std::vector<uint64_t> ids255(255, 7), ids256(256, 7);
    const std::vector<std::pair<uint64_t, uint16_t>> items255(255, {7, 1}), items256(256, {7, 1});
    const struct {
        const char* name;
        std::function<SNetRequest(bool over)> build;
        // SIZE_MAX can't be a real index, so it marks the one request that has no count byte to
        // look at.
        size_t countAt;  // where the count byte stands (none for the accept-all list)
        // Fixed bytes plus entries: an id takes 8 bytes, an item 10 (8 for the id, 2 for its
        // amount). The longest list here, 1 + 10 * 255 = 2551 bytes, is far below the 4095-byte
        // payload limit, so a refusal at 256 entries comes from the count and not from the size.
        size_t fullLength;
    } cases[] = {
        {"(4,11)", [&](bool o) { return Build_NGH_GS_HERO_YF(1, 2, o ? ids256 : ids255); }, 0, 4 + 8 * 255},
        {"(9,6)", [&](bool o) { return Build_NET_GS_FRIEND_HANDLE_All(o ? ids256 : ids255); }, SIZE_MAX, 1 + 8 * 255},
        {"(12,2)", [&](bool o) { return Build_NET_GS_ITEM_SELL(o ? items256 : items255); }, 0, 1 + 10 * 255},
        {"(15,2)", [&](bool o) { return Build_NGE_GS_EQUIP_SELL(o ? ids256 : ids255); }, 0, 1 + 8 * 255},
        {"(15,7)", [&](bool o) { return Build_NGE_GS_EQUIP_FenJie(o ? ids256 : ids255); }, 0, 1 + 8 * 255},
        {"(15,8)", [&](bool o) { return Build_NGE_GS_EQUIP_MOVE_ALL(1, o ? ids256 : ids255); }, 8, 9 + 8 * 255},
    };
    for (const auto& c : cases) {
        const SNetRequest full = c.build(false);
        ASSERT_TRUE(full.ok()) << c.name;
        EXPECT_EQ(full.payload.size(), c.fullLength) << c.name;
        // Without this check the accept-all case would index the payload at SIZE_MAX.
        if (c.countAt != SIZE_MAX) {
            EXPECT_EQ(full.payload[c.countAt], 255) << c.name;
        }

        // A fresh capture for each case keeps one builder's refusal from satisfying the search
        // meant for the next.
        coretest::LogCapture log;
        const SNetRequest over = c.build(true);
        EXPECT_FALSE(over.ok()) << c.name;
        EXPECT_NE(log.records().find(std::string("request ") + c.name + " refused: 256 entries"), std::string::npos)
            << c.name << log.records();
        // A refused request has to stop inside SendNetRequest: it returns false and the sink isn't
        // called. The sink refers to this local counter, so it is taken out again before the
        // counter goes out of scope.
        int sent = 0;
        setNetRequestSink([&](uint8_t, uint8_t, const std::vector<uint8_t>&) { ++sent; });
        EXPECT_FALSE(SendNetRequest(over, ENetWait::Spinner)) << c.name;
        setNetRequestSink(nullptr);
        EXPECT_EQ(sent, 0) << c.name;
    }
}

// The send function with the real network front and a transport unit that has no connection.
class SendFunction : public ::testing::Test {
protected:
    // The global manager is swapped for the fixture's own, and each call of the delay hook is
    // noted with its spinner flag, so a test can check both whether an overlay was shown and which
    // kind.
    void SetUp() override {
        prev_ = g_GameNetManager;
        g_GameNetManager = &manager_;
        manager_.Initialize();
        manager_.SetTcpUnit(&unit_);
        setNetDelayHook([this](bool spinner) { overlays_.push_back(spinner); });
    }
    // The hooks go first because they refer to the fixture or to locals of a test body that has
    // already ended. Lent packets return to the unit while it still exists, and the global pointer
    // is restored before manager_ is destroyed.
    void TearDown() override {
        setNetDelayHook(nullptr);
        setNetRequestSink(nullptr);
        setDisconnectHook(nullptr);
        for (Net::_SNetPacket* p : held_) unit_.ReleaseSendPacket(p);
        g_GameNetManager = prev_;
    }
    // Lends send packets until the pool refuses.
    void exhaustSendPool() {
        while (Net::_SNetPacket* p = unit_.NewSendPacket(Net::NM_MaxPackDataLen)) held_.push_back(p);
        while (Net::_SNetPacket* p = unit_.NewSendPacket(0)) held_.push_back(p);
    }

    // Declared before manager_, which is given a pointer to it: members are destroyed in reverse
    // order, so the unit outlives the manager.
    Net::NetTcpUnit unit_;
    CGameNetManager manager_;
    CGameNetManager* prev_ = nullptr;
    std::vector<bool> overlays_;
    // Packets lent by exhaustSendPool, first at the largest size and then at size 0, so that
    // requests without a payload are refused as well. TearDown gives them back.
    std::vector<Net::_SNetPacket*> held_;
};

TEST_F(SendFunction, RecordingSinkGetsTheExactBytesAndTheOverlayFollowsTheWait) {
    std::vector<std::vector<uint8_t>> sent;
    setNetRequestSink([&](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
        // Type and id are put in front of the payload, so one comparison covers all three.
        sent.push_back(u8(type) + u8(id) + payload);
    });
    EXPECT_TRUE(SendNetRequest(Build_NET_GS_BATTLE_ACTIVITY_ENTER(10101, 3), ENetWait::Spinner));
    EXPECT_TRUE(SendNetRequest(Build_NGH_GS_EQUIP_MAKE(8001), ENetWait::NoSpinner));
    EXPECT_TRUE(SendNetRequest(Build_NGL_TimeLapse()));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], u8(6) + u8(4) + u32(10101) + u16(3));
    EXPECT_EQ(sent[1], u8(15) + u8(6) + u16(8001));
    EXPECT_EQ(sent[2], u8(2) + u8(7));
    // Three sends leave two entries: Spinner gives true, NoSpinner false, and the call without a
    // wait argument doesn't reach the hook.
    EXPECT_EQ(overlays_, (std::vector<bool>{true, false})) << "spinner, then none; no overlay without a wait";
}

TEST_F(SendFunction, WithoutAKeyTheRequestReachesSendOneMsgAndIsReleased) {
    // The manager releases a packet at once when the connection has no key; the disconnect
    // hook shows that SendOneMsg got it. (The exact bytes on the wire: wire_test.cpp.)
    int disconnects = 0;
    setDisconnectHook([&] { ++disconnects; });
    const SNetRequest request = Build_NET_GS_FRIEND_HANDLE_All({1, 2, 3});
    // The result is true although nothing leaves the machine: it says that the request was handed
    // on, not that it was delivered.
    EXPECT_TRUE(SendNetRequest(request, ENetWait::Spinner));
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(unit_.SendPool().Used(), 0) << "released, not leaked";
    EXPECT_EQ(overlays_.size(), 1u) << "the sender shows the overlay; the disconnect box follows";
}

TEST_F(SendFunction, NoPacketEndsTheRequestWithoutOverlay) {
    exhaustSendPool();
    // Guards the test itself: if no packet had been lent, the refusals below would have another
    // cause than an empty pool.
    ASSERT_FALSE(held_.empty());
    int disconnects = 0;
    setDisconnectHook([&] { ++disconnects; });
    coretest::LogCapture log;
    EXPECT_FALSE(SendNetRequest(Build_NET_GS_RANK_ARENA_TOP(), ENetWait::Spinner));
    // The variant that takes a unit draws on the same pool, so it fails too, even for a request
    // with an empty payload.
    EXPECT_FALSE(PushNetRequest(unit_, Build_NGL_TimeLapse()));
    EXPECT_TRUE(overlays_.empty());
    EXPECT_EQ(disconnects, 0) << "nothing reached SendOneMsg";
    EXPECT_EQ(unit_.SendQueueLength(), 0u);
    EXPECT_NE(log.records().find("no send packet for request (13,3)"), std::string::npos) << log.records();
}

TEST_F(SendFunction, NoManagerSendsNothing) {
    // TearDown puts the earlier manager back, so the null doesn't reach other tests.
    g_GameNetManager = nullptr;
    EXPECT_FALSE(SendNetRequest(Build_NET_GS_GUILD_INFO(), ENetWait::Spinner));
    EXPECT_TRUE(overlays_.empty());
}

TEST_F(SendFunction, NetworkThreadVariantQueuesOnTheUnit) {
    const SNetRequest login = Build_NGL_GameLogin("acct", 5, 0, 1, {}, {});
    ASSERT_TRUE(PushNetRequest(unit_, login));
    EXPECT_TRUE(overlays_.empty());
    // Popping takes the packet off the queue and makes the caller its holder, hence the release at
    // the end.
    Net::_SNetPacket* p = unit_.PopSendPacket();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MsgType, 2);
    EXPECT_EQ(p->MsgId, 29);
    // Type and id are separate fields of the packet, so its data has to equal the builder's
    // payload with nothing in front.
    EXPECT_EQ(Bytes(p->Data(), p->Data() + p->DataLen), login.payload);
    unit_.ReleaseSendPacket(p);
}

}  // namespace
