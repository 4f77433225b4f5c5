// A rising level through the player hooks the shell installs: analytics on the Java side and,
// on the aggregator's platform, the channel's role record with the new level.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Config/GameConfig.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "Engine/GameEngine.h"
#include "channel/quick_sdk.h"
#include "engine/file_utils.h"
#include "java/java_side.h"

namespace {

using namespace Dunmarrow;

// Raises a role's level and reads what the installed player hooks reported to two recorders, one
// for the Java side and one for the channel. The fixture loads the sample tables behind the global
// manager pointer and installs the hooks; each row then clears the recorders, picks a platform,
// loads a role at the old level and sets the new one. Player, platform and recorders are shared by
// the process, so they are reset again at the end.
class LevelUps : public ::testing::Test {
protected:
    void SetUp() override {
        searchPaths_ = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
        previous_ = GGameDataMgr;
        tables_ = std::make_unique<CGameDataManager>();
        // The global only borrows the manager that tables_ owns. TearDown puts the old pointer
        // back before the fixture's members are destroyed, so it is not left dangling.
        GGameDataMgr = tables_.get();
        tables_->ReadDatData();
        Engine::installShellHooks();
    }
    void TearDown() override {
        Data::g_player.ReloadAllData();
        Data::SetPlayerHooks(nullptr);
        Data::g_bCreateRole = 0;
        Config::g_iPlatfromID = 0;
        javaside::JavaSide::instance().reset();
        channel::QuickSDK::reset();
        GGameDataMgr = previous_;
        eng::FileUtils::getInstance()->setSearchPaths(searchPaths_);
    }

private:
    std::vector<std::string> searchPaths_;
    CGameDataManager* previous_ = nullptr;
    std::unique_ptr<CGameDataManager> tables_;
};

TEST_F(LevelUps, ReachAnalyticsAndTheChannelsRoleRecord) {
    const struct Case {
        const char* name;
        int platform;
        uint16_t from, to;
        uint8_t created;
        bool analytics, roleRecord;
    } cases[] = {
        {"no platform: nobody is told", 0, 3, 4, 0, false, false},
        {"a channel: analytics only", 5, 3, 4, 0, true, false},
        {"the aggregator: both", 13, 3, 4, 0, true, true},
        {"the aggregator, a role created in this run", 13, 3, 5, 1, true, true},
        {"the same level is no rise", 13, 4, 4, 0, false, false},
        {"a lower level is no rise", 13, 5, 4, 0, false, false},
    };
    for (const Case& c : cases) {
        // Cleared before the role is loaded, so the counts below also prove that loading a role at
        // its starting level reports nothing.
        javaside::JavaSide::instance().reset();
        channel::QuickSDK::reset();
        Config::g_iPlatfromID = c.platform;
        Data::g_bCreateRole = c.created;
        Data::g_player.ReloadAllData();
        GameNet::_SSCPlayerData role;
        role.qwRoleID = 4242;
        std::snprintf(role.szRoleName, sizeof role.szRoleName, "%s", "Ilse");
        role.wLevel = c.from;
        Data::g_player.InitializeActorData(role);

        Data::g_player.SetLevel(c.to);

        const auto analytics = javaside::JavaSide::instance().callsTo("setActorLevel");
        // A fatal check, because the lines below index the first call and must not run on an empty
        // list.
        ASSERT_EQ(analytics.size(), c.analytics ? 1u : 0u) << c.name;
        if (c.analytics) {
            EXPECT_EQ(analytics[0].className, "sdk/morrin/MorrinPlatformEntry") << c.name;
            ASSERT_EQ(analytics[0].args.size(), 1u) << c.name;
            // The level reached is reported, not the number of levels gained: from 3 to 5 gives 5.
            EXPECT_EQ(analytics[0].args[0].number, c.to) << c.name;
        }
        const auto sdk = channel::QuickSDK::calls();
        ASSERT_EQ(sdk.size(), c.roleRecord ? 1u : 0u) << c.name;
        if (c.roleRecord) {
            EXPECT_EQ(sdk[0].name, "updateRoleInfoWith") << c.name;
            EXPECT_EQ(sdk[0].role.roleLevel, std::to_string(c.to)) << c.name;
            EXPECT_EQ(sdk[0].role.roleName, "Ilse") << c.name;
            EXPECT_EQ(sdk[0].role.roleId, "4242") << c.name;
            // The flag follows the created mark: the aggregator row with 0 expects false, the one
            // with 1 expects true.
            EXPECT_EQ(sdk[0].flag, c.created != 0) << c.name;
        }
    }
}

}  // namespace
