/*
 * Checks how a device's sign-in behaves over its life: anonymous and provider sign-in, sign-out,
 * linking, display names and renewal of expired sessions. The service tests start the suite, sign
 * in, and then compare player ids, because the same id is the proof that a player came back and
 * was not created anew. Failures are taken from the awaited task and reduced to their code. A
 * separate fixture tests the file that holds the stored sign-in directly, without any service
 * running.
 */
#include "../ServicesFixture.hpp"

#include "server/auth/LocalIdentityProvider.hpp"
#include "services/auth/AuthenticationException.hpp"
#include "services/core/FileSessionStore.hpp"
#include "support/TempFolder.hpp"

#include <sys/stat.h>

#include <fstream>
#include <regex>

using namespace services;
using servicestest::Is;
using servicestest::ServicesFixture;

namespace {

class AuthenticationTest : public ServicesFixture {
protected:
    // Any other exception is recorded as a test failure and turned into Unknown, so the test runs
    // on and its comparison with the expected code fails too. The pointer must not be null.
    AuthenticationErrorCode CodeOf(const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const AuthenticationException& x) {
            return x.Code();
        } catch (...) {
            ADD_FAILURE() << "not an AuthenticationException";
            return AuthenticationErrorCode::Unknown;
        }
    }
};

TEST_F(AuthenticationTest, SignOutKeepsTheDevicesSignInSoThePlayerComesBack) {
    AuthenticationService& auth = Suite().Authentication();
    Await(Suite().Initialize());
    EXPECT_FALSE(auth.IsSignedIn());
    EXPECT_FALSE(auth.SessionTokenExists());
    Await(auth.SignInAnonymously());
    // Kept as a copy, because the service reports an empty id once the player is signed out.
    std::string first = auth.PlayerId();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(auth.SessionTokenExists());

    auth.SignOut();
    EXPECT_FALSE(auth.IsSignedIn());
    EXPECT_TRUE(auth.PlayerId().empty());
    Await(auth.SignInAnonymously());
    EXPECT_EQ(auth.PlayerId(), first);

    auth.SignOut(true); // clearing the credentials starts a new player
    EXPECT_FALSE(auth.SessionTokenExists());
    Await(auth.SignInAnonymously());
    EXPECT_NE(auth.PlayerId(), first);
}

TEST_F(AuthenticationTest, ASecondSignInWithoutSignOutIsRefused) {
    StartSignedIn();
    EXPECT_EQ(CodeOf(FailureOf(Suite().Authentication().SignInAnonymously())), AuthenticationErrorCode::AlreadySignedIn);
}

TEST_F(AuthenticationTest, TheDisplayNameGetsItsNumberAndIsKnownAfterSignIn) {
    StartSignedIn();
    AuthenticationService& auth = Suite().Authentication();
    EXPECT_FALSE(auth.PlayerName());
    // A player without a name gets an empty optional, which is not a failure.
    EXPECT_FALSE(Await(auth.GetPlayerName()));
    std::string stored = Await(auth.UpdatePlayerName("Frog"));
    EXPECT_TRUE(std::regex_match(stored, std::regex("^Frog#[0-9]{4}$"))) << stored;
    EXPECT_EQ(auth.PlayerName(), stored);
    EXPECT_EQ(CodeOf(FailureOf(auth.UpdatePlayerName(""))), AuthenticationErrorCode::InvalidParameters);

    auth.SignOut();
    EXPECT_FALSE(auth.PlayerName());
    Await(auth.SignInAnonymously());
    EXPECT_EQ(auth.PlayerName(), stored) << "sign-in brings the name along";
}

TEST_F(AuthenticationTest, ProviderSignInAndLinking) {
    StartSignedIn();
    AuthenticationService& auth = Suite().Authentication();
    server::LocalIdentityProvider google(server::IdentityProvider::GooglePlayGames, settings.googlePlayGamesKey);
    google.SetAccount("google-1");
    Await(auth.LinkWithGooglePlayGames(*google.Login().credential));
    std::string linked = auth.PlayerId();

    // Another device: the same Google account is already taken by the first player.
    auto other = OtherDevice();
    StartSignedIn(*other);
    // A provider account belongs to one player at a time. The refusal leaves this device on its
    // own player, so it has to sign out before it can sign in with the account.
    EXPECT_EQ(CodeOf(FailureOf(other->Authentication().LinkWithGooglePlayGames(*google.Login().credential))),
              AuthenticationErrorCode::AccountAlreadyLinked);
    // Returning to the existing save: sign out, sign in with the provider.
    other->Authentication().SignOut();
    Await(other->Authentication().SignInWithGooglePlayGames(*google.Login().credential));
    EXPECT_EQ(other->Authentication().PlayerId(), linked);

    // Signing out first makes the credential the only thing left to refuse; otherwise the device
    // would be turned away as already signed in.
    other->Authentication().SignOut();
    EXPECT_EQ(CodeOf(FailureOf(other->Authentication().SignInWithApple("forged.token.here"))),
              AuthenticationErrorCode::InvalidCredential);
    EXPECT_FALSE(other->Authentication().IsSignedIn());
}

TEST_F(AuthenticationTest, AnExpiredSessionIsRenewedThroughTheStoredSignIn) {
    // Set before the sign-in, so that the session is created with the short lifetime. Three hours
    // later it has expired, and the second Save has to renew it on its own.
    settings.sessionLifetime = std::chrono::hours(1);
    StartSignedIn();
    std::string player = Suite().Authentication().PlayerId();
    Await(Suite().CloudSave().Save({{"K", "before"}}));
    Advance(std::chrono::hours(3));
    Await(Suite().CloudSave().Save({{"K", "after"}}));
    EXPECT_EQ(Await(Suite().CloudSave().Load({"K"})).at("K"), "after");
    EXPECT_EQ(Suite().Authentication().PlayerId(), player);
}

class FileSessionStoreTest : public ::testing::Test {
protected:
    // Must stay above dir_, which is built from it: members are initialised in the order they are
    // declared.
    const TempFolder folder_{"session"};
    const std::filesystem::path dir_ = folder_ / "data"; // not there yet: the store makes it
};

TEST_F(FileSessionStoreTest, KeepsTheSignInInAFileOnlyTheUserCanRead) {
    std::filesystem::path file = dir_ / "session.token";
    FileSessionStore store(file);
    EXPECT_FALSE(store.Load());
    store.Save("r1.abc-DEF_123");
    // A second store object on the same path has only the file to read from, as after a restart.
    EXPECT_EQ(FileSessionStore(file).Load(), "r1.abc-DEF_123") << "a new launch finds it";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds. What remains, 0600, is read and
    // write for the owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const char* junk : {"", "has space", "<script>"}) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before Load reads it. Content that cannot be a token counts as no sign-in.
        std::ofstream(file) << junk;
        EXPECT_FALSE(store.Load()) << junk;
    }
    // Saving over the junk first, so that Clear has a valid token to remove.
    store.Save("r1.again");
    store.Clear();
    EXPECT_FALSE(store.Load());
}

} // namespace
