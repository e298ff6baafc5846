#pragma once
// The player's decorations, beside the profile hub on its object: the copies
// owned and those placed in the home room, the decoration bar that offers the
// free ones, the stored usage counts ("UsedDecorations") and the one-time
// potted-plant gift. The counts change only through the methods below.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {

class DecorationStock : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    // ---- Scene references ---------------------------------------------------
    /// Element i is the bar button of decoration i + 1, with its count at "Image_Amount/Text_Amount".
    std::vector<engine::Ref<engine::GameObject>> DecorationsButtons;
    /// The potted-plant gift's popup.
    engine::Ref<engine::GameObject> pottedPlantPopup;

    /// Decoration id to owned copies.
    const std::map<int, int>& Owned() const { return owned_; }
    /// Decoration id to copies placed in the home room; no entry at 0.
    const std::map<int, int>& Used() const { return used_; }
    /// Owned minus used copies; a missing entry counts 0.
    int AvailableDecorations(int decorationId) const;

    /// The owned copies as the economy inventory holds them.
    void SetOwned(std::map<int, int> owned) { owned_ = std::move(owned); }
    /// `amount` more copies owned (a purchase); the bar is not refreshed.
    void AddOwned(int decorationId, int amount) { owned_[decorationId] += amount; }
    /// The placed copies as the room's layout counts them; the bar is not refreshed.
    void SetUsed(std::map<int, int> used) { used_ = std::move(used); }
    /// Takes one free copy for a placement.
    void UseDecoration(int decorationId);
    /// Gives one placed copy back.
    void ReturnDecoration(int decorationId);
    /// Shows the bar buttons of the decorations with free copies and their counts.
    void RefreshDecorativeItems();

    /// Reads "UsedDecorations" (missing or unreadable: the counts stay).
    engine::Task<void> LoadUsedDecorations();
    /// Stores "UsedDecorations"; an error reaches the caller.
    engine::Task<void> SaveUsedDecorations();
    /// Starts SaveUsedDecorations without waiting.
    void SaveUsedDecorationsOnExit();

    /// The one-time potted-plant gift, started without waiting.
    void CheckPottedPlantCollected();
    /// Grants one decoration and marks the gift as granted (logged, never raises).
    engine::Task<void> GiveDecoration(int decorationId, std::string decorationIdName);
    /// Marks the gift as granted on this device.
    void PottedPlantCollected();

private:
    engine::Task<void> PottedPlantGift();

    std::map<int, int> owned_;
    std::map<int, int> used_;
    /// "UsedDecorations" could not be read in this scene (absent is not failed).
    bool usedDecorationsLoadFailed_ = false;
};

} // namespace game
