// The provider windows and the settings' sign-in buttons as the game places
// them: the files load without faults, and their buttons reach the provider
// components and the windows they show.

#include "AccountFixture.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <filesystem>
#include <string>
#include <vector>

using accounttest::AccountFixture;
using engine::GameObject;

namespace {

// Builds its scene from the template files, so names, paths and references inside those files are
// what the tests walk through. The builder runs on each load of "Templates" and adds one to
// builds, so a test reads a reload from that counter.
class AccountTemplatesTest : public AccountFixture {
protected:
    AccountTemplatesTest() {
        // The roots have to be set before the scene is loaded, because Place finds the templates
        // through Assets by paths such as "templates/ui/Popup", without a root or a file ending.
        engine::Assets::SetRoots(Root() / "assets", Root() / "content");
        engine->RegisterScene("Templates", [this](engine::Scene&) {
            ++builds;
            Place("templates/ui/Popup");
            Place("templates/account/AccountLinking");
            // The settings panel holds the buttons; it is switched off until opened.
            GameObject* panel = GameObject::Create("SettingsPanel");
            panel->SetActive(false);
            // Placed under a parent that is already off, the buttons are not active in the scene.
            // This is why ButtonAt has to ask for inactive objects too.
            Place("templates/account/AccountButtons", panel);
            GameObject::Create("AuthenticationManager")->AddComponent<game::AuthenticationManager>();
            GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
        });
    }
    ~AccountTemplatesTest() override {
        // The engine goes first, so the scene's objects are gone before the templates they were
        // made from leave the cache.
        engine.reset();
        engine::Assets::ClearCache();
    }

