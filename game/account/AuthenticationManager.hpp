#pragma once
// The sign-in gate. At launch it starts the hosted services and signs the
// player in (keeping a sign-in that already exists, or with Google Play Games,
// Sign in with Apple, or anonymously), then opens the gate that every online
// component awaits through WaitUntilSignedIn. The gate opens once and never
// closes again; a wait that starts after it opened continues at once.
//
// Launch runs when the first manager starts, and again after every scene
// reload while the gate is still closed and no start-up attempt is under way.
// Without network the player is told so, and closing the popup reloads the
// scene. When the services fail to start or no sign-in succeeds, an error
// popup is shown whose closing reloads the scene, so the next attempt runs.
//
// Lives for the whole process: the first one becomes the instance and keeps
// its object across scene reloads. A reloaded scene's copy hands its scene
// references (the provider components of the new scene) to the instance, then
// removes its object.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class GooglePlayGamesAuth;
class AppleAuthenticator;

class AuthenticationManager : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    /// The popup texts of start-up.
    static constexpr const char* NoInternetMessage =
        "No internet connection. Please check your connection and restart the game.";
    static constexpr const char* GooglePlayGamesFailedMessage =
        "Google Play Games login failed. Please login to Google Play Games manually from settings.";
    static constexpr const char* AppleFailedMessage = "Apple login failed. Please login to Apple manually from settings.";
    static constexpr const char* StartUpFailedMessage =
        "Could not sign in to the game services. Close this message to try again.";
    /// The device preference keys that mark a provider as used before.
    static constexpr const char* GooglePlayMarkerKey = "GooglePlayAuthCode";
    static constexpr const char* AppleMarkerKey = "AppleAuthCode";

    /// The process's manager; null before the first one is created.
    static AuthenticationManager* Instance() { return instance_.Get(); }

    // Set in the scene.
    engine::Ref<GooglePlayGamesAuth> googlePlayGamesAuth;
    engine::Ref<AppleAuthenticator> appleAuthenticator;

    /// Completes when the first sign-in succeeds (at once when it already
    /// has); never fails. Call no service before it completes.
    engine::Task<void> WaitUntilSignedIn() const;
    /// Whether the gate is open.
    bool IsSignedInGateOpen() const { return signInCompletionSource.IsCompleted(); }
    /// Whether a start-up attempt is running (from its start to the gate's
    /// opening or its failure popup).
    bool IsStartUpAttemptUnderWay() const { return attemptUnderWay_; }

    /// Signs out of the service, keeping the sign-in the device stores.
    void LogOut();
    /// True unless the device reports the network as unreachable.
    static bool IsConnectedToInternet();
    /// Anonymous sign-in (resumes the player the device keeps); opens the gate
    /// on success. An authentication failure is logged; other failures are raised.
    engine::Task<void> SignInAnonymously();
    /// The start-up decision: start the services, then sign in.
    engine::Task<void> InitializeServices();
    /// Opens the gate; a second call does nothing.
    void OnPlayerSignedIn();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Launch();
    void OnSceneReloaded();
    /// The scene's provider components: the references set in the scene, or
    /// the scene's one component of the type when those are gone.
    GooglePlayGamesAuth* GoogleAuth();
    AppleAuthenticator* AppleAuth();
    /// Shows the error popup; false (and an error line) when the scene has no popup.
    static bool ShowErrorPopup(const std::string& message, std::function<void()> onClose);
    /// The provider failed: its popup, then anonymous sign-in once it is closed.
    engine::Task<void> FallBackToAnonymous(std::string popupMessage, uint64_t attempt);
    /// No sign-in came of the attempt: the popup whose closing reloads the scene.
    void ShowStartUpFailure();

    engine::TaskCompletionSource<bool> signInCompletionSource;
    bool attemptUnderWay_ = false;
    /// The running attempt waits on something of the current scene (a provider
    /// component's task, a popup): a reload ends that wait for good.
    bool attemptWaitsOnScene_ = false;
    uint64_t attemptNumber_ = 0;
    int seenSceneLoads_ = 0;
    engine::Task<void> attempt_;

    static inline engine::Ref<AuthenticationManager> instance_;
};

} // namespace game
