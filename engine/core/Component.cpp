/*
 * Gives components their default type name, their enabled state and their routines. State changes
 * and routines are passed on to the engine, which does the actual work.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

Component::~Component() = default;

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // Drop namespaces, but not the "::" inside template arguments.
    size_t cut = std::string::npos;
    // Tracks template brackets: "ns::Box<ns::Item>" is cut after the first "::" and gives
    // "Box<ns::Item>".
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 1;
    }
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    // Setting the same state again returns early, so the engine hears of real changes only.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an engine the flag still changes, but nobody is notified.
    if (Engine* e = Engine::TryInstance()) e->OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component is passed as owner, which is what StopAllRoutines later selects by.
    return Engine::Instance().Routines().Start(std::move(routine), this, LifeToken());
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Instance().Routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Instance().Routines().StopAllOwnedBy(this); }

} // namespace engine
