/*
 * Draws a bar that rewrites its own line with a carriage return, and ends that line with a newline
 * on destruction if it drew at all.
 */
#pragma once
// A one-line progress bar on a terminal; silent when standard error is not one.

#include <cstdio>
#include <unistd.h>

namespace daylily {

class Progress {
public:
    Progress(const char* label, long total) : label_(label), total_(total), enabled_(isatty(STDERR_FILENO) == 1) {}
    ~Progress() {
        if (enabled_ && shown_) std::fprintf(stderr, "\n");
    }
    void Update(long done) {
        if (!enabled_ || total_ <= 0) return;
        int percent = static_cast<int>(done * 100 / total_);
        // Redraws only on a new whole percent: with a total of 1000, counts 10 to 19 draw once.
        if (percent == lastPercent_) return;
        lastPercent_ = percent;
        shown_ = true;
        constexpr int kWidth = 30;
        int filled = percent * kWidth / 100;
        // At 50 percent filled is 15: 15 hashes, then the empty string padded to 15 spaces.
        std::fprintf(stderr, "\r%s [%.*s%*s] %3d%% (%ld/%ld)", label_, filled, "##############################",
                     kWidth - filled, "", percent, done, total_);
        std::fflush(stderr);
    }

private:
    const char* label_;
    long total_;
    bool enabled_;
    bool shown_ = false;
    int lastPercent_ = -1;
};

} // namespace daylily
