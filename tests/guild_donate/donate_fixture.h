#pragma once
// The shell over the sample tables with guild level and guild shop tables of its own: three
// levels (the first without goods, the second asking for no experience, the third the top one
// with the full list), goods in contribution, one in gold and one whose id needs two bytes; the
// guild screens registered, the connection up, the role in a guild and every request recorded.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "Config/GameString.h"
#include "Data/doc/AllianceData.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "UI/Guild/Donate/GuildDonateScreens.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "dat_writer.h"
#include "engine/ui/text_widgets.h"
#include "shell/sample_tables_fixture.h"
#include "test_support/received_packet.h"

namespace donatetest {

using namespace Dunmarrow;
using Bytes = std::vector<uint8_t>;

struct SSent {
    uint8_t type, id;
    Bytes payload;
};

// Levels: experience needed, member limit, goods count, daily donations, then the three kinds'
// cost and gains.
struct SLevel {
    int experience, members, goods, donations;
};
inline const SLevel kLevels[] = {{1000, 15, 0, 3}, {0, 20, 3, 4}, {3000, 25, 4, 5}};
inline const int kCosts[3] = {100, 50, 120};

// Goods: id, required level, item id, money kind, price.
struct SGoods {
    int id, level, item, money, price;
};
inline const SGoods kGoods[] = {
    {1, 2, 60001, 13, 20}, {300, 2, 60001, 13, 40}, {3, 2, 60001, 4, 60}, {4, 3, 60001, 13, 80}};

class DonateTest : public shelltest::SampleTablesTest {
protected:
    static void SetUpTestSuite() {
        SampleTablesTest::SetUpTestSuite();
        Game::initializeGameString();
        tablec::DatWriter levels(18);
        int n = 1;
        for (const SLevel& l : kLevels) {
            levels.ints({n++, l.experience, 0, l.members, l.goods, l.donations});
            for (int k = 0; k < 3; ++k) levels.ints({kCosts[k], 10 * (k + 1), 20 * (k + 1), k + 1});
            levels.endRow();
        }
        levelBytes_ = levels.bytes();
        tablec::DatWriter goods(7);
        for (const SGoods& g : kGoods) goods.ints({g.id, g.level, 2, g.item, 1, g.money, g.price}).endRow();
        goodsBytes_ = goods.bytes();
    }

    void SetUp() override {
        SampleTablesTest::SetUp();
        CAllianceLvlData& levels = tables_->m_AllianceLvlData;
        ASSERT_TRUE(levels.LoadContentFromMemory(levelBytes_.data(), levelBytes_.size(), "levels"));
        CAllianceShopData shop(levels);
        ASSERT_TRUE(shop.LoadContentFromMemory(goodsBytes_.data(), goodsBytes_.size(), "goods"));
        connected_ = true;
        GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
        role = GameNet::_SSCPlayerData();
        role.wLevel = 40;
        role.dwGold = 1000;
        role.dwDiamond = 1000;
        role.dwGuildId = 77;
        setGuild(2, 150, 0);
        RegisterGuildDonateScreens();
        RegisterPopupFactory(kMoneyProductPopup, [this](const std::any&) { ++goldPopups_; });
        GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const Bytes& payload) {
            sent_.push_back({type, id, payload});
        });
        GameNet::setNetDelayHook([](bool spinner) { AddNetDelayLayer(spinner); });
    }
    void TearDown() override {
        GameNet::setNetRequestSink(nullptr);
        GameNet::setNetDelayHook(nullptr);
        ClearPopupFactories();
        Data::g_player.CleanWholeAllianceMember();
        Data::g_player.InitalizeAllianceData(GameNet::SSAllianceData());
        ShellTest::TearDown();
    }

    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    // The player's guild record: level, experience, points and the rest fixed.
    static void setGuild(int level, uint32_t experience, uint32_t points, int emblem = 7, uint16_t members = 5,
                         const std::string& name = "Oakhold") {
        GameNet::SSAllianceData g;
        const auto put = [&g](size_t at, uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) g.byData[at + i] = static_cast<uint8_t>(v >> (8 * i));
        };
        put(0, 77, 4);
        for (size_t i = 0; i < name.size() && i < 27; ++i) g.byData[4 + i] = static_cast<uint8_t>(name[i]);
        g.byData[334] = static_cast<uint8_t>(emblem);
        g.byData[335] = static_cast<uint8_t>(level);
        put(336, experience, 4);
        g.byData[340] = 1;
        put(341, members, 2);
        put(343, points, 4);
        Data::g_player.InitalizeAllianceData(g);
    }

    static std::string text(eng::ui::Widget* widget) {
        auto* label = dynamic_cast<eng::ui::Label*>(widget);
        return label ? label->getStringValue() : "<none>";
    }
    int sentCount(uint8_t type, uint8_t id) const {
        int n = 0;
        for (const SSent& s : sent_) n += s.type == type && s.id == id;
        return n;
    }
    Bytes lastPayload(uint8_t type, uint8_t id) const {
        for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
            if (it->type == type && it->id == id) return it->payload;
        return {};
    }
    bool tipShown(unsigned id) const { return consoleHas(std::string("system tip{") + Game::GameString(id) + "}"); }

    std::vector<SSent> sent_;
    int goldPopups_ = 0;
    static inline Bytes levelBytes_, goodsBytes_;
};

}  // namespace donatetest
