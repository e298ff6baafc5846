#include "game/settings/AnalyticsManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "engine/core/Waits.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "game/profile/SaveGameManager.hpp"
#include "services/Services.hpp"

#include <exception>
#include <utility>

namespace game {

std::string AnalyticsManager::TypeName() const { return engine::RegisteredTypeName(*this); }

namespace {

using engine::Log;

engine::Task<void> WaitForSignIn() {
    // The sign-in manager may be created later in the scene than we are.
    co_await engine::WaitUntil{[] { return AuthenticationManager::Instance() != nullptr; }};
    co_await AuthenticationManager::Instance()->WaitUntilSignedIn();
}

engine::Task<SaveGameManager*> WaitForStore() {
    co_await engine::WaitUntil{[] { return SaveGameManager::Instance() != nullptr; }};
    co_return SaveGameManager::Instance();
}

} // namespace

// ---- Life cycle ---------------------------------------------------------------

void AnalyticsManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        // A reloaded scene's copy: the screen the instance held went with the
        // old scene, so the new scene's screen takes its place.
        AnalyticsManager* kept = instance_.Get();
        if (AnalyticsConsentScreen) kept->AnalyticsConsentScreen = AnalyticsConsentScreen;
        if (confirmButton) kept->confirmButton = confirmButton;
        if (declineButton) kept->declineButton = declineButton;
        kept->HookButtons();
    }
    if (!engine::ClaimProcessInstance(*this, instance_)) return;
    seenSceneLoads_ = engine::Engine::Instance().SceneLoadCount();
    HookButtons();
}

void AnalyticsManager::Start() {
    if (instance_.Get() != this) return;
    check_ = CheckConsent();
}

void AnalyticsManager::Update() {
    if (instance_.Get() != this) return;
    const int loads = engine::Engine::Instance().SceneLoadCount();
    if (loads == seenSceneLoads_) return;
    seenSceneLoads_ = loads;
    // The question is still open: it goes on on the new scene's screen.
    if (asking_) ShowScreen(true);
}

void AnalyticsManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void AnalyticsManager::HookButtons() {
    // The listeners reach the instance at the moment of the press, so they
    // never call into a copy that has gone.
    if (engine::Button* confirm = confirmButton.Get()) {
        confirm->onClick.AddListener([] {
            if (AnalyticsManager* m = Instance()) m->ConfirmAnalyticsConsent();
        });
    }
    if (engine::Button* decline = declineButton.Get()) {
        decline->onClick.AddListener([] {
            if (AnalyticsManager* m = Instance()) m->DeclineAnalyticsConsent();
        });
    }
    // A button is hooked once: the references are dropped, the screen's
    // buttons keep their listeners until they go with their scene.
    confirmButton.Reset();
    declineButton.Reset();
}

// ---- Consent --------------------------------------------------------------------

engine::Task<void> AnalyticsManager::CheckConsent() {
    co_await WaitForSignIn();
    SaveGameManager* store = co_await WaitForStore();
    // The checked form: a failure of any kind leaves the question open rather
    // than ending start-up.
    CloudLoadResult<std::string> stored = co_await store->LoadDataWithRetryChecked(ConsentKey, 3, 1000);
    checked_ = true;
    if (stored.IsPresent() && stored.value == "true") {
        Log::Info("Player has consent to analytics use.");
        Log::Info("Starting analytics data collection");
        co_await StartCollection();
        co_return;
    }
    if (stored.IsPresent() && stored.value == "false") {
        Log::Info("Player has not consent to analytics use. Don't ask again.");
        co_return;
    }
    Log::Info("Player has not chosen analytics consent. Let's ask.");
    asking_ = true;
    ShowScreen(true);
}

void AnalyticsManager::ConfirmAnalyticsConsent() {
    if (answering_) return;
    answer_ = Confirm();
}

void AnalyticsManager::DeclineAnalyticsConsent() {
    if (answering_) return;
    answer_ = Decline();
}

engine::Task<void> AnalyticsManager::Confirm() {
    answering_ = true;
    SaveGameManager* store = co_await WaitForStore();
    co_await store->SaveData(ConsentKey, "true");
    co_await StartCollection();
    asking_ = false;
    ShowScreen(false);
    Log::Info("Analytics consent confirmed");
    answering_ = false;
}

engine::Task<void> AnalyticsManager::Decline() {
    answering_ = true;
    SaveGameManager* store = co_await WaitForStore();
    co_await store->SaveData(ConsentKey, "false");
    asking_ = false;
    ShowScreen(false);
    Log::Info("Analytics consent declined");
    answering_ = false;
}

engine::Task<void> AnalyticsManager::StartCollection() {
    try {
        co_await services::Services::Suite().Analytics().StartDataCollection();
        collecting_ = true;
    } catch (const std::exception& e) {
        Log::Error("Analytics data collection could not be started: {0}", e.what());
    }
}

void AnalyticsManager::ShowScreen(bool shown) {
    if (engine::GameObject* screen = AnalyticsConsentScreen.Get()) {
        screen->SetActive(shown);
    } else if (shown) {
        Log::Error("The analytics consent screen is not assigned.");
    }
}

bool AnalyticsManager::IsConsentScreenShown() const {
    const engine::GameObject* screen = AnalyticsConsentScreen.Get();
    return screen && screen->activeInHierarchy();
}

// ---- Events ---------------------------------------------------------------------

void AnalyticsManager::TrackScore(int score) {
    Send("scoreCollected", nlohmann::json{{"userScore", score}}, "User score sent to analytics!");
}

void AnalyticsManager::TrackReviveWithCoins() {
    Send("revivedWithCoins", nlohmann::json::object(), "Revived with coins event sent to analytics!");
}

void AnalyticsManager::TrackReviveWithAd() {
    Send("revivedWithAd", nlohmann::json::object(), "Revived with ad event sent to analytics!");
}

engine::Task<void> AnalyticsManager::Send(std::string eventName, nlohmann::json parameters, std::string sentLine) {
    // Recorded whatever the consent: before data collection starts the service
    // drops the event, so the consent is kept there and not tested here.
    Log::Info(sentLine);
    try {
        services::AnalyticsService& analytics = services::Services::Suite().Analytics();
        co_await analytics.RecordEvent(eventName, std::move(parameters));
        co_await analytics.Flush();
    } catch (const std::exception& e) {
        Log::Error("The analytics event {0} could not be recorded: {1}", eventName, e.what());
    }
}

// ---- Report -----------------------------------------------------------------------

std::optional<ConsentReportValues> AnalyticsManager::ReadReportValues() {
    const AnalyticsManager* m = Instance();
    if (!m) return std::nullopt;
    return ConsentReportValues{m->IsConsentScreenShown(), m->collecting_};
}

} // namespace game

DAYLILY_COMPONENT(game::AnalyticsManager) {
    using T = game::AnalyticsManager;
    d.Field("AnalyticsConsentScreen", &T::AnalyticsConsentScreen);
    d.Field("confirmButton", &T::confirmButton);
    d.Field("declineButton", &T::declineButton);
}
