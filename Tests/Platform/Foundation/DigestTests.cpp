/*
 * Checks digests and HMACs against fixed hexadecimal answers, then checks that the other ways to
 * reach a digest agree with those answers. The one-shot calls take the whole input at once, while
 * a Digest object is fed by update, closed by finish and then used again for the next input.
 * Results come back as raw bytes, so the tests turn them into hex text before comparing. The tests
 * share no state and can run in any order.
 */
#include "Platform/Foundation/Digest.h"

#include "Platform/Foundation/DataEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Data;
using platform::DataEncoding;
using platform::Digest;

// The expected texts are in lower case and are compared exactly, so the case asked for here has to
// stay lower.
std::string hex(const Data& bytes)
{
    return DataEncoding::hexString(bytes, DataEncoding::HexCase::Lower);
}

TEST(DigestTest, KnownAnswers)
{
    struct Case {
        Digest::Algorithm algorithm;
        std::string input;
        const char* expected;
    };
    // The million letters make exactly 15,625 blocks of 64 bytes, so the input ends on a block
    // boundary and the padding needs a block of its own; the short inputs fit in one block.
    const Case cases[] = {
        { Digest::Algorithm::MD5, "", "d41d8cd98f00b204e9800998ecf8427e" },
        { Digest::Algorithm::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { Digest::Algorithm::MD5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { Digest::Algorithm::MD5, std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21" },
        { Digest::Algorithm::SHA1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709" },
        { Digest::Algorithm::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d" },
        { Digest::Algorithm::SHA256, "abc",
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
    };
    for (const auto& c : cases) {
        Data digest = Digest::hash(c.algorithm, c.input);
        // The label is cut to 20 characters so that a failure does not print the million letters.
        // An empty input is fine, as substr may start at the end of a string.
        EXPECT_EQ(hex(digest), c.expected) << c.input.substr(0, 20);
        EXPECT_EQ(digest.size(), Digest::length(c.algorithm));
    }
    EXPECT_EQ(Digest::md5(platform::dataFromString("abc")), Digest::md5(std::string_view("abc")));
    EXPECT_EQ(Digest::sha1(platform::dataFromString("abc")), Digest::sha1(std::string_view("abc")));
    // Text enters as all its bytes, a zero byte included.
    EXPECT_NE(Digest::md5(std::string_view("ab\0c", 4)), Digest::md5(std::string_view("ab")));
}

TEST(DigestTest, HmacKnownAnswers)
{
    // RFC 2202 and RFC 4231, and the empty key and message.
    const std::string message = "what do ya want for nothing?";
    EXPECT_EQ(hex(Digest::hmac(Digest::Algorithm::MD5, "Jefe", message)), "750c783e6ab0b503eaa86e310a5db738");
    EXPECT_EQ(hex(Digest::hmac(Digest::Algorithm::SHA1, "Jefe", message)),
        "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    EXPECT_EQ(hex(Digest::hmac(Digest::Algorithm::SHA256, "Jefe", message)),
        "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(hex(Digest::hmac(Digest::Algorithm::SHA1, std::string(20, '\x0b'), "Hi There")),
        "b617318655057264e28bc0b6fb378c8ef146be00");
    EXPECT_EQ(hex(Digest::hmac(Digest::Algorithm::SHA1, "", "")), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

TEST(DigestTest, AnIncrementalDigestMatchesTheOneShotAndStartsOverAfterEachFinish)
{
    Digest md5(Digest::Algorithm::MD5);
    // The three pieces join to "message digest", so the answer is the one from the table above;
    // where the input is split must not matter.
    md5.update("mess");
    md5.update("age ");
    md5.update(std::string_view("digest"));
    EXPECT_EQ(hex(md5.finish()), "f96b697d7cb7938d525a2f31aaf161d0");
    md5.update("abc");
    EXPECT_EQ(hex(md5.finish()), "900150983cd24fb0d6963f7d28e17f72") << "nothing of the last input is left";
    EXPECT_EQ(hex(md5.finish()), "d41d8cd98f00b204e9800998ecf8427e")
        << "finishing with no input digests nothing";

    Digest sha1(Digest::Algorithm::SHA1);
    std::uint8_t out[Digest::kMaxLength];
    sha1.update("a");
    sha1.update("bc");
    ASSERT_TRUE(sha1.finish(out));
    EXPECT_EQ(hex(Data(out, out + 20)), "a9993e364706816aba3e25717850c26c9cd0d89d");

    // The object is moved after a finish, so the target has to carry on as a SHA-1 digest that
    // holds no input yet.
    Digest moved = std::move(sha1);
    moved.update("abc");
    EXPECT_EQ(hex(moved.finish()), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(DigestTest, IterateDigestsTheDigestAgainInPlace)
{
    // MD5(MD5(MD5("abc"))), worked out independently.
    Digest md5(Digest::Algorithm::MD5);
    std::uint8_t out[16];
    // The two texts are joined before the first round: "ab" and "c" give MD5("abc"), and the
    // second and third rounds each digest the 16 bytes of the round before.
    ASSERT_TRUE(md5.iterate("ab", "c", 3, out));
    EXPECT_EQ(hex(Data(out, out + 16)), "8f354f270114bc87029306db6b405e63");
    // A single round is the plain digest, hence the known answer for "abc".
    ASSERT_TRUE(md5.iterate("abc", "", 1, out));
    EXPECT_EQ(hex(Data(out, out + 16)), "900150983cd24fb0d6963f7d28e17f72");
    ASSERT_TRUE(md5.iterate("abc", "", 0, out)) << "fewer than one round counts as one";
    EXPECT_EQ(hex(Data(out, out + 16)), "900150983cd24fb0d6963f7d28e17f72");

    // The password-based derivation: 50 rounds over the session key and the salt.
    ASSERT_TRUE(md5.iterate("0123456789ABCDEF", "qd731648", 50, out));
    EXPECT_EQ(hex(Data(out, out + 16)), "0b9634da3c63d1dcb4e0b7265a0fc187");
    ASSERT_TRUE(md5.iterate("", "qd731648", 50, out));
    EXPECT_EQ(hex(Data(out, out + 16)), "0ed9a08f99234617afa9369f71285ecc");
}

} // namespace
