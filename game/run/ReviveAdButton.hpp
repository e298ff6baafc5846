#pragma once
// The death screen's revive-by-ad button as the reload after a death sees it:
// the ads sit above the run, so the reload finds the button by this face and
// has it load a new ad.

namespace game {

class ReviveAdButton {
public:
    virtual ~ReviveAdButton() = default;

    /// Loads a new ad for the next death screen.
    virtual void SetUpAfterReload() = 0;
};

} // namespace game
