#pragma once
// State shared by one build of content (a scene with the templates it places,
// or one template copy): where faults go and which templates are being built.

#include "engine/content/ContentError.hpp"

#include <string>
#include <vector>

namespace engine {

struct BuildContext {
    /// Check only: assets are looked up, not loaded.
    bool validateOnly = false;
    /// Each fault is also written to the log as an error.
    bool logErrors = true;
    /// Every fault of the build, placed templates' included.
    std::vector<ContentError> errors;
    /// Content paths of the templates being built, outermost first.
    std::vector<std::string> templateStack;
};

} // namespace engine
