#pragma once
// The program's only locks: an interface, a plain mutex and a scope guard over either.
#include <mutex>

class ILock {
public:
    virtual ~ILock() = default;
    // True when the lock was taken.
    virtual bool lock() = 0;
    virtual void unlock() = 0;
};

// A non-recursive mutex.
class CLightLock : public ILock {
public:
    CLightLock() = default;
    CLightLock(const CLightLock&) = delete;
    CLightLock& operator=(const CLightLock&) = delete;
    ~CLightLock() override = default;

    bool lock() override {
        m_mutex.lock();
        return true;
    }
    void unlock() override { m_mutex.unlock(); }

private:
    std::mutex m_mutex;
};

// Holds a lock for one scope; unlocks only what it actually took.
class CAutoLock {
public:
    explicit CAutoLock(ILock& lock) : m_lock(lock.lock() ? &lock : nullptr) {}
    explicit CAutoLock(ILock* lock) : m_lock(lock && lock->lock() ? lock : nullptr) {}
    ~CAutoLock() {
        if (m_lock) m_lock->unlock();
    }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    ILock* m_lock;
};
