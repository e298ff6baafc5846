#include "game/store/StoreManager.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(game::StoreManager) {
    using S = game::StoreManager;
    d.Field("header_highlght", &S::header_highlght);
}
