// Shop replies: summons and what they count, purchases, recharges, resets, gold purchases, the
// world-boss revive and the random shop's offers; payloads that are not whole.
#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/GroceryShopData.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "UI/Activity/KillBossData.h"
#include "UI/Seams/EventSeams.h"
#include "UI/Seams/RankShopSeams.h"
#include "social_fixture.h"

namespace socialtest {
namespace {

using namespace Dunmarrow::GameNet;

// One award takes 15 bytes: 1 for the kind, 2 for the id, 4 for the count and 8 for the object id.
// In these tests kind 1 gives a hero, found by its object id, and kind 2 a bag item, found by its
// item id.
std::vector<uint8_t> Award(uint8_t kind, uint16_t id, uint32_t count, uint64_t objectId) {
    return Bytes().u8(kind).u16(id).u32(count).u64(objectId).out;
}

// Stands in for the shop, summon and activity screens at once. Their calls share one vector, so a
// test can check the order between different screens.
class RecordingShops : public ICallEquipLayer,
                       public IShopLayer,
                       public IBattleReminder,
                       public IAllShopLayer,
                       public IEventMainLayer,
                       public ISevenDayUIData,
                       public ILimitUiData {
public:
    std::vector<std::string> calls;
    std::vector<SNetDropLottery> summoned;
    // The calls to the screens, without the activity progress the player's own changes count.
    std::vector<std::string> screenCalls() const {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the string, so a call is left out by
        // its prefix and not for containing the word.
        for (const std::string& c : calls)
            if (c.rfind("sevenDay", 0) != 0 && c.rfind("limit", 0) != 0) out.push_back(c);
        return out;
    }
    // Stands for the draw type of the request. A test sets it before the reply arrives, since the
    // reply itself does not carry it.
    int drawType = 1;

    int GetDrawType() const override { return drawType; }
    void ReceiveLotteryDataFromServerForCall(const std::vector<SNetDropLottery>& list) override {
        // The list is copied, because the reference need not outlive the call and the tests look
        // at the awards afterwards.
        summoned = list;
        note("ReceiveLotteryDataFromServerForCall");
    }
    void refreshVipGiftBtnState() override { note("refreshVipGiftBtnState"); }
    void SetCurVipLvlInfo() override { note("SetCurVipLvlInfo"); }
    void refreshByTag(uint32_t amount, uint16_t tag) override { note("refreshByTag " + two(amount, tag)); }
    void refreshByMonthlyCard(uint32_t amount, uint16_t tag) override { note("refreshByMonthlyCard " + two(amount, tag)); }
    void RecvMsgFromServer(int kind, uint32_t id) override { note("RecvMsgFromServer " + two(kind, id)); }
    void updateData() override { note("updateData"); }
    void InitLayer() override { note("InitLayer"); }
    // The overrides with empty bodies record nothing, so calls to them cannot fail a comparison of
    // the whole vector.
    void CheckAddRedFlag() override {}
    IPlotCompetition* GetPlotCompetitionPage() override { return nullptr; }
    // Only page 1 is reported as present, which is what leads to the removal call with type 1 in
    // the recharge test.
    bool HasActivityPage(int type) const override { return type == 1; }
    void RemoveNoUseActivityLayer(int type) override { note("RemoveNoUseActivityLayer " + std::to_string(type)); }
    void setSevenDayUIItemInfo(int, int, int) override {}
    void setTypeStartDay(int, int) override {}
    void addSevenDayTypeProgress(int kind, int amount) override { note("sevenDay " + two(kind, amount)); }
    void switchSevenDayFinshedByID(int, int, int) override {}
    void setBaseInfo(int, int, int) override {}
    void addLimitProgress(int kind, int amount) override { note("limit " + two(kind, amount)); }

    // Sets the seven pointers together. A test that needs some screens closed sets single pointers
    // instead.
    void Install() {
        g_pCallEquipLayer = this;
        g_ShopLayer = this;
        g_pBattleReminder = this;
        g_pAllShopListLayer = this;
        g_pEventMainLayer = this;
        g_pSevenDayUIData = this;
        g_pLimitUiData = this;
    }
    // Static and unconditional, so it also cleans up after tests that set only some of the
    // pointers. It resets the open flag as well, which Install never sets.
    static void Uninstall() {
        g_pCallEquipLayer = nullptr;
        g_ShopLayer = nullptr;
        g_pBattleReminder = nullptr;
        g_pAllShopListLayer = nullptr;
        g_pEventMainLayer = nullptr;
        g_pSevenDayUIData = nullptr;
        g_pLimitUiData = nullptr;
        g_cAllShopOpenFlag = 0;
    }

private:
    void note(const std::string& c) { calls.push_back(c); }
    // Takes long long so that both int and uint32_t arguments keep their value in the text.
    static std::string two(long long a, long long b) { return std::to_string(a) + " " + std::to_string(b); }
};

class ShopReplies : public SocialTest {
protected:
    // The pointers refer to shops_, a member of the fixture, and must be null before it is
    // destroyed.
    void TearDown() override {
        RecordingShops::Uninstall();
        SocialTest::TearDown();
    }
    // The recharge payload is 18 bytes long: 1, 4, 4, 4, 2, 2 and 1. The month card days are the
    // last byte, at index 17.
    std::vector<uint8_t> charge(uint8_t kind, uint32_t amount, uint32_t vip, uint32_t value, uint16_t days, uint16_t tag,
                                uint8_t monthDays) {
        return Bytes().u8(kind).u32(amount).u32(vip).u32(value).u16(days).u16(tag).u8(monthDays).out;
    }
    RecordingShops shops_;
};

// Only the two activity objects are set, so the summon screen counts as closed. The awards must
// reach the player without it, and the missing calls show that progress is not counted either.
TEST_F(ShopReplies, ASummonWithTheSummonScreenClosedAppliesEveryAwardAndCountsNothing) {
    g_pSevenDayUIData = &shops_;
    g_pLimitUiData = &shops_;
    Wait();
    receive(NMT_GS_SHOP, NET_GS_SHOP_LOTTERY,
            Join({Bytes().u8(2).out, Award(1, 30101, 1, 7001), Award(2, 60001, 3, 8001)}));
    EXPECT_FALSE(Waiting());
    EXPECT_NE(Data::g_player.GetHero(7001), nullptr);
    EXPECT_NE(Data::g_player.GetBag().getItemInBagById(60001), nullptr);
    EXPECT_TRUE(shops_.calls.empty());
}

TEST_F(ShopReplies, TheSummonIsCountedByTheDrawTypeOfItsRequest) {
    struct Case {
        int drawType, activityKind, activityAmount;
    };
    // Draw types 1 and 2 count for activity 10, types 3 and 4 for activity 11. The even types
    // count ten summons, the odd ones a single summon.
    const Case cases[] = {{1, 10, 1}, {2, 10, 10}, {3, 11, 1}, {4, 11, 10}};
    shops_.Install();
    uint64_t id = 9000;
    for (const Case& c : cases) {
        shops_.calls.clear();
        shops_.drawType = c.drawType;
        // The reply holds one award in each case, so an amount of 10 can only come from the draw
        // type and not from the number of awards. The object id is raised each time to keep the
        // items distinct.
        receive(NMT_GS_SHOP, NET_GS_SHOP_LOTTERY, Join({Bytes().u8(1).out, Award(2, 60001, 1, ++id)}));
        const std::string counted = std::to_string(c.activityKind) + " " + std::to_string(c.activityAmount);
        // The order is part of the check: the screen gets its awards first, then the seven-day and
        // the limited activity are counted.
        EXPECT_EQ(shops_.calls, std::vector<std::string>({"ReceiveLotteryDataFromServerForCall", "sevenDay " + counted,
                                                          "limit " + counted}))
            << c.drawType;
    }
}

TEST_F(ShopReplies, ASummonedHeroCarriesWhetherItWasOwnedBefore) {
    shops_.Install();
    // Both awards are the same hero 30101 under different object ids. Ownership is judged award by
    // award, so the first one already makes the second a duplicate.
    receive(NMT_GS_SHOP, NET_GS_SHOP_LOTTERY, Join({Bytes().u8(2).out, Award(1, 30101, 1, 7001), Award(1, 30101, 1, 7002)}));
    ASSERT_EQ(shops_.summoned.size(), 2u);
    EXPECT_EQ(shops_.summoned[0].byAlreadyOwned, 0) << "new, although owned by the time the screen sees it";
    EXPECT_EQ(shops_.summoned[1].byAlreadyOwned, 1);
    EXPECT_EQ(shops_.summoned[1].sAward.qwObjectId, 7002u);
}

TEST_F(ShopReplies, ARechargeAddsTheAmountsAndReadsTheMonthCardDaysOnlyForKindOne) {
    shops_.Install();
    Wait();
    // The old tag differs from the new one to show which of them the screen receives.
    role().wFeeRewardTag = 3;
    receive(NMT_GS_SHOP, NET_GS_SHOP_CHARGE, charge(1, 30, 300, 777, 2, 5, 28));
    std::vector<uint8_t> record = RoleBytesOf(role());
    EXPECT_EQ(role().byMonthCardDays, 28);
    EXPECT_EQ(role().dwCumulativeCharge, 30u);
    EXPECT_EQ(Word(record, 226), 300u);
    EXPECT_EQ(Word(record, 741), 777u);
    EXPECT_EQ(role().wFeeRewardTag, 5);
    EXPECT_EQ(role().wCZSuccessionDays, 2);
    EXPECT_FALSE(Waiting());
    // The screen is refreshed with tag 3, the one held before the reply, although the role already
    // stores 5. Reading the tag only after storing the new one would give the wrong call.
    EXPECT_EQ(shops_.screenCalls(), std::vector<std::string>({"refreshByMonthlyCard 30 3", "SetCurVipLvlInfo"}));

    shops_.calls.clear();
    // The second recharge shows which fields add up and which are replaced: 30 + 60 = 90 and 300 +
    // 600 = 900, but 777 becomes 888. Its month card byte of 99 must not be stored for kind 2.
    receive(NMT_GS_SHOP, NET_GS_SHOP_CHARGE, charge(2, 60, 600, 888, 3, 6, 99));
    record = RoleBytesOf(role());
    EXPECT_EQ(role().byMonthCardDays, 28) << "byte 17 ignored";
    EXPECT_EQ(role().dwCumulativeCharge, 90u);
    EXPECT_EQ(Word(record, 226), 900u);
    EXPECT_EQ(Word(record, 741), 888u);
    EXPECT_EQ(shops_.screenCalls(),
              std::vector<std::string>({"RemoveNoUseActivityLayer 1", "refreshByTag 60 5", "SetCurVipLvlInfo"}));
}

TEST_F(ShopReplies, ResetsByKind) {
    shops_.Install();
    role().byArenaChallengeUsed = 5;
    role().byArenaResetUsed = 1;
    // Kind 3 clears the used challenges, 5 to 0, and counts one more reset, 1 to 2. The bytes at
    // offsets 105 and 106 of the role record are checked directly.
    receive(NMT_GS_SHOP, NET_GS_SHOP_CHALLENGE_RESET, Bytes().u8(3).u32(123456).u32(9).out);
    std::vector<uint8_t> record = RoleBytesOf(role());
    EXPECT_EQ(record[105], 0);
    EXPECT_EQ(record[106], 2);
    // The flag is raised first, so that the check below proves that kind 8 lowers it.
    Data::g_player.SetGameFlag(Data::EGF_CRAZY_ADVENTURE_LOST, true);
    receive(NMT_GS_SHOP, NET_GS_SHOP_CHALLENGE_RESET, Bytes().u8(8).u32(0).u32(0).out);
    EXPECT_FALSE(Data::g_player.GetGameFlag(Data::EGF_CRAZY_ADVENTURE_LOST));
    receive(NMT_GS_SHOP, NET_GS_SHOP_CHALLENGE_RESET, Bytes().u8(9).u32(5).u32(0).out);
    // The screen receives the kind and the first number only. The 9 sent as the second number of
    // the first reset does not appear.
    EXPECT_EQ(shops_.calls, std::vector<std::string>({"RecvMsgFromServer 3 123456", "RecvMsgFromServer 8 0",
                                                      "RecvMsgFromServer 9 5"}));
}

TEST_F(ShopReplies, AGoldPurchaseStoresItsCountsAndLeavesTheGold) {
    SMoneySuccessInfo shown;
    // The popup's argument arrives as std::any. The cast by value throws if the handler passes
    // another type, so the test pins the type as well as the contents.
    RegisterPopupFactory(kMoneySuccessPopup, [&shown](const std::any& a) { shown = std::any_cast<SMoneySuccessInfo>(a); });
    role().dwGold = 100;
    Wait();
    receive(NMT_GS_SHOP, NET_GS_SHOP_MONEY_PRODUCT, Bytes().u32(30500).u8(2).u8(4).u8(1).out);
    const std::vector<uint8_t> record = RoleBytesOf(role());
    EXPECT_EQ(record[199], 4);
    EXPECT_EQ(record[200], 1);
    // The 30500 in the reply is only shown in the popup. Adding it here as well would change the
    // 100 the role already has.
    EXPECT_EQ(role().dwGold, 100u);
    EXPECT_EQ(shown.dwGold, 30500u);
    EXPECT_EQ(shown.byBonus, 2);
    EXPECT_FALSE(Waiting());
}

// The payload is just a zero, so the new count of 3 comes from the role's own 2 plus one, and the
// remaining wait of 120 is set to 0.
TEST_F(ShopReplies, TheReviveEndsTheWaitAndCountsOne) {
    CKillBossData::ShareData()->setReviveTime(120);
    role().byWorldBossReviveNum = 2;
    receive(NMT_GS_SHOP, NET_GS_SHOP_REVIVE_IN_BOSS, Bytes().u32(0).out);
    EXPECT_EQ(RoleBytesOf(role())[145], 3);
    EXPECT_EQ(CKillBossData::ShareData()->getReviveTime(), 0);
}

TEST_F(ShopReplies, TheRandomShopKeepsAtMostTenOffers) {
    shops_.Install();
    g_cAllShopOpenFlag = 1;
    CGroceryShopData* shop = CGroceryShopData::ShareData();
    // A reply may end after its six-byte head. It carries no offers then, and the ten places read
    // 0.
    receive(NMT_GS_SHOP, NET_GS_SHOP_RANDOMSHOP_FRESH, Bytes().u8(2).u32(50).u8(0).out);
    EXPECT_EQ(shop->getFreshTime(), 2);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(shop->getGroceryBuyTime(k), 0) << k;
    Bytes b;
    b.u8(3).u32(60).u8(0);
    // Fourteen offers of three bytes each, with buy counts 1 to 14. The first ten are kept in
    // order, and the four beyond the limit must not be written.
    for (int k = 0; k < 14; ++k) b.u16(static_cast<uint16_t>(100 + k)).u8(static_cast<uint8_t>(k + 1));
    receive(NMT_GS_SHOP, NET_GS_SHOP_RANDOMSHOP_FRESH, b.out);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(shop->getGroceryBuyTime(k), k + 1) << k;
    // With the open flag at 1, each of the two replies brings one InitLayer call, including the
    // one without offers.
    EXPECT_EQ(shops_.calls, std::vector<std::string>({"InitLayer", "InitLayer"}));
    // The shop data is a shared object, so the offers are released here and do not reach later
    // tests.
    shop->ReleaseLoginData();
}

TEST_F(ShopReplies, PayloadsThatAreNotWholeChangeNothing) {
    shops_.Install();
    // The fields start at values other than 0, so a refused reply that cleared or overwrote them
    // would be noticed.
    role().dwCumulativeCharge = 5;
    role().byArenaResetUsed = 1;
    role().byGoldBuySingle = 7;
    Wait();
    // Kind 2 does not use the month card byte, yet the reply is refused without it: the length is
    // checked against the full 18 bytes whatever the kind.
    const std::vector<uint8_t> full = charge(2, 60, 600, 888, 3, 6, 0);
    receive(NMT_GS_SHOP, NET_GS_SHOP_CHARGE, std::vector<uint8_t>(full.begin(), full.end() - 1));
    // The next payloads are short as well: 3 of 9 bytes for the reset, 6 of 7 for the gold
    // purchase, none at all, and 5 of the 6-byte head for the random shop.
    receive(NMT_GS_SHOP, NET_GS_SHOP_CHALLENGE_RESET, Bytes().u8(3).u16(1).out);
    receive(NMT_GS_SHOP, NET_GS_SHOP_MONEY_PRODUCT, Bytes().u32(1).u8(0).u8(9).out);
    receive(NMT_GS_SHOP, NET_GS_SHOP_TILI, {});
    receive(NMT_GS_SHOP, NET_GS_SHOP_RANDOMSHOP_FRESH, Bytes().u8(9).u32(1).out);
    EXPECT_EQ(role().dwCumulativeCharge, 5u);
    EXPECT_EQ(role().byArenaResetUsed, 1);
    EXPECT_EQ(role().byGoldBuySingle, 7);
    // Compared with the refused value 9 and not with a fixed number, because the shared object may
    // hold a time from before.
    EXPECT_NE(CGroceryShopData::ShareData()->getFreshTime(), 9);
    EXPECT_TRUE(Waiting()) << "a refused reply leaves the overlay to its timeout";
    EXPECT_TRUE(shops_.calls.empty());
    EXPECT_EQ(consoleCount("shorter than its"), 5);
    // An award list that claims more than it holds grants the whole records only.
    receive(NMT_GS_SHOP, NET_GS_SHOP_LOTTERY, Join({Bytes().u8(3).out, Award(2, 60002, 2, 8101), Bytes().u8(1).out}));
    ASSERT_EQ(shops_.summoned.size(), 1u);
    EXPECT_NE(Data::g_player.GetBag().getItemInBagById(60002), nullptr);
}

}  // namespace
}  // namespace socialtest
