/*
 * Names the note component's type and registers its text as a scene field.
 */
#include "game/ui/Note.hpp"

#include "engine/content/ComponentRegistry.hpp"

namespace game {

std::string Note::TypeName() const { return engine::RegisteredTypeName(*this); }

} // namespace game

DAYLILY_COMPONENT(game::Note) { d.Field("note", &game::Note::note); }
