#pragma once
// The social network's login SDK as the game sees it: initialisation, login
// with read permissions, the current access token, graph requests and log
// out. This platform has none: the installed service is unavailable
// (initialize completes without initialising, nobody is ever logged in, a
// login reports "not supported"). Tests install a scripted double.
//
// Callbacks arrive on the main thread; the unavailable service calls them at
// once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct SocialLoginResult {
  bool cancelled = false;
  // Empty when the SDK reported no error.
  std::string error;
};

struct SocialGraphResult {
  // Empty when the request succeeded.
  std::string error;
  // The reply's object; null on failure.
  nlohmann::json result;
};

class SocialLogin {
 public:
  virtual ~SocialLogin() = default;
  // Starts the initialisation; initComplete runs once it has ended, whether
  // or not it succeeded. hideApplication is the SDK's notice that the game
  // is being hidden (true) or shown again.
  virtual void initialize(std::function<void()> initComplete, std::function<void(bool)> hideApplication) = 0;
  virtual bool is_initialized() const = 0;
  virtual bool is_logged_in() const = 0;
  virtual void login_with_read_permissions(const std::vector<std::string>& permissions,
                                           std::function<void(const SocialLoginResult&)> done) = 0;
  // Empty while nobody is logged in.
  virtual std::string access_token() const = 0;
  virtual void logout() = 0;
  // A GET graph request for the endpoint path.
  virtual void graph_request(const std::string& path, std::function<void(const SocialGraphResult&)> done) = 0;
};

// The platform's service: the unavailable one unless another was installed.
SocialLogin& social_login();
// Installs a service (null restores the unavailable one).
void set_social_login(std::shared_ptr<SocialLogin> service);

}  // namespace engine
