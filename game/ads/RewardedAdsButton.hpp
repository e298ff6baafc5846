#pragma once
// The death screen's revive-by-ad button: a completed ad of its unit revives
// the frog through the death screen, which decides whether the revive is
// offered at all. The next set-up (after the scene reload) loads a new ad.

#include "engine/content/RegisteredTypeName.hpp"
#include "game/ads/RewardedAdButtonBase.hpp"
#include "game/run/ReviveAdButton.hpp"

namespace game {

class GameOverScript;

class RewardedAdsButton : public RewardedAdButtonBase, public ReviveAdButton {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    RewardedAdsButton() : RewardedAdButtonBase("Rewarded_Android", "Rewarded_iOS") {}

    /// The death screen; when the scene sets none, the scene's one at the moment of use.
    engine::Ref<GameOverScript> gameOverHander;

    void Start() override { SetupAdButton(); }
    void SetUpAfterReload() override { SetupAdButton(); }

protected:
    void OnRewardEarned() override;
};

} // namespace game
