#pragma once
// An engine, an in-memory backend on a hand-driven base clock, and the
// in-process services over it. Await runs frames until a task completes.

#include "support/EngineFixture.hpp"

#include "server/Backend.hpp"
#include "services/inprocess/InProcessServiceSuite.hpp"

#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace servicestest {

template <typename E>
bool Is(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
}

inline std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "";
    }
}

class ServicesFixture : public EngineFixture {
protected:
    ServicesFixture() : now_(std::make_shared<server::TimePoint>(std::chrono::sys_days{std::chrono::year{2025} / 1 / 29})) {
        auto now = now_;
        settings.dataDir = ":memory:";
        settings.leaderboardsFile = std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend/leaderboards.json";
        settings.economyFile = std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend/economy-test.json";
        settings.clockSource = [now] { return *now; };
    }

    /// The backend and the services, made on first use so tests can change settings first.
    services::InProcessServiceSuite& Suite() {
        if (!suite_) {
            backend_ = std::make_shared<server::Backend>(settings);
            suite_ = std::make_unique<services::InProcessServiceSuite>(backend_,
                                                                       std::make_unique<services::MemorySessionStore>());
        }
        return *suite_;
    }
    /// Starts again on a new backend made from `settings` as they are now
    /// (callers install the new suite where the old one was installed).
    void RebuildSuite() {
        suite_.reset();
        backend_.reset();
        Suite();
    }
    server::Backend& Backend() {
        Suite();
        return *backend_;
    }
    /// A second device on the same backend.
    std::unique_ptr<services::InProcessServiceSuite> OtherDevice() {
        Suite();
        return std::make_unique<services::InProcessServiceSuite>(backend_,
                                                                 std::make_unique<services::MemorySessionStore>());
    }

    template <typename T>
    T Await(engine::Task<T> task, int maxFrames = 1200) {
        RunUntilDone(task, maxFrames);
        return task.Result();
    }
    void Await(engine::Task<void> task, int maxFrames = 1200) {
        RunUntilDone(task, maxFrames);
        task.Result();
    }
    /// The failure a task ends with (null when it succeeds).
    template <typename T>
    std::exception_ptr FailureOf(engine::Task<T> task, int maxFrames = 1200) {
        RunUntilDone(task, maxFrames);
        return task.Error();
    }
    template <typename T>
    int FramesUntilDone(const engine::Task<T>& task, int maxFrames = 1200) {
        int frames = 0;
        while (!task.IsCompleted() && frames < maxFrames) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    /// Starts the services and signs in a new anonymous player on this device.
    void StartSignedIn(services::InProcessServiceSuite& suite) {
        Await(suite.Initialize());
        Await(suite.Authentication().SignInAnonymously());
    }
    void StartSignedIn() { StartSignedIn(Suite()); }

    void Advance(std::chrono::milliseconds by) { *now_ += by; }

    server::BackendSettings settings;

private:
    template <typename T>
    void RunUntilDone(const engine::Task<T>& task, int maxFrames) {
        FramesUntilDone(task, maxFrames);
        if (!task.IsCompleted()) throw std::runtime_error("the task did not complete");
    }

    std::shared_ptr<server::TimePoint> now_;
    std::shared_ptr<server::Backend> backend_;
    std::unique_ptr<services::InProcessServiceSuite> suite_;
};

} // namespace servicestest
