#pragma once
// What the death screen may offer in place of the ad revive: a held item that
// pays for it (the ad-skipper). The death screen finds it by this face, so the
// run needs nothing of the consumables, which sit above it.

namespace game {

class AdReviveSubstitute {
public:
    virtual ~AdReviveSubstitute() = default;

    /// Brings what the item shows up to date and says whether it can pay for
    /// the ad revive now (one is held).
    virtual bool CanReplaceTheAdRevive() = 0;
};

} // namespace game
