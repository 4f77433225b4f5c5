#pragma once
// The table load registers its rows with the activity UI data through their seam pointers on
// the resource thread. A pointer is therefore set only while no load runs: an object made
// before the load is published at once (the load registers its rows), one made after it has
// finished is published and replays the rows at once, and one made while it runs waits, and is
// published and replays the rows on the first main-thread tick after the load (RegisterLate).
namespace Dunmarrow {

enum class ERegistration {
    ByLoad,     // no load has run yet: publish, the load to come registers the rows
    Now,        // the tables are loaded: publish and replay the rows now
    AfterLoad,  // the load runs: wait for its end
};

// Main thread only.
ERegistration RegistrationOnCreate();
// True once no load runs any more (the waiting object may publish).
bool LoadIsIdle();
// True when the tables are loaded (their rows may be replayed).
bool TablesAreLoaded();

// The waiting part: Wait() when created during the load; Poll() from the object's tick publishes
// through `publish` once the load is idle. Each happens once.
class CLateRegistration {
public:
    template <class Publish>
    void Start(Publish&& publish) {
        m_eCreated = RegistrationOnCreate();
        if (m_eCreated == ERegistration::AfterLoad) {
            m_bWaiting = true;
            return;
        }
        publish();
    }
    template <class Publish>
    void Poll(Publish&& publish) {
        if (!m_bWaiting || !LoadIsIdle()) return;
        m_bWaiting = false;
        publish();
    }
    bool IsWaiting() const { return m_bWaiting; }
    // How the object was registered when it was made.
    ERegistration Created() const { return m_eCreated; }

private:
    bool m_bWaiting = false;
    ERegistration m_eCreated = ERegistration::ByLoad;
};

}  // namespace Dunmarrow
