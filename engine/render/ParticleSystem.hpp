#pragma once
// A particle effect, simulated on the CPU the same way headless and in a window.
//
// While playing, it emits rateOverTime particles per second plus bursts at set
// times of each cycle of `duration` seconds (cycles repeat while `looping`).
// A particle starts at the emitter (within shapeRadius), moves along the
// object's up direction turned by up to shapeAngle degrees either way (360:
// any direction), at startSpeed, under gravity (-9.81 * gravityModifier on y),
// and lives startLifetime seconds. Ranges draw uniformly between min and max.
// Over its life its colour is startColor times colorOverLifetime, its size
// startSize times sizeOverLifetime, its rotation grows by angularVelocity.
// Texture-sheet tiles (tilesX x tilesY): with sheetAnimation the tile runs
// through the sheet `sheetCycles` times over a particle's life; without it each
// particle takes one random tile. When the material's texture has a sheet file
// with at least tilesX * tilesY sprites, tile i is its sprite i (sheets with
// padding between sprites); otherwise the texture is cut into an even grid.
//
// Every draw comes from the system's own generator, seeded with randomSeed at
// each Play from a stop, so runs repeat and the shared generator that builds
// levels is never touched. Play, Stop and Clear apply to particle systems on
// child objects too, as effects are built from several systems.
// The system is its own renderer: its material's texture is the particle image
// (none: a soft round dot).

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/util/Curve.hpp"
#include "engine/util/Gradient.hpp"
#include "engine/util/RandomGenerator.hpp"

#include <cstdint>
#include <vector>

namespace engine {

struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 1;
};

enum class ParticleSpace { Local, World };

struct Particle {
    Vec3 position; // in the simulation space
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
    float rotation = 0.0f;        // degrees
    float angularVelocity = 0.0f; // degrees per second
    int tile = 0;                 // random tile (when the sheet is not animated)
};

class ParticleSystem : public Renderer {
public:
    // Main settings.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    ParticleRange startRotation{0.0f}; // degrees
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    uint32_t randomSeed = 0;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Shape.
    float shapeAngle = 25.0f;
    float shapeRadius = 0.0f;
    // Over the lifetime, by life fraction 0..1: a gradient with no keys is
    // white (no change), a curve with no keys is 1 (no change).
    Gradient colorOverLifetime;
    Curve sizeOverLifetime;
    ParticleRange angularVelocity{0.0f};   // degrees per second
    // Texture sheet.
    bool sheetAnimation = true;
    float sheetCycles = 1.0f;

    int tilesX() const { return tilesX_; }
    int tilesY() const { return tilesY_; }
    /// Columns and rows of the texture sheet (at least 1 each).
    void SetTextureSheetTiles(int x, int y);

    /// Starts (or restarts after a stop) emitting; playing systems carry on.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    /// Playing: emitting, or a finished cycle's particles are still alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float time() const { return cycleTime_; }

    /// Advances the simulation by dt seconds (the component does it each frame).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void CollectDraws(std::vector<DrawCommandData>& out) override;
    DAYLILY_REGISTERED_TYPE_NAME

private:
    DAYLILY_CONTENT_ACCESS
    template <typename F>
    void ForSelfAndChildren(bool withChildren, F f);
    void EmitOne();
    float Draw(ParticleRange r);
    Vec3 WorldPosition(const Particle& p) const;

    int tilesX_ = 1;
    int tilesY_ = 1;
    RandomGenerator random_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
};

} // namespace engine
