/*
 * Drives two actions through the game's components on in-process services: linking a provider
 * account to the anonymous player, and returning to a save that another player owns. A typical
 * case starts the scene, waits for the sign-in gate, prepares the account or a fault, then acts
 * and runs frames until the outcome shows. Outcomes are read from the log, the three windows, the
 * marker in the device preferences, the player id and the count of scene builds. Linking must keep
 * the player; a successful return switches to the owner and reloads the scene, while a failed one
 * changes neither.
 */
#include "AccountFixture.hpp"

#include "services/core/FaultPlan.hpp"

#include <map>
#include <optional>
#include <string>

using accounttest::AccountFixture;
using accounttest::Behaviour;
using engine::PlayerPrefs;
using game::ProviderAuthenticator;
using services::FaultKind;

namespace {

enum class Provider { GooglePlayGames, Apple };

// A player signed in anonymously with the gate open, and helpers that reach
// one provider's component, button and identity provider alike.
class AccountLinkingTest : public AccountFixture {
protected:
    // The log is cleared once the gate is open, so later log checks see nothing of the first
    // start. The check in ReturnTest that no new start-up attempt was logged depends on this.
    void StartSignedInGame() {
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return GateOpen(); }));
        log.Clear();
    }
    ProviderAuthenticator* Component(Provider p) const {
        // The cast gives both branches a common type, as the two component pointers do not convert
        // to each other. The lookup runs anew on each call, so it holds no pointer across a scene
        // reload.
        return p == Provider::Apple ? static_cast<ProviderAuthenticator*>(Apple()) : Google();
    }
    void PressLink(Provider p) {
        if (p == Provider::Apple) Apple()->LinkAppleAccountButtonPress();
        else Google()->LinkGoogleAccountButtonPress();
    }
    server::LocalIdentityProvider& Identity(Provider p) {
        return p == Provider::Apple ? apple->Provider() : google->Provider();
    }
    // Despite the key names, what is stored here after a successful link is the marker "linked",
    // not a code.
    static const char* MarkerKey(Provider p) { return p == Provider::Apple ? "AppleAuthCode" : "GooglePlayAuthCode"; }
    // Names the service call by which a return signs in, for use with the fault plan. Linking goes
    // through other operations, which LinkTest names itself.
    static const char* Operation(Provider p) {
        return p == Provider::Apple ? "Authentication.SignInWithApple" : "Authentication.SignInWithGooglePlayGames";
    }
    /// Another device's new player takes the provider's current account.
    std::string GiveAccountToAnotherPlayer(Provider p, std::map<std::string, std::string> data = {}) {
        if (p == Provider::GooglePlayGames) return OtherPlayerOwningGoogleAccount(std::move(data));
        // Held by the fixture, so the second device outlives this helper and a test can later read
        // the owner's cloud data through it.
        other = OtherDevice();
        Await(other->Initialize());
        // The login goes through the same local client as the game's component, so the token
        // stands for the account the game will later try to link. Signing in with it on the other
        // device makes that device's player the owner.
        services::AppleLoginResult login = Await(apple->LoginWithAppleId(true, true));
        Await(other->Authentication().SignInWithApple(login.IdentityToken));
        if (!data.empty()) Await(other->CloudSave().Save(data));
        return other->Authentication().PlayerId();
    }
    bool AnyWindowShown(Provider p) const {
        ProviderAuthenticator* c = Component(p);
        return Shown(c->MessageWindow) || Shown(c->SuccessfulLinkWindow) || Shown(c->FailedLinkWindow);
    }
};

// What is prepared before the button is pressed. Fresh leaves the account without an owner, and
// NoCredential lets the provider's login come back with nothing.
enum class LinkSetup { Fresh, OwnedByAnotherPlayer, ServiceFails, NoCredential };
// None stands for an attempt that ends with a log line and no window.
enum class Window { Successful, Message, Failed, None };

struct LinkCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Provider provider;
    LinkSetup setup;
    Window window;
    const char* line;
};

