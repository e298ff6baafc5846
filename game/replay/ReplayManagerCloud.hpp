#pragma once
// Keeps the other players' ghosts of the current map and starts them together
// with the player's run. For now: the start signal.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <string>

namespace game {

class ReplayManagerCloud : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The registered manager: the first created that still exists; null when none.
    static ReplayManagerCloud* Instance() { return instance_.Get(); }

    /// Starts playback of every loaded ghost, in step with the player.
    void StartReplays();

    void Awake() override;

private:
    static inline engine::Ref<ReplayManagerCloud> instance_;
};

} // namespace game
