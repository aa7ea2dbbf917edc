// The social-network login: the SDK's login, the login server's request with
// the access token (and, to link, the session) and the reading of its reply
// into a login call result, against a scripted SDK and a recorded request.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "account/login/FacebookInterface.h"
#include "engine/core/object.h"
#include "engine/services/social_login.h"
#include "shell/Client.h"
#include "shell/ClientSetup.h"
#include "tests/shell/client_fixture.h"
#include "tests/support/scripted_social_login.h"

namespace account_test {
namespace {

using namespace ZarizadirEzoder;
using L = LocalizedStringID;
using Code = LoginClient::ReturnCode;

// Builds a reply by hand. From status 400 on it also carries the error kind and a text such as
// "HTTP 502", which the reader falls back on when the body names no known code.
engine::net::HttpResult Reply(int status, std::string body) {
  engine::net::HttpResult reply;
  reply.status = status;
  reply.body = std::move(body);
  if (status >= 400) {
    reply.error = engine::net::HttpErrorKind::Http;
    reply.error_message = "HTTP " + std::to_string(status);
  }
  return reply;
}

TEST(SocialLoginReplyTest, ASuccessNeedsAllFourTokensOrARealmAndAnErrorNamesItsFirstCode) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    Code result;
    // No value means that ReturnValue must stay unset, which is different from an empty text.
    std::optional<std::string> value;
    L error;
  };
  // The blanks around abc are there on purpose: the expected value is "abc", so the reader has to
  // trim the token.
  const std::string tokens =
      "<access_token> abc </access_token><refresh_token>r</refresh_token>"
      "<expires_in_access>60</expires_in_access><expires_in_refresh>600</expires_in_refresh>";
  // A token wins over a realm, and a realm is found at any depth, as in a, b, REALMID. In "
  // has_realm , NOT_FOUND " the list is split at the comma and trimmed, has_realm matches the text
  // ending in HAS_REALM despite its case, and the second code is not used. A code is looked up
  // among the social texts first, then among the login texts, and only then does "HTTP 500" stand
  // in.
  const Case cases[] = {
      {"four tokens", 200, "<response>" + tokens + "</response>", Code::Success, "abc", L::None},
      {"tokens and a realm: the token", 200, "<response><REALMID>9</REALMID>" + tokens + "</response>",
       Code::Success, "abc", L::None},
      {"a realm only", 200, "<a><b><REALMID>\n 77 \n</REALMID></b></a>", Code::Success, "77", L::None},
      {"two tokens without expiry", 200,
       "<response><access_token>abc</access_token><refresh_token>r</refresh_token></response>", Code::Unknown,
       std::nullopt, L::None},
      {"no XML", 200, "access_token=abc", Code::Unknown, std::nullopt, L::None},
      {"social text first, blanks trimmed", 400, "<response><errors> has_realm , NOT_FOUND </errors></response>",
       Code::Unknown, "Facebook_Message_Resp_HAS_REALM", L::Facebook_Message_Resp_HAS_REALM},
      {"login text when no social one", 400, "<errors>BadCredentials</errors>", Code::Unknown,
       "Login_Message_Resp_BadCredentials", L::Login_Message_Resp_BadCredentials},
      {"unknown code: the request's error", 500, "<errors>NO_SUCH_CODE</errors>", Code::Unknown, "HTTP 500",
       L::None},
      {"unreadable error reply", 502, "<html>", Code::Unknown, "HTTP 502", L::None},
  };
  for (const Case& c : cases) {
    // Starts as Unknown, so a Success can come from the reader alone. Failures are told apart by
    // their value and first error.
    LoginClient::LoginCallResult result(Code::Unknown, LoginClient::OperationType::Login);
    FacebookInterface::ReadLoginReply(Reply(c.status, c.body), result);
    EXPECT_EQ(result.Result, c.result) << c.name;
    EXPECT_EQ(result.ReturnValue, c.value) << c.name;
    EXPECT_EQ(result.GetFirstError(), c.error) << c.name;
    if (c.result == Code::Success) {
      // On success the body is kept whole, with its tags and blanks, beside the trimmed value.
      EXPECT_EQ(result.RawOutputValue, c.body) << c.name;
    }
  }
}

