#pragma once
// What a decoration is on the home grid: its footprint in cells, how it is
// placed (its type), the texts shown while it is dragged, its id in the
// decoration stock, and how a tap flips it (mirrored sprite, or the next of its
// child variants). Sits on every decoration template and so on every copy.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <string>
#include <vector>

namespace game {

/// How an item stands on the grid: a floating one hangs anywhere inside the
/// room, a solid one needs something under it, a platform carries solid ones.
enum class ItemType { Floating = 0, Solid = 1, Platform = 2 };
/// The template's kind of furniture; no placement rule reads it.
enum class ItemCategory { Chair = 0, Table = 1, Misc = 2, Unassigned = 3 };

class Iteminfo : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    int width = 1;
    int height = 1;
    std::string item_name = "Error: name missing";
    std::string item_description = "Error: description missing";
    /// The decoration's id in the stock (the bar button of the same id places it).
    int itemId = 0;
    ItemType itemType = ItemType::Solid;
    ItemCategory itemCategory = ItemCategory::Unassigned;
    /// A flip shows the next child variant instead of mirroring the sprite.
    bool SetCustomFlip = false;

    /// Found when the item is created.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    /// The direct children, in order, filled when the item is created.
    std::vector<engine::Ref<engine::GameObject>> childObjects;

    void Awake() override;

    /// Mirrors the sprite, or with SetCustomFlip and more than one child shows the next variant.
    void FlipItem();
    /// Deactivates the first active child and activates the next (wrapping);
    /// with none active, activates the first.
    void ToggleActiveChild();
    /// Position in childObjects of the first active child; none when no child is active.
    int ActiveChildIndex() const;
};

} // namespace game
