// Every request of the catalogue against the bytes the server expects: one table of builder,
// fields and payload, then the cases where the length itself carries meaning.
#include <gtest/gtest.h>

#include <string>

#include "GameLogic/NetMsg/NetRequests.h"
#include "bytes.h"

using namespace Dunmarrow::GameNet;
using namespace netmsgtest;

namespace {

// The bytes within each of these ids all differ, so a swapped byte order or a mixed-up argument
// shows in the payload: kHero goes out as 88 77 66 55 44 33 22 11.
constexpr uint64_t kHero = 0x1122334455667788ull;
constexpr uint64_t kEquip = 0x0102030405060708ull;
constexpr uint64_t kRole = 0xA1A2A3A4A5A6A7A8ull;
constexpr uint32_t kMission = 0x00012345;  // 74565: every byte of the field shows

// One case: the request as built, the type and id it must carry, and the payload written out by
// hand. The request is built while the table is initialised, so all the builders have run before
// the first check.
struct Row {
    SNetRequest got;
    uint8_t type, id;
    Bytes want;
};

const SNetVersion kApp{1, 2, 3};
const SNetVersion kRes{0x0104, 0x0205, 0x0306};
// Twelve bytes: the three numbers of kApp, then the three of kRes, each as a 16-bit field. The
// values are repeated by hand and not read from those constants, so a change there has to be made
// here too.
const Bytes kVersions = u16(1) + u16(2) + u16(3) + u16(0x0104) + u16(0x0205) + u16(0x0306);

std::string repeat(char c, size_t n) { return std::string(n, c); }

// Several builders share a type and id and differ in the payload: four of them write (6,17), with
// a first byte of 1, 2 or 3, and (8,1) carries either an eight-byte id or the single byte 2. The
// same pair can therefore stand in more than one row. The table is filled by hand, so a new
// builder is checked once it has a row.
TEST(CatalogueBytes, EveryRequestWritesItsFieldsInWireOrder) {
    const std::array<uint32_t, 10> races{1, 2, 3, 4, 5, 6, 7, 8, 9, 0x01020304};
    Bytes raceBytes;
    for (uint32_t r : races) raceBytes = raceBytes + u32(r);
    // Text is padded with zeros to the field's size, a boolean takes one byte, and a negative
    // number goes out in two's complement, so -5 becomes 0xFFFFFFFB. Lists differ: the sell
    // requests put a one-byte count before the entries, HERO_YF puts it before its other two
    // numbers, FRIEND_HANDLE_All writes no count (its leading 2 stands before three ids), and
    // TREASURY_EXPLORE sends four ids and keeps the zeros in their places. A want of {} is a
    // request without payload. The 30-letter guild name keeps 26 letters, as the last of its 27
    // bytes stays zero.
    const Row rows[] = {
        // type 2
        {Build_NGL_CreatRole("Ayla", 1), 2, 4, field("Ayla", 24) + u8(1)},
        {Build_NGL_TimeLapse(), 2, 7, {}},
        {Build_NGL_SaveBattleVal({}), 2, 10, {}},
        {Build_NGL_SaveBattleVal({1200, -5, 0x01020304}), 2, 10, u32(1200) + u32(0xFFFFFFFB) + u32(0x01020304)},
        {Build_NGL_NoviceGuide(1301), 2, 20, u16(1301)},
        {Build_NGL_PlotDialogue(0x0A0B0C0D), 2, 21, u32(0x0A0B0C0D)},
        {Build_NGL_OpenFunction(22), 2, 23, u16(22)},
        {Build_NGL_GameLogin("acct", kRole, 13, 0x0203, kApp, kRes), 2, 29,
         field("acct", 72) + u64(kRole) + u32(13) + u16(0x0203) + u16(0) + u16(2) + kVersions},
        {Build_NGL_Login_ReConnect("acct", kRole, -1, 7, kApp, kRes), 2, 31,
         field("acct", 72) + u64(kRole) + u32(0xFFFFFFFF) + u16(7) + u16(0) + u16(2) + kVersions},
        {Build_NGL_Augury_RecoverTime(), 2, 32, u8(1)},
        {Build_NGL_EliterNovice(), 2, 33, {}},
        {Build_NGL_PlotCompetition(), 2, 35, {}},
        // type 3
        {Build_NET_GM_SEND("/gm gold 5"), 3, 1, field("/gm gold 5", 11)},
        // type 4
        {Build_NGH_HERO_EVOLUTION(kHero), 4, 1, u64(kHero)},
        {Build_NGH_HERO_ENHANCE(kHero, true), 4, 2, u64(kHero) + u8(1)},
        {Build_NGH_HERO_ENHANCE(kHero, false), 4, 2, u64(kHero) + u8(0)},
        {Build_NGH_GS_HERO_SKILLLEVELUP(kHero, 3), 4, 3, u64(kHero) + u8(3)},
        {Build_NGH_HERO_MOVE(2, kHero), 4, 4, u8(2) + u64(kHero)},
        {Build_NGH_HERO_BREAK(kHero), 4, 7, u64(kHero)},
        {Build_NGH_GS_HERO_MAKE(0x0BB9), 4, 8, u16(0x0BB9)},
        {Build_NGH_GS_HERO_ShengGe(kHero, true), 4, 9, u64(kHero) + u8(1)},
        {Build_NGH_GS_Equip_AllEhance(kHero), 4, 10, u64(kHero)},
        {Build_NGH_GS_HERO_YF(1, 0x0304, {kHero, kEquip}), 4, 11,
         u8(2) + u8(1) + u16(0x0304) + u64(kHero) + u64(kEquip)},
        // type 6
        {Build_NET_GS_BATTLE_ENTER(kMission), 6, 1, u32(kMission)},
        {Build_NET_GS_BATTLE_RESULT(kMission, true, 3), 6, 2, u32(kMission) + u8(1) + u8(3)},
        {Build_NET_GS_BATTLE_ACTIVITY_ENTER(kMission, 0x0607), 6, 4, u32(kMission) + u16(0x0607)},
        {Build_NET_GS_BATTLE_ACTIVITY_RESULT(kMission, 0x0607, false), 6, 5, u32(kMission) + u16(0x0607) + u8(0)},
        {Build_NET_GS_BATTLE_WIZARD_ENTER(), 6, 6, {}},
        {Build_NET_GS_BATTLE_WIZARD_SETTLEMENT(true, 9, races), 6, 7, u8(1) + u8(9) + raceBytes},
        {Build_NET_GS_BATTLE_PVP_ENTER(kRole), 6, 8, u64(kRole)},
        {Build_NET_GS_BATTLE_PVP_RESULT(true, kRole), 6, 9, u8(1) + u64(kRole)},
        {Build_NET_GS_BATTLE_SWEEP(10, kMission), 6, 10, u8(10) + u32(kMission)},
        {Build_NET_GS_BATTLE_WORLDBOSS_CHALLEGE(), 6, 11, {}},
        {Build_NET_GS_BATTLE_WORLDBOSS_HURT(0x00C0FFEE), 6, 12, u32(0x00C0FFEE)},
        {Build_NET_GS_BATTLE_WORLDBOSS_OVER(77), 6, 13, u32(77)},
        {Build_NET_GS_BATTLE_PK_ENTER(), 6, 14, {}},
        {Build_NET_GS_BATTLE_PK_ANSWER(true), 6, 17, u8(1) + u8(1)},
        {Build_NET_GS_BATTLE_PK_ANSWER(false), 6, 17, u8(1) + u8(0)},
        {Build_NET_GS_BATTLE_PK_ANSWER_Take(), 6, 17, u8(2)},
        {Build_NET_GS_BATTLE_PK_ANSWER_Question(0x0102, 0x0304), 6, 17, u8(3) + u16(0x0102) + u16(0x0304)},
        {Build_NET_GS_BATTLE_PK_ANSWER_Robot(1, 7), 6, 17, u8(1) + u8(7)},
        {Build_NET_GS_BATTLE_ADVENTURE_ENTER(4, 2), 6, 19, u8(4) + u8(2)},
        {Build_NET_GS_BATTLE_ADVENTURE_BATTLEVALUE(6, 1), 6, 20, u8(6) + u8(1)},
        {Build_NET_GS_BATTLE_ADVENTURE_OVER(4, 2, 0), 6, 21, u8(4) + u8(2) + u8(0)},
        {Build_NET_GS_BATTLE_ADVENTURE_SWEEP(), 6, 22, {}},
        {Build_NET_GS_BATTLE_QTE_DROP(0x00010203, 0x0405), 6, 23, u32(0x00010203) + u16(0x0405)},
        {Build_NET_GS_BATTLE_TREASURY_ATTACK(5), 6, 24, u8(5)},
        {Build_NET_GS_BATTLE_TREASURY_OCCUPY(5, true), 6, 25, u8(5) + u8(1)},
        {Build_NET_GS_BATTLE_FestivalLimt_ENTER(), 6, 26, u8(1)},
        {Build_NET_GS_BATTLE_FestivalLimt_RESULT(), 6, 27, u8(1)},
        // type 7
        {Build_NET_GS_SHOP_LOTTERY(4), 7, 1, u8(4)},
        {Build_NET_GS_SHOP_SCORE(0x0102, 0x0304), 7, 2, u16(0x0102) + u16(0x0304)},
        {Build_NET_GS_SHOP_CHALLENGE_RESET(8, kMission), 7, 3, u8(8) + u32(kMission)},
        {Build_NET_GS_SHOP_TILI(7), 7, 4, u8(7)},
        {Build_NET_GS_SHOP_CHARGE(0x00000648), 7, 5, u32(0x648)},
        {Build_NET_GS_SHOP_COMPETITION(0x0102, 0x0304), 7, 6, u16(0x0102) + u16(0x0304)},
        {Build_NET_GS_SHOP_REVIVE_IN_BOSS(), 7, 7, {}},
        {Build_NET_GS_SHOP_RANDOMSHOP_BUY(0x0102, 0x0304), 7, 9, u16(0x0102) + u16(0x0304)},
        {Build_NET_GS_SHOP_RANDOMSHOP_FRESH(), 7, 10, {}},
        {Build_NET_GS_SHOP_MONEY_PRODUCT(false), 7, 11, u8(0)},
        {Build_NET_GS_SHOP_MONEY_PRODUCT(true), 7, 11, u8(1)},
        {Build_NET_GS_SHOP_VIPLEVEL_PRESENT(0x0102), 7, 12, u16(0x0102)},
        // type 8
        {Build_NET_GS_PRESNET_OPEN(kRole), 8, 1, u64(kRole)},
        {Build_NET_GS_PRESNET_OPEN_All(), 8, 1, u8(2)},
        // type 9
        {Build_NET_GS_FRIEND_ADD(kRole), 9, 1, u64(kRole)},
        {Build_NET_GS_FRIEND_SEARCH("Brann"), 9, 2, field("Brann", 24)},
        {Build_NET_GS_FRIEND_SEARCH_RANDOM(), 9, 3, {}},
        {Build_NET_GS_FRIEND_HANDLE(true, kRole), 9, 6, u8(1) + u64(kRole)},
        {Build_NET_GS_FRIEND_HANDLE(false, kRole), 9, 6, u8(0) + u64(kRole)},
        {Build_NET_GS_FRIEND_HANDLE_All({kRole, kHero, kEquip}), 9, 6, u8(2) + u64(kRole) + u64(kHero) + u64(kEquip)},
        {Build_NET_GS_FRIEND_ENCOURAGE(kRole), 9, 7, u64(kRole)},
        {Build_NET_GS_FRIEND_DELETE(kRole), 9, 8, u64(kRole)},
        {Build_NET_GS_FRIEND_RECIVEPHYSICAL(kRole), 9, 9, u8(0) + u64(kRole)},
        {Build_NET_GS_FRIEND_RECIVEPHYSICAL_All(), 9, 9, u8(1)},
        // type 10
        {Build_NET_GS_CHAT_RECV(kRole, "hi"), 10, 1, u64(kRole) + field("hi", 120)},
        {Build_NET_GS_CHAT_WORLD("hello all"), 10, 2, field("hello all", 120)},
        {Build_NET_GS_CHAT_GUILD("guild"), 10, 5, field("guild", 120)},
        // type 11
        {Build_NET_GS_AWARD_LOGIN(3), 11, 1, u8(3)},
        {Build_NET_GS_AWARD_SIGN(12), 11, 2, u8(12)},
        {Build_NET_GS_AWARD_ACHIEVEMENT(-2), 11, 3, u32(0xFFFFFFFE)},
        {Build_NET_GS_AWARD_GROWTHPLAN(0x0102), 11, 5, u16(0x0102)},
        {Build_NET_GS_AWARD_TILI(), 11, 6, u8(1)},
        {Build_NET_GS_AWARD_MONTHCARD(), 11, 7, u32(1)},
        {Build_NET_GS_AWARD_MISSION(0x0102), 11, 8, u16(0x0102)},
        {Build_NET_GS_AWARD_DAILYTASK(0x0304), 11, 9, u16(0x0304)},
        {Build_NET_GS_AWARD_DAILYBOX(2), 11, 10, u8(2)},
        {Build_NET_GS_AWARD_CDKEY("ABCD-1234"), 11, 11, field("ABCD-1234", 16)},
        {Build_NET_GS_AWARD_CHARGESUCCESSION(4), 11, 12, u8(4)},
        {Build_NET_GS_AWARD_PLOTCOMPETITION(5), 11, 13, u8(5)},
        {Build_NET_GS_AWARD_SEVENDAYTASK(6), 11, 14, u8(6)},
        {Build_NET_GS_AWARD_SEVENDAYALLTASK(7), 11, 15, u8(7)},
        {Build_NET_GS_AWARD_BASICACTIVITY(0x0102), 11, 16, u16(0x0102)},
        {Build_NET_GS_AWARD_TIMELIMITACTIVITY(0x0304), 11, 17, u16(0x0304)},
        {Build_NET_GS_AWARD_CHARGEEACHEXTRA(1, 2, -3), 11, 18, u8(1) + u8(2) + u32(0xFFFFFFFD)},
        {Build_NET_GS_AWARD_CHARGETOTALEXTRA(3, 4, 0x01020304), 11, 19, u8(3) + u8(4) + u32(0x01020304)},
        // type 12
        {Build_NET_GS_ITEM_BOX(kEquip, 5), 12, 1, u64(kEquip) + u8(5)},
        {Build_NET_GS_ITEM_SELL({{kEquip, 0x0102}, {kHero, 3}}), 12, 2,
         u8(2) + u64(kEquip) + u16(0x0102) + u64(kHero) + u16(3)},
        {Build_NET_GS_ITEM_USE(kEquip, 1), 12, 3, u64(kEquip) + u8(1)},
        // type 13
        {Build_NET_GS_RANK_WIZARD(), 13, 1, {}},
        {Build_NET_GS_RANK_ARENA_TOP(), 13, 3, {}},
        {Build_NET_GS_RANK_ARENA_CHALLEGE(), 13, 4, {}},
        {Build_NET_GS_RANK_KILL_BOSS_HURT(), 13, 5, {}},
        {Build_NET_GS_RANK_ADVENTURE(), 13, 6, {}},
        {Build_NET_GS_RANK_TASK(), 13, 7, {}},
        {Build_NET_GS_RANK_BATTLEVALUE(), 13, 8, {}},
        // type 14
        {Build_NET_GS_ACTIVITY_WORLDBOSS_ENTER(), 14, 2, {}},
        {Build_NET_GS_ACTIVITY_TREASURY_INFO(), 14, 4, {}},
        {Build_NET_GS_ACTIVITY_TREASURY_EXPLORE(3, 1, {kHero, 0, kEquip, 0}), 14, 5,
         u8(3) + u8(1) + u64(kHero) + u64(0) + u64(kEquip) + u64(0)},
        {Build_NET_GS_ACTIVITY_TREASURY_FINISH(3), 14, 6, u8(3)},
        // type 15
        {Build_NGE_GS_EQUIP_SELL({kEquip, kHero}), 15, 2, u8(2) + u64(kEquip) + u64(kHero)},
        {Build_NGE_GS_EQUIP_EVOLUTION(kEquip), 15, 3, u64(kEquip)},
        {Build_NGE_GS_EQUIP_ENHANCE(true, kEquip), 15, 4, u8(1) + u64(kEquip)},
        {Build_NEG_GS_EQUIP_MOVE(true, 2, kHero, kEquip), 15, 5, u8(1) + u8(2) + u64(kHero) + u64(kEquip)},
        {Build_NEG_GS_EQUIP_MOVE(false, 4, kHero, kEquip), 15, 5, u8(0) + u8(4) + u64(kHero) + u64(kEquip)},
        {Build_NGH_GS_EQUIP_MAKE(0x1F41), 15, 6, u16(0x1F41)},
        {Build_NGE_GS_EQUIP_FenJie({kEquip}), 15, 7, u8(1) + u64(kEquip)},
        {Build_NGE_GS_EQUIP_MOVE_ALL(kHero, {kEquip, kRole}), 15, 8, u64(kHero) + u8(2) + u64(kEquip) + u64(kRole)},
        {Build_NGE_GS_EQUIP_MOVE_ALL(kHero, {}), 15, 8, u64(kHero) + u8(0)},
        // type 16
        {Build_NET_GS_GUILD_INFO(), 16, 1, {}},
        {Build_NET_GS_GUILD_ApplicationList(), 16, 2, {}},
        {Build_NET_GS_GUILD_LIST_More(), 16, 3, {}},
        {Build_NET_GS_GUILD_CREATE("Iron", 6), 16, 8, field("Iron", 27) + u8(6)},
        {Build_NET_GS_GUILD_CREATE(repeat('g', 30).c_str(), 6), 16, 8, field(repeat('g', 26), 27) + u8(6)},
        {Build_NET_GS_GUILD_DESTORY(), 16, 9, {}},
        {Build_NET_GS_GUILD_QUIT(kRole), 16, 10, u64(kRole)},
        {Build_NET_GS_GUILD_APPLY(0x01020304), 16, 11, u32(0x01020304)},
        {Build_NET_GS_GUILD_APPLY_REVOKE(0x01020304), 16, 12, u32(0x01020304)},
        {Build_NET_GS_GUILD_APPLY_HANDLE(true, kRole), 16, 13, u8(1) + u64(kRole)},
        {Build_NET_GS_GUILD_VICELEADER_HANDLE(kRole), 16, 14, u64(kRole)},
        {Build_NET_GS_GUILD_KICKMEMBER(kRole), 16, 15, u64(kRole)},
        {Build_NET_GS_GUILD_TRANSFER(kRole), 16, 16, u64(kRole)},
        {Build_NET_GS_GUILD_STATE_CHANGE(2), 16, 17, u8(2)},
        {Build_NET_GS_GUILD_ICON(9), 16, 19, u8(9)},
        {Build_NET_GS_GUILD_CONTRIBUTE(1), 16, 20, u8(1)},
        {Build_NET_GS_GUILD_SCORE_AWARD(400), 16, 21, u32(400)},
        {Build_NET_GS_GUILD_SHOP(11), 16, 22, u8(11)},
        {Build_NET_GS_GUILD_NameSearch("Iron"), 16, 23, field("Iron", 27)},
        // type 17
        {Build_NET_GS_PHONE_INFO("phone"), 17, 1, u16(5) + field("phone", 10)},
    };
    for (const Row& r : rows) {
        // The name is made from the row's own numbers, in the form "(1,6)". It labels a failure
        // and is also the value that the built request's type and id are compared with. The checks
        // are EXPECT, so one wrong row does not hide the rows after it.
        const std::string name = NetRequestName(r.type, r.id);
        EXPECT_TRUE(r.got.ok()) << name;
        EXPECT_EQ(NetRequestName(r.got.type, r.got.id), name);
        EXPECT_EQ(r.got.payload, r.want) << name;
    }
}

// Both layouts come to 1040 bytes and open with 16 bytes: the platform id, a 2 and the versions.
// With platform 0 three text fields and zeros follow; with the other platform a single text field
// of 1024 bytes takes the whole remainder.
TEST(CatalogueBytes, LoginRequestInBothLayouts) {
    const SNetRequest account = Build_NLL_Login_Merge(0, kApp, kRes, "player@mail", "s3cret", "unused");
    ASSERT_EQ(account.payload.size(), 1040u);
    EXPECT_EQ(NetRequestName(account.type, account.id), "(1,6)");
    // 16 + 72 + 24 + 20 is 132, and 908 zeros fill the payload up to 1040. The 20-byte text is not
    // among the arguments, so the builder supplies it, and the last argument must leave no trace
    // in this layout.
    EXPECT_EQ(account.payload, u16(0) + u16(2) + kVersions + field("player@mail", 72) + field("s3cret", 24) +
                                   field("0f-18-19-23-34-32", 20) + zeros(908));

    const std::string channelText = "{\"uid\":\"" + repeat('x', 2000) + "\"}";
    // The id's low half, 0x000D, is 13. The text has 8 + 2000 + 2 = 2010 bytes, so the cut falls
    // among the letters, after 8 + 1015 bytes. The two "ignored" arguments must not turn up in the
    // payload.
    const SNetRequest channel = Build_NLL_Login_Merge(0x1000D, kApp, kRes, "ignored", "ignored", channelText.c_str());
    ASSERT_EQ(channel.payload.size(), 1040u);
    // The low 16 bits of the platform id; the text fills 1,023 bytes and byte 1,039 stays 0.
    EXPECT_EQ(channel.payload, u16(13) + u16(2) + kVersions + field(channelText.substr(0, 1023), 1024));
    EXPECT_EQ(channel.payload[1039], 0);
    // A long account and password never spill into the next field.
    const SNetRequest longAccount =
        Build_NLL_Login_Merge_Account(kApp, kRes, repeat('a', 100).c_str(), repeat('p', 40).c_str());
    // Bytes 16 to 131 are the three text fields, 72 + 24 + 20 = 116 bytes. Of the long texts 71
    // and 23 letters remain, so each field keeps a zero at its end and the third one begins at the
    // same offset as with short texts.
    EXPECT_EQ(Bytes(longAccount.payload.begin() + 16, longAccount.payload.begin() + 132),
              field(repeat('a', 71), 72) + field(repeat('p', 23), 24) + field("0f-18-19-23-34-32", 20));
}

TEST(CatalogueBytes, PhoneInfoLengthIsRoundedDownAndCapped) {
    // The payload lengths listed are the text length plus 7, rounded down to a multiple of 4 and
    // held to 2048: 5 gives 12, 21 gives 28, and 2044 gives 2051 and so 2048. At 2045 the sum is
    // 2052 and the cap takes over. The size includes the two-byte count in front and leaves at
    // least one zero after the text.
    const struct {
        size_t textLength, payloadLength;
    } cases[] = {{0, 4}, {5, 12}, {21, 28}, {2044, 2048}, {2045, 2048}, {3000, 2048}};
    for (const auto& c : cases) {
        const std::string text = repeat('d', c.textLength);
        const SNetRequest r = Build_NET_GS_PHONE_INFO(text.c_str());
        // 2048 less two bytes of count and one closing zero leaves 2045 for the text. The count
        // states what was kept, so 3000 letters are announced as 2045.
        const size_t kept = std::min<size_t>(c.textLength, 2045);
        ASSERT_EQ(r.payload.size(), c.payloadLength) << c.textLength;
        EXPECT_EQ(r.payload, u16(kept) + field(text.substr(0, kept), c.payloadLength - 2)) << c.textLength;
    }
    // A null text is treated as an empty one: two bytes of zero count and two of padding.
    EXPECT_EQ(Build_NET_GS_PHONE_INFO(nullptr).payload, zeros(4));
}

TEST(CatalogueBytes, TypedTextsAreCutAtACharacterBoundary) {
    // Spelled out as UTF-8 bytes, so the test does not depend on the encoding of the source. B8
    // and AD are continuation bytes, which is how a cut can tell that it would fall inside a
    // character.
    const std::string han = "\xE4\xB8\xAD";  // one three-byte character
    // 25 bytes, then a character whose last byte would land on the terminator's place.
    const std::string name = repeat('n', 25) + han;
    // The field has 27 bytes and takes 26 of text, while this name needs 28. A plain cut at 26
    // would leave a lone E4 at the end; instead the whole character goes and two zeros follow the
    // letters.
    EXPECT_EQ(Build_NET_GS_GUILD_NameSearch(name.c_str()).payload, field(repeat('n', 25), 27));
    EXPECT_EQ(Build_NET_GS_GUILD_CREATE(name.c_str(), 1).payload, field(repeat('n', 25), 27) + u8(1));
    // Ending exactly at the room keeps the character whole.
    const std::string fits = repeat('w', 116) + han;
    // 116 + 3 is 119, the most that a 120-byte field with a terminator can hold.
    EXPECT_EQ(Build_NET_GS_CHAT_RECV(kRole, fits.c_str()).payload, u64(kRole) + field(fits, 120));
    const std::string over = repeat('w', 117) + han;
    // One letter more needs all 120 bytes, but the last has to stay zero, so the character goes
    // and three zeros follow the 117 letters.
    EXPECT_EQ(Build_NET_GS_CHAT_RECV(kRole, over.c_str()).payload, u64(kRole) + field(repeat('w', 117), 120));
    // A world or guild line may fill its whole field, without a terminator.
    const std::vector<uint8_t> full(over.begin(), over.end());
    // The text that CHAT_RECV has to shorten goes through whole here. A reader of these two fields
    // must therefore stop after 120 bytes and not rely on finding a zero.
    EXPECT_EQ(Build_NET_GS_CHAT_WORLD(over.c_str()).payload, full);
    EXPECT_EQ(Build_NET_GS_CHAT_GUILD(over.c_str()).payload, full);
    const std::string beyond = repeat('w', 118) + han;
    // 121 bytes exceed even the full field, so 118 letters and two zeros remain.
    EXPECT_EQ(Build_NET_GS_CHAT_WORLD(beyond.c_str()).payload, field(repeat('w', 118), 120));
    const std::string role = repeat('r', 22) + han;
    // 22 + 3 is 25, while a 24-byte field takes 23 bytes of text. The character is dropped
    // although one byte of room is left over.
    EXPECT_EQ(Build_NGL_CreatRole(role.c_str(), 0).payload, field(repeat('r', 22), 24) + u8(0));
    EXPECT_EQ(Build_NET_GS_FRIEND_SEARCH(role.c_str()).payload, field(repeat('r', 22), 24));
    // Single-byte letters lose just the overflow: 15 of the 20 remain and the sixteenth byte is
    // zero.
    EXPECT_EQ(Build_NET_GS_AWARD_CDKEY(repeat('K', 20).c_str()).payload, field(repeat('K', 15), 16));
    // A device text is cut the same way.
    const std::string device = repeat('d', 2043) + han;
    // 2043 + 3 is 2046, one above the limit of 2045. The count gives the length after the cut,
    // 2043, yet the payload still has 2048 bytes, since 2043 + 7 is 2050 and rounds down to that.
    EXPECT_EQ(Build_NET_GS_PHONE_INFO(device.c_str()).payload, u16(2043) + field(repeat('d', 2043), 2046));
    EXPECT_EQ(Build_NET_GS_CHAT_WORLD(nullptr).payload, zeros(120)) << "no text is an empty field";
}

}  // namespace
