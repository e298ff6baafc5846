#pragma once
// The in-process services installed for game code, the two identity-provider
// clients on the local provider, and a scene "Main" laid out as the game's:
// the popup, the provider components with their three windows each, the
// sign-in manager and the cloud store manager. The device preferences start
// empty. Await (from ServicesFixture) runs frames until a task completes.

#include "services/ServicesFixture.hpp"

#include "engine/core/Find.hpp"
#include "engine/core/Waits.hpp"
#include "engine/ui/Button.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/account/AppleAuthenticator.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "game/account/GooglePlayGamesAuth.hpp"
#include "game/profile/SaveGameManager.hpp"
#include "game/ui/PopupUi.hpp"
#include "game/ui/UIManager.hpp"
#include "services/Services.hpp"
#include "services/inprocess/LocalAppleSignInClient.hpp"
#include "services/inprocess/LocalGooglePlayGamesClient.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace accounttest {

using Behaviour = server::LocalIdentityProvider::Behaviour;

class AccountFixture : public servicestest::ServicesFixture {
protected:
    AccountFixture() {
        engine::PlayerPrefs::DeleteAll();
        google = std::make_unique<services::LocalGooglePlayGamesClient>(settings.googlePlayGamesKey);
        apple = std::make_unique<services::LocalAppleSignInClient>(settings.appleKey);
        google->Provider().SetAccount("google-player");
        apple->Provider().SetAccount("apple-player");
        platform.Install<services::GooglePlayGamesClient>(google.get())
            .Install<services::AppleSignInClient>(apple.get())
            .Install<services::ServiceSuite>(&Suite());
        engine->RegisterScene("Main", [this](engine::Scene&) {
            ++builds;
            BuildScene();
        });
    }
    ~AccountFixture() override {
        engine.reset(); // before the services it may still be waiting on
        engine::PlayerPrefs::DeleteAll();
    }

    void BuildScene() {
        uitest::AddUIManagerWithPopup();
        engine::GameObject* accounts = engine::GameObject::Create("Accounts");
        auto* g = accounts->AddComponent<game::GooglePlayGamesAuth>();
        auto* a = accounts->AddComponent<game::AppleAuthenticator>();
        AddWindows(*g, accounts, "Google");
        AddWindows(*a, accounts, "Apple");
        auto* manager = engine::GameObject::Create("AuthenticationManager")->AddComponent<game::AuthenticationManager>();
        manager->googlePlayGamesAuth = g;
        manager->appleAuthenticator = a;
        engine::GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
    }
    static void AddWindows(game::ProviderAuthenticator& provider, engine::GameObject* parent, const std::string& prefix) {
        auto make = [&](const char* name) {
            engine::GameObject* w = engine::GameObject::Create(prefix + name, parent);
            w->SetActive(false);
            return w;
        };
        provider.MessageWindow = make("MessageWindow");
        provider.SuccessfulLinkWindow = make("SuccessfulLinkWindow");
        provider.FailedLinkWindow = make("FailedLinkWindow");
    }

    game::AuthenticationManager* Manager() const { return game::AuthenticationManager::Instance(); }
    game::SaveGameManager* Store() const { return game::SaveGameManager::Instance(); }
    game::UIManager* Ui() const { return game::UIManager::Instance(); }
    game::GooglePlayGamesAuth* Google() const { return engine::FindObjectOfType<game::GooglePlayGamesAuth>(true); }
    game::AppleAuthenticator* Apple() const { return engine::FindObjectOfType<game::AppleAuthenticator>(true); }
    bool GateOpen() const { return Manager() && Manager()->IsSignedInGateOpen(); }
    bool PopupShows(const std::string& message) const {
        return Ui() && Ui()->IsPopupOpen() && Ui()->CurrentMessage() == "Error: " + message;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& window) { return window && window->activeSelf(); }

    /// Runs frames until `done` holds; false when it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }
    void StartGame() {
        engine->LoadScene("Main");
        Frames(1);
    }
    /// Presses the popup's close button during the next frame, as the player
    /// does (a reload it asks for then happens at that frame's end).
    void ClosePopup() {
        engine::Task<void> press = PressDuringNextFrame(Ui() ? Ui()->popupCloseButton : engine::Ref<engine::Button>());
        Frames(1);
        ASSERT_TRUE(press.IsCompleted());
    }
    static engine::Task<void> PressDuringNextFrame(engine::Ref<engine::Button> button) {
        co_await engine::NextFrame();
        if (button) button->Press();
    }
    std::string PlayerId() { return Suite().Authentication().PlayerId(); }

    /// A new anonymous player on another device that owns the provider account
    /// (its current login account) and the given private keys.
    std::string OtherPlayerOwningGoogleAccount(std::map<std::string, std::string> data = {}) {
        other = OtherDevice();
        Await(other->Initialize());
        google->Activate();
        Await(google->Authenticate());
        std::string code = Await(google->RequestServerSideAccess(true));
        Await(other->Authentication().SignInWithGooglePlayGames(code));
        if (!data.empty()) Await(other->CloudSave().Save(data));
        return other->Authentication().PlayerId();
    }

    std::unique_ptr<services::LocalGooglePlayGamesClient> google;
    std::unique_ptr<services::LocalAppleSignInClient> apple;
    std::unique_ptr<services::InProcessServiceSuite> other;
    int builds = 0;
};

} // namespace accounttest
