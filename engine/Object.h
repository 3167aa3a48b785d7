#pragma once
#include <cstdint>
#include <utility>

namespace engine {

// Intrusive reference counting. A new object holds one reference. create(...) functions hand the
// object back autoreleased: the pool drops that reference at the end of the current frame, so an
// object nobody retained (by adding it to a parent, or with retain()) is freed then. Removing a
// node from its parent also goes through the pool, which is why code may remove even its own node
// and keep running until the frame ends.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    void retain() { ++references_; }
    void release();         // frees the object when the count reaches 0
    Object* autorelease();  // one release at the end of the frame
    int32_t referenceCount() const { return references_; }

private:
    int32_t references_ = 1;
};

// Drops every pending autorelease now. The frame loop calls it last in every frame.
void drainAutoreleasePool();

// Holds one reference for as long as it lives (a retained member, a local that must survive
// a removal).
template <class T>
class Retained {
public:
    Retained() = default;
    Retained(T* object) : object_(object) {  // NOLINT: implicit on purpose
        if (object_) object_->retain();
    }
    Retained(const Retained& other) : Retained(other.object_) {}
    Retained(Retained&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Retained& operator=(Retained other) {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Retained() {
        if (object_) object_->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() { Retained().swap(*this); }
    void swap(Retained& other) noexcept { std::swap(object_, other.object_); }

private:
    T* object_ = nullptr;
};

template <class T>
bool operator==(const Retained<T>& a, const T* b) {
    return a.get() == b;
}

// Allocates, runs init(args...), and hands back an autoreleased object, or null when init fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
