/*
 * Exercises sign-in, sessions, display names and provider accounts through Api(), the backend that
 * the fixture supplies. A sign-in yields two secrets: a session token, which the player calls
 * take, and a resume token, which brings the same player back after that session has ended. The
 * provider tests run once for each kind of provider and take credentials from a
 * LocalIdentityProvider, where SetAccount picks the account that later Login calls speak for.
 * Refusals are compared by service area and error kind, so the wording of a message can change
 * freely.
 */
#include "../BackendFixture.hpp"

#include "server/auth/ProviderCredentials.hpp"

#include <fstream>
#include <regex>

using namespace server;
using servertest::BackendFixture;
using servertest::ExpectError;

namespace {

class AuthenticationTest : public BackendFixture {};

TEST_F(AuthenticationTest, AnonymousSignInResumesTheStoredPlayerOrCreatesOne) {
    SignInResult first = Api().SignInAnonymously(std::nullopt);
    EXPECT_TRUE(first.createdPlayer);
    EXPECT_FALSE(first.resumeToken.empty());
    EXPECT_EQ(Api().GetPlayerInfo(first.sessionToken).playerId, first.playerId);

    // Resuming opens a new session for the same player, so the player id must match while the
    // session token must differ.
    SignInResult again = Api().SignInAnonymously(first.resumeToken);
    EXPECT_FALSE(again.createdPlayer);
    EXPECT_EQ(again.playerId, first.playerId);
    EXPECT_NE(again.sessionToken, first.sessionToken);

    // A device with nothing stored, or with a secret the backend never issued, gets a new player.
    for (std::optional<std::string> stored : {std::optional<std::string>{}, std::optional<std::string>{""},
                                              std::optional<std::string>{"r1.not-a-real-secret"}}) {
        SignInResult other = Api().SignInAnonymously(stored);
        EXPECT_TRUE(other.createdPlayer);
        EXPECT_NE(other.playerId, first.playerId);
    }
    // Length is checked apart from validity: the short unknown secret above quietly makes a new
    // player, while one of 300 characters is an error and signs nobody in.
    ExpectError([&] { Api().SignInAnonymously(std::string(300, 'x')); }, ServiceArea::Authentication,
                ErrorKind::Validation);
}

TEST_F(AuthenticationTest, SignOutEndsTheSessionButKeepsTheStoredSignIn) {
    SignInResult first = Api().SignInAnonymously(std::nullopt);
    Api().SignOut(first.sessionToken);
    ExpectError([&] { Api().GetPlayerInfo(first.sessionToken); }, ServiceArea::Authentication,
                ErrorKind::Unauthorized);
    // The resume token comes from the sign-in whose session was just ended. If signing out revoked
    // it too, this call would create a new player, and an anonymous player would lose the save.
    SignInResult back = Api().SignInAnonymously(first.resumeToken);
    EXPECT_EQ(back.playerId, first.playerId);
    EXPECT_FALSE(back.createdPlayer);
}

TEST_F(AuthenticationTest, SessionsExpireOnTheBaseClockNotTheGameClock) {
    // Set before the sign-in so that the session made next falls under it. One hour is the limit
    // that the 61 minutes further down exceed.
    Settings().sessionLifetime = std::chrono::hours(1);
    SignInResult s = Api().SignInAnonymously(std::nullopt);
    // Shifting game time (a test of a weekly reset) must not end the session.
    Api().Clock().SetOffset(std::chrono::days(30));
    EXPECT_NO_THROW(Api().GetPlayerInfo(s.sessionToken));
    // Advance moves the time by which sessions are measured, unlike the 30-day offset above, which
    // would have ended a one-hour session many times over if it counted.
    Advance(std::chrono::minutes(61));
    ExpectError([&] { Api().GetPlayerInfo(s.sessionToken); }, ServiceArea::Authentication, ErrorKind::Unauthorized);
    // The resume token is not bound by the session lifetime, so an expired session costs the
    // player a new sign-in and not the account.
    EXPECT_EQ(Api().SignInAnonymously(s.resumeToken).playerId, s.playerId);
}

TEST_F(AuthenticationTest, DisplayNameGetsAHashAndFourDigits) {
    std::string token = NewPlayer();
    EXPECT_FALSE(Api().GetPlayerInfo(token).displayName.has_value());
    // The group captures what stands before the final # and its four digits, so "Frog#0427" gives
    // "Frog". The pattern works on bytes, which lets the two-byte letter in the last name pass
    // through unchanged.
    const std::regex stored("^(.*)#[0-9]{4}$");
    for (const char* name : {"Frog", "a b", "Grenouille verte", "Frosch\xC3\xA4"}) {
        std::string result = Api().UpdateDisplayName(token, name);
        std::smatch m;
        // Fatal on a mismatch, because m[1] below has a meaning only after a successful match.
        ASSERT_TRUE(std::regex_match(result, m, stored)) << result;
        EXPECT_EQ(m[1].str(), name);
        EXPECT_EQ(Api().GetPlayerInfo(token).displayName, result);
    }
}

TEST_F(AuthenticationTest, DisplayNamesFollowTheGamesRule) {
    std::string token = NewPlayer();
    // A valid name is stored first, so that the check after the loop can tell a refused update
    // from one that cleared or replaced the name.
    Api().UpdateDisplayName(token, "Keeper");
    struct Case {
        const char* why;
        std::string name;
    };
    // The blank, control-character and invisible-character names count between 3 and 20 units, so
    // the length rule alone cannot explain their refusal. For example "c1" followed by U+0085 is
    // exactly 3 units long.
    const std::vector<Case> refused = {
        {"empty", ""},
        {"blank", "   "},
        {"blank in wide spaces", "\u3000\u3000\u3000"},
        {"two characters", "Me"},
        {"21 characters", std::string(21, 'a')},
        {"50 characters", std::string(50, 'a')},
        {"line feed", "bad\nline"},
        {"tab", "tab\tname"},
        {"bell", "bell\x07"},
        {"C1 control", "c1\xC2\x85"},
        {"not UTF-8", "\xFF\xFE\xFD"},
        {"cut UTF-8", "half\xE2\x82"},
        {"right-to-left override", "abc\u202Edef"},
        {"left-to-right mark", "\u200Eabc"},
        {"isolate", "ab\u2067cd\u2069"},
        {"Arabic letter mark", "abc\u061C"},
        {"zero-width space", "ab\u200Bcd"},
        {"zero-width joiner", "ab\u200Dcd"},
        {"word joiner", "ab\u2060cd"},
        {"byte order mark", "\uFEFFabc"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.why);
        ExpectError([&] { Api().UpdateDisplayName(token, c.name); }, ServiceArea::Authentication,
                    ErrorKind::Validation);
    }
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // digits after # are not known here.
    EXPECT_EQ(Api().GetPlayerInfo(token).displayName->rfind("Keeper#", 0), 0u) << "a refused name changes nothing";
    // The edges of the length, counted in UTF-16 units as the game counts them.
    for (const std::string& name : {std::string("abc"), std::string(20, 'a'), std::string("\U0001F438\U0001F438a"),
                                    std::string(" a ")}) {
        // The two frogs and a letter are 3 code points but 5 units, since each frog takes a
        // surrogate pair. The name " a " reaches the minimum of 3 only because its spaces are
        // counted.
        EXPECT_NO_THROW(Api().UpdateDisplayName(token, name)) << name;
    }
    // Ten letters, five frogs of two units each and one more letter make 21 units, one over the
    // limit, though only 16 code points. Counting code points would wrongly let this name in.
    ExpectError([&] { Api().UpdateDisplayName(token, std::string(10, 'a') + "\U0001F438\U0001F438\U0001F438\U0001F438\U0001F438" + "a"); },
                ServiceArea::Authentication, ErrorKind::Validation);
}

// One parameter of the provider tests. The name becomes the suffix of the test's name, so it must
// be unique and hold only characters that GoogleTest accepts there.
struct ProviderCase {
    IdentityProvider provider;
    const char* name;
};

class ProviderSignInTest : public BackendFixture, public ::testing::WithParamInterface<ProviderCase> {};

TEST_P(ProviderSignInTest, SignInCreatesOrFindsTheLinkedPlayer) {
    LocalIdentityProvider provider = Provider(GetParam().provider);
    provider.SetAccount("account-1");
    SignInResult first = Api().SignInWithProvider(GetParam().provider, *provider.Login().credential);
    EXPECT_TRUE(first.createdPlayer);
    // A second Login is needed even for the same account, because a credential is accepted once.
    SignInResult second = Api().SignInWithProvider(GetParam().provider, *provider.Login().credential);
    EXPECT_FALSE(second.createdPlayer);
    EXPECT_EQ(second.playerId, first.playerId);
}

TEST_P(ProviderSignInTest, LinkingAttachesTheAccountAndRefusesOneOwnedByAnotherPlayer) {
    const IdentityProvider kind = GetParam().provider;
    LocalIdentityProvider provider = Provider(kind);
    SignInResult anonymous = Api().SignInAnonymously(std::nullopt);
    provider.SetAccount("linked-account");
    Api().LinkProvider(anonymous.sessionToken, kind, *provider.Login().credential);
    // Linking again to the same player changes nothing and is not an error.
    EXPECT_NO_THROW(Api().LinkProvider(anonymous.sessionToken, kind, *provider.Login().credential));
    // The provider now signs in as the anonymous player: its save is kept.
    EXPECT_EQ(Api().SignInWithProvider(kind, *provider.Login().credential).playerId, anonymous.playerId);

    // The first of two conflicts: the account already belongs to the anonymous player, so another
    // player cannot take it over.
    std::string other = NewPlayer();
    ExpectError([&] { Api().LinkProvider(other, kind, *provider.Login().credential); }, ServiceArea::Authentication,
                ErrorKind::AlreadyLinked);
    // The second conflict, the other way round: the account is free, but this player already has
    // one of the same kind.
    provider.SetAccount("second-account");
    ExpectError([&] { Api().LinkProvider(anonymous.sessionToken, kind, *provider.Login().credential); },
                ServiceArea::Authentication, ErrorKind::AlreadyLinked);
    // The refused attempt must not have claimed the second account, so a player without a link can
    // still attach it.
    EXPECT_NO_THROW(Api().LinkProvider(other, kind, *provider.Login().credential));
}

TEST_P(ProviderSignInTest, CredentialsThatAreNotGenuineFreshAndUnusedAreRefused) {
    const IdentityProvider kind = GetParam().provider;
    const IdentityProvider otherKind =
        kind == IdentityProvider::Apple ? IdentityProvider::GooglePlayGames : IdentityProvider::Apple;
    LocalIdentityProvider provider = Provider(kind);
    provider.SetAccount("someone");
    std::string used = *provider.Login().credential;
    Api().SignInWithProvider(kind, used);

    std::string fresh = *provider.Login().credential;
    std::string tampered = fresh;
    // Swaps one character in the middle for another letter. Choosing B when an A stands there
    // guarantees that the text really changes.
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    // Same kind and same account as the genuine provider, so the key is the only thing wrong with
    // what it issues.
    LocalIdentityProvider forger(kind, "a-key-the-backend-does-not-know");
    forger.SetAccount("someone");
    // Issued now but not presented until the clock has moved, so that age is the only ground for
    // refusing it; had it been used earlier, reuse would explain the refusal as well.
    std::string expired = *provider.Login().credential;

    const std::pair<std::string, std::string> refused[] = {
        {"used twice", used},
        {"tampered", tampered},
        {"forged with another key", *forger.Login().credential},
        {"for the other provider", *Provider(otherKind).Login().credential},
        {"empty", ""},
        {"garbage", "not.a.credential"},
    };
    for (const auto& [why, credential] : refused) {
        SCOPED_TRACE(why);
        ExpectError([&] { Api().SignInWithProvider(kind, credential); }, ServiceArea::Authentication,
                    ErrorKind::InvalidCredential);
    }
    // One second past the lifetime puts the held credential just outside its window.
    Advance(ProviderCredentials::Lifetime + std::chrono::seconds(1));
    ExpectError([&] { Api().SignInWithProvider(kind, expired); }, ServiceArea::Authentication,
                ErrorKind::InvalidCredential);
    EXPECT_NO_THROW(Api().SignInWithProvider(kind, *provider.Login().credential)) << "a new login works again";
}

INSTANTIATE_TEST_SUITE_P(BothProviders, ProviderSignInTest,
                         ::testing::Values(ProviderCase{IdentityProvider::GooglePlayGames, "GooglePlayGames"},
                                           ProviderCase{IdentityProvider::Apple, "Apple"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalIdentityProvider, LoginCanRefuseOrReturnNothing) {
    LocalIdentityProvider provider(IdentityProvider::GooglePlayGames, "key");
    provider.SetBehaviour(LocalIdentityProvider::Behaviour::Refuse);
    auto refused = provider.Login();
    EXPECT_FALSE(refused.succeeded);
    EXPECT_FALSE(refused.credential);
    EXPECT_FALSE(refused.error.empty());
    provider.SetBehaviour(LocalIdentityProvider::Behaviour::ReturnNothing);
    auto nothing = provider.Login();
    // Success without a credential is an outcome of its own, so callers must check the credential
    // and not just succeeded before they dereference it.
    EXPECT_TRUE(nothing.succeeded);
    EXPECT_FALSE(nothing.credential);
    provider.SetBehaviour(LocalIdentityProvider::Behaviour::Issue);
    auto a = provider.Login();
    auto b = provider.Login();
    ASSERT_TRUE(a.credential && b.credential);
    EXPECT_NE(*a.credential, *b.credential) << "every login yields a fresh code";
    EXPECT_THROW(provider.SetAccount("has space"), std::invalid_argument);
}

TEST_F(AuthenticationTest, NoCredentialOrSecretIsStoredInTheClear) {
    LocalIdentityProvider google = Provider(IdentityProvider::GooglePlayGames);
    std::string credential = *google.Login().credential;
    SignInResult viaGoogle = Api().SignInWithProvider(IdentityProvider::GooglePlayGames, credential);
    SignInResult anonymous = Api().SignInAnonymously(std::nullopt);
    Restart(); // the WAL is folded into the file when the last connection closes
    // On Postgres the stored text comes from the database, and the files of the data folder are
    // added to it in either setup. The search must follow the restart, or recent writes could
    // still be missing from the bytes read.
    std::string fileBytes = servertest::OnPostgres() ? database_->StoredText() : std::string();
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_)) {
        std::ifstream in(entry.path(), std::ios::binary);
        fileBytes += std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The signing key is searched for along with the secrets handed to players, since whoever
    // holds it could sign session tokens.
    for (const std::string& secret : {credential, viaGoogle.sessionToken, viaGoogle.resumeToken,
                                      anonymous.resumeToken, Settings().sessionSigningKey}) {
        EXPECT_EQ(fileBytes.find(secret), std::string::npos);
    }
}

} // namespace
