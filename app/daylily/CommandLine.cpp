/*
 * Turns the argument list into Options in two stages. A loop first reads the arguments from left
 * to right, passing each option that needs a value to its handler in a table; the checks after it
 * then test the combinations, so the order of the options does not matter to them. The first
 * problem ends the parse with its one error line. RunApp relies on these checks, for example when
 * it reads the frame count of a headless run without testing it.
 */
#include "CommandLine.hpp"

#include "services/http/HttpConnection.hpp"

#include "ClockOptions.hpp"

#include <charconv>
#include <functional>
#include <map>

namespace daylily {

namespace {

// Accepts the text only if all of it is one decimal number within min and max. "12x" stops short
// of the end, "+5" and an empty text do not start a number, and a value too large for 64 bits sets
// ec. `out` is written only on success, so callers may pass an uninitialised variable as long as
// they check the result.
bool ParseInt(const std::string& text, int64_t min, int64_t max, int64_t& out) {
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

} // namespace

// Kept by hand beside the parser: a new option, a changed default in Options or a new accepted
// word needs its line here too.
std::string UsageText() {
    return "usage: daylily [--data-dir DIR] [--server URL] [--seed S] [--offline] [--faults SPEC]\n"
           "               [--server-time T] [--device-time T] [--assets-dir DIR] [--content-dir DIR]\n"
           "               [--provider-keys FILE]\n"
           "               [--headless --frames N [--input FILE] [--report [FILE]]]\n"
           "               [--screenshot FILE --frames N [--input FILE]]\n"
           "  --headless          run without a window (needs --frames)\n"
           "  --frames N          run N frames of 1/60 s, then stop\n"
           "  --input FILE        scripted input: one line per event: FRAME press|move|release X Y touch|mouse,\n"
           "                      FRAME tap PATH (the object at that scene path), FRAME text STRING (typed\n"
           "                      into the focused field) or FRAME key NAME (space, return, backspace, ...)\n"
           "  --report [FILE]     write a JSON summary of the run at the end into FILE (a folder that\n"
           "                      exists), else on standard output\n"
           "  --screenshot FILE   render N frames in a window and write a PNG into FILE (a folder that exists)\n"
           "  --data-dir DIR      folder for device preferences, local files and the embedded backend\n"
           "  --assets-dir DIR    the game's sprites, sounds and fonts (default: next to the installed\n"
           "                      program, else the source tree it was built from)\n"
           "  --content-dir DIR   the game's scenes, templates and configuration (found as assets are)\n"
           "  --server URL        use a running daylilyd (http://HOST:PORT) instead of the embedded backend\n"
           "  --provider-keys FILE  with --server: the daylilyd's provider-keys.json, the identity-provider\n"
           "                      keys the sign-in stand-ins sign their codes with\n"
           "  --seed S            level seed (a 32-bit integer)\n"
           "  --offline           behave as if the network were unreachable\n"
           "  --faults SPEC       inject service faults (see README)\n"
           "  --server-time T     start the server clock at T, one of:\n"
           "                        YYYY-MM-DDTHH:MM:SS[.fff]Z or ...SS[.fff]+HH:MM / -HH:MM (2027-01-01T23:59:50Z)\n"
           "                        +N or -N with a unit s, m, h or d: an offset from now (+90m, -2d, +30s)\n"
           "                        real: the machine's clock\n"
           "                      it runs on with simulated time in headless runs (600 frames = 10 s), with\n"
           "                      the wall clock in a window\n"
           "  --device-time T     start the device clock at T, in the same forms\n"
           "  --scene NAME        start in another scene (default Main)\n"
           "  --review-flow A     how the store's review flow answers: opens (default), request-fails\n"
           "                      or launch-fails\n"
           "  --notification-permission A\n"
           "                      the player's answer to the notification permission prompt: grant,\n"
           "                      deny (default) or deny-always\n"
           "  --push-messaging A  available (default) or unavailable\n"
           "  --log-level L       info, warning or error (console)\n"
           "  --version           print the build's version and stop\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    using Handler = std::function<bool(const std::string&)>;
    // Options that take a value. A handler stores the value and returns true, or sets `error` and
    // returns false, which ends the parse. The clock handlers keep the text rather than the parsed
    // setting, since MakeRunClocks parses it again. An option given twice keeps its last value.
    const std::map<std::string, Handler> withValue = {
        {"--frames",
         [&](const std::string& v) {
             int64_t n;
             // The comma expression sets the error and yields false in one return. The upper limit
             // also fits an int, so the cast below loses nothing. Zero is accepted and counts as a
             // given frame count.
             if (!ParseInt(v, 0, 100'000'000, n)) return error = "--frames needs a whole number of frames, got '" + v + "'", false;
             o.frames = static_cast<int>(n);
             return true;
         }},
        {"--input", [&](const std::string& v) { return o.inputFile = v, true; }},
        {"--screenshot", [&](const std::string& v) { return o.screenshot = v, true; }},
        {"--data-dir", [&](const std::string& v) { return o.dataDir = v, true; }},
        {"--assets-dir", [&](const std::string& v) { return o.assetsDir = v, true; }},
        {"--content-dir", [&](const std::string& v) { return o.contentDir = v, true; }},
        {"--server", [&](const std::string& v) { return o.serverUrl = v, true; }},
        {"--provider-keys", [&](const std::string& v) { return o.providerKeysFile = v, true; }},
        {"--scene", [&](const std::string& v) { return o.scene = v, true; }},
        {"--faults", [&](const std::string& v) { return o.faults = v, true; }},
        {"--server-time",
         [&](const std::string& v) { return ParseClockOption("--server-time", v, error) && (o.serverTime = v, true); }},
        {"--device-time",
         [&](const std::string& v) { return ParseClockOption("--device-time", v, error) && (o.deviceTime = v, true); }},
        {"--seed",
         [&](const std::string& v) {
             int64_t n;
             // The limits are those of int32_t, so the cast keeps the value: -1 passes, 2147483648
             // is refused.
             if (!ParseInt(v, INT32_MIN, INT32_MAX, n)) return error = "--seed needs a 32-bit integer, got '" + v + "'", false;
             o.seed = static_cast<int32_t>(n);
             return true;
         }},
        {"--review-flow",
         [&](const std::string& v) {
             // Checked here because RunApp only compares against the two failing words; a misspelt
             // one would quietly behave like "opens".
             if (v != "opens" && v != "request-fails" && v != "launch-fails")
                 return error = "--review-flow must be opens, request-fails or launch-fails, got '" + v + "'", false;
             o.reviewFlow = v;
             return true;
         }},
        {"--notification-permission",
         [&](const std::string& v) {
             // RunApp treats anything but "grant" and "deny-always" as a plain denial, so a typo
             // has to be caught here.
             if (v != "grant" && v != "deny" && v != "deny-always")
                 return error = "--notification-permission must be grant, deny or deny-always, got '" + v + "'",
                        false;
             o.notificationPermission = v;
             return true;
         }},
        {"--push-messaging",
         [&](const std::string& v) {
             if (v != "available" && v != "unavailable")
                 return error = "--push-messaging must be available or unavailable, got '" + v + "'", false;
             o.pushMessaging = v;
             return true;
         }},
        {"--log-level",
         [&](const std::string& v) {
             // ToLevel turns unknown words into Info, so this is the only place that refuses them.
             if (v != "info" && v != "warning" && v != "error")
                 return error = "--log-level must be info, warning or error, got '" + v + "'", false;
             o.logLevel = v;
             return true;
         }},
    };
    // The index also moves inside the body when an option takes the argument after it. Names must
    // match in full: "--frames=600" is an unknown argument.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--report") {
            // "--report --seed 7" leaves the file unset, so the report goes to standard output. An
            // empty next argument is not taken as the file either; the loop then meets it as an
            // unknown argument.
            o.report = true;
            // Its file is optional: the next argument, unless that is an option.
            if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') o.reportFile = args[++i];
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--help" || a == "-h") {
            // Only noted: the parse goes on, and a later bad argument or combination still makes
            // it fail.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (auto it = withValue.find(a); it != withValue.end()) {
            // Tested before the index moves on, so the read below stays inside the list. The value
            // is taken as it stands, even with a leading dash, which lets "--seed -5" and
            // "--device-time -2d" work.
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            if (!it->second(args[++i])) return std::nullopt;
        } else {
            error = "unknown argument '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Tests whether a count was given, not its size, so "--frames 0" passes. The headless branch
    // of RunApp dereferences the count directly.
    if (o.headless && !o.frames) {
        error = "--headless needs --frames N";
        return std::nullopt;
    }
    if (o.screenshot && !o.frames) {
        error = "--screenshot needs --frames N";
        return std::nullopt;
    }
    // The headless branch of RunApp has no window to draw in and would ignore the file.
    if (o.headless && o.screenshot) {
        error = "--screenshot renders in a window; it cannot be combined with --headless";
        return std::nullopt;
    }
    if (o.inputFile && !o.frames) {
        error = "--input plays in a run of a fixed length (add --frames N)";
        return std::nullopt;
    }
    if (o.serverUrl) {
        if (auto problem = services::HttpConnection::CheckUrl(*o.serverUrl)) {
            error = "--server: " + *problem + ", got '" + *o.serverUrl + "'";
            return std::nullopt;
        }
        // RunApp hands the server clock only to the embedded backend, so with --server the setting
        // would have no effect.
        if (o.serverTime) {
            error = "--server-time sets the embedded backend's clock; set a daylilyd's with its own --server-time";
            return std::nullopt;
        }
    }
    // The keys go to the sign-in clients, not to the embedded backend, so the two would no longer
    // agree.
    if (o.providerKeysFile && !o.serverUrl) {
        error = "--provider-keys goes with --server: the embedded backend has keys of its own";
        return std::nullopt;
    }
    // RunApp writes the report only after a headless run. A file given with --report is covered
    // too, because `report` is set along with it.
    if (o.report && !o.headless) {
        error = "--report is for headless runs (add --headless)";
        return std::nullopt;
    }
    return o;
}

} // namespace daylily
