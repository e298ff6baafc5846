#pragma once
// What a board shows of a player besides the score: the public id and the
// display name, kept for every player of a loaded period (a million of them
// on a big board), so in one string: the id, then the name when there is
// one. Half the size of two strings, and one allocation at most.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class PlayerCard {
public:
    PlayerCard() = default;
    PlayerCard(std::string_view publicId, const std::optional<std::string>& displayName);

    std::string_view PublicId() const { return std::string_view(text_).substr(0, idLength_); }
    std::optional<std::string> DisplayName() const;
    void SetDisplayName(const std::optional<std::string>& name);

private:
    std::string text_;
    std::uint32_t idLength_ = 0;
    bool named_ = false;
};

} // namespace server
