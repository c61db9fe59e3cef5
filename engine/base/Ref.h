#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace qm {

// The one ownership model of the engine: intrusive reference counting.
// A new object starts with one reference. `create()` factories hand that reference to the
// autorelease pool, which drops it at the end of the current frame; whoever keeps the object
// (a parent node, an action manager, a RefPtr) retains it first. Releasing never deletes in
// the middle of a frame's callbacks unless nothing refers to the object any more; removing a
// node from its parent only schedules the parent's reference for the end of the frame, so a
// node may remove itself from inside its own callback.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++count_; }
    void release();
    // Drops one reference at the end of the current frame.
    Ref* autorelease();
    unsigned referenceCount() const { return count_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned count_ = 1;
};

class AutoreleasePool {
public:
    static void add(Ref* object);
    // Drops the pending references; objects released during the drain wait for the next one.
    static void drain();
    static std::size_t pending();
};

// Strong reference for engine-internal holders (action manager, scheduler, caches).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

namespace detail {
// A type with an init() for the arguments initialises through it; one without takes none.
template <class T, class... Args>
auto initialise(T* p, int, Args&&... args) -> decltype(bool(p->init(std::forward<Args>(args)...))) {
    return p->init(std::forward<Args>(args)...);
}
template <class T>
bool initialise(T*, long) {
    return true;
}
}  // namespace detail

// The one way every engine and game object is made (the `create()` convention): construct,
// initialise, hand to the pool; nullptr if init fails. A class with a private constructor
// befriends it. Objects with a single owner outside the tree (the application, a GL context,
// a renderer) are made with std::make_unique; when only their create() may make them, the
// constructor takes a key only the class can name.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* p = new T();
    if (!detail::initialise(p, 0, std::forward<Args>(args)...)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

}  // namespace qm
