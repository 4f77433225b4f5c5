// The transport unit on its own thread against the test server on loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "GameLogic/Net/GameNetManager.h"
#include "NetWork/BSDSocket.h"
#include "NetWork/NetCipher.h"
#include "NetWork/NetCrc.h"
#include "NetWork/NetException.h"
#include "NetWork/NetKeySetting.h"
#include "NetWork/NetTcp.h"
#include "engine/console.h"
#include "test_server.h"
#include "transport_fixture.h"

using namespace Dunmarrow::Net;
using testserver::Faults;
using testserver::Scenario;
using testserver::TestServer;

namespace {

using namespace nettest;

TEST_F(TransportTest, RequestsAreFramedAndRepliesDelivered) {
    Scenario s;
    testserver::Reply r;
    r.type = 6;
    r.id = 1;
    r.payload = bytes(40, 5);
    s.replies.emplace(testserver::messageKey(6, 1), r);
    startServer(s);
    startUnit();
    ASSERT_TRUE(connected());
    // The key callback runs just after the state turns connected.
    EXPECT_TRUE(waitUntil([this] { return keys_.load() == 1; }));
    send(6, 1, {1, 0, 0, 0});
    send(2, 7, {});
    ASSERT_TRUE(server_->waitForFrames(0, 2, kWaitMs));
    auto frames = server_->connections()[0].frames;
    ASSERT_EQ(frames.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(frames[i].sequence, i);
        EXPECT_TRUE(frames[i].checksumOk && frames[i].lengthOk && frames[i].sequenceOk);
    }
    EXPECT_EQ(frames[0].payload, (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(frames[1].type, 2);
    auto got = drain(1);
    ASSERT_EQ(got.size(), 1u);
    std::vector<uint8_t> expected{6, 1};
    expected.insert(expected.end(), r.payload.begin(), r.payload.end());
    EXPECT_EQ(got[0], expected);
    EXPECT_TRUE(errors().empty());
}

// Frames split down to single bytes, several in one write, and a bad inner size among them.
TEST_F(TransportTest, StreamIsReassembledAcrossReads) {
    struct Case {
        int split;
        bool badInMiddle;
    } cases[] = {{0, false}, {1, false}, {3, false}, {0, true}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "split " << c.split << " bad " << c.badInMiddle);
        Scenario s;
        s.faults.splitBytes = c.split;
        const int bigSize = c.split > 0 ? 300 : 4096;  // a 4 KiB frame in tiny pieces takes seconds
        for (int i = 0; i < 5; ++i) {
            testserver::Reply r;
            r.kind = (c.badInMiddle && i == 2) ? testserver::ReplyKind::BadInnerSize : testserver::ReplyKind::Frame;
            r.type = 10;
            r.id = static_cast<uint8_t>(i + 1);
            r.payload = bytes(i == 4 ? bigSize : 7 + i, i);
            s.replies.emplace(testserver::messageKey(1, 6), r);
        }
        startServer(s);
        startUnit();
        ASSERT_TRUE(connected());
        send(1, 6, bytes(16, 1));
        const size_t want = c.badInMiddle ? 4 : 5;
        auto got = drain(want);
        ASSERT_EQ(got.size(), want);
        size_t k = 0;
        for (int i = 0; i < 5; ++i) {
            if (c.badInMiddle && i == 2) continue;
            EXPECT_EQ(got[k][1], i + 1);
            EXPECT_EQ(got[k].size(), 2u + (i == 4 ? bigSize : 7 + i));
            ++k;
        }
        EXPECT_TRUE(errors().empty());
        EXPECT_EQ(unit_->GetNetStatus(), NS_Connected);
        stopThread();
        server_->stop();
    }
}

TEST_F(TransportTest, FullReceivePoolKeepsTheFramesForLater) {
    startServer();
    startUnit();
    ASSERT_TRUE(connected());
    // 200 frames of 4,000 bytes: far more than the 512 KiB receive pool while nobody drains.
    const int total = 200;
    std::vector<uint8_t> burst;
    for (int i = 0; i < total; ++i) {
        std::vector<uint8_t> payload = bytes(4000, i);
        payload[0] = static_cast<uint8_t>(i);
        auto f = TestServer::serverFrame(14, 1, payload, Scenario().xorKey.c_str());
        burst.insert(burst.end(), f.begin(), f.end());
    }
    ASSERT_TRUE(server_->pushRaw(burst));
    ASSERT_TRUE(waitUntil([&] { return unit_->RecvQueueLength() > 100; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_LT(unit_->RecvQueueLength(), size_t(total)) << "the pool should have filled up";
    auto got = drain(total);
    ASSERT_EQ(got.size(), size_t(total));
    for (int i = 0; i < total; ++i) ASSERT_EQ(got[static_cast<size_t>(i)][2], static_cast<uint8_t>(i));
    EXPECT_TRUE(errors().empty());
}

TEST_F(TransportTest, KeyBlockSlowOrInPiecesStillConnects) {
    struct Case {
        int delayMs, splitBytes;
    } cases[] = {{1200, 0}, {3500, 0}, {0, 5}, {0, 1}};  // 3,500: after a whole key wait
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delayMs << " split " << c.splitBytes);
        Scenario s;
        s.faults.keyDelayMs = c.delayMs;
        s.faults.keySplitBytes = c.splitBytes;
        startServer(s);
        startUnit();
        ASSERT_TRUE(connected());
        send(3, 2, bytes(3, 0));
        ASSERT_TRUE(server_->waitForFrames(0, 1, kWaitMs));
        EXPECT_TRUE(server_->connections()[0].frames[0].checksumOk) << "the key was read whole";
        // The key callback runs just after the state turns connected.
        EXPECT_TRUE(waitUntil([this] { return keys_.load() == 1; }));
        EXPECT_TRUE(errors().empty());
        keys_ = 0;
        stopThread();
        server_->stop();
    }
}

TEST_F(TransportTest, NetworkErrorsReachTheErrorCallback) {
    struct Case {
        const char* what;
        int code;
    } cases[] = {{"closed", 3}, {"oversize", 4}, {"refused", 10}, {"short key", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors_.clear();
        Scenario s;
        const std::string what = c.what;
        if (what == "refused") s.faults.refuse = true;
        if (what == "short key") s.faults.keyShortBytes = 20;
        if (what == "closed" || what == "oversize") {
            testserver::Reply r;
            r.kind = what == "closed" ? testserver::ReplyKind::Drop : testserver::ReplyKind::Oversize;
            s.replies.emplace(testserver::messageKey(1, 6), r);
        }
        startServer(s);
        startUnit();
        if (what == "closed" || what == "oversize") {
            ASSERT_TRUE(connected());
            send(1, 6, {});
        }
        ASSERT_TRUE(waitError(c.code));
        ASSERT_TRUE(waitUntil([&] { return unit_->GetNetStatus() == NS_Idle; }));
        EXPECT_FALSE(unit_->IsTcpEnable());
        stopThread();
        server_->stop();
    }
}

// Server frames that fail the client's checks are dropped one by one; the connection stays up.
TEST_F(TransportTest, MalformedFramesAreDroppedAlone) {
    const std::string key = Scenario().xorKey;
    // L bytes after the length field: id, type, inner size, then filler; ciphered.
    auto rawFrame = [&](uint16_t L, uint16_t size) {
        std::vector<uint8_t> body(L, 0x33);
        if (L >= 2) body[0] = 9, body[1] = 14;
        if (L >= 4) body[2] = static_cast<uint8_t>(size), body[3] = static_cast<uint8_t>(size >> 8);
        XORCrypt(body.data(), body.size(), key.c_str());
        std::vector<uint8_t> f{static_cast<uint8_t>(L), static_cast<uint8_t>(L >> 8)};
        f.insert(f.end(), body.begin(), body.end());
        return f;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> frame;
    } cases[] = {
        {"shorter than its header", rawFrame(2, 0)},
        {"inner size over 4,096", rawFrame(4100, 4097)},
        {"inner size past the frame", rawFrame(20, 17)},
    };
    startServer();
    startUnit();
    ASSERT_TRUE(connected());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> burst = c.frame;
        auto good = TestServer::serverFrame(14, 2, bytes(5, 1), key.c_str());
        burst.insert(burst.end(), good.begin(), good.end());
        ASSERT_TRUE(server_->pushRaw(burst));
        auto got = drain(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0][1], 2) << "only the good frame behind it arrives";
        EXPECT_TRUE(errors().empty());
        EXPECT_TRUE(unit_->IsTcpEnable());
    }
}

// Readable with nothing in the stream (urgent data only): no data this step, not a lost
// connection, and no read that waits out the socket's 3 s receive time-out either: requests
// and replies right behind the urgent bytes pass at once.
TEST_F(TransportTest, UrgentDataIsSkippedAtOnce) {
    startServer();
    startUnit();
    ASSERT_TRUE(connected());
    const auto t0 = std::chrono::steady_clock::now();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(server_->pushUrgent(0x7F));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the client sees it first
        send(2, 7, {});
        ASSERT_TRUE(server_->waitForFrames(0, size_t(round) + 1, kWaitMs));
        ASSERT_TRUE(server_->pushFrame(14, static_cast<uint8_t>(3 + round), bytes(4, 0)));
        auto got = drain(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0][1], 3 + round);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(2500))
        << "each urgent byte stalls the network thread";
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(unit_->IsTcpEnable());
}

