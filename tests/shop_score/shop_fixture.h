/*
 * Builds the bytes of two small tables once per suite and loads them before each test, along with
 * a fresh role, ten grocery offers and hooks on the network layer. A typical test makes a row,
 * presses its buy button, works the dialog found by openDialog and then reads the recorded request
 * or the console. The selected shop kind is state of the shared score table: each call to setKind,
 * row or makeRow changes it for whatever reads the table next.
 */
#pragma once
// The shell over the sample tables with a small score-shop table and goods table of its own, the
// shops registered, the connection up, the role's currencies set and every request recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/GroceryShopData.h"
#include "Data/doc/ScoreShopData.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "UI/Common/GameStringFormat.h"
#include "NetWork/NetPacket.h"
#include "engine/audio_engine.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Shop/Score/AllShopLayer.h"
#include "UI/Shop/Score/PkShopItemLayer.h"
#include "UI/Shop/Score/ShopPurchase.h"
#include "UI/Shop/Score/ShopScoreScreens.h"
#include "UI/Tips/NetDelayLayer.h"
#include "dat_writer.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"
#include "shell/sample_tables_fixture.h"
#include "test_support/received_packet.h"

namespace shopscoretest {

using namespace Dunmarrow;

// One request as the sink received it, in sending order within sent_.
struct SSent {
    uint8_t type, id;
    std::vector<uint8_t> payload;
};

// Score rows: id, item count, price, limit. Honour rows 100.. are the index 0.. of kind 1.
struct SScoreRow {
    // A limit of 0 means the row can be bought without limit.
    int id, count, price, limit;
};
// Rows 103 and 104 cost nothing, one without a limit and one with a limit of 4. Id 300 does not
// fit in one byte, so a request that cut the id would be noticed.
inline const SScoreRow kScoreRows[] = {
    {1, 1, 50, 0},     {2, 1, 40, 0},                                                 // quiz
    {100, 3, 100, 0},  {101, 2, 110, 5}, {102, 1, 50, 3}, {103, 1, 0, 0}, {104, 1, 0, 4},  // honour
    {105, 1, 1, 0},    {200, 1, 70, 0},  {300, 1, 80, 0},
};
// Goods: id, money kind (4 gold), cost.
struct SGoods {
    int id, money, cost;
};
// Odd ids up to 9 cost gold and even ids cost diamonds, so neighbouring offers test both
// currencies.
inline const SGoods kGoods[] = {{1, 4, 4}, {2, 3, 10}, {3, 4, 15}, {4, 3, 20}, {5, 4, 25},
                                {6, 3, 30}, {7, 4, 35}, {8, 3, 40}, {9, 4, 45}, {10, 3, 50}, {11, 4, 60}};

using Reply = dmtest::ReceivedPacket;

// Counts the whole log since it was last emptied, so callers compare two readings.
inline int effectsPlayed() {
    int n = 0;
    for (const eng::AudioEngine::Call& c : eng::AudioEngine::getInstance()->calls()) n += c.op == "playEffect";
    return n;
}

class ShopTest : public shelltest::SampleTablesTest {
protected:
    static void SetUpTestSuite() {
        SampleTablesTest::SetUpTestSuite();
        Game::initializeGameString();
        // The number given to the writer, 6 here and 8 for the goods, equals the count of values
        // written in each row.
        tablec::DatWriter score(6);
        for (const SScoreRow& r : kScoreRows) score.ints({r.id, 2, 60001, r.count, r.price, r.limit}).endRow();
        scoreBytes_ = score.bytes();
        tablec::DatWriter goods(8);
        for (const SGoods& g : kGoods) goods.ints({g.id, 0, 0, 2, 60001, 2, g.money, g.cost}).endRow();
        goodsBytes_ = goods.bytes();
    }

