// The whole load list against the sample data set: progress, every table whole, the sample's
// cross references, and a missing file in the middle of the list.
#include "activity_support.h"

#include <filesystem>

#include "engine/file_utils.h"
#include "test_support/temp_dir.h"

using namespace activitytest;

namespace {

// Gives each test a fresh manager behind the global pointer and puts back the previous pointer and
// search paths afterwards, because both are shared by the whole process.
class FullLoad : public ::testing::Test {
protected:
    void SetUp() override {
        m_searchPaths = eng::FileUtils::getInstance()->getSearchPaths();
        m_previous = GGameDataMgr;
        m_manager = std::make_unique<CGameDataManager>();
        GGameDataMgr = m_manager.get();
    }
    void TearDown() override {
        // The global pointer is put back while the manager still exists. The manager is destroyed
        // later, with the fixture, so the global does not dangle in between.
        eng::FileUtils::getInstance()->setSearchPaths(m_searchPaths);
        GGameDataMgr = m_previous;
    }
    // Makes the given root the single search path, so a file missing there cannot be found
    // elsewhere. The progress counter is global and keeps its value from earlier loads; without
    // the reset it would not end at 70.
    void LoadFrom(const std::string& root) {
        eng::FileUtils::getInstance()->setSearchPaths({root + "/"});
        g_iLoadDataNum.store(0);
        m_manager->ReadDatData();
    }
    CGameDataManager& mgr() { return *m_manager; }

    // The tables of this area with the file each reads.
    std::vector<std::pair<const char*, const CProperty*>> Tables() {
        // The pointers lead into the current manager and are valid as long as it lives. The names
        // label failures and also let a test skip one table. The random shop comes from
        // ShareData() and is not a member of the manager.
        CGameDataManager& m = mgr();
        return {{"AllianceLVL", &m.m_AllianceLvlData},        {"AllianceJiFen", &m.m_AllianceJiFenData},
                {"PlayerName", &m.m_RoleNameBaseData},        {"WorldDrop", &m.m_WorldDropBaseData},
                {"ShopRecharge", &m.m_ShopRechargeData},      {"gonggao", &m.m_NoticeData},
                {"SigninAward", &m.m_AwardBaseData},          {"ChargeActivityAward", &m.m_ChargeExtraBaseData},
                {"30daysSignDebris", &m.m_30DaysDebrisTurn},  {"VIPbonus", &m.m_VipPrivilegeData},
                {"GameActivity", &m.m_GameActivityData},      {"MagicRobot", &m.m_MagicRobotData},
                {"Achieve", &m.m_AchieveBaseData},            {"WizardMatch", &m.m_WizardMatchData},
                {"WizardRankAward", &m.m_WizardRankBaseData}, {"ContinueAnswerBaseData", &m.m_ContinueAnswerData},
                {"pkrobot", &m.m_PkRobootData},               {"PKScoreShop", &m.m_PkScoreShopData},
                {"GrowthPlan", &m.m_GrowUpData},              {"competitionhonur", &m.m_CompetitionHonurData},
                {"ZhanBuJiangLi", &m.m_AuguryBaseData},       {"ReSetBuyTimes", &m.m_ResetPurchaseData},
                {"RoleTalk", &m.m_RoleTalkData},              {"SkipToMaterial", &m.m_SkipToMaterialData},
                {"SkipToSoul", &m.m_SkipToHeroSoulData},      {"money_product", &m.m_MoneyProductData},
                {"VIP", &m.m_VipBaseData},                    {"CrazyAdventureData", &m.m_CrazyAdventureData},
                {"CrazyAdventureAddBuff", &m.m_CrazyAdventureAddBuffData},
                {"EveryDayTask", &m.m_EveryDayTaskData},      {"EveryDayTaskBox", &m.m_EveryDayTaskBox},
                {"randomShop", CGroceryShopData::ShareData()}, {"Baoku", &m.m_MyseriousTreasureBaseData},
                {"SevenDay", &m.m_SevenDayCarnivalData},      {"SevenDayAward", &m.m_SevenDayAllAwardData},
                {"ActivityTypeIDData", &m.m_ActivityTypeIDData}, {"ActivityInfoBasicData", &m.m_ActivityBasicData},
                {"TuJian", &m.m_TuJianHeroData},              {"limitActivity", &m.m_LimitActivityData}};
    }

private:
    std::unique_ptr<CGameDataManager> m_manager;
    CGameDataManager* m_previous = nullptr;
    std::vector<std::string> m_searchPaths;
};

}  // namespace

TEST_F(FullLoad, EveryTableOfTheSampleLoadsAndTheBarReachesSeventyOfSeventy) {
    LoadFrom(DM_ASSETS);
    EXPECT_EQ(g_iLoadAllDataNum.load(), 70);
    EXPECT_EQ(g_iLoadDataNum.load(), 70);
    // Starts at -1 so that the 0 expected below must have been written by PendingTables.
    int pending = -1;
    CGameDataManager::PendingTables(&pending);
    EXPECT_EQ(pending, 0);
    for (const auto& t : Tables()) {
        EXPECT_EQ(t.second->GetLoadState(), CProperty::kLoadDone) << t.first;
        // The load state alone does not prove content, so the row count is checked as well.
        EXPECT_GT(t.second->GetRowNum(), 0) << t.first;
    }
    EXPECT_EQ(CGroceryShopData::ShareData()->GetLoadState(), CProperty::kLoadDone);
}

