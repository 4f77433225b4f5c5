#pragma once
// Reference counting as the game uses it: an object starts with one reference, retain/release
// count it, and autorelease hands the creator's reference to the pool, which the director drains
// once per frame. An object is deleted when its count reaches zero.
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Puts one pending release into the current pool; returns this for chaining.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return refs_; }
    unsigned int referenceCount() const { return refs_; }

    // Objects alive right now (leak checks in tests).
    static long liveObjects();

protected:
    Ref();

private:
    unsigned int refs_ = 1;
};

// The pending releases of one frame. Objects autoreleased while the pool drains go into the next
// drain, so a destructor that creates and autoreleases objects is safe.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void addObject(Ref* object);
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }
    // Releases each pending object once; returns how many were released.
    size_t drain();

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

// Owning handle: retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// The usual factory body: construct, init, autorelease; nullptr when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace eng
