/*
 * Runs a client unit and a server inside one test process, with the test body playing the main
 * thread. startServer must come before startUnit, which reads the port the server got, and the
 * other helpers need the unit to exist. Packets go out through send and come back through drain,
 * while the callbacks report through errors_ and keys_.
 */
#pragma once
// A transport unit on its own network thread against the test server on loopback, with the
// error callback recording codes and resetting the unit the way the network front does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "NetWork/NetCrc.h"
#include "NetWork/NetKeySetting.h"
#include "NetWork/NetTcp.h"
#include "test_server.h"

namespace nettest {

using namespace Dunmarrow::Net;
using testserver::Faults;
using testserver::Scenario;
using testserver::TestServer;

const char kKey[] = "T3STK3Y";
constexpr int kWaitMs = 5000;

template <typename Pred>
bool waitUntil(Pred pred, int ms = kWaitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Byte i is seed + 31 * i modulo 256, so bytes(3, 5) gives 5, 36, 67. As 31 is odd, values repeat
// only after 256 bytes, which exposes shifted data.
inline std::vector<uint8_t> bytes(int n, int seed) {
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<uint8_t>(seed + i * 31);
    return v;
}

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        initCRC32Table();
        setKeyBlockKey(kKey);
    }
    void TearDown() override {
        // Joined first, because the callbacks use members of this fixture and destroying a
        // joinable std::thread ends the process.
        stopThread();
        if (server_) server_->stop();
    }

    void startServer(Scenario scenario = Scenario(), const std::string& host = "127.0.0.1") {
        server_ = std::make_unique<TestServer>(kKey, scenario);
        ASSERT_TRUE(server_->start(0, host));
    }
    void startUnit(const char* address = "127.0.0.1") {
        unit_ = std::make_unique<NetTcpUnit>();
        unit_->InitializeIpAdderss(address, server_->port());
        // The lock is held through ResetNet, so errors() shows a code only once that call has
        // returned. Nothing under ResetNet may take mutex_ again, as it is not recursive.
        unit_->SetNetCallbackErrorFunc([this](int code, const char*) {
            std::lock_guard<std::mutex> guard(mutex_);
            errors_.push_back(code);
            unit_->ResetNet();
        });
        unit_->SetNetCallbackFunc([this](int, int, const char*) { ++keys_; });
        thread_ = std::thread([this] { unit_->Mainloop(); });
        unit_->Start();
    }
    void stopThread() {
        // Stop has to precede the join, which waits for Mainloop to return. A second call skips
        // the join, so tests may call this before TearDown does.
        if (unit_) unit_->Stop();
        if (thread_.joinable()) thread_.join();
    }
    bool connected() {
        return waitUntil([this] { return unit_->IsTcpEnable(); });
    }
    std::vector<int> errors() {
        std::lock_guard<std::mutex> guard(mutex_);
        return errors_;
    }
    bool waitError(int code) {
        return waitUntil([&] {
            for (int e : errors()) if (e == code) return true;
            return false;
        });
    }
    void send(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
        _SNetPacket* p = unit_->NewSendPacket(static_cast<int>(payload.size()));
        ASSERT_NE(p, nullptr);
        p->MsgType = type;
        p->MsgId = id;
        if (!payload.empty()) std::memcpy(p->Data(), payload.data(), payload.size());
        unit_->PushSendPacket(p);
    }
    // Every received packet as (type, id, payload), released to the pool.
    std::vector<std::vector<uint8_t>> drain(size_t count) {
        std::vector<std::vector<uint8_t>> got;
        // The queue is emptied before count is checked, so more than count packets can come back,
        // and fewer after a time-out; callers check the size.
        waitUntil([&] {
            while (_SNetPacket* p = unit_->PopRecvPacket()) {
                std::vector<uint8_t> v{p->MsgType, p->MsgId};
                v.insert(v.end(), p->Data(), p->Data() + p->DataLen);
                got.push_back(v);
                unit_->ReleaseRecvPacket(p);
            }
            return got.size() >= count;
        });
        return got;
    }

    std::unique_ptr<TestServer> server_;
    std::unique_ptr<NetTcpUnit> unit_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<int> errors_;
    std::atomic<int> keys_{0};
};

}  // namespace nettest
