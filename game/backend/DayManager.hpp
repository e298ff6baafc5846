#pragma once
// The day tracker: the server's date, as "MM/dd/yyyy" text, at game open, run
// start and run end. For now only the run start: the date is fetched from the
// server-time cloud function, which comes with the cloud function service.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <string>

namespace game {

class DayManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Server date when the game opened; empty until it has been fetched.
    std::string dateWhenGameOpened;
    /// Server date at the start of the latest run; emptied when a run starts.
    std::string dateWhenRunStarted;
    /// The date one day after the run-start server time.
    std::string tomorrowsDateWhenRunStarted;

    /// Empties the run-start date and fetches it again; the caller does not wait.
    void StartRun();
};

} // namespace game
