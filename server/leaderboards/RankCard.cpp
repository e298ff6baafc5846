/*
 * Writes a card as text led by the id's length, so ids and names may themselves contain the marks.
 */
#include "server/leaderboards/RankCard.hpp"

#include <charconv>

namespace server {

std::string RankCard::Text() const {
    std::string text = std::to_string(publicId.size()) + ":" + publicId;
    if (displayName) return text + "+" + *displayName;
    return text + "-";
}

std::optional<RankCard> RankCard::Parse(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::size_t length = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + colon, length);
    if (error != std::errc() || end != text.data() + colon || text.size() < colon + 1 + length + 1) return std::nullopt;
    RankCard card{std::string(text.substr(colon + 1, length)), std::nullopt};
    // In "3:abc+Bo" the length takes "abc" and leaves "+Bo".
    const std::string_view rest = text.substr(colon + 1 + length);
    if (rest == "-") return card;
    // A lone "+" is an empty name, not a missing one; text after "-" is refused.
    if (rest.front() != '+') return std::nullopt;
    card.displayName = std::string(rest.substr(1));
    return card;
}

} // namespace server
