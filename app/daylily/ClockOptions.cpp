/*
 * Turns the clock texts of the command line into two running clocks. ParseClockOption serves
 * twice: the command line calls it to reject bad text, and MakeRunClocks calls it again to get the
 * setting.
 */
#include "ClockOptions.hpp"

#include "CommandLine.hpp"

#include "engine/util/DeviceClock.hpp"

namespace daylily {

std::optional<server::ClockSetting> ParseClockOption(const std::string& option, const std::string& text,
                                                     std::string& error) {
    auto setting = server::ClockSetting::Parse(text);
    if (!setting) {
        error = option + " needs a start time such as 2027-01-01T23:59:50Z or an offset such as +90m, -2d or +30s, got '" +
                text + "'";
        return std::nullopt;
    }
    return setting;
}

server::TimePoint ClockStart(const server::ClockSetting& setting, server::TimePoint realNow) {
    switch (setting.mode) {
    case server::ClockSetting::Mode::Fixed: return setting.fixed;
    // With the real time at 12:00:00, "+90m" starts the clock at 13:30:00.
    case server::ClockSetting::Mode::Offset: return realNow + setting.offset;
    case server::ClockSetting::Mode::Real: break;
    }
    return realNow;
}

RunClocks MakeRunClocks(const Options& options) {
    // Read once for both clocks, so equal offsets start them at the same instant.
    const server::TimePoint now = engine::DeviceClock::SystemNow();
    const auto pace = options.headless ? engine::RunningClock::Pace::Simulated : engine::RunningClock::Pace::Wall;
    auto make = [&](const std::optional<std::string>& text) {
        server::ClockSetting setting;
        std::string ignored;
        // The error text is dropped because the command line has already refused what does not
        // parse; the real time is the fallback.
        if (text) setting = ParseClockOption("", *text, ignored).value_or(server::ClockSetting::Real());
        return std::make_shared<engine::RunningClock>(ClockStart(setting, now), pace);
    };
    return {make(options.serverTime), make(options.deviceTime)};
}

} // namespace daylily
