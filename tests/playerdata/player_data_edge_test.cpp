// The player-data handlers at their edges: presents over several batches, an unknown money
// kind, a backlog with a bad line, malformed payloads of every handler, the payment keys kept
// out of the console and the log, and the present flag's per-login reset.
#include "playerdata_fixture.h"

#include <fstream>
#include <sstream>

#include "Core/Logger.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Engine/GameScene.h"
#include "GameLogic/NetMsg/NetMsgId.h"
#include "test_support/temp_dir.h"

using namespace pdtest;
using namespace Dunmarrow::GameNet;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class EdgeTest : public PlayerDataTest {};

TEST_F(EdgeTest, PresentBatchesEndInOneSortedListAndOneRefresh) {
    RecordingSeams seams;
    seams.Install();
    // The first byte tells whether the sequence ends with this message (1) or goes on (0),
    // followed by the number of presents. The flag stays 1 while further batches are due and falls
    // back to 0 with the last one.
    Receive(NGL_Present, Bytes().u8(0).u16(2).append(Present(30, "c")).append(Present(10, "a")));
    EXPECT_EQ(g_bPresentFlag, 1);
    Receive(NGL_Present, Bytes().u8(0).u16(1).append(Present(50, "e")));
    Receive(NGL_Present, Bytes().u8(1).u16(2).append(Present(20, "b")).append(Present(40, "d")));
    EXPECT_EQ(g_bPresentFlag, 0);

    // The ids arrive as 30, 10, 50, 20, 40 and must stand as 10 to 50, which only a sort over all
    // three batches gives; sorting each batch alone would leave them mixed.
    ASSERT_EQ(seams.gifts.size(), 5u);
    for (size_t i = 0; i < seams.gifts.size(); ++i) EXPECT_EQ(seams.gifts[i].qwPresentId, 10u * (i + 1)) << i;
    // Counts how often a call was recorded. The start, the sort and the refresh must each happen
    // once for the whole sequence, not once per batch.
    auto count = [&](const std::string& call) { return std::count(seams.calls.begin(), seams.calls.end(), call); };
    EXPECT_EQ(count("initializeData"), 1);
    EXPECT_EQ(count("SortMailGift"), 1);
    EXPECT_EQ(count("RecvGiftBagMsgFromServer"), 1);
    EXPECT_EQ(count("updateSetRedLabel"), 0);

    // The next sequence starts afresh.
    Receive(NGL_Present, Bytes().u8(1).u16(1).append(Present(60, "f")));
    // One and not six: the finished sequence is cleared away when the next message begins.
    ASSERT_EQ(seams.gifts.size(), 1u);
    EXPECT_EQ(seams.gifts[0].qwPresentId, 60u);
}

TEST_F(EdgeTest, PresentTextsAreTerminatedInsideTheirFields) {
    RecordingSeams seams;
    seams.Install();
    Receive(NGL_Present, Bytes().u8(1).u16(1).u64(1).fill(0, 24).fill('t', 50).fill('c', 100).fill(0, 70).u32(0).u8(1));
    ASSERT_EQ(seams.gifts.size(), 1u);
    // The title fills all 50 bytes of its field and the content all 100 of its own, without a
    // zero. Each loses its last character to the terminator, and neither runs on into what
    // follows. The state byte read as 1 shows that the fields after them still start at the right
    // place.
    EXPECT_EQ(std::string(seams.gifts[0].szTitle), std::string(49, 't'));
    EXPECT_EQ(std::string(seams.gifts[0].szContent), std::string(99, 'c'));
    EXPECT_EQ(seams.gifts[0].byState, 1);
}

TEST_F(EdgeTest, MoneyKindTwoChangesNothingButReloadsARunningBar) {
    RecordingSeams seams;
    seams.Install();
    // The amount is one that would be noticed at once if it reached either gold or diamonds, which
    // must keep the fixture's 100 and 50.
    Receive(NGL_EVFRESH, Bytes().u8(2).u32(999999));
    EXPECT_EQ(role().dwGold, 100u);
    EXPECT_EQ(role().dwDiamond, 50u);
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"InitRoleInfo"}));

    seams.calls.clear();
    // With no money bar running there is nothing to reload, so the same message must now make no
    // call at all.
    seams.moneyBarRunning = false;
    Receive(NGL_EVFRESH, Bytes().u8(2).u32(999999));
    EXPECT_TRUE(seams.calls.empty());
}

