#pragma once
// Lookups by type without a dynamic_cast per component. Every type a lookup
// asks for (GetComponent<T>) gets a small id the first time it is asked for;
// every concrete component class keeps, per id, whether its objects are a T.
// That answer is found once per class with dynamic_cast and read from then
// on, so a frame's lookups cost a table read per component instead of a walk
// through the class hierarchy with name compares.

#include "engine/core/Component.hpp"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// The per-frame callbacks a class overrides, so the frame loop visits only
/// the components that have one (Engine keeps a list per callback).
enum ComponentCallback : uint8_t {
    kFixedUpdateCallback = 1,
    kUpdateCallback = 2,
    kLateUpdateCallback = 4,
    kEveryCallback = kFixedUpdateCallback | kUpdateCallback | kLateUpdateCallback,
};

// Whether T overrides one of Component's callbacks, seen through T's scope:
// a class that keeps the base's no-op names Component's own member. An
// override the caller cannot see (a private one) counts as one.
namespace callback_detail {
template <typename T>
constexpr bool HasFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>;
    else return true;
}
template <typename T>
constexpr bool HasUpdate() {
    if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
    else return true;
}
template <typename T>
constexpr bool HasLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
    else return true;
}
} // namespace callback_detail

/// The callbacks T's objects need, found at compile time.
template <typename T>
constexpr uint8_t CallbacksOf() {
    return static_cast<uint8_t>((callback_detail::HasFixedUpdate<T>() ? kFixedUpdateCallback : 0) |
                                (callback_detail::HasUpdate<T>() ? kUpdateCallback : 0) |
                                (callback_detail::HasLateUpdate<T>() ? kLateUpdateCallback : 0));
}

/// What a concrete component class is, as lookups have asked so far.
class ComponentClass {
public:
    enum class Match : uint8_t { Unknown, No, Yes };

    Match Get(int typeId) const {
        return static_cast<size_t>(typeId) < matches_.size() ? matches_[static_cast<size_t>(typeId)] : Match::Unknown;
    }
    void Set(int typeId, bool isOne);

    /// The per-frame callbacks the class overrides (ComponentCallback bits).
    /// Every one until a place that knows the class' type says otherwise
    /// (GameObject::AddComponent<T>, the content registry's factory).
    uint8_t callbacks() const { return callbacks_; }
    void SetCallbacks(uint8_t mask) { callbacks_ = mask; }

    /// The record of the component's concrete class; the same one for every
    /// object of that class, kept for the process.
    static ComponentClass& Of(const Component& component);

private:
    std::vector<Match> matches_;
    uint8_t callbacks_ = kEveryCallback;
};

class ComponentTypes {
public:
    /// The id of a type asked for by lookups (ids are dense, from 0).
    template <typename T>
    static int Id() {
        static const int id = NextId();
        return id;
    }

private:
    static int NextId();
};

/// The component as a T, or null: what dynamic_cast<T*> gives, read from the
/// class' record once the class has been asked about T.
template <typename T>
T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    if (!c) return nullptr;
    ComponentClass* k = c->componentClass();
    if (!k) return dynamic_cast<U*>(c); // not attached yet
    const int id = ComponentTypes::Id<U>();
    switch (k->Get(id)) {
    case ComponentClass::Match::No: return nullptr;
    case ComponentClass::Match::Yes:
        // A base class of the component casts statically; an interface beside it needs the cross cast.
        if constexpr (requires { static_cast<U*>(std::declval<Component*>()); }) return static_cast<U*>(c);
        else return dynamic_cast<U*>(c);
    case ComponentClass::Match::Unknown: break;
    }
    U* t = dynamic_cast<U*>(c);
    k->Set(id, t != nullptr);
    return t;
}

} // namespace engine
