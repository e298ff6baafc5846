/*
 * Decides at start-up how the player is signed in, and opens a gate that other code awaits through
 * WaitUntilSignedIn. One instance lives on across scene reloads. Launch begins an attempt, which
 * resumes an existing sign-in, uses the provider whose marker is stored, or signs in anonymously.
 * If the gate is still closed at the end, a popup leads to a scene reload, which Update notices
 * and turns into the next attempt. Attempts are numbered, so one cut off by a reload can tell that
 * it is out of date.
 */
#include "game/account/AuthenticationManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/account/AppleAuthenticator.hpp"
#include "game/account/GooglePlayGamesAuth.hpp"
#include "game/ui/UIManager.hpp"
#include "services/Services.hpp"
#include "services/auth/AuthenticationException.hpp"

#include <exception>
#include <utility>

namespace game {

std::string AuthenticationManager::TypeName() const { return engine::RegisteredTypeName(*this); }

namespace {

using engine::Log;

// Turns the gate's Task<bool> into the Task<void> that waiters get, dropping the value.
engine::Task<void> AwaitGate(engine::Task<bool> gate) { co_await gate; }

void ReloadScene() {
    if (engine::Engine* e = engine::Engine::TryInstance()) e->ReloadScene();
}

/// The popup's close action of a failure that ends start-up: the reload
/// brings the next attempt.
void ClosedThenReload() {
    Log::Info("Error popup closed.");
    ReloadScene();
}

} // namespace

// ---- Life cycle ---------------------------------------------------------------

void AuthenticationManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        // The reloaded scene's copy: its references lead to the new scene's
        // provider components, which the next attempt must use.
        AuthenticationManager* kept = instance_.Get();
        // Only references that are set are handed over, so an empty one in the new copy does not
        // wipe out what the kept instance has.
        if (googlePlayGamesAuth) kept->googlePlayGamesAuth = googlePlayGamesAuth;
        if (appleAuthenticator) kept->appleAuthenticator = appleAuthenticator;
    }
    // Fails for a second copy, which then does nothing more: Start and Update both return at once
    // unless this is the claimed instance.
    if (!engine::ClaimProcessInstance(*this, instance_)) return;
    // Starting from the current count keeps the load that brought this object in from being taken
    // for a reload.
    seenSceneLoads_ = engine::Engine::Instance().SceneLoadCount();
}

void AuthenticationManager::Start() {
    if (instance_.Get() != this) return;
    Launch();
}

void AuthenticationManager::Update() {
    if (instance_.Get() != this) return;
    // Checked here rather than at the load itself: by now the new scene's
    // components (its popup, its provider components) are awake.
    int loads = engine::Engine::Instance().SceneLoadCount();
    if (loads == seenSceneLoads_) return;
    seenSceneLoads_ = loads;
    OnSceneReloaded();
}

void AuthenticationManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the instance that lives on.
    if (instance_.Get() == this) instance_.Reset();
}

// ---- Launch -------------------------------------------------------------------

void AuthenticationManager::Launch() {
    if (IsConnectedToInternet()) {
        Log::Info("Device is connected to the internet.");
        attempt_ = InitializeServices();
        return;
    }
    Log::Warning("No internet connection available.");
    // No attempt has been started here, so attemptUnderWay_ stays as it was, and the reload after
    // the popup comes back through Launch and tests the network again.
    ShowErrorPopup(NoInternetMessage, ClosedThenReload);
}

void AuthenticationManager::OnSceneReloaded() {
    // Once the player is in, later scene loads have nothing to start.
    if (IsSignedInGateOpen()) return;
    // An attempt waiting on a service call does not depend on the scene, so it is left to finish
    // and no second one is started beside it.
    if (attemptUnderWay_ && attemptWaitsOnScene_) {
        // The provider component or popup it waited on went with the old
        // scene, so it can never go on: it no longer counts as under way.
        Log::Warning("The sign-in attempt was cut off by the scene reload.");
        attemptUnderWay_ = false;
        attemptWaitsOnScene_ = false;
        // Makes the old attempt stale even if Launch finds no network and starts nothing. If
        // attempt 1 is cut off, the counter goes to 2 and the next attempt runs as 3.
        ++attemptNumber_;
    }
    if (!attemptUnderWay_) Launch();
}

