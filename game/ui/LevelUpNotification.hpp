#pragma once
// The level-up notice: each time it is shown, the panel grows in, then its
// reward group, then its button, one after the other. Each time it is hidden
// the three are flattened again, so the next showing grows them from nothing.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class LevelUpNotification : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::GameObject> rewardGroupContainer;
    engine::Ref<engine::GameObject> rewardButton;
    // Parts of the notice's layout that the scene fills and arranges; this
    // component only holds them for the store screens' notifications.
    engine::Ref<engine::GameObject> rewRubies;
    engine::Ref<engine::GameObject> rewCoins;
    engine::Ref<engine::GameObject> rewSkin;
    engine::Ref<engine::GameObject> rewCostume;
    engine::Ref<engine::GameObject> rewTrail;
    engine::Ref<engine::Text> rubiesAmount;
    engine::Ref<engine::Text> coinsAmount;

    void OnEnable() override;
    void OnDisable() override;

private:
    void StopGrowing();

    // The tween of the grow chain that is running, if any.
    engine::TweenHandle growing_;
};

} // namespace game
