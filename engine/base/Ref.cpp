/*
 * Deletes objects at their last release and holds autoreleased ones in a single list until it is
 * drained.
 */
#include "engine/base/Ref.h"

#include <cassert>

namespace qm {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

Ref::~Ref() = default;

void Ref::release() {
    assert(count_ > 0);
    if (--count_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) { pool().push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> objects;
    // Destructors run below may autorelease more objects; the swap keeps that from disturbing the
    // loop.
    objects.swap(pool());
    for (Ref* o : objects) o->release();
}

std::size_t AutoreleasePool::pending() { return pool().size(); }

}  // namespace qm
