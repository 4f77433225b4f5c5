// Every player-data handler of the login type on a crafted payload: what it changes in the
// model or the tables, the seam calls a recording fake sees, and the same payload with every
// seam pointer null (the model still changes, nothing is called).
#include "playerdata_fixture.h"

#include <functional>

#include "Data/doc/ResetPurchaseData.h"
#include "GameLogic/NetMsg/NetMsgId.h"

using namespace pdtest;
using namespace Dunmarrow::GameNet;

namespace {

// One row drives both table tests: the payload goes to the handler registered under the id, and
// the changed callback judges the result with the fake installed and again with the seams null. A
// row with an empty changed callback is judged by its calls alone.
struct HandlerCase {
    const char* what;
    uint8_t id;
    std::vector<uint8_t> payload;
    // Compared as a whole list, so order and repeats count; an empty list means the handler must
    // call no seam that the fake writes down.
    std::vector<std::string> seamCalls;
    std::function<void(PlayerDataTest&)> setup;   // may be empty
    std::function<bool(PlayerDataTest&)> changed;  // the model or table change
};

class HandlerTableTest : public PlayerDataTest {};

// Builds the 41-byte run record that the star list follows: 1 + 1 + 2 + 2 + 2 + 1 + 24 + 8. The
// second u16, 12, is the value the adventure row expects back in wStar, so shifting a field here
// breaks that check and the stars after it.
std::vector<uint8_t> Adventure(uint8_t floor, uint8_t task) {
    Bytes b;
    b.u8(floor).u8(task).u16(30).u16(12).u16(0).u8(1);
    for (int i = 0; i < 6; ++i) b.u32(0);
    b.u64(0);
    return b;
}

// The callbacks capture nothing and take the fixture as an argument, so rows stay usable after
// this function returns. Each call builds the table anew, with payloads that are copies of its
// own.
std::vector<HandlerCase> Cases() {
    // Batch byte 1, a count of 2, then two records of 257 bytes, 517 bytes in all. The ids arrive
    // as 5 then 3, out of order.
    const std::vector<uint8_t> present = Bytes().u8(1).u16(2).append(Present(5, "b")).append(Present(3, "a"));
    return {
        {"presents, one last batch", NGL_Present, present,
         {"initializeData", "addGiftData 0", "addGiftData 0", "SortMailGift", "RecvGiftBagMsgFromServer"}, nullptr,
         [](PlayerDataTest&) { return g_bPresentFlag == 0; }},
        {"activity tries replace the list", NGL_ACTIVITY, Bytes().u8(2).u16(7).u8(1).u8(0).u16(9).u8(2).u8(1), {},
         [](PlayerDataTest&) {
             // Activity 5 is not in the payload, which lists 7 and 9, so finding it afterwards
             // would mean the handler merged instead of replacing.
             _SSCActivityInfo old{5, 3, 3};
             CGmameResetBuyTimesData::ShareData()->insertActivitys(&old);
         },
         [](PlayerDataTest&) {
             CGmameResetBuyTimesData* d = CGmameResetBuyTimesData::ShareData();
             // Each entry is a u16 id and two bytes: 9, 2, 1 becomes cTimes 2 and cResetTimes 1
             // for activity 9.
             return d->getActivityRecordNum() == 2 && !d->getActivityInfo(5) && d->getActivityInfo(9) &&
                    d->getActivityInfo(9)->cTimes == 2 && d->getActivityInfo(9)->cResetTimes == 1;
         }},
        {"gold", NGL_EVFRESH, Bytes().u8(0).u32(1234), {"InitRoleInfo"}, nullptr,
         [](PlayerDataTest& t) { return t.role().dwGold == 1234 && t.role().dwDiamond == 50; }},
        {"diamonds", NGL_EVFRESH, Bytes().u8(1).u32(77), {"SetMoneyProductBoardInfo", "InitRoleInfo"}, nullptr,
         [](PlayerDataTest& t) { return t.role().dwDiamond == 77 && t.role().dwGold == 100; }},
        {"skill points", NGL_SkillPointRecover, Bytes().u32(7), {}, nullptr,
         [](PlayerDataTest& t) { return t.role().dwSkillPoints == 7 && t.role().iSkillCountDown == 120; }},
        {"stamina", NGL_Recover, Bytes().u32(55), {}, nullptr,
         [](PlayerDataTest& t) { return t.role().dwTili == 55; }},
        {"achievements", NGL_Achievement, Bytes().u16(2).u64(0x1).u64((1ull << 56) | 0x3), {"RefreshActivityFlag"},
         nullptr,
         [](PlayerDataTest& t) {
             CAchieveBaseDataList& a = t.tables().m_AchieveBaseData;
             // The first word has bit 0 set and index 1 is expected as received. The second has 1
             // in its top byte and bits 0 and 1 set, and indexes 4 and 5 are expected. Index 2
             // must stay unreceived, so the words cannot be merged into one mask.
             return a.GetAchieveIdx(1)->HasReceivedGifts() && !a.GetAchieveIdx(2)->HasReceivedGifts() &&
                    a.GetAchieveIdx(4)->HasReceivedGifts() && a.GetAchieveIdx(5)->HasReceivedGifts();
         }},
        {"score-shop counts", NGL_ScoreShopItem, Bytes().u16(2).u16(2).u8(3).u16(3).u8(1), {}, nullptr,
         [](PlayerDataTest& t) {
             CSpkScoreShopData& s = t.tables().m_PkScoreShopData;  // quiz shop: rows 1, 2, 3 at 0, 1, 2
             // The lookup goes by position: the pair (2, 3) sets position 1 to 3, the pair (3, 1)
             // sets position 2 to 1, and row 1, which the payload does not name, stays at 0 in
             // position 0.
             return s.GetPkShopDataByID(1)->iBuyTime == 3 && s.GetPkShopDataByID(2)->iBuyTime == 1 &&
                    s.GetPkShopDataByID(0)->iBuyTime == 0;
         }},
        {"adventure run and stars", NGL_AdventureData,
         Bytes().append(Adventure(1, 2)).u8(4).u8(3).u8(2).u8(1).u8(3), {},
         nullptr,
         [](PlayerDataTest& t) {
             CCrazyAdventureData& a = t.tables().m_CrazyAdventureData;
             // After the run record come a count of 4 and the stars 3, 2, 1, 3. They fill three
             // tasks of floor 1 and then go on to floor 2, so the fourth star belongs to floor 2,
             // task 1, and task 2 there stays 0.
             return a.getRunState().cFloor == 1 && a.getRunState().cTask == 2 && a.getRunState().wStar == 12 &&
                    a.getTaskBestStar(1, 1) == 3 && a.getTaskBestStar(1, 2) == 2 && a.getTaskBestStar(1, 3) == 1 &&
                    a.getTaskBestStar(2, 1) == 3 && a.getTaskBestStar(2, 2) == 0;
         }},
        {"chapter rewards", NGL_MissionReward, Bytes().u8(1).u16(1).u8(1).u8(30), {}, nullptr,
         [](PlayerDataTest& t) {
             CBattleLvRewardData& r = t.tables().m_BattleLvRewardData;
             return r.getBattleLvRewardBase(2)->cTaken == 1 && r.getBattleLvRewardBase(1)->cTaken == 0;
         }},
        {"augury clock", NGL_Augury_RecoverTime, Bytes().u32(600), {"ReceiveAuguryInfo 4", "CheckAddRedFlag"}, nullptr,
         nullptr},
        {"elite mini-guide", NGL_EliterNovice, Bytes().u16(1600), {}, nullptr,
         [](PlayerDataTest&) { return g_GuideId == 1600; }},
        {"world backlog", NGL_UnreadWorldChat, Bytes().u8(1).append(ChatLine(9, "Ana", "hello")), {"PushOneChatMsg"},
         nullptr,
         [](PlayerDataTest&) {
             // Both channels are checked, so a line stored under the wrong one fails twice: once
             // as missing and once as a stray.
             return g_AllChatMsg[CHAT_WORLD].byCount == 1 && g_AllChatMsg[CHAT_GUILD].byCount == 0 &&
                    std::string(g_AllChatMsg[CHAT_WORLD].sLines[0].szText) == "hello";
         }},
        {"guild backlog, no ticker", NGL_UnreadGuildChat, Bytes().u8(1).append(ChatLine(9, "Ana", "guild")), {},
         nullptr,
         [](PlayerDataTest&) {
             return g_AllChatMsg[CHAT_GUILD].byCount == 1 && g_AllChatMsg[CHAT_WORLD].byCount == 0;
         }},
        {"plot competition", NGL_PlotCompetition, Bytes().u32(0x00020001).u32(3).u32(4).u16(5),
         {"RecDoneNumFromServer", "CheckAddRedFlag"}, nullptr,
         [](PlayerDataTest&) {
             // The payload is 14 bytes, seven u16 counts when read in pairs. 0x00020001 gives 1
             // for index 0 from its low half and 2 for index 1 from its high half; the closing
             // u16, 5, is index 6.
             return Data::g_player.GetPlotCompetitionCount(0) == 1 && Data::g_player.GetPlotCompetitionCount(1) == 2 &&
                    Data::g_player.GetPlotCompetitionCount(6) == 5;
         }},
        {"seven-day carnival", NGL_SevenDayTask, Bytes().u32(3600).u8(2).u32(5).u32(9).u8(3).u8(1).u8(0).u8(2),
         {"setCDTime 3600", "setSevenDayTypeProgressFromSever 1 5", "setSevenDayTypeProgressFromSever 2 9",
          "switchSevenDayFinshedByID 1 1 1", "switchSevenDayFinshedByID 1 1 3"},
         nullptr,
         [](PlayerDataTest& t) {
             CSevenDayCarnivalData& s = t.tables().m_SevenDayCarnivalData;
             // The three state bytes are 1, 0, 2: states 1 and 2 both count as taken, and state 0
             // leaves row 2 alone. The expected calls agree, with one switch for row 1 and one for
             // row 3.
             return s.GetSevenDayBaseDataByNumber(1)->bRewardTaken && !s.GetSevenDayBaseDataByNumber(2)->bRewardTaken &&
                    s.GetSevenDayBaseDataByNumber(3)->bRewardTaken;
         }},
        {"battle-value activity", NGL_BasicActivity, Bytes().u32(100).u16(2).u16(501).u16(503),
         {"RefreshBattleValueActivity"}, nullptr,
         [](PlayerDataTest& t) {
             CActivityBasicData& a = t.tables().m_ActivityBasicData;
             // The payload names 501 and 503; 502 lies between them and must keep its flag clear,
             // so marking a whole range would fail.
             return g_iBattleValueActivityCdTime == 100 && a.getActivityBasicData(501)->bAwardFlag &&
                    a.getActivityBasicData(503)->bAwardFlag && !a.getActivityBasicData(502)->bAwardFlag;
         }},
        {"limited activities", NGL_LimitActivity, Bytes().u8(1).u8(3).u32(4).u32(600).u8(1).u16(2),
         {"cleanDataByRecvDataBefore", "setLimitOpenFlag 1", "setOpenTypeSequence 3", "setLimitProgress 3 4",
          "setLimitCDTime 3 600", "recvLimitItemAlreadyReward 3 2", "RefreshLimitActivity"},
         nullptr, nullptr},
        {"no limited activity open", NGL_LimitActivity, Bytes().u8(0).u8(0),
         {"cleanDataByRecvDataBefore", "setLimitOpenFlag 0", "RefreshLimitActivity"}, nullptr, nullptr},
    };
}

TEST_F(HandlerTableTest, EachHandlerChangesItsDataAndCallsItsSeams) {
    for (const HandlerCase& c : Cases()) {
        ResetState();
        RecordingSeams seams;
        // Installing has to follow ResetState, which sets the seam pointers back to null. The fake
        // is new for each row, so its call list starts empty.
        seams.Install();
        // Runs after the reset, so what it puts in place is still there when the packet arrives.
        if (c.setup) c.setup(*this);
        Receive(c.id, c.payload);
        EXPECT_EQ(seams.calls, c.seamCalls) << c.what;
        if (c.changed) {
            EXPECT_TRUE(c.changed(*this)) << c.what;
        }
        // The fake dies at the end of this pass, and the global pointers must not outlive it.
        RecordingSeams::Uninstall();
    }
}

TEST_F(HandlerTableTest, WithEverySeamNullTheDataStillChanges) {
    for (const HandlerCase& c : Cases()) {
        ResetState();
        RecordingSeams idle;  // installed nowhere: must see nothing
        if (c.setup) c.setup(*this);
        Receive(c.id, c.payload);
        EXPECT_TRUE(idle.calls.empty()) << c.what;
        // For a row without a callback, this run asks just that the handler returns with its seams
        // null.
        if (c.changed) {
            EXPECT_TRUE(c.changed(*this)) << c.what;
        }
    }
}

TEST_F(HandlerTableTest, HandlersThatDoNothingTouchNothing) {
    RecordingSeams seams;
    seams.Install();
    for (uint8_t id : {NGL_SaveBattleVal, NGL_SetItem, NGL_PlotDialogue, NGL_Announce, NGL_Charge_Link}) {
        Receive(id, Bytes().u32(1).u32(2));
        // The same handlers also get a zero-length payload, so neither the presence nor the
        // absence of data may lead to a call or a console line.
        Receive(id, {});
    }
    EXPECT_TRUE(seams.calls.empty());
    EXPECT_TRUE(console.empty());
}

TEST_F(HandlerTableTest, EveryHandlerIsRegistered) {
    initialize_NMT_GS_Login();
    // Plain numbers instead of the named constants used in the table: a constant that changes its
    // value would take its row along with it, but would not change this list.
    for (uint8_t id : {10, 12, 13, 14, 15, 17, 18, 19, 21, 22, 24, 25, 26, 27, 28, 32, 33, 34, 35, 36, 37, 38, 39, 40})
        EXPECT_NE(netHandlerOf(NMT_GS_Login, id), nullptr) << int(id);
    EXPECT_NE(netHandlerOf(NMT_GS_Login, 16), nullptr) << "the sweep drops, registered with the battle replies";
}

TEST_F(HandlerTableTest, AMoneyBarThatIsNotRunningIsNotReloaded) {
    RecordingSeams seams;
    // The fake returns this from IsLayoutRunning. With it true, the same kind of payload in the
    // diamonds row also gives InitRoleInfo.
    seams.moneyBarRunning = false;
    seams.Install();
    Receive(NGL_EVFRESH, Bytes().u8(1).u32(9));
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"SetMoneyProductBoardInfo"}));
}

