/*
 * Turns slider positions into table values and back, and applies them to the player, the ghost
 * material, the labels and the preferences. Awake looks up the stored values' positions, runs both
 * change handlers once by hand and only then attaches them to the sliders; from there each slider
 * move goes through the same handlers. Closing hides the exit button and slides the panel out, and
 * the next enable shows the button again.
 */
#include "game/settings/SettingsBehavior.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/util/Mathf.hpp"
#include "engine/util/PlayerPrefs.hpp"

#include <string>

namespace game {

using engine::PlayerPrefs;

namespace {

// The position whose value equals `value` exactly; `fallback` when none does.
template <size_t N>
int PositionOf(const std::array<float, N>& table, float value, int fallback) {
    // Exact float comparison is enough for values that were written from this same table; a value
    // from elsewhere gives the fallback.
    for (size_t i = 0; i < N; ++i)
        if (table[i] == value) return static_cast<int>(i);
    return fallback;
}

template <size_t N>
bool InTable(const std::array<float, N>&, int position) {
    return position >= 0 && position < static_cast<int>(N);
}

} // namespace

void SettingsBehavior::Awake() {
    // A stored 2.5 is found at position 5 and an absent key reads as 1.0, position 1. The fallback
    // 1 is also the position of 1.0, so an unknown value and a missing one end alike.
    const int dragPosition = PositionOf(kDragDistances, PlayerPrefs::GetFloat(kDragDistanceKey, 1.0f), 1);
    const int maskPosition = PositionOf(kMaskRadii, PlayerPrefs::GetFloat(kMaskRadiusKey, 0.0f), 0);

    // The handlers are not attached yet, so only the runs below write anything.
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(static_cast<float>(dragPosition));
    if (engine::Slider* s = hightlightRadius.Get()) s->SetValueWithoutNotify(static_cast<float>(maskPosition));
    // The position is read back from the slider, so the handler works with what the slider really
    // holds. Without a slider the looked-up position is used, and the stored distance still
    // reaches the player.
    OnDragDistanceChanged(slider ? slider->value() : static_cast<float>(dragPosition));
    OnMaskRadiusChanged(hightlightRadius ? hightlightRadius->value() : static_cast<float>(maskPosition));

    if (engine::Slider* s = slider.Get())
        dragListener_ = s->onValueChanged.AddListener([this](float v) { OnDragDistanceChanged(v); });
    if (engine::Slider* s = hightlightRadius.Get())
        maskListener_ = s->onValueChanged.AddListener([this](float v) { OnMaskRadiusChanged(v); });
}

// Undoes the hiding done by TurnSettingsOff, so a reopened panel can be closed again.
void SettingsBehavior::OnEnable() {
    if (exitbutton) exitbutton->gameObject()->SetActive(true);
}

void SettingsBehavior::OnDestroy() {
    // The sliders may outlive this component for the rest of the frame.
    if (engine::Slider* s = slider.Get()) s->onValueChanged.RemoveListener(dragListener_);
    if (engine::Slider* s = hightlightRadius.Get()) s->onValueChanged.RemoveListener(maskListener_);
}

void SettingsBehavior::OnDragDistanceChanged(float value) {
    const int position = engine::Mathf::RoundToInt(value);
    // A position outside the table changes neither the player, the label nor the stored value.
    if (InTable(kDragDistances, position)) {
        const float distance = kDragDistances[static_cast<size_t>(position)];
        if (PlayerMovement* player = playermovement.Get()) player->maxDragDistance = distance;
        if (engine::Text* label = dragSensValueTxt.Get()) label->text = std::to_string(position);
        PlayerPrefs::SetFloat(kDragDistanceKey, distance);
    }
    PlayerPrefs::Save();
}

void SettingsBehavior::OnMaskRadiusChanged(float value) {
    const int position = engine::Mathf::RoundToInt(value);
    if (engine::Text* label = highRadiusValueTxt.Get()) label->text = position == 0 ? "Off" : std::to_string(position);
    if (InTable(kMaskRadii, position)) {
        const float radius = kMaskRadii[static_cast<size_t>(position)];
        if (ghostMaterial) ghostMaterial->SetFloat("_MaskRadius", radius);
        PlayerPrefs::SetFloat(kMaskRadiusKey, radius);
    }
    PlayerPrefs::Save();
}

void SettingsBehavior::TurnSettingsOff(engine::GameObject* settingspanel) {
    if (exitbutton) exitbutton->gameObject()->SetActive(false);
    if (!settingspanel) return;
    // An earlier slide is stopped first, so two tweens never move the panel at once.
    slideOut_.Kill();
    engine::Ref<engine::GameObject> panel(settingspanel);
    // The callback holds its own reference and tests it, because the panel may be destroyed before
    // the 0.25 s are over.
    slideOut_ = engine::Tweens::LocalMoveX(*settingspanel, -800.0f, 0.25f)
                    .SetEase(engine::Ease::InSine)
                    .OnComplete([panel] {
                        if (panel) panel->SetActive(false);
                    });
}

} // namespace game

DAYLILY_COMPONENT(game::SettingsBehavior) {
    d.Field("slider", &game::SettingsBehavior::slider);
    d.Field("hightlightRadius", &game::SettingsBehavior::hightlightRadius);
    d.Field("playermovement", &game::SettingsBehavior::playermovement);
    d.Field("dragSensValueTxt", &game::SettingsBehavior::dragSensValueTxt);
    d.Field("highRadiusValueTxt", &game::SettingsBehavior::highRadiusValueTxt);
    d.Field("exitbutton", &game::SettingsBehavior::exitbutton);
    d.Field("ghostMaterial", &game::SettingsBehavior::ghostMaterial);
    // The registered name is that of the public method, but the action bound is the variant
    // without a parameter, which closes this component's own object.
    d.Action("TurnSettingsOff", &game::SettingsBehavior::TurnSettingsOffSelf);
}
