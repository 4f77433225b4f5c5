/*
 * Numbers buff records and keeps them in one process-wide queue. After pushInBuffList the queue
 * owns the record, and loopBuffList ages it and later frees it.
 */
#include "System/Buff.h"

#include <deque>

#include "Config/GameConfig.h"

namespace Dunmarrow {
namespace buff {
namespace {
int32_t g_iSerial = 0;
// Owns the buffs; those still listed when the process ends go with it.
struct SBuffList {
    std::deque<strBuff*> buffs;
    ~SBuffList() {
        for (strBuff* b : buffs) delete b;
    }
};
std::deque<strBuff*>& List() {
    static SBuffList list;
    return list.buffs;
}
}  // namespace

strBuff::strBuff(int type, float value, float duration)
    : iSerial(++g_iSerial), iType(type), fValue(value), fDuration(duration) {}

int ShowSetting(int type) { return type >= 0 && type < kBuffShowKinds ? g_iBuffContionueStatue[type] : 0; }

void pushInBuffList(strBuff* b) { List().push_back(b); }

void loopBuffList(float dt) {
    std::deque<strBuff*>& list = List();
    // Stops at the first buff still valid: a 3 s buff queued behind a 10 s one stays until the
    // head has passed 12 s.
    while (!list.empty() && list.front()->IsInvalid()) {
        delete list.front();
        list.pop_front();
    }
    for (strBuff* b : list) b->Tick(dt);
}

int buffListSize() { return static_cast<int>(List().size()); }

void clearBuffList() {
    // Pointers to listed buffs held elsewhere are invalid after this.
    for (strBuff* b : List()) delete b;
    List().clear();
}

}  // namespace buff
}  // namespace Dunmarrow
