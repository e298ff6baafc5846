#pragma once
// Files installed with the app (under the assets folder), read as text through
// an async request that answers on a later frame, as a device's file request
// does. The path is relative ("BadWords/BadWordsManifest.txt") and checked with
// the asset path rule, so a name read from a file can never reach outside the
// installed folder. Main thread only.
//
//   InstalledFileResponse r = co_await InstalledFiles::RequestText("BadWords/list.txt");
//   if (!r.success) Log::Error(r.error);

#include "engine/core/Task.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct InstalledFileResponse {
    bool success = false;
    /// The file's text when it succeeded.
    std::string text;
    /// Why it failed; empty on success.
    std::string error;
};

class InstalledFiles {
public:
    /// Where `path` is on this device (for messages).
    static std::filesystem::path FullPath(std::string_view path);
    /// The text of the installed file `path`; never raises.
    static Task<InstalledFileResponse> RequestText(std::string path);
};

} // namespace engine
