/*
 * Turns each login operation into one HTTPS request and its answer into a LoginCallResult that the
 * caller collects by polling Update. An operation builds its request with LoginRequests and passes
 * Send a reader, which runs on a worker and extracts the wanted values from the reply. Success and
 * failure both end in the single slot of Shared, where a newer result replaces one not yet taken.
 * An account login also stores its tokens there, and Update copies them to the client profile when
 * saving is allowed.
 */
#include "account/login/MorbekLoginClient.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "account/login/LoginReplyReader.h"
#include "account/login/LoginRequests.h"
#include "engine/core/log.h"
#include "shell/ClientProfile.h"
#include "shell/LocalizationHelpers.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using Operation = LoginClient::OperationType;
using Code = LoginClient::ReturnCode;

std::string_view OperationName(Operation operation) {
  return engine::EnumNames<Operation>::name(operation);
}

// Expiry sums are computed in 64 bits and stored in 32. A clock at 2147483000 plus 3600 seconds
// exceeds the range and becomes 2147483647 instead of wrapping to a negative time.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::unique_ptr<LoginClient::LoginCallResult> Success(Operation operation, std::string returnValue) {
  auto result = std::make_unique<MorbekLoginClient::MorbekLoginCallResult>(Code::Success, operation);
  result->ReturnValue = std::move(returnValue);
  return result;
}

}  // namespace

// ---- the error mapping ----------------------------------------------------------------

LocalizedStringID MorbekLoginClient::MorbekLoginCallResult::ErrorIdOfCode(std::string_view code) {
  // The code becomes part of an enumerator name, so adding a text id with this prefix is enough to
  // give a further server code its own message.
  std::string name = "Login_Message_Resp_";
  name.append(code);
  if (std::optional<L> id = engine::EnumNames<L>::parse(name, {.ignore_case = true, .accept_numbers = false}))
    return *id;
  // Reached only when no enumerator matches, so a text id named after "wrong_state" would take
  // precedence over this special case.
  return code == "wrong_state" ? L::ACCOUNT_ALREADY_VERIFIED : L::Login_Message_UnknownError;
}

std::vector<std::string> MorbekLoginClient::MorbekLoginCallResult::GetExtendedErrorResponseFromWebException(
    const engine::net::HttpResult& failure) {
  // Status 0 means that no reply arrived, so there is no body to search for codes.
  if (failure.status == 0) return {};
  return LoginReplyReader::ErrorCodes(LoginReplyReader::DecodeReplyText(failure.body));
}

void MorbekLoginClient::MorbekLoginCallResult::GetErrorMessageFromWebException(
    const engine::net::HttpResult& failure) {
  using Kind = engine::net::HttpErrorKind;
  // Only a timeout changes Result; the other cases leave the code given at construction, which is
  // Unknown for results made by Send.
  switch (failure.error) {
    case Kind::Timeout:
      AddErrorID(L::Login_Message_Timeout);
      Result = Code::TimeOut;
      break;
    case Kind::Http:
      // A body without codes adds nothing here. GetErrorMessagesFromException then supplies the
      // general error, so call that method rather than this one when the list must not stay empty.
      for (const std::string& code : GetExtendedErrorResponseFromWebException(failure))
        AddErrorID(ErrorIdOfCode(code));
      break;
    default:
      AddErrorID(L::OFFLINE_CHECK_CONNECTION);
      break;
  }
}

void MorbekLoginClient::MorbekLoginCallResult::GetErrorMessageFromXmlException(XmlReplyFailure failure) {
  switch (failure) {
    case XmlReplyFailure::Empty:
      AddErrorID(L::Login_Message_Resp_EmptyXmlDocument);
      break;
    case XmlReplyFailure::Truncated:
      AddErrorID(L::Login_Message_Resp_InvalidXmlDocument);
      break;
    default:
      AddErrorID(L::Login_Message_Resp_GeneralXmlError);
      break;
  }
}

