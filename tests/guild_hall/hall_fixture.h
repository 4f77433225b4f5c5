/*
 * Prepares a guild directly in the global player model, opens the congress hall on it and catches
 * what the hall sends. A test sets the guild record and puts its members, opens the hall, then
 * drives the screens' own handlers. Requests land in sent_ through the request sink, and server
 * answers are fed back by running a packet handler on a built payload. The model and the network
 * hooks are global, so the guild is cleared at both ends of a test and teardown takes the hooks
 * out.
 */
#pragma once
// The shell over the sample tables with the congress hall registered, the connection up, every
// request recorded, and a guild of members put straight into the player model.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Config/GameString.h"
#include "Data/role/AllianceMember.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "UI/Guild/Hall/AllianceBoxTipsLayer.h"
#include "UI/Guild/Hall/CongressHallLayer.h"
#include "UI/Guild/Hall/CongressItemLayer.h"
#include "UI/Guild/Hall/HallGuild.h"
#include "UI/Guild/Hall/HallLayouts.h"
#include "UI/Guild/Hall/HallScreens.h"
#include "UI/Guild/Hall/TopMemberTipsLayer.h"
#include "UI/Seams/GuildSeams.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "shell/sample_tables_fixture.h"
#include "test_support/received_packet.h"

namespace halltest {

using namespace Dunmarrow;

struct SSent {
    uint8_t type, id;
    std::vector<uint8_t> payload;
};

struct SMember {
    uint64_t id;
    std::string name;
    int post;  // 0: an applicant
    int32_t battleValue = 100;
    uint32_t offline = 0;
};

// Builds the id bytes that requests are compared with, lowest byte first: 1001 is 0x3E9 and gives
// E9 03 and six zero bytes.
inline std::vector<uint8_t> le64(uint64_t v) {
    std::vector<uint8_t> out;
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

class HallTest : public shelltest::SampleTablesTest {
protected:
    // The player's role id and the id of the own member must both be this value, or no row would
    // count as the player's own.
    static constexpr uint64_t kOwnId = 1001;

    static void SetUpTestSuite() {
        SampleTablesTest::SetUpTestSuite();
        Game::initializeGameString();
    }
    void SetUp() override {
        SampleTablesTest::SetUp();
        connected_ = true;
        resetGuild();
        Data::g_player.GetMutablePlayerData().qwRoleID = kOwnId;
        std::string("Ardent").copy(Data::g_player.GetMutablePlayerData().szRoleName, 23);
        RegisterGuildHallScreens();
        GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
            sent_.push_back({type, id, payload});
        });
        GameNet::setNetDelayHook([](bool spinner) { AddNetDelayLayer(spinner); });
    }
    void TearDown() override {
        // The sink captured this fixture's address, so it must be gone before the fixture is
        // destroyed.
        GameNet::setNetRequestSink(nullptr);
        GameNet::setNetDelayHook(nullptr);
        ShellTest::TearDown();
        resetGuild();
        eng::AutoreleasePool::instance().drain();
    }
    static void resetGuild() {
        Data::g_player.CleanWholeAllianceMember();
        Data::g_player.InitalizeAllianceData(GameNet::SSAllianceData());
    }

