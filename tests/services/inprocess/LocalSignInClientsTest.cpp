#include "../ServicesFixture.hpp"

#include "services/auth/AuthenticationException.hpp"
#include "services/inprocess/LocalAppleSignInClient.hpp"
#include "services/inprocess/LocalGooglePlayGamesClient.hpp"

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
    EXPECT_NE(Await(google.RequestServerSideAccess(true)), code) << "a forced refresh gives a fresh code";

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

    apple.Provider().SetBehaviour(Behaviour::ReturnNothing);
    AppleLoginResult notAppleId = Await(apple.LoginWithAppleId(true, true));
    EXPECT_FALSE(notAppleId.Error);
    EXPECT_FALSE(notAppleId.IsAppleIdCredential);
    apple.Provider().SetBehaviour(Behaviour::Refuse);
    EXPECT_TRUE(Await(apple.LoginWithAppleId(true, true)).Error);
    apple.SetSupported(false);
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
    Suite().Authentication().SignOut();
    EXPECT_TRUE(Is<AuthenticationException>(FailureOf(Suite().Authentication().SignInWithGooglePlayGames(code))));
}

} // namespace
