#pragma once
// Builds the level as an endless chain of segments, each placed where the
// previous one's "ENDPOINT" lies. The shared generator is seeded again for every
// segment from the level's seed and the segment's number, so every device with
// the same seed builds the same chain. A few segments are kept ahead of the
// frog; the oldest is destroyed as each new one is placed.
//
// Per segment, after seeding, the only draws are the template (unless the
// previous segment forced it) and then the follow-up (only when the new segment
// has a non-empty SegmentData::collection). Nothing else may draw in between.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Template.hpp"
#include "game/level/SegmentList.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class LevelSpawner : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// What was placed: the segment's number, its template and where its end
    /// point is after the snap (none when the template has no end point).
    struct PlacedSegment {
        int index = 0;
        std::string templateName;
        std::optional<engine::Vec2> end;
    };

    /// The scene's spawner (the latest created); null when there is none.
    static LevelSpawner* Instance() { return instance_.Get(); }

    /// The first segments are in place.
    bool IsSpawningComplete() const { return isSpawningComplete_; }

    // Configuration.
    engine::Ref<engine::GameObject> player;
    /// [0] start pieces, [1] early pieces, [2] later pieces.
    std::vector<std::shared_ptr<const SegmentList>> difficultyList;
    /// The list in use.
    std::shared_ptr<const SegmentList> segmentList;
    float spawnDistance = 10.0f;
    /// Segments built at once at the start, and the number kept alive.
    int initialPrefabs = 5;
    int32_t seed = -1;
    /// Segments may be added (the seed is valid).
    bool seedIsInitialized = false;
    /// Old segments are never destroyed.
    bool overrideOptimization = false;

    /// Builds the first `initialPrefabs` segments from `seed`, with up to
    /// `maxAttempts` attempts `retryDelay` seconds apart; after the last failed
    /// attempt an error popup whose closing reloads the scene.
    engine::Routine StartSpawningWithRetriesCoroutine(int maxAttempts, float retryDelay);
    /// Discards the level and builds it again from `newSeed`, in this frame.
    /// No retries: an error thrown while building propagates to the caller.
    void RegenerateLevel(int32_t newSeed);
    /// Builds the next `initialPrefabs` segments from `seed` without retries.
    void StartSpawning();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Read-only views for tools and tests.
    int SegmentIndex() const { return segmentIndex_; }
    /// Placed segments, oldest first (entries read null once destroyed elsewhere).
    const std::deque<engine::Ref<engine::GameObject>>& ActiveSegments() const { return activeSegments_; }
    engine::GameObject* LastEndPoint() const { return lastEndPoint_.Get(); }
    /// Every segment placed since the chain last started, in order (also those destroyed since).
    const std::vector<PlacedSegment>& PlacedSegments() const { return placed_; }

private:
    static inline engine::Ref<LevelSpawner> instance_;

    /// Places segment number `index` (the caller advances the numbering).
    void SpawnSegment(int index);
    void ClearActiveSegments();
    /// Destroys a segment; a frog standing on one of its moving platforms is
    /// moved out first, so it is not destroyed with it.
    void DestroySegment(engine::GameObject* segment);
    void ResetChain();
    void ShowSpawnFailure();

    bool isSpawningComplete_ = false;
    std::deque<engine::Ref<engine::GameObject>> activeSegments_;
    engine::Ref<engine::GameObject> lastEndPoint_;
    engine::TemplateRef nextPrefab_;
    int segmentIndex_ = 0;
    std::vector<PlacedSegment> placed_;
};

} // namespace game
