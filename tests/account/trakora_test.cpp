// The attribution event: its JSON text, where it goes, and that nothing is
// sent without the service's settings.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <atomic>

#include "account/promotion/TrakoraInterface.h"
#include "engine/core/resources.h"
#include "tests/account/account_fixture.h"
#include "tests/support/https_stand_in_server.h"

namespace account_test {
namespace {

using test_support::StandInReply;
using test_support::StandInRequest;
using ZarizadirEzoder::ServerTrakoraInterface;
using ZarizadirEzoder::ShopType;
using ZarizadirEzoder::TrakoraParameters;

// 2024-03-05 06:07:08.009 UTC.
const std::chrono::system_clock::time_point kEventTime{std::chrono::milliseconds(1709618828009)};

TEST(TrakoraEvent, WithoutParametersTheValueIsZero) {
  EXPECT_EQ(ServerTrakoraInterface::EventBody("dev-1", std::nullopt, "purchase", "EUR", std::nullopt,
                                              "af_revenue", kEventTime),
            "{\"trakora_id\": \"dev-1\",\n"
            "\"ip\": \"127.0.0.1\",\n"
            "\"eventName\": \"purchase\",\n"
            "\"eventCurrency\": \"EUR\",\n"
            "\"eventTime\": \"2024-03-05 06:07:08.009\",\n"
            "\"eventValue\": \"0\"\n"
            "}");
}

TEST(TrakoraEvent, TheRevenueIsWrittenBareAndTheValueTextIsEscaped) {
  // The types are spelled out so that each value is held as the kind meant. The list's order is
  // the order of the members in the text.
  const TrakoraParameters parameters = {{"af_revenue", 1.99},
                                        {"item", std::string("gold pack")},
                                        {"count", int64_t{3}},
                                        {"first", true},
                                        {"none", std::monostate{}}};
  // Only the member named by the revenue key is a bare number, 1.99. The others become text: 3 is
  // "3", true is "True" and an empty value is "". The whole object is then itself a JSON string,
  // so its quotes are escaped.
  const std::string body = ServerTrakoraInterface::EventBody("dev-1", std::string("10.0.0.2"), "purchase",
                                                             "EUR", parameters, "af_revenue", kEventTime);
  EXPECT_NE(body.find("\"ip\": \"10.0.0.2\",\n"), std::string::npos);
  EXPECT_NE(
      body.find("\"eventValue\": \"{\\\"af_revenue\\\": 1.99,\\\"item\\\": \\\"gold pack\\\",\\\"count\\\": "
                "\\\"3\\\",\\\"first\\\": \\\"True\\\",\\\"none\\\": \\\"\\\"}\"\n}"),
      std::string::npos)
      << body;
}

TEST(TrakoraEvent, QuotesInValuesCannotAddMembers) {
  // The id tries to close its own string and add a second ip member. Escaped, all of it remains
  // the text of trakora_id.
  const std::string body =
      ServerTrakoraInterface::EventBody("x\", \"ip\": \"6.6.6.6", std::nullopt, "a\\b", "EUR",
                                        TrakoraParameters{{"k\"", std::string("v\"")}}, "", kEventTime);
  EXPECT_NE(body.find("\"trakora_id\": \"x\\\", \\\"ip\\\": \\\"6.6.6.6\",\n"), std::string::npos) << body;
  EXPECT_NE(body.find("\"eventName\": \"a\\\\b\",\n"), std::string::npos) << body;
  // The inner object stays valid once the outer string is read: {"k\"": "v\""}.
  EXPECT_NE(body.find("\"eventValue\": \"{\\\"k\\\\\\\"\\\": \\\"v\\\\\\\"\\\"}\""), std::string::npos)
      << body;
}

TEST(TrakoraEvent, OnlyTheTwoStoresHaveAnEndpoint) {
  ServerTrakoraInterface::Settings settings;
  settings.Scheme = "https";
  settings.Host = "events.example";
  settings.AndroidAppId = "com.example.game";
  // The slashes must come out as %2F, so that the id stays a single segment of the path and its
  // dots can't lead to another one. The dots themselves are left as they are.
  settings.AppleAppId = "id123/../x";
  EXPECT_EQ(ServerTrakoraInterface::EventUrl(settings, ShopType::GooglePlay),
            "https://events.example/inappevent/com.example.game");
  EXPECT_EQ(ServerTrakoraInterface::EventUrl(settings, ShopType::Apple),
            "https://events.example/inappevent/id123%2F..%2Fx");
  for (ShopType other : {ShopType::None, ShopType::Steam, ShopType::Windows10, ShopType::Facebook})
    EXPECT_FALSE(ServerTrakoraInterface::EventUrl(settings, other));
}

class TrakoraSend : public AccountFixture {
 protected:
  void TearDown() override {
    ServerTrakoraInterface::ResetSettings();
    AccountFixture::TearDown();
  }

