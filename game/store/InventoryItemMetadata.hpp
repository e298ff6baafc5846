#pragma once
// Marks a store button with the economy item id it sells, so the store finds
// its buttons by item id after a purchase.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <string>

namespace game {

class InventoryItemMetadata : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    std::string ItemId;
};

} // namespace game
