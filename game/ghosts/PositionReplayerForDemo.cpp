/*
 * Plays one recorded run back on a ghost object. Loading stops any playback, drops the old record
 * and keeps the new one only if it passes the checks; starting then sets up the first trail and
 * launches the Playback coroutine, which walks the record's parallel lists through currentIndex_.
 * Sprite lookups stay cached from one record to the next, while the set of names already logged is
 * emptied with each accepted record, so a new ghost gets its own messages.
 */
#include "game/ghosts/PositionReplayerForDemo.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Waits.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/cosmetics/CosmeticNames.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using engine::Log;

namespace {
// Time stamps are floats of the game clock, so a segment recorded as 16 steps
// can come back a hair longer (more so the longer the game has run, as the
// floats grow coarse); without a little slack such a segment would take a
// 17th step and the ghost would fall behind the frog, one step a segment.
// The slack is a share of a step plus the stamps' own rounding.
constexpr float kStepSlack = 0.01f;
// Counted in gaps between neighbouring floats at the larger stamp. Near 1000 seconds that gap is
// about 0.00006, so this part of the slack is about 0.00012 seconds there.
constexpr float kStampRoundings = 2.0f;

// Gives the distance from the larger magnitude to the next float above it. An infinite stamp is
// answered with 0, because infinity minus infinity would put a NaN into the slack.
float StampRounding(float a, float b) {
    const float larger = std::max(std::fabs(a), std::fabs(b));
    if (!std::isfinite(larger)) return 0.0f;
    return std::nextafter(larger, std::numeric_limits<float>::infinity()) - larger;
}
} // namespace

void PositionReplayerForDemo::Awake() {
    availableTrails = CosmeticNames::LoadTrails();
    spriteRenderer_ = gameObject()->GetComponent<engine::SpriteRenderer>();
}

// The old record goes before the new text is judged, so after a refusal hasRecord() is false. A
// record without samples is still accepted and returns true; StartReplay is where it is turned
// away.
bool PositionReplayerForDemo::LoadReplayDataFromCloud(const std::string& replayJson) {
    // A playback under way reads the record it started with.
    StopAllRoutines();
    started_ = false;
    // Playback holds a reference into this optional, so it may be emptied only after the routines
    // are stopped.
    replayData_.reset();
    if (replayJson.empty()) {
        Log::Error("Replay json is not set or invalid.");
        return false;
    }
    std::string why;
    std::optional<ReplayData> record = ReplayData::ReadUntrusted(replayJson, why);
    if (!record) {
        Log::Error("A ghost record of {0} characters is refused: {1}.", replayJson.size(), why);
        return false;
    }
    if (record->positions.empty()) Log::Warning("No positions found in the replay data.");
    // Has to come before the move below, which empties the lists it reads.
    ReportUnknownNames(*record);
    replayData_ = std::move(record);
    return true;
}

// Starts the record's logging afresh, then enters its unknown names as already reported, which
// keeps the lookups during playback from logging them again.
void PositionReplayerForDemo::ReportUnknownNames(const ReplayData& record) {
    reportedMisses_.clear();
    const std::vector<std::string> unknown = record.NamesUnknownTo(CosmeticNames::Installed());
    if (unknown.empty()) return;
    // One line for the record: playback stays quiet about these names.
    constexpr std::size_t kNamesListed = 5;
    std::string list;
    // With seven unknown names the line shows five, followed by " and 2 more".
    for (std::size_t i = 0; i < unknown.size() && i < kNamesListed; ++i) list += (i ? ", " : "") + unknown[i];
    if (unknown.size() > kNamesListed) list += " and " + std::to_string(unknown.size() - kNamesListed) + " more";
    Log::Warning("The ghost of {0} wears cosmetics this game does not have ({1}): an unknown trail shows as "
                 "TRAIL_EMPTY, an unknown costume as the empty costume, and an unknown skin keeps the one before.",
                 playerName, list);
    // The list does not say whether a name came from the skins or the trails, so both keys are
    // entered. Costumes need no key, since ShowSprites falls back to the empty costume without
    // logging.
    for (const std::string& name : unknown) {
        reportedMisses_.insert("skin:" + name);
        reportedMisses_.insert("trail:" + name);
    }
}