TEST_F(EdgeTest, ABacklogWhoseSecondLineIsBadKeepsTheFirstAndThird) {
    RecordingSeams seams;
    seams.Install();
    // In the second line the byte C3 opens a two-byte character but a bracket follows it, which is
    // not valid UTF-8. The line is skipped over its full length, so the third one is still read
    // from its proper start.
    const std::vector<uint8_t> backlog = Bytes()
                                             .u8(3)
                                             .append(ChatLine(1, "Ana", "first"))
                                             .append(ChatLine(2, "Bo", "sec\xC3(ond"))
                                             .append(ChatLine(3, "Cy", "third"));
    for (uint8_t id : {NGL_UnreadWorldChat, NGL_UnreadGuildChat}) Receive(id, backlog);
    for (int channel : {CHAT_WORLD, CHAT_GUILD}) {
        const SAllChatWorlMsg& history = g_AllChatMsg[channel];
        ASSERT_EQ(history.byCount, 2) << channel;
        EXPECT_STREQ(history.sLines[0].szText, "first");
        EXPECT_STREQ(history.sLines[1].szText, "third");
        EXPECT_EQ(history.sLines[1].qwRoleId, 3u);
    }
    // Both channels received the same backlog. Four entries here would mean that guild lines reach
    // the ticker as well.
    EXPECT_EQ(seams.ticker, (std::vector<std::string>{"first", "third"})) << "world lines only";
    EXPECT_TRUE(ConsoleHas("1 chat lines with invalid text skipped"));
}

TEST_F(EdgeTest, ALineWithABadNameIsDroppedToo) {
    // The byte FF cannot occur anywhere in UTF-8, so the first line falls because of its name
    // although its text is fine.
    Receive(NGL_UnreadWorldChat, Bytes().u8(2).append(ChatLine(1, "\xFF", "hi")).append(ChatLine(2, "Bo", "ok")));
    ASSERT_EQ(g_AllChatMsg[CHAT_WORLD].byCount, 1);
    EXPECT_STREQ(g_AllChatMsg[CHAT_WORLD].sLines[0].szName, "Bo");
}

// Payloads too short for their fixed part, and lists claiming more than they hold: nothing is
// read past the end; a short head is ignored whole with one log line.
struct MalformedCase {
    const char* what;
    uint8_t id;
    std::vector<uint8_t> payload;
    // The complete list of recorded calls in their order; an empty list means that the handler
    // must not touch the interface at all.
    std::vector<std::string> seamCalls;
    std::function<bool(PlayerDataTest&)> state;  // what must hold afterwards; may be empty
    // Compared in both directions: true demands the log line, and false demands that there is
    // none.
    bool logsShortHead;
};

