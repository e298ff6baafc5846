#pragma once
// The loading overlay that covers start-up and the loading of ghosts. It lives
// for the whole process: the first one becomes the instance and keeps its
// object across scene reloads, so an overlay shown before a reload stays up
// until someone hides it. The copy that each reloaded scene brings removes
// itself.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/render/Animator.hpp"

namespace game {

class LoadingScreenManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The process's loading screen manager; null before the first one is created.
    static LoadingScreenManager* Instance() { return instance_.Get(); }

    /// The overlay shown and hidden as a whole.
    engine::Ref<engine::GameObject> loadingScreen;
    /// The lily-pad transition that uncovers the game once loading is done.
    engine::Ref<engine::Animator> lilypadTransition;

    /// Shows the overlay.
    void ShowLoadingScreen();
    /// Hides the overlay, then plays "Lilypad_Disappear" on the transition
    /// (also when the overlay was already hidden).
    void HideLoadingScreen();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LoadingScreenManager> instance_;
};

} // namespace game