void MorbekLoginClient::MorbekLoginCallResult::GetErrorMessagesFromException(const RequestFailure& failure) {
  switch (failure.FailureKind) {
    case RequestFailure::Kind::Web:
      GetErrorMessageFromWebException(failure.Http);
      break;
    case RequestFailure::Kind::Xml:
      GetErrorMessageFromXmlException(failure.Xml);
      break;
    case RequestFailure::Kind::Other:
      // Assigns the list instead of appending, so this error is the only one left.
      m_localizedErrorStrings = {L::Login_Message_UnknownError};
      break;
  }
  // An error reply without a readable code still says that the request failed.
  if (m_localizedErrorStrings.empty()) AddErrorID(L::Login_Message_UnknownError);
}

// ---- the client ------------------------------------------------------------------------------

struct MorbekLoginClient::Shared {
  // Guards both slot and tokens, which workers write and the caller's thread reads.
  std::mutex lock;
  // Null while no answer is waiting.
  std::unique_ptr<LoginCallResult> slot;
  Tokens tokens;
};

// The defaults are filled into m_settings, because the parameter has been moved from by then. The
// shared client is fetched once here, so a later SetSharedHttpClient does not affect this object.
MorbekLoginClient::MorbekLoginClient(Settings settings)
    : m_settings(std::move(settings)), m_shared(std::make_shared<Shared>()) {
  if (!m_settings.Http) m_settings.Http = MorbekHelpers::SharedHttpClient();
  if (!m_settings.UnixTime)
    m_settings.UnixTime = [] {
      return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count());
    };
}

MorbekLoginClient::~MorbekLoginClient() = default;

// Returns an owned string. Passed as a temporary to a request builder, it lives until the builder
// has returned, which is long enough for the string_view parameters.
std::string MorbekLoginClient::ShortLanguage() const {
  return std::string(LocalizationHelpers::GetShortClientLanguage());
}

// Hands out a copy made under the lock, since a worker may replace the tokens at any time.
MorbekLoginClient::Tokens MorbekLoginClient::LastLoginTokens() const {
  std::lock_guard guard(m_shared->lock);
  return m_shared->tokens;
}

void MorbekLoginClient::Send(engine::net::HttpRequest request, OperationType failureOperation, Reader read) {
  // Both limits are set here for every operation, overriding whatever the request carried.
  request.timeout_ms = m_settings.RequestTimeoutMs;
  request.max_body_bytes = LoginReplyReader::MaxReplyBytes;
  // The callbacks capture this pointer and not the client object, so they stay valid after the
  // client is destroyed.
  std::shared_ptr<Shared> shared = m_shared;
  // Used by both callbacks, so success and failure reach the slot the same way.
  auto publish = [shared](std::unique_ptr<LoginCallResult> result) {
    std::lock_guard guard(shared->lock);
    shared->slot = std::move(result);
  };
  MorbekHelpers::WithHttpResponseDo(
      *m_settings.Http, std::move(request),
      [publish, read = std::move(read)](const engine::net::HttpResult& response) {
        // If read throws, nothing is published here; Respond catches the exception and calls the
        // error action below, which publishes a failure instead.
        publish(read(LoginReplyReader::DecodeReplyText(response.body)));
      },
      [publish, failureOperation](const RequestFailure& failure) {
        // Starts as Unknown; the error mapping on the next line may turn it into TimeOut.
        auto result = std::make_unique<MorbekLoginCallResult>(Code::Unknown, failureOperation);
        result->GetErrorMessagesFromException(failure);
        engine::log::warning("Login client: {} failed ({})", OperationName(failureOperation),
                             failure.Message.empty() ? std::string("no usable reply") : failure.Message);
        publish(std::move(result));
      });
}

