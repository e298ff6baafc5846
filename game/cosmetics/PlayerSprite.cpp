/*
 * Registers the pose record's fields for loading from asset files; the quoted names are the keys
 * those files use, so both must change together.
 */
#include "game/cosmetics/PlayerSprite.hpp"

#include "engine/content/Assets.hpp"

// An asset record: {"type": "PlayerSprite", "Id": 3, "idle": "Sprites/frog_red/frog_red_0", ...}
DAYLILY_ASSET_RECORD(game::PlayerSprite) {
    d.Field("Id", &game::PlayerSprite::Id);
    d.Field("idle", &game::PlayerSprite::idle);
    d.Field("jump", &game::PlayerSprite::jump);
    d.Field("fall", &game::PlayerSprite::fall);
    d.Field("success", &game::PlayerSprite::success);
}
