/*
 * Turns the argument list into a DaemonOptions, or into nullopt plus one line of error text. The
 * parser walks the arguments from left to right, taking flags alone and other options together
 * with the argument that follows, and stops at the first bad one. Rules that span several options
 * are checked once the walk is done. Numbers go through one range-checked helper, while paths and
 * the server time are stored as given. The usage text repeats the defaults held by DaemonOptions,
 * so changing one means changing both.
 */
#include "DaemonCommandLine.hpp"

#include "server/redis/RedisAddress.hpp"

#include <charconv>
#include <cstdint>

namespace daylilyd {
namespace {

// Succeeds only when the whole text is a decimal number within min..max, both ends included;
// otherwise out keeps its old value. from_chars skips no blanks and takes no plus sign, so " 8",
// "+8" and an empty text all fail.
bool ParseInt(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& out) {
    std::int64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The pointer test rejects trailing characters: "16k" reads as 16 but stops at the k. A number
    // too large for 64 bits arrives as an error code, not as a wrapped value.
    if (ec != std::errc() || ptr != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

/// "HOST:PORT", "[IPV6]:PORT" or ":PORT" (loopback).
bool ParseListen(const std::string& text, DaemonOptions& o) {
    // Splitting at the last colon keeps those of a bracketed address in the host: "[::1]:7420"
    // gives "[::1]" and "7420".
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    std::string host = text.substr(0, colon);
    // The brackets only set the address apart from the port, so the stored host is the bare "::1".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty()) host = "127.0.0.1";
    std::int64_t port = 0;
    // The port is checked before either option is written, so a failed parse leaves host and port
    // as they were. An empty port, as in "localhost:", fails here.
    if (!ParseInt(text.substr(colon + 1), 0, 65535, port)) return false;
    o.host = host;
    o.port = int(port);
    return true;
}

} // namespace

std::string DaemonUsageText() {
    return "usage: daylilyd [--listen HOST:PORT] [--data-dir DIR] [--threads N] [--server-time T]\n"
           "                [--secrets FILE] [--content-dir DIR] [--max-body BYTES] [--max-connections N]\n"
           "                [--database URI --ranks URI]\n"
           "       daylilyd --backup FILE [--data-dir DIR]\n"
           "  --listen HOST:PORT  address to serve on (default 127.0.0.1:7420; port 0 picks a free one)\n"
           "  --data-dir DIR      folder of the database, the analytics log and the secrets file\n"
           "                      (default: $XDG_DATA_HOME/daylilyd, else ~/.local/share/daylilyd)\n"
           "  --threads N         threads for the backend's work (default 16), each serving its share\n"
           "                      of the connections; connections, idle or not, hold no thread\n"
           "  --server-time T     start the server clock at T (ISO 8601 UTC) or offset it (+90m, -2d);\n"
           "                      it runs on from there\n"
           "  --secrets FILE      read the session signing key from FILE (owner-only) instead of\n"
           "                      DIR/secrets.json, which is generated at the first start, as is\n"
           "                      DIR/provider-keys.json (the identity providers' keys, for games)\n"
           "  --content-dir DIR   folder holding backend/leaderboards.json and the economy file\n"
           "  --max-body BYTES    largest request body, chunked or not (default 8388608)\n"
           "  --max-connections N connections open at once; past them a new one gets 503 (default 16384)\n"
           "  --database URI      keep the records in this PostgreSQL database, as libpq takes it\n"
           "                      (postgresql://USER@/DB?host=/socket/dir), instead of DIR's SQLite file;\n"
           "                      several servers on one database (and one --secrets file) serve one game\n"
           "  --ranks URI         with --database: the boards' ranks in this Redis, redis://HOST:PORT\n"
           "                      or unix://PATH, shared by every server on the database\n"
           "  --backup FILE       copy DIR's database to FILE, consistent to the last write, while the\n"
           "                      server runs (it makes the copy) or not; the secrets files are not in it\n"
           "  --version           print the build's version and stop\n";
}

// An empty list gives the defaults, and a repeated option overwrites its earlier value. error is
// written only where nullopt is returned.
std::optional<DaemonOptions> ParseDaemonCommandLine(const std::vector<std::string>& args, std::string& error) {
    DaemonOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // The walk goes on after a flag, so "--help --bogus" is still an error.
            o.help = true;
            continue;
        }
        if (a == "--version") {
            o.version = true;
            continue;
        }
        // Tested before a value is looked for, so a mistyped last option is reported as unknown
        // rather than as lacking a value. A new option with a value needs its name here and a
        // branch below; with the name alone, its value would be consumed and dropped.
        const bool known = a == "--listen" || a == "--data-dir" || a == "--threads" || a == "--server-time" ||
                           a == "--secrets" || a == "--content-dir" || a == "--max-body" || a == "--max-connections" ||
                           a == "--backup" || a == "--database" || a == "--ranks";
        if (!known) {
            error = "unknown argument '" + a + "' (see --help)";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Moves i onto the value, and the loop's own increment then steps past it. The value is
        // taken whatever it looks like: "--data-dir --help" names a folder "--help".
        const std::string& v = args[++i];
        std::int64_t n = 0;
        if (a == "--listen") {
            if (!ParseListen(v, o)) {
                error = "--listen needs HOST:PORT with a port from 0 to 65535, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--threads") {
            if (!ParseInt(v, 1, 1024, n)) {
                error = "--threads needs a whole number from 1 to 1024, got '" + v + "'";
                return std::nullopt;
            }
            o.threads = int(n);
        } else if (a == "--server-time") {
            o.serverTime = v;
        } else if (a == "--secrets") {
            o.secretsFile = v;
        } else if (a == "--content-dir") {
            o.contentDir = v;
        } else if (a == "--max-body") {
            // The upper bound, 2147483648, is one more than a 32-bit int can hold, hence the
            // 64-bit shift and the size_t field.
            if (!ParseInt(v, 1024, std::int64_t(1) << 31, n)) {
                error = "--max-body needs a number of bytes from 1024 to 2147483648, got '" + v + "'";
                return std::nullopt;
            }
            o.maxBodyBytes = std::size_t(n);
        } else if (a == "--backup") {
            o.backupFile = v;
        } else if (a == "--database") {
            if (v.empty()) {
                error = "--database needs a PostgreSQL connection string, such as postgresql://daylily@/daylily";
                return std::nullopt;
            }
            o.databaseUri = v;
        } else if (a == "--ranks") {
            // Parsed here just to refuse a malformed address at startup; the result is dropped and
            // the text itself is kept.
            if (!server::RedisAddress::Parse(v)) {
                error = "--ranks needs redis://HOST:PORT or unix://PATH, got '" + v + "'";
                return std::nullopt;
            }
            o.ranksUri = v;
        } else if (a == "--max-connections") {
            if (!ParseInt(v, 1, 1'000'000, n)) {
                error = "--max-connections needs a whole number from 1 to 1000000, got '" + v + "'";
                return std::nullopt;
            }
            o.maxConnections = int(n);
        }
    }
    // Has to wait for the end of the loop, as the two options may come in either order. The values
    // differ exactly when one was given without the other.
    if (o.databaseUri.has_value() != o.ranksUri.has_value()) {
        error = "--database and --ranks go together: the records in PostgreSQL, the boards' ranks in Redis";
        return std::nullopt;
    }
    if (o.backupFile && o.databaseUri) {
        error = "--backup copies a data folder's SQLite file; back a PostgreSQL database up with pg_dump (see README)";
        return std::nullopt;
    }
    return o;
}

} // namespace daylilyd
