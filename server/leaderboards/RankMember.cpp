#include "server/leaderboards/RankMember.hpp"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace server {
namespace {

constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

template <typename Int>
bool ReadNumber(std::string_view text, Int& out, int base = 10) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string RankMember::Text() const {
    return fmt::format("{0:016x}:{1}:{2}", static_cast<std::uint64_t>(Largest - seq), player, ToMillis(postedAt));
}

std::optional<RankMember> RankMember::Parse(std::string_view text) {
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (first != 16 || second == std::string_view::npos) return std::nullopt;
    std::uint64_t inverted = 0;
    RankMember member;
    std::int64_t posted = 0;
    if (!ReadNumber(text.substr(0, first), inverted, 16) || inverted > std::uint64_t(Largest) ||
        !ReadNumber(text.substr(first + 1, second - first - 1), member.player) ||
        !ReadNumber(text.substr(second + 1), posted)) {
        return std::nullopt;
    }
    member.seq = Largest - std::int64_t(inverted);
    member.postedAt = FromMillis(posted);
    return member;
}

std::string ScoreText(double score) { return fmt::format("{0:.17g}", score); }

} // namespace server
