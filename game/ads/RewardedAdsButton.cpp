#include "game/ads/RewardedAdsButton.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"

namespace game {

std::string RewardedAdsButton::TypeName() const { return engine::RegisteredTypeName(*this); }

void RewardedAdsButton::SetupAdButton() {
    engine::Log::Info("Setting up Rewarded Ads Button.");
    if (!_showAdButton) return;
    _showAdButton->onClick.RemoveAllListeners();
    _showAdButton->interactable = false;
}

} // namespace game

DAYLILY_COMPONENT(game::RewardedAdsButton) { d.Field("_showAdButton", &game::RewardedAdsButton::_showAdButton); }
