// Handing transport callbacks over to the main thread.
#include <gtest/gtest.h>

#include "net/ReplyQueue.h"
#include "net/HttpHelpers.h"
#include "tests/net/transport_fixture.h"

using namespace ZarizadirEzoder;
using test_support::TestServerConnection;
using test_support::TlsTestServer;
using namespace std::chrono_literals;

namespace {

// The callbacks are called straight from the test, without a transport. An error that brings a
// response keeps it, as the 500 shows; an error without one is queued as a 404 with kMessageError,
// so whoever empties the queue finds no null entries.
TEST(HTTPReplyQueue, KeepsArrivalOrderAndTurnsAMissingResponseIntoAnError) {
  HTTPReplyQueue queue;
  auto receive = queue.ReceiveCallback();
  auto error = queue.ErrorCallback();
  auto reply = std::make_shared<HTTPResponse>(3);
  reply->Code = 200;
  reply->BytesRead = 3;
  receive("OK", reply);
  error(kMessageTimeout, HTTPResponse::CreateResponse(500, kMessageTimeout, 0));
  error("", nullptr);
  auto taken = queue.TakeAll();
  ASSERT_EQ(taken.size(), 3u);
  // Compares pointers: the queue hands over the same response object, not a copy.
  EXPECT_EQ(taken[0], reply);
  EXPECT_EQ(taken[1]->Message, kMessageTimeout);
  EXPECT_EQ(taken[2]->Code, 404);
  EXPECT_EQ(taken[2]->Message, kMessageError);
  EXPECT_EQ(queue.Size(), 0u);
}

TEST(HTTPReplyQueue, CallbacksOutliveTheQueue) {
  IoCompletedDelegate callback;
  {
    // The queue is gone at the closing brace while its callback lives on, as happens when a
    // transport thread reports late. The callback must notice that by itself instead of writing to
    // the dead queue.
    HTTPReplyQueue queue;
    callback = queue.ReceiveCallback();
  }
  callback("OK", HTTPResponse::CreateResponse(200, "OK", 0));  // no owner left: nothing happens
}

// A handler that is still running when the owner disconnects everything: the
// disconnect waits for it, and nothing is delivered after it returns.
TEST(Transport, DisconnectAllWaitsForARunningCallback) {
  TlsTestServer::Options options;
  options.certificate = net_test::authority().loopback();
  options.lifetime = 30s;
  TlsTestServer server(options, [](const std::shared_ptr<TestServerConnection>& c, const std::string&) {
    c->send(TestServerConnection::chunked_header() + TestServerConnection::chunk("first"));
    // The second chunk leaves after about 50 ms, while the first callback sleeps for 200 ms, so a
    // reply is on its way when the disconnect comes.
    std::this_thread::sleep_for(50ms);
    c->send(TestServerConnection::chunk("second"));
  });
  ConnectionPool pool(net_test::fast_settings());
  // These are atomic because the callback runs on a thread of the transport while the test reads
  // them.
  std::atomic<int> running{0};
  std::atomic<int> calls{0};
  std::atomic<bool> entered{false};
  auto on_receive = [&](const std::string&, std::shared_ptr<HTTPResponse>) {
    ++running;
    ++calls;
    // Set after both counters, so once the test sees it, running is already 1 and DisconnectAll is
    // called inside the 200 ms sleep.
    entered = true;
    std::this_thread::sleep_for(200ms);
    --running;
  };
  pool.Send(net_test::loopback_url(server.port(), GameServerQuery::Packet("s", "Msg 0\nConnect")), nullptr,
            on_receive, nullptr);
  for (int i = 0; i < 1000 && !entered; ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(entered);
  pool.DisconnectAll();
  EXPECT_EQ(running.load(), 0) << "DisconnectAll returned while a callback was still running";
  // Gives a late delivery of the second chunk time to show up before the calls are counted.
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(calls.load(), 1) << "a reply was delivered after DisconnectAll";
}

TEST(WebRequest, StaticEntryPointsUseTheConfiguredPool) {
  TlsTestServer::Options options;
  options.certificate = net_test::authority().loopback();
  options.lifetime = 30s;
  TlsTestServer server(options, [](const std::shared_ptr<TestServerConnection>& c, const std::string&) {
    c->send(TestServerConnection::chunked_header() + TestServerConnection::chunk("Ack 0"));
  });
  WebRequest::Configure(net_test::fast_settings());
  HTTPReplyQueue queue;
  std::string url = net_test::loopback_url(server.port(), GameServerQuery::Packet("s", "Msg 0\nConnect"));
  WebRequest::Send(url, queue.ErrorCallback(), queue.ReceiveCallback(), nullptr);
  // Waits at most about 1000 * 5 ms = 5 s for the reply, which arrives on another thread.
  for (int i = 0; i < 1000 && queue.Size() == 0; ++i) std::this_thread::sleep_for(5ms);
  auto replies = queue.TakeAll();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(std::string(replies[0]->Bytes.begin(), replies[0]->Bytes.end()), "Ack 0");
  // The server sent no last chunk, so the connection is still open after the reply and can be
  // found both by URL and by host and port.
  EXPECT_TRUE(WebRequest::IsConnected(url));
  EXPECT_TRUE(WebRequest::GetExistingRequest("127.0.0.1", server.port()));
  // The key here is host and port without a scheme, while IsConnected takes the full URL.
  WebRequest::Disconnect("127.0.0.1:" + std::to_string(server.port()));
  EXPECT_FALSE(WebRequest::IsConnected(url));
  EXPECT_FALSE(WebRequest::GetExistingRequest("127.0.0.1", server.port()));
  // The configuration is static and outlives this test, so default settings are put back for
  // whichever test runs next.
  WebRequest::Configure({});
}

}  // namespace
