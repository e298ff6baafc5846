/*
 * Each check either returns quietly or throws a BackendError of the leaderboards area, so a caller
 * can run them one after another before it touches any ranks. A period is named by its start in
 * milliseconds. PeriodId and Period check a time the caller gave, but take the clock's own time as
 * it is. Nothing here changes the object.
 */
#include "server/leaderboards/BoardRules.hpp"

#include "server/BackendError.hpp"

#include <fmt/format.h>

#include <cmath>

namespace server {
namespace {

BackendError BoardError(ErrorKind kind, const std::string& message) {
    return BackendError(ServiceArea::Leaderboards, kind, message);
}

} // namespace

// The reference points into config_, so it must not outlive this object.
const LeaderboardDefinition& BoardRules::Board(const std::string& board) const {
    const LeaderboardDefinition* def = config_.Find(board);
    if (!def) {
        throw BoardError(ErrorKind::NotFound, fmt::format("Leaderboard {0} does not exist.", board))
            .LoggedAs("field 'board': names no leaderboard");
    }
    return *def;
}

// Both ends pass: 0 and MaxScore() itself. The isfinite test is needed because a NaN compares
// false with everything and would slip through the two comparisons.
void BoardRules::CheckScore(double score) const {
    // A score no run can reach (negative, past the most, not a number) would
    // sit on the board for good: refused.
    if (!std::isfinite(score) || score < 0 || score > config_.MaxScore()) {
        throw BoardError(ErrorKind::Validation, fmt::format("A score is a number from 0 to {0}.", config_.MaxScore()))
            .LoggedAs("field 'score': out of range");
    }
}

// The offset has no upper bound here, so one past the last entry is not refused.
void BoardRules::CheckPage(std::int64_t offset, std::int64_t limit) {
    if (offset < 0 || limit < 1 || limit > MaxLimit) {
        throw BoardError(ErrorKind::Validation,
                         fmt::format("The offset must be 0 or more and the limit 1 to {0}.", MaxLimit));
    }
}

void BoardRules::CheckRange(std::int64_t rangeLimit) {
    if (rangeLimit < 0 || rangeLimit > MaxRangeLimit) {
        throw BoardError(ErrorKind::Validation, fmt::format("The range limit must be 0 to {0}.", MaxRangeLimit));
    }
}

void BoardRules::CheckPeriodTime(const LeaderboardDefinition& def, TimePoint at) {
    using namespace std::chrono;
    // The times the wire's ISO 8601 form can carry: a period reaching past
    // them would be answered in a form no reader takes.
    static const TimePoint first = sys_days{year{1} / January / 1};
    static const TimePoint last = sys_days{year{9999} / December / 31} + days{1} - milliseconds{1};
    // The time is tested first, so the schedule is not asked about one out of bounds. An end may
    // lie one millisecond past last, at the very start of year 10000, since it is the instant the
    // next period begins. A period without an end passes.
    const bool inside = at >= first && at <= last && def.reset.PeriodStart(at) >= first &&
                        def.reset.PeriodEnd(at).value_or(last) <= last + milliseconds{1};
    if (!inside) {
        throw BoardError(ErrorKind::Validation, "The period asked for must lie within the years 1 to 9999.")
            .LoggedAs("field 'periodAt': out of range");
    }
}

std::int64_t BoardRules::PeriodId(const LeaderboardDefinition& def, std::optional<TimePoint> at) const {
    if (at) CheckPeriodTime(def, *at);
    return ToMillis(def.reset.PeriodStart(at.value_or(clock_.Now())));
}

LeaderboardPeriod BoardRules::Period(const std::string& board, std::optional<TimePoint> periodAt) const {
    const LeaderboardDefinition& def = Board(board);
    if (periodAt) CheckPeriodTime(def, *periodAt);
    const TimePoint at = periodAt.value_or(clock_.Now());
    // Start and end come from one reading of the clock, so they describe the same period even if a
    // reset falls during the call.
    return LeaderboardPeriod{def.reset.PeriodStart(at), def.reset.PeriodEnd(at)};
}

// Reads the clock on each call, so the answer for one period can change once a reset passes.
bool BoardRules::IsCurrent(const LeaderboardDefinition& def, std::int64_t period) const {
    return PeriodId(def, std::nullopt) == period;
}

} // namespace server
