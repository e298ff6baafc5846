#pragma once
// An endless backdrop from a few tiles: each frame every tile that has fallen
// more than `spillOverAmount` behind the frog (its x + `backgroundWidth`
// left of frog x - `spillOverAmount`) moves to one width beyond the furthest
// tile, keeping its y and z. Tiles are handled in list order, so one moved in
// this frame is already the furthest for the next.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

#include <vector>

namespace game {

class RepeatBackground : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::GameObject> player;
    std::vector<engine::Ref<engine::GameObject>> backgrounds;
    float backgroundWidth = 0.0f;
    float spillOverAmount = 1.0f;

    void Update() override;
};

} // namespace game
