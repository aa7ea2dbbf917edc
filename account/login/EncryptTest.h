#pragma once
// A salted password hash and the scene component that exercises it once when
// it starts (it runs only where a scene's assets carry the component). The
// account login and registration do not use it: they send the typed password
// to the account service over TLS.
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace SaltedHash {

class EncryptTest : public engine::Behaviour {
 public:
  // The sample password the start hook hashes (a setting, nine characters:
  // eight letters and a digit). Neither it nor its hash is written anywhere.
  std::string SamplePassword;

  // h1 = SHA-1 of the password's UTF-8 bytes; salt = 8 random bytes, none of
  // them zero; hash = SHA-1 of h1 followed by the salt. Both as lower-case
  // hexadecimal (40 and 16 digits).
  static void GetHashAndSalt(std::string_view password, std::string& hash, std::string& salt);

  void on_start() override;

  template <class V>
  void visit(V& v) {
    v("SamplePassword", SamplePassword);
  }
};

}  // namespace SaltedHash
