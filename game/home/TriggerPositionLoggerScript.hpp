#pragma once
// The exit of the frog's home. Every physics step the frog spends in this
// trigger zone it hides the tutorial, closes the way back into the home, has
// ghost recording and playback start (once per run, the frog sees to that)
// and shuts the home door; the run itself starts on the first such step only.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace game {

class MetaManager;
class SessionHandler;

class TriggerPositionLoggerScript : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::GameObject> tutorialDisplay;
    /// A collider object that closes the way back into the home.
    engine::Ref<engine::GameObject> colliderForPlayerHome;
    engine::Ref<MetaManager> metaManager;
    engine::Ref<SessionHandler> sessionHandler;

    void OnTriggerStay(engine::Collider& other) override;
};

} // namespace game