  ServerTrakoraInterface::Settings SettingsFor(test_support::HttpsStandInServer& server) {
    engine::net::TlsTrust trust;
    trust.use_system_store = false;
    trust.extra_anchors_pem.push_back(authority_.ca_pem());
    ServerTrakoraInterface::Settings settings;
    settings.Host = server.address();
    settings.AndroidAppId = "com.example.game";
    settings.AppleAppId = "555";
    settings.ApiToken = "Abcdefghij0123456789xy";
    settings.RevenueKey = "af_revenue";
    settings.Http = std::make_shared<engine::net::HttpClient>(engine::net::TlsContext::create(trust), 1);
    // A fixed clock, so that the body sent can be compared with an expected text down to the
    // milliseconds.
    settings.Now = [] { return kEventTime; };
    return settings;
  }

  test_support::TestCertificateAuthority authority_;
};

TEST_F(TrakoraSend, PostsTheEventWithTheTokenHeaderAndIgnoresTheAnswer) {
  test_support::HttpsStandInServer server(
      authority_.loopback(), [](const StandInRequest&) { return StandInReply::Text(500, "oops"); });
  ServerTrakoraInterface::Configure(SettingsFor(server));
  // The call gives back no result, so the test learns of the sending from the server's side.
  ServerTrakoraInterface::SendTrakoraEvent("dev-1", std::nullopt, 77, "purchase", "EUR",
                                           TrakoraParameters{{"af_revenue", 4.99}}, ShopType::GooglePlay);
  // The sending goes on in the background. The lambda gives an empty optional until a request has
  // been recorded, which keeps the wait going.
  ASSERT_TRUE(AwaitResult([&] { return server.requests().empty() ? std::optional<int>() : 1; }));
  const StandInRequest request = server.requests()[0];
  EXPECT_EQ(request.Method, "POST");
  EXPECT_EQ(request.Target, "/inappevent/com.example.game");
  EXPECT_EQ(request.Header("authentication"), "Abcdefghij0123456789xy");
  EXPECT_EQ(request.Header("Content-Type"), "application/json");
  EXPECT_EQ(request.Header("Accept"), "application/json");
  EXPECT_EQ(request.Body, ServerTrakoraInterface::EventBody("dev-1", std::nullopt, "purchase", "EUR",
                                                            TrakoraParameters{{"af_revenue", 4.99}},
                                                            "af_revenue", kEventTime));
  // The number 77 was passed to the call but has no place in the body. No other value used here
  // contains these digits, so finding them would mean that it was written after all.
  EXPECT_EQ(request.Body.find("77"), std::string::npos);
  // Give the worker the time to take the error reply; nothing is logged.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ExpectNotLogged("Abcdefghij0123456789xy");
}

TEST_F(TrakoraSend, NothingIsSentWithoutATokenOrForOtherStores) {
  // Counted on the server's side while the test reads it, hence atomic. Declared before the
  // server, so it is still there when the server is taken down.
  std::atomic<int> requests{0};
  test_support::HttpsStandInServer server(authority_.loopback(), [&requests](const StandInRequest&) {
    ++requests;
    return StandInReply::Text(200, "");
  });
  ServerTrakoraInterface::Settings settings = SettingsFor(server);
  ServerTrakoraInterface::Configure(settings);
  // Steam and None have no endpoint, so these two are dropped although the token is set.
  ServerTrakoraInterface::SendTrakoraEvent("d", std::nullopt, 1, "e", "EUR", std::nullopt, ShopType::Steam);
  ServerTrakoraInterface::SendTrakoraEvent("d", std::nullopt, 1, "e", "EUR", std::nullopt, ShopType::None);
  settings.ApiToken.clear();
  ServerTrakoraInterface::Configure(settings);
  // Google Play has an endpoint, so here the missing token is the only thing that holds the event
  // back.
  ServerTrakoraInterface::SendTrakoraEvent("d", std::nullopt, 1, "e", "EUR", std::nullopt,
                                           ShopType::GooglePlay);
  // The packaged settings carry no token either.
  ServerTrakoraInterface::ResetSettings();
  // With the test's settings reset, the packaged ones are used, and they need the content folder
  // to be open before the event is sent.
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  ServerTrakoraInterface::SendTrakoraEvent("d", std::nullopt, 1, "e", "EUR", std::nullopt,
                                           ShopType::GooglePlay);
  engine::Resources::shutdown();
  // Then one that is sent, to know the earlier ones would have arrived first.
  ServerTrakoraInterface::Configure(SettingsFor(server));
  ServerTrakoraInterface::SendTrakoraEvent("d", std::nullopt, 1, "e", "EUR", std::nullopt, ShopType::Apple);
  ASSERT_TRUE(AwaitResult([&] { return requests.load() > 0 ? std::optional<int>(1) : std::nullopt; }));
  // Exactly one, so none of the five earlier calls got through.
  EXPECT_EQ(requests.load(), 1);
  // The id 555 belongs to the Apple event sent last. One of the Google Play events above would
  // have shown up with com.example.game in its path.
  EXPECT_EQ(server.requests()[0].Target, "/inappevent/555");
}

}  // namespace
}  // namespace account_test
