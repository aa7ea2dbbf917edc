#pragma once
// The client of the login server (guest accounts, login sessions, the realm
// and battle servers' addresses, account registration and linking) and of
// the account service (account login, activation mails).
//
// Every request returns at once and runs on a worker thread; its answer
// becomes one LoginCallResult in a single result slot, which the owner takes
// with Update once per frame. A result nobody took yet is replaced by the
// next one, so owners issue one request at a time. A success carries its data
// as text, mostly lines of a key, "=" and a value; a failure carries the
// errors as text ids, never an empty list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/login/AccountDetails.h"
#include "engine/core/enum_names.h"
#include "text/LocalizedStringID.h"

namespace ZarizadirEzoder {

class LanguageManager;

// Which request a result answers. GetClientID and RefreshToken are answered
// by no request; Register is the operation of a failed registration-and-link.
#define ZARIZADIR_LOGIN_CLIENT_OPERATION_TYPE_VALUES(V, A)                                        \
  A(GetRealmServerAddress, 0)                                                                     \
  A(GetBattleServerAddress, 1) A(GetClientID, 2) A(StartTrial, 3) A(ContinueTrial, 4) A(Login, 5) \
      A(Register, 6) A(RefreshToken, 7) A(Link, 8) A(Validate, 9) A(RefreshSession, 10)           \
          A(ResendActivationEmail, 11)
ENGINE_ENUM(LoginClientOperationType, int32_t, ZARIZADIR_LOGIN_CLIENT_OPERATION_TYPE_VALUES)

// A result's outcome; the client's results carry Success, TimeOut or Unknown.
#define ZARIZADIR_LOGIN_CLIENT_RETURN_CODE_VALUES(V, A)                                  \
  A(Success, 0)                                                                          \
  A(AccountAlreadyExists, 1) A(AccountAlreadyHasRealm, 2) A(PasswordNotComplexEnough, 3) \
      A(BadCredentials, 4) A(UserIsDisabled, 5) A(AccountIsLocked, 6) A(TimeOut, 7) A(Unknown, 8)
ENGINE_ENUM(LoginClientReturnCode, int32_t, ZARIZADIR_LOGIN_CLIENT_RETURN_CODE_VALUES)

class LoginClient {
 public:
  using OperationType = LoginClientOperationType;
  using ReturnCode = LoginClientReturnCode;

  class LoginCallResult {
   public:
    LoginCallResult() = default;
    LoginCallResult(ReturnCode result, OperationType operation) : Result(result), LastOperation(operation) {}
    virtual ~LoginCallResult() = default;

    // The errors contain Login_Message_Resp_not_active (the account is not
    // activated yet).
    virtual bool IsUserDisabled() const;
    // None when there is no error.
    LocalizedStringID GetFirstError() const;
    // The errors' texts joined by ", "; empty without errors.
    std::string GetErrorMessage(const LanguageManager& languageManager) const;
    std::vector<LocalizedStringID> GetErrorMessages() const { return m_localizedErrorStrings; }
    void AddErrorID(LocalizedStringID id) { m_localizedErrorStrings.push_back(id); }

    ReturnCode Result = ReturnCode::Success;
    OperationType LastOperation = OperationType::GetRealmServerAddress;
    // The payload of a success (see each request).
    std::optional<std::string> ReturnValue;
    // The whole reply, for the account-service login.
    std::optional<std::string> RawOutputValue;

   protected:
    std::vector<LocalizedStringID> m_localizedErrorStrings;
  };

  virtual ~LoginClient() = default;

  // Takes the result out of the slot; none when it is empty. After a
  // successful account login that may keep its credentials, stores the
  // tokens in the player's preferences (empty ones unless "remember me" is on).
  virtual std::unique_ptr<LoginCallResult> Update() = 0;
  // A new guest account. Success: SERVICE_BOX, SESSION, SAVE_TRIAL_USERNAME
  // and REALMID lines.
  virtual void StartTrial() = 0;
  // Resumes the guest account. Success: SERVICE_BOX, SESSION, REALMID and
  // the alternative "<tag>_SESSION" lines.
  virtual void ContinueTrial(const std::string& guestUserName) = 0;
  // Account-service login. Success: the access token; the whole reply as
  // RawOutputValue.
  virtual void Login(const AccountDetails& details, bool disableCredentialSave) = 0;
  // A login-server session for the access token. Success: SERVICE_BOX,
  // SESSION, REALMID, GUID and the alternative lines.
  virtual void Validate(const std::string& accessToken, const std::string& session) = 0;
  // Success: the single line REALM_BOX=... (BATTLE_BOX=...), without a line end.
  virtual void GetRealmServerAddress(const std::string& session) = 0;
  virtual void GetBattleServerAddress(const std::string& session) = 0;
  // Renews a stored session. Success: REALM_BOX, SESSION, REALMID, GUID and
  // the alternative lines.
  virtual void RefreshSession(const std::string& session) = 0;
  // Success: "success".
  virtual void ResendActivationEmail(const std::string& email) = 0;
  // Logs an account in (registers one) and links it to the guest session.
  // Success: operation Link, the REALMID element's text. A failure carries
  // the operation given.
  virtual void LoginAndLink(OperationType operation, const std::string& session, const std::string& email,
                            const std::string& password, bool acceptsMarketing) = 0;
  virtual void RegisterAndLink(OperationType operation, const std::string& session, const std::string& email,
                               const std::string& password, bool acceptsMarketing) = 0;

  // A client of the login server named by the client settings
  // (ClientSetup::LoginBoxAddress) and of the account service of the
  // settings' AccountServiceAddress, over the account services' HTTPS client.
  static std::shared_ptr<LoginClient> Create();
};

}  // namespace ZarizadirEzoder