class LinkTest : public AccountLinkingTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTest, ShowsItsOutcomeAndKeepsThePlayer) {
    const LinkCase& c = GetParam();
    StartSignedInGame();
    // Read before the setup, so the comparison further down covers everything that happens after
    // sign-in.
    const std::string player = PlayerId();
    switch (c.setup) {
    case LinkSetup::Fresh: break;
    case LinkSetup::OwnedByAnotherPlayer: GiveAccountToAnotherPlayer(c.provider); break;
    case LinkSetup::ServiceFails:
        // Armed only now that the game is signed in, and only for the link call, so the failure
        // belongs to the button press.
        Suite().Faults().FailNext(c.provider == Provider::Apple ? "Authentication.LinkWithApple"
                                                                : "Authentication.LinkWithGooglePlayGames",
                                  FaultKind::RequestFailed);
        break;
    case LinkSetup::NoCredential: Identity(c.provider).SetBehaviour(Behaviour::ReturnNothing); break;
    }
    // Drops whatever the setup logged, so the expected line must come from the press itself.
    log.Clear();
    PressLink(c.provider);
    // A fixed number of frames, because the cases without a window have nothing to wait for, and a
    // wrong window needs time to appear.
    Frames(30);

    ProviderAuthenticator* component = Component(c.provider);
    EXPECT_TRUE(log.Contains(c.line)) << c.line << ::testing::PrintToString(log.Messages());
    // Together the three checks demand the expected window and no other; for None all three must
    // be hidden.
    EXPECT_EQ(Shown(component->SuccessfulLinkWindow), c.window == Window::Successful);
    EXPECT_EQ(Shown(component->MessageWindow), c.window == Window::Message);
    EXPECT_EQ(Shown(component->FailedLinkWindow), c.window == Window::Failed);
    EXPECT_EQ(PlayerPrefs::GetString(MarkerKey(c.provider)), c.window == Window::Successful ? "linked" : "");
    EXPECT_TRUE(Suite().Authentication().IsSignedIn());
    EXPECT_EQ(PlayerId(), player) << "linking never changes the signed-in player";
    // One build is the first load, so linking did not reload the scene.
    EXPECT_EQ(builds, 1);

    component->CloseWindows();
    EXPECT_FALSE(AnyWindowShown(c.provider));
}

