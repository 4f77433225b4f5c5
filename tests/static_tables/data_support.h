#pragma once
// Shared pieces of the game-data tests: a manager installed as the game's one for the test, tiny
// tables loaded from bytes, and captured log and console lines.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Data/doc/GameDataManager.h"
#include "core/log_capture.h"
#include "dat_writer.h"
#include "engine/console.h"

namespace datatest {

using namespace Dunmarrow;

inline bool Load(CProperty& table, const tablec::DatWriter& w, const char* name = "test") {
    const std::vector<uint8_t> bytes = w.bytes();
    return table.LoadContentFromMemory(bytes.data(), bytes.size(), name);
}

// Console lines written while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() {
        eng::Console::setSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_);
            lines_.push_back(line);
        });
    }
    ~ConsoleCapture() { eng::Console::setSink(nullptr); }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(m_);
        return lines_;
    }
    std::string joined() const {
        std::string all;
        for (const std::string& l : lines()) all += l + "\n";
        return all;
    }

private:
    mutable std::mutex m_;
    std::vector<std::string> lines_;
};

// A manager of the test's own, installed as GGameDataMgr while the test runs.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = GGameDataMgr;
        GGameDataMgr = mgr_.get();
    }
    void TearDown() override { GGameDataMgr = saved_; }

    CGameDataManager& mgr() { return *mgr_; }
    std::string log() const { return log_.records(); }

    coretest::LogCapture log_;
    ConsoleCapture console_;

private:
    std::unique_ptr<CGameDataManager> mgr_ = std::make_unique<CGameDataManager>();
    CGameDataManager* saved_ = nullptr;
};

}  // namespace datatest
