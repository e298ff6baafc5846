/*
 * Emits, ages, moves and draws particles kept in one vector. LateUpdate passes the frame time to
 * Simulate, which turns it into Emit calls and then updates the particles; CollectDraws turns each
 * one into a sprite command without changing it. Play sets both playing_ and emitting_. Simulate
 * clears emitting_ when a non-looping cycle ends and playing_ once the last particle is gone.
 * Random values come from random_ in a fixed order, so reordering the draws in EmitOne changes how
 * a given seed looks.
 */
#include "engine/render/ParticleSystem.hpp"
#include "engine/content/ComponentRegistry.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/RenderAssets.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kGravity = -9.81f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
} // namespace

void ParticleSystem::SetTextureSheetTiles(int x, int y) {
    // At least 1 each way, because EmitOne uses the product as the upper bound of the random tile.
    tilesX_ = std::max(1, x);
    tilesY_ = std::max(1, y);
}

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F f) {
    // Without a game object there is no hierarchy to search, so f runs on this system alone.
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (!p.playing_) {
            // A fresh start repeats the same particles.
            p.random_.InitState(static_cast<int32_t>(p.randomSeed));
            // A fraction left over from the last run would shift the first emission and spoil the
            // repeat.
            p.emitDebt_ = 0.0f;
        }
        // A system whose last cycle has ended but whose particles still live starts a new cycle
        // without reseeding. One that is still emitting keeps its place in the cycle.
        if (!p.playing_ || !p.emitting_) p.cycleTime_ = 0.0f;
        p.playing_ = true;
        p.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        // Simulate skips emission from here on but keeps ageing and moving what is left, so
        // particles not cleared live out their time.
        p.playing_ = false;
        p.emitting_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Draw(ParticleRange r) { return random_.Range(r.min, r.max); }

void ParticleSystem::EmitOne() {
    // Returning before the first draw means a particle refused at the limit uses up no random
    // numbers.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    float angle = shapeAngle >= 180.0f ? Draw({-180.0f, 180.0f}) : Draw({-shapeAngle, shapeAngle});
    float a = angle * std::numbers::pi_v<float> / 180.0f;
    // An angle of 0 gives (0, 1), straight up; 90 gives (-1, 0), to the left.
    Vec2 dir{-std::sin(a), std::cos(a)}; // the local up turned by `angle`
    float spawnAngle = Draw({0.0f, 2.0f * std::numbers::pi_v<float>});
    // The square root spreads particles evenly over the disc's area instead of crowding the
    // centre: a value of 0.25 gives half the radius, and that inner circle holds a quarter of the
    // area.
    float spawnRadius = shapeRadius * std::sqrt(random_.Value());
    Vec2 offset{std::cos(spawnAngle) * spawnRadius, std::sin(spawnAngle) * spawnRadius};
    float speed = Draw(startSpeed);
    // The minimum keeps the division by lifetime in CollectDraws away from zero.
    p.lifetime = std::max(1e-3f, Draw(startLifetime));
    p.size = Draw(startSize);
    p.rotation = Draw(startRotation);
    p.angularVelocity = Draw(angularVelocity);
    // Drawn even when the sheet is animated, so switching sheetAnimation does not shift the random
    // numbers that follow.
    p.tile = random_.Range(0, tilesX_ * tilesY_);
    p.color = startColor;
    // In world space the emitter's transform is applied once, at birth, so moving the emitter
    // later leaves the particle alone. Local particles stay relative to the object and are
    // transformed when drawn.
    if (simulationSpace == ParticleSpace::World && gameObject()) {
        const Transform& t = transform();
        p.position = t.position() + Vec3(t.TransformDirection(offset));
        p.velocity = Vec3(t.TransformDirection(dir) * speed);
    } else {
        p.position = Vec3(offset);
        p.velocity = Vec3(dir * speed);
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;

    if (playing_ && emitting_) {
        double left = dt;
        // A duration of 0 still gets a short cycle, so [from, to) is not empty and a burst at 0
        // can fire.
        double cycle = std::max(duration, 1e-3f);
        // A step longer than several cycles emits at most a few of them: a
        // stalled frame must not flood the system.
        for (int cycles = 0; left > 0.0 && emitting_ && cycles < 4;) {
            // Each pass covers the part of the step that lies in one cycle. With a duration of 5,
            // a cycle time of 4.5 and a step of 1, the first pass covers 4.5 to 5 and the second 0
            // to 0.5.
            double from = cycleTime_;
            double to = std::min(cycle, from + left);
            // Bursts fire once each in [from, to); a burst at 0 fires on the first step.
            for (const ParticleBurst& b : bursts)
                if (b.time >= from && b.time < to) Emit(b.count);
            // Fractions of a particle carry over between steps. At 10 per second, a step of 0.25
            // adds 2.5: two are emitted and 0.5 stays, so the next such step emits three.
            emitDebt_ += static_cast<float>(rateOverTime * (to - from));
            int n = static_cast<int>(std::floor(emitDebt_));
            // The debt is paid even when maxParticles blocks the emission, so refused particles
            // are not made up for later.
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
            left -= to - from;
            cycleTime_ = static_cast<float>(to);
            if (to >= cycle) {
                ++cycles;
                if (looping)
                    cycleTime_ = 0.0f;
                else
                    emitting_ = false;
            } else {
                break; // the step ended inside this cycle
            }
        }
    }
    // New particles age with the step they were born in, so the first frame
    // already shows them moving.
    for (Particle& p : particles_) p.age += dt;
    // Expired particles go before the move below, and the survivors keep their order, which is
    // also the order of their draw commands.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    for (Particle& p : particles_) {
        // Velocity is updated before position, so gravity already acts on this step's move. It
        // pulls along y of the simulation space, which for local particles is the object's own y.
        p.velocity.y += kGravity * gravityModifier * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // isPlaying stays true until the last particle has died, not just until emission ends.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    // Only this system starts; a child system has its own OnEnable and playOnAwake.
    if (playOnAwake) Play(false);
}

// Clearing and stopping here means the next Play reseeds and starts from an empty system.
void ParticleSystem::OnDisable() { Stop(false, true); }

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime()); }

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSpace::World || !gameObject()) return p.position;
    return transform().TransformPoint(p.position);
}

