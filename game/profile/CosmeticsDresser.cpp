/*
 * Turns a cosmetic kind and item id into an asset from the scene's tables and puts it on the frog.
 * WearEquipped takes the id from CosmeticsOwnership on the same object, TryOn from its caller;
 * both go through Wear and then have the frog update its skins. Without a frog, neither does
 * anything.
 */
#include "game/profile/CosmeticsDresser.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/profile/CosmeticsOwnership.hpp"
#include "game/profile/CosmeticsWearer.hpp"

namespace game {

namespace {

using engine::Log;

/// The asset at `index`, or none when the scene's table is shorter.
template <typename T>
std::shared_ptr<const T> At(const std::vector<std::shared_ptr<const T>>& table, int index) {
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    if (index >= 0 && static_cast<size_t>(index) < table.size()) return table[static_cast<size_t>(index)];
    return nullptr;
}

const char* Word(CosmeticKind kind) {
    switch (kind) {
    case CosmeticKind::Costume: return "costume";
    case CosmeticKind::Trail: return "trail";
    default: return "skin";
    }
}

} // namespace

std::shared_ptr<const PlayerSprite> CosmeticsDresser::Look(CosmeticKind kind, int id) const {
    if (kind == CosmeticKind::Skin) return At(skins, id);
    if (kind == CosmeticKind::Costume) return At(costumes, id);
    return nullptr;
}

std::shared_ptr<const PlayerTrail> CosmeticsDresser::Trail(int id) const { return At(trails, id); }

void CosmeticsDresser::Wear(CosmeticKind kind, int id) {
    CosmeticsWearer* frog = player.Get();
    if (!frog) return;
    // Looked up before anything is worn, so a missing asset never reaches the frog as null. With 3
    // skins, id 2 is worn and id 3 is only logged.
    const bool found = kind == CosmeticKind::Trail ? Trail(id) != nullptr : Look(kind, id) != nullptr;
    if (!found) {
        Log::Warning("The scene has no {0} asset at index {1}; the frog keeps its {0}.", Word(kind), id);
        return;
    }
    switch (kind) {
    case CosmeticKind::Costume: frog->WearCostume(Look(kind, id)); break;
    case CosmeticKind::Trail: frog->WearTrail(Trail(id)); break;
    // Only a skin gets here: for any other kind Look finds nothing and the method has already
    // returned.
    default: frog->WearSkin(Look(kind, id)); break;
    }
}

void CosmeticsDresser::WearEquipped(CosmeticKind kind) {
    CosmeticsWearer* frog = player.Get();
    if (!frog) return;
    const CosmeticsOwnership* ownership = gameObject()->GetComponent<CosmeticsOwnership>();
    Wear(kind, ownership ? ownership->Equipped(kind) : 0);
    frog->UpdateSkins();
}

void CosmeticsDresser::TryOn(CosmeticKind kind, int id) {
    CosmeticsWearer* frog = player.Get();
    if (!frog) return;
    Wear(kind, id);
    if (kind != CosmeticKind::Trail) frog->RestartSmoke();
    frog->UpdateSkins();
}

} // namespace game

DAYLILY_COMPONENT(game::CosmeticsDresser) {
    using D = game::CosmeticsDresser;
    d.Field("player", &D::player);
    d.Field("skins", &D::skins);
    d.Field("costumes", &D::costumes);
    d.Field("trails", &D::trails);
}
