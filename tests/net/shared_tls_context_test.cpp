// The TLS context shared by the clients made with one trust: the same trust
// gets the same context, and a context never serves a trust other than its
// own (a server only another authority signs is refused through it).
#include <gtest/gtest.h>

#include "net/WebRequest.h"
#include "tests/net/transport_fixture.h"

using engine::net::TlsStatus;
using engine::net::TlsStream;
using test_support::TlsTestServer;
using namespace std::chrono_literals;

namespace {

engine::net::TlsTrust TrustIn(const test_support::TestCertificateAuthority& authority) {
  engine::net::TlsTrust trust;
  trust.use_system_store = false;
  trust.extra_anchors_pem = {authority.ca_pem()};
  return trust;
}

TlsStatus ConnectThrough(std::shared_ptr<const engine::net::TlsContext> context, const TlsTestServer& server) {
  TlsStream stream(std::move(context));
  return stream.connect("127.0.0.1", server.port(), 5000);
}

TEST(SharedTlsContext, OneContextPerTrustAndEachTrustsOnlyItsOwnAnchors) {
  const test_support::TestCertificateAuthority other("Hexmarch Other Test Authority");
  TlsTestServer::Options options;
  options.certificate = net_test::authority().loopback();
  options.lifetime = 30s;
  TlsTestServer server(options, nullptr);

  const auto first = ZarizadirEzoder::SharedTlsContext(TrustIn(net_test::authority()));
  ASSERT_TRUE(first);
  EXPECT_EQ(ZarizadirEzoder::SharedTlsContext(TrustIn(net_test::authority())), first);
  EXPECT_EQ(ConnectThrough(first, server), TlsStatus::Ok);

  // Another anchor, then a pin on the same anchor: each its own context,
  // refusing what its trust does not accept.
  const auto second = ZarizadirEzoder::SharedTlsContext(TrustIn(other));
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(ConnectThrough(second, server), TlsStatus::CertificateRejected);
  engine::net::TlsTrust pinned = TrustIn(net_test::authority());
  pinned.pinned_sha1 = {test_support::TestCertificateAuthority::self_signed_loopback().sha1};
  const auto third = ZarizadirEzoder::SharedTlsContext(pinned);
  ASSERT_TRUE(third);
  EXPECT_NE(third, first);
  EXPECT_EQ(ConnectThrough(third, server), TlsStatus::CertificateRejected);

  // A trust that cannot be built says why and leaves the last good one in place.
  engine::net::TlsTrust broken;
  broken.use_system_store = false;
  broken.extra_anchors_pem = {"-----BEGIN CERTIFICATE-----\nnot a certificate\n-----END CERTIFICATE-----\n"};
  std::string error;
  EXPECT_FALSE(ZarizadirEzoder::SharedTlsContext(broken, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ZarizadirEzoder::SharedTlsContext(pinned), third);
  const auto again = ZarizadirEzoder::SharedTlsContext(TrustIn(net_test::authority()));
  ASSERT_TRUE(again);
  EXPECT_EQ(ConnectThrough(again, server), TlsStatus::Ok);
}

}  // namespace