// Four setups for each provider. For example, GoogleOwnedElsewhere first lets the second device's
// player take the account; the press then opens the message window, writes no marker and keeps the
// first player signed in.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LinkTest,
    ::testing::Values(
        LinkCase{"GoogleLinked", Provider::GooglePlayGames, LinkSetup::Fresh, Window::Successful, "Link is successful."},
        LinkCase{"GoogleOwnedElsewhere", Provider::GooglePlayGames, LinkSetup::OwnedByAnotherPlayer, Window::Message,
                 "This user is already linked with another account. Log in instead."},
        LinkCase{"GoogleServiceFails", Provider::GooglePlayGames, LinkSetup::ServiceFails, Window::Failed,
                 "Linking the account failed: "},
        LinkCase{"GoogleNoCode", Provider::GooglePlayGames, LinkSetup::NoCredential, Window::None,
                 "Authorization code is empty. Make sure the user is logged into Google Play Games."},
        LinkCase{"AppleLinked", Provider::Apple, LinkSetup::Fresh, Window::Successful, "Link is successful."},
        LinkCase{"AppleOwnedElsewhere", Provider::Apple, LinkSetup::OwnedByAnotherPlayer, Window::Message,
                 "This user is already linked with another account. Log in instead."},
        LinkCase{"AppleServiceFails", Provider::Apple, LinkSetup::ServiceFails, Window::Failed,
                 "Linking the account failed: "},
        LinkCase{"AppleNoToken", Provider::Apple, LinkSetup::NoCredential, Window::None,
                 "Authorization code is empty. Make sure the user is logged into Apple."}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

class ReturnTest : public AccountLinkingTest, public ::testing::WithParamInterface<Provider> {};

TEST_P(ReturnTest, AReturnToTheAccountsSaveSwitchesPlayerAndReloads) {
    const Provider p = GetParam();
    StartSignedInGame();
    ASSERT_NE(Store(), nullptr);
    // Belongs to the first player and must be out of reach after the switch, when the same key is
    // loaded again.
    Await(Store()->SaveData("FirstPlayerOnly", "1"));
    const std::string owner = GiveAccountToAnotherPlayer(p, {{"DailyHighScore", "42"}});
    PressLink(p);
    // Waiting for the message window makes sure the link attempt has found the other owner before
    // the return begins.
    ASSERT_TRUE(RunUntil([&] { return Shown(Component(p)->MessageWindow); }));

    Component(p)->SignInToExistingSave();
    // The first build came from StartGame, so the second one is the reload that ends the return.
    ASSERT_TRUE(RunUntil([&] { return builds == 2; }));
    EXPECT_EQ(PlayerId(), owner);
    EXPECT_TRUE(GateOpen());
    EXPECT_EQ(PlayerPrefs::GetString(MarkerKey(p)), "linked");
    std::vector<std::string> order = {"Trying to return existing save.", "User logged out successfully.",
                                      "SignIn is successful.", "Existing save returned. Reload scene."};
    // Counts how many expected lines were found so far, in order; other lines in between are
    // skipped. If the sign-in line came only before the logout line, the count would stop at 2
    // instead of reaching 4.
    size_t at = 0;
    for (const auto& line : log.Messages())
        if (at < order.size() && line == order[at]) ++at;
    EXPECT_EQ(at, order.size()) << ::testing::PrintToString(log.Messages());

    // The gated components of the reloaded scene see the owner's data, and only theirs.
    Frames(2);
    EXPECT_EQ(Await(Store()->LoadData("DailyHighScore")), "42");
    EXPECT_EQ(Await(Store()->LoadData("FirstPlayerOnly")), std::nullopt);
    Await(Store()->SaveData("AfterReturn", "yes"));
    // Read through the owner's own device, which shows that the save went to the owner's cloud
    // data and not to the first player's.
    EXPECT_EQ(Await(other->CloudSave().Load({"AfterReturn"})).count("AfterReturn"), 1u);
    EXPECT_EQ(log.Count("Device is connected to the internet."), 0) << "no new start-up attempt";
}

INSTANTIATE_TEST_SUITE_P(Providers, ReturnTest, ::testing::Values(Provider::GooglePlayGames, Provider::Apple),
                         [](const ::testing::TestParamInfo<Provider>& info) {
                             return std::string(info.param == Provider::Apple ? "Apple" : "GooglePlayGames");
                         });

// A return whose login or sign-in fails leaves the player signed in, so the
// saves that follow still reach the store.
enum class ReturnFault { LoginRefused, NoCredential, CredentialRefused, RequestFails };

// The first two faults act at the identity provider's login, the other two at the service's
// sign-in call that follows it.
struct FailedReturnCase {
    const char* name;
    Provider provider;
    ReturnFault fault;
};

class FailedReturnTest : public AccountLinkingTest, public ::testing::WithParamInterface<FailedReturnCase> {};

TEST_P(FailedReturnTest, LeavesThePlayerSignedIn) {
    const FailedReturnCase& c = GetParam();
    StartSignedInGame();
    const std::string player = PlayerId();
    // Must come before the fault is set: this helper logs in through the same identity provider
    // and would meet the refusal itself.
    GiveAccountToAnotherPlayer(c.provider);
    switch (c.fault) {
    case ReturnFault::LoginRefused: Identity(c.provider).SetBehaviour(Behaviour::Refuse); break;
    case ReturnFault::NoCredential: Identity(c.provider).SetBehaviour(Behaviour::ReturnNothing); break;
    case ReturnFault::CredentialRefused: Suite().Faults().FailNext(Operation(c.provider), FaultKind::InvalidCredential); break;
    case ReturnFault::RequestFails: Suite().Faults().FailNext(Operation(c.provider), FaultKind::RequestFailed); break;
    }
    const char* returnFailure = c.provider == Provider::Apple ? "Apple sign-in and returning existing save failed."
                                                              : "Google Play Games sign-in and returning existing save failed.";
    Component(c.provider)->SignInToExistingSave();
    ASSERT_TRUE(RunUntil([&] { return Shown(Component(c.provider)->FailedLinkWindow); }))
        << ::testing::PrintToString(log.Messages());
    // Gives a late reload the chance to happen before the build count is checked.
    Frames(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, returnFailure));
    // A successful return logs the logout before the new sign-in, so this also guards against a
    // failed sign-in leaving the device signed out.
    EXPECT_TRUE(Suite().Authentication().IsSignedIn());
    EXPECT_EQ(PlayerId(), player);
    EXPECT_EQ(builds, 1) << "no reload";
    EXPECT_EQ(PlayerPrefs::GetString(MarkerKey(c.provider)), "");

    Await(Store()->SaveDataWithRetry("DailyHighScore", "7", 3, 1000));
    // Success on the first attempt shows the store was reachable at once, without help from the
    // retries.
    EXPECT_TRUE(log.Contains("Data saved successfully on attempt 1"));
    EXPECT_EQ(Await(Store()->LoadData("DailyHighScore")), "7");
}

