/*
 * Runs sign-in, linking and the return to an existing save around the virtual login, service calls
 * and texts of the derived component. Each flow obtains a credential first, where an empty text
 * means the login failed, and moves it into one service call. The button handlers start their
 * coroutines without awaiting them, so outcomes show through windows and the log. The return must
 * keep its order: credential, sign-out, sign-in, then scene reload or sign-back.
 */
#include "game/account/ProviderAuthenticator.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "services/auth/AuthenticationException.hpp"

#include <exception>
#include <utility>

namespace game {

namespace {

using engine::Log;

void Show(const engine::Ref<engine::GameObject>& window, const char* name) {
    // An unassigned window costs only a warning, so the flow that reports its outcome still runs
    // to its end.
    if (window) {
        window->SetActive(true);
    } else {
        Log::Warning("The {0} is not assigned.", name);
    }
}

void Hide(const engine::Ref<engine::GameObject>& window) {
    if (window) window->SetActive(false);
}

} // namespace

bool ProviderAuthenticator::HasMarker() const {
    return !engine::PlayerPrefs::GetString(Texts().markerKey).empty();
}

void ProviderAuthenticator::WriteMarker() const {
    engine::PlayerPrefs::SetString(Texts().markerKey, MarkerValue);
    engine::PlayerPrefs::Save();
}

void ProviderAuthenticator::CloseWindows() {
    Hide(MessageWindow);
    Hide(SuccessfulLinkWindow);
    Hide(FailedLinkWindow);
}

// ---- Sign-in ------------------------------------------------------------------

engine::Task<void> ProviderAuthenticator::SignInWithCredential(std::string credential) {
    // Awaited before anything is written: a raised failure leaves the coroutine here, so the
    // marker is set only after the service accepted the credential.
    co_await ServiceSignIn(std::move(credential));
    Log::Info("SignIn is successful.");
    WriteMarker();
    Log::Info(Texts().successLine);
}

engine::Task<bool> ProviderAuthenticator::LoginThenSignIn() {
    std::string credential = co_await Login();
    if (credential.empty()) {
        Log::Error(Texts().emptyCredentialError);
        co_return false;
    }
    // Only the service sign-in is turned into false. An error raised by Login above lies outside
    // the try and passes to the caller.
    std::exception_ptr failure;
    try {
        co_await SignInWithCredential(std::move(credential));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return true;
    Log::Error(std::string(Texts().failureLine) + engine::DescribeException(failure));
    co_return false;
}

// ---- Linking ------------------------------------------------------------------

engine::Task<void> ProviderAuthenticator::LinkWithCredential(std::string credential) {
    std::exception_ptr failure;
    try {
        co_await ServiceLink(std::move(credential));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        Log::Info("Link is successful.");
        // A successful link counts as use of the provider, so HasMarker is true afterwards just as
        // after a sign-in.
        WriteMarker();
        Show(SuccessfulLinkWindow, "SuccessfulLinkWindow");
        co_return;
    }
    bool alreadyLinked = false;
    // An exception_ptr can't be inspected directly, so the failure is thrown again to read its
    // type and code. AccountAlreadyLinked leads to MessageWindow; another code, or another
    // exception type swallowed by the empty handler, leaves the flag false and leads to
    // FailedLinkWindow.
    try {
        std::rethrow_exception(failure);
    } catch (const services::AuthenticationException& e) {
        alreadyLinked = e.Code() == services::AuthenticationErrorCode::AccountAlreadyLinked;
    } catch (...) {
    }
    if (alreadyLinked) {
        // The account owns a save of its own: the window offers the return to it.
        Log::Error("This user is already linked with another account. Log in instead.");
        Show(MessageWindow, "MessageWindow");
        co_return;
    }
    Log::Error("Linking the account failed: {0}", engine::DescribeException(failure));
    Show(FailedLinkWindow, "FailedLinkWindow");
}

void ProviderAuthenticator::PressLink() { engine::FireAndForget(LinkAfterLogin(), "Linking the account"); }

engine::Task<void> ProviderAuthenticator::LinkAfterLogin() {
    std::string credential = co_await Login();
    if (credential.empty()) {
        Log::Error(Texts().emptyCredentialError);
        co_return;
    }
    co_await LinkWithCredential(std::move(credential));
}

// ---- Return to the existing save ---------------------------------------------

void ProviderAuthenticator::SignInToExistingSave() {
    engine::FireAndForget(ReturnToExistingSave(), "Returning to the existing save");
}

engine::Task<void> ProviderAuthenticator::ReturnToExistingSave() {
    Log::Info("Trying to return existing save.");
    // The credential comes first: a refused or cancelled login must not leave
    // the player signed out.
    std::string credential = co_await Login();
    if (credential.empty()) {
        Log::Error(Texts().emptyCredentialError);
        Log::Error(Texts().returnFailureError);
        Show(FailedLinkWindow, "FailedLinkWindow");
        co_return;
    }
    // Held as a Ref because the manager may be destroyed while the sign-in below is awaited; it is
    // tested again before the sign-back.
    engine::Ref<AuthenticationManager> manager = AuthenticationManager::Instance();
    if (!manager) {
        Log::Error("No AuthenticationManager to sign out with.");
        Log::Error(Texts().returnFailureError);
        Show(FailedLinkWindow, "FailedLinkWindow");
        co_return;
    }
    // From here nobody is signed in until one of the two sign-ins below succeeds, so an early exit
    // added between them would leave the gate open without a player.
    manager->LogOut();

    // The failure is carried out of the handler because C++ allows no co_await inside a catch
    // block, and the sign-back has to be awaited.
    std::exception_ptr failure;
    try {
        co_await SignInWithCredential(std::move(credential));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // The gate stays open: after the reload every gated component starts
        // again for the player now signed in.
        Log::Info("Existing save returned. Reload scene.");
        // Without an engine instance the reload is skipped and the new sign-in stands.
        if (engine::Engine* e = engine::Engine::TryInstance()) e->ReloadScene();
        co_return;
    }
    Log::Error(std::string(Texts().failureLine) + engine::DescribeException(failure));
    Log::Error(Texts().returnFailureError);

    // Back to the player the device keeps (signing out kept its sign-in), so
    // the game does not go on signed out with the gate open.
    Log::Info("Signing back in to the current save.");
    // Receives only what SignInAnonymously raises. It logs an authentication failure itself, so an
    // empty pointer here does not prove that a player is signed in. The window below is shown
    // either way, since the return to the save has failed.
    std::exception_ptr signBackFailure;
    try {
        if (manager) co_await manager->SignInAnonymously();
    } catch (...) {
        signBackFailure = std::current_exception();
    }
    if (signBackFailure) Log::Error("Signing back in failed: {0}", engine::DescribeException(signBackFailure));
    Show(FailedLinkWindow, "FailedLinkWindow");
}

} // namespace game
