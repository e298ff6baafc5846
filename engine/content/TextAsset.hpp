#pragma once
// A text file installed with the app, loaded by path like any asset
// ("replays/DemoRun" finds "replays/DemoRun.txt", else "replays/DemoRun.json").
// The text is kept as read; what it means is its reader's business, and a
// reader treats it as outside input. Files over kMaxBytes are refused.

#include <cstddef>
#include <string>

namespace engine {

struct TextAsset {
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;

    /// The asset's name: the last part of its path.
    std::string name;
    std::string text;
};

} // namespace engine
