// A hostile or broken server, played by the test server's faults: every fault the client
// meets leaves one clear line, and a stream that cannot be read is reset, never left
// "connected" and deaf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetWork/NetException.h"
#include "core/log_capture.h"
#include "transport_fixture.h"

namespace {

using namespace nettest;

class HostileServerTest : public TransportTest {
protected:
    void finish() {
        stopThread();
        server_->stop();
        std::lock_guard<std::mutex> guard(mutex_);
        errors_.clear();
    }
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

testserver::Reply answer(testserver::ReplyKind kind, uint8_t id = 1, int size = 6) {
    testserver::Reply r;
    r.kind = kind;
    r.type = 14;
    r.id = id;
    r.payload = bytes(size, id);
    return r;
}

// Frames that fail their checks now and then are dropped with a line saying what and how many;
// the good frames around them arrive and the connection stays up.
TEST_F(HostileServerTest, DroppedFramesAreReportedWithACount) {
    using testserver::ReplyKind;
    struct Case {
        const char* what;
        std::vector<ReplyKind> answers;  // one request's replies, in order
        const char* line;
        size_t lines;  // the cause is named once per read, with the count
        size_t delivered;
    } cases[] = {
        {"short frame", {ReplyKind::Frame, ReplyKind::Short, ReplyKind::Frame},
         "dropped 1 frame(s) shorter than their header", 1, 2},
        {"inner size past the frame", {ReplyKind::BadInnerSize, ReplyKind::BadInnerSize, ReplyKind::Frame},
         "dropped 2 frame(s) whose inner size runs past the frame", 1, 1},
        {"three short, then good", {ReplyKind::Short, ReplyKind::Short, ReplyKind::Short, ReplyKind::Frame},
         "dropped 3 frame(s) shorter than their header", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        coretest::LogCapture log;
        Scenario s;
        uint8_t id = 1;
        for (ReplyKind k : c.answers) s.replies.emplace(testserver::messageKey(1, 6), answer(k, id++));
        startServer(s);
        startUnit();
        ASSERT_TRUE(connected());
        send(1, 6, {});
        EXPECT_EQ(drain(c.delivered).size(), c.delivered);
        ASSERT_TRUE(waitUntil([&] { return count(log.records(), c.line) == c.lines; })) << log.records();
        EXPECT_TRUE(errors().empty());
        EXPECT_TRUE(unit_->IsTcpEnable());
        finish();
    }
}

// A run of unreadable frames means the key or the framing is wrong: the stream is reset with
// error 13 and its own text, and the unit is no longer connected.
TEST_F(HostileServerTest, AStreamThatCannotBeReadIsReset) {
    struct Case {
        const char* what;
        Faults faults;
        bool shortFrames;  // the server answers with short frames only
    } cases[] = {
        {"wrong key-block key", [] { Faults f; f.wrongKey = true; return f; }(), false},
        {"four short frames in a row", Faults(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        coretest::LogCapture log;
        Scenario s;
        s.faults = c.faults;
        if (c.shortFrames)
            for (int i = 0; i < 4; ++i) s.replies.emplace(testserver::messageKey(1, 6), answer(testserver::ReplyKind::Short));
        startServer(s);
        std::string text;
        unit_ = std::make_unique<NetTcpUnit>();
        unit_->InitializeIpAdderss("127.0.0.1", server_->port());
        unit_->SetNetCallbackErrorFunc([this, &text](int code, const char* t) {
            std::lock_guard<std::mutex> guard(mutex_);
            errors_.push_back(code);
            text = t;
            unit_->ResetNet();
        });
        thread_ = std::thread([this] { unit_->Mainloop(); });
        unit_->Start();
        // A wrong key still reads as a key: the unit believes it is connected.
        ASSERT_TRUE(connected());
        if (c.shortFrames) {
            send(1, 6, {});
        } else {
            // Frames the client cannot decipher (it would not send; the server would close).
            for (int i = 0; i < 6; ++i) ASSERT_TRUE(server_->pushFrame(14, 1, bytes(20, i)));
        }
        ASSERT_TRUE(waitError(NEC_BadStream)) << log.records();
        ASSERT_TRUE(waitUntil([&] { return unit_->GetNetStatus() == NS_Idle; }));
        EXPECT_FALSE(unit_->IsTcpEnable());
        EXPECT_EQ(errors().size(), 1u);
        {
            std::lock_guard<std::mutex> guard(mutex_);
            EXPECT_EQ(text, std::string("Net Exception: ") + kNetErrBadStream);
        }
        EXPECT_EQ(count(log.records(), "frames in a row unreadable: the stream is reset"), 1u) << log.records();
        finish();
    }
}

// Junk right after the key block puts every later frame out of step; whatever the junk
// makes of the length fields, the connection ends with an error instead of staying deaf.
TEST_F(HostileServerTest, BytesAfterTheKeyBlockEndTheConnection) {
    for (int extra : {1, 3}) {
        SCOPED_TRACE(extra);
        coretest::LogCapture log;
        Scenario s;
        s.faults.keyExtraBytes = extra;
        startServer(s);
        startUnit();
        ASSERT_TRUE(connected());
        for (int i = 0; i < 40 && errors().empty(); ++i) {
            ASSERT_TRUE(server_->pushFrame(14, 1, bytes(252, i)));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(waitUntil([&] { return !errors().empty(); })) << log.records();
        const int code = errors()[0];
        EXPECT_TRUE(code == NEC_BadStream || code == NEC_FrameTooLong) << code;
        ASSERT_TRUE(waitUntil([&] { return unit_->GetNetStatus() == NS_Idle; }));
        finish();
    }
}

// Urgent data between two replies (the scenario's "urgent" answer) stays out of the stream:
// both replies arrive whole, at once, and the first urgent byte of the connection is noted.
TEST_F(HostileServerTest, UrgentDataBetweenRepliesLeavesTheStreamWhole) {
    coretest::LogCapture log;
    Scenario s;
    s.replies.emplace(testserver::messageKey(1, 6), answer(testserver::ReplyKind::Frame, 1, 30));
    s.replies.emplace(testserver::messageKey(1, 6), answer(testserver::ReplyKind::Urgent));
    s.replies.emplace(testserver::messageKey(1, 6), answer(testserver::ReplyKind::Frame, 2, 30));
    startServer(s);
    startUnit();
    ASSERT_TRUE(connected());
    for (int round = 0; round < 2; ++round) {
        send(1, 6, {});
        auto got = drain(2);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0], [] { auto v = bytes(30, 1); v.insert(v.begin(), {14, 1}); return v; }());
        EXPECT_EQ(got[1], [] { auto v = bytes(30, 2); v.insert(v.begin(), {14, 2}); return v; }());
    }
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(count(log.records(), "urgent data from the server ignored"), 1u) << log.records();
}

// Start drops what the last connection left queued; it says so, with the counts.
TEST_F(HostileServerTest, RequestsClearedByStartAreReported) {
    coretest::LogCapture log;
    Scenario s;
    s.faults.keyDelayMs = 60000;  // the key never comes: requests wait in the queue
    startServer(s);
    unit_ = std::make_unique<NetTcpUnit>();  // stepped by hand
    unit_->InitializeIpAdderss("127.0.0.1", server_->port());
    unit_->Start();
    unit_->Dispatch();
    for (int i = 0; i < 3; ++i) send(2, 7, {});
    unit_->Start();
    unit_->Dispatch();
    EXPECT_EQ(unit_->SendQueueLength(), 0u);
    EXPECT_EQ(count(log.records(), "3 queued request(s) and 0 unread message(s) of the last one dropped"), 1u)
        << log.records();
    unit_->Start();  // nothing left to drop: no line
    unit_->Dispatch();
    EXPECT_EQ(count(log.records(), "of the last one dropped"), 1u);
    unit_->ResetNet();
    unit_->Dispatch();
}

// The server closes and nobody resets the unit: every later step fails the same way. The log
// gets the error once and, when the state changes, how often it came back; the callback
// still hears every one.
TEST_F(HostileServerTest, ARepeatedErrorIsLoggedOncePerStateWithACount) {
    coretest::LogCapture log;
    startServer();
    unit_ = std::make_unique<NetTcpUnit>();
    unit_->InitializeIpAdderss("127.0.0.1", server_->port());
    std::atomic<int> calls{0};
    unit_->SetNetCallbackErrorFunc([&](int code, const char*) {
        if (code == NEC_PeerClosed) ++calls;
    });
    thread_ = std::thread([this] { unit_->Mainloop(); });
    unit_->Start();
    ASSERT_TRUE(connected());
    server_->dropConnection();
    ASSERT_TRUE(waitUntil([&] { return calls.load() >= 10; }));
    for (int i = 0; i < 5; ++i) unit_->CheckNetStatus();  // connected and check count as one state
    ASSERT_TRUE(waitUntil([&] { return calls.load() >= 15; }));
    EXPECT_EQ(count(log.records(), "exception err = 3, desc"), 1u) << log.records();
    unit_->ResetNet();
    ASSERT_TRUE(waitUntil([&] { return unit_->GetNetStatus() == NS_Idle; }));
    stopThread();
    const std::string line = "exception err = 3 repeated " + std::to_string(calls.load() - 1) + " more time(s)";
    EXPECT_EQ(count(log.records(), line), 1u) << log.records();
    EXPECT_EQ(count(log.records(), "repeated"), 1u) << "the reset ended the run";
}

// Before the login road installs its error callback the unit stops at the first error instead
// of reporting itself connected to a closed peer.
TEST_F(HostileServerTest, WithoutAnErrorCallbackTheUnitStopsAtTheFirstError) {
    coretest::LogCapture log;
    startServer();
    unit_ = std::make_unique<NetTcpUnit>();
    unit_->InitializeIpAdderss("127.0.0.1", server_->port());
    thread_ = std::thread([this] { unit_->Mainloop(); });
    unit_->Start();
    ASSERT_TRUE(connected());
    server_->dropConnection();
    ASSERT_TRUE(waitUntil([&] { return unit_->GetNetStatus() == NS_Idle; }));
    EXPECT_FALSE(unit_->IsTcpEnable());
    EXPECT_EQ(unit_->CheckNetStatus(), 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(count(log.records(), "exception err = 3"), 1u) << log.records();
    // A refused connect is one error too, and the unit is idle again for the next Start.
    server_->setRefuse(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    unit_->Start();
    ASSERT_TRUE(waitUntil([&] { return count(log.records(), "exception err = 10") == 1; })) << log.records();
    ASSERT_TRUE(waitUntil([&] { return unit_->GetNetStatus() == NS_Idle; }));
}

}  // namespace
