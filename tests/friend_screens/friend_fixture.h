#pragma once
// The friend screens on the sample tables and the home bars: friends arrive through the real
// friend handlers from crafted records, every request is recorded, and touches go through the
// dispatcher (or straight on a widget when the point matters).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Data/role/Bag.h"
#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/FriendHandlers.h"
#include "GameLogic/NetMsg/NetMsgId.h"
#include "UI/Friend/FriendScreens.h"
#include "UI/Friend/FriendSearchLayer.h"
#include "UI/Seams/SocialSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "engine/audio_engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"
#include "test_support/received_packet.h"
#include "test_support/widget_touch.h"

namespace friendtest {

using namespace Dunmarrow;
using Bytes = std::vector<uint8_t>;

inline void put64(Bytes& b, uint64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

struct SFriendSpec {
    uint64_t id;
    std::string name;
    uint8_t give = 0;  // record byte 112
    uint8_t gift = 0;  // record byte 113
    uint8_t gender = 0;
    uint16_t level = 20;
};

// A 114-byte friend record with one occupied lineup slot of battle value 500.
inline Bytes FriendRecord(const SFriendSpec& f) {
    Bytes b;
    put64(b, f.id);
    for (size_t i = 0; i < 24; ++i) b.push_back(i < f.name.size() ? static_cast<uint8_t>(f.name[i]) : 0);
    b.push_back(f.gender);
    b.push_back(static_cast<uint8_t>(f.level));
    b.push_back(static_cast<uint8_t>(f.level >> 8));
    for (int slot = 0; slot < 11; ++slot) {
        const uint16_t hero = slot == 0 ? 20001 : 0;
        const uint32_t value = slot == 0 ? 500 : 0;
        b.push_back(static_cast<uint8_t>(hero));
        b.push_back(static_cast<uint8_t>(hero >> 8));
        b.push_back(0);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    b.push_back(f.give);
    b.push_back(f.gift);
    return b;
}

class FriendTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        Data::g_player.Release();
        Data::g_player.Init();
        setRole(30, 0);  // friend limit 20, six gift claims a day
        RegisterFriendScreens();
        GameNet::setNetDelayHook([this](bool spinner) { overlays_.push_back(spinner); });
    }
    void TearDown() override {
        // The pop-ups only: the second overlay node also holds the guide pointer.
        if (g_pFriendSearchLayer) g_pFriendSearchLayer->removeFromParentAndCleanup(true);
        if (auto* mail = dynamic_cast<eng::Node*>(g_pFriendMailLayer)) mail->removeFromParentAndCleanup(true);
        Game::CRootScene::ReleaseInterface(Game::UILT_FriendRank);
        frame(0.01f);
        ClearPopupFactories();
        GameNet::setNetDelayHook(nullptr);
        Data::clearSearchRandomFriendsList();
        Data::g_player.Release();
        Data::g_player.Init();
        HomeTest::TearDown();
    }

    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }
    // The role record of a login: id 90001, "Marsh", the level (its row) and the GM mark.
    static void setRole(uint16_t level, uint8_t gmMark) {
        GameNet::_SSCPlayerData r;
        r.qwRoleID = 90001;
        std::snprintf(r.szRoleName, sizeof r.szRoleName, "%s", "Marsh");
        r.wLevel = level;
        r.byGMFlag = gmMark;
        Data::g_player.InitializeActorData(r);
    }
    static void receive(uint8_t id, const Bytes& payload) {
        dmtest::ReceivedPacket packet(GameNet::NMT_GS_FRIEND, id, payload);
        switch (id) {
            case GameNet::NET_GS_FRIEND_LIST: return GameNet::Recv_NET_GS_FRIEND_LIST(packet.get());
            case GameNet::NET_GS_FRIEND_APPLY: return GameNet::Recv_NET_GS_FRIEND_APPLY(packet.get());
            case GameNet::NET_GS_FRIEND_HANDLE: return GameNet::Recv_NET_GS_FRIEND_HANDLE(packet.get());
            case GameNet::NET_GS_FRIEND_SEARCH: return GameNet::Recv_NET_GS_FRIEND_SEARCH(packet.get());
            case GameNet::NET_GS_FRIEND_SEARCH_RANDOM: return GameNet::Recv_NET_GS_FRIEND_SEARCH_RANDOM(packet.get());
            case GameNet::NET_GS_FRIEND_RECIVEPHYSICAL: return GameNet::Recv_NET_GS_FRIEND_RECIVEPHYSICAL(packet.get());
            case GameNet::NET_GS_FRIEND_DELETE: return GameNet::Recv_NET_GS_FRIEND_DELETE(packet.get());
            default: FAIL() << "no handler for (9," << int(id) << ")";
        }
    }
    // The friend list (kind 0) or the pending requests (kind 1), in chunks that fit a packet.
    static void list(uint8_t kind, const std::vector<SFriendSpec>& friends) {
        for (size_t at = 0; at < friends.size(); at += 30) {
            const size_t n = std::min<size_t>(30, friends.size() - at);
            Bytes b{kind, static_cast<uint8_t>(n), 0};
            for (size_t i = at; i < at + n; ++i) {
                const Bytes r = FriendRecord(friends[i]);
                b.insert(b.end(), r.begin(), r.end());
            }
            receive(GameNet::NET_GS_FRIEND_LIST, b);
        }
    }
    // A recommendation batch part; `last` opens or refreshes the pop-up.
    static void batch(bool last, const std::vector<SFriendSpec>& candidates) {
        Bytes b{static_cast<uint8_t>(last ? 1 : 0), static_cast<uint8_t>(candidates.size()), 0};
        for (const SFriendSpec& c : candidates) {
            const Bytes r = FriendRecord(c);
            b.insert(b.end(), r.begin(), r.end());
        }
        receive(GameNet::NET_GS_FRIEND_SEARCH_RANDOM, b);
    }

