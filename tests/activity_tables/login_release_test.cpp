// The per-login release: what one role leaves in the tables is cleared, but only once the
// resource thread has finished writing them.
#include "activity_support.h"

#include "Data/doc/ActivityLoginRelease.h"

using namespace activitytest;

namespace {

// Loads two tables with role-dependent state but leaves the manager unmarked, so a test decides
// itself when loading counts as finished.
class LoginRelease : public Data2Fixture {
protected:
    void SetUp() override {
        Data2Fixture::SetUp();
        tablec::DatWriter rewards(20);
        for (int stars : {15, 30}) {
            // rowCount() + 1 numbers the rows 1 and 2. Both belong to group (1, 1), with 15 and 30
            // stars.
            rewards.ints({rewards.rowCount() + 1, 1, 1, stars});
            for (int e = 0; e < 4; ++e) rewards.i32(0).str("").ints({0, 0});
            rewards.endRow();
        }
        ASSERT_TRUE(Load(mgr().m_BattleLvRewardData, rewards));
        tablec::DatWriter shop(6);
        shop.ints({1, 2, 1001, 1, 50, 1}).endRow();
        ASSERT_TRUE(Load(mgr().m_PkScoreShopData, shop));
    }
    // Leaves the role state that the release must clear.
    void PlayARole() {
        CBattleLvRewardData& r = mgr().m_BattleLvRewardData;
        // The 15-star reward is marked taken. With 40 stars the 30-star reward is reached but
        // untaken, which makes the group available.
        r.setRewardFlagFromServerMsg(1, 1, 15);
        r.setChapterRewardFlag(1, 1, 40);
        mgr().m_PkScoreShopData.SetShopKind(SHOP_PK_SCORE);
        mgr().m_PkScoreShopData.setPkShopBuyTime(1, 1);
    }
    // True while all three traces are present. A false result would not show that each is gone, so
    // the test checks them one by one after the release.
    bool RoleStateLeft() {
        CBattleLvRewardData& r = mgr().m_BattleLvRewardData;
        return r.getBattleLvRewardBase(1)->cTaken == 1 && r.GetGroup(1, 1)->cAvailable == 1 &&
               !mgr().m_PkScoreShopData.IsShopCanBuy(0);
    }
};

}  // namespace

TEST_F(LoginRelease, ClearsStarRewardFlagsOnlyAfterTheLoadFinished) {
    PlayARole();
    ASSERT_TRUE(RoleStateLeft());
    ReleaseActivityLoginData();  // still loading: the rows are the resource thread's
    EXPECT_TRUE(RoleStateLeft());

    mgr().MarkLoaded();
    ReleaseActivityLoginData();
    CBattleLvRewardData& r = mgr().m_BattleLvRewardData;
    for (int n : {1, 2}) EXPECT_EQ(r.getBattleLvRewardBase(n)->cTaken, 0) << n;
    EXPECT_EQ(r.GetGroup(1, 1)->cAvailable, 0);
    EXPECT_TRUE(mgr().m_PkScoreShopData.IsShopCanBuy(0));
}

TEST(LoginReleaseWithoutTables, NoManagerNoAdventureTableNoCrash) {
    // The shared pointer follows the manager's lifetime: set once one is constructed, null again
    // after the inner scope ends. A manager still alive would spoil the final null check.
    if (CCrazyAdventureData::ShareData()) GTEST_SKIP() << "a manager of another case is still alive";
    CGameDataManager* const saved = GGameDataMgr;
    GGameDataMgr = nullptr;
    {
        CGameDataManager manager;
        EXPECT_EQ(CCrazyAdventureData::ShareData(), &manager.m_CrazyAdventureData);
    }
    EXPECT_EQ(CCrazyAdventureData::ShareData(), nullptr) << "no stand-in that swallows run state";
    ReleaseActivityLoginData();
    GGameDataMgr = saved;
}
