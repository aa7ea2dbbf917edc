// The salted password hash.
#include <gtest/gtest.h>

#include <set>

#include "account/login/EncryptTest.h"
#include "shell/Encryption.h"
#include "engine/services/crypto.h"

namespace {

using SaltedHash::EncryptTest;

TEST(SaltedHash, TheHashIsSha1OfThePasswordDigestAndASaltWithoutZeroBytes) {
  std::set<std::string> salts;
  for (const char* password : {"Password1", "", "p\xC3\xA4ss|word"}) {
    SCOPED_TRACE(password);
    std::string hash, salt;
    EncryptTest::GetHashAndSalt(password, hash, salt);
    ASSERT_EQ(hash.size(), 40u);
    ASSERT_EQ(salt.size(), 16u);
    for (size_t i = 0; i < salt.size(); i += 2) EXPECT_NE(salt.substr(i, 2), "00");
    // The hash is reproduced from the password and the salt.
    const std::string passwordDigest = engine::crypto::hex_lower(engine::crypto::sha1(password));
    EXPECT_EQ(ZarizadirEzoder::Encryption::HashPasswordHashWithSalt(passwordDigest, salt), hash);
    // Another call draws another salt, so gives another hash.
    std::string hash2, salt2;
    EncryptTest::GetHashAndSalt(password, hash2, salt2);
    EXPECT_NE(salt2, salt);
    EXPECT_NE(hash2, hash);
    salts.insert(salt);
    salts.insert(salt2);
  }
  EXPECT_EQ(salts.size(), 6u);
}

}  // namespace
