/*
 * Places level segments end to end and removes the oldest as the frog moves on. SpawnSegment does
 * one step of the chain: it picks the list for the number, seeds the generator, takes a forced
 * template or draws one, instantiates it at the last end point and remembers the new end point.
 * The initial build, a regeneration and Update all go through it and share the segment number,
 * last end point and forced template, so ResetChain has to run before a level is built anew.
 */
#include "game/level/LevelSpawner.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/Mathf.hpp"
#include "engine/util/Random.hpp"
#include "game/level/SegmentData.hpp"
#include "game/ui/UIManager.hpp"

#include <exception>

namespace game {

namespace {
// Hundredths in single precision with halves to even, so a long chain does not
// drift and every device lands on the same end points.
float SnapToHundredths(float c) { return engine::Mathf::RoundHalfEven(c * 100.0f) / 100.0f; }

// k + seed as 32-bit addition that wraps around (signed overflow is undefined in C++).
int32_t SegmentSeed(int32_t seed, int index) {
    // Seed -1 with index 3 gives 2; seed 2147483647 with index 1 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(index));
}
} // namespace

void LevelSpawner::Awake() { instance_ = this; }

void LevelSpawner::OnDestroy() {
    // A newer spawner may have taken the slot since, so just the registered one clears it.
    if (instance_ == this) instance_.Reset();
}

// The list changes at numbers 0, 1 and 10 and stays in use in between, so 2 to 9 draw from the
// same list as 1. A stage missing from difficultyList leaves the current list in place.
void LevelSpawner::SpawnSegment(int index) {
    using engine::Log;
    if (index == 0 && !difficultyList.empty()) {
        segmentList = difficultyList[0];
        Log::Info("Set starting segment");
    } else if (index == 1 && difficultyList.size() > 1) {
        segmentList = difficultyList[1];
        Log::Info("After starting segment");
    } else if (index == 10 && difficultyList.size() > 2) {
        segmentList = difficultyList[2];
        Log::Info("Difficulty increased");
    }

    // Seeding comes before every draw, so a segment's picks depend on its number and not on what
    // drew from the shared generator earlier.
    engine::Random::InitState(SegmentSeed(seed, index));

    engine::TemplateRef chosen;
    // A follow-up forced by the previous segment wins over the list and is cleared at once, so it
    // is used for one segment.
    if (nextPrefab_) {
        chosen = std::move(nextPrefab_);
        nextPrefab_.reset();
    } else if (!segmentList || segmentList->segments.empty()) {
        Log::Error("SegmentList is empty or not assigned!");
        return;
    } else {
        // The list size is passed as the upper bound, which has to be exclusive for the index to
        // stay valid.
        int r = engine::Random::Range(0, static_cast<int>(segmentList->segments.size()));
        chosen = segmentList->segments[static_cast<size_t>(r)];
    }
    // The retrying start catches this and makes another attempt.
    if (!chosen) throw std::runtime_error("Segment template " + std::to_string(index) + " is missing.");

    // The first segment of a chain has no end point before it and starts at the origin.
    engine::Vec3 start = lastEndPoint_ ? lastEndPoint_->transform().position() : engine::Vec3{};
    engine::GameObject* segment = engine::Instantiate(*chosen, start, 0.0f);
    if (!segment) throw std::runtime_error("Segment template \"" + chosen->name() + "\" built nothing.");

    // The follow-up is drawn now, under this segment's seed, because the next call seeds again
    // before it looks at nextPrefab_.
    if (auto* data = segment->GetComponent<SegmentData>(); data && !data->collection.empty()) {
        int r = engine::Random::Range(0, static_cast<int>(data->collection.size()));
        nextPrefab_ = data->collection[static_cast<size_t>(r)];
    }

    // Recorded before the end point is looked up, so a segment without one is still listed, with
    // `end` unset.
    PlacedSegment& placed = placed_.emplace_back(PlacedSegment{index, chosen->name(), std::nullopt});
    if (engine::GameObject* endPoint = segment->FindChild("ENDPOINT")) {
        lastEndPoint_ = endPoint;
        engine::Vec3 p = endPoint->transform().position();
        // The snapped position is written back because the next segment starts from it: 12.346
        // becomes 1234.6, rounds to 1235 and ends as 12.35.
        endPoint->transform().SetPosition({SnapToHundredths(p.x), SnapToHundredths(p.y), SnapToHundredths(p.z)});
        placed.end = engine::Vec2{SnapToHundredths(p.x), SnapToHundredths(p.y)};
    } else {
        Log::Error("Prefab does not have an ENDPOINT object!");
    }

    activeSegments_.emplace_back(segment);
}

void LevelSpawner::DestroySegment(engine::GameObject* segment) {
    // A reference to a segment destroyed elsewhere reads null and is passed in as it is.
    if (!segment) return;
    if (engine::GameObject* frog = player.Get(); frog && frog->IsChildOf(segment)) frog->SetParent(nullptr, true);
    engine::Destroy(segment);
}

void LevelSpawner::ClearActiveSegments() {
    engine::Log::Info("Clearing active segments...");
    for (auto& segment : activeSegments_) DestroySegment(segment.Get());
    activeSegments_.clear();
}

// Number 0 selects the starting list again, and the empty end point puts the first segment at the
// origin. The segments themselves stay; ClearActiveSegments removes those.
void LevelSpawner::ResetChain() {
    segmentIndex_ = 0;
    lastEndPoint_.Reset();
    nextPrefab_.reset();
    placed_.clear();
}

// Numbering goes on from segmentIndex_, so a fresh level needs ResetChain first. If a segment
// throws, isSpawningComplete_ stays false.
void LevelSpawner::StartSpawning() {
    engine::Log::Info("Started level spawning with seed: " + std::to_string(seed));
    engine::Random::InitState(seed);
    isSpawningComplete_ = false;
    for (int i = 0; i < initialPrefabs; ++i) {
        SpawnSegment(segmentIndex_);
        ++segmentIndex_;
    }
    isSpawningComplete_ = true;
}

// Each attempt drops what the last one left behind and starts again at number 0. With maxAttempts
// 3 it waits after attempts 1 and 2, and after the third it shows the popup.
engine::Routine LevelSpawner::StartSpawningWithRetriesCoroutine(int maxAttempts, float retryDelay) {
    using engine::Log;
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        Log::Info("Attempt {0} to spawn level with seed: {1}", attempt, seed);
        isSpawningComplete_ = false;
        ResetChain();
        // Carries the message out of the handlers, since C++ does not allow co_await inside a
        // catch block.
        std::string failure;
        try {
            ClearActiveSegments();
            for (int i = 0; i < initialPrefabs; ++i) {
                SpawnSegment(segmentIndex_);
                ++segmentIndex_;
            }
            isSpawningComplete_ = true;
            Log::Info("Level spawned");
            co_return;
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown error";
        }
        Log::Error("Attempt {0} failed with error: {1}", attempt, failure);
        if (attempt < maxAttempts) {
            Log::Info("Retrying level spawn in {0} seconds...", retryDelay);
            co_await engine::WaitSeconds{retryDelay};
        }
    }
    Log::Error("Max spawn attempts reached. Unable to spawn level.");
    ShowSpawnFailure();
}

