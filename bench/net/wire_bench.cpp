// The wire layer's cost: the checksum beside zlib's crc32, a full frame each way, the client's
// work for one small message, and a loopback round trip through the test server up to the
// dispatched reply.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "GameLogic/Net/GameNetHandle.h"
#include "GameLogic/Net/GameNetManager.h"
#include "NetWork/NetCipher.h"
#include "NetWork/NetCrc.h"
#include "NetWork/NetFrame.h"
#include "NetWork/NetKeySetting.h"
#include "NetWork/NetTcp.h"
#include "test_server.h"

using namespace Dunmarrow;
using namespace Dunmarrow::Net;

namespace {

const char kXorKey[17] = "0123456789abcdef";

std::vector<uint8_t> checksumInput(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 131 + 7);
    return v;
}

// The frame checksum and zlib's crc32 over the same buffer (4 KiB and 64 KiB): the ratio of
// the two is the figure that counts, the machine's speed cancels out.
void BM_Checksum(benchmark::State& state) {
    initCRC32Table();
    const std::vector<uint8_t> data = checksumInput(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(GenerateCRC32(data.data(), data.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Checksum)->Arg(4096)->Arg(65536);

void BM_ZlibCrc32(benchmark::State& state) {
    const std::vector<uint8_t> data = checksumInput(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(crc32(0L, data.data(), static_cast<uInt>(data.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ZlibCrc32)->Arg(4096)->Arg(65536);

// Format (checksum + cipher) a 4,095-byte request frame.
void BM_FormatSend4095(benchmark::State& state) {
    initCRC32Table();
    NetTcpUnit unit;
    unit.ApplyFrameKey(0x12345678u, kXorKey);
    _SNetPacket* p = unit.NewSendPacket(4095);
    std::memset(p->Data(), 0x5A, 4095);
    std::vector<uint8_t> out(8192);
    for (auto _ : state) {
        benchmark::DoNotOptimize(unit.FormatSend(p, out.data(), 8192));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 4109);
}
BENCHMARK(BM_FormatSend4095);

// Decipher and parse a 4,096-byte server frame into a received packet.
void BM_ParseRecv4096(benchmark::State& state) {
    NetTcpUnit unit;
    std::vector<uint8_t> payload(4096, 0xA5);
    const std::vector<uint8_t> frame = testserver::TestServer::serverFrame(10, 2, payload, kXorKey);
    std::vector<uint8_t> work(frame.size());
    for (auto _ : state) {
        std::memcpy(work.data(), frame.data(), frame.size());
        const int L = readLE16(work.data());
        XORDecrypt(work.data() + 2, static_cast<size_t>(L), kXorKey);
        _SNetPacket* p = unit.ParseRecv(work.data() + 2, L);
        benchmark::DoNotOptimize(p);
        unit.ReleaseRecvPacket(p);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
}
BENCHMARK(BM_ParseRecv4096);

int g_handled = 0;
void countHandler(_SNetPacket* p) { g_handled += p->DataLen; }

// One 16-byte message, all client work: lend, fill, format; parse the reply, dispatch, release.
void BM_SmallMessageRound(benchmark::State& state) {
    initCRC32Table();
    NetTcpUnit unit;
    unit.ApplyFrameKey(0x12345678u, kXorKey);
    GameNet::CGameNetManager manager;
    manager.Initialize();
    manager.SetTcpUnit(&unit);
    GameNet::CGameNetManager* prev = GameNet::g_GameNetManager;
    GameNet::g_GameNetManager = &manager;
    GameNet::initializeGameMsgTypeHandle();
    GameNet::RegisterNetHandler(6, 1, &countHandler);
    const std::vector<uint8_t> reply =
        testserver::TestServer::serverFrame(6, 1, std::vector<uint8_t>(16, 7), kXorKey);
    std::vector<uint8_t> out(256), in(reply.size());
    for (auto _ : state) {
        _SNetPacket* p = manager.GetNewSendMsg(6, 1, 16);
        p->Write<uint32_t>(1001);
        p->Write<uint64_t>(42);
        p->Write<uint32_t>(3);
        benchmark::DoNotOptimize(unit.FormatSend(p, out.data(), 256));
        unit.ReleaseSendPacket(p);
        std::memcpy(in.data(), reply.data(), reply.size());
        const int L = readLE16(in.data());
        XORDecrypt(in.data() + 2, static_cast<size_t>(L), kXorKey);
        _SNetPacket* r = unit.ParseRecv(in.data() + 2, L);
        manager.ProcessMsg(r);
        unit.ReleaseRecvPacket(r);
    }
    GameNet::initializeGameMsgTypeHandle();
    GameNet::g_GameNetManager = prev;
}
BENCHMARK(BM_SmallMessageRound);

int g_replies = 0;
void countReply(_SNetPacket*) { ++g_replies; }

// A request sent through the network front to its reply dispatched to its handler by the
// frame's TickNetwork, over loopback with the real network thread. The time is the mean; the
// median and the slowest round trip are counters.
void BM_LoopbackRoundTrip(benchmark::State& state) {
    initCRC32Table();
    setKeyBlockKey("B3NCHK3");
    testserver::Scenario s;
    testserver::Reply r;
    r.type = 6;
    r.id = 1;
    r.payload.assign(16, 1);
    s.replies.emplace(testserver::messageKey(6, 1), r);
    testserver::TestServer server("B3NCHK3", s);
    if (!server.start()) {
        state.SkipWithError("cannot listen");
        return;
    }
    NetTcpUnit unit;
    GameNet::CGameNetManager manager;
    manager.Initialize();
    manager.SetTcpUnit(&unit);
    GameNet::CGameNetManager* prev = GameNet::g_GameNetManager;
    GameNet::g_GameNetManager = &manager;
    GameNet::initializeGameMsgTypeHandle();
    GameNet::RegisterNetHandler(6, 1, &countReply);
    unit.InitializeIpAdderss("127.0.0.1", server.port());
    std::thread net([&] { unit.Mainloop(); });
    unit.Start();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!manager.IsConnect() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const int before = g_replies;
        _SNetPacket* p = manager.GetNewSendMsg(6, 1, 16);
        if (!p) {
            state.SkipWithError("no send packet");
            break;
        }
        manager.SendOneMsg(p);
        const auto limit = t0 + std::chrono::seconds(3);
        while (g_replies == before && std::chrono::steady_clock::now() < limit) {
            manager.TickNetwork(0.0f);
            if (g_replies == before) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (g_replies == before) {
            state.SkipWithError("no reply");
            break;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = times[times.size() / 2] * 1e3;
        state.counters["max_ms"] = times.back() * 1e3;
    }
    unit.Stop();
    net.join();
    server.stop();
    GameNet::initializeGameMsgTypeHandle();
    GameNet::g_GameNetManager = prev;
}
BENCHMARK(BM_LoopbackRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// What the network thread costs while nothing happens: its CPU time over one second, with a
// connection (the step waits on the socket) and without one (a step and the 15 ms pause).
void BM_IdleThreadCost(benchmark::State& state) {
    const bool withConnection = state.range(0) != 0;
    initCRC32Table();
    setKeyBlockKey("B3NCHK3");
    testserver::TestServer server("B3NCHK3", testserver::Scenario());
    if (!server.start()) {
        state.SkipWithError("cannot listen");
        return;
    }
    for (auto _ : state) {
        NetTcpUnit unit;
        unit.InitializeIpAdderss("127.0.0.1", server.port());
        std::atomic<bool> measure{false};
        double cpuAtStart = 0, cpuAtEnd = 0;
        auto threadCpu = [] {
            timespec ts{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
            return ts.tv_sec + ts.tv_nsec / 1e9;
        };
        std::thread net([&] {
            while (!measure.load()) unit.Dispatch();  // until the start line: connect and key
            cpuAtStart = threadCpu();
            unit.Mainloop();
            cpuAtEnd = threadCpu();
        });
        if (withConnection) {
            unit.Start();
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!unit.IsTcpEnable() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        measure = true;
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        unit.Stop();
        net.join();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(wall);
        state.counters["cpu_ms_per_s"] = (cpuAtEnd - cpuAtStart) * 1e3 / wall;
    }
    server.stop();
}
BENCHMARK(BM_IdleThreadCost)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
