// The TLS stream on its own: verification outcomes, timeouts, cancelling and
// the ends of a stream.
#include <gtest/gtest.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include "tests/net/transport_fixture.h"

using engine::net::TlsStatus;
using engine::net::TlsStream;
using test_support::TestServerConnection;
using test_support::TlsTestServer;
using namespace std::chrono_literals;

namespace {

// Fields not set here keep their defaults, and the result is a plain value, so a test can change
// it before starting its server, as ConnectGivesUpAfterItsTimeout does.
TlsTestServer::Options options(test_support::TestCertificate certificate) {
  TlsTestServer::Options o;
  o.certificate = std::move(certificate);
  o.lifetime = 30s;
  return o;
}

// Each row gets its own server and stream, so no outcome carries over from the row before. No
// request is sent; the handshake alone decides the result.
TEST(TlsStream, VerifiesTheNameAskedFor) {
  struct Case {
    const char* name;
    test_support::TestCertificate certificate;
    std::string host;
    TlsStatus expected;
  };
  using namespace std::string_literals;
  // The s suffix is needed in the NUL rows: without it the std::string would be built from a C
  // string and end at the NUL, leaving plain "localhost". The rejected rows use certificates from
  // the trusted authority, so the name is what fails in them.
  const Case cases[] = {
      {"host name", net_test::authority().loopback(), "localhost", TlsStatus::Ok},
      // The name before a NUL must not stand in for the name asked for.
      {"name with a NUL inside", net_test::authority().loopback(), "localhost\0.other.example"s,
       TlsStatus::HandshakeFailed},
      {"address with a NUL inside", net_test::authority().loopback(), "127.0.0.1\0.other.example"s,
       TlsStatus::HandshakeFailed},
      {"address", net_test::authority().loopback(), "127.0.0.1", TlsStatus::Ok},
      {"other host name", net_test::authority().for_host("other.example"), "localhost", TlsStatus::CertificateRejected},
      {"name only, asked by address", net_test::authority().for_host("localhost"), "127.0.0.1",
       TlsStatus::CertificateRejected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TlsTestServer server(options(c.certificate), nullptr);
    TlsStream stream(net_test::trust_test_authority());
    EXPECT_EQ(stream.connect(c.host, server.port(), 5000), c.expected) << stream.last_error();
    EXPECT_EQ(stream.is_open(), c.expected == TlsStatus::Ok);
  }
}

TEST(TlsStream, ContextRefusesUnusableTrust) {
  struct Case {
    const char* name;
    engine::net::TlsTrust trust;
  };
  engine::net::TlsTrust bad_pem;
  bad_pem.use_system_store = false;
  bad_pem.extra_anchors_pem = {"-----BEGIN CERTIFICATE-----\nnot a certificate\n-----END CERTIFICATE-----\n"};
  engine::net::TlsTrust short_pin;
  short_pin.use_system_store = false;
  short_pin.pinned_sha1 = {"ABCDEF"};
  engine::net::TlsTrust lower_pin;
  lower_pin.use_system_store = false;
  // This has the full forty digits of a SHA-1 digest. The same digits in upper case pass create in
  // the transport tests as kOtherPin, there together with an anchor.
  lower_pin.pinned_sha1 = {"0123456789abcdef0123456789abcdef01234567"};
  for (const Case& c : {Case{"bad PEM", bad_pem}, Case{"short pin", short_pin}, Case{"lower-case pin", lower_pin}}) {
    std::string error;
    EXPECT_FALSE(engine::net::TlsContext::create(c.trust, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(TlsStream, ReadsWaitAtMostTheirTimeoutAndCanBeCancelled) {
  // Atomic because the server's handler reads it on another thread while the test thread is busy
  // with the stream.
  std::atomic<bool> answer{false};
  TlsTestServer server(options(net_test::authority().loopback()),
                       [&](const std::shared_ptr<TestServerConnection>& c, const std::string&) {
                         if (answer) c->send("late");
                       });
  TlsStream stream(net_test::trust_test_authority());
  ASSERT_EQ(stream.connect("127.0.0.1", server.port(), 5000), TlsStatus::Ok);
  char buffer[64];
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(stream.read(buffer, sizeof buffer, 50).status, TlsStatus::Timeout);
  // Just the lower bound is checked, so a slow machine cannot fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
  // A timeout of zero also ends in Timeout; it does not mean waiting without limit.
  EXPECT_EQ(stream.read(buffer, sizeof buffer, 0).status, TlsStatus::Timeout);

  // An eventfd becomes readable once its counter is above zero, which is what wakes the waiting
  // read.
  int cancel = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  std::thread canceller([cancel] {
    // The pause gives the main thread time to be inside read, so the cancel interrupts a wait
    // already under way.
    std::this_thread::sleep_for(20ms);
    // An eventfd takes writes of eight bytes, hence the uint64_t.
    uint64_t one = 1;
    EXPECT_EQ(::write(cancel, &one, sizeof one), static_cast<ssize_t>(sizeof one));
  });
  // The limit of 10000 ms lies far above the 20 ms pause, so Cancelled shows that the descriptor
  // ended the wait.
  EXPECT_EQ(stream.read(buffer, sizeof buffer, 10000, cancel).status, TlsStatus::Cancelled);
  // Join before closing, or the thread could write to a descriptor that is already closed.
  canceller.join();
  ::close(cancel);

  // Set before the request goes out so that the handler sees it. The exchange shows that timeouts
  // and a cancel leave the stream usable.
  answer = true;
  std::string request = "GET / HTTP/1.1\r\n\r\n";
  ASSERT_EQ(stream.write(request.data(), request.size(), 1000).status, TlsStatus::Ok);
  auto got = stream.read(buffer, sizeof buffer, 5000);
  ASSERT_EQ(got.status, TlsStatus::Ok);
  EXPECT_EQ(std::string(buffer, got.bytes), "late");
}

TEST(TlsStream, PeerCloseEndsTheStreamWithoutSignals) {
  TlsTestServer server(options(net_test::authority().loopback()),
                       [](const std::shared_ptr<TestServerConnection>& c, const std::string&) { c->close(); });
  TlsStream stream(net_test::trust_test_authority());
  ASSERT_EQ(stream.connect("127.0.0.1", server.port(), 5000), TlsStatus::Ok);
  std::string request = "GET / HTTP/1.1\r\n\r\n";
  ASSERT_EQ(stream.write(request.data(), request.size(), 1000).status, TlsStatus::Ok);
  char buffer[64];
  EXPECT_EQ(stream.read(buffer, sizeof buffer, 5000).status, TlsStatus::Closed);
  // Writing into the closed connection fails instead of raising SIGPIPE.
  std::string big(1 << 20, 'x');
  TlsStatus status = TlsStatus::Ok;
  // The kernel may take some data into its socket buffer before the close is noticed, so a first
  // write can still succeed. The loop offers up to 20 times 1 MiB and stops at the first failure.
  for (int i = 0; i < 20 && status == TlsStatus::Ok; ++i) status = stream.write(big.data(), big.size(), 1000).status;
  EXPECT_NE(status, TlsStatus::Ok);
}

TEST(TlsStream, ConnectGivesUpAfterItsTimeout) {
  auto o = options(net_test::authority().loopback());
  // The kernel can complete a TCP connection from the listen queue without an accept, so the 80 ms
  // must also cover the wait for the TLS handshake.
  o.accept_connections = false;
  TlsTestServer server(o, nullptr);
  TlsStream stream(net_test::trust_test_authority());
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(stream.connect("127.0.0.1", server.port(), 80), TlsStatus::Timeout);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 80ms);
  EXPECT_FALSE(stream.is_open());
}

}  // namespace
