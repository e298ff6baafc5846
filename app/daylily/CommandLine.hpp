#pragma once
// The game's command line (see README): parsed into options, or one error line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace daylily {

struct Options {
    bool headless = false;
    std::optional<int> frames;          // run this many frames, then stop
    std::optional<std::string> inputFile; // scripted input (runs of a fixed length)
    bool report = false;                // JSON summary at the end,
    std::optional<std::string> reportFile; // into this file, else on standard output
    std::optional<std::string> screenshot; // write a PNG after the frames
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;  // else found (see engine::Paths)
    std::optional<std::string> contentDir; // else found (see engine::Paths)
    std::optional<std::string> serverUrl;
    std::optional<std::string> providerKeysFile; // the daylilyd's secrets file, for the sign-in stand-ins
    std::optional<std::string> scene;    // scene to start in (default "Main")
    std::optional<int32_t> seed;          // level seed
    bool offline = false;                 // network unreachable
    std::optional<std::string> faults;    // injected service faults
    std::optional<std::string> serverTime; // server clock: start time or offset
    std::optional<std::string> deviceTime; // device clock: start time or offset
    // The device's stand-ins: how the store's review flow, the notification
    // permission prompt and push messaging answer.
    std::string reviewFlow = "opens";            // opens, request-fails, launch-fails
    std::string notificationPermission = "deny"; // grant, deny, deny-always
    std::string pushMessaging = "available";     // available, unavailable
    std::string logLevel = "info";
    bool help = false;
    bool version = false; // print the build's version and stop
};

/// Parses argv; on a bad argument returns nullopt and sets `error` to one line.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

std::string UsageText();

} // namespace daylily