// The connection drops while a write step is under way: the send fails, error 9 reaches the
// error callback, which resets the unit, and the process lives on (no SIGPIPE).
TEST_F(TransportTest, SendOnADroppedConnectionGivesNine) {
    Scenario s;
    s.faults.stallAfterFrames = 1;  // the server stops reading, so the client's send blocks
    startServer(s);
    startUnit();
    ASSERT_TRUE(connected());
    send(2, 7, {});
    ASSERT_TRUE(server_->waitForFrames(0, 1, kWaitMs));
    // Keep sending until the queue stops draining: the write step is then inside its send.
    size_t last = 0;
    auto since = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitUntil([&] {
        const size_t n = unit_->SendQueueLength();
        if (n < 10) {
            for (int i = 0; i < 20; ++i) send(9, 1, bytes(4095, i));
            since = std::chrono::steady_clock::now();
        } else if (n != last) {
            since = std::chrono::steady_clock::now();
        }
        last = unit_->SendQueueLength();
        return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(300);
    }));
    ASSERT_TRUE(errors().empty());
    server_->dropConnection();  // closed with unread bytes: the peer resets the connection
    ASSERT_TRUE(waitUntil([&] { return !errors().empty(); }));
    EXPECT_EQ(errors()[0], 9);
    ASSERT_TRUE(waitUntil([&] { return unit_->GetNetStatus() == NS_Idle; }));
    EXPECT_FALSE(unit_->IsTcpEnable());
}

