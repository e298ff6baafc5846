/*
 * Parks resumptions in four lists and runs them when the matching resume call or Drain comes.
 * Frame, time and condition waits share one list and differ only in the fields filled in. Every
 * pass first swaps its list out, so a coroutine that waits again while being resumed lands in the
 * fresh list instead of the one being walked.
 */
#include "engine/core/Scheduler.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

#include <stdexcept>

namespace engine {

Scheduler& Scheduler::Current() {
    Engine* engine = Engine::TryInstance();
    if (!engine) throw std::logic_error("No engine is running: create an engine::Engine first.");
    return engine->GetScheduler();
}

void Scheduler::Post(Resumption r) { queue_.push_back(std::move(r)); }

void Scheduler::AtNextFrame(Resumption r) {
    // With SetFrameInfo(7, true) the earliest frame is 8; with SetFrameInfo(7, false) it is 7
    // itself.
    frameWaits_.push_back({std::move(r), EarliestNextFrame(), 0.0, false, {}});
}

void Scheduler::AtTime(Resumption r, double targetTime, bool unscaled) {
    frameWaits_.push_back({std::move(r), EarliestNextFrame(), targetTime, unscaled, {}});
}

void Scheduler::When(Resumption r, std::function<bool()> condition) {
    frameWaits_.push_back({std::move(r), EarliestNextFrame(), 0.0, false, std::move(condition)});
}

void Scheduler::AtNextPhysicsStep(Resumption r) { physicsWaits_.push_back(std::move(r)); }

void Scheduler::AtEndOfFrame(Resumption r) { endOfFrameWaits_.push_back(std::move(r)); }

void Scheduler::ResumeFrameWaits(int64_t frame, double time, double unscaledTime) {
    // Waits added while resuming belong to later frames: work on the current list only.
    std::vector<FrameWait> waits;
    waits.swap(frameWaits_);
    std::vector<FrameWait> keep;
    keep.reserve(waits.size());
    constexpr double kTimeSlack = 1e-9; // frame times are sums of 1/60: absorb rounding
    for (auto& w : waits) {
        if (w.r.Expired()) {
            w.r.Run(); // frees an orphaned task frame; resumes nothing
            continue;
        }
        bool ready = frame >= w.earliestFrame;
        // Conditional waits skip the time test. For a target of 0.5, a clock at 0.4999999999
        // already counts as reached.
        if (ready && !w.condition) ready = (w.unscaled ? unscaledTime : time) + kTimeSlack >= w.targetTime;
        // The condition is called only from the earliest frame on, and not for a wait that has
        // expired.
        if (ready && w.condition) {
            try {
                ready = w.condition();
            } catch (const std::exception& e) {
                Log::Error("Exception in a wait condition: {0}", e.what());
                // A throwing condition counts as met: the coroutine resumes once, and the wait is
                // not kept to throw again on every later frame.
                ready = true;
            }
        }
        if (ready) {
            w.r.Run();
        } else {
            keep.push_back(std::move(w));
        }
    }
    // Keep the order: earlier waits first, then those added while resuming.
    keep.insert(keep.end(), std::make_move_iterator(frameWaits_.begin()), std::make_move_iterator(frameWaits_.end()));
    frameWaits_.swap(keep);
}

void Scheduler::ResumePhysicsWaits() {
    std::vector<Resumption> waits;
    waits.swap(physicsWaits_);
    for (auto& r : waits) r.Run();
}

void Scheduler::ResumeEndOfFrameWaits() {
    std::vector<Resumption> waits;
    waits.swap(endOfFrameWaits_);
    for (auto& r : waits) r.Run();
}

void Scheduler::Drain() {
    constexpr int kMaxRounds = 10000;
    // One round runs the whole current queue, and whatever those resumptions post forms the next
    // round. After 10000 rounds the remainder stays queued for a later drain.
    for (int round = 0; round < kMaxRounds && !queue_.empty(); ++round) {
        std::vector<Resumption> batch;
        batch.swap(queue_);
        for (auto& r : batch) r.Run();
    }
    if (!queue_.empty()) Log::Warning("Scheduler: continuations kept re-queueing; the rest run next frame.");
}

size_t Scheduler::PendingCount() const {
    return queue_.size() + frameWaits_.size() + physicsWaits_.size() + endOfFrameWaits_.size();
}

} // namespace engine
