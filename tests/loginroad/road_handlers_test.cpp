// The road's receive handlers, fed crafted payloads on the main thread: login replies, the role
// record, the objects list, the task info, errors, the reconnect reply, the heartbeat check, the
// phone information and the per-login reset.
#include <gtest/gtest.h>

#include "Core/CharSet.h"
#include "Core/TextUtil.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Config/GameString.h"
#include "Engine/GameScene.h"
#include "UI/Tips/NetDisconnectTipsLayer.h"
#include "road_fixture.h"
#include "dat_writer.h"

namespace roadtest {
namespace {

using GameNet::NMT_GS_Login;
using GameNet::NMT_LS_Login;

class LoginReply : public RoadTest {};

// Codes 1 and 3 show string 264 plus the code, and 7 shows 271. The codes 9 and -2 fall outside
// that run, one above and one below, and share the 271 of code 7, so an unknown code still gets a
// text.
TEST_F(LoginReply, ErrorCodesShowTheirStringAndKeepTheConnection) {
    const struct {
        int32_t code;
        const char* tip;
    } cases[] = {{1, "文本265"}, {3, "文本267"}, {7, "文本271"}, {9, "文本271"}, {-2, "文本271"}};
    for (const auto& c : cases) {
        // Without the clear, the 271 tip of code 7 would still be on the console and would satisfy
        // the checks for 9 and -2.
        console_.clear();
        unit_.Start();
        receive(NMT_LS_Login, GameNet::NLL_Login_Merge, LoginReplyBytes(c.code, 5, 1, "x", {}));
        EXPECT_TRUE(consoleHas(std::string("system tip{") + c.tip + "}")) << c.code;
        EXPECT_EQ(unit_.GetNetStatus(), Net::NS_Start) << "the connection stays, code " << c.code;
        EXPECT_EQ(Data::g_iPlayerAction, 0);
        EXPECT_FALSE(consoleHas("Interface{7}"));
    }
}

// The reply succeeds (code 0) but lists no server, so there is nothing to select. The key and the
// account are stored all the same, while the player action stays at 0 and the connection ends up
// in the reset state.
TEST_F(LoginReply, NoServersResetsTheConnectionAndOpensNothing) {
    unit_.Start();
    receive(NMT_LS_Login, GameNet::NLL_Login_Merge, LoginReplyBytes(0, 77, 0, "marsh", {}));
    EXPECT_EQ(unit_.GetNetStatus(), Net::NS_Reset);
    EXPECT_EQ(Data::g_qwRandKey, 77u);
    EXPECT_STREQ(Data::g_szLoginAccount, "marsh");
    EXPECT_EQ(Data::g_iPlayerAction, 0);
    EXPECT_FALSE(consoleHas("Interface{"));
}

// In each of the four rows the list keeps the smaller of the claimed count and the records
// present: 200 claimed with 40 present keeps 40, 1 claimed with 3 present keeps 1. The claimed
// count therefore cannot make the handler read past the payload.
TEST_F(LoginReply, CountsStopAtTheRecordsPresentAndTheListsCap) {
    const struct {
        uint16_t claimed;
        int present;
        size_t kept;
    } cases[] = {{200, 40, 40}, {2, 1, 1}, {1, 3, 1}, {130, 41, 41}};
    // The list is not cleared between the cases, so the fall from 40 entries to 1 also shows that
    // a reply replaces the list and does not append to it.
    for (const auto& c : cases) {
        std::vector<std::vector<uint8_t>> servers;
        for (int i = 0; i < c.present; ++i)
            servers.push_back(ServerRecord("127.0.0.1", "", "S" + std::to_string(i), static_cast<uint16_t>(i + 1), 7000));
        receive(NMT_LS_Login, GameNet::NLL_Login_Merge, LoginReplyBytes(0, 1, c.claimed, "a", servers));
        EXPECT_EQ(Data::g_gsServerList.size(), c.kept) << c.claimed << " claimed, " << c.present << " present";
        EXPECT_EQ(Data::g_iPlayerAction, 1);
    }
    EXPECT_TRUE(consoleHas("Interface{7}"));
    EXPECT_TRUE(consoleHas("Recv_NLL_Login_Merge() - OpenInterface(Game::UILT_LoginSelectSever) Done"));
}

// Index 40 is the first one past a list of 40 and -1 the first one below it. The failed check
// writes its line to the console and returns, so the test can go on and look at what was left
// alone.
TEST_F(LoginReply, AnIndexOutsideTheListAssertsAndConnectsNowhere) {
    std::vector<std::vector<uint8_t>> servers;
    for (int i = 0; i < 40; ++i) servers.push_back(ServerRecord("127.0.0.1", "", "S", static_cast<uint16_t>(i), 7000));
    receive(NMT_LS_Login, GameNet::NLL_Login_Merge, LoginReplyBytes(0, 1, 200, "a", servers));
    ASSERT_EQ(Data::g_gsServerList.size(), 40u);
    // A value that neither bad index could produce, so an early write to the selection would be
    // noticed.
    Data::g_ServerIndex = 3;
    for (int index : {40, -1}) {
        console_.clear();
        GameNet::connectGameServer(index);
        EXPECT_TRUE(consoleHas("connectGameServer Index>= 0 && Index<g_gsServerList.size() ")) << index;
        EXPECT_EQ(Data::g_ServerIndex, 3) << index;
        EXPECT_EQ(unit_.GetNetStatus(), Net::NS_Idle) << index;
    }
}

// A text that fills its field leaves no room for a terminator, so the last byte is given up for
// it: 40 bytes become 39 characters, 20 become 19, 28 become 27 and 72 become 71.
TEST_F(LoginReply, TextsAreTerminatedInsideTheirFieldsAndTheNameCutAtACharacter) {
    // Every field full to its last byte; the name ends inside a three-byte character.
    std::string name;
    while (name.size() + 3 <= 26) name += "\xE6\x96\x87";  // 8 characters, 24 bytes
    name += "ab\xE6\x96";                                    // 28 bytes, the last character cut
    std::vector<uint8_t> server = ServerRecord(std::string(40, 'a'), std::string(20, 'b'), name, 9, 7000);
    receive(NMT_LS_Login, GameNet::NLL_Login_Merge,
            LoginReplyBytes(0, 1, 1, std::string(72, 'c'), {server}));
    ASSERT_EQ(Data::g_gsServerList.size(), 1u);
    const GameNet::_SGameServerInfo& s = Data::g_gsServerList[0];
    EXPECT_EQ(std::strlen(s.szIp), 39u);
    EXPECT_EQ(std::strlen(s.szIp2), 19u);
    // The 27 bytes kept are eight characters (24 bytes), "ab" and the lone lead byte 0xE6. The
    // list entry therefore still ends in half a character, which is removed only when the server
    // is selected.
    EXPECT_EQ(std::strlen(s.szName), 27u);
    EXPECT_EQ(std::strlen(Data::g_szLoginAccount), 71u);
    GameNet::connectGameServer(0);  // no transport unit in this test: only the selection
    int32_t length = 0, position = 0;
    EXPECT_TRUE(IsLegalUtf8String(Data::g_szSelectedServerName, length, position)) << "cut at a character";
    // 26 bytes are the eight whole characters and "ab"; the stray lead byte is gone.
    EXPECT_EQ(std::string(Data::g_szSelectedServerName), name.substr(0, 26));
}

// Key 99 and the account would show up in the globals if the handler stored fields as it read
// them. Both stay at their reset values, so the length has to be checked before the first store.
TEST_F(LoginReply, AShortReplyIsIgnoredWhole) {
    std::vector<uint8_t> reply = LoginReplyBytes(0, 99, 1, "marsh", {});
    reply.resize(85);
    receive(NMT_LS_Login, GameNet::NLL_Login_Merge, reply);
    EXPECT_EQ(Data::g_qwRandKey, 0u);
    EXPECT_STREQ(Data::g_szLoginAccount, "");
    EXPECT_TRUE(consoleHas("login reply of 85 bytes ignored"));
}

class RoleRecord : public RoadTest {
protected:
    // The level limits are a global array shared with other tests, so they are copied before four
    // of them are overwritten and put back in TearDown. The guide table has to be loaded before a
    // role record with a saved step arrives, because the handler looks that step up.
    void SetUp() override {
        RoadTest::SetUp();
        std::copy(std::begin(g_iLevelLimit), std::end(g_iLevelLimit), saved_);
        // The sample configuration's unlock levels.
        g_iLevelLimit[1] = 10;   // Open_HeroEvo
        g_iLevelLimit[2] = 12;   // Open_Friend
        g_iLevelLimit[8] = 22;   // Open_EquipRefine
        g_iLevelLimit[13] = 30;  // Open_HeroShenGe
        // Static, so the table is built once for the tests of this fixture and its bytes stay in
        // place until the process ends.
        static const std::vector<uint8_t> guide = [] {
            // Twelve columns, matched by each row below: six integers, one text and five integers.
            // Only two of them vary, the first with the saved step and the fifth with the step
            // that follows it, as in 1200 and 1210.
            tablec::DatWriter w(12);
            for (const auto& row : {std::pair<int, int>{1200, 1210}, {1300, 1310}, {1400, 1410}, {1500, 1510}})
                w.ints({row.first, 1, 16, 0, row.second, 0}).str("").ints({0, 0, 0, 0, 0}).endRow();
            return w.bytes();
        }();
        ASSERT_TRUE(s_tables->m_FreshmanGuideData.LoadContentFromMemory(guide.data(), guide.size(), "guide"));
    }
    // The limits go back before the base class tears down, so the next test starts from the values
    // this one found.
    void TearDown() override {
        std::copy(std::begin(saved_), std::end(saved_), g_iLevelLimit);
        RoadTest::TearDown();
    }
    // Holds the whole of g_iLevelLimit, since both copies run over the full array and not only
    // over the four entries changed.
    int32_t saved_[kLevelLimitKinds] = {};
};

// A saved step moves on to its follower once the level reaches the limit set for its function, and
// equality is enough: step 1300 has limit 12, so it stays at level 11 and becomes 1310 at level
// 12. Below the limit the saved step itself is resumed.
TEST_F(RoleRecord, SavedGuideStepsResumeUnlessTheirFunctionIsStillLocked) {
    const struct {
        uint16_t step, level;
        int expected;
    } cases[] = {
        {1300, 11, 1300}, {1300, 12, 1310}, {1200, 9, 1200}, {1200, 10, 1210}, {1400, 21, 1400},
        {1500, 29, 1500}, {1500, 30, 1510}, {1777, 40, 1777},  // a step without a row stays
    };
    for (const auto& c : cases) {
        // Cleared so that the expected step must come from this record and not from the case
        // before it.
        g_GuideId = 0;
        RoleFields f;
        f.level = c.level;
        f.guideStep = c.step;
        receive(NMT_GS_Login, GameNet::NGL_RoleInfo, RoleBytes(f));
        EXPECT_EQ(g_GuideId, c.expected) << "step " << c.step << " at level " << c.level;
    }
    // The default record carries step 0. Starting from 55 tells "left alone" apart from "set to
    // 0".
    g_GuideId = 55;
    receive(NMT_GS_Login, GameNet::NGL_RoleInfo, RoleBytes(RoleFields()));
    EXPECT_EQ(g_GuideId, 55) << "step 0 keeps the current guide step";
}

// The record carries the auguries used, but the player keeps those left out of 10, never below 0:
// 3 used leaves 7 and 12 used leaves 0. A plain subtraction in a byte would turn 12 into 254 and
// 255 into 11, which is why the last two rows are there.
TEST_F(RoleRecord, TheRecordReachesThePlayerAndTheLoginValues) {
    const struct {
        uint8_t used;
        int left;
    } augury[] = {{3, 7}, {0, 10}, {10, 0}, {12, 0}, {255, 0}};
    for (const auto& a : augury) {
        RoleFields f;
        f.auguryUsed = a.used;
        f.openFuncLvl = 14;
        f.openPay = 1;
        f.plotId = 4321;
        f.gold = 2500;
        receive(NMT_GS_Login, GameNet::NGL_RoleInfo, RoleBytes(f));
        const GameNet::_SSCPlayerData& r = Data::g_player.GetPlayerData();
        // Read as unsigned, so that a wrapped count would compare as a large number and not as a
        // small negative one.
        EXPECT_EQ(static_cast<uint8_t>(r.cAuguryCount), a.left) << "used " << int(a.used);
        EXPECT_EQ(r.dwGold, 2500u);
        EXPECT_EQ(r.wLevel, 12);
        EXPECT_EQ(g_wOpenFuncLvl, 14);
        EXPECT_EQ(g_iOpenPay, 1);
        EXPECT_EQ(Data::g_PassMissionInfo.dwPlotId, 4321u);
        EXPECT_EQ(Data::g_iPlayerAction, 2);
        EXPECT_TRUE(Data::g_player.IsReady());
    }
    EXPECT_TRUE(std::filesystem::exists(dir_.file("LoginInfo.bin"))) << "the last login is saved";
}

// The same record is accepted elsewhere at its full length; only the cut to 752 bytes makes it
// fail. The player must not become ready from half a record, and the action must not advance.
TEST_F(RoleRecord, AShortRecordIsIgnoredWhole) {
    std::vector<uint8_t> record = RoleBytes(RoleFields());
    record.resize(752);
    receive(NMT_GS_Login, GameNet::NGL_RoleInfo, record);
    EXPECT_EQ(Data::g_iPlayerAction, 0);
    EXPECT_FALSE(Data::g_player.IsReady());
    EXPECT_TRUE(consoleHas("role record of 752 bytes ignored"));
}

// Objects of the sample tables: the main role 20001 wearing weapon 7001 (slot 1), Bram 30101
// wearing nothing; weapon 7002 worn by nobody; Pell's fragments; small tonics.
std::vector<uint8_t> HeroRecord(uint16_t id, uint64_t unique, uint16_t pos, uint64_t slot1) {
    // A record takes 67 bytes, with slot1 at offset 35. That value is the unique id of the
    // equipment worn, and 0 means the slot is empty. The pos field is the place in the deck, so
    // pos 1 is what GetDeckHero(1) finds later.
    return Bytes().u16(id).u64(unique).u8(0).u16(0).u16(0).u16(5).u16(pos).zeros(8).zeros(8).u64(slot1).zeros(24).out;
}
// The payload starts with nine bytes of counts, followed by the records kind by kind without
// separators. A reader has to know the exact size of each record, since one wrong size shifts
// everything after it.
std::vector<uint8_t> ObjectsBytes(uint16_t claimedItems = 1, bool cutLastItem = false) {
    Bytes b;
    // The counts do not come in the order of the records: the fragments are counted first and the
    // heroes second, but the hero records precede the fragment records.
    b.u16(1).u16(2).u16(2).u8(1).u16(claimedItems);
    b.raw(HeroRecord(20001, 5001, 0, 7001)).raw(HeroRecord(30101, 5002, 1, 0));
    // Id, type and pile size: 12 fragments of type 7 for id 30601.
    b.u16(30601).u8(7).u16(12);
    b.u16(40001).u64(7001).u16(0).u16(3).u8(0);
    b.u16(40002).u64(7002).u16(0).u16(0).u8(0);
    b.zeros(5);
    // An item takes 12 bytes: id, unique id and pile size. The optional one below stops after 10
    // because its pile size is left out, so it must not be taken.
    b.u16(60001).u64(8001).u16(5);
    if (cutLastItem) b.u16(60002).u64(8002);  // a record cut short
    return b.out;
}

class TaskInfo : public RoadTest {
protected:
    // The task info completes a login that the role record began, so the tests send the record
    // first.
    void enterRole() { receive(NMT_GS_Login, GameNet::NGL_RoleInfo, RoleBytes(RoleFields())); }
    // Three 32-bit values come first: the current mission, the elite mission and the record count.
    // Then follow records of seven bytes, each a mission id, two single bytes and the stars.
    std::vector<uint8_t> tasks(uint32_t current, std::vector<std::pair<uint32_t, uint8_t>> records = {}) {
        Bytes b;
        b.u32(current).u32(19101).u32(static_cast<uint32_t>(records.size()));
        for (const auto& r : records) b.u32(r.first).u8(1).u8(0).u8(r.second);
        return b.out;
    }
};

// The chapter is the mission id divided by 100, and the index is the remainder less one: 20305
// gives chapter 203 and index 4. Mission 0 starts at 10101. A number unknown to its chapter
// (10110) falls back to the chapter's first mission, while an unknown chapter (99901) keeps the
// mission id with index 0.
TEST_F(TaskInfo, TheCurrentMissionPlacesTheStoryProgress) {
    const struct {
        uint32_t current;
        uint32_t chapter, index, mission;
        const char* assertion;
    } cases[] = {
        {0, 101, 0, 10101, nullptr},
        {10103, 101, 2, 10103, nullptr},
        {10110, 101, 0, 10101, "error wMisssionId"},
        {20305, 203, 4, 20305, nullptr},
        {99901, 999, 0, 99901, "error wStoryId"},
    };
    for (const auto& c : cases) {
        console_.clear();
        enterRole();
        receive(NMT_GS_Login, GameNet::NGL_TaskInfo, tasks(c.current));
        const Data::SPassMissionInfo& p = Data::g_PassMissionInfo;
        EXPECT_EQ(p.dwStoryId, c.chapter) << c.current;
        EXPECT_EQ(p.dwMissionNum, c.index) << c.current;
        EXPECT_EQ(p.dwMissionId, c.mission) << c.current;
        EXPECT_EQ(p.dwEliteMissionId, 19101u);
        // Both lines are checked in each case, so a case must show its own assertion and not the
        // other one. A null assertion makes the left operand false before a string is built from
        // it, and then neither line may appear.
        for (const char* line : {"error wMisssionId", "error wStoryId"})
            EXPECT_EQ(consoleHas(line), c.assertion && std::string(c.assertion) == line) << c.current << " " << line;
    }
}

// Stars above 3 are cut to 3, so 5 is stored as 3. The challenged mark concerns the current
// mission only: 10103 is current and has 2 stars, which sets it.
TEST_F(TaskInfo, MissionRecordsAreCappedAtThreeStarsAndMarkTheCurrentOne) {
    enterRole();
    receive(NMT_GS_Login, GameNet::NGL_TaskInfo, tasks(10103, {{10101, 5}, {10103, 2}}));
    CGmameResetBuyTimesData* counts = CGmameResetBuyTimesData::ShareData();
    ASSERT_NE(counts->getMissionChallengeInfoByID(10101), nullptr);
    EXPECT_EQ(counts->getMissionChallengeInfoByID(10101)->cStar, 3);
    EXPECT_EQ(counts->getMissionChallengeInfoByID(10103)->cStar, 2);
    EXPECT_EQ(Data::g_PassMissionInfo.byChallenged, 1);

    // A count past the records present takes the whole records only.
    std::vector<uint8_t> payload = tasks(10102, {{10102, 0}, {10104, 1}});
    // Offset 8 is the low byte of the little-endian record count, after the two 32-bit mission
    // ids. It turns the count from 2 into 9.
    payload[8] = 9;
    // Leaves four of the second record's seven bytes: its mission id is complete but its stars are
    // missing, so mission 10104 must not be stored.
    payload.resize(payload.size() - 3);
    enterRole();
    receive(NMT_GS_Login, GameNet::NGL_TaskInfo, payload);
    EXPECT_NE(counts->getMissionChallengeInfoByID(10102), nullptr);
    EXPECT_EQ(counts->getMissionChallengeInfoByID(10104), nullptr);
    // Mission 10102 is current and has a record, but with 0 stars, so the mark is 0 again after
    // the 1 of the first part.
    EXPECT_EQ(Data::g_PassMissionInfo.byChallenged, 0);
    EXPECT_TRUE(consoleHas("mission records: 9 claimed, 1 present"));
}

// Ownership is resolved when the task info arrives, not while the objects are read. Each piece is
// matched by its unique id against the slots of the heroes: 7001 stands in slot 1 of hero 5001,
// and 7002 stands in no slot.
TEST_F(TaskInfo, EquipmentFindsTheHeroThatWearsIt) {
    enterRole();
    receive(NMT_GS_Login, GameNet::NGL_ItemInfo, ObjectsBytes());
    Data::CEquip* worn = Data::g_player.GetEquip(7001);
    Data::CEquip* loose = Data::g_player.GetEquip(7002);
    ASSERT_NE(worn, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(worn->GetOwner(), nullptr) << "owners wait for the task info";
    receive(NMT_GS_Login, GameNet::NGL_TaskInfo, tasks(10103));
    ASSERT_NE(worn->GetOwner(), nullptr);
    EXPECT_EQ(worn->GetOwner()->GetUniqueID(), 5001u);
    EXPECT_EQ(loose->GetOwner(), nullptr);
    // The hero without equipment keeps 0 in the slot; the search for owners must not fill it.
    EXPECT_EQ(Data::g_player.GetHero(5002)->GetEquipUniqueIdByPos(1), 0u);
}

// The animation state chooses the first screen. State 2 opens the home page and keeps mission
// 10103 from the message; state 0 opens the start animation and replaces the mission with 10000.
TEST_F(TaskInfo, TheLastLoginMessageEntersTheGame) {
    const struct {
        int animationState;
        const char* screen;
        uint32_t mission;
    } cases[] = {{2, "Interface{16} CHomePageLayer is not available", 10103},
                 {0, "Interface{42} CStartArmatureLayer is not available", 10000}};
    for (const auto& c : cases) {
        console_.clear();
        // The first case leaves the flag at 1, so it is cleared to make the second case prove that
        // it sets the flag itself.
        g_bEnterGameFlag = 0;
        g_iPlayStartAnumationState = c.animationState;
        enterRole();
        receive(NMT_GS_Login, GameNet::NGL_TaskInfo, tasks(10103));
        EXPECT_TRUE(consoleHas(c.screen)) << c.animationState;
        EXPECT_EQ(Data::g_PassMissionInfo.dwMissionId, c.mission);
        EXPECT_EQ(g_bEnterGameFlag, 1);
        EXPECT_TRUE(Engine::isInGamePhase());
    }
}

class ObjectsList : public RoadTest {};

TEST_F(ObjectsList, EveryKindReachesThePlayer) {
    receive(NMT_GS_Login, GameNet::NGL_RoleInfo, RoleBytes(RoleFields()));
    receive(NMT_GS_Login, GameNet::NGL_ItemInfo, ObjectsBytes());
    EXPECT_NE(Data::g_player.GetHero(5001), nullptr);
    EXPECT_NE(Data::g_player.GetHero(5002), nullptr);
    EXPECT_EQ(Data::g_player.GetDeckHero(1), Data::g_player.GetHero(5002));
    // The type comes first in this call and the id second, the reverse of both the method's name
    // and the order in the payload.
    ASSERT_NE(Data::g_player.GetTheDebrisForIdAndType(7, 30601), nullptr);
    EXPECT_EQ(Data::g_player.GetTheDebrisForIdAndType(7, 30601)->GetPileNum(), 12);
    EXPECT_NE(Data::g_player.GetEquip(7002), nullptr);
    ASSERT_NE(Data::g_player.GetItem(8001), nullptr);
    EXPECT_EQ(Data::g_player.GetItem(8001)->GetPileNum(), 5);
}

TEST_F(ObjectsList, CountsPastThePayloadTakeTheWholeRecordsOnly) {
    receive(NMT_GS_Login, GameNet::NGL_RoleInfo, RoleBytes(RoleFields()));
    // 60000 items are claimed, but the payload holds one whole record and ten bytes of another.
    // Reading stops at the last whole record, and the console line gives both numbers.
    receive(NMT_GS_Login, GameNet::NGL_ItemInfo, ObjectsBytes(60000, true));
    EXPECT_NE(Data::g_player.GetItem(8001), nullptr);
    EXPECT_EQ(Data::g_player.GetItem(8002), nullptr);
    EXPECT_TRUE(consoleHas("items: 60000 claimed, 1 present"));

    // Heroes claimed past the end: the later kinds find nothing left.
    std::vector<uint8_t> cut = Bytes().u16(5).u16(3).u16(5).u8(0).u16(5).raw(HeroRecord(30403, 5009, 0xFFFF, 0)).out;
    // The nine count bytes are followed by a single hero record. The heroes are read first and use
    // up the payload, so the fragments find 0 of the 5 they claim.
    receive(NMT_GS_Login, GameNet::NGL_ItemInfo, cut);
    EXPECT_NE(Data::g_player.GetHero(5009), nullptr);
    EXPECT_TRUE(consoleHas("heroes: 3 claimed, 1 present"));
    EXPECT_TRUE(consoleHas("debris: 5 claimed, 0 present"));
    // Three bytes cannot hold even the nine bytes of counts, so the message is dropped before a
    // count is used.
    receive(NMT_GS_Login, GameNet::NGL_ItemInfo, {1, 0, 2});
    EXPECT_TRUE(consoleHas("objects list of 3 bytes ignored"));
}

class GameError : public RoadTest {};

// The text and the box are independent: each code shows its text if it has one, and only 4 and 10
// of these codes also open the box.
TEST_F(GameError, ShowsItsTextAndCodesFourAndTenOpenTheDisconnectBox) {
    const struct {
        uint32_t code;
        bool box;
    } cases[] = {{2, false}, {4, true}, {10, true}, {136, false}};
    for (const auto& c : cases) {
        console_.clear();
        receive(NMT_GS_Login, GameNet::NGL_ERROR, Bytes().u32(c.code).out);
        // The lookup may return null for a code without a text. That becomes an empty string here,
        // and the tip is then not checked for that code.
        const char* tip = Game::ErrorTips(c.code);
        const std::string text = tip ? tip : "";
        if (!text.empty()) {
            EXPECT_TRUE(consoleHas("system tip{" + text + "}")) << c.code;
        }
        EXPECT_EQ(g_pNetDisconnectTipsLayer != nullptr, c.box) << c.code;
        // The box must be gone before the next case, which reads the same global pointer. Code 136
        // expects null right after the box of code 10, so the removal has to clear the pointer as
        // well.
        if (g_pNetDisconnectTipsLayer) g_pNetDisconnectTipsLayer->removeFromParentAndCleanup(true);
    }
    // These two bytes are the start of code 4, which would open the box if a short payload were
    // read as far as it goes.
    receive(NMT_GS_Login, GameNet::NGL_ERROR, {4, 0});
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr) << "a short error is ignored";
}

class Reconnect : public RoadTest {};

// The reply has the layout of the role record, but only the player's record is replaced. Heroes
// and equipment from the first login stay, no screen opens, and the auguries are converted as at
// login: 4 used leaves 6.
TEST_F(Reconnect, TheReplyChangesTheRecordAndNothingElse) {
    receive(NMT_GS_Login, GameNet::NGL_RoleInfo, RoleBytes(RoleFields()));
    receive(NMT_GS_Login, GameNet::NGL_ItemInfo, ObjectsBytes());
    // The reply carries 1, so a switch still at 0 afterwards shows that the reconnect did not
    // apply it.
    g_iOpenPay = 0;
    g_iConnectType.store(1);
    console_.clear();
    RoleFields f;
    f.level = 13;
    f.gold = 26000;
    f.auguryUsed = 4;
    f.openPay = 1;
    receive(NMT_GS_Login, GameNet::NGL_Login_ReConnect, RoleBytes(f));
    const GameNet::_SSCPlayerData& r = Data::g_player.GetPlayerData();
    EXPECT_EQ(r.wLevel, 13);
    EXPECT_EQ(r.dwGold, 26000u);
    EXPECT_EQ(r.cAuguryCount, 6);
    EXPECT_EQ(g_iOpenPay, 0) << "the reconnect leaves the recharge switch";
    EXPECT_EQ(g_iConnectType.load(), 0);
    EXPECT_NE(Data::g_player.GetHero(5001), nullptr) << "nothing is released";
    EXPECT_FALSE(consoleHas("Interface{"));
}

class Heartbeat : public RoadTest {
protected:
    // Counts only heartbeats with an empty payload among the requests caught by the fixture, so
    // one sent with content would be missed and fail the test.
    int heartbeats() const {
        int n = 0;
        for (const SentRequest& s : sent_)
            if (s.type == NMT_GS_Login && s.id == GameNet::NGL_TimeLapse && s.payload.empty()) ++n;
        return n;
    }
    // The packet goes through the receive queue and is not handed to a handler directly, because
    // the quiet time is restarted by the manager's tick when it takes a message out.
    void pushReceived() {
        Net::_SNetPacket* p = unit_.NewRecvPacket(0);
        p->MsgType = NMT_GS_Login;
        p->MsgId = GameNet::NGL_TimeLapse;
        unit_.PushRecvPacket(p);
    }
    // Runs in steps of 0.1 s. The added 0.5 rounds to the nearest step, since 14.9 times 10 may
    // come out just below 149 and would otherwise lose a tick.
    void tick(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) manager_.TickNetwork(0.1f);
    }
};

TEST_F(Heartbeat, GoesAfterFifteenQuietSecondsInTheGameOnly) {
    Data::g_iPlayerAction = 2;
    GameNet::g_iGameNetStatus.store(2);
    tick(14.9f);
    EXPECT_EQ(heartbeats(), 0) << "none at 14.9 s";
    tick(0.2f);
    EXPECT_EQ(heartbeats(), 1) << "one just above 15 s";
    // An exact comparison works here: the timer went back to 0 and one step was added, and 0 plus
    // 0.1f is 0.1f without rounding.
    EXPECT_EQ(GameNet::g_fHeartbeatTick, 0.1f) << "the timer restarted with the heartbeat";

    sent_.clear();
    GameNet::resetHeartBeat();
    tick(14.9f);
    pushReceived();
    tick(0.2f);
    EXPECT_EQ(heartbeats(), 0) << "a message at 14.9 s postpones it";
    // With the 0.2 s already ticked since the message this makes 15.1 quiet seconds, so the
    // heartbeat is only delayed and not lost.
    tick(14.9f);
    EXPECT_EQ(heartbeats(), 1);

    // Each pair breaks one condition: the action must be 2 and the connection status must be 2.
    // Twenty seconds are well past the limit, so time cannot be what holds the heartbeat back.
    for (const auto& state : {std::pair<int, int>{1, 2}, {2, 1}, {2, 3}}) {
        sent_.clear();
        GameNet::resetHeartBeat();
        Data::g_iPlayerAction = state.first;
        GameNet::g_iGameNetStatus.store(state.second);
        tick(20.0f);
        EXPECT_EQ(heartbeats(), 0) << "action " << state.first << ", status " << state.second;
    }
}

class PhoneInfo : public RoadTest {};

// The payload is 4 bytes plus the text length rounded up to a multiple of 4: 21 characters round
// to 24 and give 28. The total stops at 2048, so of 3000 characters 2045 are kept, leaving room
// for the two length bytes and one zero.
TEST_F(PhoneInfo, TheTextTravelsWithItsLengthInAPaddedPayload) {
    const struct {
        size_t length, payload, kept;
    } cases[] = {{0, 4, 0}, {5, 12, 5}, {21, 28, 21}, {2044, 2048, 2044}, {3000, 2048, 2045}};
    for (const auto& c : cases) {
        sent_.clear();
        const std::string text(c.length, 'p');
        GameNet::sendPhoneInfo(text.c_str());
        ASSERT_EQ(sent_.size(), 1u) << c.length;
        const SentRequest& s = sent_[0];
        EXPECT_EQ(s.type, GameNet::NMT_GS_PHONE);
        EXPECT_EQ(s.id, GameNet::NET_GS_PHONE_INFO);
        ASSERT_EQ(s.payload.size(), c.payload) << c.length;
        // The length is little-endian in the first two bytes and counts the characters kept, not
        // those passed in.
        EXPECT_EQ(s.payload[0] | s.payload[1] << 8, static_cast<int>(c.kept)) << c.length;
        EXPECT_EQ(s.payload[2 + c.kept], 0) << c.length;
    }
}

class PerLogin : public RoadTest {};

// Each value is first set as it would be during a game, so that a reset which skips one of them
// fails here.
TEST_F(PerLogin, AReleasedLoginIsNotInTheGame) {
    Data::g_iPlayerAction = 2;
    g_iConnectType.store(1);
    g_bEnterGameFlag = 1;
    g_iCollectFlag = 1;
    Game::CleanOtherGlobalInfo();
    EXPECT_EQ(Data::g_iPlayerAction, 0);
    EXPECT_EQ(g_iConnectType.load(), 0);
    EXPECT_EQ(g_bEnterGameFlag, 0);
    EXPECT_EQ(g_iCollectFlag, 0);
    EXPECT_FALSE(Engine::isInGamePhase());
}

TEST_F(PerLogin, ALoginServerConnectStartsANewLogin) {
    g_iConnectType.store(1);  // a reconnect that never got its key block
    // No reply arrives in this test, so the connect call itself must clear the mark. Otherwise the
    // next game login would go out as a reconnect.
    GameNet::connectLoginServer();
    EXPECT_EQ(g_iConnectType.load(), 0);
}

}  // namespace
}  // namespace roadtest
