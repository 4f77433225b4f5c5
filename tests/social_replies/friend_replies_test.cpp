// Friend replies: lists, applications, accepting and refusing, gifts and deletions over the
// player's friend objects and its two counts; searches; records that are not whole.
#include "Data/role/Friend.h"
#include "social_fixture.h"

namespace socialtest {
namespace {

using namespace Dunmarrow::GameNet;
using Data::g_player;

// Sends friend packets through the fixture's receive and checks the friend objects held by
// g_player. A friend and an applicant are the same kind of object, told apart by GetApplication,
// so accepting someone changes an object in place and has to move one from the applicant count to
// the friend count. Search results live in a separate list in Data, which the tests that fill it
// clear at the end. The waiting overlay and the recorded UI calls show whether a packet was acted
// on or ignored.
class FriendReplies : public SocialTest {
protected:
    // Writes the header (a byte for applications or friends, then a 16-bit count) and the records
    // behind it. The count is taken from the records, so packets with a wrong count are built by
    // hand elsewhere.
    void list(uint8_t application, std::initializer_list<std::vector<uint8_t>> records) {
        Bytes b;
        b.u8(application).u16(static_cast<uint16_t>(records.size()));
        for (const auto& r : records) b.raw(r);
        receive(NMT_GS_FRIEND, NET_GS_FRIEND_LIST, b.out);
    }
    // An acceptance is the byte 1, a one-byte count and 8-byte ids. A refusal has another shape:
    // the byte 0 and a single id without a count.
    void accept(std::initializer_list<uint64_t> ids) {
        Bytes b;
        b.u8(1).u8(static_cast<uint8_t>(ids.size()));
        for (uint64_t id : ids) b.u64(id);
        receive(NMT_GS_FRIEND, NET_GS_FRIEND_HANDLE, b.out);
    }
    int searchOpens() const { return opened_; }
    // Replaces the search box with a counter, so a test can tell whether a reply asked for it to
    // open.
    void countSearchOpens() {
        RegisterPopupFactory(kFriendSearchPopup, [this](const std::any&) { ++opened_; });
    }

