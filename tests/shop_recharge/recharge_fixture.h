/*
 * Gives each shop test a blank role and a cost rate of 50, and stands in for the network in both
 * directions. Outgoing requests go through a sink that appends them to sent_, where tests read
 * type, id and bytes. For incoming ones Bytes builds a payload, and reply() puts it in a packet
 * and calls the matching handler directly, so role changes and pop-ups follow at once. press() and
 * tapAt() drive the pop-ups as touches. SetUp installs the factories and the sink that TearDown
 * removes, so derived fixtures must call the base versions.
 */
#pragma once
// The shell over the sample tables with the game strings, the shop pop-ups registered, the
// connection up, every request recorded and replies handed to the real shop handlers.
#include <cstring>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/login/LoginState.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "NetWork/NetTcp.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Shop/Recharge/ShopItemLayer.h"
#include "UI/Shop/Recharge/ShopRecharge.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"
#include "shell/sample_tables_fixture.h"

namespace shoprechargetest {

using namespace Dunmarrow;

struct SSent {
    uint8_t type;
    uint8_t id;
    std::vector<uint8_t> payload;
};

// Little-endian payload bytes.
struct Bytes {
    std::vector<uint8_t> out;
    Bytes& u8(uint8_t v) {
        out.push_back(v);
        return *this;
    }
    // The low byte goes first and u32 builds on u16, so 50000 (0xC350) becomes 50 C3 00 00.
    Bytes& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
};

class RechargeTest : public shelltest::SampleTablesTest {
protected:
    static void SetUpTestSuite() {
        SampleTablesTest::SetUpTestSuite();
        Game::initializeGameString();
    }
    void SetUp() override {
        SampleTablesTest::SetUp();
        // The player object is global, so VIP level, buy counts or fee tags from an earlier test
        // would carry over without this.
        role() = GameNet::_SSCPlayerData();
        savedRate_ = g_iMultipleCostRate;
        g_iMultipleCostRate = 50;
        g_iOpenPay = 1;
        connected_ = true;
        ResetRechargeStartClock();
        RegisterShopRechargePopups();
        // The sink captures this, so TearDown has to take it out before the fixture is destroyed.
        GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
            sent_.push_back({type, id, payload});
        });
    }
    void TearDown() override {
        GameNet::setNetRequestSink(nullptr);
        ClearPopupFactories();
        g_iMultipleCostRate = savedRate_;
        g_iOpenPay = 1;
        role() = GameNet::_SSCPlayerData();
        ShellTest::TearDown();
    }

    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }
    static std::string text(eng::ui::Widget* root, const char* path) {
        auto* label = dynamic_cast<eng::ui::Label*>(LoginLayouts::FindWidget(root, path));
        return label ? label->getStringValue() : std::string("<none>");
    }
    // A tap at the centre of the widget, through the touch dispatcher.
    void press(eng::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        tapAt(widget->convertToWorldSpace(eng::Vec2(widget->getSize().width / 2, widget->getSize().height / 2)));
    }
    void tapAt(const eng::Vec2& point) { director()->getTouchDispatcher()->tap(point); }
    bool tipShown(unsigned n) const { return consoleHas(Game::GameString(n)); }
    // Counts the children of the scene's first node, where the pop-ups are placed; comparing it
    // shows whether one was added.
    size_t firstOverlays() const { return scene_->getFirstNode()->getChildren().size(); }

    // The reply (type 7, id) as the network front hands it to its handler.
    void reply(uint8_t id, const std::vector<uint8_t>& payload) {
        Net::_SNetPacket* p = unit_.NewRecvPacket(static_cast<int>(payload.size()));
        ASSERT_NE(p, nullptr);
        p->MsgType = 7;
        p->MsgId = id;
        if (!payload.empty()) std::memcpy(p->Data(), payload.data(), payload.size());
        switch (id) {
            case 5: GameNet::Recv_NET_GS_SHOP_CHARGE(p); break;
            case 11: GameNet::Recv_NET_GS_SHOP_MONEY_PRODUCT(p); break;
            case 12: GameNet::Recv_NET_GS_SHOP_VIPLEVEL_PRESENT(p); break;
            default: ADD_FAILURE() << "no handler for (7," << int(id) << ")"; break;
        }
        // The packet goes back to the unit that supplied it, so p must not be used after this.
        unit_.ReleaseRecvPacket(p);
    }
    int sentCount(uint8_t type, uint8_t id) const {
        int n = 0;
        for (const SSent& s : sent_) n += (s.type == type && s.id == id) ? 1 : 0;
        return n;
    }

    std::vector<SSent> sent_;
    Net::NetTcpUnit unit_;

private:
    int32_t savedRate_ = 50;
};

}  // namespace shoprechargetest
