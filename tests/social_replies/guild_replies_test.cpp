// Guild replies: the guild record, members and applicants in parts and changes, guild lists,
// leaving, expulsion, donations and their awards; records that are not whole.
#include "Data/role/AllianceMember.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "UI/Seams/GuildSeams.h"
#include "social_fixture.h"

namespace socialtest {
namespace {

using namespace Dunmarrow::GameNet;
using Data::g_player;

// Builds guild packets byte by byte, sends them through the fixture's receive, and checks the
// member objects in g_player, the guild and role records, and the calls that reach the guild
// screens. Members and applicants are the same kind of object, found by role id and told apart by
// IsApplicant, so a packet can turn one into the other. A single recorder stands in for the guild
// screens once a test installs it, which puts calls to different screens into one ordered list.
// Flags and screen pointers are globals, so the fixture resets them around each test.
std::vector<uint8_t> Applicant(uint64_t roleId, const std::string& name) {
    Bytes b;
    b.u64(roleId).text(name, 24).u8(0).u16(15);
    for (int i = 0; i < 17; ++i) b.u16(0).u8(0).u32(0);
    return b.out;
}
// A member record is a whole applicant record with a rank, a 32-bit value and the contribution
// behind it: 154 + 1 + 4 + 4 = 163 bytes. Cutting one byte off the end therefore damages the
// contribution and leaves the shared part whole.
std::vector<uint8_t> Member(uint64_t roleId, const std::string& name, uint8_t rank = 0, uint32_t contribution = 0) {
    return Join({Applicant(roleId, name), Bytes().u8(rank).u32(0).u32(contribution).out});
}
// One row is 4 + 27 + 2 + 24 + 4 = 61 bytes. The name has 27 bytes, terminator included.
std::vector<uint8_t> GuildRow(uint32_t id, const std::string& name) {
    return Bytes().u32(id).text(name, 27).zeros(2).text("Lead", 24).zeros(4).out;
}

// Implements six screen interfaces in one object, so the order of calls between different screens
// can be checked as well as the calls themselves.
class RecordingGuild : public IAllianceApplicationList,
                       public ICongressHallLayer,
                       public ITopMemberTipsLayer,
                       public IAllianceHomeLayer,
                       public IDonatePlace,
                       public IAllianceShopListLayer {
public:
    std::vector<std::string> calls;
    // Holds the rows of the latest list call; an earlier list is overwritten.
    std::vector<_SSCGuildListData> guilds;
    void RecvMoreApplyInfo(const std::vector<_SSCGuildListData>& g) override { note("RecvMoreApplyInfo", g); }
    void RecvNameSearchInfo(const std::vector<_SSCGuildListData>& g) override { note("RecvNameSearchInfo", g); }
    // Code that asks whether the screen is running gets a yes, so its updates are not held back.
    bool IsRunning() const override { return true; }
    void RecvMemberMsg() override { calls.push_back("RecvMemberMsg"); }
    void RecvApplicantMsg() override { calls.push_back("RecvApplicantMsg"); }
    void RecvAllianceRankMsg(const std::vector<_SSCGuildListData>& g) override { note("RecvAllianceRankMsg", g); }
    void RemoveLayerByServerDeleMember() override { calls.push_back("RemoveLayerByServerDeleMember"); }
    void SetLayerInfo() override { calls.push_back("SetLayerInfo"); }
    void SetDonatePlaceInfo() override { calls.push_back("SetDonatePlaceInfo"); }
    void RecvBoxMsg() override { calls.push_back("RecvBoxMsg"); }
    void RecvBuyMsg() override { calls.push_back("RecvBuyMsg"); }
    void Install() {
        g_pAllianceApplicationList = this;
        g_pCongressHallLayer = this;
        g_pTopMemberTipsLayer = this;
        g_pAllianceHomeLayer = this;
        g_pDonatePlace = this;
        g_pAllianceShopListLayer = this;
    }
    // Static, and harmless when nothing was installed, so the teardown can call it for tests that
    // never used the recorder.
    static void Uninstall() {
        g_pAllianceApplicationList = nullptr;
        g_pCongressHallLayer = nullptr;
        g_pTopMemberTipsLayer = nullptr;
        g_pAllianceHomeLayer = nullptr;
        g_pDonatePlace = nullptr;
        g_pAllianceShopListLayer = nullptr;
    }

private:
    // Shared by the calls that carry guild rows, so that a test can check both who was told and
    // what was passed on.
    void note(const char* call, const std::vector<_SSCGuildListData>& g) {
        calls.push_back(call);
        guilds = g;
    }
};

class GuildReplies : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Both are globals that outlive a test; a request flag left at 1 would make a later member
        // list open the guild home.
        g_bSendAllianceInfoMsg = 0;
        g_bAllianceRankInfo = 0;
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the global pointers to it have to be cleared
        // before the fixture goes away.
        RecordingGuild::Uninstall();
        SocialTest::TearDown();
    }
    // The first byte is 1 on the last part of a list and 0 on a part with more to come.
    void memberList(uint8_t last, std::initializer_list<std::vector<uint8_t>> records) {
        Bytes b;
        b.u8(last).u16(static_cast<uint16_t>(records.size()));
        for (const auto& r : records) b.raw(r);
        receive(NMT_GS_ALLIANCE, NET_GS_GUILD_MemberList, b.out);
    }
    // Opens an empty node under the given interface id, because the tests need the root scene to
    // report that id and not a real screen.
    void onScreen(unsigned id) {
        Game::RegisterInterfaceFactory(id, [] { return static_cast<eng::Node*>(eng::Node::create()); });
        Game::CRootScene::OpenInterface(id);
        ASSERT_EQ(scene_->GetInterfaceLayerTag(), id);
    }
    RecordingGuild guild_;
};

