#pragma once
// Login with a social-network account: the platform's social login SDK
// signs the player in with read permission for the e-mail address, the
// SDK's access token goes to the login server ("facebook_login"), and the
// server's answer becomes a LoginClient::LoginCallResult, so that the login
// scene and the in-realm account panel handle it like a login client result.
// The register form also sends the current session, so that the server
// links the social-network account to the realm being played.
//
// One component per run, on a scene object kept across scene loads. Each
// call runs as its own frame task; nothing is queued or cancelled. The
// access token and the session travel in the request body only, escaped as
// XML values, and are never logged.
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "account/login/LoginClient.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/services/http_client.h"

namespace ZarizadirEzoder {

class FacebookInterface : public engine::Behaviour {
 public:
  using LoginCallback = std::function<void(bool loggedIn, const LoginClient::LoginCallResult& result)>;
  using CountryCallback = std::function<void(bool found, const std::string& countryCode)>;
  using RequestSender = std::function<std::future<engine::net::HttpResult>(engine::net::HttpRequest)>;

  // The run's component, made with its object "FacebookInterface" at first use.
  static FacebookInterface& Instance();

  void LoginAsync(LoginCallback callback);
  // Also sends the current session (ClientSetup::SessionID) for the link.
  void RegisterAsync(LoginCallback callback);
  // Logs out of the SDK when it is initialised and someone is logged in.
  void Logout();
  void GetCountryCode(CountryCallback callback);
  // The SDK's notice that the game is hidden or shown: nothing to do.
  void OnHideVantor(bool) {}

  // The login server's request: a POST of the XML body to
  // "https://" + loginServer + "/vellmoor_login/facebook_login".
  static engine::net::HttpRequest LoginRequest(std::string_view loginServer, std::string_view accessToken,
                                               const std::optional<std::string>& session);
  static std::string LoginBody(std::string_view accessToken, const std::optional<std::string>& session);
  // Fills the result from the server's reply (or its failure).
  static void ReadLoginReply(const engine::net::HttpResult& reply, LoginClient::LoginCallResult& result);

  // Sends the login server's requests; the account services' shared HTTPS
  // client when empty.
  RequestSender SendRequest;

 private:
  void StartLogin(bool registerFlag, LoginCallback callback);
  engine::Task Login(bool registerFlag, std::shared_ptr<LoginClient::LoginCallResult> result,
                     LoginCallback callback);
  engine::Task GetCountryCodeAsync(CountryCallback callback);
};

}  // namespace ZarizadirEzoder
