#pragma once
// Failures of the leaderboard service. A player without an entry gets
// EntryNotFound, whose message contains "Leaderboard entry could not be found".

#include "services/core/ServiceException.hpp"

namespace services {

enum class LeaderboardsErrorReason {
    Unknown = 30000,
    EntryNotFound = 30001,
    LeaderboardNotFound = 30002,
    Validation = 30003,
    RateLimited = 30004,
};

class LeaderboardsException : public ServiceException {
public:
    LeaderboardsException(LeaderboardsErrorReason reason, const std::string& message)
        : ServiceException(int(reason), message), reason_(reason) {}
    LeaderboardsErrorReason Reason() const { return reason_; }

private:
    LeaderboardsErrorReason reason_;
};

} // namespace services