void LevelSpawner::ShowSpawnFailure() {
    // Captures nothing and looks the engine up when the popup closes, so it does not depend on
    // this spawner still existing.
    auto onClose = [] {
        engine::Log::Info("Error popup closed.");
        if (auto* e = engine::Engine::TryInstance()) e->ReloadScene();
    };
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowError("Internet connection error. Please restart the game.", onClose);
    } else {
        engine::Log::Error("No UIManager in the scene to show the spawn error.");
    }
}

// The new seed has to be set before StartSpawning, which derives each segment's seed from it.
void LevelSpawner::RegenerateLevel(int32_t newSeed) {
    engine::Log::Info("Regenerating level with new seed: {0}", newSeed);
    ClearActiveSegments();
    seed = newSeed;
    ResetChain();
    if (!difficultyList.empty()) {
        segmentList = difficultyList[0];
        engine::Log::Info("Reset segment list to starting difficulty.");
    }
    StartSpawning();
}

void LevelSpawner::Update() {
    if (!seedIsInitialized) return;
    engine::GameObject* frog = player.Get();
    if (!frog) return; // nothing to build ahead of
    float endX = lastEndPoint_ ? lastEndPoint_->transform().position().x : 0.0f;
    // Adds at most one segment per frame. With the frog at x 42 and a spawnDistance of 10, it
    // builds while the chain ends before x 52.
    if (endX >= frog->transform().position().x + spawnDistance) return;

    SpawnSegment(segmentIndex_);
    ++segmentIndex_;
    // With initialPrefabs 5, the sixth segment makes the oldest go, which leaves five.
    if (!overrideOptimization && activeSegments_.size() > static_cast<size_t>(initialPrefabs)) {
        engine::GameObject* oldest = activeSegments_.front().Get();
        activeSegments_.pop_front();
        DestroySegment(oldest);
    }
}

} // namespace game

DAYLILY_COMPONENT(game::LevelSpawner) {
    d.Field("player", &game::LevelSpawner::player);
    d.Field("difficultyList", &game::LevelSpawner::difficultyList);
    d.Field("segmentList", &game::LevelSpawner::segmentList);
    d.Field("spawnDistance", &game::LevelSpawner::spawnDistance);
    d.Field("initialPrefabs", &game::LevelSpawner::initialPrefabs);
    d.Field("seed", &game::LevelSpawner::seed);
    d.Field("seedIsInitialized", &game::LevelSpawner::seedIsInitialized);
    d.Field("overrideOptimization", &game::LevelSpawner::overrideOptimization);
}
