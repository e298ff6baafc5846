/*
 * Keeps the owned ids and the equipped id of each cosmetic kind in memory, and stores the equipped
 * ids through SaveGameManager. OwnedList and EquippedSlot map a kind to its member, and the
 * methods that take a kind go through them, so an unknown kind is ignored or reads as empty or 0.
 * Changing a selection does not save it; a save has to be started separately.
 */
#include "game/profile/CosmeticsOwnership.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/profile/SaveGameManager.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace game {

std::vector<int>* CosmeticsOwnership::OwnedList(CosmeticKind kind) {
    switch (kind) {
    case CosmeticKind::Skin: return &skins_;
    case CosmeticKind::Costume: return &costumes_;
    case CosmeticKind::Trail: return &trails_;
    default: return nullptr;
    }
}

int* CosmeticsOwnership::EquippedSlot(CosmeticKind kind) {
    switch (kind) {
    case CosmeticKind::Skin: return &equippedSkin_;
    case CosmeticKind::Costume: return &equippedCostume_;
    case CosmeticKind::Trail: return &equippedTrail_;
    default: return nullptr;
    }
}

const std::vector<int>& CosmeticsOwnership::Owned(CosmeticKind kind) const {
    // Static, so the reference returned for an unknown kind stays valid after the call.
    static const std::vector<int> none;
    // The cast lets the const readers share the one switch; the list is only read through it.
    const std::vector<int>* list = const_cast<CosmeticsOwnership*>(this)->OwnedList(kind);
    return list ? *list : none;
}

bool CosmeticsOwnership::Owns(CosmeticKind kind, int id) const {
    const std::vector<int>& list = Owned(kind);
    return std::find(list.begin(), list.end(), id) != list.end();
}

int CosmeticsOwnership::Equipped(CosmeticKind kind) const {
    const int* slot = const_cast<CosmeticsOwnership*>(this)->EquippedSlot(kind);
    return slot ? *slot : 0;
}

void CosmeticsOwnership::SetOwned(CosmeticKind kind, std::vector<int> ids) {
    if (std::vector<int>* list = OwnedList(kind)) *list = std::move(ids);
}

void CosmeticsOwnership::AddOwned(CosmeticKind kind, int id) {
    // Duplicates are kept on purpose, one entry for each copy owned.
    if (std::vector<int>* list = OwnedList(kind)) list->push_back(id);
}

void CosmeticsOwnership::EnsureDefaultItems() {
    for (std::vector<int>* list : {&skins_, &costumes_, &trails_}) {
        // Added only when missing, so repeated calls change nothing: 3, 5 becomes 3, 5, 1 once.
        if (std::find(list->begin(), list->end(), 1) == list->end()) list->push_back(1);
    }
}

void CosmeticsOwnership::SetEquipped(CosmeticKind kind, int id) {
    if (int* slot = EquippedSlot(kind)) *slot = id;
}

engine::Task<void> CosmeticsOwnership::SaveEquipped() {
    SaveGameManager* store = SaveGameManager::Instance();
    if (!store) throw std::runtime_error("The equipped cosmetics were not saved: the scene has no cloud save manager.");
    co_await store->SaveData("EquippedSkin", std::to_string(equippedSkin_));
    // Each id is read when its own save starts. If this one fails, the skin is already stored and
    // the trail is not attempted.
    co_await store->SaveData("EquippedCostume", std::to_string(equippedCostume_));
    co_await store->SaveData("EquippedTrail", std::to_string(equippedTrail_));
}

engine::Task<void> CosmeticsOwnership::SaveInventory() {
    co_await SaveEquipped();
    engine::Log::Info("Inventory saved successfully.");
}

void CosmeticsOwnership::ManualSave() { engine::FireAndForget(SaveInventory(), "Saving the equipped cosmetics"); }

} // namespace game

DAYLILY_COMPONENT(game::CosmeticsOwnership) {
    d.Action("ManualSave", &game::CosmeticsOwnership::ManualSave);
}
