#include "game/ui/Note.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(game::Note) { d.Field("note", &game::Note::note); }
