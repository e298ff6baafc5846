/*
 * Registers the trail record's fields for loading from asset files. The quoted names must match
 * the keys in those files, so renaming one means changing the assets too.
 */
#include "game/cosmetics/PlayerTrail.hpp"

#include "engine/content/Assets.hpp"

// An asset record: {"type": "PlayerTrail", "Id": 2, "trailBaseMaterial": "Customization/Trails/trail_fire", ...}
DAYLILY_ASSET_RECORD(game::PlayerTrail) {
    d.Field("Id", &game::PlayerTrail::Id);
    d.Field("trailBaseMaterial", &game::PlayerTrail::trailBaseMaterial);
    d.Field("isUsingParticles", &game::PlayerTrail::isUsingParticles);
    d.Field("xSize", &game::PlayerTrail::xSize);
    d.Field("ySize", &game::PlayerTrail::ySize);
    d.Field("effectMaterial", &game::PlayerTrail::effectMaterial);
}
