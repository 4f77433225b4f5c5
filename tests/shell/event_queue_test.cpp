// The event queue: double buffering, order, release of every message, and the throttle of
// disconnect reports.
#include "Data/doc/DailyTaskData.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using EventQueue = ShellTest;

// The handler is a plain function without state of its own, so it records into globals. Tests that
// read them reset them first.
std::vector<int> g_handled;
int g_released = 0;

struct CountedMsg : EventSystem::strEventMsg {
    // The count goes up before the base class does its own release, and it lives outside the
    // message, so it can still be read when the message is gone.
    void release() override {
        ++g_released;
        strEventMsg::release();
    }
};

// The queue takes over the message: nothing here releases it afterwards, whether it is handled,
// ignored or dropped.
void push(short type, short op) {
    auto* msg = new CountedMsg();
    msg->initBase(type, op);
    EventSystem::pushInEventMsg(msg);
}

// Records the op; op 1 queues op 2 from inside the drain.
void recordingHandler(EventSystem::strEventMsg* msg) {
    g_handled.push_back(msg->getMsgOp());
    if (msg->getMsgOp() == 1) push(EventSystem::EMT_UI, 2);
}

TEST_F(EventQueue, MessagesQueuedDuringADrainWaitForTheNextOneAndEveryMessageIsReleased) {
    g_handled.clear();
    g_released = 0;
    EventSystem::setEventMsgCallback(EventSystem::EMT_UI, &recordingHandler);
    EventSystem::setEventMsgCallback(9, &recordingHandler);  // ignored
    push(EventSystem::EMT_UI, 1);
    push(EventSystem::EMT_UI, 3);
    push(9, 4);                    // a type outside 1..4
    push(EventSystem::EMT_None, 5);  // never initialised

    // The first drain handles ops 1 and 3 and releases all four messages, including the two that
    // no handler saw. Op 2, queued by the handler of op 1, goes into the other buffer and is the
    // one still pending.
    EventSystem::loopEventMsgList(0);
    EXPECT_EQ(g_handled, (std::vector<int>{1, 3}));
    EXPECT_EQ(g_released, 4);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1);

    // The second drain takes op 2, which brings the releases to five and leaves nothing behind.
    EventSystem::loopEventMsgList(0);
    EXPECT_EQ(g_handled, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(g_released, 5);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 0);
}

// At the application's end the scene's last exits still queue sounds: a closed queue releases
// them at once (nothing would handle them), and the next launch opens it again.
TEST_F(EventQueue, AClosedQueueReleasesWhatIsQueuedUntilItOpensAgain) {
    g_released = 0;
    push(EventSystem::EMT_UI, 1);
    // Closing releases the message already waiting, and the one pushed afterwards is released
    // inside the push, so the count goes from 1 to 2 with no drain at all.
    EventSystem::closeEventMsgList();
    EXPECT_EQ(g_released, 1);
    push(EventSystem::EMT_UI, 2);
    EXPECT_EQ(g_released, 2);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 0);
    EventSystem::openEventMsgList();
    push(EventSystem::EMT_UI, 3);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1);
    // Clearing releases the waiting message without handling it, which makes the third release.
    EventSystem::clearEventMsgList();
    EXPECT_EQ(g_released, 3);
}

TEST_F(EventQueue, PatchingQueuesInitializeForTheNextDrain) {
    EventSystem::Game::generatePatchingMsg();
    // Handling the message sets the status and queues one follow-up. That one must wait for the
    // next drain, so the status still reads Patching here.
    EventSystem::loopEventMsgList(0);
    EXPECT_EQ(g_iStartupStatus, Engine::SS_Patching);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1);
}

TEST_F(EventQueue, ShowLogoSetsState1AndReportsTheMissingLogoScreen) {
    EventSystem::Game::generateShowLogoMsg();
    EventSystem::loopEventMsgList(0);
    EXPECT_EQ(g_iStartupStatus, Engine::SS_ShowLogo);
    // A screen that cannot be made is only reported: the state has already changed, and no
    // interface tag is set.
    EXPECT_TRUE(consoleHas("Interface{24} CLogoLayer is not available"));
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), 0u);
    // Only the logo screen's first update starts Patching: without the screen start-up waits.
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 0);
}

TEST_F(EventQueue, SoundIdsBelowOneQueueNothing) {
    // Ids of 0 and below are turned away before a message is made, so the queue stays empty
    // without a drain.
    EventSystem::Sound::playEffect(0);
    EventSystem::Sound::playMusic(-1);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 0);
    EventSystem::Sound::playEffect(2);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1);
}

