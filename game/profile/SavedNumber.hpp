#pragma once
// Numbers kept as decimal text in the cloud key-value store. Text that is not
// a decimal integer of the type's range (an optional sign and digits, spaces
// around allowed) reads as nothing, so the caller keeps its default.

#include <optional>
#include <string_view>

namespace game {

class SavedNumber {
public:
    static std::optional<int> ParseInt(std::string_view text);
};

} // namespace game