bool AuthenticationManager::IsConnectedToInternet() { return services::Services::IsNetworkReachable(); }

// ---- The gate -------------------------------------------------------------------

engine::Task<void> AuthenticationManager::WaitUntilSignedIn() const {
    if (signInCompletionSource.IsCompleted()) return engine::CompletedTask();
    return AwaitGate(signInCompletionSource.GetTask());
}

// The Try form lets this be called again once the gate is open. Nothing here closes the gate
// afterwards, not even LogOut.
void AuthenticationManager::OnPlayerSignedIn() { signInCompletionSource.TrySetResult(true); }

void AuthenticationManager::LogOut() {
    // HasSuite comes first, so the suite is asked for only when there is one.
    if (services::Services::HasSuite() && services::Services::Suite().Authentication().IsSignedIn()) {
        // The device keeps its sign-in, so the same player can be resumed.
        services::Services::Suite().Authentication().SignOut(false);
        Log::Info("User logged out successfully.");
        return;
    }
    Log::Warning("User is not currently signed in.");
}

// ---- Start-up decision -------------------------------------------------------

engine::Task<void> AuthenticationManager::InitializeServices() {
    // The local copy is this attempt's identity. It is compared with attemptNumber_ after waits
    // during which a reload may have moved the counter on.
    const uint64_t attempt = ++attemptNumber_;
    attemptUnderWay_ = true;
    attemptWaitsOnScene_ = false;
    std::exception_ptr failure;
    try {
        // The authentication service is used only after the suite has been initialised.
        co_await services::Services::Suite().Initialize();
        services::AuthenticationService& auth = services::Services::Suite().Authentication();
        if (auth.IsSignedIn()) {
            Log::Info("User is already signed in.");
            OnPlayerSignedIn();
        } else {
            // A marker records that the player signed in with that provider before; an empty text
            // means no marker.
            const std::string googleMarker = engine::PlayerPrefs::GetString(GooglePlayMarkerKey);
            const std::string appleMarker = engine::PlayerPrefs::GetString(AppleMarkerKey);
            if (!googleMarker.empty()) {
                // Google first: with both markers set, Apple is not tried.
                Log::Info("Attempting to sign in with Google Play Games...");
                bool signedIn = false;
                if (GooglePlayGamesAuth* google = GoogleAuth()) {
                    // Set just around the wait on a scene component, so OnSceneReloaded knows that
                    // this attempt cannot survive a reload now.
                    attemptWaitsOnScene_ = true;
                    signedIn = co_await google->SignInGooglePlayGames();
                    attemptWaitsOnScene_ = false;
                } else {
                    Log::Error("No GooglePlayGamesAuth in the scene.");
                }
                if (signedIn) {
                    OnPlayerSignedIn();
                } else {
                    Log::Error("Google Play Games sign-in failed. Falling back to anonymous login...");
                    // A missing component ends up here too, since signedIn is still false.
                    co_await FallBackToAnonymous(GooglePlayGamesFailedMessage, attempt);
                }
            } else if (appleMarker.empty()) {
                Log::Info("User has not logged into Apple or Google previously. Sign in anonymously.");
                co_await SignInAnonymously();
            } else {
                bool signedIn = false;
                if (AppleAuthenticator* apple = AppleAuth()) {
                    attemptWaitsOnScene_ = true;
                    signedIn = co_await apple->SignInApple();
                    attemptWaitsOnScene_ = false;
                } else {
                    Log::Error("No AppleAuthenticator in the scene.");
                }
                if (signedIn) {
                    OnPlayerSignedIn();
                } else {
                    co_await FallBackToAnonymous(AppleFailedMessage, attempt);
                }
            }
        }
    } catch (...) {
        // Kept for after the handler, so success and failure run through the same closing steps.
        failure = std::current_exception();
    }
    if (failure) Log::Error("Starting the services and signing in failed: {0}", engine::DescribeException(failure));
    if (attempt != attemptNumber_) co_return; // cut off by a reload; a newer attempt runs
    attemptUnderWay_ = false;
    // An exception thrown during a provider wait skips the reset beside it, so the flag is cleared
    // here as well.
    attemptWaitsOnScene_ = false;
    // The gate is tested rather than the exception, because SignInAnonymously logs a refused
    // sign-in and returns normally.
    if (!IsSignedInGateOpen()) ShowStartUpFailure();
}

