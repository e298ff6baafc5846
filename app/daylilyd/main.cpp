// daylilyd: the backend served over HTTP (see README and --help).

#include "Daemon.hpp"
#include "DaemonCommandLine.hpp"
#include "app/version/BuildVersion.hpp"

#include <cstdio>
#include <string>
#include <vector>

// Hands the arguments after the program name to the parser and picks one action from the result. A
// command line error goes to stderr with status 2. Help wins over version, and both win over
// backup and serving, whose result becomes the exit status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = daylilyd::ParseDaemonCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "daylilyd: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(daylilyd::DaemonUsageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("daylilyd %s\n", daylily::BuildVersion());
        return 0;
    }
    return options->backupFile ? daylilyd::RunBackup(*options) : daylilyd::RunDaemon(*options);
}