    static std::filesystem::path Root() { return std::filesystem::path(DAYLILY_SOURCE_DIR); }
    // The assertion returns from Place alone. A missing template marks the test as failed, but the
    // scene builder goes on with its next line.
    static void Place(const std::string& path, GameObject* parent = nullptr) {
        auto t = engine::Assets::Load<engine::Template>(path);
        ASSERT_NE(t, nullptr) << path;
        engine::Instantiate(*t, parent);
    }
    // Opens the settings after the gate has opened, so a button pressed by a test meets a player
    // who is signed in. The search includes inactive objects, since the panel is still off at that
    // point.
    void StartTemplatesGame() {
        engine->LoadScene("Templates");
        ASSERT_TRUE(RunUntil([&] { return GateOpen(); }));
        engine::FindObjectByName("SettingsPanel", true)->SetActive(true);
    }
    // Gives null when the root, the child path or the Button component is missing, so one check by
    // the caller covers all three.
    static engine::Button* ButtonAt(const std::string& rootName, const std::string& path) {
        GameObject* root = engine::FindObjectByName(rootName, true);
        GameObject* o = root ? root->FindChild(path) : nullptr;
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    static GameObject* Linking() { return engine::FindObjectByName("AccountLinking(Clone)"); }
    static std::string ButtonsRoot() { return "AccountButtons(Clone)"; }
};

TEST_F(AccountTemplatesTest, LoadWithoutFaults) {
    for (const char* file : {"templates/account/AccountLinking.template.json",
                             "templates/account/AccountButtons.template.json"}) {
        std::vector<std::string> faults;
        // The faults are gathered as text so that a failed comparison with the empty list prints
        // what is wrong in the file, not just how many faults there are.
        for (const auto& e : engine::ContentLoader::Validate(Root() / "content", file)) faults.push_back(e.ToString());
        EXPECT_EQ(faults, std::vector<std::string>{}) << file;
    }
}

TEST_F(AccountTemplatesTest, EachProviderHasItsThreeWindowsHidden) {
    StartTemplatesGame();
    ASSERT_NE(Linking(), nullptr);
    // The casts give both list entries one type; Google() and Apple() return pointers to different
    // classes.
    for (game::ProviderAuthenticator* p : {static_cast<game::ProviderAuthenticator*>(Google()),
                                           static_cast<game::ProviderAuthenticator*>(Apple())}) {
        ASSERT_NE(p, nullptr);
        for (const auto* window : {&p->MessageWindow, &p->SuccessfulLinkWindow, &p->FailedLinkWindow}) {
            ASSERT_TRUE(*window);
            EXPECT_FALSE((*window)->activeSelf());
            EXPECT_EQ((*window)->parent(), Linking());
        }
    }
    // Each provider needs a window of its own. With a shared one, closing or filling it for Google
    // would change what Apple shows.
    EXPECT_NE(Google()->MessageWindow.Get(), Apple()->MessageWindow.Get());
    EXPECT_TRUE(google->IsActivated()) << "the provider components are awake while the settings are closed";
}

TEST_F(AccountTemplatesTest, TheGoogleButtonLinksAndTheWindowsOkButtonClosesIt) {
    StartTemplatesGame();
    engine::Button* link = ButtonAt(ButtonsRoot(), "AndroidLoginButton");
    ASSERT_NE(link, nullptr);
    link->Press();
    ASSERT_TRUE(RunUntil([&] { return Shown(Google()->SuccessfulLinkWindow); }));
    // This is the key the start-up sign-in reads, so linking here decides how the next launch
    // signs in.
    EXPECT_EQ(engine::PlayerPrefs::GetString("GooglePlayAuthCode"), "linked");

    engine::Button* ok = ButtonAt("AccountLinking(Clone)", "GoogleSuccessfulLinkWindow/Window/OkButton");
    ASSERT_NE(ok, nullptr);
    ok->Press();
    // No frame runs between the press and this check: the OK button closes the window within the
    // press itself.
    EXPECT_FALSE(Shown(Google()->SuccessfulLinkWindow));
}

TEST_F(AccountTemplatesTest, TheAppleButtonOfAnAccountWithASaveOffersTheSwitch) {
    other = OtherDevice();
    Await(other->Initialize());
    // A second device signs in with the same Apple account first, so the account already belongs
    // to another player when this game tries to link it.
    Await(other->Authentication().SignInWithApple(Await(apple->LoginWithAppleId(true, true)).IdentityToken));
    const std::string owner = other->Authentication().PlayerId();

    StartTemplatesGame();
    ButtonAt(ButtonsRoot(), "AppleLoginButton")->Press();
    ASSERT_TRUE(RunUntil([&] { return Shown(Apple()->MessageWindow); }));
    GameObject* message = Apple()->MessageWindow->FindChild("Window/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->GetComponent<engine::Text>()->text.find("Apple ID"), std::string::npos);

    ButtonAt("AccountLinking(Clone)", "AppleMessageWindow/Window/SwitchButton")->Press();
    EXPECT_FALSE(Shown(Apple()->MessageWindow)) << "the switch closes the question first";
    // The switch ends in a second build of the scene. The player is compared after that, when the
    // owner of the Apple account has to be the one signed in.
    ASSERT_TRUE(RunUntil([&] { return builds == 2; }));
    EXPECT_EQ(PlayerId(), owner);
}

TEST_F(AccountTemplatesTest, CancelClosesTheQuestionAndKeepsThePlayer) {
    OtherPlayerOwningGoogleAccount();
    StartTemplatesGame();
    const std::string player = PlayerId();
    ButtonAt(ButtonsRoot(), "AndroidLoginButton")->Press();
    ASSERT_TRUE(RunUntil([&] { return Shown(Google()->MessageWindow); }));
    ButtonAt("AccountLinking(Clone)", "GoogleMessageWindow/Window/CancelButton")->Press();
    // Thirty frames give a switch that was started by mistake the time to show itself as a new
    // player or a second build.
    Frames(30);
    EXPECT_FALSE(Shown(Google()->MessageWindow));
    EXPECT_EQ(PlayerId(), player);
    EXPECT_EQ(builds, 1);
}

} // namespace
