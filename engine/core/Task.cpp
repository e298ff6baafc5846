/*
 * Waits on groups of tasks and logs the failures of tasks that nobody awaits.
 */
#include "engine/core/Task.hpp"

namespace engine {

std::string DescribeException(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

Task<void> WaitAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            // The tasks are already running, so awaiting them in turn does not serialize them.
            // Awaiting also marks each failure as observed, so later ones are dropped without a
            // log.
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

namespace {
Task<void> Watch(Task<void> task, std::string what) {
    try {
        co_await task;
    } catch (const std::exception& e) {
        Log::Error("{0} failed: {1}", what, e.what());
    } catch (...) {
        Log::Error("{0} failed.", what);
    }
}
} // namespace

// The returned task can be discarded because Watch's coroutine frame holds both arguments until it
// ends.
void FireAndForget(Task<void> task, std::string what) { Watch(std::move(task), std::move(what)); }

} // namespace engine
