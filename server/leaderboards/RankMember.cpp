/*
 * Turns a board entry into colon-separated text and back. Text and Parse mirror each other in
 * field order and in the inverted sequence number, so they must change together.
 */
#include "server/leaderboards/RankMember.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace server {
namespace {

constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

template <typename Int>
bool ReadNumber(std::string_view text, Int& out, int base = 10) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    // from_chars stops at the first character that does not fit, so "12x" is refused by the check
    // of the end.
    return error == std::errc() && end == text.data() + text.size();
}

bool ReadScore(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan", which are refused here.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

} // namespace

std::string RankMember::Text() const {
    // The zero padding makes byte order follow numeric order: unpadded, "a" would sort above "10".
    return fmt::format("{0:016x}:{1}:{2}:{3}", static_cast<std::uint64_t>(Largest - seq), player, ToMillis(postedAt),
                       ScoreText(score));
}

std::optional<RankMember> RankMember::Parse(std::string_view text) {
    std::string_view fields[4];
    for (std::size_t i = 0; i < 4; ++i) {
        // The last field takes all that is left, so an extra colon makes ReadScore fail.
        const std::size_t end = i < 3 ? text.find(':') : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        fields[i] = text.substr(0, end);
        text.remove_prefix(i < 3 ? end + 1 : end);
    }
    std::uint64_t inverted = 0;
    RankMember member;
    std::int64_t posted = 0;
    // An inverted number above Largest would stand for a negative sequence number.
    if (fields[0].size() != 16 || !ReadNumber(fields[0], inverted, 16) || inverted > std::uint64_t(Largest) ||
        !ReadNumber(fields[1], member.player) || !ReadNumber(fields[2], posted) || !ReadScore(fields[3], member.score)) {
        return std::nullopt;
    }
    member.seq = Largest - std::int64_t(inverted);
    member.postedAt = FromMillis(posted);
    return member;
}

std::string ScoreText(double score) { return fmt::format("{0:.17g}", score); }

} // namespace server
