/*
 * Tracks how many of each decoration are owned and how many are in use; the difference decides
 * which buttons show and with what number. UseDecoration and ReturnDecoration change the usage in
 * memory, and SaveUsedDecorations writes it under the key that LoadUsedDecorations reads. The load
 * has to come first, because its outcome decides whether a save is allowed. The potted plant is a
 * gift guarded twice, by a device flag and by a look into the inventory.
 */
#include "game/profile/DecorationStock.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/cosmetics/CosmeticsCatalog.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/profile/InventoryReader.hpp"
#include "game/profile/SaveGameManager.hpp"
#include "services/Services.hpp"
#include "services/economy/EconomyException.hpp"

#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>

namespace game {

namespace {

using engine::Log;

constexpr int kLoadAttempts = 3;
constexpr int kLoadDelayMilliseconds = 1000;
constexpr const char* kGiftFlag = "PottedPlantCollected";

// Looks the id up with find, so asking for an unknown decoration adds no entry of 0 to the map.
int CountIn(const std::map<int, int>& counts, int id) {
    auto it = counts.find(id);
    return it == counts.end() ? 0 : it->second;
}

/// The stored usage list as counts; none when the text is not such a list.
std::optional<std::map<int, int>> ParseUsage(const std::string& text) {
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so fails the next test.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("usageList") || !doc["usageList"].is_array()) return std::nullopt;
    std::map<int, int> used;
    for (const nlohmann::json& entry : doc["usageList"]) {
        // One malformed entry rejects the whole list, so a partly read usage is never returned.
        if (!entry.is_object()) return std::nullopt;
        auto id = entry.find("decorationId");
        auto count = entry.find("usedCount");
        if (id == entry.end() || count == entry.end() || !id->is_number_integer() || !count->is_number_integer()) {
            return std::nullopt;
        }
        // A later entry of the same id replaces an earlier one.
        used[id->get<int>()] = count->get<int>();
    }
    return used;
}

} // namespace

// Can be negative: 2 owned and 3 used give -1. For that reason the callers test for 0 or less, not
// for 0 alone.
int DecorationStock::AvailableDecorations(int decorationId) const {
    return CountIn(owned_, decorationId) - CountIn(used_, decorationId);
}

void DecorationStock::RefreshDecorativeItems() {
    Log::Info("OwnedDecorations contents:");
    for (const auto& [id, count] : owned_) Log::Info("Decoration ID: {0}, Count: {1}", id, count);
    for (size_t i = 0; i < DecorationsButtons.size(); ++i) {
        engine::GameObject* button = DecorationsButtons[i].Get();
        if (!button) continue;
        // Buttons are matched by position and decoration ids start at 1, so the button at index 0
        // stands for decoration 1. Reordering the list would change what each button offers.
        int available = AvailableDecorations(static_cast<int>(i) + 1);
        if (available <= 0) {
            button->SetActive(false);
            continue;
        }
        button->SetActive(true);
        if (engine::GameObject* amount = button->FindChild("Image_Amount/Text_Amount")) {
            if (auto* text = amount->GetComponent<engine::Text>()) text->text = std::to_string(available);
        }
    }
}

void DecorationStock::UseDecoration(int decorationId) {
    if (AvailableDecorations(decorationId) <= 0) {
        Log::Warning("No decoration available to use.");
        return;
    }
    ++used_[decorationId];
    RefreshDecorativeItems();
}

void DecorationStock::ReturnDecoration(int decorationId) {
    auto it = used_.find(decorationId);
    if (it != used_.end() && it->second > 0) {
        // The new count is copied out because the entry may be erased before it is logged. An
        // entry that falls from 1 to 0 is removed, so the saved list carries no zero for it.
        int left = --it->second;
        if (left == 0) used_.erase(it);
        Log::Info("Returned decoration {0}. New used count: {1}", decorationId, left);
    } else {
        Log::Warning("No used decoration found for ID {0} to return.", decorationId);
    }
    RefreshDecorativeItems();
}

engine::Task<void> DecorationStock::LoadUsedDecorations() {
    SaveGameManager* store = SaveGameManager::Instance();
    if (!store) {
        // Without a manager the stored usage is unknown, so this counts as a failed load and
        // blocks later saves.
        usedDecorationsLoadFailed_ = true;
        co_return;
    }
    CloudLoadResult<std::string> result =
        co_await store->LoadDataWithRetryChecked("UsedDecorations", kLoadAttempts, kLoadDelayMilliseconds);
    usedDecorationsLoadFailed_ = result.IsFailed();
    // A missing or empty value is not a failure: used_ stays as it is, and saving remains allowed.
    if (!result.IsPresent() || result.value.empty()) co_return;
    std::optional<std::map<int, int>> used = ParseUsage(result.value);
    if (!used) {
        Log::Warning("The stored UsedDecorations could not be read; every decoration counts as unused.");
        co_return;
    }
    used_ = std::move(*used);
}

