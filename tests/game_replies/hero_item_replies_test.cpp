// Hero (4), equipment (15) and item (12) replies: each reaches its screen with the reply or the
// object id while the screen exists, and nothing otherwise; the counting replies count either way.
#include "replies_fixture.h"

#include "GameLogic/NetMsg/NetMsgId.h"

using namespace replytest;
using namespace Dunmarrow::GameNet;

namespace {

class HeroItemRepliesTest : public RepliesTest {};

// All eight bytes differ, so an id cut to 32 bits or read from the wrong offset gives a decimal
// text other than kIdText.
const std::vector<uint8_t> kId = Bytes().u64(0x1122334455667788ull);
const std::string kIdText = std::to_string(0x1122334455667788ull);

TEST_F(HeroItemRepliesTest, EachReplyReachesItsScreenAndNothingWithoutIt) {
    struct Case {
        uint8_t type, id;
        std::vector<uint8_t> payload;
        // Calls expected with every screen installed. A numeric suffix is either the decoded id or
        // the payload length: four u16 values give 8, a u8 and a u64 give 9. Rows with an empty
        // list pin replies that must stay silent even while the screens exist.
        std::vector<std::string> calls;
    } const cases[] = {
        {NMT_GS_HERO, NGH_HERO_EVOLUTION, {}, {"ReceiveEvoInfo"}},
        {NMT_GS_HERO, NGH_HERO_BREAK, kId, {"ReceiveBreakInfo " + kIdText}},
        {NMT_GS_HERO, NGH_GS_HERO_MAKE, kId, {"ReceiveRaiseHeroFromServer " + kIdText}},
        {NMT_GS_HERO, NGH_GS_Equip_AllEhance, Bytes().u16(1).u16(2).u16(3).u16(4), {"ReceiveAllEquipEhanceInfo 8"}},
        {NMT_GS_HERO, NGH_HERO_ENHANCE, kId, {}},
        {NMT_GS_HERO, NGH_HERO_MOVE, kId, {}},
        {NMT_GS_HERO, NGH_GS_HERO_ShengGe, kId, {}},
        {NMT_GS_EQUIP, NGE_GS_EQUIP_SELL, Bytes().u8(1).u64(5), {"ReceiveSaleInfoFromServer 9"}},
        {NMT_GS_EQUIP, NGE_GS_EQUIP_EVOLUTION, {}, {"ReceiveRefineMsgFromServer"}},
        {NMT_GS_EQUIP, NEG_GS_EQUIP_MOVE, {}, {"ReceiveEquipMoveInfoFromServer"}},
        {NMT_GS_EQUIP, NGH_GS_EQUIP_MAKE, kId, {"ReceiveCreateEquipFromServer " + kIdText}},
        {NMT_GS_EQUIP, NGE_GS_EQUIP_FenJie, Bytes().fill(0, 36), {"ReceiveFenJieInfoFromServer 36"}},
        {NMT_GS_EQUIP, NGE_GS_EQUIP_MOVE_ALL, {}, {"RecvAllEquipOnInfo"}},
        {NMT_GS_EQUIP, NGE_GS_EQUIP_ENHANCE, {}, {}},
        {NMT_GS_EQUIP, NGE_GS_EQUIP_BAGEXPANSION, {}, {}},
        {NMT_GS_ITEM, NET_GS_ITEM_SELL, Bytes().u8(0), {"ReceiveItemSaleInfoFromServer 1"}},
        {NMT_GS_ITEM, NET_GS_ITEM_USE, {}, {"ReceiveDropMsg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.type) + "," + std::to_string(c.id) + ")");
        // Fresh also uninstalls the seams, so Install has to follow it. In the other order the
        // first dispatch would find no screen and record nothing.
        Fresh();
        seams.Install();
        Dispatch(c.type, c.id, c.payload);
        EXPECT_EQ(seams.calls, c.calls);
        // The first dispatch's calls go before the second one, or the emptiness check below would
        // see them.
        seams.calls.clear();
        ReplySeams::Uninstall();
        Dispatch(c.type, c.id, c.payload);  // the screen closed: the reply changes nothing
        EXPECT_TRUE(seams.calls.empty());
    }
}

TEST_F(HeroItemRepliesTest, ASkillLevelUpCountsWithTheSkillScreenClosed) {
    CEveryDayUIData* daily = CEveryDayUIData::SharedBaseData();
    ASSERT_NE(daily->getSlot(5)->iTaskId, 0) << "the sample tables give a level-1 player a task of kind 5";
    const int before = daily->getSlot(5)->cProgress;
    const uint32_t achieved = Data::g_player.GetAchieveServerData(10);
    g_pSevenDayUIData = &seams;
    g_pLimitUiData = &seams;
    // Only the two counter seams are set, so a handler that returned early for want of a screen
    // would fail here. The payload's last byte is 2, yet each counter moves by 1: it is the reply
    // that counts, not that byte.
    Dispatch(NMT_GS_HERO, NGH_GS_HERO_SKILLLEVELUP, Bytes().u64(1).u8(2));
    EXPECT_EQ(daily->getSlot(5)->cProgress, before + 1);
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"sevenDay 14 1", "limit 14 1"}));
    EXPECT_EQ(Data::g_player.GetAchieveServerData(10), achieved + 1);
}

TEST_F(HeroItemRepliesTest, ARefineCountsDailyKindTen) {
    CEveryDayUIData* daily = CEveryDayUIData::SharedBaseData();
    ASSERT_NE(daily->getSlot(10)->iTaskId, 0);
    const int before = daily->getSlot(10)->cProgress;
    // No seam is installed at all, so the daily count has to happen before or apart from the
    // refine screen's null check.
    Dispatch(NMT_GS_EQUIP, NGE_GS_EQUIP_EVOLUTION, {});
    EXPECT_EQ(daily->getSlot(10)->cProgress, before + 1);
}

TEST_F(HeroItemRepliesTest, ABoxItemOfThreeAwardsFliesInThreeEntriesThenReloadsTheBag) {
    seams.Install();
    seams.RecordPopups();
    // The payload is a count byte and three 15-byte entries, 46 bytes in all.
    Dispatch(NMT_GS_ITEM, NET_GS_ITEM_BOX, AwardList({Award(2, 60001, 1, 1), Award(10, 0, 5), Award(12, 0, 9)}));
    // Pop-ups and screen calls share one list, so this also fixes their order: the fly layer
    // first, the bag reload second.
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"popup CDropItemFlyLayer 3", "ReceiveDropMsg"}));
    // The entry of kind 12 has object id 0 and count 9. It ends up as a number in the role record,
    // where the same award still makes one of the three pop-up entries.
    EXPECT_EQ(role().dwAdventurePoints, 9u);
}

}  // namespace
