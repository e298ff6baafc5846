#pragma once
// Resumes suspended coroutines at the points of the frame they wait for:
// the next frame, a time, a condition, the next physics step, the end of the
// frame, or as soon as possible (task continuations). Everything runs on the
// main thread; nothing is ever resumed from inside the call that queued it.

#include "engine/core/Resumption.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Scheduler {
public:
    /// The running engine's scheduler; throws std::logic_error when no engine exists.
    static Scheduler& Current();

    /// Resume as soon as the engine next drains its queue (within this frame
    /// when called during a frame).
    void Post(Resumption r);
    /// Resume at the per-frame routine point of the next frame.
    void AtNextFrame(Resumption r);
    /// Resume at the routine point of the first later frame whose time (scaled,
    /// or unscaled when `unscaled`) has reached `targetTime`.
    void AtTime(Resumption r, double targetTime, bool unscaled);
    /// Resume at the routine point of the first later frame where `condition` holds.
    void When(Resumption r, std::function<bool()> condition);
    /// Resume right after the next physics step.
    void AtNextPhysicsStep(Resumption r);
    /// Resume at the end of the current frame (after rendering).
    void AtEndOfFrame(Resumption r);

    // Called by the engine's frame loop.
    void ResumeFrameWaits(int64_t frame, double time, double unscaledTime);
    void ResumePhysicsWaits();
    void ResumeEndOfFrameWaits();
    /// Runs queued resumptions until the queue is empty (bounded, so a
    /// coroutine that re-posts itself forever cannot hang the frame).
    void Drain();

    /// Frame from which a "next frame" wait registered now may resume.
    void SetFrameInfo(int64_t frame, bool inFrame) {
        frame_ = frame;
        inFrame_ = inFrame;
    }
    size_t PendingCount() const;

private:
    struct FrameWait {
        Resumption r;
        int64_t earliestFrame;
        double targetTime;
        bool unscaled;
        std::function<bool()> condition;
    };
    int64_t EarliestNextFrame() const { return inFrame_ ? frame_ + 1 : frame_; }

    std::vector<Resumption> queue_;
    std::vector<FrameWait> frameWaits_;
    std::vector<Resumption> physicsWaits_;
    std::vector<Resumption> endOfFrameWaits_;
    int64_t frame_ = 0;
    bool inFrame_ = false;
};

} // namespace engine
