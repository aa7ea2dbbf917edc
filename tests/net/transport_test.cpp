// The game-server transport against the loopback TLS server.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/application_info.h"
#include "engine/core/log.h"
#include "engine/testing/scratch_dir.h"
#include "net/HttpHelpers.h"
#include "tests/net/transport_fixture.h"

using namespace ZarizadirEzoder;
using namespace net_test;
using test_support::TestServerConnection;
using test_support::TlsTestServer;
using namespace std::chrono_literals;

namespace {

// The "Msg 0" packet opens the way for other queries on a connection. Before it the transport lets
// kCrest through but reports kPing as an error.
const std::string kPacket0 = GameServerQuery::Packet("S3SS10N", "Msg 0\nConnect");
const std::string kPacket1 = GameServerQuery::Packet("S3SS10N", "Msg 1\nOrder;1");
const std::string kPing = GameServerQuery::Ping("S3SS10N");
const std::string kCrest = GameServerQuery::Crest("S3SS10N");

// A server that answers the first request of every connection with a header
// and then keeps the response open.
TlsTestServer::Options server_options(test_support::TestCertificate certificate = authority().loopback()) {
  TlsTestServer::Options options;
  options.certificate = std::move(certificate);
  options.lifetime = 60s;
  return options;
}

// Handlers can be copied, so the set and its mutex sit behind shared pointers and every copy sees
// the same state. insert returns true in second just for a connection id not seen before, which
// limits the header to the first request of a connection.
TlsTestServer::Handler open_response() {
  auto answered = std::make_shared<std::set<int>>();
  auto lock = std::make_shared<std::mutex>();
  return [answered, lock](const std::shared_ptr<TestServerConnection>& c, const std::string&) {
    std::lock_guard guard(*lock);
    if (answered->insert(c->id()).second) c->send(TestServerConnection::chunked_header());
  };
}

// One stage of a scripted reply: the bytes go out in the given number of pieces, then the
// connection may be closed. close_notify has an effect only together with close_after.
struct Step {
  std::string bytes;
  int pieces = 1;
  bool close_after = false;
  bool close_notify = false;  // close with a TLS close_notify rather than a bare TCP close
};

// One scripted reply and what the client must make of it. An empty expected_bodies means that
// nothing may be delivered, not even the part of a body that did arrive.
struct ReplyCase {
  const char* name;
  std::vector<Step> script;
  std::vector<std::string> expected_bodies;
  int expected_code = 200;
  std::string expected_reason = "OK";
  const char* expected_error = nullptr;  // nullptr: no error
  // True when the pool must drop the connection after this reply, whether the response ended
  // normally or broke off.
  bool connection_ends = false;
  size_t buffer_size = 262144;
};

std::string chunk(std::string_view body) { return TestServerConnection::chunk(body); }

std::vector<ReplyCase> reply_cases() {
  const std::string header = TestServerConnection::chunked_header();
  // Against a read buffer of 4096 bytes this body needs at least 49 reads (200000 / 4096 is about
  // 48.8), yet it must arrive as a single delivery.
  const std::string big(200000, 'r');
  // Chunk sizes are hexadecimal: "10" in ClosedInsideAChunk promises 16 bytes and 3 arrive, so the
  // chunk is dropped and a disconnect reported. In ChunkWithoutClosingCrLf the size is right, but
  // "XY" stands where the line end belongs. PlainBodyWithLength is complete at 3 + 2 = 5 bytes and
  // ends the response without a close from the server.
  return {
      {"TwoChunksInOneRead", {{header + chunk("one") + chunk("two")}}, {"one", "two"}},
      {"ChunkSplitOverThreeReads", {{header}, {chunk("split across three reads"), 3}}, {"split across three reads"}},
      {"HeaderAndSizeLinesSplit", {{header + chunk("abc") + chunk("defgh"), 17}}, {"abc", "defgh"}},
      {"ChunkLongerThanTheReadBuffer", {{header + chunk(big), 5}}, {big}, 200, "OK", nullptr, false, 4096},
      {"ReplyWithoutHeader", {{chunk("bare")}}, {"bare"}},
      {"StatusAndReasonArePassedOn",
       {{"HTTP/1.1 503 Service Unavailable\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk("busy")}},
       {"busy"},
       503,
       "Service Unavailable"},
      {"FinalChunkEndsTheResponse", {{header + chunk("last") + "0\r\n\r\n"}}, {"last"}, 200, "OK", nullptr, true},
      {"PlainBodyEndsWithTheConnection", {{"HTTP/1.1 200 OK\r\n\r\nplain body", 1, true, true}}, {"plain body"}, 200,
       "OK", nullptr, true},
      // Without a TLS close nothing says the body was whole.
      {"PlainBodyCutByABareClose", {{"HTTP/1.1 200 OK\r\n\r\nplain body", 1, true}}, {}, 200, "OK",
       kMessageDisconnected, true},
      {"PlainBodyWithLengthThenABareClose", {{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 1, true}},
       {"hello"}, 200, "OK", nullptr, true},
      // The server answers a later query with a response header of its own.
      {"HeaderBeforeALaterReply",
       {{header + chunk("first")}, {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk("second")}},
       {"first", "second"}},
      {"PlainBodyWithLength", {{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel"}, {"lo"}}, {"hello"}, 200, "OK",
       nullptr, true},
      {"ClosedInsideAChunk", {{header + "10\r\nabc", 1, true}}, {}, 200, "OK", kMessageDisconnected, true},
      {"UnreadableChunkSize", {{header + "zz\r\n"}}, {}, 200, "OK", kMessageDisconnected, true},
      {"ChunkWithoutClosingCrLf", {{header + "3\r\nabcXY"}}, {}, 200, "OK", kMessageDisconnected, true},
  };
}

class ReplyDelivery : public ::testing::TestWithParam<ReplyCase> {};

// The server plays the script when the first request arrives, while the test thread waits on the
// Collector. Errors are awaited first, then the bodies, then the state of the pool, and the exact
// counts are compared last.
TEST_P(ReplyDelivery, DeliversEachChunkOnceAndInOrder) {
  const ReplyCase& c = GetParam();
  TlsTestServer server(server_options(), [&c](const std::shared_ptr<TestServerConnection>& conn, const std::string&) {
    // Only the first connection gets the script; a reconnect would otherwise replay it and double
    // the deliveries.
    if (conn->id() != 0) return;
    for (const auto& step : c.script) {
      conn->send_split(step.bytes, step.pieces, 20ms);
      if (step.close_after && step.close_notify) conn->close_notify();
      else if (step.close_after) conn->close();
      // The pause makes it likely that the next step reaches the client in a read of its own; TCP
      // is free to join writes that follow closely.
      std::this_thread::sleep_for(20ms);
    }
  });
  auto settings = fast_settings();
  settings.IncomingBufferSize = c.buffer_size;
  ConnectionPool pool(settings);
  Collector got;
  // The crest query is used because the transport sends it without an earlier "Msg 0" packet.
  pool.Send(loopback_url(server.port(), kCrest), got.on("error"), got.on("receive"), got.on("send"));

  if (c.expected_error) {
    ASSERT_TRUE(got.wait_for("error", 1));
    EXPECT_EQ(got.of("error")[0].message, c.expected_error);
    // The error carries code 500 even where the response header said 200.
    EXPECT_EQ(got.of("error")[0].code, 500);
  }
  // With no expected bodies the count is zero and this returns at once.
  ASSERT_TRUE(got.wait_for("receive", c.expected_bodies.size()));
  if (c.connection_ends) {
    // The body can be delivered before the connection has left the pool, so the count is polled
    // for up to 200 times 10 ms, about two seconds.
    for (int i = 0; i < 200 && pool.Count() != 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(pool.Count(), 0u) << "the connection leaves the pool when the response ends";
  } else {
    std::this_thread::sleep_for(50ms);  // nothing further arrives
  }
  auto received = got.of("receive");
  // Must be an ASSERT: the loop below indexes both lists by the same position.
  ASSERT_EQ(received.size(), c.expected_bodies.size());
  for (size_t i = 0; i < received.size(); ++i) {
    EXPECT_EQ(received[i].body, c.expected_bodies[i]) << "reply " << i;
    EXPECT_EQ(received[i].code, c.expected_code);
    EXPECT_EQ(received[i].message, c.expected_reason);
  }
  if (!c.expected_error) {
    EXPECT_EQ(got.count("error"), 0u);
  }
  // Sending counts as done once the request is out, so it is reported once even when the reply
  // turns out to be broken.
  EXPECT_EQ(got.count("send"), 1u);
}

// googletest accepts only letters, digits and underscores in these generated names, and they must
// be unique, so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Transport, ReplyDelivery, ::testing::ValuesIn(reply_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Transport, RequestBytesAreTheSixLines) {
  TlsTestServer server(server_options(), open_response());
  ConnectionPool pool(fast_settings());
  Collector got;
  pool.Send(loopback_url(server.port(), kCrest), got.on("error"), got.on("receive"), got.on("send"));
  ASSERT_TRUE(got.wait_for("send", 1));
  // The client may report the send before the server has read the bytes, so the server's side is
  // awaited separately.
  auto requests = wait_for_requests(server, 1);
  ASSERT_EQ(requests.size(), 1u);
  // Compared byte for byte, so the order of the header lines, their spacing and the Host line
  // without a port are all fixed by this test.
  EXPECT_EQ(requests[0],
            "GET /?send.c&order=getcrestsetup&session=S3SS10N HTTP/1.1\r\n"
            "Host: 127.0.0.1\r\n"
            "Accept: text/*, text/html, text/html;level=1, */*\r\n"
            "User-Agent:Tarvo/Vellmoros\r\n"
            "Connection: keep-alive\r\n"
            "\r\n");
  auto sent = got.of("send");
  EXPECT_EQ(sent[0].message, "OK");
  EXPECT_EQ(sent[0].code, 200);
}

TEST(Transport, UrlsOfOneHostShareOnePooledConnection) {
  auto settings = fast_settings();
  // No test server is started here; one attempt of 50 ms keeps the background connecting short.
  settings.ConnectionAttempts = 1;
  settings.ConnectionTimeoutInMSec = 50;
  ConnectionPool pool(settings);
  Collector got;
  pool.Send("http://localhost:80/x", got.on("error"), got.on("receive"), nullptr);
  // The URL named http and port 80, yet the connection is filed under port 443. That is why the
  // three spellings below share one entry and a lookup with port 80 finds nothing.
  auto first = pool.GetExistingRequest("localhost", 443);
  ASSERT_TRUE(first);
  pool.Send("http://localhost/x", got.on("error"), got.on("receive"), nullptr);
  pool.Send("https://localhost/x", got.on("error"), got.on("receive"), nullptr);
  EXPECT_EQ(pool.GetExistingRequest("localhost", 443), first);
  EXPECT_EQ(pool.GetExistingRequest("localhost", 80), nullptr);
  EXPECT_EQ(pool.Count(), 1u);
  pool.DisconnectAll();
  EXPECT_EQ(pool.Count(), 0u);
}

TEST(Transport, QueriesHeldWhileConnectingGoOutInOrder) {
  TlsTestServer server(server_options(), open_response());
  ConnectionPool pool(fast_settings());
  Collector got;
  // The three queries follow each other without waiting for the connection. kPacket0 has to come
  // first, because the ping would be refused ahead of it.
  for (const auto& q : {kPacket0, kPacket1, kPing})
    pool.Send(loopback_url(server.port(), q), got.on("error"), got.on("receive"), got.on("send"));
  ASSERT_TRUE(got.wait_for("send", 3));
  auto requests = wait_for_requests(server, 3);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_NE(requests[0].find("order=Msg+0%0aConnect"), std::string::npos);
  // Shows the encoding of the order text: in "Msg 1\nOrder;1" the space becomes +, the line feed
  // %0a and the semicolon %3b.
  EXPECT_NE(requests[1].find("order=Msg+1%0aOrder%3b1"), std::string::npos);
  EXPECT_NE(requests[2].find("order=ping"), std::string::npos);
  EXPECT_EQ(got.count("error"), 0u);
  EXPECT_EQ(server.connections_accepted(), 1);
  // The URL here ends in "/" instead of a query that was sent, so the lookup does not depend on
  // the query part.
  EXPECT_TRUE(pool.IsConnected(loopback_url(server.port(), "/")));
}

TEST(Transport, BeforeTheFirstPacketOnlyTheCrestRequestPassesAndTheRestIsReported) {
  TlsTestServer server(server_options(), open_response());
  ConnectionPool pool(fast_settings());
  Collector got;
  auto send = [&](const std::string& q) {
    pool.Send(loopback_url(server.port(), q), got.on("error"), got.on("receive"), got.on("send"));
  };
  send(kCrest);
  send(kPing);
  // Built with Packet like kPacket0, but its text is not "Msg 0", so it is held back just like the
  // ping.
  send(GameServerQuery::Packet("S3SS10N", "Ack 4"));
  ASSERT_TRUE(got.wait_for("error", 2));
  ASSERT_TRUE(got.wait_for("send", 1));
  // The crest request has already gone out over this connection, but it does not count as
  // connected until the first packet has been sent.
  EXPECT_FALSE(pool.IsConnected(loopback_url(server.port(), "/")));
  for (const auto& e : got.of("error")) {
    EXPECT_EQ(e.message, kMessageDisconnected);
    EXPECT_EQ(e.code, 500);
  }
  send(kPacket0);
  send(kPing);
  // One crest request from before plus the packet and the ping make three. The two refused queries
  // are not sent later, as the request list below confirms.
  ASSERT_TRUE(got.wait_for("send", 3));
  auto requests = wait_for_requests(server, 3);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_NE(requests[0].find("getcrestsetup"), std::string::npos);
  EXPECT_NE(requests[1].find("order=Msg+0%0a"), std::string::npos);
  EXPECT_NE(requests[2].find("order=ping"), std::string::npos);
  EXPECT_EQ(got.count("error"), 2u);
  EXPECT_TRUE(pool.IsConnected(loopback_url(server.port(), "/")));
}

// Binding with port zero lets the kernel pick a free port, which getsockname then reads back. The
// socket is closed without ever listening, so a connection to that port is refused.
int unused_loopback_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

TEST(Transport, ServerThatNeverAnswersTimesOutAfterSixAttempts) {
  struct Case {
    const char* name;
    bool listening;
  };
  // A silent server uses up each attempt by itself, while a refusal comes back at once. Both must
  // end in the same single timeout report.
  for (const Case& c : {Case{"never accepts", true}, Case{"refuses", false}}) {
    SCOPED_TRACE(c.name);
    auto options = server_options();
    options.accept_connections = false;
    std::unique_ptr<TlsTestServer> server;
    int port = 0;
    if (c.listening) {
      server = std::make_unique<TlsTestServer>(options, nullptr);
      port = server->port();
    } else {
      port = unused_loopback_port();
    }
    auto settings = fast_settings();
    settings.ConnectionTimeoutInMSec = 60;
    ConnectionPool pool(settings);
    Collector got;
    auto start = std::chrono::steady_clock::now();
    pool.Send(loopback_url(port, kPacket0), got.on("error"), got.on("receive"), got.on("send"));
    ASSERT_TRUE(got.wait_for("error", 1));
    auto elapsed = std::chrono::steady_clock::now() - start;
    // Six attempts of 60 ms make at least 360 ms. For the refused port this means that a failed
    // attempt still takes its full time before the next one starts.
    EXPECT_GE(elapsed, 6 * 60ms) << "all six attempts run out before the timeout is reported";
    auto errors = got.of("error");
    EXPECT_EQ(errors[0].message, kMessageTimeout);
    EXPECT_EQ(errors[0].code, 500);
    // Leaves time for a second report to show up, so the count of one below means something.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(got.count("error"), 1u);
    EXPECT_EQ(got.count("send"), 0u);
    EXPECT_EQ(pool.Count(), 0u);
  }
}

// The certificate is made by a function so that it is issued when the test runs, not while the
// parameter list is built. pins receives that certificate because its digest is not known earlier;
// a null function means no pinning.
struct CertificateCase {
  const char* name;
  std::function<test_support::TestCertificate()> certificate;
  std::function<std::vector<std::string>(const test_support::TestCertificate&)> pins;
  bool accepted;
};

class CertificateCheck : public ::testing::TestWithParam<CertificateCase> {};

TEST_P(CertificateCheck, AcceptsOnlyAVerifiedCertificateForTheHost) {
  const CertificateCase& c = GetParam();
  test_support::TestCertificate certificate = c.certificate();
  TlsTestServer server(server_options(certificate), open_response());
  ConnectionPool pool(fast_settings(trust_test_authority(c.pins ? c.pins(certificate) : std::vector<std::string>{})));
  Collector got;
  pool.Send(loopback_url(server.port(), kPacket0), got.on("error"), got.on("receive"), got.on("send"));
  if (c.accepted) {
    // The query can go out only after the handshake, so a reported send is enough to show that the
    // certificate was accepted.
    ASSERT_TRUE(got.wait_for("send", 1));
    EXPECT_EQ(got.count("error"), 0u);
    return;
  }
  ASSERT_TRUE(got.wait_for("error", 1));
  auto errors = got.of("error");
  EXPECT_EQ(errors[0].message, kMessageSslAuthError);
  EXPECT_EQ(errors[0].code, 500);
  EXPECT_EQ(got.count("send"), 0u);
  EXPECT_TRUE(server.requests().empty()) << "nothing is sent over a rejected connection";
  // The settings allow six attempts, so a single accepted connection shows that a rejection ends
  // the connecting early.
  EXPECT_EQ(server.connections_accepted(), 1) << "a rejected certificate is not retried";
}

// Well formed, so the context is created without an error and the mismatch shows up during the
// connection instead.
const std::vector<std::string> kOtherPin = {"0123456789ABCDEF0123456789ABCDEF01234567"};

// The last two rows show that a pin and verification are both required: a verified certificate
// fails with a pin that does not match, and a matching pin does not rescue a self-signed
// certificate.
INSTANTIATE_TEST_SUITE_P(
    Transport, CertificateCheck,
    ::testing::Values(
        CertificateCase{"GoodCertificate", [] { return authority().loopback(); }, nullptr, true},
        CertificateCase{"OtherHost", [] { return authority().for_host("other.example"); }, nullptr, false},
        CertificateCase{"Expired", [] { return authority().expired_loopback(); }, nullptr, false},
        CertificateCase{"SelfSigned", [] { return test_support::TestCertificateAuthority::self_signed_loopback(); },
                        nullptr, false},
        CertificateCase{"OtherAuthority", [] { return test_support::TestCertificateAuthority("Stranger").loopback(); },
                        nullptr, false},
        CertificateCase{"PinnedAndVerified", [] { return authority().loopback(); },
                        [](const test_support::TestCertificate& c) { return std::vector<std::string>{c.sha1}; }, true},
        CertificateCase{"VerifiedButNotPinned", [] { return authority().loopback(); },
                        [](const test_support::TestCertificate&) { return kOtherPin; }, false},
        CertificateCase{"PinnedButSelfSigned",
                        [] { return test_support::TestCertificateAuthority::self_signed_loopback(); },
                        [](const test_support::TestCertificate& c) { return std::vector<std::string>{c.sha1}; },
                        false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transport, DisconnectAllClosesEverythingAndReportsNothing) {
  std::atomic<int> requests{0};
  TlsTestServer server(server_options(), [&](const std::shared_ptr<TestServerConnection>& c, const std::string&) {
    // Only the very first request is answered. The request on the second connection gets no reply,
    // so the end of the test waits for a send and not for a receive.
    if (requests++ == 0) c->send(TestServerConnection::chunked_header() + chunk("hello"));
  });
  ConnectionPool pool(fast_settings());
  Collector got;
  pool.Send(loopback_url(server.port(), kPacket0), got.on("error"), got.on("receive"), got.on("send"));
  ASSERT_TRUE(got.wait_for("receive", 1));
  pool.DisconnectAll();
  EXPECT_EQ(pool.Count(), 0u);
  // The server closes its side after the client has already let go, and this must not surface as
  // an error.
  server.close_all();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(got.count("error"), 0u);
  EXPECT_EQ(got.count("receive"), 1u);

  // The next query opens a new connection.
  pool.Send(loopback_url(server.port(), kPacket0), got.on("error"), got.on("receive"), got.on("send"));
  // The count includes the send from before the disconnect, so two means that the new query went
  // out as well.
  ASSERT_TRUE(got.wait_for("send", 2));
  EXPECT_EQ(server.connections_accepted(), 2);
}

TEST(Transport, ServerClosingTheConnectionIsReportedOnce) {
  TlsTestServer server(server_options(), [](const std::shared_ptr<TestServerConnection>& c, const std::string&) {
    c->send(TestServerConnection::chunked_header() + chunk("bye"));
    c->close();
  });
  ConnectionPool pool(fast_settings());
  Collector got;
  pool.Send(loopback_url(server.port(), kPacket0), got.on("error"), got.on("receive"), got.on("send"));
  ASSERT_TRUE(got.wait_for("error", 1));
  EXPECT_EQ(got.of("error")[0].message, kMessageDisconnected);
  // Checked without waiting: the chunk sent before the close must already have been handed on when
  // the error arrives.
  EXPECT_EQ(got.count("receive"), 1u);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(got.count("error"), 1u);
  EXPECT_EQ(pool.Count(), 0u);
}

TEST(Transport, UnusableUrlsAreRefusedAtOnce) {
  ConnectionPool pool(fast_settings());
  // The rows cover an empty URL, another scheme, a missing host, a port that is not a number, and
  // a space or line break in the path. A line break let through would add a header line of the
  // caller's choosing to the request.
  for (const char* url : {"", "ftp://host/x", "https://", "https://host:port/x", "https://host/x y",
                          "https://host/x\r\nInjected: 1"}) {
    SCOPED_TRACE(url);
    Collector got;
    pool.Send(url, got.on("error"), got.on("receive"), got.on("send"));
    // There is no wait here, so Send has to call the error callback before it returns.
    ASSERT_EQ(got.count("error"), 1u);
    EXPECT_EQ(got.of("error")[0].message, kMessageInvalidQuery);
    EXPECT_EQ(got.of("error")[0].code, 500);
  }
  EXPECT_EQ(pool.Count(), 0u);
}

TEST(Transport, DisconnectOfAnUnknownServerLeavesThePoolAsItWas) {
  ConnectionPool pool(fast_settings());
  pool.Disconnect("nowhere.example");
  pool.Disconnect("nowhere.example:80");
  // A port that is not a number must be handled without an exception, and none of these calls may
  // create an entry.
  pool.Disconnect("nowhere.example:notaport");
  EXPECT_EQ(pool.Count(), 0u);
}

TEST(Transport, TrustCanComeFromAnAnchorFolder) {
  engine::net::TlsTrust trust;
  trust.use_system_store = false;
  auto folder = authority().write_anchor_folder();
  trust.add_anchor_files(folder);
  // The folder is removed before the context is created, which shows that add_anchor_files has
  // read the certificates into memory and kept no paths.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(trust.extra_anchors_pem.size(), 1u);
  auto context = engine::net::TlsContext::create(trust);
  ASSERT_TRUE(context);
  TlsTestServer server(server_options(), open_response());
  ConnectionPool pool(fast_settings(context));
  Collector got;
  pool.Send(loopback_url(server.port(), kPacket0), got.on("error"), got.on("receive"), got.on("send"));
  ASSERT_TRUE(got.wait_for("send", 1));
  EXPECT_EQ(got.count("error"), 0u);
}

// The rows run one after another against the same server and differ in the content root and the
// listed digests. Both are process-wide settings, so each row sets them before it creates its
// pool.
TEST(Transport, DefaultTrustIsTheAnchorsPackagedWithTheConfiguredContent) {
  engine::testing::ScratchDir scratch("transport_trust");
  const std::filesystem::path packaged = scratch / "packaged";
  std::filesystem::create_directories(packaged / "settings" / "trust");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before anything reads it.
  std::ofstream(packaged / "settings" / "trust" / "test-ca.pem") << authority().ca_pem();
  const std::filesystem::path bare = scratch / "bare";
  std::filesystem::create_directories(bare / "settings");

  std::vector<std::string> lines;
  std::mutex lines_lock;
  // The listener can be called from a transport thread, hence the lock. It refers to local
  // variables, so it must be removed before they go out of scope.
  auto token = engine::log::add_listener([&](std::string_view message, std::string_view, engine::log::Level) {
    std::lock_guard guard(lines_lock);
    lines.emplace_back(message);
  });
  TlsTestServer server(server_options(), open_response());
  struct Case {
    const char* name;
    std::filesystem::path content_root;
    bool trusted;
  };
  // An unconfigured root packages nothing: no folder of the machine the
  // client was built on is ever trusted.
  engine::net::TlsTrust ours;
  ours.extra_anchors_pem = {authority().ca_pem()};
  // A file dropped into the content's trust folder is trusted only when the
  // build lists its digest.
  for (const Case& c : {Case{"unlisted packaged anchor", packaged, false}, Case{"packaged anchor", packaged, true},
                        Case{"no anchors", bare, false}, Case{"no content root", {}, false}}) {
    SCOPED_TRACE(c.name);
    // The first two rows use the same folder and differ only in this list. The rows without
    // anchors do have the digest listed, which shows that a digest alone creates no trust.
    ZarizadirEzoder::SetPackagedAnchorDigests(std::string(c.name) == "unlisted packaged anchor"
                                                  ? std::vector<std::string>{}
                                                  : ours.anchor_digests());
    engine::EngineConfig config;
    config.content_root = c.content_root;
    engine::ApplicationInfo::configure(config);
    auto settings = fast_settings();
    // fast_settings has filled in the test authority, which would hide the default trust. Clearing
    // it makes the transport build its trust from the configured content.
    settings.Tls = nullptr;
    settings.ConnectionAttempts = 1;
    ConnectionPool pool(settings);
    Collector got;
    pool.Send(loopback_url(server.port(), kPacket0), got.on("error"), got.on("receive"), got.on("send"));
    if (c.trusted) {
      ASSERT_TRUE(got.wait_for("send", 1));
      EXPECT_EQ(got.count("error"), 0u);
    } else {
      ASSERT_TRUE(got.wait_for("error", 1));
      // Having no usable anchors is reported as a failed certificate check, the same message a
      // wrong certificate gives.
      EXPECT_EQ(got.of("error")[0].message, kMessageSslAuthError);
    }
  }
  // Puts the process-wide configuration and digest list back to empty, so tests that run later in
  // this process do not inherit them.
  engine::ApplicationInfo::configure({});
  ZarizadirEzoder::SetPackagedAnchorDigests({});
  engine::log::remove_listener(token);

  // The packaged set is named in the log by its digests.
  engine::net::TlsTrust expected;
  expected.extra_anchors_pem = {authority().ca_pem()};
  ASSERT_EQ(expected.anchor_digests().size(), 1u);
  const std::string digest = expected.anchor_digests()[0];
  EXPECT_EQ(digest.size(), 64u);
  std::lock_guard guard(lines_lock);
  // Exactly one line may match although four pools were used: the rows without a trusted packaged
  // anchor must not log this digest as part of a packaged set.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) {
                            return l.find(digest) != std::string::npos && l.find("packaged anchor(s)") != std::string::npos;
                          }),
            1);
}

}  // namespace