std::unique_ptr<LoginClient::LoginCallResult> MorbekLoginClient::Update() {
  std::unique_ptr<LoginCallResult> result;
  Tokens tokens;
  {
    std::lock_guard guard(m_shared->lock);
    // Moving out empties the slot, so a result is delivered once and the next call returns null
    // until another answer arrives. The tokens are copied under the same lock to match it.
    result = std::move(m_shared->slot);
    tokens = m_shared->tokens;
  }
  // The profile is written on the caller's thread and after the lock is released, so workers are
  // not held up by it. Failed logins and other operations leave the stored credentials as they
  // were.
  if (result && result->Result == Code::Success && result->LastOperation == Operation::Login &&
      !m_disableCredentialSave) {
    // Without "remember me" the values are overwritten with empty texts and 0, which also clears
    // what an earlier login had stored.
    const bool remember = ClientProfile::RememberMe();
    ClientProfile::SetAuthRefreshToken(remember ? tokens.RefreshToken : std::string());
    ClientProfile::SetAuthUserToken(remember ? tokens.AccessToken : std::string());
    ClientProfile::SetAuthRefreshTokenExpiry(remember ? tokens.RefreshTokenExpiry : 0);
  }
  return result;
}

void MorbekLoginClient::StartTrial() {
  Send(LoginRequests::StartTrial(m_settings.LoginServerAddress, ShortLanguage()), Operation::StartTrial,
       [](const std::string& reply) {
         return Success(Operation::StartTrial, LoginReplyReader::TrialLines(reply));
       });
}

// The reader names the reply elements that make up the return value. It runs only for a reply that
// is not a failure, so it needs no status check.
void MorbekLoginClient::ContinueTrial(const std::string& guestUserName) {
  Send(LoginRequests::ContinueTrial(m_settings.LoginServerAddress, guestUserName, ShortLanguage()),
       Operation::ContinueTrial, [](const std::string& reply) {
         return Success(Operation::ContinueTrial,
                        LoginReplyReader::ResponseLines(reply, {"SERVICE_BOX", "SESSION", "REALMID"}));
       });
}

void MorbekLoginClient::Login(const AccountDetails& details, bool disableCredentialSave) {
  // Kept on the object rather than in the request, because it is needed only when Update takes the
  // result. A further Login call before that replaces it.
  m_disableCredentialSave = disableCredentialSave;
  // The details are read now, on the caller's thread; only the finished body travels to the
  // worker.
  std::string body = LoginRequests::AccountLoginBody(details.Email(), details.Password(),
                                                     details.AcceptsMarketing, details.Source);
  std::shared_ptr<Shared> shared = m_shared;
  // Copied so that the reader does not need this object. A clock supplied through the settings is
  // called on a worker and must allow that.
  std::function<int64_t()> unixTime = m_settings.UnixTime;
  Send(LoginRequests::AccountLogin(m_settings.AuthServerAddress, std::move(body), ShortLanguage()),
       Operation::Login, [shared, unixTime](const std::string& reply) -> std::unique_ptr<LoginCallResult> {
         // Throws on an unusable reply before anything is stored, so the tokens of the previous
         // login survive a failed one.
         LoginReplyReader::AccountTokens read = LoginReplyReader::AccountLogin(reply);
         // Lifetimes count from the handling of the reply, not from sending: at 1000000 a lifetime
         // of 3600 gives the expiry 1003600.
         const int64_t now = unixTime();
         {
           // The tokens are stored before Send publishes the result. In the opposite order, Update
           // could take the result and save the previous tokens. The inner block releases the
           // lock, which publish has to take again.
           std::lock_guard guard(shared->lock);
           shared->tokens = {read.AccessToken, read.RefreshToken, ClampToInt32(now + read.AccessExpiresIn),
                             ClampToInt32(now + read.RefreshExpiresIn)};
         }
         auto result = Success(Operation::Login, read.AccessToken);
         // The return value is only the access token; the full reply text is kept beside it.
         result->RawOutputValue = reply;
         return result;
       });
}