TEST_F(FullLoad, TheSampleIsCoherentWithTheCoreTables) {
    LoadFrom(DM_ASSETS);
    CGameDataManager& m = mgr();
    // True when the mission table has a row for the id. The checks below use it to follow ids from
    // the event tables into the core table.
    auto mission = [&m](int id) { return m.m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(id)) != nullptr; };

    CCrazyAdventureData& adventure = m.m_CrazyAdventureData;
    // With no floors the loop below would run zero times and pass without checking anything, so
    // this stops the test first.
    ASSERT_GT(adventure.getFloorNum(), 0);
    for (int floor = 1; floor <= adventure.getFloorNum(); ++floor)
        for (int task = 1; task <= 3; ++task) {
            // The table keeps a current floor and task, and initializeAdventureData sets them from
            // this message. It has to run before getCrazyAdventureData, which takes just a number
            // from 0 to 2. The remaining message fields are zero.
            GameNet::_SAdventureInfo at{};
            at.cFloor = static_cast<uint8_t>(floor);
            at.cTask = static_cast<uint8_t>(task);
            adventure.initializeAdventureData(at);
            for (int d = 0; d < 3; ++d) EXPECT_TRUE(mission(adventure.getCrazyAdventureData(d)->iMissionId)) << floor;
        }
    for (int box = 0; box < 5; ++box) {
        const SMyseriousTreasureBaseData* row = m.m_MyseriousTreasureBaseData.GetMyseriousTreasureBaseData(box);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(mission(row->iMissionId)) << box;
    }
    for (int id : {101, 201, 301}) {
        const ActivityItem* act = m.m_GameActivityData.getGameActivity(id);
        ASSERT_NE(act, nullptr);
        // An activity without missions would skip the inner loop unnoticed, hence the separate
        // check.
        EXPECT_GT(act->iMissionNum, 0);
        for (int k = 0; k < act->iMissionNum; ++k) EXPECT_TRUE(mission(act->aiMission[k])) << id;
    }
    for (int level : {1, 30, 100}) EXPECT_TRUE(mission(m.m_WizardMatchData.getWizardMatchBase(level)->iMissionId));
    for (int hero : {30101, 30204, 30302}) {
        const SHeroSoulSkipData* soul = m.m_SkipToHeroSoulData.GetSkipHeroSoulDataBaseByID(hero);
        ASSERT_NE(soul, nullptr) << hero;
        for (int k = 0; k < soul->iPlaceNum; ++k) EXPECT_TRUE(mission(soul->aiPlace[k])) << hero;
    }
    // The debris id is looked up directly as a hero id.
    for (int month = 1; month <= 12; ++month)
        EXPECT_NE(m.m_HeroBaseData.GetHeroBaseByID(m.m_30DaysDebrisTurn.Get30DaysDebrisByMonth(month)->iDebrisId), nullptr);
    for (int offer = 1; offer <= 12; ++offer) {
        const SGroceryShop* goods = CGroceryShopData::ShareData()->GetGroceryShopDataByID(offer);
        ASSERT_NE(goods, nullptr);
        EXPECT_NE(m.m_ItemBaseData.GetItemBaseByID(goods->iAwardId), nullptr) << offer;
    }

    // Every task type but the VIP one has a task at levels 1 and 60.
    FakePlayer player;
    // Task lookup reads level and VIP from the linked player, so changing the object's fields is
    // enough to change the result. The link is a plain pointer to a local and is removed at the
    // end of the test.
    Data::SetPlayerLink(&player);
    for (int level : {1, 60}) {
        player.level = level;
        // 0 means that no task fits. Types 0 to 14 are tried here; type 15 follows once the player
        // has VIP level 1.
        for (int type = 0; type < 15; ++type)
            EXPECT_NE(m.m_EveryDayTaskData.GetEveryDayTaskBaseDataIDByType(type), 0) << type << "@" << level;
    }
    player.vip = 1;
    EXPECT_NE(m.m_EveryDayTaskData.GetEveryDayTaskBaseDataIDByType(15), 0);
    player.vip = 5;
    EXPECT_EQ(m.m_ResetPurchaseData.getVipResetTime(CResetPurchaseBaseData::RESET_TILI), 4);
    Data::SetPlayerLink(nullptr);
}

TEST_F(FullLoad, AMissingFileInTheMiddleDoesNotStopTheLoad) {
    dmtest::TempDir dir;
    namespace fs = std::filesystem;
    // The sample is copied so that the deletion touches the temporary directory and leaves the
    // shared data whole.
    fs::copy(std::string(DM_ASSETS) + "/data", dir.file("data"), fs::copy_options::recursive);
    // remove() returns false when there was nothing to delete, so a wrong file name stops the test
    // here.
    ASSERT_TRUE(fs::remove(dir.file("data/VIPbonus.dat")));
    LoadFrom(dir.path());
    // The missing file still counts as a step, so progress reaches 70 and a loading bar would not
    // hang.
    EXPECT_EQ(g_iLoadDataNum.load(), 70);
    EXPECT_EQ(mgr().m_VipPrivilegeData.GetLoadState(), CProperty::kLoadNoFile);
    EXPECT_EQ(mgr().m_VipPrivilegeData.GetVipPrivilegeDataByVipLvl(0), nullptr);
    for (const auto& t : Tables()) {
        // The conversion to std::string makes this compare the text; two const char pointers would
        // compare addresses.
        if (std::string(t.first) == "VIPbonus") continue;
        EXPECT_EQ(t.second->GetLoadState(), CProperty::kLoadDone) << t.first;
    }
}
