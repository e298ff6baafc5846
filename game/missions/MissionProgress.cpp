#include "game/missions/MissionProgress.hpp"

#include "game/profile/InventoryManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

std::optional<int> MissionProgress(std::string_view name, const InventoryManager& p) {
    auto count = [&p](CosmeticKind kind) { return static_cast<int>(p.GetCosmeticsOwnership().Owned(kind).size()); };
    if (name == "Fail 100 Times") return p.TotalDeaths;
    if (name == "Jump 1000 Times") return p.JumpsTaken;
    if (name == "Jump 10000 Times") return std::min(p.JumpsTaken, 10000);
    if (name == "Collect 500 Coins") return static_cast<int>(std::min<std::int64_t>(p.GetWallet().Coins(), 500));
    if (name == "Travel 1000 Meters") {
        const float d = std::trunc(p.totalDistance);
        if (std::isnan(d)) return 0;
        if (!(d < static_cast<float>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
        return static_cast<int>(d);
    }
    if (name == "Reach a Highscore of 50") return p.AlltimeHighScore >= 50 ? 1 : 0;
    if (name == "Reach a Highscore of 100") return p.AlltimeHighScore >= 100 ? 1 : 0;
    if (name == "Own 10 Frogs") return count(CosmeticKind::Skin);
    if (name == "Own 10 Costumes") return count(CosmeticKind::Costume) - 1;
    if (name == "Own 10 Trails") return count(CosmeticKind::Trail) - 1;
    if (name == "Get 10 Day Streak") return p.longestStreak;
    if (name == "Win 3 Times") return p.Top3Scores;
    return std::nullopt;
}

} // namespace game