// A key block whose key part ends early: the key is used as read, with the assertion line.
TEST_F(TransportTest, ShortXorKeyIsUsedWithAnAssertion) {
    Scenario s;
    s.xorKey = std::string("SHORTKEY") + std::string(8, '\0');
    startServer(s);
    std::vector<std::string> lines;
    eng::Console::setSink([&](const std::string& line) { lines.push_back(line); });
    unit_ = std::make_unique<NetTcpUnit>();  // stepped by hand: the sink sees one thread
    unit_->InitializeIpAdderss("127.0.0.1", server_->port());
    unit_->Start();
    unit_->Dispatch();
    unit_->Dispatch();
    eng::Console::setSink(nullptr);
    ASSERT_TRUE(unit_->IsTcpEnable());
    bool asserted = false;
    for (const auto& l : lines) asserted |= l.find("strlen(_XORKey) == NP_XORKeyLen") != std::string::npos;
    EXPECT_TRUE(asserted);
    send(9, 1, bytes(8, 0));
    unit_->Dispatch();
    ASSERT_TRUE(server_->waitForFrames(0, 1, kWaitMs));
    EXPECT_TRUE(server_->connections()[0].frames[0].checksumOk) << "both sides use the short key";
    unit_->ResetNet();
    unit_->Dispatch();
}

TEST_F(TransportTest, ReconnectStartsAFreshConnection) {
    startServer();
    startUnit();
    ASSERT_TRUE(connected());
    send(2, 7, {});
    ASSERT_TRUE(server_->waitForFrames(0, 1, kWaitMs));
    server_->dropConnection();
    ASSERT_TRUE(waitError(3));
    ASSERT_TRUE(waitUntil([&] { return !unit_->IsTcpEnable() && unit_->GetNetStatus() == NS_Idle; }));
    unit_->Start();
    ASSERT_TRUE(connected());
    send(2, 7, {});
    ASSERT_TRUE(server_->waitForFrames(1, 1, kWaitMs));
    auto conns = server_->connections();
    ASSERT_EQ(conns.size(), 2u);
    EXPECT_EQ(conns[1].frames[0].sequence, 0u) << "the sequence restarts with the connection";
    EXPECT_TRUE(conns[1].frames[0].checksumOk);
    EXPECT_EQ(keys_.load(), 2);
}