void ParticleSystem::CollectDraws(std::vector<DrawCommandData>& out) {
    if (particles_.empty()) return;
    std::string texture = sharedMaterial() ? sharedMaterial()->mainTexture() : std::string();
    if (texture.empty()) texture = kParticleTexture;
    int tiles = tilesX_ * tilesY_;
    std::shared_ptr<const SpriteSheet> sheet;
    if (tiles > 1 && texture != kParticleTexture) {
        sheet = RenderAssets::TryLoadSpriteSheet(texture);
        // A sheet with too few sprites is dropped in favour of the even grid, which keeps the
        // sprite index below in range.
        if (sheet && sheet->Count() < tiles) sheet = nullptr;
    }
    // Local particles store rotation and size without the object's own, so these are added at draw
    // time. Size follows the x scale only, and its absolute value keeps a mirrored object from
    // giving negative sizes.
    float rotationOffset = simulationSpace == ParticleSpace::Local && gameObject() ? transform().rotation() : 0.0f;
    float scale = simulationSpace == ParticleSpace::Local && gameObject() ? std::fabs(transform().lossyScale().x) : 1.0f;
    for (const Particle& p : particles_) {
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        SpriteDraw d;
        d.space = DrawSpace::World;
        d.texture = texture;
        d.position = WorldPosition(p).XY();
        float size = p.size * scale * (sizeOverLifetime.Length() > 0 ? sizeOverLifetime.Evaluate(life) : 1.0f);
        d.size = {size, size};
        d.rotation = p.rotation + rotationOffset;
        d.color = Multiply(p.color, colorOverLifetime.Evaluate(life));
        d.material = sharedMaterial();
        if (tiles > 1) {
            int tile = sheetAnimation ? static_cast<int>(std::floor(life * sheetCycles * static_cast<float>(tiles)))
                                      : p.tile;
            // Wraps the tile into 0..tiles-1. With 4 tiles and 2 cycles, a life of 0.75 gives 6,
            // which is tile 2. Adding tiles before the second remainder handles negative values:
            // -1 becomes 3.
            tile = ((tile % tiles) + tiles) % tiles;
            if (sheet) {
                d.source = sheet->sprites()[static_cast<size_t>(tile)]->rect;
            } else {
                d.tilesX = tilesX_;
                d.tilesY = tilesY_;
                d.tile = tile;
            }
        }
        out.push_back(std::move(d));
    }
}

} // namespace engine

DAYLILY_ENUM_NAMES(engine::ParticleSpace, {"Local", engine::ParticleSpace::Local},
                   {"World", engine::ParticleSpace::World})

DAYLILY_RECORD(engine::ParticleRange) {
    d.Field("min", &engine::ParticleRange::min);
    d.Field("max", &engine::ParticleRange::max);
}

DAYLILY_RECORD(engine::ParticleBurst) {
    d.Field("time", &engine::ParticleBurst::time);
    d.Field("count", &engine::ParticleBurst::count);
}

// Only settings are registered; live particles, cycle time and the playing flags are run-time
// state and are left out.
DAYLILY_COMPONENT(engine::ParticleSystem) {
    d.Field("material", &engine::Renderer::material_);
    d.Field("sortingLayer", &engine::Renderer::sortingLayer_);
    d.Field("sortingOrder", &engine::Renderer::sortingOrder_);
    using P = engine::ParticleSystem;
    d.Field("duration", &P::duration);
    d.Field("looping", &P::looping);
    d.Field("playOnAwake", &P::playOnAwake);
    d.Field("startLifetime", &P::startLifetime);
    d.Field("startSpeed", &P::startSpeed);
    d.Field("startSize", &P::startSize);
    d.Field("startRotation", &P::startRotation);
    d.Field("startColor", &P::startColor);
    d.Field("gravityModifier", &P::gravityModifier);
    d.Field("simulationSpace", &P::simulationSpace);
    d.Field("maxParticles", &P::maxParticles);
    d.Field("randomSeed", &P::randomSeed);
    d.Field("rateOverTime", &P::rateOverTime);
    d.Field("bursts", &P::bursts);
    d.Field("shapeAngle", &P::shapeAngle);
    d.Field("shapeRadius", &P::shapeRadius);
    d.Field("colorOverLifetime", &P::colorOverLifetime);
    d.Field("sizeOverLifetime", &P::sizeOverLifetime);
    d.Field("angularVelocity", &P::angularVelocity);
    d.Field("sheetAnimation", &P::sheetAnimation);
    d.Field("sheetCycles", &P::sheetCycles);
    d.Field("tilesX", &P::tilesX_);
    d.Field("tilesY", &P::tilesY_);
}
