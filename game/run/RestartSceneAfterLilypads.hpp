#pragma once
// The reload after every death: the lily-pad covering animation ends with the
// event "RestartAfterAnimation", this component's action (it sits on the
// animator's object), which reloads the active scene. Half a second later it
// sets up the new scene's revive-by-ad button, since the ads service is
// started only once per process. That wait completes only if this component outlives the reload, so
// the scene places it under the process-lifetime loading overlay.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

#include <string>

namespace game {

class RestartSceneAfterLilypads : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    /// Requests a reload of the active scene, then sets up the new scene's
    /// RewardedAdsButton 0.5 s later (nothing when there is none).
    void RestartAfterAnimation();

private:
    engine::Routine SetUpAdButtonAfterReload();
};

} // namespace game
