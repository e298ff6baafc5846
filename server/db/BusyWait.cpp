#include "server/db/BusyWait.hpp"

#include <sqlite3.h>

#include <thread>

namespace server {
namespace {

/// Looks again at once (giving the core to whoever holds the lock) for this long...
constexpr std::chrono::microseconds YieldFor{200};
/// ...then sleeps this long between looks.
constexpr std::chrono::microseconds SleepStep{50};

} // namespace

void BusyWait::Install(sqlite3* db) { sqlite3_busy_handler(db, &BusyWait::OnBusy, this); }

int BusyWait::OnBusy(void* self, int tries) {
    auto& wait = *static_cast<BusyWait*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0) wait.since_ = now;
    const auto waited = now - wait.since_;
    if (waited >= wait.timeout_) return 0;
    if (waited < YieldFor) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(SleepStep);
    }
    return 1;
}

} // namespace server