TEST_F(GuildReplies, AMemberListInTwoPartsOpensTheGuildHomeOnceWhenTheEntryAsked) {
    memberList(1, {Member(1, "A")});
    EXPECT_FALSE(consoleHas("Interface{46}")) << "the entry did not ask";
    g_bSendAllianceInfoMsg = 1;
    Wait();
    // This part is marked as not the last, so the request flag and the overlay have to survive it.
    memberList(0, {Member(2, "B"), Member(3, "C")});
    EXPECT_FALSE(consoleHas("Interface{46}"));
    EXPECT_TRUE(Waiting());
    // The final part completes the answer: the screen opens, the overlay goes and the request flag
    // returns to 0. It also repeats member 2, whose object takes the new name and rank.
    memberList(1, {Member(4, "D"), Member(2, "B renamed", 2)});
    // One opening may print the line more than once, so the number is kept and compared later
    // instead of being expected to be 1.
    const int opened = consoleCount("Interface{46}");
    EXPECT_GT(opened, 0);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(g_bSendAllianceInfoMsg, 0);
    memberList(1, {Member(5, "E")});
    EXPECT_EQ(consoleCount("Interface{46}"), opened) << "once per request";
    // Six records were sent for ids 1 to 5; the repeated id 2 updates its object and adds none.
    EXPECT_EQ(g_player.GetObjectCount(Data::ET_ALLIANCE_MEMBER), 5u);
    EXPECT_EQ(g_player.IsTheAllianceMemberExistByUniqueId(2)->GetRank(), 2);
    EXPECT_STREQ(g_player.IsTheAllianceMemberExistByUniqueId(2)->GetRecord().sBase.szName, "B renamed");
}

