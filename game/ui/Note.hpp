#pragma once
// A remark left in the scene for whoever edits it; it does nothing.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <string>

namespace game {

class Note : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    std::string note = "Write your note here...";
};

} // namespace game