// Asks for "GUID" in addition to the elements read for a continued trial. An empty session is left
// out of the request.
void MorbekLoginClient::Validate(const std::string& accessToken, const std::string& session) {
  Send(LoginRequests::Validate(m_settings.LoginServerAddress, accessToken, session, ShortLanguage()),
       Operation::Validate, [](const std::string& reply) {
         return Success(Operation::Validate, LoginReplyReader::ResponseLines(
                                                 reply, {"SERVICE_BOX", "SESSION", "REALMID", "GUID"}));
       });
}

// The kind in the request and the element name in the reader belong together: "REALM" is answered
// in "REALM_BOX", as "BATTLE" is in "BATTLE_BOX" below. Change them as a pair.
void MorbekLoginClient::GetRealmServerAddress(const std::string& session) {
  Send(LoginRequests::ServerAddress(m_settings.LoginServerAddress, session, "REALM", ShortLanguage()),
       Operation::GetRealmServerAddress, [](const std::string& reply) {
         return Success(Operation::GetRealmServerAddress, LoginReplyReader::AddressLine(reply, "REALM_BOX"));
       });
}

void MorbekLoginClient::GetBattleServerAddress(const std::string& session) {
  Send(LoginRequests::ServerAddress(m_settings.LoginServerAddress, session, "BATTLE", ShortLanguage()),
       Operation::GetBattleServerAddress, [](const std::string& reply) {
         return Success(Operation::GetBattleServerAddress,
                        LoginReplyReader::AddressLine(reply, "BATTLE_BOX"));
       });
}

// Reads "REALM_BOX" where Validate reads "SERVICE_BOX"; the other three elements are the same.
void MorbekLoginClient::RefreshSession(const std::string& session) {
  Send(LoginRequests::RefreshSession(m_settings.LoginServerAddress, session, ShortLanguage()),
       Operation::RefreshSession, [](const std::string& reply) {
         return Success(Operation::RefreshSession,
                        LoginReplyReader::ResponseLines(reply, {"REALM_BOX", "SESSION", "REALMID", "GUID"}));
       });
}

void MorbekLoginClient::ResendActivationEmail(const std::string& email) {
  // Any reply below an error status confirms the mail; an error status is
  // reported with the codes of its body.
  Send(LoginRequests::ResendActivationEmail(m_settings.AuthServerAddress, email, ShortLanguage()),
       Operation::ResendActivationEmail,
       [](const std::string&) { return Success(Operation::ResendActivationEmail, "success"); });
}

// A failure carries the operation passed in, but a success is reported as Link, so callers must
// expect both values in LastOperation. As neither path stores tokens or yields a Login success
// from the reader, Update does not touch the saved credentials after a successful link.
void MorbekLoginClient::LoginAndLink(OperationType operation, const std::string& session,
                                     const std::string& email, const std::string& password,
                                     bool acceptsMarketing) {
  std::string body = LoginRequests::LinkBody(session, email, password, acceptsMarketing, ShortLanguage());
  Send(LoginRequests::Link(m_settings.LoginServerAddress, "login_link", std::move(body), ShortLanguage()),
       operation, [](const std::string& reply) {
         return Success(Operation::Link, LoginReplyReader::LinkRealmId(reply));
       });
}

// Differs from LoginAndLink only in the path; body, reader and the reported operations are the
// same, so a change to one usually belongs in both.
void MorbekLoginClient::RegisterAndLink(OperationType operation, const std::string& session,
                                        const std::string& email, const std::string& password,
                                        bool acceptsMarketing) {
  std::string body = LoginRequests::LinkBody(session, email, password, acceptsMarketing, ShortLanguage());
  Send(LoginRequests::Link(m_settings.LoginServerAddress, "register_link", std::move(body), ShortLanguage()),
       operation, [](const std::string& reply) {
         return Success(Operation::Link, LoginReplyReader::LinkRealmId(reply));
       });
}

}  // namespace ZarizadirEzoder
