#pragma once
// Calls the backend library in this process, as a network would: every call
// completes on a later frame, never inside the call that started it, after the
// latency and with the failure the fault plan gives that operation. The call
// reaches the backend when its latency has passed; a call that an injected
// fault stops never reaches it.
//
// Copies share one backend and one fault plan. Calls in flight hold the
// backend alive, so a transport may go before its calls complete.

#include "engine/core/Task.hpp"
#include "engine/core/Waits.hpp"
#include "server/Backend.hpp"
#include "services/core/FaultPlan.hpp"
#include "services/core/ServiceException.hpp"
#include "services/inprocess/BackendErrors.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services {

class InProcessTransport {
public:
    explicit InProcessTransport(std::shared_ptr<server::Backend> backend);

    server::Backend& Backend() const { return *shared_->backend; }
    FaultPlan& Faults() const { return shared_->faults; }
    bool Initialized() const { return shared_->initialized; }
    void MarkInitialized() const { shared_->initialized = true; }

    /// Runs work against the backend on a later frame. area names the service
    /// whose exceptions its failures become (none: starting the services).
    template <typename T>
    engine::Task<T> Call(std::optional<server::ServiceArea> area, std::string operation,
                         std::function<T(server::Backend&)> work) const {
        return Run<T>(shared_, area, std::move(operation), std::move(work));
    }

private:
    struct Shared {
        std::shared_ptr<server::Backend> backend;
        FaultPlan faults;
        bool initialized = false;
    };

    template <typename T>
    static engine::Task<T> Run(std::shared_ptr<Shared> shared, std::optional<server::ServiceArea> area,
                               std::string operation, std::function<T(server::Backend&)> work) {
        // Decided when the call is made: a call made before the services have
        // started fails even if they start while it is on its way.
        const FaultDecision decision = shared->faults.Decide(operation);
        const bool ready = shared->initialized || !area;
        co_await engine::NextFrame();
        if (decision.latency.count() > 0) {
            co_await engine::Delay(int(decision.latency.count()));
        }
        if (!ready) {
            throw RequestFailedException(RequestFailedException::ServicesNotInitialized,
                                         operation + " was called before the services were initialized.");
        }
        if (decision.failure) {
            BackendErrors::ThrowInjected(area, *decision.failure, operation);
        }
        co_return Execute<T>(work, *shared->backend);
    }

    template <typename T>
    static T Execute(const std::function<T(server::Backend&)>& work, server::Backend& backend) {
        try {
            return work(backend);
        } catch (const server::BackendError& e) {
            BackendErrors::Throw(e);
        } catch (const ServiceException&) {
            throw;
        } catch (const std::exception& e) {
            // Anything else is no service's own answer: report it as a failed request.
            throw RequestFailedException(RequestFailedException::Unknown, e.what());
        }
    }

    std::shared_ptr<Shared> shared_;
};

} // namespace services
