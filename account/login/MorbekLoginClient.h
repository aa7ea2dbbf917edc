#pragma once
// The login client over HTTPS: the login server's paths under
// "/vellmoor_login/" and the account service's under its base address.
//
// Threads: requests are made on the caller's (main) thread and run on the
// HTTPS client's workers; the worker that receives an answer turns it into
// a result and puts it into the slot (one exchange under the slot's lock),
// after writing the tokens of an account login, so Update on the main thread
// sees the tokens of the result it takes. The slot and the tokens live in a
// state shared with the workers, so a client may be destroyed while a request
// is still out; its answer is then dropped.
//
// Nothing of a request (addresses, tokens, sessions, passwords) is logged;
// a failure logs the operation and the kind of failure only.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "account/login/LoginClient.h"
#include "account/login/MorbekHelpers.h"

namespace ZarizadirEzoder {

class MorbekLoginClient final : public LoginClient {
 public:
  // A result with the error mapping of the client's failures.
  class MorbekLoginCallResult : public LoginCallResult {
   public:
    MorbekLoginCallResult(ReturnCode result, OperationType operation) : LoginCallResult(result, operation) {}

    // The errors of a failed request, in the order found; never none: a
    // failure that names no error of its own gets a general one
    // (Login_Message_UnknownError, or Login_Message_Resp_GeneralXmlError for
    // an XML reply that cannot be read).
    void GetErrorMessagesFromException(const RequestFailure& failure);
    // Timeout: Login_Message_Timeout and Result TimeOut. An error status:
    // the text id of each code of the body. No reply: OFFLINE_CHECK_CONNECTION.
    void GetErrorMessageFromWebException(const engine::net::HttpResult& failure);
    void GetErrorMessageFromXmlException(XmlReplyFailure failure);
    // The codes of an error reply's body (at most 256 KiB, decoded by its
    // byte-order mark).
    static std::vector<std::string> GetExtendedErrorResponseFromWebException(
        const engine::net::HttpResult& failure);
    // "Login_Message_Resp_" + code, case ignored; else ACCOUNT_ALREADY_VERIFIED
    // for "wrong_state"; else Login_Message_UnknownError.
    static LocalizedStringID ErrorIdOfCode(std::string_view code);
  };

  // The request timeout in milliseconds.
  static constexpr int m_defaultRequestTimeout = 10000;

  struct Settings {
    // The login server's host ("host" or "host:port").
    std::string LoginServerAddress;
    // The account service's base address: "https://" + its host + "/".
    std::string AuthServerAddress;
    int RequestTimeoutMs = m_defaultRequestTimeout;
    // Null: the account services' shared client.
    std::shared_ptr<engine::net::HttpClient> Http;
    // Seconds since 1970-01-01 UTC, for the token expiries; null: the system clock.
    std::function<int64_t()> UnixTime;
  };

  explicit MorbekLoginClient(Settings settings);
  ~MorbekLoginClient() override;

  std::unique_ptr<LoginCallResult> Update() override;
  void StartTrial() override;
  void ContinueTrial(const std::string& guestUserName) override;
  void Login(const AccountDetails& details, bool disableCredentialSave) override;
  void Validate(const std::string& accessToken, const std::string& session) override;
  void GetRealmServerAddress(const std::string& session) override;
  void GetBattleServerAddress(const std::string& session) override;
  void RefreshSession(const std::string& session) override;
  void ResendActivationEmail(const std::string& email) override;
  void LoginAndLink(OperationType operation, const std::string& session, const std::string& email,
                    const std::string& password, bool acceptsMarketing) override;
  void RegisterAndLink(OperationType operation, const std::string& session, const std::string& email,
                       const std::string& password, bool acceptsMarketing) override;

  // The tokens and expiries of the last account login (main thread).
  struct Tokens {
    std::string AccessToken;
    std::string RefreshToken;
    int32_t AccessTokenExpiry = 0;
    int32_t RefreshTokenExpiry = 0;
  };
  Tokens LastLoginTokens() const;

 private:
  struct Shared;
  using Reader = std::function<std::unique_ptr<LoginCallResult>(const std::string& reply)>;

  // Sends the request; read turns a reply's text into the success result
  // (or throws), failures become results of failureOperation.
  void Send(engine::net::HttpRequest request, OperationType failureOperation, Reader read);
  std::string ShortLanguage() const;

  Settings m_settings;
  std::shared_ptr<Shared> m_shared;
  bool m_disableCredentialSave = false;
};

}  // namespace ZarizadirEzoder
