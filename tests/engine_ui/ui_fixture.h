/*
 * Brings the engine's singletons to a known state around each UI test and offers short helpers for
 * touches and frames. Derived fixtures call SetUp here before their own setup and TearDown after
 * their own cleanup, so their work happens while the scene is running.
 */
#pragma once
// A running scene, the test data folder on the search paths, and the console lines captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/node.h"
#include "engine/touch.h"

namespace uitest {

inline std::string dataDir() { return std::string(DM_SOURCE) + "/tests/engine_ui/data/"; }

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setSearchPaths({dataDir()});
        eng::FileUtils::getInstance()->setPopupNotify(false);
        eng::Console::setSink([this](const std::string& line) { lines.push_back(line); });
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The sink captures this, so it is removed before the fixture goes; a later console line
        // would otherwise be written to a destroyed vector.
        eng::Console::setSink(nullptr);
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance()->reset();
    }

    bool logged(const std::string& part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
    // A fixed step of 1/60 second keeps results independent of the machine's speed.
    void frames(int n) { eng::Director::getInstance()->runFrames(n, 1.0f / 60.0f); }
    // A drag from a to b in `steps` moves, then release at b.
    void drag(const eng::Vec2& a, const eng::Vec2& b, int steps = 4, int id = 0) {
        touches()->touchBegan(id, a);
        // Starts at 1 because touchBegan already sent a: from x 160 to 240 in 2 steps the moves go
        // to 200 and 240.
        for (int i = 1; i <= steps; ++i) touches()->touchMoved(id, a + (b - a) * (float(i) / float(steps)));
        touches()->touchEnded(id, b);
    }

    eng::Scene* scene = nullptr;
    std::vector<std::string> lines;
};

}  // namespace uitest
