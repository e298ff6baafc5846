/*
 * Turns a completed ad into a revive. The base class loads and shows the ad and calls
 * OnRewardEarned, which passes the revive on to the death screen.
 */
#include "game/ads/RewardedAdsButton.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "game/run/GameOverScript.hpp"

namespace game {

std::string RewardedAdsButton::TypeName() const { return engine::RegisteredTypeName(*this); }

void RewardedAdsButton::OnRewardEarned() {
    // A reference set in the scene wins; the search runs only when it is empty, and finding
    // nothing ends in a logged error without a revive.
    GameOverScript* gameOver = gameOverHander ? gameOverHander.Get() : engine::FindObjectOfType<GameOverScript>(true);
    if (!gameOver) {
        engine::Log::Error("No death screen to revive the frog with.");
        return;
    }
    gameOver->ReviveWithAd();
}

} // namespace game

DAYLILY_COMPONENT(game::RewardedAdsButton) {
    using R = game::RewardedAdsButton;
    d.Field("_showAdButton", &R::_showAdButton);
    d.Field("_androidAdUnitId", &R::_androidAdUnitId);
    d.Field("_iOSAdUnitId", &R::_iOSAdUnitId);
    d.Field("gameOverHander", &R::gameOverHander);
    d.Action("SetupAdButton", &R::SetupAdButton);
}
