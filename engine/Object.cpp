#include "engine/Object.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Pool {
    std::vector<Object*> pending;
    std::vector<Object*> draining;
};

// Engine state lives for the whole process and is never destroyed, so that objects freed by other
// static destructors at exit still find it.
Pool& pool() {
    static Pool& instance = *new Pool;
    return instance;
}

}  // namespace

void Object::release() {
    if (--references_ == 0) delete this;
}

Object* Object::autorelease() {
    pool().pending.push_back(this);
    return this;
}

void drainAutoreleasePool() {
    Pool& p = pool();
    // Releasing may free objects whose destructors autorelease others; drain until quiet. The two
    // buffers keep their capacity, so a quiet frame allocates nothing.
    while (!p.pending.empty()) {
        std::swap(p.pending, p.draining);
        for (Object* object : p.draining) object->release();
        p.draining.clear();
    }
}


}  // namespace engine
