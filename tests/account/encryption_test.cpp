// The stored-value encryption: known answers, determinism, round trips, the
// failures that read as the empty text, and the digest helpers.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include "shell/Encryption.h"
#include "base/FormatError.h"
#include "engine/core/resources.h"
#include "engine/services/crypto.h"
#include "tests/account/account_fixture.h"

namespace account_test {
namespace {

using ZarizadirEzoder::Encryption;

// The key and IV live in static state of Encryption, so each test sets them first and resets them
// after. Otherwise a test that swaps the key would change what later tests see.
class EncryptionTest : public ::testing::Test {
 protected:
  void SetUp() override { Encryption::SetKeyAndIV(kTestKey, kTestIV); }
  void TearDown() override { Encryption::ResetKeyAndIV(); }
};

TEST_F(EncryptionTest, EncryptsDeterministicallyToKnownBase64) {
  // Known answers computed with an independent AES-256-CBC implementation.
  EXPECT_EQ(Encryption::EncryptString("player"), "qBO/D/lI2p1Z6Dh43kA7oA==");
  EXPECT_EQ(Encryption::EncryptString("player"), Encryption::EncryptString("player"));
  EXPECT_EQ(Encryption::EncryptString("Zo\xC3\xAB the Bold"), "dZCBAWpFgkVDwbvc8pjDTw==");
  // The empty text is one block of padding.
  EXPECT_EQ(Encryption::EncryptString(""), "fpJI5dgpynWT8MVJ2y9bjA==");
  EXPECT_EQ(Encryption::EncryptString("player", kTestKey, kTestIV), "qBO/D/lI2p1Z6Dh43kA7oA==");
}

TEST_F(EncryptionTest, DecryptGivesEveryTextBack) {
  // The 16-byte text fills an AES block exactly, so its padding needs a second block. The others
  // cover the empty text, multi-byte UTF-8 and separators.
  for (const char* text :
       {"", "a", "exactly16bytes!!", "player@example.org", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E",
        "Zo\xC3\xAB \xF0\x9F\x91\x91", "with|bar and \"quotes\""}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Encryption::DecryptString(Encryption::EncryptString(text)), text);
  }
  // A leading byte-order mark is dropped.
  EXPECT_EQ(Encryption::DecryptString("rZVhIDd9BeLqEL//Q08gdQ=="), "bom");
}

TEST_F(EncryptionTest, AnythingThatIsNotOurCiphertextDecryptsToTheEmptyText) {
  // "AAAA" decodes to 3 bytes, not a whole 16-byte block. The text ending in "oB==" differs from
  // the ciphertext of "player" only in bits that base64 leaves unused, so a lenient decoder would
  // still give "player" back; the expected empty text demands a strict one.
  for (const char* bad :
       {"", "not base64!", "AAAA", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=", "qBO/D/lI2p1Z6Dh43kA7oB==",
        // two bytes that are not UTF-8 (FF FE)
        "RHKm+7RtjWz/sUa3fAbOOg=="}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Encryption::DecryptString(bad), "");
  }
  // Another key cannot read it.
  const std::string cipher = Encryption::EncryptString("player");
  Encryption::SetKeyAndIV("VUaqwA6P8rEBoIogZ84aZStxfA+XlH6wHMc4IquVnsE=", kTestIV);
  // Only inequality is checked, because a wrong key can by chance leave valid padding and so yield
  // some other text.
  EXPECT_NE(Encryption::DecryptString(cipher), "player");
}

TEST_F(EncryptionTest, AnUnusableKeyGivesNoCiphertext) {
  Encryption::SetKeyAndIV("", "");
  EXPECT_EQ(Encryption::EncryptString("player"), "");
  // The key passed here decodes to 5 bytes where AES-256 needs 32. The empty result is distinct
  // from real ciphertext, since even an empty text encrypts to 24 characters.
  EXPECT_EQ(Encryption::EncryptString("player", "c2hvcnQ=", kTestIV), "");
  EXPECT_EQ(Encryption::DecryptString("qBO/D/lI2p1Z6Dh43kA7oA=="), "");
}

TEST(EncryptionSettings, ThePackagedKeyComesFromTheAccountSettings) {
  // This test runs outside the fixture, so it clears any key first and loads the resources before
  // asking for Key().
  Encryption::ResetKeyAndIV();
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  EXPECT_EQ(engine::crypto::base64_decode(Encryption::Key())->size(), 32u);
  EXPECT_EQ(engine::crypto::base64_decode(Encryption::IV())->size(), 16u);
  const std::string cipher = Encryption::EncryptString("player");
  // "player" pads to one 16-byte block, which is 24 characters in base64.
  EXPECT_EQ(cipher.size(), 24u);
  EXPECT_EQ(Encryption::DecryptString(cipher), "player");
  engine::Resources::shutdown();
  Encryption::ResetKeyAndIV();
}

TEST(EncryptionDigests, HashStringIteratesSha1OverTheDoubledText) {
  // Known answers computed independently: SHA-1 of text + "|" + text, then
  // 8191 more SHA-1 rounds over the digest.
  EXPECT_EQ(Encryption::HashString("password"), "6916b41df92d2219ade694286922533e9b235363");
  // With no text, the first round still digests the separator "|".
  EXPECT_EQ(Encryption::HashString(""), "6e065336b8bb00acb02cadfc5eef85b509771fa7");
  EXPECT_EQ(Encryption::HashString("\xC3\xA9"), "506a3416f04ac0a89376ce89dc577690625a750b");
}

TEST(EncryptionDigests, HashPasswordHashWithSaltDigestsTheJoinedBytes) {
  EXPECT_EQ(
      Encryption::HashPasswordHashWithSalt("5bc321d213e91c51bdc9f308e3206873acf1293f", "0168E0L9j8y9c5e0"),
      "aed0d5c67234c1fa0ce2a0054582818f1bacc9b2");
}

TEST(EncryptionDigests, HexDecoding) {
  EXPECT_EQ(Encryption::ConvertHexStringToByteArray("0aFF"), (std::vector<uint8_t>{10, 255}));
  EXPECT_TRUE(Encryption::ConvertHexStringToByteArray("").empty());
  // A try block is used instead of EXPECT_THROW because the message, which quotes the input, is
  // checked too.
  try {
    Encryption::ConvertHexStringToByteArray("0aF");
    ADD_FAILURE() << "an odd number of digits was accepted";
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "The binary key cannot have an odd number of digits: 0aF");
  }
  // The digit count is even here, so it is the "g" that must be refused.
  EXPECT_THROW(Encryption::ConvertHexStringToByteArray("0g"), FormatError);
}

}  // namespace
}  // namespace account_test
