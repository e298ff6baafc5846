#pragma once
// The ghost player, on the root of the ghost template. It reads one record
// (another player's: checked by ReplayData::ReadUntrusted, refused records are
// logged by length and leave the ghost without one), and once started moves
// through its samples after every physics step, one segment at a time: the
// ghost is placed between sample i and i + 1 by the time spent in the
// segment, showing sample i's sprites and flips for the whole segment. Time
// past a segment's end is dropped, so each segment lasts a whole number of
// physics steps. At the last sample the ghost stands still.
//
// Sprites are found by name among the sheets of their kind (CosmeticNames)
// and trails among the trail assets. A name this game does not have (a newer
// cosmetic) shows its fallback: the empty trail, the empty costume, or the
// skin shown before. Such names are logged in one line when the record is
// read; any other name that finds nothing is logged once per record, not at
// every step.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/cosmetics/PlayerTrail.hpp"
#include "game/ghosts/ReplayData.hpp"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game {

class PositionReplayerForDemo : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Every trail asset of the trails folder with its name, loaded on creation.
    std::vector<std::pair<std::string, std::shared_ptr<const PlayerTrail>>> availableTrails;
    /// The ghost's trail renderer object and trail particle effect.
    engine::Ref<engine::GameObject> trailRenderer;
    engine::Ref<engine::ParticleSystem> trailEffect;
    /// Shown for "None" and for a trail that is not found.
    std::shared_ptr<const PlayerTrail> trailEmpty;
    /// Shown on the costume renderer when the recorded costume is not found.
    std::shared_ptr<const engine::Sprite> costumeEmpty;
    engine::Ref<engine::SpriteRenderer> costumeRenderer;
    /// The name of the player whose record this is (shown on the name tag).
    std::string playerName;

    /// Reads the record; false (logged) when there is none or it is refused.
    bool LoadReplayDataFromCloud(const std::string& replayJson);
    /// Starts playback from the first sample.
    void StartReplay();

    std::shared_ptr<const PlayerTrail> FindPlayerTrailByName(const std::string& trailName);
    void SetupPlayerTrail(const std::shared_ptr<const PlayerTrail>& trail);
    static std::shared_ptr<const engine::Sprite> FindSpriteByName(
        const std::vector<std::shared_ptr<const engine::Sprite>>& sprites, const std::string& spriteName);

    bool hasRecord() const { return replayData_.has_value(); }
    std::size_t sampleCount() const { return replayData_ ? replayData_->Count() : 0; }
    /// The record's map date ("" when it has none or there is no record).
    std::string mapDate() const { return replayData_ ? replayData_->mapDate : std::string(); }
    bool started() const { return started_; }
    int currentIndex() const { return currentIndex_; }
    const std::shared_ptr<const PlayerTrail>& currentPlayerTrail() const { return currentPlayerTrail_; }

    void Awake() override;

private:
    engine::Routine Playback();
    enum class Kind { Skin, Costume };
    /// The sprite of a recorded name among the sprites of its kind, looked up once per name.
    std::shared_ptr<const engine::Sprite> SpriteNamed(const std::string& name, Kind kind);
    /// Logs, once for the record, the names it carries that this game does not have.
    void ReportUnknownNames(const ReplayData& record);
    void ShowSprites(std::size_t sample);

    std::optional<ReplayData> replayData_;
    int currentIndex_ = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
    std::shared_ptr<const PlayerTrail> currentPlayerTrail_;
    bool started_ = false;
    std::map<std::string, std::shared_ptr<const engine::Sprite>> spriteLookups_;
    std::set<std::string> reportedMisses_;
};

} // namespace game
