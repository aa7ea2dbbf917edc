#pragma once
// The credentials the login scene hands to the login client for an account
// login. The password is kept exactly as typed: every character, "|"
// included, reaches the account service (the request escapes it for XML).
#include <string>

namespace ZarizadirEzoder {

class AccountDetails {
 public:
  // The game's identifier at the account service.
  static constexpr const char* GameSource = "sorvel";

  AccountDetails(std::string email, std::string password, bool acceptsMarketing)
      : m_email(std::move(email)), m_password(std::move(password)), AcceptsMarketing(acceptsMarketing) {}

  const std::string& Email() const { return m_email; }
  const std::string& Password() const { return m_password; }

 private:
  std::string m_email;
  std::string m_password;

 public:
  bool AcceptsMarketing = false;
  std::string Source = GameSource;
};

}  // namespace ZarizadirEzoder
