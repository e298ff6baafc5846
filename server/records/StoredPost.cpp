/*
 * Converts a post to a flat JSON object and back, with the time as milliseconds. Text and Parse
 * share the six field names, so a renamed field must change in both.
 */
#include "server/records/StoredPost.hpp"

#include "server/time/TimeTypes.hpp"

#include <nlohmann/json.hpp>

namespace server {

std::string StoredPost::Text() const {
    return nlohmann::json{{"board", board},
                          {"period", period},
                          {"player", player},
                          {"score", standing.score},
                          {"seq", standing.seq},
                          {"postedAt", ToMillis(standing.postedAt)}}
        .dump();
}

std::optional<StoredPost> StoredPost::Parse(std::string_view text) {
    // Malformed text gives a discarded value here, not an exception.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    try {
        StoredPost post;
        // A missing or mistyped field throws and ends in the catch, so no half-filled post gets
        // out.
        post.board = j.at("board").get<std::string>();
        post.period = j.at("period").get<std::int64_t>();
        post.player = j.at("player").get<std::int64_t>();
        post.standing.score = j.at("score").get<double>();
        post.standing.seq = j.at("seq").get<std::int64_t>();
        post.standing.postedAt = FromMillis(j.at("postedAt").get<std::int64_t>());
        return post;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// The post goes in as a string, so a reader unwraps "stored" before calling Parse.
std::string StoredPost::ClaimText() const { return nlohmann::json{{"stored", Text()}}.dump(); }

} // namespace server
