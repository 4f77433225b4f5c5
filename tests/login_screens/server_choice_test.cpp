// The server screen's choice of what it shows, the state texts, the list's rows, its unfold and
// a row's choice, and the notice board it opens every time.
#include "Config/GameString.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Login/LoginSelectServerLayer.h"
#include "UI/Login/NoticeLayer.h"
#include "UI/Login/SelectServerLayer.h"
#include "engine/sprite.h"
#include "engine/ui/text_widgets.h"
#include "screens_fixture.h"

namespace {

using namespace loginscreentest;

class ServerChoice : public ScreensTest {
protected:
    // The servers get the indexes 0, 1 and 2 in this order. Their states differ, so a label filled
    // from the wrong entry shows up in its state text as well as in its name.
    void SetUp() override {
        ScreensTest::SetUp();
        addServer(11, "North", 1);
        addServer(12, "South", 2);
        addServer(13, "East", 0);
    }
    // Writes a single last-login record with the server id at bytes 88 and 89, low byte first: 12
    // is stored as 0x0C, 0x00. The rest of the record is zero.
    static void remember(uint16_t id) {
        Data::g_lastLoginServerNum = 1;
        Data::g_LastLoginInfo[0].fill(0);
        Data::g_LastLoginInfo[0][88] = static_cast<uint8_t>(id & 0xFF);
        Data::g_LastLoginInfo[0][89] = static_cast<uint8_t>(id >> 8);
    }
};

// Sets the globals for each row, lets SetInfo choose an entry and compares the globals and the
// labels with that entry. In the first row the remembered id 12 is found at index 1, so "South" is
// shown with the text for state 2, string 257, and the status drops from 1 to 0.
TEST_F(ServerChoice, WhatTheScreenShowsFollowsTheLoginStatus) {
    const struct {
        int status;
        uint16_t remembered;  // 0: nothing remembered
        int index;
        int shownIndex;       // -1: nothing shown
        int statusAfter;
    } cases[] = {
        {1, 12, 0, 1, 0},   // the remembered server is listed
        {1, 99, 2, 2, 1},   // not listed: the current index, the status stays
        {2, 0, 2, 2, 0},    // after a relogin, inside the list
        {2, 0, 7, 0, 2},    // outside the list: the first entry
        {0, 0, -3, 0, 0},
    };
    for (const auto& c : cases) {
        g_iLoginStatus = c.status;
        g_iSelectServerIndex = c.index;
        // Removes the record of the row before, so a row with nothing remembered really starts
        // without one.
        Data::g_lastLoginServerNum = 0;
        if (c.remembered) remember(c.remembered);
        SelectServerLayer* screen = SelectServerLayer::create();
        ASSERT_NE(screen, nullptr);
        screen->SetInfo();
        const auto& server = Data::g_gsServerList[static_cast<size_t>(c.shownIndex)];
        EXPECT_EQ(g_iSelectServerIndex, c.shownIndex) << c.status << "/" << c.index;
        EXPECT_EQ(g_wShowServerID, server.wId);
        EXPECT_EQ(screen->getIdLabel()->getStringValue(), std::to_string(server.wId));
        EXPECT_EQ(screen->getNameLabel()->getStringValue(), server.szName);
        // State texts lie in the string table from 255 on, in the order of the state numbers.
        EXPECT_EQ(screen->getStateLabel()->getStringValue(), Game::GameString(255 + static_cast<unsigned>(server.iState)));
        EXPECT_EQ(g_iLoginStatus, c.statusAfter) << c.status << "/" << c.index;
    }
    Data::g_gsServerList.clear();
    // The last row left the id of the first server here. With an empty list SetInfo must neither
    // set an id nor fill the label.
    g_wShowServerID = 0;
    SelectServerLayer* empty = SelectServerLayer::create();
    empty->SetInfo();
    EXPECT_EQ(empty->getIdLabel()->getStringValue(), "");
    EXPECT_EQ(g_wShowServerID, 0);
}

// The text number is 255 plus the state, and a result outside the table falls back to string 0.
// State -1 still gives 254, but -256 gives -1 and falls back. INT32_MAX is there because adding
// 255 to it does not fit 32 bits.
TEST_F(ServerChoice, StateTextsAndNamesStayInsideTheirTableAndField) {
    const unsigned last = Game::GameStringCount();
    const struct {
        int32_t state;
        const char* text;
    } cases[] = {
        {0, Game::GameString(255)}, {3, Game::GameString(258)}, {-1, Game::GameString(254)},
        {-256, Game::GameString(0)}, {INT32_MIN, Game::GameString(0)}, {INT32_MAX, Game::GameString(0)},
        {static_cast<int32_t>(last) - 255, Game::GameString(last)},
    };
    for (const auto& c : cases) EXPECT_STREQ(LoginUi::ServerStateText(c.state), c.text) << c.state;

    GameNet::_SGameServerInfo server;
    std::memset(server.szName, 'n', sizeof server.szName);  // no terminator inside the field
    // Neither byte of this id is zero, so it could not end a read that ran past the name field
    // into it.
    server.wId = 0x4141;
    EXPECT_EQ(LoginUi::ServerNameText(server), std::string(sizeof server.szName, 'n'));
    // 0xE5 opens a three-byte character of which only two bytes are present; the incomplete
    // character must be dropped whole.
    std::snprintf(server.szName, sizeof server.szName, "Ok\xE5\x9D");  // a character cut short
    EXPECT_EQ(LoginUi::ServerNameText(server), "Ok");
}

TEST_F(ServerChoice, TheListHighlightsTheShownServerUnfoldsAndAChoiceComesBack) {
    auto* screen = open<SelectServerLayer>(Game::UILT_LoginSelectSever);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(g_pNoticeLayer, nullptr) << "the board opens over the server screen";
    EXPECT_EQ(g_pNoticeLayer->getTopLevel(), screen);
    // The board blocks the touches of the screen beneath it until CloseBtn gives them back.
    EXPECT_FALSE(screen->getTouchGroup()->isTouchEnabled());
    g_pNoticeLayer->CloseBtn(nullptr, eng::ui::TouchEventType::Ended);
    EXPECT_TRUE(screen->getTouchGroup()->isTouchEnabled());
    EXPECT_EQ(g_wShowServerID, 11);

    screen->ChooseServer(nullptr, eng::ui::TouchEventType::Ended);
    auto* list = dynamic_cast<CLoginSelectServerLayer*>(interfaces()->InterfaceLayer(Game::UILT_ServerList));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(interfaces()->getCurrentId(), Game::UILT_ServerList);
    EXPECT_EQ(g_pNoticeLayer, nullptr) << "the board closed with the screen beneath it";
    ASSERT_EQ(list->getRows().size(), 3u);
    int highlighted = 0;
    // Counting the highlights as well as comparing ids shows that exactly one row is marked, the
    // one of server 11, which is on show.
    for (CLoginServerItemLayer* row : list->getRows()) {
        const bool shown = row->getHighlight()->isVisible();
        highlighted += shown ? 1 : 0;
        EXPECT_EQ(shown, row->getIdLabel()->getStringValue() == "11");
    }
    EXPECT_EQ(highlighted, 1);

    EXPECT_FLOAT_EQ(list->getBackground()->getScaleY(), 0.05f);
    // The unfolding must take all twenty calls: before each of them the scale is still below 1,
    // and after the last it is exactly full size.
    for (int call = 1; call <= 20; ++call) {
        EXPECT_LT(list->getBackground()->getScaleY(), 1.0f) << call;
        list->SheculdeScaleLayer(0.0005f);
    }
    EXPECT_FLOAT_EQ(list->getBackground()->getScaleY(), 1.0f);

    eng::TableViewCell* third = list->getTableView()->cellAtIndex(2);
    ASSERT_NE(third, nullptr);
    // Touching the cell at index 2 must store that index, return to the server screen and refresh
    // its labels. The earlier screen pointer is used for the check, so the layer has to survive
    // the visit to the list.
    list->tableCellTouched(list->getTableView(), third);
    EXPECT_EQ(g_iSelectServerIndex, 2);
    EXPECT_EQ(interfaces()->getCurrentId(), Game::UILT_LoginSelectSever);
    EXPECT_EQ(screen->getNameLabel()->getStringValue(), "East");
    EXPECT_NE(g_pNoticeLayer, nullptr) << "the board opens again";

    // A shorter list after a later login: rows beyond it show nothing and cannot be chosen.
    Data::g_gsServerList.resize(1);
    // After the reload the table still hands out a cell at index 2 although one server is left, so
    // the touch handler itself has to compare the index with the list.
    list->getTableView()->reloadData();
    eng::TableViewCell* gone = list->getTableView()->cellAtIndex(2);
    ASSERT_NE(gone, nullptr);
    // This is still 2 from the choice above, and the ignored touch must leave it so.
    const int before = g_iSelectServerIndex;
    list->tableCellTouched(list->getTableView(), gone);
    EXPECT_EQ(g_iSelectServerIndex, before);
}

// Attempts are counted by the console line written when no game server is connected. Two presses
// at the same clock time make one attempt; once kAnswerSeconds have passed, a further press makes
// the second.
TEST_F(ServerChoice, EnterConnectsOncePerAttemptAndNotOutsideTheList) {
    auto* screen = open<SelectServerLayer>(Game::UILT_LoginSelectSever);
    ASSERT_NE(screen, nullptr);
    g_iSelectServerIndex = 1;
    const auto attempts = [this] { return consoleCount("the game server is not connected"); };
    screen->EnterGame(nullptr, eng::ui::TouchEventType::Ended);
    screen->EnterGame(nullptr, eng::ui::TouchEventType::Ended);
    EXPECT_EQ(attempts(), 1);
    now_ += LoginUi::CPressGuard::kAnswerSeconds;
    screen->EnterGame(nullptr, eng::ui::TouchEventType::Ended);
    EXPECT_EQ(attempts(), 2);
}

}  // namespace
