#pragma once
// Opens the backend in the data folder and serves it over HTTP until SIGINT
// or SIGTERM. Returns the process exit status.

#include "DaemonCommandLine.hpp"

namespace daylilyd {

int RunDaemon(const DaemonOptions& options);
/// daylilyd --backup FILE: asks the running server for a copy of its
/// database, or copies the file itself when no server runs on the folder.
int RunBackup(const DaemonOptions& options);

} // namespace daylilyd
