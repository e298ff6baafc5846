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

/// What a concrete component class is, as lookups have asked so far.
class ComponentClass {
public:
    enum class Match : uint8_t { Unknown, No, Yes };

    Match Get(int typeId) const {
        return static_cast<size_t>(typeId) < matches_.size() ? matches_[static_cast<size_t>(typeId)] : Match::Unknown;
    }
    void Set(int typeId, bool isOne);

    /// The record of the component's concrete class; the same one for every
    /// object of that class, kept for the process.
    static ComponentClass& Of(const Component& component);

private:
    std::vector<Match> matches_;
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
