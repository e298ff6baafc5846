#pragma once
// Named animation states played by name. A state shows a list of sprite
// frames at frameRate on the object's SpriteDisplay (sprite renderer or UI
// image) and may move the object with transform curves (seconds from the
// state's start). A state lasts `length` seconds (0: frames / frameRate).
//
// When a state reaches its end: a looping state starts over (its end event is
// sent at every loop); another state holds its last frame and stops. The end
// sends, in order: onStateEnd(stateName), the handlers added for the state's
// endEvent, then the content action named endEvent on every component of the
// object that registered one (ComponentRegistry::SendAction), as a scene binds
// "RestartAfterAnimation". A handler may play another state.

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/util/Curve.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation };

/// A curve driving one local transform value of the object or of a child (by path).
struct AnimationTrack {
    std::string target; // child path; empty: the animator's own object
    AnimatedProperty property = AnimatedProperty::PositionX;
    Curve curve;
};

struct AnimatorState {
    std::string name;
    std::vector<std::shared_ptr<const Sprite>> frames;
    float frameRate = 12.0f;
    float length = 0.0f; // seconds; 0: frames / frameRate
    bool loop = false;
    std::string endEvent; // sent at the end; empty: none
    std::vector<AnimationTrack> tracks;

    /// The state's length in seconds.
    float Duration() const;
};

class Animator : public Component {
public:
    /// Adds or replaces the state of the same name.
    void AddState(AnimatorState state);
    const AnimatorState* FindState(const std::string& name) const;
    bool HasState(const std::string& name) const { return FindState(name) != nullptr; }
    const std::vector<AnimatorState>& states() const { return states_; }

    /// The state played when the animator starts (empty: none).
    const std::string& defaultState() const { return defaultState_; }
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

    /// Plays the state from its start (again, when it is the current one). An
    /// unknown name logs a warning and changes nothing.
    void Play(const std::string& stateName);
    /// Empty when no state has been played.
    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    /// Time in the current state over its length; a looping state counts up past 1
    /// (the whole part is the number of loops done). Held at 1 once a state ends.
    float normalizedTime() const;
    /// True once a non-looping current state has reached its end.
    bool finished() const { return finished_; }

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    /// Called at each end of a state with the state's name.
    std::function<void(const std::string&)> onStateEnd;
    /// Runs `handler` whenever a state sends the event `eventName`.
    void AddEventHandler(const std::string& eventName, std::function<void()> handler);
    void RemoveEventHandlers(const std::string& eventName) { handlers_.erase(eventName); }

    /// Advances the current state by dt seconds (the component does it each frame).
    void Advance(float dt);

    void Start() override;
    void Update() override;
    DAYLILY_REGISTERED_TYPE_NAME

private:
    DAYLILY_CONTENT_ACCESS
    void Apply();
    void SendEnd(const AnimatorState& state);

    std::vector<AnimatorState> states_;
    std::string defaultState_;
    std::string current_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    bool finished_ = false;
    std::map<std::string, std::vector<std::function<void()>>> handlers_;
};

} // namespace engine
