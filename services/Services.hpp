#pragma once
// Where game code finds the hosted services and the device's network state.
// The app installs them once at start-up (tests install their own); game code
// never knows which transport is behind them.

#include "services/ServiceSuite.hpp"

#include <stdexcept>

namespace services {

class Services {
public:
    /// The installed suite; throws std::logic_error when none is installed.
    static ServiceSuite& Suite() {
        if (!suite_) throw std::logic_error("No service suite is installed.");
        return *suite_;
    }
    static bool HasSuite() { return suite_ != nullptr; }
    /// Not owned: the caller keeps it alive while installed (null uninstalls).
    static void Install(ServiceSuite* suite) { suite_ = suite; }

    /// Whether the device can reach the network (`--offline` and tests switch it off).
    static bool IsNetworkReachable() { return networkReachable_; }
    static void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

private:
    static inline ServiceSuite* suite_ = nullptr;
    static inline bool networkReachable_ = true;
};

} // namespace services