    int opened_ = 0;
};

TEST_F(FriendReplies, AListOfApplicationsAddsPendingApplicationsNotFriends) {
    list(1, {FriendRecord(11, "Ada", 1), FriendRecord(12, "Bo", 0)});
    EXPECT_EQ(g_player.GetApplicationCount(), 2);
    EXPECT_EQ(g_player.GetFriendCount(), 0);
    ASSERT_NE(g_player.GetFriend(11), nullptr);
    EXPECT_EQ(g_player.GetFriend(11)->GetApplication(), 1);
    EXPECT_EQ(g_player.GetFriend(11)->GetNewFriend(), 1) << "record byte 112";
    EXPECT_EQ(g_player.GetFriend(12)->GetNewFriend(), 0);
    EXPECT_STREQ(g_player.GetFriend(12)->GetRecord().szName, "Bo");

    // This list carries friends, yet 11 is already known as an applicant. Its record is renewed
    // while both counts treat it as before, so 21 alone raises the friend count.
    list(0, {FriendRecord(21, "Cy"), FriendRecord(11, "Ada Renamed")});
    EXPECT_EQ(g_player.GetFriendCount(), 1);
    EXPECT_EQ(g_player.GetApplicationCount(), 2) << "a known record updates its object only";
    EXPECT_STREQ(g_player.GetFriend(11)->GetRecord().szName, "Ada Renamed");
}

TEST_F(FriendReplies, AcceptingMovesTheObjectsAndTheCountsByTheFriendsFound) {
    list(1, {FriendRecord(11, "Ada"), FriendRecord(12, "Bo"), FriendRecord(13, "Cy")});
    seams_.InstallAll();
    Wait();
    accept({11, 12});
    // Three applicants less the two accepted leave 1, and the friends go from 0 to 2.
    EXPECT_EQ(g_player.GetApplicationCount(), 1);
    EXPECT_EQ(g_player.GetFriendCount(), 2);
    for (uint64_t id : {11u, 12u}) {
        EXPECT_EQ(g_player.GetFriend(id)->GetApplication(), 0) << id;
        EXPECT_EQ(g_player.GetFriend(id)->GetNewFriend(), 1) << id;
    }
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(seams_.calls, std::vector<std::string>({"ReceiveMsgApplyFromServer", "UpdateTableView", "UpdateMailFlag 0"}));

    // Two known (one of them accepted before) and one unknown: only the one moved counts.
    console_.clear();
    // Counting the packet's three ids would take the single remaining applicant below zero. 13 is
    // the one that moves, which gives 0 applicants and 3 friends.
    accept({13, 11, 999});
    EXPECT_EQ(g_player.GetApplicationCount(), 0);
    EXPECT_EQ(g_player.GetFriendCount(), 3);
    EXPECT_TRUE(consoleHas("can not find the friend 999"));
}

TEST_F(FriendReplies, AcceptingTwoKnownAndOneUnknownMovesTheCountsByTwo) {
    list(1, {FriendRecord(11, "Ada"), FriendRecord(12, "Bo")});
    // The unknown id stands in the middle, so the handler has to carry on past it to reach 12.
    accept({11, 404, 12});
    EXPECT_EQ(g_player.GetApplicationCount(), 0);
    EXPECT_EQ(g_player.GetFriendCount(), 2);
    // No object may be made for the unknown id 404.
    EXPECT_EQ(g_player.GetObjectCount(Data::ET_FRIEND), 2u);
}

TEST_F(FriendReplies, RefusingDestroysTheApplicant) {
    list(1, {FriendRecord(11, "Ada")});
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_HANDLE, Bytes().u8(0).u64(11).out);
    EXPECT_EQ(g_player.GetFriend(11), nullptr);
    EXPECT_EQ(g_player.GetApplicationCount(), 0);
}

TEST_F(FriendReplies, ANewFriendTurnsAKnownApplicantIntoAFriend) {
    list(1, {FriendRecord(11, "Ada")});
    seams_.InstallAll();
    // 11 is an applicant and changes sides, while the next packet brings 12, who is unknown and
    // becomes a friend at once. Both end up in the friend count, and the table is updated once per
    // packet.
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_ADD, FriendRecord(11, "Ada"));
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_ADD, FriendRecord(12, "Bo"));
    EXPECT_EQ(g_player.GetApplicationCount(), 0);
    EXPECT_EQ(g_player.GetFriendCount(), 2);
    EXPECT_EQ(g_player.GetFriend(11)->GetNewFriend(), 1);
    EXPECT_EQ(g_player.GetFriend(12)->GetApplication(), 0);
    EXPECT_EQ(seams_.calls, std::vector<std::string>({"UpdateTableView", "UpdateTableView"}));
}

TEST_F(FriendReplies, AnApplicationFromAKnownPlayerChangesNothing) {
    list(0, {FriendRecord(21, "Cy")});
    seams_.InstallAll();
    Wait();
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_APPLY, FriendRecord(21, "Cy"));
    // The handler leaves before its usual end, so neither the overlay nor the UI is touched; the
    // unknown player below takes the full path.
    EXPECT_TRUE(Waiting()) << "the waiting overlay stays";
    EXPECT_TRUE(seams_.calls.empty());
    EXPECT_EQ(g_player.GetApplicationCount(), 0);

    receive(NMT_GS_FRIEND, NET_GS_FRIEND_APPLY, FriendRecord(31, "Dee"));
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(g_player.GetFriend(31)->GetApplication(), 1);
    EXPECT_EQ(g_player.GetApplicationCount(), 1);
    EXPECT_EQ(seams_.calls, std::vector<std::string>({"ReceiveMsgApplyFromServer", "UpdateMailFlag 1", "ShowFriendRedLabel"}));
}

