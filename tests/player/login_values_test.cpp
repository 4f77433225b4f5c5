// The values of the current login.
#include "role_fixture.h"

#include "Data/role/PayValues.h"

#include <cstring>
#include <ctime>
#include <string>

namespace roletest {
namespace {

// The three inputs are longer than their buffers take: 80, 40 and 2000 characters are cut to 71,
// 23 and 1023, and the results stay terminated.
TEST_F(RoleTest, LoginTextsAreCutToFitAndEmptyOnesKeepTheOld) {
    const std::string longAccount(80, 'a');
    initializeLoginInfo(longAccount.c_str(), "pw-one");
    EXPECT_EQ(std::string(g_szLoginAccount), std::string(71, 'a'));
    EXPECT_STREQ(g_szLoginPassword, "pw-one");
    // An empty text and a null pointer both count as no new value, so neither may blank what an
    // earlier call stored.
    initializeLoginInfo("", nullptr);
    EXPECT_EQ(std::strlen(g_szLoginAccount), 71u);
    EXPECT_STREQ(g_szLoginPassword, "pw-one");
    g_player.ReloadAllData();  // the role record's reload comes before the last login is saved
    EXPECT_STREQ(g_szLoginPassword, "pw-one");
    initializeLoginInfo(nullptr, std::string(40, 'p').c_str());
    EXPECT_EQ(std::string(g_szLoginPassword), std::string(23, 'p'));
    WipeLoginPassword();
    // The whole array is checked, because a zero in the first byte alone would leave the other
    // characters in memory.
    for (char c : g_szLoginPassword) ASSERT_EQ(c, '\0');
    const std::string json(2000, 'j');
    initializeLoginJsonInfo(json.c_str());
    EXPECT_EQ(std::strlen(g_szLoginJson), 1023u);
}

TEST_F(RoleTest, PayValuesComeFromTheRoleAndTheSelectedServer) {
    g_player.InitializeActorData(Role(7));
    g_SelectedServerId = 12;
    // An empty name selects the fallback built from the server id, so 12 gives "server_12"; a name
    // that is set wins over it.
    g_szSelectedServerName[0] = '\0';
    EXPECT_STREQ(GetSelectedServerNameForPay(), "server_12");
    std::snprintf(g_szSelectedServerName, sizeof g_szSelectedServerName, "%s", "North");
    EXPECT_STREQ(GetSelectedServerNameForPay(), "North");
    g_szSelectedServerName[0] = '\0';

    const long long before = static_cast<long long>(std::time(nullptr));
    const std::string order = generatePayOrder();
    const long long after = static_cast<long long>(std::time(nullptr));
    unsigned long long role = 0;
    long long seconds = 0;
    int server = 0;
    ASSERT_EQ(std::sscanf(order.c_str(), "%llu_%lld_%d", &role, &seconds, &server), 3) << order;
    EXPECT_EQ(role, 777u);
    EXPECT_GE(seconds, before);
    // time() reads a coarse clock that may lag the order's clock across a second boundary.
    EXPECT_LE(seconds, after + 1);
    EXPECT_EQ(server, 12);
    // sscanf accepts trailing text and leading zeros, so the order is rebuilt from its three
    // numbers to show that it holds nothing else.
    EXPECT_EQ(order, std::to_string(role) + "_" + std::to_string(seconds) + "_12");
    EXPECT_EQ(GetLevelForPay(), 7);
    EXPECT_STREQ(GetPlayerNameForPay(), "Ilse");
    // The global outlives this test, and 12 would carry over into later cases.
    g_SelectedServerId = 0;
}

}  // namespace
}  // namespace roletest
