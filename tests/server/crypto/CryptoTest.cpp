/*
 * Checks hashing, keyed hashing, URL-safe Base64 and random draws. The hashes are compared in hex
 * with published results, the encoder is run forwards and backwards over growing input, and the
 * random helpers are held to their range and to a minimum of variety. The tests share no state and
 * can run in any order.
 */
#include "server/crypto/Base64Url.hpp"
#include "server/crypto/HmacSha256.hpp"
#include "server/crypto/SecureRandom.hpp"
#include "server/crypto/Sha256.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace server;

namespace {

std::string Hex(const Sha256::Digest& d) { return Sha256::Hex(d); }

TEST(Sha256, KnownDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    // The lengths matter: the third input has 56 bytes, and with one padding byte and the 8-byte
    // length it needs 65, just too many for a 64-byte block, so the padding spills into a second
    // one. The million bytes exercise many blocks in a row.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(Sha256::Hash(c.input)), c.digest) << "input of " << c.input.size() << " bytes";
    }
}

TEST(HmacSha256, Rfc4231Vectors) {
    struct Case {
        std::string key;
        std::string data;
        const char* mac;
    };
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        // A key longer than a block is hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        // An empty key is a key too.
        {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(HmacSha256::Compute(c.key, c.data)), c.mac);
    }
}

TEST(HmacSha256, ConstantTimeEqualsComparesWholeText) {
    EXPECT_TRUE(HmacSha256::ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(HmacSha256::ConstantTimeEquals("abc", "abd"));
    // A shared prefix is not enough: texts of different length are unequal.
    EXPECT_FALSE(HmacSha256::ConstantTimeEquals("abc", "ab"));
    EXPECT_TRUE(HmacSha256::ConstantTimeEquals("", ""));
}

TEST(Base64Url, RoundTripsEveryLengthAndRejectsNonCanonicalText) {
    std::string bytes;
    // The input starts empty and grows by one byte a round, so lengths 0 to 39 cover each
    // remainder of division by three, where the encoding ends differently.
    for (int n = 0; n < 40; ++n) {
        std::string encoded = Base64Url::Encode(bytes);
        EXPECT_EQ(encoded.find_first_of("+/="), std::string::npos);
        auto decoded = Base64Url::Decode(encoded);
        ASSERT_TRUE(decoded) << n;
        EXPECT_EQ(*decoded, bytes);
        // The conversion to char wraps, which mixes high and low bytes. The first one, 250,
        // encodes to "-g" and so reaches a character in which the URL alphabet differs from plain
        // Base64.
        bytes.push_back(char(n * 37 + 250));
    }
    EXPECT_EQ(Base64Url::Encode("f"), "Zg");
    EXPECT_EQ(Base64Url::Encode("foob"), "Zm9vYg");
    // "Zh" carries the same byte as "Zg" but leaves non-zero bits over; accepting it would give
    // one value two spellings. A lone "Z" holds six bits, too few for a byte.
    for (const char* bad : {"Zg==", "Z", "Zh", "Zm9v+g", "Zm 9v", "Zm9vYh"}) {
        EXPECT_FALSE(Base64Url::Decode(bad)) << bad;
    }
}

TEST(SecureRandom, DrawsStayInRangeAndVary) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string s = SecureRandom::Alphanumeric(20);
        ASSERT_EQ(s.size(), 20u);
        EXPECT_EQ(s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
                  std::string::npos);
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 50u);
    // With 300 even draws, the chance that some digit never appears is about 2 in 10 trillion, so
    // a failure here points to the generator and not to bad luck.
    std::set<std::uint32_t> digits;
    for (int i = 0; i < 300; ++i) {
        std::uint32_t v = SecureRandom::Below(10);
        ASSERT_LT(v, 10u);
        digits.insert(v);
    }
    EXPECT_EQ(digits.size(), 10u);
}

} // namespace