TEST(SocialLoginRequestTest, TheBodyCarriesTheTokenAndOnlyToLinkTheSessionBothEscaped) {
  // The host is put into the address with its port as given. Without a session this is a plain
  // login, and the body below has no session element at all, not an empty one.
  engine::net::HttpRequest login = FacebookInterface::LoginRequest("login.example.org:8443", "tok", std::nullopt);
  EXPECT_EQ(login.method, "POST");
  EXPECT_EQ(login.url, "https://login.example.org:8443/vellmoor_login/facebook_login");
  EXPECT_EQ(login.headers, (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "application/xml"},
                                                                             {"Accept", "application/xml"}}));
  EXPECT_EQ(login.body, "<request><version>122</version><access_token><![CDATA[tok]]></access_token></request>");

  const std::string linked = FacebookInterface::LoginBody("tok", std::string("sess"));
  EXPECT_EQ(linked,
            "<request><version>122</version><access_token><![CDATA[tok]]></access_token>"
            "<session><![CDATA[sess]]></session></request>");
  // A token or session that tries to close its element stays its element's text.
  struct Case {
    const char* token;
    const char* session;
  };
  // The first token holds only markup, which a CDATA section carries as it is. The second holds
  // "]]>", which would end the section, so it needs more than wrapping. The "&amp;" in the session
  // must come back as those five characters, not as a lone ampersand.
  const Case cases[] = {{"x</access_token><session>stolen</session><a>", "s"},
                        {"t]]></access_token><session>stolen</session><access_token>", "s]]><b>&amp;"}};
  for (const Case& c : cases) {
    const std::string body = FacebookInterface::LoginBody(c.token, std::string(c.session));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(body.c_str())) << body;
    const pugi::xml_node request = document.child("request");
    // pugixml's text() gives the first text node of the element, so a token spread over several
    // nodes would come back cut short and fail here.
    EXPECT_EQ(std::string(request.child("access_token").text().get()), c.token) << body;
    EXPECT_EQ(std::string(request.child("session").text().get()), c.session) << body;
    EXPECT_EQ(std::distance(request.children("session").begin(), request.children("session").end()), 1) << body;
    // The three are version, access_token and session. An element smuggled in by the token or the
    // session would raise the count.
    EXPECT_EQ(std::distance(request.children().begin(), request.children().end()), 3) << body;
  }
}

class SocialLoginFlow : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    Client::Instance();
    Client::ClientSettings()->SessionID = "session-5";
    Client::ClientSettings()->LoginBoxHost = "login.example.org";
    engine::set_social_login(sdk);
    social = &FacebookInterface::Instance();
    // Records the request and returns a future that is ready already. NextReply is copied at the
    // moment of sending, so a test must set it before running the frames that send.
    social->SendRequest = [this](engine::net::HttpRequest request) {
      Requests.push_back(request);
      std::promise<engine::net::HttpResult> promise;
      promise.set_value(NextReply);
      return promise.get_future();
    };
  }
  void TearDown() override {
    engine::set_social_login(nullptr);
    ClientFixture::TearDown();
  }
  // Holds what the last callback reported. The result starts as Success, so an expected Unknown
  // must have come from a callback, and the count shows one that was missed or came twice.
  struct Outcome {
    int calls = 0;
    bool loggedIn = false;
    Code result = Code::Success;
    L firstError = L::None;
    std::optional<std::string> value;
  };
  // The callback writes into the fixture. Each call replaces the earlier values but adds to the
  // count, so a second login in the same test makes it 2.
  FacebookInterface::LoginCallback Record() {
    return [this](bool loggedIn, const LoginClient::LoginCallResult& result) {
      ++outcome.calls;
      outcome.loggedIn = loggedIn;
      outcome.result = result.Result;
      outcome.firstError = result.GetFirstError();
      outcome.value = result.ReturnValue;
    };
  }
  void Frames(int n) { world().frames(n); }

  std::shared_ptr<test_support::ScriptedSocialLogin> sdk = std::make_shared<test_support::ScriptedSocialLogin>();
  FacebookInterface* social = nullptr;
  std::vector<engine::net::HttpRequest> Requests;
  engine::net::HttpResult NextReply = Reply(200, "<response><REALMID>31</REALMID></response>");
  Outcome outcome;
};

TEST_F(SocialLoginFlow, ALinkInitialisesLogsInWithTheEmailScopeAndSendsTheSession) {
  // While held, the SDK keeps back its answers until Release, so the test can stop between
  // initialisation, login and request and see that no step runs ahead.
  sdk->Hold = true;
  social->RegisterAsync(Record());
  Frames(2);
  EXPECT_EQ(sdk->Initialisations, 1);
  EXPECT_EQ(sdk->Logins, 0) << "waits for the initialisation";
  // Lets the initialisation finish; the login that follows is held in its turn and needs a Release
  // of its own.
  sdk->Release();
  Frames(2);
  EXPECT_EQ(sdk->Logins, 1);
  EXPECT_EQ(sdk->Permissions, (std::vector<std::string>{"email"}));
  EXPECT_TRUE(Requests.empty()) << "waits for the SDK's login";
  sdk->Release();
  Frames(3);
  ASSERT_EQ(Requests.size(), 1u);
  EXPECT_EQ(Requests[0].url, "https://login.example.org/vellmoor_login/facebook_login");
  EXPECT_NE(Requests[0].body.find("<session><![CDATA[session-5]]></session>"), std::string::npos);
  EXPECT_NE(Requests[0].body.find("<![CDATA[token-1]]>"), std::string::npos);
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.loggedIn);
  EXPECT_EQ(outcome.result, Code::Success);
  EXPECT_EQ(outcome.value, "31");
  EXPECT_EQ(sdk->Logouts, 0);

  // Logged in already: straight to the login server, without the session.
  social->LoginAsync(Record());
  Frames(3);
  ASSERT_EQ(Requests.size(), 2u);
  EXPECT_EQ(Requests[1].body.find("<session>"), std::string::npos);
  // Still one SDK login: the second call uses the access token of the first, which is why it needs
  // no Release although the SDK is still on hold.
  EXPECT_EQ(sdk->Logins, 1);
  EXPECT_EQ(outcome.calls, 2);
}