TEST_F(EventQueue, ThirteenDisconnectReportsQueueThreeEventsAndClosingTheBoxRearmsIt) {
    std::vector<int> queuedOn;
    for (int call = 1; call <= 13; ++call) {
        // The call returns nothing, so comparing the queue length before and after shows whether
        // this report got through.
        const int before = EventSystem::pendingEventMsgCount();
        EventSystem::Net::generateDisconnectMsg();
        if (EventSystem::pendingEventMsgCount() > before) queuedOn.push_back(call);
    }
    // One report in six is queued: calls 1, 7 and 13 pass, and the five between each pair are held
    // back.
    EXPECT_EQ(queuedOn, (std::vector<int>{1, 7, 13}));
    EXPECT_EQ(consoleCount("generateDisconnectMsg repeated!!"), 2);

    // Not in the game: the events open nothing.
    EventSystem::loopEventMsgList(0);
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr);

    // The flag is raised only after the three queued events were drained, so those events met a
    // game that had not been entered and opened no box.
    g_bEnterGameFlag = 1;
    EventSystem::Net::generateDisconnectMsg();  // counter at 2: throttled
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 0);
    AddNetDisconnectTipsLayer(nullptr);
    ASSERT_NE(g_pNetDisconnectTipsLayer, nullptr);
    // Closing the box sets the throttle counter back to 0, so the next report is queued at once
    // and does not have to wait for its turn in six.
    g_pNetDisconnectTipsLayer->removeFromParentAndCleanup(true);
    EXPECT_EQ(g_iReconnectControl, 0);
    EventSystem::Net::generateDisconnectMsg();
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1);

    now_ += 10;
    EventSystem::loopEventMsgList(0);
    EXPECT_NE(g_pNetDisconnectTipsLayer, nullptr) << "in the game the event opens the box";
}

// Every UI operation reaches its screen's refresh with the message's flag, and the daily-task
// data change happens whether the pop-up (its refresh) is there or not.
TEST_F(EventQueue, UIEventsRefreshTheirScreenAndDailyTaskDataChangesWithOrWithoutIt) {
    using namespace EventSystem::UI;
    // One row per event: the function that queues it, the operation whose refresh must run and the
    // flag it must carry. The lambdas capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* name;
        void (*generate)();
        int op;
        int flag;
    };
    const Case cases[] = {
        {"augury time", [] { generateUpdateAuguryTime(); }, UMO_UpdateAuguryTime, 1},
        {"stamina time from server", [] { generateUpdateSelfTiliTime(true); }, UMO_UpdateSelfTiliTime, 1},
        {"stamina time local", [] { generateUpdateSelfTiliTime(false); }, UMO_UpdateSelfTiliTime, 0},
        {"stamina change", [] { generateChangeSelfTili(); }, UMO_ChangeSelfTili, 1},
        {"daily box taken", [] { generateRecvDailyTaskRewardFromServer(1); }, UMO_UpdateDailyTaskLayer, 1},
        {"daily task reward", [] { generateRecvDailyTaskRewardFromServer(0); }, UMO_UpdateDailyTaskLayer, 0},
        {"grocery shop time", [] { generateGerceryShopTime(); }, UMO_UpdateGerceryShopTime, 0},
    };
    CEveryDayUIData* daily = CEveryDayUIData::SharedBaseData();
    for (const Case& c : cases) {
        for (bool withScreen : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (withScreen ? " with screen" : " without screen"));
            std::vector<std::pair<int, int>> calls;
            // Every operation gets a recording refresh, not just the expected one, so an event
            // that reached the wrong screen would appear as an extra pair. The operation is
            // captured by value because the loop variable changes. Without a screen an empty
            // function is set, which also replaces the one from the case before.
            for (int op = UMO_UpdateAuguryTime; op <= UMO_UpdateGerceryShopTime; ++op) {
                GuiSystem::setUIRefresh(op, withScreen ? GuiSystem::UIRefresh([&calls, op](int flag) {
                    calls.emplace_back(op, flag);
                })
                                                       : GuiSystem::UIRefresh());
            }
            daily->clearData();
            // The reward event does not name a slot; it applies to the current index, so slot 2 is
            // chosen before the event is queued.
            daily->setCurIndex(2);

            c.generate();
            EventSystem::loopEventMsgList(0);

            if (withScreen) {
                EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{c.op, c.flag}}));
            } else {
                EXPECT_TRUE(calls.empty());
            }
            // For the daily-task operation the flag picks the change: 1 marks box 2 as taken, 0
            // marks slot 2 as received. Other operations must leave both untouched, with or
            // without a screen.
            const bool dailyOp = c.op == UMO_UpdateDailyTaskLayer;
            EXPECT_EQ(daily->isBoxTaken(2), dailyOp && c.flag == 1);
            EXPECT_EQ(daily->getSlot(2)->cReceived, (dailyOp && c.flag == 0) ? 1 : 0);
        }
    }
    // The last refreshes still refer to a vector that has gone out of scope, so they must be
    // removed before another test drains an event.
    for (int op = UMO_UpdateAuguryTime; op <= UMO_UpdateGerceryShopTime; ++op) GuiSystem::setUIRefresh(op, nullptr);
    // The daily data is one shared object, so the marks made here would otherwise carry over into
    // later tests.
    daily->clearData();
}

}  // namespace
}  // namespace shelltest