TEST_F(GuildReplies, BeingExpelledOpensTheHomeScreenOnlyFromAGuildScreen) {
    // The player is in the list too, so the missing own member further down shows that the
    // expulsion cleared it along with the others.
    memberList(1, {Member(kRoleId, "Marsh"), Member(2, "B")});
    onScreen(Game::UILT_HomePage);
    // This message has no payload; the message id says everything.
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_KICKMEMBER, {});
    EXPECT_TRUE(consoleHas(std::string("system tip{") + Game::GameString(235)));
    EXPECT_EQ(g_player.GetObjectCount(Data::ET_ALLIANCE_MEMBER), 0u);
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), static_cast<unsigned>(Game::UILT_HomePage));
    EXPECT_EQ(g_player.GetOwnAllianceMember(), nullptr);

    // The same message now arrives on a guild screen, which makes no sense without a guild, so the
    // player is sent home.
    onScreen(Game::UILT_CongressHall);
    Game::RegisterInterfaceFactory(Game::UILT_HomePage, [] { return static_cast<eng::Node*>(eng::Node::create()); });
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_KICKMEMBER, {});
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), static_cast<unsigned>(Game::UILT_HomePage));
}

TEST_F(GuildReplies, DissolvingAndQuittingShowTheirTipsAndOpenTheHomeScreen) {
    // Each pair holds a message and the number of the text its tip has to show; the rest of the
    // expected outcome is the same for both.
    for (auto c : {std::make_pair(NET_GS_GUILD_DESTORY, 247u), std::make_pair(NET_GS_GUILD_QUIT, 234u)}) {
        memberList(1, {Member(2, "B")});
        role().dwGuildId = 77;
        Wait();
        // Cleared in each round, so the second message cannot pass on lines printed by the first.
        console_.clear();
        receive(NMT_GS_ALLIANCE, c.first, {});
        EXPECT_TRUE(consoleHas(std::string("system tip{") + Game::GameString(c.second))) << c.second;
        EXPECT_TRUE(consoleHas("Interface{16}")) << c.second;
        EXPECT_FALSE(Waiting());
        EXPECT_EQ(role().dwGuildId, 0u);
        EXPECT_EQ(g_player.GetObjectCount(Data::ET_ALLIANCE_MEMBER), 0u);
    }
}

TEST_F(GuildReplies, AMemberChangeTurnsAKnownApplicantIntoAMember) {
    guild_.Install();
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_ApplicantList, Join({Bytes().u8(1).u16(2).out, Applicant(8, "App"), Applicant(9, "Other")}));
    ASSERT_NE(g_player.IsTheAllianceMemberExistByUniqueId(8), nullptr);
    EXPECT_EQ(g_player.IsTheAllianceMemberExistByUniqueId(8)->IsApplicant(), 1);
    Wait();
    // A leading 1 brings a whole record. Role 8 already exists as an applicant, and that same
    // object becomes the member.
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_MEMBER_CHANGE, Join({Bytes().u8(1).out, Member(8, "App", 3, 40)}));
    const Data::CAllianceMember* m = g_player.IsTheAllianceMemberExistByUniqueId(8);
    EXPECT_EQ(m->IsApplicant(), 0);
    EXPECT_EQ(m->GetRecord().dwContribution, 40u);
    EXPECT_FALSE(Waiting());
    // A leading 0 is followed by an id alone and removes that member.
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_MEMBER_CHANGE, Bytes().u8(0).u64(8).out);
    EXPECT_EQ(g_player.IsTheAllianceMemberExistByUniqueId(8), nullptr);
    // An application gone removes an applicant, never a member.
    memberList(1, {Member(10, "Mem")});
    // The id matches an existing object, but that object is a member. Without the applicant check,
    // a withdrawn application could remove a member from the list.
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_APPLICANT_CHANGE, Bytes().u8(0).u64(10).out);
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_APPLICANT_CHANGE, Bytes().u8(0).u64(9).out);
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_APPLICANT_CHANGE, Join({Bytes().u8(1).out, Applicant(11, "New")}));
    EXPECT_NE(g_player.IsTheAllianceMemberExistByUniqueId(10), nullptr);
    EXPECT_EQ(g_player.IsTheAllianceMemberExistByUniqueId(9), nullptr);
    EXPECT_EQ(g_player.IsTheAllianceMemberExistByUniqueId(11)->IsApplicant(), 1);
    // The three calls at the end belong to the three applicant changes. The first of these changed
    // nothing, and the screen is told all the same.
    EXPECT_EQ(guild_.calls, std::vector<std::string>({"RecvApplicantMsg", "RecvMemberMsg", "RemoveLayerByServerDeleMember",
                                                      "RecvMemberMsg", "RecvMemberMsg", "RecvApplicantMsg",
                                                      "RecvApplicantMsg", "RecvApplicantMsg"}));
}

