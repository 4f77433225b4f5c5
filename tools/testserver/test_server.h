#pragma once
// One server of the game's protocol on loopback (login or game server): hands out the key
// block, checks every client frame (masked length, sequence, checksum), records it, answers
// from its scenario and injects faults on request. One connection at a time, like the
// client's one transport unit.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scenario.h"

namespace testserver {

struct ReceivedFrame {
    uint8_t type = 0;
    uint8_t id = 0;
    uint32_t sequence = 0;
    bool lengthOk = true;    // masked length agrees with the inner size
    bool sequenceOk = true;  // 0, 1, 2 ... on each connection
    bool checksumOk = true;
    std::vector<uint8_t> payload;
};

struct ConnectionRecord {
    std::vector<ReceivedFrame> frames;
    bool closedByPeer = false;
};

class TestServer {
public:
    // desKey: the key-block key text (the client's setting).
    TestServer(std::string desKey, Scenario scenario);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Listens on 127.0.0.1 (or "::1"); port 0 picks a free one. False when it cannot listen.
    bool start(uint16_t port = 0, const std::string& host = "127.0.0.1");
    void stop();
    uint16_t port() const { return port_; }

    void setFaults(const Faults& faults);
    // Refused connections: the port stays bound but does not listen.
    void setRefuse(bool refuse);
    // Sends to the current connection (false when none). Raw bytes go out as they are.
    bool pushFrame(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload);
    bool pushRaw(const std::vector<uint8_t>& bytes);
    // One byte of urgent (out-of-band) data: the client's socket turns readable with nothing
    // in the ordinary stream.
    bool pushUrgent(uint8_t byte);
    // Closes the current connection.
    void dropConnection();

    std::vector<ConnectionRecord> connections() const;
    // Bounded waits; true when the condition held in time.
    bool waitForConnections(size_t count, int timeoutMs) const;
    bool waitForFrames(size_t connection, size_t count, int timeoutMs) const;

    // A server frame (plain length L = 4 + payload, then id, type, size, payload, ciphered).
    static std::vector<uint8_t> serverFrame(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload,
                                            const char* xorKey);
    // The enciphered 32-byte key block for a mask and XOR key.
    static std::vector<uint8_t> keyBlock(const std::string& desKey, uint32_t mask, const std::string& xorKey);

private:
    void run();
    void serve(int fd);
    bool sendBytes(int fd, const std::vector<uint8_t>& bytes, int splitBytes);
    bool sendLocked(int fd, const std::vector<uint8_t>& bytes, int splitBytes);
    bool sendKeyBlock(int fd, const Faults& faults);
    // Parses whole client frames from buffer; false when the connection must end.
    bool takeFrames(int fd, std::vector<uint8_t>& buffer, size_t connection, uint32_t& nextSequence);
    bool answer(int fd, const ReceivedFrame& frame);
    bool openListener(bool listening);

    std::string desKey_;
    Scenario scenario_;
    std::string host_;
    uint16_t port_ = 0;
    int listenFd_ = -1;
    bool listening_ = false;
    std::thread thread_;
    std::atomic<bool> stop_{false};

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    Faults faults_;
    std::vector<ConnectionRecord> records_;
    int currentFd_ = -1;
    bool dropRequested_ = false;
    std::mutex sendMutex_;  // one writer at a time on the current connection
};

}  // namespace testserver