engine::Task<void> DecorationStock::SaveUsedDecorations() {
    // One use of decoration 2 gives {"usageList":[{"decorationId":2,"usedCount":1}]}, the shape
    // ParseUsage expects.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [id, count] : used_) list.push_back({{"decorationId", id}, {"usedCount", count}});
    const std::string json = nlohmann::ordered_json{{"usageList", std::move(list)}}.dump();
    Log::Info("Saving UsedDecorations: " + json);
    // Counts built on a usage that never loaded would replace the stored ones.
    if (usedDecorationsLoadFailed_) {
        Log::Error("UsedDecorations could not be loaded in this scene, so it is not saved over.");
        throw std::runtime_error("UsedDecorations was not saved: it could not be loaded.");
    }
    SaveGameManager* store = SaveGameManager::Instance();
    if (!store) throw std::runtime_error("UsedDecorations was not saved: the scene has no cloud save manager.");
    co_await store->SaveData("UsedDecorations", json);
}

void DecorationStock::SaveUsedDecorationsOnExit() {
    // This method returns nothing and cannot await the save, so the task runs on by itself under
    // the given label.
    engine::FireAndForget(SaveUsedDecorations(), "Saving the decoration usage");
}

void DecorationStock::CheckPottedPlantCollected() {
    engine::FireAndForget(PottedPlantGift(), "The potted-plant gift");
}

// Runs through three stages: the device flag ends it at once, an item already held sets the flag,
// and only then is the plant granted.
engine::Task<void> DecorationStock::PottedPlantGift() {
    engine::GameObject* popup = pottedPlantPopup.Get();
    if (engine::PlayerPrefs::GetInt(kGiftFlag, 0) == 1) {
        if (popup) popup->SetActive(false);
        co_return;
    }
    if (popup) popup->SetActive(true);
    const std::string giftId = *CosmeticsCatalog::EconomyId(CosmeticKind::Decoration, CosmeticsCatalog::PottedPlantId);
    // A grant whose answer was lost is held all the same; the grant names its
    // instance after the item, so the inventory tells whether it arrived.
    try {
        // The flag lives on the device, so it may be missing although the plant was granted. The
        // inventory is asked before a grant is sent.
        std::vector<services::PlayersInventoryItem> held = co_await InventoryReader::ReadAll();
        for (const services::PlayersInventoryItem& item : held) {
            if (item.PlayersInventoryItemId == giftId) {
                Log::Info("The potted plant was granted before; it is not granted again.");
                // Setting the flag lets the next check stop at the preference without reading the
                // inventory.
                PottedPlantCollected();
                co_return;
            }
        }
    } catch (const std::exception& e) {
        Log::Error("Could not tell whether the potted plant was granted, so it is not granted now: {0}", e.what());
        // The flag stays unset, so a later check tries again.
        co_return;
    }
    co_await GiveDecoration(CosmeticsCatalog::PottedPlantId, giftId);
}

// Passes the same name as item and as instance id. PottedPlantGift relies on this when it compares
// held instance ids with giftId.
engine::Task<void> DecorationStock::GiveDecoration(int decorationId, std::string decorationIdName) {
    try {
        services::PlayersInventoryItem granted =
            co_await services::Services::Suite().Economy().AddInventoryItem(decorationIdName, decorationIdName);
        Log::Info("Granted decoration {0} to player's inventory with instance ID: {1}", decorationId,
                  granted.PlayersInventoryItemId);
        // Reached after the grant has succeeded. The count is raised here so that the button can
        // show the new decoration without another inventory read.
        ++owned_[decorationId];
        PottedPlantCollected();
        RefreshDecorativeItems();
    } catch (const services::EconomyException& e) {
        // Errors end here and leave both the count and the flag untouched, so the gift can be
        // tried again.
        Log::Error("Economy error while granting decoration {0}: {1}", decorationId, services::ToString(e.Reason()));
    } catch (const std::exception& e) {
        Log::Error("Error while granting decoration {0}: {1}", decorationId, e.what());
    }
}

void DecorationStock::PottedPlantCollected() {
    engine::PlayerPrefs::SetInt(kGiftFlag, 1);
    // Saved at once, so the flag does not wait for some later save of the preferences.
    engine::PlayerPrefs::Save();
}

} // namespace game

DAYLILY_COMPONENT(game::DecorationStock) {
    using D = game::DecorationStock;
    d.Field("DecorationsButtons", &D::DecorationsButtons);
    d.Field("pottedPlantPopup", &D::pottedPlantPopup);
    d.Action("SaveUsedDecorationsOnExit", &D::SaveUsedDecorationsOnExit);
    d.Action("PottedPlantCollected", &D::PottedPlantCollected);
}
