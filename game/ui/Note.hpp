#pragma once
// A remark left in the scene for whoever edits it; it does nothing.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <string>

namespace game {

class Note : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    std::string note = "Write your note here...";
};

} // namespace game
