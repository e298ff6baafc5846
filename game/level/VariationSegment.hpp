#pragma once
// Inside a segment template: a set of alternative child objects of which one is
// switched on when the segment starts. The pick draws from the shared generator
// without seeding it, so it follows the spawner's draws for the latest segment.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

#include <string>
#include <vector>

namespace game {

class VariationSegment : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The alternative variants (children of the segment); missing entries are skipped.
    std::vector<engine::Ref<engine::GameObject>> prefabs;

    /// Switches every variant off and one drawn variant on.
    void ActivateRandomPrefab();

    void Start() override { ActivateRandomPrefab(); }
};

} // namespace game
