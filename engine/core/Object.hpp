#pragma once
// Base of scene objects and components: a name and a lifetime token, so that
// references can tell when their target has been destroyed (Ref<T>).

#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Expires when the object is freed (at the end of the frame it was destroyed in).
    std::weak_ptr<void> LifeToken() const { return life_; }

protected:
    /// Called when the object is freed: every Ref to it reads null from then on.
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

/// A non-owning reference that reads null once its target is freed.
/// Scene objects reference each other through Ref, never through raw pointers
/// kept across frames.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? static_cast<const Object*>(target)->LifeToken() : std::weak_ptr<void>{};
    }
    T* Get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

} // namespace engine
