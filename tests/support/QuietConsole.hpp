#pragma once
// The console stays quiet while this lives (the log still reaches captures),
// and speaks again when it goes, also when an assertion ends the test early.

#include "engine/core/Log.hpp"

class QuietConsole {
public:
    QuietConsole() { engine::Log::SetConsoleEnabled(false); }
    ~QuietConsole() { engine::Log::SetConsoleEnabled(true); }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;
};