TEST_F(HandlerTableTest, PresentsWithoutTheGiftBoxRefreshTheSideBarMarks) {
    RecordingSeams seams;
    seams.Install();
    // Just the box is taken away; the gift data seam stays installed, so the records still have
    // somewhere to go. With the box present, the first table row ends in RecvGiftBagMsgFromServer
    // instead.
    g_pGiftLayer = nullptr;
    Receive(NGL_Present, Bytes().u8(1).u16(1).append(Present(1, "a")));
    EXPECT_EQ(seams.calls.back(), "updateSetRedLabel");
}

TEST_F(HandlerTableTest, APlotMessageWithoutThePageOnlyRecomputesTheMarks) {
    RecordingSeams seams;
    seams.hasPlotPage = false;
    seams.Install();
    // 14 bytes is the full length of this message, as in the table row, so the shorter call list
    // comes from the absent page and not from a short payload.
    Receive(NGL_PlotCompetition, Bytes().fill(1, 14));
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"CheckAddRedFlag"}));
}

TEST_F(HandlerTableTest, TheVersionNoticeIsLoggedOnTheConsole) {
    // The last text fills its 20-byte field with no terminating zero, so the handler has to cut it
    // to 19 characters itself.
    Receive(NGL_Version, Bytes().u32(7).text("1.2.0", 20).text(std::string(20, 'x'), 20));
    EXPECT_TRUE(ConsoleHas("Recv_NGL_Version[7]"));
    EXPECT_TRUE(ConsoleHas("Recv_NGL_Version[1.2.0]"));
    // Both brackets are part of the searched text, so 18 or 20 characters between them would not
    // match.
    EXPECT_TRUE(ConsoleHas("Recv_NGL_Version[" + std::string(19, 'x') + "]")) << "terminated inside its field";
}

}  // namespace
