#pragma once
// The engine's console: three levels, positional "{0}" formatting (fmt), a
// console sink on standard error and capture sinks that tests read.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Formatted forms: Log::Info("Attempt {0} failed: {1}", n, what).
    // Do not mix "{}" and "{0}" in one format string.
    template <typename A, typename... Rest>
    static void Info(fmt::format_string<A, Rest...> f, A&& a, Rest&&... rest) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a), std::forward<Rest>(rest)...));
    }
    template <typename A, typename... Rest>
    static void Warning(fmt::format_string<A, Rest...> f, A&& a, Rest&&... rest) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a), std::forward<Rest>(rest)...));
    }
    template <typename A, typename... Rest>
    static void Error(fmt::format_string<A, Rest...> f, A&& a, Rest&&... rest) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a), std::forward<Rest>(rest)...));
    }

    /// Lowest level printed on the console (default Info). Captures get every line.
    static void SetConsoleLevel(LogLevel level);
    /// Turns the console sink off or on (tests keep it off to stay quiet).
    static void SetConsoleEnabled(bool enabled);

    using Sink = std::function<void(const LogEntry&)>;
    /// Adds a sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

/// Records every line written while it lives. Tests use it to check log lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// True when some line contains the text (at any level).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    /// How many lines contain the text.
    int Count(std::string_view text) const;
    /// The messages in order, for readable test failures.
    std::vector<std::string> Messages() const;
    void Clear() { entries_.clear(); }

private:
    int id_;
    std::vector<LogEntry> entries_;
};

} // namespace engine
