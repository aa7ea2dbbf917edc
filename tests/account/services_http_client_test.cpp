// The HTTPS client against a loopback server: certificate checks, the kinds
// of failure, headers and bodies as sent.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/services/http_client.h"
#include "tests/support/https_stand_in_server.h"
#include "tests/support/test_ca.h"

namespace {

using engine::net::HttpClient;
using engine::net::HttpErrorKind;
using engine::net::HttpRequest;
using engine::net::HttpResult;
using test_support::HttpsStandInServer;
using test_support::StandInReply;
using test_support::StandInRequest;
using test_support::TestCertificateAuthority;

// Runs the HTTPS client against loopback servers whose certificates come from an authority made
// for the test. A test sets the reply, performs a request, then checks the error kind, the status
// and the body, or what the server recorded. This helper builds the trust settings: the system
// store is off, so only the given authority counts, and pins are optional.
std::shared_ptr<const engine::net::TlsContext> Trusting(const std::string& caPem,
                                                        std::vector<std::string> pins = {}) {
  engine::net::TlsTrust trust;
  trust.use_system_store = false;
  trust.extra_anchors_pem.push_back(caPem);
  trust.pinned_sha1 = std::move(pins);
  return engine::net::TlsContext::create(trust);
}

// Leaves the method at its default, which the server sees as GET. Callers change the returned
// request for anything else.
HttpRequest Get(const std::string& url, int timeoutMs = 5000) {
  HttpRequest request;
  request.url = url;
  request.timeout_ms = timeoutMs;
  return request;
}

class ServicesHttpClient : public ::testing::Test {
 protected:
  // The order of these members matters, since they are built from top to bottom: the certificate
  // and the client's trust come from the authority, and the server needs the certificate and the
  // reply. They are destroyed in reverse, so the client goes before the server.
  TestCertificateAuthority authority_;
  test_support::TestCertificate certificate_ = authority_.loopback();
  StandInReply reply_ = StandInReply::Text(200, "hello");
  // The handler reads the reply member at each request, so a test switches the answer by assigning
  // it before the next perform.
  HttpsStandInServer server_{certificate_, [this](const StandInRequest&) { return reply_; }};
  HttpClient client_{Trusting(authority_.ca_pem()), 1};

  std::string Url(const std::string& path = "/x") { return "https://" + server_.address() + path; }
};

TEST_F(ServicesHttpClient, AReplyBelow400IsASuccessAndOneAbove400AnHttpErrorWithItsBody) {
  HttpResult ok = client_.perform(Get(Url()));
  EXPECT_EQ(ok.error, HttpErrorKind::None);
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "hello");

  reply_ = StandInReply::Xml(401, "<errors><error>BADCREDENTIALS</error></errors>");
  HttpResult refused = client_.perform(Get(Url()));
  EXPECT_EQ(refused.error, HttpErrorKind::Http);
  EXPECT_EQ(refused.status, 401);
  // The body survives an error status, so a caller can still read the error code the server put in
  // it.
  EXPECT_EQ(refused.body, "<errors><error>BADCREDENTIALS</error></errors>");
}

TEST_F(ServicesHttpClient, OnlyA2xxReplyIsASuccessARedirectIsAnHttpError) {
  // The client does not follow redirects: a 301 comes back with its own status and as an Http
  // error. Success stops at 299, and even 304 and 399 count as errors.
  const std::pair<int, HttpErrorKind> cases[] = {
      {204, HttpErrorKind::None},        {299, HttpErrorKind::None},       {301, HttpErrorKind::Http},
      {302, HttpErrorKind::Http},        {304, HttpErrorKind::Http},       {307, HttpErrorKind::Http},
      {308, HttpErrorKind::Http},        {399, HttpErrorKind::Http},
  };
  for (const auto& [status, kind] : cases) {
    SCOPED_TRACE(status);
    reply_ = StandInReply::Text(status, "moved");
    HttpResult result = client_.perform(Get(Url()));
    EXPECT_EQ(result.status, status);
    EXPECT_EQ(result.error, kind);
    EXPECT_EQ(result.ok(), kind == HttpErrorKind::None);
  }
}

TEST_F(ServicesHttpClient, FailuresWithoutAReplyAreTimeoutTlsOrNetwork) {
  reply_ = StandInReply::Stalled();
  // The timeout drops from 5000 to 200 ms because this request has to wait it out in full.
  HttpResult stalled = client_.perform(Get(Url(), 200));
  EXPECT_EQ(stalled.error, HttpErrorKind::Timeout);
  // A status of 0 means that no reply came, so the error kind is what tells the cases apart.
  EXPECT_EQ(stalled.status, 0);

  reply_ = StandInReply::Closed();
  EXPECT_EQ(client_.perform(Get(Url())).error, HttpErrorKind::Network);

  // Nothing listens on the port of a server that was stopped.
  int port = 0;
  {
    // The null handler is never needed, as no request is sent while this server runs. The inner
    // block ends its life, so the port is copied out first.
    HttpsStandInServer gone(certificate_, nullptr);
    port = gone.port();
  }
  EXPECT_EQ(client_.perform(Get("https://127.0.0.1:" + std::to_string(port) + "/")).error,
            HttpErrorKind::Network);
  EXPECT_EQ(client_.perform(Get("ftp://127.0.0.1/")).error, HttpErrorKind::Network);
}

