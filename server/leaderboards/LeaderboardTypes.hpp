#pragma once
// Records of the leaderboard service: the backend answers in the wire's records.

#include "protocol/LeaderboardTypes.hpp"
#include "server/time/TimeTypes.hpp"

namespace server {

using protocol::LeaderboardEntry;
using protocol::LeaderboardPage;
using protocol::LeaderboardPeriod;

} // namespace server
