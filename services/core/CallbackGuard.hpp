#pragma once
// Whether a listener still exists when a delayed callback comes due. Listeners
// that are engine objects pass their LifeToken(); a default guard never expires.

#include <memory>

namespace services {

class CallbackGuard {
public:
    CallbackGuard() = default;
    explicit CallbackGuard(std::weak_ptr<void> life) : life_(std::move(life)), guarded_(true) {}

    bool Alive() const { return !guarded_ || !life_.expired(); }

private:
    std::weak_ptr<void> life_;
    bool guarded_ = false;
};

} // namespace services
