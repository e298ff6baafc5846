/*
 * Runs a three-step grow chain on showing and resets the three scales on hiding. Each step's
 * completion callback starts the next one, and growing_ holds the handle of the current step, so
 * StopGrowing can end the chain wherever it stands. With both references set the whole chain takes
 * 0.5 + 0.25 + 0.2 = 0.95 seconds.
 */
#include "game/ui/LevelUpNotification.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/tween/Tweens.hpp"

namespace game {

namespace {
const engine::Vec3 kFull{1.0f, 1.0f, 1.0f};
// Only the height is zero, so the panel and the reward group unfold vertically, while the button
// grows in every direction from kNothing.
const engine::Vec3 kFlat{1.0f, 0.0f, 1.0f};
const engine::Vec3 kNothing{0.0f, 0.0f, 0.0f};
} // namespace

void LevelUpNotification::OnEnable() {
    StopGrowing();
    // The callbacks run later, so they hold a Ref and test it rather than use a bare `this`.
    engine::Ref<LevelUpNotification> self(this);
    growing_ = engine::Tweens::Scale(*gameObject(), kFull, 0.5f).OnComplete([self] {
        // Without a reward group the chain ends here, and the button is not grown either.
        if (!self || !self->rewardGroupContainer) return;
        self->growing_ = engine::Tweens::Scale(*self->rewardGroupContainer, kFull, 0.25f)
                             .SetEase(engine::Ease::OutSine)
                             .OnComplete([self] {
                                 if (!self || !self->rewardButton) return;
                                 self->growing_ = engine::Tweens::Scale(*self->rewardButton, kFull, 0.2f);
                             });
    });
}

void LevelUpNotification::OnDisable() {
    // A chain still growing would undo the flattening and leave the next
    // showing with nothing to grow.
    StopGrowing();
    // An object about to be destroyed gets no new tweens.
    if (gameObject()->IsDestroyQueued()) return;
    engine::Tweens::Scale(*gameObject(), kFlat, 0.0f);
    if (rewardGroupContainer) engine::Tweens::Scale(*rewardGroupContainer, kFlat, 0.0f);
    if (rewardButton) engine::Tweens::Scale(*rewardButton, kNothing, 0.0f);
}

void LevelUpNotification::StopGrowing() {
    growing_.Kill();
    growing_ = {};
}

} // namespace game

DAYLILY_COMPONENT(game::LevelUpNotification) {
    d.Field("rewardGroupContainer", &game::LevelUpNotification::rewardGroupContainer);
    d.Field("rewardButton", &game::LevelUpNotification::rewardButton);
    d.Field("rewRubies", &game::LevelUpNotification::rewRubies);
    d.Field("rewCoins", &game::LevelUpNotification::rewCoins);
    d.Field("rewSkin", &game::LevelUpNotification::rewSkin);
    d.Field("rewCostume", &game::LevelUpNotification::rewCostume);
    d.Field("rewTrail", &game::LevelUpNotification::rewTrail);
    d.Field("rubiesAmount", &game::LevelUpNotification::rubiesAmount);
    d.Field("coinsAmount", &game::LevelUpNotification::coinsAmount);
}
