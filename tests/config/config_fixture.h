/*
 * Gives a test its own resource folder and keeps the console lines for checking. A test writes
 * files with put, runs the code that loads them, then looks for text with consoleHas. The file
 * utilities and the console are process-wide, so setup and teardown reset them.
 */
#pragma once
// A temporary resource folder (first on the search paths) and a captured console.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/console.h"
#include "engine/file_utils.h"
#include "test_support/temp_dir.h"

namespace dmtest {

class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto* fu = eng::FileUtils::getInstance();
        fu->reset();
        fu->setPopupNotify(false);
        fu->setSearchPaths({res.path()});
        eng::Console::setSink([this](const std::string& l) { console.push_back(l); });
    }
    void TearDown() override {
        // The sink holds this fixture's address, so it must go before the fixture does.
        eng::Console::setSink(nullptr);
        eng::FileUtils::getInstance()->reset();
    }
    void put(const std::string& name, const std::string& body) {
        const std::string path = res.file(name);
        const auto slash = path.rfind('/');
        std::string cmd = path.substr(0, slash);
        std::filesystem::create_directories(cmd);
        std::ofstream(path, std::ios::binary) << body;
    }
    bool consoleHas(const std::string& text) const {
        for (const auto& l : console)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    TempDir res;
    std::vector<std::string> console;
};

}  // namespace dmtest
