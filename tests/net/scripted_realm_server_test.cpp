/*
 * Plays a whole realm session against a scripted TLS server: connect, orders, a server message, a
 * killed server and a reconnect. Packets go from the message layer through its callback into the
 * pool; responses land in the queue, and StepUntil decodes them and hands them to the layer. The
 * client's layer sees neither replies nor passing time outside StepUntil, so the expectations on
 * the client wait through it. The received and acknowledged lists are not cleared by a reconnect,
 * which is why the later counts include the first session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "net/AckSendReceive.h"
#include "net/HttpHelpers.h"
#include "net/ReplyQueue.h"
#include "net/ZLIBW.h"
#include "tests/net/transport_fixture.h"
#include "tests/support/scripted_realm_server.h"

using namespace ZarizadirEzoder;
using namespace net_test;
using namespace std::chrono_literals;

namespace {

// The client side of a realm session as the scene controller drives it:
// the pool, the reply queue and the message layer, stepped by hand.
struct RealmClient {
  // The layer's callback uses pool, queue and base, so these are declared before layer: they exist
  // before it is built and are destroyed after it.
  explicit RealmClient(int port)
      : pool(fast_settings()),
        base("https://127.0.0.1:" + std::to_string(port)),
        layer(0, 0.1f, [this](int, const std::string& packet) {
          pool.Send(base + GameServerQuery::Packet("session", packet), queue.ErrorCallback(), queue.ReceiveCallback(),
                    nullptr);
        }) {}

  void Send(const std::string& line) {
    int id = 0;
    layer.SendMessage(line, id, [this, line] { acknowledged.push_back(line); });
  }
  void Connect() {
    // Closing comes first so that the old connections can add no more replies while the layer
    // starts over. Reset comes before Send so that Connect opens the new channel.
    pool.DisconnectAll();
    layer.Reset();
    Send("Connect;Android;GooglePlay;None;0;None;UNREGISTERED;Phone;Pixel 7 (x)");
  }
  // Steps until `done` or the time runs out; what the layer hands on is kept.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (std::chrono::steady_clock::now() - start < limit) {
      for (auto& response : queue.TakeAll()) {
        // Errors are queued as responses too, with codes such as 404 or 500. They are skipped
        // here, and the layer's resend makes up for what was lost.
        if (response->Code != 200 || response->BytesRead < 1) continue;
        std::string text = DecodeReplyText(std::span<const uint8_t>(response->Bytes.data(), response->BytesRead));
        if (auto body = layer.ReceiveMessage(text)) received.push_back(*body);
      }
      auto now = std::chrono::steady_clock::now();
      // The layer gets the measured time, not the nominal 1 ms, because its resend delay of 0.1 is
      // counted in real seconds and a sleep may last longer.
      layer.Update(std::chrono::duration<float>(now - last).count());
      last = now;
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  ConnectionPool pool;
  HTTPReplyQueue queue;
  std::string base;
  AckSendReceive layer;
  std::vector<std::string> received;
  std::vector<std::string> acknowledged;
};

TEST(ScriptedRealmServerTest, AnswersConnectRecordsOrdersAndSendsOnCue) {
  test_support::ScriptedRealmServer::Script script;
  script.Layout = "Normal False";
  script.Tuning = "DuelValues\n30";
  script.State = "a";
  // Splits the answer to Connect into two messages, hence the wait for two entries below.
  script.StateInSeparateReply = true;
  test_support::ScriptedRealmServer server(authority().loopback(), script);
  RealmClient client(server.port());

  client.Connect();
  ASSERT_TRUE(client.StepUntil([&] { return client.received.size() >= 2; }));
  EXPECT_EQ(client.received[0], "ClientRealm\nNormal False\nClientTuning\nDuelValues\n30\nClientTuningEnd\n");
  EXPECT_EQ(client.received[1], "ClientRealmState\na\n");

  client.Send("Pickup;1;2;3;4");
  client.Send("ConnectCompleted");
  // Three acknowledgements: Connect itself and the two orders after it.
  ASSERT_TRUE(client.StepUntil([&] { return client.acknowledged.size() == 3; }));
  EXPECT_EQ(server.orders(), (std::vector<std::string>{
                                 "Connect;Android;GooglePlay;None;0;None;UNREGISTERED;Phone;Pixel 7 (x)",
                                 "Pickup;1;2;3;4", "ConnectCompleted"}));

  server.send("MotdMessage\nHello[ENDLINE]World");
  ASSERT_TRUE(client.StepUntil([&] { return client.received.size() == 3; }));
  EXPECT_EQ(client.received[2], "MotdMessage\nHello[ENDLINE]World");
  // The client's acknowledgement travels after the message has been handed on, so the server's
  // count may lag behind. Three are the two answers to Connect and the message of the day.
  EXPECT_TRUE(client.StepUntil([&] { return server.acknowledged() == 3; }));

  // A killed server comes back as a new session: the client reconnects, and
  // nothing acknowledged before the cut reaches the server twice.
  server.kill(true);
  client.Connect();
  // Three messages from before the cut plus two new answers to Connect make five.
  ASSERT_TRUE(client.StepUntil([&] { return client.received.size() >= 5; }));
  client.Send("SetSeason;2");
  // The server's record survives the kill: three orders, the second Connect and SetSeason. The
  // client is not stepped during this wait, so the order has to leave from Send itself, not from a
  // resend.
  ASSERT_TRUE(server.wait_for_orders(5, 10s));
  const auto orders = server.orders();
  EXPECT_EQ(std::count(orders.begin(), orders.end(), "Pickup;1;2;3;4"), 1);
  EXPECT_EQ(orders.back(), "SetSeason;2");
}

}  // namespace