TEST_F(ServicesHttpClient, CertificatesAreAlwaysCheckedAndPinsAddARequirement) {
  // A root nobody trusts, a certificate for another host, an expired one.
  TestCertificateAuthority stranger("Stranger Authority");
  // This certificate is made for loopback like the normal one, so the unknown root is its only
  // flaw. Each of the three servers fails a different check.
  const test_support::TestCertificate strangerCertificate = stranger.loopback();
  HttpsStandInServer untrusted(strangerCertificate,
                               [](const StandInRequest&) { return StandInReply::Text(200, "x"); });
  HttpsStandInServer otherHost(authority_.for_host("elsewhere.example"),
                               [](const StandInRequest&) { return StandInReply::Text(200, "x"); });
  HttpsStandInServer expired(authority_.expired_loopback(),
                             [](const StandInRequest&) { return StandInReply::Text(200, "x"); });
  for (HttpsStandInServer* server : {&untrusted, &otherHost, &expired}) {
    HttpResult result = client_.perform(Get("https://" + server->address() + "/"));
    EXPECT_EQ(result.error, HttpErrorKind::Tls) << result.error_message;
  }
  // The system store alone does not know the test authority either.
  engine::net::TlsTrust system;
  HttpClient systemOnly(engine::net::TlsContext::create(system), 1);
  EXPECT_EQ(systemOnly.perform(Get(Url())).error, HttpErrorKind::Tls);

  // The pin is the SHA-1 of the server's own certificate, not of the authority that signed it.
  HttpClient pinned(Trusting(authority_.ca_pem(), {certificate_.sha1}), 1);
  EXPECT_EQ(pinned.perform(Get(Url())).error, HttpErrorKind::None);
  // Forty characters is the length of a SHA-1 in hex, so this pin is well formed and fails only
  // because it does not match.
  HttpClient wrongPin(Trusting(authority_.ca_pem(), {std::string(40, 'A')}), 1);
  EXPECT_EQ(wrongPin.perform(Get(Url())).error, HttpErrorKind::Tls);
  // A pin never admits a certificate that fails validation.
  HttpClient pinnedStranger(Trusting(authority_.ca_pem(), {strangerCertificate.sha1}), 1);
  EXPECT_EQ(pinnedStranger.perform(Get("https://" + untrusted.address() + "/")).error, HttpErrorKind::Tls);

  // A null TLS context does not fall back to default trust or to an unchecked connection; the
  // request fails.
  HttpClient noTrust(nullptr, 1);
  EXPECT_EQ(noTrust.perform(Get(Url())).error, HttpErrorKind::Tls);
}

TEST_F(ServicesHttpClient, SendsExactlyTheHeadersAndBodyGiven) {
  HttpRequest post = Get(Url("/upload"));
  post.method = "POST";
  post.body = std::string(3000, 'b');
  post.headers = {{"Content-Type", "application/xml;charset=UTF-8"}, {"authentication", "tok"}};
  ASSERT_EQ(client_.perform(post).error, HttpErrorKind::None);
  HttpRequest get = Get(Url("/plain"));
  get.headers = {{"User-Agent", "Agent 1"}};
  ASSERT_EQ(client_.perform(get).error, HttpErrorKind::None);

  // Both requests ran one after the other, so index 0 is the POST and index 1 the GET.
  std::vector<StandInRequest> seen = server_.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Method, "POST");
  EXPECT_EQ(seen[0].Target, "/upload");
  EXPECT_EQ(seen[0].Body, post.body);
  EXPECT_EQ(seen[0].Header("Content-Length"), "3000");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/xml;charset=UTF-8");
  EXPECT_EQ(seen[0].Header("authentication"), "tok");
  // Nothing of libcurl's own: no user agent, accept or expect header.
  EXPECT_FALSE(seen[0].HasHeader("User-Agent"));
  EXPECT_FALSE(seen[0].HasHeader("Accept"));
  EXPECT_FALSE(seen[0].HasHeader("Expect"));
  EXPECT_EQ(seen[1].Method, "GET");
  EXPECT_EQ(seen[1].Header("User-Agent"), "Agent 1");
  EXPECT_FALSE(seen[1].HasHeader("Content-Type"));

  // A header that would split the request is refused before anything is sent.
  HttpRequest split = Get(Url());
  // The line break in the value would end this header and turn "Injected: yes" into a header of
  // its own.
  split.headers = {{"X", "a\r\nInjected: yes"}};
  EXPECT_EQ(client_.perform(split).error, HttpErrorKind::Network);
  // The count is still 2, which shows that the refusal happened before the server received a
  // request.
  EXPECT_EQ(server_.requests().size(), 2u);
}

TEST_F(ServicesHttpClient, ALongBodyIsCutAtTheCap) {
  reply_ = StandInReply::Text(200, std::string(100000, 'z'));
  HttpRequest request = Get(Url());
  request.max_body_bytes = 1000;
  HttpResult result = client_.perform(request);
  // Reaching the cap is not an error: the first 1000 of 100000 bytes are kept and only the flag
  // tells. A caller that needs the whole body must check body_truncated.
  EXPECT_EQ(result.error, HttpErrorKind::None);
  EXPECT_TRUE(result.body_truncated);
  EXPECT_EQ(result.body, std::string(1000, 'z'));
}

TEST_F(ServicesHttpClient, RequestsRunOnTheWorkers) {
  std::future<HttpResult> future = client_.request(Get(Url()));
  // The wait has a limit so that a request that never finishes fails the test instead of hanging
  // it.
  ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(future.get().body, "hello");

  std::promise<std::thread::id> where;
  // The callback form hands over no future, so the promise carries the thread's id back to the
  // test.
  client_.request(Get(Url()), [&where](HttpResult) { where.set_value(std::this_thread::get_id()); });
  std::future<std::thread::id> done = where.get_future();
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // The callback runs on another thread than the caller's, so anything it shares with the caller
  // needs synchronisation.
  EXPECT_NE(done.get(), std::this_thread::get_id());
}

}  // namespace
