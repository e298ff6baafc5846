#pragma once
// Names of an enum's values, so content can write "Fixed" rather than 1.
// Numbers are always accepted; names only for enums that list them:
//
//   DAYLILY_ENUM_NAMES(game::Mode, {"Walk", game::Mode::Walk}, {"Leap", game::Mode::Leap})
//
// at global namespace scope, visible where the field is registered.

#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <typename E>
struct EnumNames {
    static constexpr bool known = false;
};

} // namespace engine

#define DAYLILY_ENUM_NAMES(EnumType, ...)                                            \
    template <>                                                                      \
    struct engine::EnumNames<EnumType> {                                             \
        static constexpr bool known = true;                                          \
        static constexpr std::pair<std::string_view, EnumType> values[] = {__VA_ARGS__}; \
    };