TEST_F(TransportTest, IPv6LoopbackConnects) {
    server_ = std::make_unique<TestServer>(kKey, Scenario());
    if (!server_->start(0, "::1")) GTEST_SKIP() << "no IPv6 loopback here";
    startUnit("::1");
    ASSERT_TRUE(connected());
}

// Commands from the main thread while the network thread writes its own states.
TEST_F(TransportTest, CommandsAreNotLostToTheNetworkThread) {
    startServer();
    startUnit();
    for (int round = 0; round < 30; ++round) {
        unit_->Start();
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (round % 7)));
        unit_->ResetNet();
        ASSERT_TRUE(waitUntil([&] { return unit_->GetNetStatus() == NS_Idle; })) << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(unit_->GetNetStatus(), NS_Idle) << "a reset must stand, round " << round;
        ASSERT_FALSE(unit_->IsTcpEnable());
    }
    unit_->Start();
    ASSERT_TRUE(connected());
}

// Requests go out without waiting for the pause between steps, but a thread with nothing it
// can do still pauses: packets kept in the queue of a reset unit (no socket to write them to)
// must not make the loop spin. The thread's own CPU time tells the two apart.
TEST_F(TransportTest, IdleThreadPausesEvenWithRequestsKept) {
    startServer();
    unit_ = std::make_unique<NetTcpUnit>();
    unit_->InitializeIpAdderss("127.0.0.1", server_->port());
    unit_->SetNetCallbackErrorFunc([this](int, const char*) { unit_->ResetNet(); });
    std::atomic<double> cpuSeconds{0};
    thread_ = std::thread([&] {
        unit_->Mainloop();
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        cpuSeconds = ts.tv_sec + ts.tv_nsec / 1e9;
    });
    unit_->Start();
    ASSERT_TRUE(connected());
    unit_->ResetNet();
    ASSERT_TRUE(waitUntil([&] { return unit_->GetNetStatus() == NS_Idle; }));
    for (int i = 0; i < 5; ++i) send(9, 1, bytes(8, i));
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    stopThread();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(unit_->SendQueueLength(), 5u) << "kept for the next connection";
    EXPECT_LT(cpuSeconds.load(), wall / 4) << "the idle loop spins";
}

// One step writes at most 20 frames; the rest wait for the next step.
TEST_F(TransportTest, TwentyFramesPerWriteStep) {
    startServer();
    unit_ = std::make_unique<NetTcpUnit>();  // stepped by hand, no thread
    unit_->InitializeIpAdderss("127.0.0.1", server_->port());
    unit_->Start();
    unit_->Dispatch();  // connect
    ASSERT_EQ(unit_->GetNetStatus(), NS_ReadKey);
    unit_->Dispatch();  // key block
    ASSERT_TRUE(unit_->IsTcpEnable());
    for (int i = 0; i < 25; ++i) send(9, 1, bytes(8, i));
    unit_->Dispatch();
    EXPECT_EQ(unit_->SendQueueLength(), 5u);
    unit_->Dispatch();
    EXPECT_EQ(unit_->SendQueueLength(), 0u);
    ASSERT_TRUE(server_->waitForFrames(0, 25, kWaitMs));
    // Sixteen packets of 4,095 bytes: fifteen fill the buffer, the sixteenth waits its turn.
    for (int i = 0; i < 16; ++i) send(9, 2, bytes(4095, i));
    send(9, 3, {});
    unit_->Dispatch();
    EXPECT_EQ(unit_->SendQueueLength(), 2u);
    unit_->Dispatch();
    ASSERT_TRUE(server_->waitForFrames(0, 42, kWaitMs));
    auto frames = server_->connections()[0].frames;
    EXPECT_EQ(frames[40].id, 3) << "the packet that did not fit went behind the later one";
    EXPECT_EQ(frames[41].id, 2);
    for (const auto& f : frames) ASSERT_TRUE(f.checksumOk && f.sequenceOk);
    unit_->ResetNet();
    unit_->Dispatch();
}

