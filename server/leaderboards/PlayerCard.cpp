/*
 * Splits one string at the id's length, with a flag that tells an absent name from an empty one.
 */
#include "server/leaderboards/PlayerCard.hpp"

namespace server {

PlayerCard::PlayerCard(std::string_view publicId, const std::optional<std::string>& displayName)
    : text_(publicId), idLength_(std::uint32_t(publicId.size())) {
    SetDisplayName(displayName);
}

std::optional<std::string> PlayerCard::DisplayName() const {
    if (!named_) return std::nullopt;
    return text_.substr(idLength_);
}

void PlayerCard::SetDisplayName(const std::optional<std::string>& name) {
    // Cutting back to the id drops any earlier name.
    text_.resize(idLength_);
    named_ = name.has_value();
    if (name) text_ += *name;
    text_.shrink_to_fit();
}

} // namespace server
