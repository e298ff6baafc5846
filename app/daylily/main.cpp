// daylily: the game. Opens a window with the embedded backend, or runs
// headless for a fixed number of frames (see README and --help).

#include "App.hpp"
#include "CommandLine.hpp"
#include "app/version/BuildVersion.hpp"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = daylily::ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "daylily: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(daylily::UsageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("daylily %s\n", daylily::BuildVersion());
        return 0;
    }
    return daylily::RunApp(*options);
}