// All four faults run for Google Play Games; Apple has one for each stage, the login and the
// sign-in.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedReturnTest,
    ::testing::Values(FailedReturnCase{"GoogleLoginRefused", Provider::GooglePlayGames, ReturnFault::LoginRefused},
                      FailedReturnCase{"GoogleNoCode", Provider::GooglePlayGames, ReturnFault::NoCredential},
                      FailedReturnCase{"GoogleCodeRefused", Provider::GooglePlayGames, ReturnFault::CredentialRefused},
                      FailedReturnCase{"GoogleRequestFails", Provider::GooglePlayGames, ReturnFault::RequestFails},
                      FailedReturnCase{"AppleLoginRefused", Provider::Apple, ReturnFault::LoginRefused},
                      FailedReturnCase{"AppleTokenRefused", Provider::Apple, ReturnFault::CredentialRefused}),
    [](const ::testing::TestParamInfo<FailedReturnCase>& info) { return std::string(info.param.name); });

TEST_F(AccountLinkingTest, CredentialsReachNeitherTheLogNorTheDevicePreferences) {
    // Set before the start, as on a device linked earlier; the return must leave the marker here
    // and not a code.
    PlayerPrefs::SetString("GooglePlayAuthCode", "linked");
    // Started without StartSignedInGame, so the log is not cleared and the start-up lines are
    // searched as well.
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GateOpen(); }));
    PressLink(Provider::Apple);
    ASSERT_TRUE(RunUntil([&] { return Shown(Apple()->SuccessfulLinkWindow); }));
    // The Apple link and this Google return take both kinds of credential through the game before
    // the log is searched.
    GiveAccountToAnotherPlayer(Provider::GooglePlayGames);
    Google()->SignInToExistingSave();
    ASSERT_TRUE(RunUntil([&] { return builds == 2; }));

    // The stand-in's codes and tokens carry these tags.
    for (const auto& line : log.Messages()) {
        EXPECT_EQ(line.find("gpgcode."), std::string::npos) << line;
        EXPECT_EQ(line.find("appleid."), std::string::npos) << line;
    }
    EXPECT_EQ(PlayerPrefs::GetString("GooglePlayAuthCode"), ProviderAuthenticator::MarkerValue);
    EXPECT_EQ(PlayerPrefs::GetString("AppleAuthCode"), ProviderAuthenticator::MarkerValue);
}

TEST_F(AccountLinkingTest, GooglePlayGamesIsActivatedWhenItsComponentIsCreated) {
    EXPECT_FALSE(google->IsActivated());
    // Only one frame runs and the gate is not awaited, so activation may not depend on sign-in
    // having finished.
    StartGame();
    EXPECT_TRUE(google->IsActivated());
}

} // namespace
