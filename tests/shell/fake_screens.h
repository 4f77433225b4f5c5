/*
 * Lets a test see what the shell does to a screen by writing touch switches, relative releases and
 * destruction as lines in a shared Journal. init hooks a screen up to its journal and counts it as
 * built. The journal must outlive the screens, as the destructor still writes to it.
 */
#pragma once
// Screens and pop-ups that write what happens to them into a journal.
#include <string>
#include <vector>

#include "Engine/GameLayer.h"

namespace shelltest {

struct Journal {
    std::vector<std::string> events;
    int built = 0;
    void add(const std::string& e) { events.push_back(e); }
};

class FakeScreen : public Dunmarrow::CGameBaseLayer {
public:
    FakeScreen() = default;
    static FakeScreen* create(Journal* journal, const std::string& name) {
        return eng::createAutoreleased<FakeScreen>(journal, name);
    }
    bool init(Journal* journal, const std::string& name) {
        journal_ = journal;
        name_ = name;
        ++journal_->built;
        return true;
    }
    ~FakeScreen() override { journal_->add(name_ + ":destroyed"); }
    void setLevelTouchEnabled(bool on) override { journal_->add(name_ + (on ? ":touch on" : ":touch off")); }
    void ReleaseRelative() override { journal_->add(name_ + ":release relative"); }

private:
    Journal* journal_ = nullptr;
    std::string name_;
};

}  // namespace shelltest
