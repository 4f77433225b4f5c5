#pragma once
// Stands for the screen below a mask or pop-up: counts the touches that reach it.
#include "engine/touch.h"

namespace dmtest {

class Below : public eng::TouchHandler {
public:
    bool onTouchBegan(eng::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

}  // namespace dmtest