std::vector<MalformedCase> MalformedCases() {
    // A whole adventure record takes 41 bytes, and the row with 40 is one short of that. The first
    // byte is the floor, which the checks expect to find as 2 once the record is accepted.
    std::vector<uint8_t> adventure(41, 0);
    adventure[0] = 2;
    adventure[1] = 1;
    // Rows come in two sorts. If the fixed head is short, nothing changes, no call is made and one
    // line is logged. If the head is whole but the list is torn or overstated, the entries that
    // are complete still count and nothing is logged. For example, 200 activities are claimed in 7
    // bytes: one for the count, four for activity 7, and two that are only the start of activity
    // 8, so one activity results. The payment keys need 64 + 512 + 256 = 832 bytes, which makes
    // 831 a short head.
    return {
        {"presents without a head", NGL_Present, Bytes().u8(1).u8(0), {},
         [](PlayerDataTest&) { return g_bPresentFlag == 0; }, true},
        {"presents claiming three, one whole", NGL_Present, Bytes().u8(1).u16(3).append(Present(1, "a")).u8(7),
         {"initializeData", "addGiftData 0", "SortMailGift", "RecvGiftBagMsgFromServer"}, nullptr, false},
        {"activities empty", NGL_ACTIVITY, {}, {},
         [](PlayerDataTest&) { return CGmameResetBuyTimesData::ShareData()->getActivityRecordNum() == 1; }, true},
        {"activities claiming 200, one whole", NGL_ACTIVITY, Bytes().u8(200).u16(7).u8(1).u8(0).u16(8), {},
         [](PlayerDataTest&) { return CGmameResetBuyTimesData::ShareData()->getActivityRecordNum() == 1 &&
                                      CGmameResetBuyTimesData::ShareData()->getActivityInfo(7); },
         false},
        {"money short", NGL_EVFRESH, Bytes().u8(0).u16(5), {},
         [](PlayerDataTest& t) { return t.role().dwGold == 100; }, true},
        {"skill points short", NGL_SkillPointRecover, Bytes().u16(5), {},
         [](PlayerDataTest& t) { return t.role().dwSkillPoints == 0; }, true},
        {"stamina short", NGL_Recover, Bytes().u8(5), {}, [](PlayerDataTest& t) { return t.role().dwTili == 0; }, true},
        {"achievements claiming 9, one whole", NGL_Achievement, Bytes().u16(9).u64(1).u32(1), {"RefreshActivityFlag"},
         [](PlayerDataTest& t) { return t.tables().m_AchieveBaseData.GetAchieveIdx(1)->HasReceivedGifts(); }, false},
        {"shop counts torn", NGL_ScoreShopItem, Bytes().u16(2).u16(2).u8(3).u16(3), {},
         [](PlayerDataTest& t) { return t.tables().m_PkScoreShopData.GetPkShopDataByID(1)->iBuyTime == 3 &&
                                        t.tables().m_PkScoreShopData.GetPkShopDataByID(2)->iBuyTime == 0; },
         false},
        {"version short", NGL_Version, Bytes().u32(1).text("a", 20).text("b", 19), {},
         [](PlayerDataTest& t) { return !t.ConsoleHas("Recv_NGL_Version["); }, true},
        {"adventure record short", NGL_AdventureData, Bytes().fill(2, 40), {},
         [](PlayerDataTest& t) { return t.tables().m_CrazyAdventureData.getRunState().cFloor == 0; }, true},
        {"adventure stars past the list", NGL_AdventureData, Bytes().append(adventure).u8(250).fill(3, 250), {},
         [](PlayerDataTest& t) { return t.tables().m_CrazyAdventureData.getRunState().cFloor == 2 &&
                                        t.tables().m_CrazyAdventureData.getTaskBestStar(6, 3) == 3; },
         false},
        {"adventure stars claiming more", NGL_AdventureData, Bytes().append(adventure).u8(9).u8(2), {},
         [](PlayerDataTest& t) { return t.tables().m_CrazyAdventureData.getTaskBestStar(1, 1) == 2 &&
                                        t.tables().m_CrazyAdventureData.getTaskBestStar(1, 2) == 0; },
         false},
        {"chapter rewards torn", NGL_MissionReward, Bytes().u8(2).u16(1).u8(1).u8(30).u16(1).u8(1), {},
         [](PlayerDataTest& t) { return t.tables().m_BattleLvRewardData.getBattleLvRewardBase(2)->cTaken == 1; },
         false},
        {"guide step short", NGL_EliterNovice, Bytes().u8(1), {},
         [](PlayerDataTest&) { return g_GuideId == 1000; }, true},
        {"world backlog claiming five, one whole", NGL_UnreadWorldChat,
         Bytes().u8(5).append(ChatLine(1, "Ana", "one")).fill('x', 100), {"PushOneChatMsg"},
         [](PlayerDataTest&) { return g_AllChatMsg[CHAT_WORLD].byCount == 1; }, false},
        {"guild backlog empty", NGL_UnreadGuildChat, {}, {},
         [](PlayerDataTest&) { return g_AllChatMsg[CHAT_GUILD].byCount == 0; }, true},
        {"plot competition of 13 bytes", NGL_PlotCompetition, Bytes().fill(1, 13), {},
         [](PlayerDataTest&) { return Data::g_player.GetPlotCompetitionCount(0) == 0; }, true},
        {"payment keys of 831 bytes", NGL_PaymentKey, Bytes().fill('k', 831), {},
         [](PlayerDataTest&) { return javaside::JavaSide::instance().callsTo("doSetSdkKey").empty(); }, true},
        {"seven-day head short", NGL_SevenDayTask, Bytes().u32(5), {}, nullptr, true},
        {"seven-day progress torn: no states", NGL_SevenDayTask, Bytes().u32(60).u8(3).u32(1).u32(2).u16(0),
         {"setCDTime 60", "setSevenDayTypeProgressFromSever 1 1", "setSevenDayTypeProgressFromSever 2 2"},
         [](PlayerDataTest& t) { return t.tables().m_SevenDayCarnivalData.GetSevenDayFinishReward() == 0; }, false},
        {"seven-day states past the table", NGL_SevenDayTask, Bytes().u32(60).u8(0).u8(40).fill(0, 40),
         {"setCDTime 60"}, nullptr, false},
        {"battle-value head short", NGL_BasicActivity, Bytes().u32(100).u8(1), {},
         [](PlayerDataTest&) { return g_iBattleValueActivityCdTime == 0; }, true},
        {"battle-value ids claiming more", NGL_BasicActivity, Bytes().u32(100).u16(1000).u16(501).u8(1),
         {"RefreshBattleValueActivity"},
         [](PlayerDataTest& t) { return g_iBattleValueActivityCdTime == 100 &&
                                        t.tables().m_ActivityBasicData.getActivityBasicData(501)->bAwardFlag; },
         false},
        {"limited empty", NGL_LimitActivity, {}, {}, nullptr, true},
        {"limited triples torn: no items", NGL_LimitActivity,
         Bytes().u8(2).u8(3).u32(4).u32(5).u8(9).u32(1).u8(1).u16(2),
         {"cleanDataByRecvDataBefore", "setLimitOpenFlag 1", "setOpenTypeSequence 3", "setLimitProgress 3 4",
          "setLimitCDTime 3 5", "RefreshLimitActivity"},
         nullptr, false},
        {"limited items of an unknown id", NGL_LimitActivity, Bytes().u8(0).u8(2).u16(999).u8(1),
         {"cleanDataByRecvDataBefore", "setLimitOpenFlag 0", "recvLimitItemAlreadyReward 0 999",
          "RefreshLimitActivity"},
         nullptr, false},
    };
}

