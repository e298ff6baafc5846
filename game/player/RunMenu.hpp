#pragma once
// The menu interface around the run as the frog sees it: at the frog's death
// the purse comes back and the death screen's object shows. The run sits
// above the frog, so the frog finds it by this face.

namespace game {

class RunMenu {
public:
    virtual ~RunMenu() = default;

    /// Shows the purse and the death screen's object.
    virtual void ShowAtDeath() = 0;
};

} // namespace game
