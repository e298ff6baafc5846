#pragma once
// The menu's statistics panel, beside the profile hub on its object: two
// columns of the player's counts, filled from a copy of them.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"
#include "game/profile/PlayerStatistics.hpp"

namespace game {

class StatisticsPanel : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    // ---- Scene references ---------------------------------------------------
    engine::Ref<engine::Text> StatsWindowLeftTexts;
    engine::Ref<engine::Text> StatsWindowRightTexts;

    /// Both columns from `statistics`; the "None" costume is not counted.
    void Show(const PlayerStatistics& statistics);
};

} // namespace game
