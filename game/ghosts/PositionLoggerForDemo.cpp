/*
 * Records the run as parallel lists in replayData_ and hands them over for upload. StartWithTheRun
 * sets the flag that Update checks; Update counts the frames in which the frog lives and calls
 * TakeSample, which appends to every list. The same index in each list belongs to the same sample,
 * so a new list has to be filled in both append blocks of TakeSample. The two save methods go
 * through Upload, which works on a dated copy and leaves the record as it is.
 */
#include "game/ghosts/PositionLoggerForDemo.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "game/daily/DayManager.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/cosmetics/PlayerTrail.hpp"
#include "game/cosmetics/CosmeticNames.hpp"
#include "game/ghosts/ReplayManagerCloud.hpp"

namespace game {

namespace {

std::string SpriteName(const engine::Ref<engine::SpriteRenderer>& renderer) {
    const engine::SpriteRenderer* r = renderer.Get();
    if (!r || !r->sprite()) return "";
    return r->sprite()->name;
}

bool FlipOf(const engine::Ref<engine::SpriteRenderer>& renderer) {
    const engine::SpriteRenderer* r = renderer.Get();
    return r && r->flipX();
}

} // namespace

void PositionLoggerForDemo::Awake() {
    if (PlayerMovement* p = player.Get()) currentPlayerTrail = p->pTrail;
}

std::string PositionLoggerForDemo::TrailName() {
    if (!currentPlayerTrail) return CosmeticNames::kNoTrail;
    if (!trailsLoaded_) {
        trails_ = CosmeticNames::LoadTrails();
        trailsLoaded_ = true;
    }
    for (const auto& [name, known] : trails_)
        if (known == currentPlayerTrail) return name;
    // A trail that is no asset of the trails folder could not be found again by a ghost.
    return CosmeticNames::kNoTrail;
}

// The check makes a second call do nothing, so the replays are not started twice. StartSaving sets
// the same flag, so a call after it returns here as well.
void PositionLoggerForDemo::StartWithTheRun() {
    if (isSaving) return;
    isSaving = true;
    if (ReplayManagerCloud* replays = ReplayManagerCloud::Instance()) replays->StartReplays();
}

void PositionLoggerForDemo::ClearReplayData() { replayData_ = ReplayData{}; }

bool PositionLoggerForDemo::IsFrogDead() const {
    const PlayerMovement* p = player.Get();
    return p && p->isPlayerDead;
}

void PositionLoggerForDemo::Update() {
    if (!isSaving) return;
    if (IsFrogDead()) {
        diedSinceLastSample_ = true;
        // The frame counter stands still during a death and is not reset. With an interval of 16
        // and 10 frames counted before the death, the next sample comes on the sixth living frame
        // after the revive.
        return;
    }
    if (++frameCounter_ >= frameInterval) {
        TakeSample();
        frameCounter_ = 0;
    }
}

void PositionLoggerForDemo::TakeSample() {
    if (replayData_.Count() >= ReplayData::kMaxSamples) {
        if (!capLogged_)
            engine::Log::Warning("The ghost record is full at {0} samples; the rest of the run is not recorded.",
                                 ReplayData::kMaxSamples);
        capLogged_ = true;
        return;
    }
    if (PlayerMovement* p = player.Get()) currentPlayerTrail = p->pTrail;
    // Everything read before anything is appended, so the lists never differ in length.
    const engine::Vec3 position = transform().position();
    std::string skin = SpriteName(spriteRenderer);
    const bool skinFlip = FlipOf(spriteRenderer);
    std::string costume = SpriteName(costumeRenderer);
    const bool costumeFlip = FlipOf(costumeRenderer);
    std::string trail = TrailName();
    // One reading serves both the held copy and the new sample. With a last sample at 10 s and the
    // first one after a revive at 14 s, the old place is stored again at 14 s and the new place
    // also at 14 s, so the ghost stands still for those 4 s and then changes place at once.
    const float now = engine::Time::time();

    ReplayData& r = replayData_;
    // The copy needs an earlier sample, since back() on an empty list is undefined, and room for
    // two entries. With a single place left the copy is dropped and the real sample takes that
    // place.
    if (diedSinceLastSample_ && r.Count() > 0 && r.Count() + 1 < ReplayData::kMaxSamples) {
        // Hold the last place through the time the frog lay dead.
        r.positions.push_back(r.positions.back());
        r.playerSpriteNames.push_back(r.playerSpriteNames.back());
        r.playerFlipStates.push_back(r.playerFlipStates.back());
        r.costumeSpriteNames.push_back(r.costumeSpriteNames.back());
        r.costumeFlipStates.push_back(r.costumeFlipStates.back());
        r.playerTrailNames.push_back(r.playerTrailNames.back());
        r.timeStamps.push_back(now);
    }
    // Cleared even when no copy was added, as after a death before the first sample, so a later
    // sample does not add one for that old death.
    diedSinceLastSample_ = false;
    r.positions.push_back(position);
    r.playerSpriteNames.push_back(std::move(skin));
    r.playerFlipStates.push_back(skinFlip);
    r.costumeSpriteNames.push_back(std::move(costume));
    r.costumeFlipStates.push_back(costumeFlip);
    r.playerTrailNames.push_back(std::move(trail));
    r.timeStamps.push_back(now);
}

void PositionLoggerForDemo::SavePlayerGhostDataIntoCloud(int maxRetries, int delayMilliseconds) {
    Upload(kTodayKey, false, maxRetries, delayMilliseconds);
}

void PositionLoggerForDemo::SavePlayerGhostDataIntoCloudForTomorrow(int maxRetries, int delayMilliseconds) {
    Upload(kTomorrowKey, true, maxRetries, delayMilliseconds);
}

// The date goes into a copy, so the same record can be uploaded for today and for tomorrow.
// Without a DayManager the copy keeps the mapDate the record already has.
ReplayData PositionLoggerForDemo::RecordForUpload(bool tomorrow) const {
    ReplayData record = replayData_;
    if (const DayManager* day = engine::FindObjectOfType<DayManager>())
        record.mapDate = tomorrow ? day->tomorrowsDateWhenGameOpened : day->dateWhenGameOpened;
    return record;
}

// The manager receives finished text and a sample count rather than the record, so clearing or
// extending the record afterwards does not change this upload. Without a manager the call logs an
// error and sends nothing.
void PositionLoggerForDemo::Upload(const char* key, bool tomorrow, int maxRetries, int delayMilliseconds) {
    ReplayData record = RecordForUpload(tomorrow);
    ReplayManagerCloud* manager = ReplayManagerCloud::Instance();
    if (!manager) {
        engine::Log::Error("Cannot save ghost data: there is no replay manager.");
        return;
    }
    manager->UploadGhost(key, record.ToJson(), record.Count(), maxRetries, delayMilliseconds);
}

} // namespace game

DAYLILY_COMPONENT(game::PositionLoggerForDemo) {
    using T = game::PositionLoggerForDemo;
    d.Field("frameInterval", &T::frameInterval);
    d.Field("player", &T::player);
    d.Field("spriteRenderer", &T::spriteRenderer);
    d.Field("costumeRenderer", &T::costumeRenderer);
    d.Field("isSaving", &T::isSaving);
}
