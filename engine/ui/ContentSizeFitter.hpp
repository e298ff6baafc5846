#pragma once
// Sizes its own rectangle to what it holds, on each axis set to
// PreferredSize: the preferred size of the layout group on the same object,
// else of its Text (a label that grows with its text). A list's content grows
// with its rows this way, so its scroll view scrolls over all of them.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

enum class FitMode { Unconstrained = 0, PreferredSize = 2 };

class ContentSizeFitter : public Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Resizes the rectangle now (layout passes call it).
    void Fit();
    /// True when the Text it is sized by changed since this was last asked
    /// (a label's words are a plain field: the interface asks before it
    /// decides what to lay out again).
    bool TextChanged();

private:
    Text::Measured seen_;
};

} // namespace engine