    std::vector<homebarstest::SSent> sentOf(uint8_t type, uint8_t id) const {
        std::vector<homebarstest::SSent> found;
        for (const auto& s : sent_)
            if (s.type == type && s.id == id) found.push_back(s);
        return found;
    }
    std::vector<homebarstest::SSent> friendRequests() const {
        std::vector<homebarstest::SSent> found;
        for (const auto& s : sent_)
            if (s.type == GameNet::NMT_GS_FRIEND) found.push_back(s);
        return found;
    }
    static Bytes idBytes(uint8_t first, uint64_t id) {
        Bytes b{first};
        put64(b, id);
        return b;
    }
    // The click sounds played (they are queued: a frame plays them).
    size_t clicksPlayed() {
        frame(0.01f);
        size_t n = 0;
        for (const auto& call : eng::AudioEngine::getInstance()->calls()) n += call.op == "playEffect" ? 1 : 0;
        return n;
    }
    std::string lastTip() const { return scene_->GetLastTipText(); }
    static std::string labelText(eng::ui::Widget* root, const char* path) {
        auto* label = LoginLayouts::Find<eng::ui::Label>(root, path);
        return label ? label->getStringValue() : "<none>";
    }
    // Began at the widget's centre, moved by `drag`, ended `endShift` away from the centre.
    static void touchWidget(eng::ui::Widget* widget, const eng::Vec2& drag = eng::Vec2(0, 0),
                            const eng::Vec2& endShift = eng::Vec2(0, 0)) {
        ASSERT_NE(widget, nullptr);
        const eng::Vec2 start = dmtest::centreOf(widget);
        eng::Touch t;
        t.begin(0, start);
        widget->onTouchBegan(&t);
        if (drag.x != 0 || drag.y != 0) {
            t.moveTo(start + drag);
            widget->onTouchMoved(&t);
        }
        t.moveTo(start + endShift);
        widget->onTouchEnded(&t);
    }
    // A row's cell from a table, by index; the row under tag 1501.
    template <class Row>
    static Row* rowAt(eng::TableView* table, unsigned idx) {
        eng::TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
        return cell ? dynamic_cast<Row*>(cell->getChildByTag(1501)) : nullptr;
    }

    std::vector<bool> overlays_;  // the waiting overlays asked for: with the spinner or not
};

}  // namespace friendtest