    // The tables are loaded again for each test because tests write bought counts into their rows.
    // The role is global as well and is replaced by an empty one before its amounts are set.
    void SetUp() override {
        SampleTablesTest::SetUp();
        ASSERT_TRUE(tables_->m_PkScoreShopData.LoadContentFromMemory(scoreBytes_.data(), scoreBytes_.size(), "score"));
        ASSERT_TRUE(CGroceryShopData::ShareData()->LoadContentFromMemory(goodsBytes_.data(), goodsBytes_.size(), "goods"));
        connected_ = true;
        g_iMultipleCostRate = 50;
        GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
        role = GameNet::_SSCPlayerData();
        role.wLevel = 40;
        role.dwArenaPoints = 250;
        role.dwGold = 4;
        role.dwDiamond = 2000;
        setOffers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 3661);
        ClearPendingShopPurchase();
        RegisterShopScoreScreens();
        // The sink keeps a pointer to this test object, so TearDown has to remove it before the
        // object goes.
        GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
            sent_.push_back({type, id, payload});
        });
        GameNet::setNetDelayHook([](bool spinner) { AddNetDelayLayer(spinner); });
    }
    void TearDown() override {
        GameNet::setNetRequestSink(nullptr);
        GameNet::setNetDelayHook(nullptr);
        SetShopValueBooking(nullptr);
        ClearPendingShopPurchase();
        g_cAllShopOpenFlag = 0;
        ShellTest::TearDown();
    }

    // Starts from an empty record, takes at most ten ids and leaves unused entries at 0. Only
    // entry 0 can be given a bought count.
    static void setOffers(const std::vector<int>& ids, int freshUsed, uint32_t countDown, int boughtFirst = 0) {
        GameNet::strGerceryRecvInfo record = {};
        record.cFreshTime = static_cast<uint8_t>(freshUsed);
        record.dwCountDown = countDown;
        for (size_t k = 0; k < ids.size() && k < 10; ++k) record.aOffer[k].wId = static_cast<uint16_t>(ids[k]);
        record.aOffer[0].cBuyTime = static_cast<uint8_t>(boughtFirst);
        CGroceryShopData::ShareData()->setRecvGroceryData(record);
    }
    static void setKind(int kind) { tables_->m_PkScoreShopData.SetShopKind(kind); }
    // The result points at the table's own row, so tests change bought counts through it. The
    // index counts within the kind: honour index 1 is id 101.
    static SPkScoreShopData* row(int kind, int index) {
        setKind(kind);
        return tables_->m_PkScoreShopData.GetPkShopDataByID(index);
    }

    // A row of the current kind, in the scene (the tips and the dialog go to the root scene).
    CPkShopItemLayer* makeRow(int kind, int index) {
        // Must come before InitLayerInfo, which takes the index within the current kind.
        setKind(kind);
        CPkShopItemLayer* item = CPkShopItemLayer::create(-1);
        scene_->addChild(item);
        item->InitLayerInfo(index);
        return item;
    }
    // The dialog open on the second overlay node, or null.
    CBulkPurchaseLayer* openDialog() const {
        for (eng::Node* node : scene_->getSecondNode()->getChildren())
            if (auto* dialog = dynamic_cast<CBulkPurchaseLayer*>(node)) return dialog;
        return nullptr;
    }
    // Searches from the newest request back, since several kinds share one id. An empty result can
    // mean no request or one without payload; sentCount tells them apart.
    std::vector<uint8_t> lastPayload(uint8_t type, uint8_t id) const {
        for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
            if (it->type == type && it->id == id) return it->payload;
        return {};
    }
    int sentCount(uint8_t type, uint8_t id) const {
        int n = 0;
        for (const SSent& s : sent_) n += s.type == type && s.id == id;
        return n;
    }
    // Looks for the tip's text anywhere in the console so far. A test that expects the same tip
    // twice has to clear console_ in between.
    bool tipShown(unsigned stringId) const { return consoleHas(std::string("system tip{") + Game::GameString(stringId) + "}"); }

    std::vector<SSent> sent_;
    // Static, because the suite's set-up fills them before any test object exists.
    static inline std::vector<uint8_t> scoreBytes_, goodsBytes_;
};

}  // namespace shopscoretest
