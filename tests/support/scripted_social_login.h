#pragma once
// A social network's login SDK that does what the test says: it initialises
// (or not), logs in yielding a token (or the player cancels), answers graph
// requests with a given object, and counts what was asked of it. Answers
// come at once, unless Hold is set: then each waits for Release.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/social_login.h"

namespace test_support {

class ScriptedSocialLogin : public engine::SocialLogin {
 public:
  // What the next calls do.
  bool InitialiseSucceeds = true;
  bool LoginSucceeds = true;
  std::string Token = "token-1";
  engine::SocialGraphResult Graph;
  bool Hold = false;

  // What was asked.
  int Initialisations = 0;
  int Logins = 0;
  int Logouts = 0;
  std::vector<std::string> Permissions;
  std::vector<std::string> GraphPaths;

  void initialize(std::function<void()> initComplete, std::function<void(bool)>) override {
    ++Initialisations;
    Answer([this, initComplete] {
      m_initialised = InitialiseSucceeds;
      if (initComplete) initComplete();
    });
  }
  bool is_initialized() const override { return m_initialised; }
  bool is_logged_in() const override { return m_loggedIn; }
  void login_with_read_permissions(const std::vector<std::string>& permissions,
                                   std::function<void(const engine::SocialLoginResult&)> done) override {
    ++Logins;
    Permissions = permissions;
    Answer([this, done] {
      m_loggedIn = LoginSucceeds;
      if (done) done(engine::SocialLoginResult{!LoginSucceeds, {}});
    });
  }
  std::string access_token() const override { return m_loggedIn ? Token : std::string(); }
  void logout() override {
    ++Logouts;
    m_loggedIn = false;
  }
  void graph_request(const std::string& path, std::function<void(const engine::SocialGraphResult&)> done) override {
    GraphPaths.push_back(path);
    Answer([this, done] {
      if (done) done(Graph);
    });
  }

  // Sets the SDK as initialised and logged in already.
  void LogInNow() { m_initialised = m_loggedIn = true; }
  // Delivers the held answers, in order.
  void Release() {
    std::vector<std::function<void()>> held;
    held.swap(m_held);
    for (auto& answer : held) answer();
  }

 private:
  void Answer(std::function<void()> answer) {
    if (Hold)
      m_held.push_back(std::move(answer));
    else
      answer();
  }
  bool m_initialised = false;
  bool m_loggedIn = false;
  std::vector<std::function<void()>> m_held;
};

}  // namespace test_support
