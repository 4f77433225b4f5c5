// The guild home: filled from the guild record (texts inside their fields, the emblem only when
// valid, the donation dot by the points boxes), the entry's guild data request unless the side
// bar has just asked, one refresh per return, and the doors.
#include "UI/Guild/AllianceHomeLayer.h"
#include "guild_fixture.h"

namespace guildtest {
namespace {

using namespace AllianceHomeLayout;

class GuildHome : public GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        Data::g_player.InitalizeAllianceData(Record(501, "Ashen_Hall", "Welcome", 7, 2, 5, 250));
    }
    CAllianceHomeLayer* openFromSideBar() {
        GameNet::g_bFromMainBottomLayer2 = 1;
        GameNet::g_bSendAllianceInfoMsg = 1;
        return open<CAllianceHomeLayer>(Game::UILT_AllianceHome);
    }
    static std::vector<uint8_t> lastMemberPart() {
        Wire w;
        w.u8(1).u16(1).u64(90001).text("Marsh", 24).u8(0).u16(35).zeros(119).u8(1).u32(0).u32(0);
        return w.out;
    }
};

TEST_F(GuildHome, FilledFromTheRecordWhenTheSideBarAskedAndNothingSentAgain) {
    CAllianceHomeLayer* home = openFromSideBar();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(g_pAllianceHomeLayer, home);
    EXPECT_EQ(text(home, kName), "Ashen_Hall");
    EXPECT_EQ(text(home, kLevel), "2");
    EXPECT_EQ(text(home, kMembers), "5");
    EXPECT_EQ(text(home, kNotice), "Welcome");
    EXPECT_EQ(picture(at(home, kEmblem)), "json/texture/gonghui/gh_007.png");
    EXPECT_EQ(sentCount(16, 1), 0);
    EXPECT_EQ(GameNet::g_bFromMainBottomLayer2, 0);
    for (const char* mark : {kParadiseMark1, kParadiseMark2, kBattleMark1, kBattleMark2})
        EXPECT_FALSE(at(home, mark)->isVisible()) << mark;
}

TEST_F(GuildHome, AReturnAsksOnceAndTheMemberListRefreshesItOnce) {
    CAllianceHomeLayer* home = openFromSideBar();
    ASSERT_NE(home, nullptr);
    // To a child screen and back (the donation place's return button opens 46 again).
    Game::CRootScene::OpenInterface(Game::UILT_NotAllianceMember);
    Game::CRootScene::OpenInterface(Game::UILT_AllianceHome);
    EXPECT_EQ(sentCount(16, 1), 1);
    EXPECT_EQ(GameNet::g_bSendAllianceInfoMsg, 1);
    EXPECT_NE(g_pNetDelayLayer, nullptr);
    // The answers: the record (the guild grew), then the member list's last part.
    Wire record;
    const GameNet::SSAllianceData grown = Record(501, "Ashen_Hall", "Welcome", 7, 3, 6, 250);
    record.out.assign(grown.byData, grown.byData + sizeof grown.byData);
    reply(16, 1, record.out, GameNet::Recv_NET_GS_GUILD_INFO);
    reply(16, 4, lastMemberPart(), GameNet::Recv_NET_GS_GUILD_MemberList);
    EXPECT_EQ(text(home, kLevel), "3");
    EXPECT_EQ(text(home, kMembers), "6");
    EXPECT_EQ(GameNet::g_bSendAllianceInfoMsg, 0);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), static_cast<unsigned>(Game::UILT_AllianceHome));
    EXPECT_EQ(sentCount(16, 1), 1) << "the reopening of the open home asks nothing more";

    // With the connection down the entry asks nothing and waits for nothing.
    Game::CRootScene::OpenInterface(Game::UILT_NotAllianceMember);
    connected_ = false;
    Game::CRootScene::OpenInterface(Game::UILT_AllianceHome);
    EXPECT_EQ(sentCount(16, 1), 1);
    EXPECT_EQ(GameNet::g_bSendAllianceInfoMsg, 0);
    GameNet::g_iGameNetStatus = 0;
}

TEST_F(GuildHome, TheDonationDotShowsWhileAReachedBoxIsUnopened) {
    const struct {
        uint32_t points;
        uint8_t opened;  // bit i = box i
        bool dot;
    } cases[] = {{250, 0x1, true}, {250, 0x3, false}, {99, 0x0, false}, {300, 0x3, true}, {400, 0x7, false}};
    CAllianceHomeLayer* home = openFromSideBar();
    ASSERT_NE(home, nullptr);
    for (const auto& c : cases) {
        Data::g_player.InitalizeAllianceData(Record(501, "Ashen_Hall", "Welcome", 7, 2, 5, c.points));
        Data::g_player.GetMutablePlayerData().byGuildBoxBits = c.opened;
        home->SetLayerInfo();
        EXPECT_EQ(at(home, kDonateDot)->isVisible(), c.dot) << c.points << " " << int(c.opened);
    }
}

TEST_F(GuildHome, TextsStayInsideTheirFieldsAndABadEmblemLoadsNothing) {
    // A notice of 302 bytes fills its field but its zero; the name's field is full, no zero.
    const std::string notice(302, 'n');
    GameNet::SSAllianceData record = Record(501, "", notice, 21, 2, 5, 0);
    for (size_t i = 4; i < 31; ++i) record.byData[i] = 'x';
    Data::g_player.InitalizeAllianceData(record);
    CAllianceHomeLayer* home = openFromSideBar();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(text(home, kNotice), notice);
    EXPECT_EQ(text(home, kName), std::string(27, 'x'));
    EXPECT_EQ(picture(at(home, kEmblem)), "json/texture/gonghui/gh_001.png") << "the layout's picture stays";

    // A bad byte ends the shown text.
    Data::g_player.InitalizeAllianceData(Record(501, "Ash\xFFHall", "Hi\xC3", 0, 2, 5, 0));
    home->SetLayerInfo();
    EXPECT_EQ(text(home, kName), "Ash");
    EXPECT_EQ(text(home, kNotice), "Hi");
}

TEST_F(GuildHome, TheHallDoorAsksForTheGuildListOnlyWithTheConnectionUp) {
    CAllianceHomeLayer* home = openFromSideBar();
    ASSERT_NE(home, nullptr);
    connected_ = false;
    home->CongressHallBtn();
    EXPECT_EQ(sentCount(16, 2), 0);
    GameNet::g_iGameNetStatus = 0;
    connected_ = true;
    home->CongressHallBtn();
    EXPECT_EQ(sentCount(16, 2), 1);
    EXPECT_TRUE(consoleHas("Interface{47}")) << "the hall's door, not built here";
}

}  // namespace
}  // namespace guildtest
