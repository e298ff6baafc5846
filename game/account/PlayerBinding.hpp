#pragma once
// The player a retried operation was started for. A retry keeps that player:
// before each further attempt it asks whether another player has signed in
// meanwhile (the device went back to an existing save, or started a new one),
// and stops, logged, when so, so that one player's value is never written into
// another's data. Nobody signed in is left to the attempt itself, which
// refuses it as it always does.
//
//   PlayerBinding player = PlayerBinding::Current();
//   ...
//   if (player.Lost("the save of OverallHighScore")) co_return;

#include <string>
#include <string_view>

namespace game {

class PlayerBinding {
public:
    /// The player signed in now; none when nobody is.
    static PlayerBinding Current();

    const std::string& PlayerId() const { return playerId_; }

    /// Whether a player other than the bound one is signed in now; logs a
    /// warning naming `operation` when so.
    bool Lost(std::string_view operation) const;

private:
    explicit PlayerBinding(std::string playerId) : playerId_(std::move(playerId)) {}

    std::string playerId_;
};

} // namespace game
