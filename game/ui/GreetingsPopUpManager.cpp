/*
 * Adds up frame time and switches the popup object on once, when the sum passes the delay. Awake
 * loads the stored number first, because Update compares it with the scene's number on every
 * frame. DisablePopup sets the two numbers equal in memory and in the preferences, so Update does
 * nothing from then on and the next Awake removes the object.
 */
#include "game/ui/GreetingsPopUpManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/util/PlayerPrefs.hpp"

namespace game {

namespace {
constexpr const char* kPrefKey = "current_number";
constexpr float kShowAfterSeconds = 2.0f;
} // namespace

void GreetingsPopUpManager::Awake() {
    current_number = engine::PlayerPrefs::GetInt(kPrefKey, 0);
    delay_ = 0.0f;
    hasActivatedBefore_ = false;
    // With nothing stored the number reads 0, so a scene whose target_number is 0 counts as
    // already greeted.
    if (current_number == target_number) engine::Destroy(gameObject());
}

void GreetingsPopUpManager::Update() {
    if (current_number == target_number) return;
    delay_ += engine::Time::deltaTime();
    if (delay_ <= kShowAfterSeconds || hasActivatedBefore_) return;
    engine::Log::Info("Popup should activate now");
    if (!popUp) {
        engine::Log::Warning("Greeting popup object is not assigned.");
        // Returning before the flag is set makes the next frame try again.
        return;
    }
    popUp->SetActive(true);
    hasActivatedBefore_ = true;
}

void GreetingsPopUpManager::DisablePopup() {
    engine::Log::Info("Greeting popup dismissed.");
    if (animatorPopup) animatorPopup->Play("GreetingsAway");
    else engine::Log::Warning("Greeting popup animator is not assigned.");
    current_number = target_number;
    engine::PlayerPrefs::SetInt(kPrefKey, current_number);
    engine::PlayerPrefs::Save();
}

} // namespace game

DAYLILY_COMPONENT(game::GreetingsPopUpManager) {
    d.Field("animatorPopup", &game::GreetingsPopUpManager::animatorPopup);
    d.Field("popUp", &game::GreetingsPopUpManager::popUp);
    d.Field("target_number", &game::GreetingsPopUpManager::target_number);
    d.Action("DisablePopup", &game::GreetingsPopUpManager::DisablePopup);
}
