#pragma once
// Every engine test starts from a fresh engine and leaves none of its objects behind.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/ref.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance()->reset();
        liveBefore_ = eng::Ref::liveObjects();
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance()->reset();
        EXPECT_EQ(eng::Ref::liveObjects(), liveBefore_) << "engine objects leaked or freed twice";
    }
    eng::Director* director() const { return eng::Director::getInstance(); }

private:
    long liveBefore_ = 0;
};

}  // namespace enginetest