TEST_F(FriendReplies, ClaimingGiftsStopsTheDaysCountAtTheCapButGivesAllTheStamina) {
    // Level 1 of the sample table: 5 gifts a day, 2 stamina each.
    list(0, {FriendRecord(1, "A", 0, 1), FriendRecord(2, "B", 0, 1), FriendRecord(3, "C", 0, 1),
             FriendRecord(4, "D", 0, 1), FriendRecord(5, "E", 0, 1)});
    // With 2 gifts already counted today, five more would make 7, above the cap of 5.
    role().byTiliGiftReceived = 2;
    Wait();
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_RECIVEPHYSICAL, Bytes().u8(5).u64(1).u64(2).u64(3).u64(4).u64(5).out);
    EXPECT_EQ(RoleBytesOf(role())[135], 5) << "2 + the 3 the cap allows";
    // The stamina is not held to the cap: 10 at the start plus 5 gifts of 2 gives 20.
    EXPECT_EQ(role().dwTili, 10u + 5 * 2);
    // The gift state goes from 1, waiting, to 2, claimed, including for the gifts beyond the cap.
    for (uint64_t id = 1; id <= 5; ++id) EXPECT_EQ(g_player.GetFriend(id)->GetRecord().byTiliGift, 2) << id;
    EXPECT_FALSE(Waiting());
}

TEST_F(FriendReplies, AGiftFromAFriendWaitsToBeClaimed) {
    list(0, {FriendRecord(21, "Cy")});
    seams_.InstallAll();
    // The leading 1 means that a friend gave the gift, and that friend's id follows.
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_ENCOURAGE, Bytes().u8(1).u64(21).out);
    EXPECT_EQ(g_player.GetFriend(21)->GetRecord().byTiliGift, 1);
    EXPECT_TRUE(g_player.HasFriendInfoFlag(8));
    EXPECT_EQ(seams_.calls,
              std::vector<std::string>({"ReceiveLingQuTiLiMsgFromServer", "ShowFriendRedLabel", "UpdateMailFlag 0"}));
    seams_.calls.clear();
    // The leading 0 comes without an id. It is answered with a console line alone and leaves the
    // friends' screens as they are.
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_ENCOURAGE, Bytes().u8(0).out);
    EXPECT_TRUE(consoleHas("Recv_NET_GS_FRIEND_ENCOURAGE: deal with give friend tili pPacket"));
    EXPECT_TRUE(seams_.calls.empty());
}

TEST_F(FriendReplies, ADeletionClosesTheFriendsLineupView) {
    list(0, {FriendRecord(21, "Cy")});
    seams_.InstallAll();
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_DELETE, Bytes().u64(21).out);
    EXPECT_EQ(g_player.GetFriend(21), nullptr);
    EXPECT_EQ(g_player.GetFriendCount(), 0);
    // The lineup view is closed before the table is updated, so it is not left open for a friend
    // who no longer exists.
    EXPECT_EQ(seams_.calls, std::vector<std::string>({"CloseLayer", "UpdateTableView", "UpdateMailFlag 0", "SetBtnState"}));
    seams_.calls.clear();
    seams_.mailRunning = false;
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_DELETE, Bytes().u64(21).out);
    EXPECT_FALSE(seams_.Called("SetBtnState")) << "a detached mail box is not redrawn";
}

TEST_F(FriendReplies, SearchesFillTheSearchListAndOpenTheSearchBox) {
    countSearchOpens();
    // Held as a friend beforehand, so that the random search further down has a known player to
    // leave out.
    list(0, {FriendRecord(21, "Cy")});
    Wait();
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_SEARCH, FriendRecord(50, "Found"));
    EXPECT_EQ(Data::getSearchRandomFriendsSum(), 1);
    EXPECT_EQ(searchOpens(), 1);
    EXPECT_FALSE(Waiting());

    receive(NMT_GS_FRIEND, NET_GS_FRIEND_SEARCH_RANDOM,
            Join({Bytes().u8(0).u16(3).out, FriendRecord(51, "R1"), FriendRecord(21, "Cy"), FriendRecord(52, "R2")}));
    // Results are added to those already there: 1 from the first search plus 2 of the 3 records
    // here.
    EXPECT_EQ(Data::getSearchRandomFriendsSum(), 3) << "a friend already held is no result";
    EXPECT_EQ(searchOpens(), 1) << "open flag 0";
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_SEARCH_RANDOM, Join({Bytes().u8(1).u16(1).out, FriendRecord(53, "R3")}));
    EXPECT_EQ(searchOpens(), 2);
    // The list is not part of the fixture, so results left in it would reach the next test.
    Data::clearSearchRandomFriendsList();
}

