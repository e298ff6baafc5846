/*
 * Prepares a decoration when it is created and carries out its flips. Awake gathers the sprite
 * renderer and the child variants, which the flip methods rely on afterwards. Which variant is
 * showing is not stored anywhere: it is read from the children's active flags each time.
 */
#include "game/home/Iteminfo.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/EnumNames.hpp"
#include "engine/core/Log.hpp"

DAYLILY_ENUM_NAMES(game::ItemType, {"Floating", game::ItemType::Floating}, {"Solid", game::ItemType::Solid},
                   {"Platform", game::ItemType::Platform})
DAYLILY_ENUM_NAMES(game::ItemCategory, {"Chair", game::ItemCategory::Chair}, {"Table", game::ItemCategory::Table},
                   {"Misc", game::ItemCategory::Misc}, {"Unassigned", game::ItemCategory::Unassigned})

namespace game {

void Iteminfo::Awake() {
    spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer) engine::Log::Error("Item {0} has no SpriteRenderer.", gameObject()->name());
    childObjects.clear();
    for (const auto& child : gameObject()->children()) childObjects.emplace_back(child.get());
}

void Iteminfo::FlipItem() {
    // With a single child there is no other variant to show, so the sprite is mirrored even when
    // SetCustomFlip is set.
    if (SetCustomFlip && childObjects.size() > 1) {
        ToggleActiveChild();
        return;
    }
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetFlipX(!sprite->flipX());
}

void Iteminfo::ToggleActiveChild() {
    if (childObjects.empty()) return;
    const int active = ActiveChildIndex();
    if (active < 0) {
        if (engine::GameObject* first = childObjects.front().Get()) first->SetActive(true);
        return;
    }
    // Wraps at the end: with three variants and index 2 active, (2 + 1) % 3 gives 0. The active
    // child needs no null test, because ActiveChildIndex only returns children that exist.
    const size_t next = (static_cast<size_t>(active) + 1) % childObjects.size();
    childObjects[static_cast<size_t>(active)]->SetActive(false);
    if (engine::GameObject* child = childObjects[next].Get()) child->SetActive(true);
}

int Iteminfo::ActiveChildIndex() const {
    for (size_t i = 0; i < childObjects.size(); ++i) {
        const engine::GameObject* child = childObjects[i].Get();
        // Reads the child's own flag, so the chosen variant is still found while a parent is
        // inactive.
        if (child && child->activeSelf()) return static_cast<int>(i);
    }
    return -1;
}

} // namespace game

DAYLILY_COMPONENT(game::Iteminfo) {
    using I = game::Iteminfo;
    d.Field("width", &I::width);
    d.Field("height", &I::height);
    d.Field("item_name", &I::item_name);
    d.Field("item_description", &I::item_description);
    d.Field("itemId", &I::itemId);
    d.Field("itemType", &I::itemType);
    d.Field("itemCategory", &I::itemCategory);
    d.Field("SetCustomFlip", &I::SetCustomFlip);
    d.Action("FlipItem", &I::FlipItem);
    d.Action("ToggleActiveChild", &I::ToggleActiveChild);
}
