/*
 * Answers time queries from one replaceable source, falling back to the system clock, and turns
 * time points into local calendar dates.
 */
#include "engine/util/DeviceClock.hpp"

#include <ctime>

namespace engine {

namespace {

// A function-local static is built on first use, so a source can be set even during static
// initialisation.
DeviceClock::Source& CurrentSource() {
    static DeviceClock::Source source;
    return source;
}

} // namespace

DeviceClock::TimePoint DeviceClock::SystemNow() {
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

DeviceClock::TimePoint DeviceClock::Now() {
    const Source& source = CurrentSource();
    // Calling an empty std::function would throw, hence the test.
    return source ? source() : SystemNow();
}

std::chrono::year_month_day DeviceClock::LocalDate() { return LocalDateOf(Now()); }

std::chrono::year_month_day DeviceClock::LocalDateOf(TimePoint t) {
    using namespace std::chrono;
    // Whole seconds towards the past, so 23:59:59.500 is still the old day.
    const std::time_t seconds = floor<std::chrono::seconds>(t).time_since_epoch().count();
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0: 125 and 0 mean January 2025.
    return year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                          day{static_cast<unsigned>(local.tm_mday)}};
}

void DeviceClock::SetSource(Source source) { CurrentSource() = std::move(source); }

} // namespace engine
