#include "account/login/EncryptTest.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/services/crypto.h"

namespace SaltedHash {

ENGINE_COMPONENT(EncryptTest, "EncryptTest", engine::Behaviour);

void EncryptTest::GetHashAndSalt(std::string_view password, std::string& hash, std::string& salt) {
  namespace crypto = engine::crypto;
  const crypto::Sha1Digest h1 = crypto::sha1(password);
  crypto::Bytes saltBytes = crypto::random_bytes(8);
  for (uint8_t& byte : saltBytes)
    while (byte == 0) byte = crypto::random_bytes(1)[0];
  crypto::Bytes joined(h1.begin(), h1.end());
  joined.insert(joined.end(), saltBytes.begin(), saltBytes.end());
  hash = crypto::hex_lower(crypto::sha1(std::span<const uint8_t>(joined)));
  salt = crypto::hex_lower(saltBytes);
}

void EncryptTest::on_start() {
  std::string hash, salt;
  GetHashAndSalt(SamplePassword, hash, salt);
}

}  // namespace SaltedHash
