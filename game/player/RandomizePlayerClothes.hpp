#pragma once
// Dresses the frog in a random skin, costume and trail (bound to a control in
// the scene). The picks come from the shared generator without seeding it.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/cosmetics/PlayerSprite.hpp"
#include "game/cosmetics/PlayerTrail.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class RandomizePlayerClothes : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<PlayerMovement> player;
    std::vector<std::shared_ptr<const PlayerSprite>> rdskin;
    std::vector<std::shared_ptr<const PlayerSprite>> rdcostume;
    std::vector<std::shared_ptr<const PlayerTrail>> rdtrail;

    /// One uniform pick from each list (skin, costume, trail, in that order;
    /// an empty list keeps what is equipped), then the frog's UpdateSkins.
    void RandomizeSkin();

};

} // namespace game