void PositionReplayerForDemo::StartReplay() {
    if (!replayData_ || replayData_->positions.empty()) {
        Log::Warning("Replaydata position count 0");
        return;
    }
    Log::Info("Replay started");
    StopAllRoutines(); // one playback at a time
    currentIndex_ = 0;
    // Positions are not empty here and the reader refused lists of unequal length, so a first
    // trail name exists.
    const std::string& firstTrail = replayData_->playerTrailNames.front();
    // Remembered before playback begins, so the first segment finds its trail unchanged and does
    // not set it up a second time.
    currentPlayerTrail_ = FindPlayerTrailByName(firstTrail);
    if (!currentPlayerTrail_) Log::Warning("PlayerTrail '{0}' is invalid, using TRAIL_EMPTY.", firstTrail);
    SetupPlayerTrail(currentPlayerTrail_);
    started_ = true;
    StartRoutine(Playback());
}

std::shared_ptr<const PlayerTrail> PositionReplayerForDemo::FindPlayerTrailByName(const std::string& trailName) {
    if (trailName.empty() || trailName == CosmeticNames::kNoTrail) {
        Log::Info("Using TRAIL_EMPTY for null or 'None' trail.");
        return trailEmpty;
    }
    for (const auto& [name, trail] : availableTrails)
        if (name == trailName) return trail;
    // The insert succeeds once per name, so a missing trail that recurs in hundreds of segments
    // logs a single error.
    if (reportedMisses_.insert("trail:" + trailName).second)
        Log::Error("PlayerTrail '{0}' could not be found, using TRAIL_EMPTY.", trailName);
    return trailEmpty;
}

// Changes nothing when the trail is null, which happens if trailEmpty was never assigned, or when
// the holder object is gone.
void PositionReplayerForDemo::SetupPlayerTrail(const std::shared_ptr<const PlayerTrail>& trail) {
    engine::GameObject* holder = trailRenderer.Get();
    if (!trail || !holder) {
        Log::Error("Trail or TrailRenderer is null.");
        return;
    }
    if (auto* ribbon = holder->GetComponent<engine::TrailRenderer>()) ribbon->SetSharedMaterial(trail->trailBaseMaterial);
    holder->SetActive(true);
    if (trail->isUsingParticles)
        if (engine::ParticleSystem* effect = trailEffect.Get()) {
            effect->SetTextureSheetTiles(trail->xSize, trail->ySize);
            effect->SetSharedMaterial(trail->effectMaterial);
            effect->gameObject()->SetActive(true);
        }
}

// Null entries are skipped, the first match wins, and null means no sprite has the name.
std::shared_ptr<const engine::Sprite> PositionReplayerForDemo::FindSpriteByName(
    const std::vector<std::shared_ptr<const engine::Sprite>>& sprites, const std::string& spriteName) {
    for (const auto& sprite : sprites)
        if (sprite && sprite->name == spriteName) return sprite;
    return nullptr;
}

// Misses are cached too, as null, so a name that finds nothing costs one registry query although
// ShowSprites asks at each step. The prefix keeps a name used for both kinds in two separate
// entries.
std::shared_ptr<const engine::Sprite> PositionReplayerForDemo::SpriteNamed(const std::string& name, Kind kind) {
    const std::string key = (kind == Kind::Skin ? "skin:" : "costume:") + name;
    auto it = spriteLookups_.find(key);
    if (it == spriteLookups_.end()) {
        // Only the sheets of the kind: a skin's name among the costumes is no costume.
        const CosmeticNames& registry = CosmeticNames::Installed();
        const bool known = kind == Kind::Skin ? registry.IsSkinSprite(name) : registry.IsCostumeSprite(name);
        it = spriteLookups_.emplace(key, known ? CosmeticNames::FindSprite(name) : nullptr).first;
    }
    return it->second;
}