    // The guild record: level, experience, join mode, emblem, name and notice.
    static void setGuild(int level, uint32_t experience, int joinMode, int emblem = 5,
                         const std::string& name = "Ashen", const std::string& notice = "Be kind") {
        GameNet::SSAllianceData g;
        g.byData[0] = 7;
        // The name field is bytes 4 to 30 and the notice field 31 to 333. The copies stop at 26
        // and 302 bytes, which leaves the last byte of each field untouched; std::string::copy
        // writes no zero itself, so the text's end rests on what the fresh record holds.
        name.copy(reinterpret_cast<char*>(g.byData + 4), 26);
        notice.copy(reinterpret_cast<char*>(g.byData + 31), 302);
        g.byData[334] = static_cast<uint8_t>(emblem);
        g.byData[335] = static_cast<uint8_t>(level);
        // Lowest byte first: an experience of 500, 0x1F4, is stored as F4 01 00 00.
        for (int i = 0; i < 4; ++i) g.byData[336 + i] = static_cast<uint8_t>(experience >> (8 * i));
        g.byData[340] = static_cast<uint8_t>(joinMode);
        Data::g_player.InitalizeAllianceData(g);
    }
    static void put(const SMember& m) {
        GameNet::SSAllianceMemberData r;
        r.sBase.qwRoleId = m.id;
        m.name.copy(r.sBase.szName, 23);
        r.sBase.wLevel = 30;
        r.sBase.sDeck[0].wHeroId = 1;
        r.sBase.sDeck[0].iBattleVal = m.battleValue;
        r.byRank = static_cast<uint8_t>(m.post);
        r.dwOfflineTime = m.offline;
        // An applicant is built from the base part alone, so the rank and offline time set above
        // reach only real members.
        Data::CAllianceMember* made = m.post == 0 ? Data::CAllianceMember::ConstructAllianceApplicant(&r.sBase)
                                                  : Data::CAllianceMember::ConstructAllianceMember(&r);
        ASSERT_TRUE(Data::g_player.PutAllianceMember(made));
    }
    // The five-member guild with two applicants; the player has post `ownPost`.
    static void fiveMembers(int ownPost) {
        // The other posts shift with ownPost so that the guild has exactly one president: with 1,
        // Brisk and Cinder are officers; with 2, Brisk is president and Cinder a plain member;
        // with 3, Brisk is president and Cinder an officer.
        put({kOwnId, "Ardent", ownPost, 900});
        put({1002, "Brisk", ownPost == 1 ? 2 : 1, 800});
        put({1003, "Cinder", ownPost == 2 ? 3 : 2, 700});
        put({1004, "Dusk", 3, 600, 59});
        put({1005, "Ember", 3, 500, 3600});
        put({2001, "Fable", 0});
        put({2002, "Gale", 0});
    }

    CCongressHallLayer* open() {
        Game::CRootScene::OpenInterface(Game::UILT_CongressHall);
        return CCongressHallLayer::Instance();
    }
    static std::string text(eng::ui::Widget* root, const char* path) {
        auto* label = LoginLayouts::Find<eng::ui::Label>(root, path);
        return label ? label->getStringValue() : "<none>";
    }
    static std::string picture(eng::ui::Widget* root, const char* path) {
        auto* image = LoginLayouts::Find<eng::ui::ImageView>(root, path);
        return image ? image->getTextureFile() : "<none>";
    }
    static bool shown(eng::ui::Widget* root, const char* path) {
        // Reads the widget's own flag, and a path that finds nothing also counts as not shown.
        eng::ui::Widget* w = LoginLayouts::FindWidget(root, path);
        return w && w->isVisible();
    }
    // The row of the hall's table showing list entry `idx`, or null.
    static CCongressItemLayer* row(CCongressHallLayer* hall, unsigned idx) {
        eng::TableViewCell* cell = hall->table() ? hall->table()->cellAtIndex(idx) : nullptr;
        return cell ? dynamic_cast<CCongressItemLayer*>(cell->getChildByTag(CCongressHallLayer::kRowTag)) : nullptr;
    }
    CTopMemberTipsLayer* openCard(uint64_t id) {
        CTopMemberTipsLayer* card = CTopMemberTipsLayer::create();
        scene_->Add2ndNodeChild(card);
        card->SetMemberTipsLayerInfo(Data::g_player.IsTheAllianceMemberExistByUniqueId(id));
        return card;
    }
    int sentCount(uint8_t type, uint8_t id) const {
        int n = 0;
        for (const SSent& s : sent_) n += s.type == type && s.id == id;
        return n;
    }
    std::vector<uint8_t> last(uint8_t type, uint8_t id) const {
        // Searches from the newest request back. The result is empty both for a request without
        // payload and for one never sent, so a test of an empty payload needs sentCount as well.
        for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
            if (it->type == type && it->id == id) return it->payload;
        return {};
    }
    static void reply(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload,
                      void (*handler)(Net::_SNetPacket*)) {
        dmtest::ReceivedPacket packet(type, id, payload);
        handler(packet.get());
    }
    static int post(uint64_t id) {
        // An unknown id gives -1, since 0 already stands for an applicant.
        const Data::CAllianceMember* m = Data::g_player.IsTheAllianceMemberExistByUniqueId(id);
        return m ? m->GetRank() : -1;
    }

    std::vector<SSent> sent_;
};

}  // namespace halltest