// Walks one table through all handlers. Each row is checked on the calls made, on the state left
// behind and on the log line, so a handler that stops reading in time but still acts on half a
// record is caught too.
TEST_F(EdgeTest, MalformedPayloadsReadNothingPastTheirEnd) {
    for (const MalformedCase& c : MalformedCases()) {
        ResetState();
        // An activity with id 5 is in place before each row. An empty payload must leave it, so
        // the count stays 1; a readable one must replace it, so the count is 1 again but the entry
        // found is number 7.
        _SSCActivityInfo old{5, 1, 1};
        CGmameResetBuyTimesData::ShareData()->releaseActivitys();
        CGmameResetBuyTimesData::ShareData()->insertActivitys(&old);
        RecordingSeams seams;
        seams.Install();
        g_pSevenDayUIData = nullptr;  // the table's own finished-task call is not this handler's
        // The calls on the seven-day interface are recorded only for the rows of that message;
        // elsewhere they would turn up as extra entries in the exact comparison below.
        if (c.id == NGL_SevenDayTask) g_pSevenDayUIData = &seams;
        Receive(c.id, c.payload);
        // Compares the whole list, so an additional call or a changed order fails just like a
        // missing one.
        EXPECT_EQ(seams.calls, c.seamCalls) << c.what;
        // Rows without a state check carry a null function, and calling an empty std::function
        // would throw.
        if (c.state) {
            EXPECT_TRUE(c.state(*this)) << c.what;
        }
        EXPECT_EQ(ConsoleHas("shorter than its"), c.logsShortHead) << c.what;
        // Must come before the end of the round, where `seams` is destroyed while the hooks could
        // still lead to it.
        RecordingSeams::Uninstall();
    }
}

