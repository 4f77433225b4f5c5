/*
 * Lets the rank tests play the server: replies are built byte by byte, wrapped in a packet and
 * handed straight to the receive handler, while outgoing requests land in a list that tests count.
 * Set-up clears the shared rank data and the global flags before it installs the hooks. Tear-down
 * removes the hooks first, because the request hook captures the fixture. A usual test calls
 * open(), presses a button, checks sentCount() and then calls reply() with the matching handler.
 */
#pragma once
// The shell over the sample tables with the rank screen registered, the connection up and
// every request recorded; rank and guild replies built as the server sends them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Config/GameString.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/Net/RankHandlers.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Activity/RankListData.h"
#include "UI/Rank/RankListLayer.h"
#include "UI/Rank/RankScreens.h"
#include "UI/Seams/GuildSeams.h"
#include "UI/Tips/NetDelayLayer.h"
#include "shell/sample_tables_fixture.h"
#include "test_support/received_packet.h"

namespace ranktest {

using namespace Dunmarrow;

// A request as the sink received it. The type and id together name the message, such as 13 and 7
// for the star list.
struct SSent {
    uint8_t type, id;
    std::vector<uint8_t> payload;
};

// Builds a payload without padding between fields. Each call returns the same object, so fields
// chain in the order they are sent.
class Wire {
public:
    Wire& u8(uint8_t v) { out.push_back(v); return *this; }
    Wire& u16(uint16_t v) { return le(v, 2); }
    Wire& u32(uint32_t v) { return le(v, 4); }
    Wire& u64(uint64_t v) { return le(v, 8); }
    // Writes exactly n bytes: a short text is filled up with zeros, and one of n or more bytes is
    // cut without a closing zero.
    Wire& text(const std::string& s, size_t n) {
        for (size_t i = 0; i < n; ++i) out.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
        return *this;
    }
    Wire& zeros(size_t n) { out.insert(out.end(), n, 0); return *this; }
    std::vector<uint8_t> out;

private:
    // Low byte first: le(0x2710, 2) appends 0x10 and then 0x27.
    Wire& le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
};

// A ranked role as the server sends it (987 bytes).
struct SRole {
    uint64_t id;
    std::string name;
    uint8_t look;
    uint16_t level;
    uint64_t value;
};
inline GameNet::SRankBaseInfo Record(const SRole& r) {
    GameNet::SRankBaseInfo record;
    record.qwRoleId = r.id;
    // copy() adds no closing zero, so it stops one byte short of the field and a long name can't
    // fill it.
    r.name.copy(record.szName, sizeof record.szName - 1);
    record.cSex = r.look;
    record.wLevel = r.level;
    record.qwValue = r.value;
    return record;
}
// One last part of a list with the own rank after it.
inline std::vector<uint8_t> ListReply(const std::vector<SRole>& roles, int32_t own) {
    Wire w;
    // The first byte, 1, marks the last part; the number of roles follows in one byte.
    w.u8(1).u8(static_cast<uint8_t>(roles.size()));
    int rank = 1;
    // The named fields take 8 + 24 + 1 + 2 + 8 + 4 = 47 bytes, and 940 zeros bring the role to
    // 987. Ranks follow the order of the vector, starting at 1.
    for (const SRole& r : roles) w.u64(r.id).text(r.name, 24).u8(r.look).u16(r.level).u64(r.value).u32(rank++).zeros(940);
    w.u32(static_cast<uint32_t>(own));
    return w.out;
}

struct SGuild {
    uint32_t id;
    std::string name;
    uint8_t emblem, level;
    std::string leader;
    uint16_t members;
    uint8_t applied, joinMode;
};
inline GameNet::_SSCGuildListData Guild(const SGuild& g) {
    GameNet::_SSCGuildListData out;
    out.dwGuildId = g.id;
    g.name.copy(out.szName, sizeof out.szName - 1);
    out.byEmblem = g.emblem;
    out.byLevel = g.level;
    g.leader.copy(out.szLeader, sizeof out.szLeader - 1);
    out.wMemberNum = g.members;
    out.byApplied = g.applied;
    out.byJoinMode = g.joinMode;
    return out;
}
// One count byte, then 61 bytes a guild: 4 + 27 + 1 + 1 + 24 + 2 + 1 + 1. No rank is sent, so the
// receiving side has to work out the order.
inline std::vector<uint8_t> GuildReply(const std::vector<SGuild>& guilds) {
    Wire w;
    w.u8(static_cast<uint8_t>(guilds.size()));
    for (const SGuild& g : guilds)
        w.u32(g.id).text(g.name, 27).u8(g.emblem).u8(g.level).text(g.leader, 24).u16(g.members).u8(g.applied).u8(g.joinMode);
    return w.out;
}

// The guild list screen as its issue will build it: it records what reaches it.
class RecordingGuildList : public IAllianceApplicationList {
public:
    // Counts both callbacks together, so 0 means that no list of either sort arrived.
    int lists = 0;
    const eng::Node* layout = nullptr;
    void RecvMoreApplyInfo(const std::vector<GameNet::_SSCGuildListData>&) override { ++lists; }
    void RecvNameSearchInfo(const std::vector<GameNet::_SSCGuildListData>&) override { ++lists; }
    const eng::Node* GetLayoutNode() const override { return layout; }
};

class RankTest : public shelltest::SampleTablesTest {
protected:
    // This hides the base's static set-up, so it must call it. The game strings are loaded after
    // that.
    static void SetUpTestSuite() {
        SampleTablesTest::SetUpTestSuite();
        Game::initializeGameString();
    }
    void SetUp() override {
        SampleTablesTest::SetUp();
        connected_ = true;
        // The rank data and these flags are shared by the process, and a test that stopped early
        // may have left them set.
        CRankListData::ShareData()->clearAllRankData();
        GameNet::g_bAllianceRankInfo = 0;
        GameNet::g_bSendAllianceInfoMsg = 0;
        GameNet::g_bFirstRecvArenaTop = 0;
        RegisterRankScreens();
        // Requests are recorded instead of sent, so a test has to supply each answer through
        // reply().
        GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
            sent_.push_back({type, id, payload});
        });
        GameNet::setNetDelayHook([](bool spinner) { AddNetDelayLayer(spinner); });
    }
    void TearDown() override {
        GameNet::setNetRequestSink(nullptr);
        GameNet::setNetDelayHook(nullptr);
        // A test may point this at an object on its own stack, which is gone by now.
        g_pAllianceApplicationList = nullptr;
        GameNet::g_bAllianceRankInfo = 0;
        GameNet::g_bSendAllianceInfoMsg = 0;
        CRankListData::ShareData()->clearAllRankData();
        ShellTest::TearDown();
    }

    // The side bar's opening: battle-value kind for the rank screen, interface 37.
    CRankListLayer* open() {
        CRankListData* ranks = CRankListData::ShareData();
        // The kind and purpose are set before the interface opens, because the screen reads them
        // from the shared data. The emptied list lets the next reply start from nothing.
        ranks->setRankType(RLT_VALUE);
        ranks->setRankListPurpose(RANK_LIST_FOR_ALL);
        ranks->clearRankData(RLT_VALUE);
        Game::CRootScene::OpenInterface(Game::UILT_RankList);
        return dynamic_cast<CRankListLayer*>(g_pRankListLayer);
    }
    static void reply(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload,
                      void (*handler)(Net::_SNetPacket*)) {
        // The handler runs at once, and the packet lives only until this function returns.
        dmtest::ReceivedPacket packet(type, id, payload);
        handler(packet.get());
    }
    int sentCount(uint8_t type, uint8_t id) const {
        int n = 0;
        for (const SSent& s : sent_) n += s.type == type && s.id == id;
        return n;
    }

    std::vector<SSent> sent_;
};

}  // namespace ranktest