TEST_F(SocialLoginFlow, EveryFailureLogsOutAndCallsBackWithAnError) {
  struct Case {
    const char* name;
    bool initialises, logsIn;
    engine::net::HttpResult reply;
    // 0 where the SDK fails, since the login server must not be asked without a token, and 1 where
    // the server's reply is the failure.
    size_t requests;
    L error;
  };
  // For a success without its nodes the reply reader names no error, as the table of the reply
  // test shows, so the flow has to supply NOT_FOUND before it calls back.
  const Case cases[] = {
      {"the SDK does not initialise", false, true, Reply(200, ""), 0, L::Login_Message_Resp_NOT_FOUND},
      {"the player cancels", true, false, Reply(200, ""), 0, L::Login_Message_Resp_NOT_FOUND},
      {"the server names its error", true, true, Reply(409, "<errors>HAS_REALM</errors>"), 1,
       L::Facebook_Message_Resp_HAS_REALM},
      {"a success without its nodes", true, true, Reply(200, "<response/>"), 1, L::Login_Message_Resp_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // A new SDK for each case, because one that is initialised or logged in already would skip the
    // steps the next case wants to fail.
    sdk = std::make_shared<test_support::ScriptedSocialLogin>();
    engine::set_social_login(sdk);
    sdk->InitialiseSucceeds = c.initialises;
    sdk->LoginSucceeds = c.logsIn;
    NextReply = c.reply;
    Requests.clear();
    // Without this the call count would add up over the cases.
    outcome = {};
    social->LoginAsync(Record());
    Frames(4);
    EXPECT_EQ(Requests.size(), c.requests) << c.name;
    EXPECT_EQ(outcome.calls, 1) << c.name;
    EXPECT_FALSE(outcome.loggedIn) << c.name;
    EXPECT_EQ(outcome.result, Code::Unknown) << c.name;
    EXPECT_EQ(outcome.firstError, c.error) << c.name;
    // Matters most in the last two cases, where the SDK's login had succeeded before the server's
    // reply failed.
    EXPECT_FALSE(sdk->is_logged_in()) << c.name;
  }
}

TEST_F(SocialLoginFlow, ThisPlatformsOwnServiceRefusesEveryLogin) {
  engine::set_social_login(nullptr);
  social->RegisterAsync(Record());
  Frames(3);
  EXPECT_TRUE(Requests.empty());
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_FALSE(outcome.loggedIn);
  EXPECT_EQ(outcome.firstError, L::Login_Message_Resp_NOT_FOUND);
  // The component is the one fetched in SetUp, even though the service behind it has been replaced
  // since.
  EXPECT_EQ(&FacebookInterface::Instance(), social) << "one component per run";
}

TEST_F(SocialLoginFlow, TheCountryComesFromTheProfilesLocation) {
  struct Case {
    const char* name;
    // Holds an error text first and then the JSON answer. The country lies two levels down, in
    // location.location.country, matching the nested field asked for in the path checked at the
    // end.
    engine::SocialGraphResult graph;
    bool found;
  };
  const Case cases[] = {
      {"a country", {"", {{"location", {{"location", {{"country", "France"}}}}}}}, true},
      {"no location", {"", {{"name", "x"}}}, false},
      {"a location without a country", {"", {{"location", {{"location", {{"city", "Lyon"}}}}}}}, false},
      {"an error", {"denied", nullptr}, false},
  };
  for (const Case& c : cases) {
    sdk->Graph = c.graph;
    // Stays empty until the callback runs, which tells "not called" from "called with nothing
    // found". The callback refers to this local, so the frames have to deliver it within the same
    // pass.
    std::optional<std::pair<bool, std::string>> answer;
    social->GetCountryCode([&answer](bool found, const std::string& code) { answer.emplace(found, code); });
    Frames(2);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->first, c.found) << c.name;
    EXPECT_EQ(answer->second.empty(), !c.found) << c.name;
    if (c.found) {
      // The profile gives the country's name and the caller gets its two-letter code: "France"
      // becomes "FR".
      EXPECT_EQ(answer->second, "FR") << c.name;
    }
  }
  EXPECT_EQ(sdk->GraphPaths.back(), "/me/?fields=location{location}");
}

}  // namespace
}  // namespace account_test
