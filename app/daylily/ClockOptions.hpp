#pragma once
// The two clocks of a run, set by --server-time and --device-time: each starts
// at the time given, or at the real time now shifted by the offset given (now
// without either), and runs on from there: with simulated time in headless runs
// (600 frames are 10 s, so a run crosses midnight at the same frame every time),
// with the wall clock in a window.

#include "engine/util/RunningClock.hpp"
#include "server/time/ServerClock.hpp"

#include <memory>
#include <optional>
#include <string>

namespace daylily {

struct Options;

/// The value of `option`: a start time ("2027-01-01T23:59:50Z") or an offset
/// ("+90m", "-2d", "+30s"), or "real" (now). Nothing, with one error line, for anything else.
std::optional<server::ClockSetting> ParseClockOption(const std::string& option, const std::string& text,
                                                     std::string& error);

/// Where a clock so set starts: the time given, or `realNow` shifted.
server::TimePoint ClockStart(const server::ClockSetting& setting, server::TimePoint realNow);

struct RunClocks {
    std::shared_ptr<engine::RunningClock> server;
    std::shared_ptr<engine::RunningClock> device;
};

/// Both clocks for the run the options ask for (their texts already checked).
RunClocks MakeRunClocks(const Options& options);

} // namespace daylily