TEST_F(FriendReplies, RecordsThatAreNotWholeChangeNothing) {
    list(1, {FriendRecord(11, "Ada")});
    countSearchOpens();
    const std::vector<uint8_t> record = FriendRecord(60, "Short");
    // One byte less than the 114 of a whole record.
    const std::vector<uint8_t> cut(record.begin(), record.end() - 1);
    // Fixed payloads under 114 bytes: ignored whole, with one line each.
    console_.clear();
    for (uint8_t id : {NET_GS_FRIEND_ADD, NET_GS_FRIEND_SEARCH, NET_GS_FRIEND_APPLY}) {
        Wait();
        receive(NMT_GS_FRIEND, id, cut);
        // An ignored packet does not count as an answer, so the overlay stays up.
        EXPECT_TRUE(Waiting()) << int(id);
    }
    EXPECT_EQ(consoleCount("shorter than its 114-byte head"), 3);
    EXPECT_EQ(searchOpens(), 0);
    EXPECT_EQ(Data::getSearchRandomFriendsSum(), 0);

    // Counts past the end: the whole records are taken, the rest is not read.
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_LIST, Join({Bytes().u8(0).u16(35).out, FriendRecord(61, "Whole"), cut}));
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_SEARCH_RANDOM, Join({Bytes().u8(1).u16(2).out, FriendRecord(62, "R"), cut}));
    // The header promised 35 records; one whole record and one cut record follow. The whole one is
    // kept, and 60, the id in the cut one, gets no object.
    EXPECT_NE(g_player.GetFriend(61), nullptr);
    EXPECT_EQ(g_player.GetFriend(60), nullptr);
    EXPECT_EQ(Data::getSearchRandomFriendsSum(), 1);
    // Three ids are announced, but 8 bytes and then 4 follow. Applicant 11 is accepted and joins
    // friend 61, which makes 2.
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_HANDLE, Bytes().u8(1).u8(3).u64(11).u32(0).out);
    EXPECT_EQ(g_player.GetFriendCount(), 2) << "the whole id only";
    const uint32_t tili = role().dwTili;
    // Four ids are announced and one is whole, so one gift of 2 stamina is paid. Paying by the
    // announced count would give 8.
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_RECIVEPHYSICAL, Bytes().u8(4).u64(61).u16(1).out);
    EXPECT_EQ(role().dwTili, tili + 2) << "stamina for the one whole id";
    // Headers that are not whole.
    const size_t friends = g_player.GetObjectCount(Data::ET_FRIEND);
    // A single 1 is too short for each of these: it is a list flag without its count, an
    // acceptance without its count, or a gift that names no giver.
    for (uint8_t id : {NET_GS_FRIEND_LIST, NET_GS_FRIEND_SEARCH_RANDOM, NET_GS_FRIEND_HANDLE,
                       NET_GS_FRIEND_DELETE, NET_GS_FRIEND_RECIVEPHYSICAL, NET_GS_FRIEND_ENCOURAGE})
        receive(NMT_GS_FRIEND, id, Bytes().u8(1).out);
    // A refusal with 4 of the 8 id bytes. The unchanged object count shows that the part of an id
    // present, 11, was not taken as the whole.
    receive(NMT_GS_FRIEND, NET_GS_FRIEND_HANDLE, Bytes().u8(0).u32(11).out);
    EXPECT_EQ(g_player.GetObjectCount(Data::ET_FRIEND), friends);
    Data::clearSearchRandomFriendsList();
}

}  // namespace
}  // namespace socialtest
