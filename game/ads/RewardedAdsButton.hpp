#pragma once
// The death screen's revive-by-ad button. SetupAdButton resets it: its click
// actions added by code are removed and it stops reacting until an ad is
// ready. Loading and showing the ad come with the rewarded-ads service.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"

#include <string>

namespace game {

class RewardedAdsButton : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    engine::Ref<engine::Button> _showAdButton;

    /// Logs "Setting up Rewarded Ads Button.", removes the button's click
    /// actions and makes it not interactable.
    void SetupAdButton();
};

} // namespace game
