// The secrets file and the provider keys file: made owner-only at the first
// start, read back unchanged, and refused when others can read them or when
// they hold a built-in key; the provider keys never beside the session key.

#include "server/auth/ProviderKeysFile.hpp"
#include "server/auth/SecretsFile.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Gives the tests a temporary folder and two helpers: Write makes a file with chosen content and
// permissions, and ErrorOf turns a refusal into its text so that tables of cases can compare
// messages.
class SecretsFileTest : public ::testing::Test {
protected:
    // Every call reuses the name given.json and overwrites the previous content, so a test can
    // work with just one such file at a time. The stream is a temporary that closes at the end of
    // its statement, which puts the content on disk before the permissions are set. Those replace
    // the whole mode, so the umask of the machine has no influence.
    fs::path Write(const nlohmann::json& j, fs::perms perms) {
        fs::path file = dir / "given.json";
        std::ofstream(file) << j.dump();
        fs::permissions(file, perms);
        return file;
    }
    // An empty result means that the file was read. Only runtime_error is turned into text; an
    // exception of another type escapes and fails the test.
    std::string ErrorOf(const fs::path& file) {
        try {
            server::SecretsFile::Read(file);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    // Must stay above dir: members are initialised in the order of declaration, and dir is taken
    // from folder.
    const TempFolder folder{"secrets-test"};
    const fs::path dir = folder.path();
};

TEST_F(SecretsFileTest, FirstStartMakesOwnerOnlyKeysThatLaterStartsRead) {
    // Nothing here makes the "sub" folder, so ReadOrCreate has to create it along with the file.
    fs::path file = dir / "sub" / "secrets.json";
    server::BackendSecrets made = server::SecretsFile::ReadOrCreate(file);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions; 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Default settings carry the built-in development keys, which a generated key must never
    // equal.
    const server::BackendSettings builtIn;
    EXPECT_NE(made.sessionSigningKey, builtIn.sessionSigningKey);
    EXPECT_GE(made.sessionSigningKey.size(), 32u);
    EXPECT_FALSE(made.providerKeys) << "a new secrets file holds the session key alone";
    server::BackendSecrets again = server::SecretsFile::ReadOrCreate(file);
    EXPECT_EQ(again.sessionSigningKey, made.sessionSigningKey);

    fs::path keysFile = dir / "sub" / "provider-keys.json";
    // ReadOrCreate takes the keys to store in case the file is absent, so the first call has to
    // return exactly these.
    const server::ProviderKeys first = server::ProviderKeysFile::Generate();
    EXPECT_EQ(server::ProviderKeysFile::ReadOrCreate(keysFile, first).appleKey, first.appleKey);
    ASSERT_EQ(::stat(keysFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A different freshly generated pair is offered this time. Getting the first pair back shows
    // that an existing file wins over the argument and is not overwritten.
    const server::ProviderKeys read = server::ProviderKeysFile::ReadOrCreate(keysFile, server::ProviderKeysFile::Generate());
    EXPECT_EQ(read.googlePlayGamesKey, first.googlePlayGamesKey) << "made once, then read";
    EXPECT_NE(read.googlePlayGamesKey, read.appleKey);
    std::ifstream in(keysFile);
    EXPECT_FALSE(nlohmann::json::parse(in).contains("sessionSigningKey"));
}

TEST_F(SecretsFileTest, AnOlderSecretsFileStillGivesItsProviderKeys) {
    // The older layout keeps all three keys in one file. Reading it must fill the optional
    // providerKeys, which stays empty for a newly made secrets file.
    const nlohmann::json old = {{"sessionSigningKey", "k1-0123456789abcdef0123456789abcdef"},
                                {"googlePlayGamesKey", "k2-0123456789abcdef0123456789abcdef"},
                                {"appleKey", "k3-0123456789abcdef0123456789abcdef"}};
    server::BackendSecrets secrets = server::SecretsFile::Read(Write(old, fs::perms::owner_read | fs::perms::owner_write));
    ASSERT_TRUE(secrets.providerKeys);
    EXPECT_EQ(secrets.providerKeys->appleKey, "k3-0123456789abcdef0123456789abcdef");
}

TEST_F(SecretsFileTest, AProviderKeysFileWithTheSessionKeyIsRefused) {
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    const server::BackendSettings builtIn;
    struct Case {
        const char* name;
        nlohmann::json content;
        fs::perms perms;
        const char* messagePart;
    };
    const nlohmann::json good = {{"googlePlayGamesKey", "k2-0123456789abcdef0123456789abcdef"},
                                 {"appleKey", "k3-0123456789abcdef0123456789abcdef"}};
    // Each refused case departs from the good content or permissions in one respect, so the
    // expected message can have only one cause.
    nlohmann::json withSession = good;
    withSession["sessionSigningKey"] = "k1-0123456789abcdef0123456789abcdef";
    nlohmann::json builtInKey = good;
    builtInKey["googlePlayGamesKey"] = builtIn.googlePlayGamesKey;
    const std::vector<Case> cases = {
        {"a whole secrets file", withSession, ownerOnly, "session signing key"},
        {"built-in key", builtInKey, ownerOnly, "built-in development key"},
        {"readable by all", good, ownerOnly | fs::perms::others_read, "owner-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = Write(c.content, c.perms);
        try {
            server::ProviderKeysFile::Read(file);
            // Reached only when Read accepted a file that it had to refuse.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
            // The keys spelled out in this test share this run of digits, so one search finds a
            // leak of any of them into the message.
            EXPECT_EQ(std::string(e.what()).find("0123456789abcdef"), std::string::npos);
        }
    }
    // The control: the unchanged content with owner-only permissions is accepted, so the refusals
    // above come from the changes made to it.
    EXPECT_EQ(server::ProviderKeysFile::Read(Write(good, ownerOnly)).appleKey, "k3-0123456789abcdef0123456789abcdef");
}

TEST_F(SecretsFileTest, RefusesFilesThatProveNothing) {
    const server::BackendSettings builtIn;
    const nlohmann::json good = {{"sessionSigningKey", "k1-0123456789abcdef0123456789abcdef"},
                                 {"googlePlayGamesKey", "k2-0123456789abcdef0123456789abcdef"},
                                 {"appleKey", "k3-0123456789abcdef0123456789abcdef"}};
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    // Shows that the base content is accepted before single changes to it are expected to fail.
    EXPECT_EQ(ErrorOf(Write(good, ownerOnly)), "");

    struct Case {
        const char* name;
        nlohmann::json content;
        fs::perms perms;
        const char* messagePart;
    };
    nlohmann::json devKey = good;
    devKey["sessionSigningKey"] = builtIn.sessionSigningKey;
    nlohmann::json devProviderKey = good;
    devProviderKey["appleKey"] = builtIn.appleKey;
    // A missing key and an empty one are both refused, and the message has to quote the name of
    // the key at fault so that an operator knows which entry to mend.
    nlohmann::json missing = good;
    missing.erase("googlePlayGamesKey");
    nlohmann::json empty = good;
    empty["appleKey"] = "";
    const std::vector<Case> cases = {
        {"readable by the group", good, ownerOnly | fs::perms::group_read, "owner-only"},
        {"readable by all", good, ownerOnly | fs::perms::others_read, "owner-only"},
        {"built-in session key", devKey, ownerOnly, "built-in development key"},
        {"built-in provider key", devProviderKey, ownerOnly, "built-in development key"},
        {"missing key", missing, ownerOnly, "'googlePlayGamesKey'"},
        {"empty key", empty, ownerOnly, "'appleKey'"},
        {"not an object", nlohmann::json::array({1, 2}), ownerOnly, "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error = ErrorOf(Write(c.content, c.perms));
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        // The message names the file and never a key.
        EXPECT_NE(error.find("given.json"), std::string::npos);
        EXPECT_EQ(error.find("0123456789abcdef"), std::string::npos);
    }
    // Read reports an absent file as an error that names it, where ReadOrCreate would make the
    // file.
    EXPECT_NE(ErrorOf(dir / "absent.json").find("absent.json"), std::string::npos);
}

} // namespace
