// What start-up and the per-login release wire between the areas: the configured rates reach
// the table readers through one settings set, the quiz database gets its pass phrase, the star
// rewards read the challenge counts' stars, and a release clears the activity state and the
// held password.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Config/GameConfig.h"
#include "Data/db/Sqlite3DB.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/RechargeData.h"
#include "Data/doc/TableSettings.h"
#include "Data/login/LoginValues.h"
#include "Engine/GameEngine.h"
#include "Paths/PlatformPaths.h"
#include "engine/console.h"
#include "engine/file_utils.h"

namespace {

using namespace Dunmarrow;

// The sample data set loaded with the settings as they stand.
class SampleTables : public ::testing::Test {
protected:
    void SetUp() override {
        searchPaths_ = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
        previous_ = GGameDataMgr;
        platformType_ = Platform::g_iPlatformType;
    }
    void TearDown() override {
        Config::resetGameConfig();
        Platform::g_iPlatformType = platformType_;
        TableSettings() = STableSettings();
        GGameDataMgr = previous_;
        eng::FileUtils::getInstance()->setSearchPaths(searchPaths_);
    }
    std::unique_ptr<CGameDataManager> Load() {
        auto manager = std::make_unique<CGameDataManager>();
        GGameDataMgr = manager.get();
        manager->ReadDatData();
        return manager;
    }

private:
    std::vector<std::string> searchPaths_;
    CGameDataManager* previous_ = nullptr;
    int platformType_ = 2;
};

TEST_F(SampleTables, ConfiguredRatesReachEveryReaderThroughOneSet) {
    // Defaults first: the shipped configuration's values.
    const STableSettings defaults;
    EXPECT_EQ(defaults.iCallCostRate, 2);
    EXPECT_EQ(defaults.iLevelUpExpRate, 100);
    EXPECT_EQ(defaults.iPlatformType, 2);
    EXPECT_EQ(defaults.iVipCostRate, 50);
    EXPECT_EQ(defaults.iMoneyExchangeDiamandRate, 500);
    EXPECT_EQ(defaults.iMultipleCostRate, 50);

    // The base load: rates that leave the file values as they are.
    g_iCallCostRate = 1;
    g_iLevelUpExpRate = 100;
    Engine::applyConfiguredSettings();
    auto base = Load();

    // Every configured value lands in its own field (no two swapped, none left at its default).
    g_iCallCostRate = 7;
    g_iLevelUpExpRate = 200;
    Platform::g_iPlatformType = 3;
    g_iVipCostRate = 11;
    g_iMoneyExchangeDiamandRate = 13;
    g_iMultipleCostRate = 17;
    Engine::applyConfiguredSettings();
    const STableSettings& s = TableSettings();
    const struct {
        const char* name;
        int got, want;
    } fields[] = {
        {"call cost", s.iCallCostRate, 7},        {"level-up exp", s.iLevelUpExpRate, 200},
        {"platform type", s.iPlatformType, 3},    {"VIP cost", s.iVipCostRate, 11},
        {"money exchange", s.iMoneyExchangeDiamandRate, 13}, {"multiple cost", s.iMultipleCostRate, 17},
    };
    for (const auto& f : fields) EXPECT_EQ(f.got, f.want) << f.name;

    // The readers of the resource thread apply them: jewel prices x 7, level-up experience x 2.
    auto scaled = Load();
    int pricedKinds = 0;
    for (int kind = 0; kind < CHeroLotteryDataList::kKindCount; ++kind) {
        const SHeroLotteryData* a = base->m_HeroLotteryData.GetLotteryDataByType(kind);
        const SHeroLotteryData* b = scaled->m_HeroLotteryData.GetLotteryDataByType(kind);
        ASSERT_EQ(a == nullptr, b == nullptr) << kind;
        if (!a) continue;
        EXPECT_EQ(b->iJewelPrice, 7 * a->iJewelPrice) << "kind " << kind;
        pricedKinds += a->iJewelPrice > 0;
    }
    EXPECT_GT(pricedKinds, 0) << "the sample prices some summon in jewels";
    const SPlayerBaseData* level1 = base->m_PlayerBaseData.GetPlayerBaseByLvl(1);
    ASSERT_NE(level1, nullptr);
    ASSERT_GT(level1->GetLevelUpExp(), 0);
    EXPECT_EQ(scaled->m_PlayerBaseData.GetPlayerBaseByLvl(1)->GetLevelUpExp(), 2 * level1->GetLevelUpExp());

    // Rows that apply a rate when asked read the same set.
    SShopRechargeBaseData pack;
    pack.iPrice = 6;
    EXPECT_EQ(pack.getBuyDiamond(), 6 * 13);
}

// The pass phrase comes from the setting at start-up; a refused one is never written out.
TEST(QuizPassPhrase, StartupKeysTheDatabaseFromTheSetting) {
    const char* const kVariable = "DM_QUIZ_PASS_PHRASE";
    const char* saved = std::getenv(kVariable);
    const std::string restore = saved ? saved : "";
    auto* files = eng::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->setSearchPaths({std::string(DM_ASSETS) + "/"});

    const struct {
        const char* name;
        const char* setting;  // null: unset, the build's phrase
        bool opens;
    } cases[] = {
        {"build's phrase", nullptr, true},
        {"another well-formed phrase", "00112233445566778899aabbccddeeff", false},
        {"malformed phrase", "Not-A-Hex-Phrase-Of-32-Letters!!", false},
    };
    for (const auto& c : cases) {
        if (c.setting) setenv(kVariable, c.setting, 1);
        else unsetenv(kVariable);
        std::string console;
        eng::Console::setSink([&](const std::string& line) { console += line + "\n"; });
        DB::CSqlite3DB::StaticDestroy();
        Engine::applyConfiguredSettings();
        EXPECT_EQ(DB::CSqlite3DB::sharedSqlite3DB()->OpenDB(), c.opens) << c.name;
        if (c.opens) {
            EXPECT_TRUE(DB::CSqlite3DB::sharedSqlite3DB()->QueryQuestionTable(1)) << c.name;
        }
        eng::Console::setSink(nullptr);
        if (c.setting) {
            EXPECT_EQ(console.find(c.setting), std::string::npos) << c.name << ": " << console;
        }
    }
    DB::CSqlite3DB::StaticDestroy();
    if (saved) setenv(kVariable, restore.c_str(), 1);
    else unsetenv(kVariable);
    files->setSearchPaths(searchPaths);
}

// The star rewards count the stars of the challenge data once start-up has joined the two, and
// the release of a login's data takes both the stars and the rest of the role's state away.
TEST_F(SampleTables, StarRewardsFollowTheChallengeStarsUntilTheLoginIsReleased) {
    auto tables = Load();
    Engine::installShellHooks();
    CBattleLvRewardData& rewards = tables->m_BattleLvRewardData;
    ASSERT_EQ(CBattleLvRewardData::ShareData(), &rewards);

    // The first group of the sample that has rows, and the stars its first reward needs.
    int chapter = 0, kind = 0, needed = 0;
    for (int c = 1; c <= CBattleLvRewardData::kChapters && !chapter; ++c) {
        for (int k = 1; k <= CBattleLvRewardData::kKinds && !chapter; ++k) {
            const CBattleLvRewardData::SGroup* g = rewards.GetGroup(c, k);
            if (!g || g->iFirstRow == 0) continue;
            chapter = c;
            kind = k;
            needed = rewards.getBattleLvRewardBase(g->iFirstRow)->iStars;
        }
    }
    ASSERT_GT(chapter, 0) << "the sample has chapter star rewards";
    ASSERT_GT(needed, 0);

    CGmameResetBuyTimesData* counts = CGmameResetBuyTimesData::ShareData();
    counts->ReleaseAllData();
    counts->setChapterLvNum(chapter, kind, needed - 1);
    rewards.setChapterRewardFlag(chapter, kind);
    EXPECT_EQ(rewards.GetGroup(chapter, kind)->cAvailable, 0) << "one star short";
    counts->setChapterLvNum(chapter, kind, 1);
    rewards.setChapterRewardFlag(chapter, kind);
    EXPECT_EQ(rewards.GetGroup(chapter, kind)->cAvailable, 1) << "enough stars";

    // A login's state, then its release as the logout and account-switch notices run it.
    const GameNet::SMissionChallengeDataInfo mission = {10101, 2, 1, 3};
    counts->createMissionChallengeData(&mission);
    const GameNet::_SSCActivityInfo activity = {201, 1, 0};
    counts->insertActivitys(&activity);
    Data::initializeLoginInfo("walker", "hunter22");
    ASSERT_STREQ(Data::g_szLoginPassword, "hunter22");
    rewards.setRewardFlagFromServerMsg(chapter, kind, needed);
    const int firstRow = rewards.GetGroup(chapter, kind)->iFirstRow;
    ASSERT_EQ(rewards.getBattleLvRewardBase(firstRow)->cTaken, 1);

    Engine::execReleaseData();
    EXPECT_EQ(counts->getChapterLvNum(chapter, kind), 0);
    EXPECT_EQ(counts->getMissionRecordNum(), 0u);
    EXPECT_EQ(counts->getActivityRecordNum(), 0u);
    rewards.setChapterRewardFlag(chapter, kind);
    EXPECT_EQ(rewards.GetGroup(chapter, kind)->cAvailable, 0) << "the next role starts without stars";
    EXPECT_EQ(rewards.getBattleLvRewardBase(firstRow)->cTaken, 0) << "nor with the last role's taken rewards";
    const char zeros[sizeof Data::g_szLoginPassword] = {};
    EXPECT_EQ(std::memcmp(Data::g_szLoginPassword, zeros, sizeof zeros), 0) << "no byte of the password stays";

    CBattleLvRewardData::SetStarSource(nullptr);
}

}  // namespace