// Sending to a peer that has gone: error 9, and the process lives on (no SIGPIPE).
TEST(SocketTest, SendToAClosedPeerFailsWithNine) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &len);
    BSDSocket socket;
    socket.CreateSmartSocket("127.0.0.1", "", ntohs(sa.sin_port), 0);
    int peer = ::accept(listener, nullptr, nullptr);
    ::close(peer);
    ::close(listener);
    int code = 0;
    std::vector<char> data(4096, 'x');
    for (int i = 0; i < 100 && code == 0; ++i) {
        try {
            socket.Send(data.data(), data.size(), 0);
        } catch (const NetException& e) {
            code = e.code();
            EXPECT_EQ(e.displayText(), "Net Exception: send data failed!");
        }
    }
    EXPECT_EQ(code, 9);
    socket.Close();
}

// A signal that lands while connect() waits (the server's accept queue is full, so the first
// handshake packet is dropped and sent again a second later) must not turn a connection that is
// being made into error 10: the connect is waited for to its end.
void ignoreSignal(int) {}

TEST(SocketTest, ConnectInterruptedByASignalStillConnects) {
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &len);
    std::vector<int> fillers;
    for (int i = 0; i < 1; ++i) {  // fill the accept queue (a backlog of 0 holds one)
        int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(f, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        fillers.push_back(f);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    struct sigaction action {}, previous{};
    action.sa_handler = &ignoreSignal;  // no SA_RESTART: a blocked connect returns EINTR
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    BSDSocket socket;
    std::atomic<int> code{0};
    std::atomic<bool> done{false};
    std::thread connecting([&] {
        try {
            socket.CreateSmartSocket("127.0.0.1", "", ntohs(sa.sin_port), 0);
        } catch (const NetException& e) {
            code = e.code();
        }
        done = true;
    });
    // Signals until the connect is over; the queue frees up after a while, as a slow server's would.
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<int> accepted;
    while (!done) {
        pthread_kill(connecting.native_handle(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::chrono::steady_clock::now() - t0 > std::chrono::milliseconds(300)) {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0) accepted.push_back(::accept(listener, nullptr, nullptr));
        }
    }
    connecting.join();
    ::sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(code.load(), 0) << "an interrupted connect was reported as failed";
    EXPECT_TRUE(socket.Valid());
    socket.Close();
    for (int fd : fillers) ::close(fd);
    for (int fd : accepted) ::close(fd);
    ::close(listener);
}

TEST(SocketTest, WaitForDataIsBounded) {
    TestServer server(kKey, [] {
        Scenario s;
        s.faults.keyDelayMs = 60000;  // says nothing
        return s;
    }());
    ASSERT_TRUE(server.start());
    BSDSocket socket;
    socket.CreateSmartSocket("localhost-not-used", "127.0.0.1", server.port(), 1);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(socket.InitializeRecv(300));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(ms, 250);
    EXPECT_LT(ms, 2000);
    socket.Close();
    EXPECT_THROW(socket.InitializeOpt(), NetException);
    try {
        BSDSocket bad;
        bad.CreateSmartSocket("name.invalid", "", 1, 0);
        FAIL() << "an unresolvable name must fail";
    } catch (const NetException& e) {
        EXPECT_EQ(e.code(), 10);
    }
}

}  // namespace

namespace {

// The network front's lifetime: the detached thread serves the unit and has stopped before the
// unit is destroyed.
TEST_F(TransportTest, NetworkFrontStartsAndStopsTheThread) {
    using namespace Dunmarrow::GameNet;
    startServer();
    ASSERT_EQ(initializeGameNetwork(), 1);
    ASSERT_NE(getTcpUnit(), nullptr);
    ASSERT_NE(g_GameNetManager, nullptr);
    EXPECT_EQ(checkGameNetworkStatus(), 3);
    getTcpUnit()->InitializeIpAdderss("127.0.0.1", server_->port());
    getTcpUnit()->Start();
    ASSERT_TRUE(waitUntil([] { return g_GameNetManager->IsConnect(); }));
    g_GameNetManager->SendOneMsg(g_GameNetManager->GetNewSendMsg(2, 7, 0));
    ASSERT_TRUE(server_->waitForFrames(0, 1, kWaitMs));
    const auto t0 = std::chrono::steady_clock::now();
    uninitializeGameNetwork();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2)) << "the wait is cut short";
    EXPECT_EQ(getTcpUnit(), nullptr);
    EXPECT_EQ(checkGameNetworkStatus(), 1);
    EXPECT_FALSE(g_GameNetManager->IsConnect());
}

}  // namespace