// Tells the player that the provider failed, waits for the popup to be closed, then signs in
// anonymously.
engine::Task<void> AuthenticationManager::FallBackToAnonymous(std::string popupMessage, uint64_t attempt) {
    // Captured by copy in the close action, so the copy and this one must refer to the same
    // completion for the wait to end.
    engine::TaskCompletionSource<void> closed;
    // Without a working popup nothing would ever complete the wait, so it is skipped and the
    // sign-in goes straight on.
    if (ShowErrorPopup(popupMessage, [closed]() mutable { closed.TrySetResult(); })) {
        attemptWaitsOnScene_ = true;
        co_await closed.GetTask();
        attemptWaitsOnScene_ = false;
        Log::Info("Error popup closed.");
    }
    // If a reload replaced this attempt during the wait, signing in is left to the newer one.
    if (attempt != attemptNumber_) co_return;
    co_await SignInAnonymously();
}

void AuthenticationManager::ShowStartUpFailure() {
    // The gate stays closed; closing the popup reloads the scene, and the
    // reload starts the next attempt.
    ShowErrorPopup(StartUpFailedMessage, ClosedThenReload);
}

engine::Task<void> AuthenticationManager::SignInAnonymously() {
    try {
        co_await services::Services::Suite().Authentication().SignInAnonymously();
    } catch (const services::AuthenticationException& e) {
        Log::Error("Anonymous sign-in failed: {0}", e.what());
        co_return;
    }
    Log::Info("Signed in anonymously with player ID: {0}", services::Services::Suite().Authentication().PlayerId());
    OnPlayerSignedIn();
}

// ---- Helpers ------------------------------------------------------------------

GooglePlayGamesAuth* AuthenticationManager::GoogleAuth() {
    // May still give null when the scene has no such component, so the caller checks the result.
    if (!googlePlayGamesAuth) googlePlayGamesAuth = engine::FindObjectOfType<GooglePlayGamesAuth>(true);
    return googlePlayGamesAuth.Get();
}

AppleAuthenticator* AuthenticationManager::AppleAuth() {
    if (!appleAuthenticator) appleAuthenticator = engine::FindObjectOfType<AppleAuthenticator>(true);
    return appleAuthenticator.Get();
}

bool AuthenticationManager::ShowErrorPopup(const std::string& message, std::function<void()> onClose) {
    UIManager* ui = UIManager::Instance();
    if (ui) ui->ShowError(message, std::move(onClose));
    // Asked after ShowError, because a UIManager can exist without managing to open its popup.
    // False tells FallBackToAnonymous not to wait for onClose.
    if (ui && ui->IsPopupOpen()) return true;
    Log::Error("Cannot show the error popup \"{0}\": the scene has no working popup.", message);
    return false;
}

} // namespace game

DAYLILY_COMPONENT(game::AuthenticationManager) {
    d.Field("googlePlayGamesAuth", &game::AuthenticationManager::googlePlayGamesAuth);
    d.Field("appleAuthenticator", &game::AuthenticationManager::appleAuthenticator);
}
