/*
 * Drives the local Google Play Games and Apple sign-in clients and hands what they issue to the
 * in-process backend. A client is built with a key from the fixture's settings, and its provider
 * decides whether an attempt is granted, refused or comes back with nothing. For Google the order
 * is activate, authenticate, request a code, then sign in or link with it, while Apple gives its
 * token in one login call. The last two tests store the provider account in a file, so that a
 * later client takes up the same account.
 */
#include "../ServicesFixture.hpp"

#include "services/auth/AuthenticationException.hpp"
#include "services/inprocess/LocalAppleSignInClient.hpp"
#include "services/inprocess/LocalGooglePlayGamesClient.hpp"
#include "support/TempFolder.hpp"

#include <filesystem>
#include <fstream>


using namespace services;
using servicestest::Is;
using servicestest::ServicesFixture;
using Behaviour = server::LocalIdentityProvider::Behaviour;

namespace {

class LocalSignInClientsTest : public ServicesFixture {};

TEST_F(LocalSignInClientsTest, AGooglePlayGamesCodeSignsInToTheBackend) {
    LocalGooglePlayGamesClient google(settings.googlePlayGamesKey);
    EXPECT_EQ(Await(google.Authenticate()), SignInStatus::InternalError) << "not activated";
    google.Activate();
    google.Provider().SetAccount("g-player");
    EXPECT_EQ(Await(google.Authenticate()), SignInStatus::Success);
    std::string code = Await(google.RequestServerSideAccess(true));
    ASSERT_FALSE(code.empty());
    // This second code is issued before the first one has been used, yet the first still signs in
    // below, so a refresh does not cancel an unused code.
    EXPECT_NE(Await(google.RequestServerSideAccess(true)), code) << "a forced refresh gives a fresh code";

    // The services have to be started before the sign-in, because a sign-in made earlier fails as
    // not initialized.
    Await(Suite().Initialize());
    Await(Suite().Authentication().SignInWithGooglePlayGames(code));
    EXPECT_TRUE(Suite().Authentication().IsSignedIn());
}

TEST_F(LocalSignInClientsTest, GooglePlayGamesOutcomesFollowTheProvider) {
    LocalGooglePlayGamesClient google(settings.googlePlayGamesKey);
    google.Activate();
    google.Provider().SetBehaviour(Behaviour::Refuse);
    EXPECT_EQ(Await(google.Authenticate()), SignInStatus::Canceled);
    EXPECT_EQ(Await(google.RequestServerSideAccess(true)), "") << "no code without authentication";
    // With ReturnNothing the authentication itself succeeds and the code is still empty. A caller
    // therefore has to check the code as well as the status.
    google.Provider().SetBehaviour(Behaviour::ReturnNothing);
    EXPECT_EQ(Await(google.Authenticate()), SignInStatus::Success);
    EXPECT_EQ(Await(google.RequestServerSideAccess(true)), "");
}

TEST_F(LocalSignInClientsTest, AppleLoginOutcomes) {
    LocalAppleSignInClient apple(settings.appleKey);
    AppleLoginResult ok = Await(apple.LoginWithAppleId(true, true));
    EXPECT_FALSE(ok.Error);
    EXPECT_TRUE(ok.IsAppleIdCredential);
    Await(Suite().Initialize());
    Await(Suite().Authentication().SignInWithApple(ok.IdentityToken));
    EXPECT_TRUE(Suite().Authentication().IsSignedIn());

    // A login can end without an error and without an Apple ID credential, so Error alone does not
    // tell whether there is a token to sign in with.
    apple.Provider().SetBehaviour(Behaviour::ReturnNothing);
    AppleLoginResult notAppleId = Await(apple.LoginWithAppleId(true, true));
    EXPECT_FALSE(notAppleId.Error);
    EXPECT_FALSE(notAppleId.IsAppleIdCredential);
    apple.Provider().SetBehaviour(Behaviour::Refuse);
    EXPECT_TRUE(Await(apple.LoginWithAppleId(true, true)).Error);
    apple.SetSupported(false);
    // The provider is set back to issuing, so the error below can come from the missing support
    // alone and not from the earlier refusal.
    apple.Provider().SetBehaviour(Behaviour::Issue);
    EXPECT_TRUE(Await(apple.LoginWithAppleId(true, true)).Error);
}

TEST_F(LocalSignInClientsTest, ACodeIsSpentByItsFirstUse) {
    LocalGooglePlayGamesClient google(settings.googlePlayGamesKey);
    google.Activate();
    Await(google.Authenticate());
    std::string code = Await(google.RequestServerSideAccess(false));
    EXPECT_EQ(Await(google.RequestServerSideAccess(false)), code) << "without a refresh the last code comes again";
    Await(Suite().Initialize());
    Await(Suite().Authentication().SignInWithGooglePlayGames(code));
    // Signing out first rules out an open session as the reason why the second sign-in fails.
    Suite().Authentication().SignOut();
    EXPECT_TRUE(Is<AuthenticationException>(FailureOf(Suite().Authentication().SignInWithGooglePlayGames(code))));
}

// The device keeps its provider account in the data folder: a player linked to
// it on one start signs in as the same player on the next.
TEST_F(LocalSignInClientsTest, ALinkedPlayerRestartingOnTheSameFolderIsTheSamePlayer) {
    const TempFolder folder("device-account");
    const std::filesystem::path dir = folder / "data";
    InProcessServiceSuite::EmbeddedOptions options;
    options.dataDir = dir;
    options.contentDir = std::filesystem::path(DAYLILY_SOURCE_DIR) / "content";
    options.economyFile = "economy-test.json";
    const std::filesystem::path accountFile = dir / "signin" / "google-play-games-account";
    std::string linked;
    {
        // The inner block destroys the suite and the client before the second start, so what
        // carries over is what lies in the folder.
        auto suite = InProcessServiceSuite::Embedded(options);
        Await(suite->Initialize());
        Await(suite->Authentication().SignInAnonymously());
        LocalGooglePlayGamesClient google(settings.googlePlayGamesKey);
        google.KeepAccountIn(accountFile);
        google.Activate();
        ASSERT_EQ(Await(google.Authenticate()), SignInStatus::Success);
        // The inner Await fetches the code first, and the link then ties the provider account to
        // the anonymous player.
        Await(suite->Authentication().LinkWithGooglePlayGames(Await(google.RequestServerSideAccess(true))));
        linked = suite->Authentication().PlayerId();
    }
    ASSERT_TRUE(std::filesystem::exists(accountFile));
    {
        auto suite = InProcessServiceSuite::Embedded(options);
        Await(suite->Initialize());
        // The new suite may already have resumed the stored session. Signing out makes the player
        // come from the Google account, otherwise the comparison below would prove nothing about
        // the link.
        if (suite->Authentication().IsSignedIn()) suite->Authentication().SignOut();
        LocalGooglePlayGamesClient google(settings.googlePlayGamesKey); // the next start of the game
        google.KeepAccountIn(accountFile);
        google.Activate();
        ASSERT_EQ(Await(google.Authenticate()), SignInStatus::Success);
        Await(suite->Authentication().SignInWithGooglePlayGames(Await(google.RequestServerSideAccess(true))));
        EXPECT_EQ(suite->Authentication().PlayerId(), linked);
    }
}

TEST_F(LocalSignInClientsTest, AnUnreadableDeviceAccountFileIsReplacedByANewAccount) {
    const TempFolder dir("device-account-bad");
    const std::filesystem::path file = dir / "apple-account";
    {
        std::ofstream out(file);
        // The inner block closes the stream, so the text is on disk before the client reads it.
        out << "not an id/../\n";
    }
    LocalAppleSignInClient apple(settings.appleKey);
    apple.KeepAccountIn(file);
    // The warning is there before any login, so KeepAccountIn reads the file at once and not at
    // first use.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not readable"));
    const std::string account = apple.Provider().Account();
    std::ifstream in(file);
    std::string stored;
    std::getline(in, stored);
    EXPECT_EQ(stored, account) << "the new account is kept for the next start";

    // A second client on the same file has to adopt the stored account, which shows that the
    // replacement is written in a form that can be read back.
    LocalAppleSignInClient next(settings.appleKey);
    next.KeepAccountIn(file);
    EXPECT_EQ(next.Provider().Account(), account);
}

} // namespace