// A file that cannot be opened gives an empty string and no error, which is why the caller checks
// for content before searching it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(EdgeTest, PaymentKeysGoToTheSdkAndNowhereElse) {
    dmtest::TempDir dir;
    const std::string logPath = dir.file("gamelog.txt");
    // A real log file is opened because the test has to read back what the handlers wrote to it,
    // in addition to the console lines.
    ASSERT_TRUE(Logger::initializeLogger(logPath.c_str(), 0));
    // The long key has 8 + 400 + 4 = 412 characters and fits its field of 512, so all three keys
    // must arrive at the SDK uncut.
    const std::string keys[3] = {"APPKEY-7f3a91", "PRIVATE-" + std::string(400, 'p') + "-END", "PUBLIC-c0ffee"};
    Receive(NGL_PaymentKey, Bytes().text(keys[0], 64).text(keys[1], 512).text(keys[2], 256));
    Receive(NGL_PaymentKey, Bytes().text(keys[0], 64).text(keys[1], 512).text(keys[2], 100));  // short: ignored
    // A key that fills its field is cut inside it.
    Receive(NGL_PaymentKey, Bytes().fill('a', 64).text(keys[1], 512).text(keys[2], 256));
    // Logging ends before the file is read back, so the search covers all that the three messages
    // wrote.
    Logger::uninitializeLogger();

    const auto calls = javaside::JavaSide::instance().callsTo("doSetSdkKey");
    // Three messages but two calls: the one with the short last field must not hand over any key,
    // not even the two that were complete.
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[0].args.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(calls[0].args[i].text, keys[i]) << i;
    // The field holds 64 characters without a zero, so 63 are left once it is terminated.
    EXPECT_EQ(calls[1].args[0].text, std::string(63, 'a'));

    const std::string log = ReadFile(logPath);
    // Without this check an empty or missing log would pass the searches below without proving
    // anything.
    EXPECT_FALSE(log.empty()) << "the short message logged its line";
    for (const std::string& key : {keys[0], keys[1], keys[2], std::string(63, 'a')}) {
        // Searching for the first 12 characters also finds a key that was printed cut short; for
        // the first key that is "APPKEY-7f3a9".
        EXPECT_EQ(log.find(key.substr(0, 12)), std::string::npos) << key.substr(0, 12);
        for (const std::string& line : console) EXPECT_EQ(line.find(key.substr(0, 12)), std::string::npos) << line;
    }
}

TEST_F(EdgeTest, ThePerLoginResetEmptiesPresentsAndChat) {
    RecordingSeams seams;
    seams.Install();
    // Clears earlier registrations first, so what is emptied below is owed to the player-data
    // resets registered next.
    Game::clearPerLoginResets();
    registerPlayerDataLoginResets();
    // The batch is left open on purpose: with the flag at 1 the reset hits a sequence that is
    // still waiting for its end, as when a login is cut off.
    Receive(NGL_Present, Bytes().u8(0).u16(1).append(Present(1, "a")));
    Receive(NGL_UnreadWorldChat, Bytes().u8(1).append(ChatLine(1, "Ana", "hi")));
    Receive(NGL_UnreadGuildChat, Bytes().u8(1).append(ChatLine(1, "Ana", "hi")));
    ASSERT_EQ(g_bPresentFlag, 1);
    Game::CleanOtherGlobalInfo();
    EXPECT_EQ(g_bPresentFlag, 0);
    EXPECT_EQ(g_AllChatMsg[CHAT_WORLD].byCount, 0);
    EXPECT_EQ(g_AllChatMsg[CHAT_GUILD].byCount, 0);
    // The presents already handed to the interface have to go as well, not just the flag and the
    // chat histories.
    EXPECT_TRUE(seams.gifts.empty());
    // The registrations outlast the test, so they are taken out again here.
    Game::clearPerLoginResets();
}

}  // namespace
