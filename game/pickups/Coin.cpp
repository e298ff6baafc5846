/*
 * Decides what happens when something touches a coin. The toucher's tag picks the path: the
 * player's pays out and destroys the coin, while the ghost's only swaps its look and leaves it in
 * the level. Both set isAquired_, which the player's path checks first, and both take their
 * particle effect from the pool manager found in Awake.
 */
#include "game/pickups/Coin.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/profile/Wallet.hpp"
#include "game/pickups/PoolManager.hpp"
#include "game/run/SessionHandler.hpp"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

} // namespace

// Looked up once; if no pool manager is found here, this coin plays no particles but can still be
// collected.
void Coin::Awake() { poolManager_ = engine::FindObjectOfType<PoolManager>(); }

void Coin::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& toucher = *other.gameObject();
    if (toucher.CompareTag("Player")) {
        if (!isAquired_) PickUp();
    } else if (toucher.CompareTag("Ghost")) {
        TakenByGhost();
    }
}

void Coin::PickUp() {
    // Taken at once: a second collider of the frog entering in the same step
    // must not count the coin twice.
    isAquired_ = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(aCoin);

    // PlayParticle returns an object only when the pool manager exists, so poolManager_ needs no
    // test of its own here.
    if (engine::GameObject* particle = PlayParticle()) poolManager_->SwitchOffLater(*particle, kParticleSeconds);

    // The wallet and the session's count are independent: if one is absent, the other still gets
    // its coin.
    if (Wallet* wallet = engine::FindObjectOfType<Wallet>()) wallet->AddCoins(1);
    if (SessionHandler* session = engine::FindObjectOfType<SessionHandler>()) ++session->coinsCollected;

    if (collectedCoinPrefab) engine::Instantiate(*collectedCoinPrefab, transform().position());

    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

// Adds nothing to the wallet or session; the flag makes later touches by the player do nothing.
void Coin::TakenByGhost() {
    isAquired_ = true;
    PlayParticle();
    SetActive(fakeCoin, true);
    SetActive(realCoin, false);
}

engine::GameObject* Coin::PlayParticle() {
    PoolManager* pool = poolManager_.Get();
    engine::GameObject* particle = pool ? pool->GetParticle() : nullptr;
    if (!particle) return nullptr;
    particle->SetActive(true);
    if (auto* effect = particle->GetComponentInChildren<engine::ParticleSystem>()) effect->Play();
    particle->transform().SetPosition(transform().position());
    return particle;
}

} // namespace game

DAYLILY_COMPONENT(game::Coin) {
    d.Field("realCoin", &game::Coin::realCoin);
    d.Field("fakeCoin", &game::Coin::fakeCoin);
    d.Field("aCoin", &game::Coin::aCoin);
    d.Field("collectedCoinPrefab", &game::Coin::collectedCoinPrefab);
}
