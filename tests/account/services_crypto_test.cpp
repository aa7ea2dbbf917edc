// The engine's cryptographic primitives against published vectors.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/services/crypto.h"

namespace {

namespace crypto = engine::crypto;

// Checks the AES, SHA-1, Base64 and random functions against known values and against input they
// must refuse. Refusal shows up as an empty optional, so the tests assert that a value exists
// before they read it. The AES tests share a key that is decoded once, before the tests run. The
// hex decoder reads two digits per byte and ignores an odd digit at the end.
crypto::Bytes FromHex(std::string_view hex) {
  crypto::Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// NIST SP 800-38A, F.2.5 (CBC-AES256), first block.
const crypto::Bytes kKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
// AES takes an initialisation vector of one block, 16 bytes, whatever the key size. The refusal
// test shortens it and the 32-byte key by one byte each.
const crypto::Bytes kIv = FromHex("000102030405060708090a0b0c0d0e0f");

TEST(ServicesCrypto, Aes256CbcMatchesTheNistVectorAndAddsOnePaddingBlock) {
  const crypto::Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  std::optional<crypto::Bytes> cipher = crypto::aes256_cbc_encrypt(kKey, kIv, plain);
  ASSERT_TRUE(cipher);
  // Padding is added even when the text fills its last block, so 16 bytes become 32. Otherwise a
  // text ending in bytes that look like padding could not be told from a padded one.
  ASSERT_EQ(cipher->size(), 32u);
  // Only the first 16 bytes can be compared with the vector, because the second block holds
  // nothing but padding.
  EXPECT_EQ(crypto::hex_lower(std::span(cipher->data(), 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  EXPECT_EQ(crypto::aes256_cbc_decrypt(kKey, kIv, *cipher), plain);
}

TEST(ServicesCrypto, Aes256CbcRefusesBadSizesAndBadPadding) {
  const crypto::Bytes block(16, 0x41);
  EXPECT_FALSE(crypto::aes256_cbc_encrypt(crypto::Bytes(31), kIv, block));
  EXPECT_FALSE(crypto::aes256_cbc_encrypt(kKey, crypto::Bytes(15), block));
  // Padded ciphertext is at least one block long and a multiple of 16, so lengths 0 and 17 are
  // both refused.
  EXPECT_FALSE(crypto::aes256_cbc_decrypt(kKey, kIv, crypto::Bytes{}));
  EXPECT_FALSE(crypto::aes256_cbc_decrypt(kKey, kIv, crypto::Bytes(17)));
  // The last block of a 16-byte text is all padding (sixteen 0x10); flipping
  // a bit of the block before it turns the last pad byte into 0x11.
  std::optional<crypto::Bytes> cipher = crypto::aes256_cbc_encrypt(kKey, kIv, block);
  ASSERT_TRUE(cipher);
  crypto::Bytes tampered = *cipher;
  // CBC decryption XORs each block with the ciphertext block before it, so byte 15 here acts on
  // byte 31 of the text: 0x10 ^ 0x01 = 0x11. That is 17, more than a block can hold as padding.
  tampered[15] ^= 0x01;
  EXPECT_FALSE(crypto::aes256_cbc_decrypt(kKey, kIv, tampered));
}

TEST(ServicesCrypto, GcmSealsAndRefusesAlteredData) {
  // GCM must not use a nonce twice with one key for different data. This test seals only once.
  const crypto::Bytes nonce(12, 7);
  const std::string secret = "refresh-token";
  std::optional<crypto::Bytes> sealed =
      crypto::aes256_gcm_seal(kKey, nonce, crypto::as_bytes(secret), crypto::as_bytes("hdr"));
  ASSERT_TRUE(sealed);
  // GCM does not pad; it adds a 16-byte tag, so 13 bytes of text give 29.
  EXPECT_EQ(sealed->size(), secret.size() + 16);
  std::optional<crypto::Bytes> opened =
      crypto::aes256_gcm_open(kKey, nonce, *sealed, crypto::as_bytes("hdr"));
  ASSERT_TRUE(opened);
  EXPECT_EQ(crypto::to_string(*opened), secret);

  crypto::Bytes altered = *sealed;
  altered[0] ^= 1;
  EXPECT_FALSE(crypto::aes256_gcm_open(kKey, nonce, altered, crypto::as_bytes("hdr")));
  // The extra data is covered by the tag but is not part of the sealed bytes, so the reader must
  // supply the same "hdr" again.
  EXPECT_FALSE(crypto::aes256_gcm_open(kKey, nonce, *sealed, crypto::as_bytes("other")));
  crypto::Bytes otherKey = kKey;
  otherKey[0] ^= 1;
  EXPECT_FALSE(crypto::aes256_gcm_open(otherKey, nonce, *sealed, crypto::as_bytes("hdr")));
}

TEST(ServicesCrypto, Sha1MatchesTheStandardVectors) {
  EXPECT_EQ(crypto::hex_lower(crypto::sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(crypto::hex_lower(crypto::sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  // This text is 56 bytes long. With the marker byte and the 8-byte length it needs 65, so the
  // padding spills into a second 64-byte block, a case the shorter texts do not reach.
  EXPECT_EQ(crypto::hex_lower(crypto::sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
}

TEST(ServicesCrypto, Base64FollowsRfc4648) {
  // RFC 4648 section 10.
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(crypto::base64_encode(crypto::as_bytes(plain)), encoded);
    std::optional<crypto::Bytes> decoded = crypto::base64_decode(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(crypto::to_string(*decoded), plain);
  }
  // The bits of FB FF split into 62, 63 and 60, which covers "+" and "/", the two characters that
  // the URL variant of Base64 replaces.
  EXPECT_EQ(crypto::base64_encode(crypto::Bytes{0xFB, 0xFF}), "+/8=");
}

TEST(ServicesCrypto, Base64RefusesWhatIsNotCanonicalBase64) {
  // "Zh==" and "Zm9=" have the right shape but set bits that belong to no byte. "Zg==" ends in
  // 100000 with four spare zeros, while "h" is 100001. Accepting them would let two strings decode
  // to the same bytes.
  for (const char* bad :
       {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zm 9v", "Zg==Zg==", "=Zg=", "Zh==", "Zm9=", "\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(crypto::base64_decode(bad));
  }
}

TEST(ServicesCrypto, RandomIdentifiersHaveTheVersion4Form) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string id = crypto::uuid_v4();
    ASSERT_EQ(id.size(), 36u);
    for (size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[at], '-');
    EXPECT_EQ(id[14], '4');
    // This digit holds the variant: its top two bits must be 10, which leaves 8, 9, a and b.
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    for (char c : id) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 50u);
  EXPECT_EQ(crypto::random_bytes(0).size(), 0u);
  EXPECT_NE(crypto::random_bytes(32), crypto::random_bytes(32));
}

}  // namespace
