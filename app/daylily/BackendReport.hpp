#pragma once
// What the embedded backend itself holds for the signed-in player, next to what
// the game shows: `saved`, the private cloud keys of the best scores, and
// `server`'s `balances`. Null when nobody is signed in, the read fails, or the
// run talks to a daylilyd (whose store the program cannot read).

#include "RunReport.hpp"

namespace services {
class InProcessServiceSuite;
}

namespace daylily {

/// `backend` is null for a run against a daylilyd.
RunReport::Section SavedDataReport(services::InProcessServiceSuite* backend);
RunReport::Section ServerBalancesReport(services::InProcessServiceSuite* backend);

} // namespace daylily
