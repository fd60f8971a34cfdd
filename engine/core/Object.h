// Object and Ref<T>: the base of everything a scene owns, and the weak handle to it.
// A Ref reads as empty once its target is destroyed, so a stale reference can never
// dangle. Refs are cheap to copy; get() costs one atomic lock.
#pragma once
#include <memory>
#include <type_traits>

namespace eng {

class Object {
  public:
    Object() : anchor_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *anchor_ = nullptr; }
    // A copy is a new object: it gets its own anchor, so Refs to the original stay on it.
    Object(const Object&) : anchor_(std::make_shared<Object*>(this)) {}
    Object& operator=(const Object&) { return *this; }

    const std::shared_ptr<Object*>& anchor() const { return anchor_; }

  private:
    std::shared_ptr<Object*> anchor_;
};

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        anchor_ = target ? std::weak_ptr<Object*>(static_cast<const Object*>(target)->anchor())
                         : std::weak_ptr<Object*>();
    }
    // The target, or nullptr once it has been destroyed (or was never set).
    T* get() const {
        if (!ptr_) return nullptr;
        auto a = anchor_.lock();
        return (a && *a) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<Object*> anchor_;
};

} // namespace eng