// Runs at each physics step of a segment, and the index must be below the record's Count().
void PositionReplayerForDemo::ShowSprites(std::size_t i) {
    const ReplayData& r = *replayData_;
    const std::string& skinName = r.playerSpriteNames[i];
    auto skin = SpriteNamed(skinName, Kind::Skin);
    // Sprite and flip change together or not at all, so an unknown skin also keeps the earlier
    // flip.
    if (skin && spriteRenderer_) {
        spriteRenderer_->SetSprite(skin);
        spriteRenderer_->SetFlipX(r.playerFlipStates[i]);
    } else if (reportedMisses_.insert("skin:" + skinName).second) {
        Log::Warning("Player sprite '{0}' not found.", skinName);
    }
    engine::SpriteRenderer* costume = costumeRenderer.Get();
    if (!costume) {
        // This key has no "skin:" or "trail:" prefix, so a recorded name can't collide with it.
        if (reportedMisses_.insert("costume renderer").second) Log::Error("CostumeRenderer is not assigned!");
        return;
    }
    if (auto found = SpriteNamed(r.costumeSpriteNames[i], Kind::Costume)) {
        costume->SetSprite(found);
        costume->SetFlipX(r.costumeFlipStates[i]);
    } else {
        // The flip is reset as well, or the empty costume would inherit the mirroring of the one
        // before.
        costume->SetSprite(costumeEmpty);
        costume->SetFlipX(false);
    }
}

engine::Routine PositionReplayerForDemo::Playback() {
    const ReplayData& r = *replayData_;
    const std::size_t count = r.Count();
    const float step = static_cast<float>(engine::Engine::Instance().config().fixedTime);
    // Adding 1 to the index, rather than taking 1 from an unsigned count, stays correct for an
    // empty record. With five samples the loop plays four segments and leaves currentIndex_ at 4.
    while (currentIndex_ >= 0 && static_cast<std::size_t>(currentIndex_) + 1 < count) {
        const std::size_t i = static_cast<std::size_t>(currentIndex_);
        const engine::Vec3 start = r.positions[i];
        const engine::Vec3 end = r.positions[i + 1];
        const float duration = r.timeStamps[i + 1] - r.timeStamps[i];
        float elapsed = 0.0f;
        auto trail = FindPlayerTrailByName(r.playerTrailNames[i]);
        // Compares pointers, so two unknown names in a row, both answered with trailEmpty, cause
        // no new setup.
        if (trail != currentPlayerTrail_) {
            currentPlayerTrail_ = trail;
            SetupPlayerTrail(trail);
        }
        // A zero, negative or undefined duration skips the segment within this step.
        const float slack = kStepSlack * step + kStampRoundings * StampRounding(r.timeStamps[i], r.timeStamps[i + 1]);
        // If a step were 0.02 seconds, a segment of 0.32001 would be placed at 0, 0.02 and so on
        // up to 0.30, which is 16 steps. At 0.32 the slack of at least 0.0002 ends it, where a
        // bare comparison would take a 17th.
        while (elapsed < duration - slack) {
            // Passing the loop test means the duration is above zero, so this division is never by
            // zero.
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            transform().SetPosition(start + (end - start) * t);
            ShowSprites(i);
            elapsed += step;
            co_await engine::NextPhysicsStep();
        }
        ++currentIndex_;
    }
}

} // namespace game

// availableTrails and playerName are not registered, because Awake and the replay manager fill
// them at run time.
DAYLILY_COMPONENT(game::PositionReplayerForDemo) {
    using T = game::PositionReplayerForDemo;
    d.Field("trailRenderer", &T::trailRenderer);
    d.Field("trailEffect", &T::trailEffect);
    d.Field("trailEmpty", &T::trailEmpty);
    d.Field("costumeEmpty", &T::costumeEmpty);
    d.Field("costumeRenderer", &T::costumeRenderer);
}
