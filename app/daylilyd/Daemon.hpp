#pragma once
// Opens the backend in the data folder and serves it over HTTP until SIGINT
// or SIGTERM. Returns the process exit status.

#include "DaemonCommandLine.hpp"

namespace daylilyd {

int RunDaemon(const DaemonOptions& options);

} // namespace daylilyd
