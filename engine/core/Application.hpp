#pragma once
// Run-time settings of the application that the window front-end honours:
// the target frame rate and vertical sync. Headless runs ignore both (their
// frames are always exactly 1/60 s and unpaced).

namespace engine {

class Application {
public:
    /// Frames per second the window paces to; 0 or less: the window's default (60).
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// 0: vertical sync off; 1: wait for every vertical blank.
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }

private:
    static inline int targetFrameRate_ = -1;
    static inline int vSyncCount_ = 0;
};

} // namespace engine
