#pragma once
// The death screen as the frog sees it: the frog's death sequence opens it.
// The run sits above the frog, so the frog finds it by this face.

namespace game {

class DeathScreen {
public:
    virtual ~DeathScreen() = default;

    /// Runs the death screen's sequence; returns at its first wait.
    virtual void OpenDeathScreen() = 0;
};

} // namespace game
