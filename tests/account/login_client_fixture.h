/*
 * Runs a real login client over HTTP against a server inside the test process, with a fixed clock.
 * A test calls a request method on the client, then Await polls Update until the result arrives.
 * SetUp builds server, HTTP client and login client in that order, since each needs the one
 * before, and TearDown releases them in reverse.
 */
#pragma once
// A login client against the loopback login server and account service.
#include <memory>
#include <string>

#include "account/login/MorbekLoginClient.h"
#include "tests/account/account_fixture.h"
#include "tests/support/login_stand_in.h"

namespace account_test {

// Token expiries become exact sums, kNow plus the lifetime the server sends.
inline constexpr int64_t kNow = 1700000000;

class LoginClientFixture : public AccountFixture {
 protected:
  using Client = ZarizadirEzoder::MorbekLoginClient;
  using Result = ZarizadirEzoder::LoginClient::LoginCallResult;
  using Operation = ZarizadirEzoder::LoginClient::OperationType;
  using Code = ZarizadirEzoder::LoginClient::ReturnCode;
  using L = LocalizedStringID;

  void SetUp() override {
    AccountFixture::SetUp();
    server = std::make_unique<test_support::LoginServerStandIn>(authority);
    http = std::make_shared<engine::net::HttpClient>(server->ClientTrust(), 2);
    client = MakeClient();
  }
  void TearDown() override {
    client.reset();
    http.reset();
    server.reset();
    AccountFixture::TearDown();
  }

  // Further clients share the fixture's server and HTTP client but can have their own timeout.
  std::unique_ptr<Client> MakeClient(int timeoutMs = Client::m_defaultRequestTimeout) {
    Client::Settings settings;
    settings.LoginServerAddress = server->LoginServerAddress();
    settings.AuthServerAddress = server->AuthServerAddress();
    settings.RequestTimeoutMs = timeoutMs;
    settings.Http = http;
    settings.UnixTime = [] { return kNow; };
    return std::make_unique<Client>(std::move(settings));
  }

  // The next result of the client (a test failure when none comes).
  std::unique_ptr<Result> Await(ZarizadirEzoder::LoginClient& on,
                                std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    std::unique_ptr<Result> result = AwaitResult([&on] { return on.Update(); }, patience);
    // ASSERT cannot be used in a function that returns a value, so callers check the pointer
    // themselves before using it.
    EXPECT_TRUE(result) << "no result arrived";
    return result;
  }
  std::unique_ptr<Result> Await() { return Await(*client); }

  test_support::TestCertificateAuthority authority;
  std::unique_ptr<test_support::LoginServerStandIn> server;
  std::shared_ptr<engine::net::HttpClient> http;
  std::unique_ptr<Client> client;
};

}  // namespace account_test
