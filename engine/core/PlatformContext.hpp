#pragma once
// What the platform the game runs on gives it besides the engine's own parts:
// the hosted services, the device's store, ads, review flow, push messaging,
// permissions and sign-in providers, and whether the network can be reached.
// The program installs them once it has made the engine; the engine owns the
// context, so every engine starts with nothing installed and nothing installed
// outlives it. The engine knows each facility only by its type, an interface
// of the layer that defines it.
//
//   engine.Platform().Install<services::ServiceSuite>(suite.get());
//   auto* suite = engine::Engine::Instance().Platform().Find<services::ServiceSuite>();

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class PlatformContext {
public:
    /// Not owned: whoever installs it keeps it alive while it is installed.
    /// Null uninstalls. T is named, never deduced: a facility is installed as
    /// the interface the game finds it by, not as its own class.
    template <typename T>
    void Install(std::type_identity_t<T>* facility) {
        if (facility) {
            facilities_[std::type_index(typeid(T))] = static_cast<void*>(facility);
        } else {
            facilities_.erase(std::type_index(typeid(T)));
        }
    }
    /// The facility installed as a T; null when there is none.
    template <typename T>
    T* Find() const {
        auto it = facilities_.find(std::type_index(typeid(T)));
        return it == facilities_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Whether the device can reach the network (`--offline` and tests switch it off).
    bool IsNetworkReachable() const { return networkReachable_; }
    void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

private:
    std::unordered_map<std::type_index, void*> facilities_;
    bool networkReachable_ = true;
};

} // namespace engine
