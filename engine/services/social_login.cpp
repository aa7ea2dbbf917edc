/*
 * Keeps the one login service of the process in a locked slot, which set_social_login fills and
 * social_login reads. When the slot is empty, social_login fills it with a service that answers
 * every request at once with a failure or an empty result.
 */
#include "engine/services/social_login.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

class UnavailableSocialLogin final : public SocialLogin {
 public:
  void initialize(std::function<void()> initComplete, std::function<void(bool)>) override {
    // Callers that wait for the end of initialisation go on from here, while is_initialized stays
    // false. Calling an empty std::function would throw, hence the test.
    if (initComplete) initComplete();
  }
  bool is_initialized() const override { return false; }
  bool is_logged_in() const override { return false; }
  void login_with_read_permissions(const std::vector<std::string>&,
                                   std::function<void(const SocialLoginResult&)> done) override {
    if (done) done(SocialLoginResult{false, "not supported"});
  }
  std::string access_token() const override { return {}; }
  void logout() override {}
  void graph_request(const std::string&, std::function<void(const SocialGraphResult&)> done) override {
    if (done) done(SocialGraphResult{"not supported", nullptr});
  }
};

struct Installed {
  std::mutex lock;
  std::shared_ptr<SocialLogin> service;
};

Installed& installed() {
  static Installed slot;
  return slot;
}

}  // namespace

SocialLogin& social_login() {
  Installed& slot = installed();
  std::lock_guard guard(slot.lock);
  // Runs at first use, and again after set_social_login was given null, which empties the slot.
  if (!slot.service) slot.service = std::make_shared<UnavailableSocialLogin>();
  return *slot.service;
}

void set_social_login(std::shared_ptr<SocialLogin> service) {
  Installed& slot = installed();
  std::lock_guard guard(slot.lock);
  slot.service = std::move(service);
}

}  // namespace engine
