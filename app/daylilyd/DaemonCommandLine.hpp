#pragma once
// daylilyd's command line (see README and --help): options, or one error line.

#include <optional>
#include <string>
#include <vector>

namespace daylilyd {

struct DaemonOptions {
    std::string host = "127.0.0.1";
    int port = 7420;
    /// Default: the "daylilyd" folder of the user's data folder.
    std::optional<std::string> dataDir;
    /// Where the board list and the economy configuration are found.
    std::optional<std::string> contentDir;
    /// The secrets file; default "secrets.json" in the data folder, made at first start.
    std::optional<std::string> secretsFile;
    /// --database URI --ranks URI (always both): the records in that
    /// PostgreSQL database and the boards' ranks in that Redis, which several
    /// servers share, instead of the data folder's SQLite file.
    std::optional<std::string> databaseUri;
    std::optional<std::string> ranksUri;
    /// Threads for the backend's work, each the event loop of its share of the connections; connections hold none.
    int threads = 16;
    /// Connections open at once; past them a new one is answered 503.
    int maxConnections = 16384;
    std::optional<std::string> serverTime;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    /// --backup FILE: copy the data folder's database there (from the running
    /// server, or straight from the file when none runs) instead of serving.
    std::optional<std::string> backupFile;
    bool help = false;
    bool version = false; // print the build's version and stop
};

std::optional<DaemonOptions> ParseDaemonCommandLine(const std::vector<std::string>& args, std::string& error);

std::string DaemonUsageText();

} // namespace daylilyd