TEST_F(GuildReplies, TheDonationReplyWritesTheGuildAndRoleRecords) {
    guild_.Install();
    // 4 + 343 = 347 bytes is the whole guild record, so index 346, checked below, is its last
    // byte.
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_INFO, Bytes().u32(77).zeros(343).out);
    memberList(1, {Member(kRoleId, "Marsh", 0, 5)});
    role().byGuildDonateUsed = 1;
    // The guild record and the member list may already have reported to the screens; what counts
    // here is the donation alone.
    guild_.calls.clear();
    Wait();
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_CONTRIBUTE, Bytes().u8(4).u32(0x11223344).u32(0x55667788).u32(90).u32(1234).out);
    const SSAllianceData& g = g_player.GetAllianceData();
    EXPECT_EQ(g.byData[335], 4);
    // The values are stored low byte first: 0x11223344 fills bytes 336 to 339 as 44 33 22 11. The
    // second value starts at 343, after a gap of three bytes.
    EXPECT_EQ(g.byData[336], 0x44);
    EXPECT_EQ(g.byData[339], 0x11);
    EXPECT_EQ(g.byData[343], 0x88);
    EXPECT_EQ(g.byData[346], 0x55);
    EXPECT_EQ(g.GetAllianceId(), 77u);
    // The reply carries the new total, so 5 becomes 90 and not 95.
    EXPECT_EQ(g_player.GetOwnAllianceMember()->GetRecord().dwContribution, 90u);
    const std::vector<uint8_t> record = RoleBytesOf(role());
    // The donations used go up by one, from 1 to 2; the reply itself does not carry this number.
    EXPECT_EQ(record[234], 2);
    EXPECT_EQ(Word(record, 236), 1234u);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(guild_.calls, std::vector<std::string>({"SetDonatePlaceInfo"}));
}

TEST_F(GuildReplies, DonationBoxAwardsFlyInWithTheHeroesOwnedBeforeMarked) {
    guild_.Install();
    std::vector<SShowRaiseHero> shown;
    // Keeps what the pop-up was given, so after several boxes the latest one is seen.
    RegisterPopupFactory(kDropItemFlyPopup, [&shown](const std::any& a) { shown = std::any_cast<std::vector<SShowRaiseHero>>(a); });
    // One award is 15 bytes: kind, 16-bit id, an amount of 1 and the 64-bit object id.
    const auto award = [](uint8_t kind, uint16_t id, uint64_t object) { return Bytes().u8(kind).u16(id).u32(1).u64(object).out; };
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_SCORE_AWARD, Join({Bytes().u8(1).out, award(1, 30101, 7101)}));
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_SCORE_AWARD,
            Join({Bytes().u8(2).out, award(1, 30101, 7102), award(2, 60001, 7103)}));
    ASSERT_EQ(shown.size(), 2u);
    // Ownership has to be noted before the awards are booked. Done the other way round, a hero
    // just won for the first time would look owned already.
    EXPECT_EQ(shown[0].byAlreadyOwned, 1) << "owned since the first box";
    EXPECT_EQ(shown[1].byKind, 2);
    EXPECT_NE(g_player.GetBag().getItemInBagById(60001), nullptr);
    EXPECT_EQ(guild_.calls, std::vector<std::string>({"RecvBoxMsg", "RecvBoxMsg"}));
    // A guild shop purchase uses the same award layout, but reports to the shop screen and not to
    // the donation screen.
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_SHOP, Join({Bytes().u8(1).out, award(2, 60002, 7104)}));
    EXPECT_NE(g_player.GetBag().getItemInBagById(60002), nullptr);
    EXPECT_EQ(guild_.calls.back(), "RecvBuyMsg");
}

