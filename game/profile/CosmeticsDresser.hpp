#pragma once
// Dresses the frog in cosmetics, beside the profile hub on its object: the
// frog to dress and what it can wear, by item id. The equipped selection is
// CosmeticsOwnership's, on the same object; trying an item on wears it
// without changing the selection.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/cosmetics/CosmeticsCatalog.hpp"
#include "game/cosmetics/PlayerSprite.hpp"
#include "game/cosmetics/PlayerTrail.hpp"

#include <memory>
#include <vector>

namespace game {

class CosmeticsWearer;

class CosmeticsDresser : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    // ---- Scene references ---------------------------------------------------
    /// The frog that wears the selection.
    engine::Ref<CosmeticsWearer> player;
    /// What the frog wears, indexed by item id; index 0 is worn while nothing is saved.
    std::vector<std::shared_ptr<const PlayerSprite>> skins;
    std::vector<std::shared_ptr<const PlayerSprite>> costumes;
    std::vector<std::shared_ptr<const PlayerTrail>> trails;

    /// Dresses the frog in the equipped item of a kind (index 0 of the asset
    /// table while nothing is saved); an id past the table is logged and the
    /// frog keeps what it wears.
    void WearEquipped(CosmeticKind kind);
    /// The frog wears item `id` of a kind at once, with the change-of-clothes
    /// smoke for a skin or a costume; the selection stays as it is.
    void TryOn(CosmeticKind kind, int id);
    /// The frog's asset of a kind at `id`; none past the table.
    std::shared_ptr<const PlayerSprite> Look(CosmeticKind kind, int id) const;
    std::shared_ptr<const PlayerTrail> Trail(int id) const;

private:
    void Wear(CosmeticKind kind, int id);
};

} // namespace game
