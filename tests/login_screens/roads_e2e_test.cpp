// The roads of scripts/play end to end: the real host binary in real time, playing the road
// scripts by taps and typing against the test server (in this process), on one writable folder
// and device key. Checked: the requests the server received with their payloads, the screens in
// order on the console, LoginInfo.bin, and that the password shows nowhere.
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "test_support/host_road.h"

namespace {

// The password the road scripts type; the tests look for it in the login request, and make sure it
// is nowhere else.
constexpr const char* kPassword = "fern-pass";

// Reads a text field of fixed width from a payload. The text ends at the first zero byte or, if
// there is none, at the end of the field. A field cut short by the end of the payload gives what
// is there, and an offset beyond it gives an empty text, so a short request fails a comparison and
// not the read.
std::string textAt(const std::vector<uint8_t>& payload, size_t offset, size_t field) {
    if (offset >= payload.size()) return std::string();
    const size_t end = std::min(payload.size(), offset + field);
    std::string text(payload.begin() + static_cast<long>(offset), payload.begin() + static_cast<long>(end));
    // Without a zero byte find returns npos, and substr then keeps the whole field.
    return text.substr(0, text.find('\0'));
}

// Copies the bytes instead of casting the pointer, since a field may start at an offset that isn't
// aligned for T. The bytes are taken in the host's own order. A payload too short for the number
// gives 0.
template <class T>
T numberAt(const std::vector<uint8_t>& payload, size_t offset) {
    T value = 0;
    if (offset + sizeof value <= payload.size()) std::memcpy(&value, payload.data() + offset, sizeof value);
    return value;
}

using dmtest::RoadRun;
using Request = dmtest::RoadRequest;

class LoginRoads : public dmtest::HostRoadTest {
protected:
    // The checks each road shares. The password is searched as plain text in the console, the game
    // log and the saved login; that file does remember the password, so finding it readable there
    // would mean it was written unsealed.
    void expectCleanRun(const RoadRun& run) {
        expectNoFaultLines(run);
        EXPECT_EQ(run.console.find(kPassword), std::string::npos) << "the password reached the console";
        EXPECT_EQ(dmtest::readWholeFile(dir_.file("gamelog.txt")).find(kPassword), std::string::npos);
        EXPECT_EQ(dmtest::readWholeFile(dir_.file("writable/LoginInfo.bin")).find(kPassword), std::string::npos);
    }
};

TEST_F(LoginRoads, NewPlayerTypesInChoosesTheSecondServerAndCreatesARole) {
    const RoadRun run = play("new", "new");
    expectCleanRun(run);
    // The server screen comes up twice, since the player goes from it to the server list and
    // returns with the choice made.
    expectInOrder(run.console, {"open the interface[24] CLogoLayer", "open the interface[1] CLoginLayer",
                                "open the interface[7] SelectServerLayer", "open the interface[2] CLoginSelectServerLayer",
                                "open the interface[7] SelectServerLayer", "open the interface[6] CPlayerSelectLayer",
                                "open the interface[3] CCreateNameLayer", "open the interface[42] CStartArmatureLayer"});
    // The whole list is compared, so a missing, additional or reordered request fails: login, game
    // login, role creation, then the phone data.
    const std::vector<std::pair<int, int>> expected = {{1, 6}, {2, 29}, {2, 4}, {17, 1}};
    EXPECT_EQ(run.kinds(), expected);

    const Request* login = run.find(1, 6);
    ASSERT_NE(login, nullptr);
    // The account field starts at 16 and is 72 bytes wide, which puts the password at 88.
    EXPECT_EQ(textAt(login->payload, 16, 72), "fern");
    EXPECT_EQ(textAt(login->payload, 88, 24), kPassword);
    const Request* game = run.find(2, 29);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(textAt(game->payload, 0, 72), "fern");
    EXPECT_EQ(numberAt<uint64_t>(game->payload, 72), 0x0102030405060708u);
    EXPECT_EQ(numberAt<uint16_t>(game->payload, 84), 2) << "the second server";
    const Request* role = run.find(2, 4);
    ASSERT_NE(role, nullptr);
    // 24 bytes for the name and one for the gender, so the gender is the last byte, at index 24.
    ASSERT_EQ(role->payload.size(), 25u);
    EXPECT_EQ(textAt(role->payload, 0, 24), "Fernwood");
    EXPECT_EQ(role->payload[24], 1) << "gender 1";
    const Request* phone = run.find(17, 1);
    ASSERT_NE(phone, nullptr);
    // A two-byte length comes before the text, and "dev-e2e" has 7 characters.
    EXPECT_EQ(numberAt<uint16_t>(phone->payload, 0), 7);
    EXPECT_EQ(textAt(phone->payload, 2, 7), "dev-e2e");
    EXPECT_TRUE(std::filesystem::exists(dir_.file("writable/LoginInfo.bin")));
}

TEST_F(LoginRoads, ReturningPlayerFindsTheRememberedLoginAndServer) {
    // This first run leaves the login file in the folder both runs share; the returning road has
    // nothing to remember without it.
    ASSERT_EQ(play("new", "new").status, 0);
    const auto written = std::filesystem::last_write_time(dir_.file("writable/LoginInfo.bin"));
    const RoadRun run = play("returning", "returning");
    expectCleanRun(run);
    // dump screen lists the topmost widget first: the password field lies above the account label.
    expectInOrder(run.console, {"open the interface[1] CLoginLayer",
                                "Password | TextField | tag 6 | name Password | text *********",
                                "AccountText | Label | tag 1 | name AccountText | text fern",
                                "open the interface[7] SelectServerLayer", "name Label_name | text Old_Harbour",
                                "open the interface[16] CHomePageLayer"});
    ASSERT_FALSE(run.requests.empty());
    const Request* login = run.find(1, 6);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(textAt(login->payload, 16, 72), "fern");
    EXPECT_EQ(textAt(login->payload, 88, 24), kPassword) << "the remembered password was sent";
    const Request* game = run.find(2, 29);
    ASSERT_NE(game, nullptr);
    // The server's reply names another account than the one typed, so the test can tell that the
    // game login uses the reply's account.
    EXPECT_EQ(textAt(game->payload, 0, 72), "marsh") << "the account of the reply";
    EXPECT_EQ(numberAt<uint64_t>(game->payload, 72), 0x1122334455667788u);
    EXPECT_EQ(numberAt<uint16_t>(game->payload, 84), 2) << "the server chosen on the new road";
    // Request (2, 4) creates a role, and this player already has one and goes straight to the home
    // page.
    EXPECT_EQ(run.find(2, 4), nullptr);
    // The file may be written again or left alone, so an equal time passes too.
    EXPECT_GE(std::filesystem::last_write_time(dir_.file("writable/LoginInfo.bin")), written);
}

TEST_F(LoginRoads, ADroppedGameConnectionIsRetriedFromTheDisconnectBox) {
    ASSERT_EQ(play("new", "new").status, 0);
    // Plays the returning road with one line of its script exchanged: the server drops the
    // connection on a heartbeat (2, 7) where it would otherwise answer it.
    const RoadRun run = playReplacing("reconnect", "returning", {"on 2 7 reply 2 7", "on 2 7 drop"});
    expectCleanRun(run);
    expectInOrder(run.console, {"open the interface[7] SelectServerLayer", "open the interface[16] CHomePageLayer", "system tip{网络连接异常",
                                "CNetDisconnectTipsLayer", "system tip{重新连接成功}"});
    const Request* heartbeat = run.find(2, 7);
    ASSERT_NE(heartbeat, nullptr);
    // The request that takes the game session up again. Its server number stands at offset 84, as
    // in the game login (2, 29), and must still be the second server.
    const Request* again = run.find(2, 31);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->server, "game");
    EXPECT_EQ(again->connection, heartbeat->connection + 1) << "on a new connection";
    EXPECT_EQ(numberAt<uint16_t>(again->payload, 84), 2);
    const size_t reconnected = run.console.find("system tip{重新连接成功}");
    // The search starts at the success tip, so the screens opened earlier on the road don't count.
    EXPECT_EQ(run.console.find("open the interface[", reconnected), std::string::npos) << "no screen changes";
}

}  // namespace