TEST_F(GuildReplies, GuildListsGoToTheScreenThatAsked) {
    guild_.Install();
    // Fills the 27-byte name field completely; the stored name has 26 letters so that its
    // terminator fits.
    const std::string longName(27, 'g');
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_ApplicationList, Join({Bytes().u8(2).out, GuildRow(1, "One"), GuildRow(2, longName)}));
    ASSERT_EQ(guild_.guilds.size(), 2u);
    EXPECT_EQ(std::string(guild_.guilds[1].szName), std::string(26, 'g')) << "ends inside its field";
    // This one message informs two screens: the application list and the ranking.
    EXPECT_EQ(guild_.calls, std::vector<std::string>({"RecvMoreApplyInfo", "RecvAllianceRankMsg"}));
    guild_.calls.clear();
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_LIST_More, Join({Bytes().u8(1).out, GuildRow(3, "Three")}));
    // The header promises three rows and one follows, so one row is passed on.
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_NameSearch, Join({Bytes().u8(3).out, GuildRow(4, "Four")}));
    EXPECT_EQ(guild_.calls, std::vector<std::string>({"RecvMoreApplyInfo", "RecvNameSearchInfo"}));
    EXPECT_EQ(guild_.guilds.size(), 1u) << "the whole record only";
    EXPECT_EQ(guild_.guilds[0].dwGuildId, 4u);
}

TEST_F(GuildReplies, RecordsThatAreNotWholeChangeNothing) {
    guild_.Install();
    // Values other than zero, so a cleared field would be noticed as well as an overwritten one.
    role().dwGuildId = 5;
    role().byGuildDonateUsed = 1;
    const std::vector<uint8_t> member = Member(20, "M");
    const std::vector<uint8_t> applicant = Applicant(21, "A");
    console_.clear();
    // 4 + 342 = 346 bytes, one short of the guild record. The two change packets below also lack
    // their last byte, and the donation reply has 15 of its 17.
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_INFO, Bytes().u32(99).zeros(342).out);
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_MEMBER_CHANGE, Join({Bytes().u8(1).out, std::vector<uint8_t>(member.begin(), member.end() - 1)}));
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_APPLICANT_CHANGE, Join({Bytes().u8(1).out, std::vector<uint8_t>(applicant.begin(), applicant.end() - 1)}));
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_CONTRIBUTE, Bytes().u8(4).u32(1).u32(2).u32(3).u16(4).out);
    EXPECT_EQ(consoleCount("shorter than its"), 4);
    EXPECT_EQ(role().dwGuildId, 5u);
    EXPECT_EQ(role().byGuildDonateUsed, 1);
    EXPECT_EQ(g_player.GetObjectCount(Data::ET_ALLIANCE_MEMBER), 0u);
    // The screens are not told either, so they do not redraw for a packet that was thrown away.
    EXPECT_TRUE(guild_.calls.empty());
    // Counts past the end.
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_MemberList, Join({Bytes().u8(0).u16(25).out, member, Bytes().u8(1).out}));
    receive(NMT_GS_ALLIANCE, NET_GS_GUILD_ApplicantList, Join({Bytes().u8(0).u16(26).out, applicant, Bytes().u16(1).out}));
    // The headers announce 25 members and 26 applicants, but each packet holds one whole record
    // and a stray tail. One of each is kept, and both count as the same object type.
    EXPECT_EQ(g_player.GetObjectCount(Data::ET_ALLIANCE_MEMBER), 2u);
    for (uint8_t id : {NET_GS_GUILD_ApplicationList, NET_GS_GUILD_LIST_More, NET_GS_GUILD_NameSearch})
        receive(NMT_GS_ALLIANCE, id, Join({Bytes().u8(60).out, GuildRow(1, "x"), Bytes().u8(1).out}));
    // Each of the three packets announces 60 rows and holds one with a stray byte behind it. The
    // recorder keeps the latest list, which here has the single whole row.
    EXPECT_EQ(guild_.guilds.size(), 1u);
}

}  // namespace
}  // namespace socialtest
