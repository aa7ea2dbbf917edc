// Both message layers over the real transport and a server that drops,
// duplicates and reorders its replies and cuts connections: nothing that was
// acknowledged is lost or handed on twice, in either direction.
#include <gtest/gtest.h>

#include <zlib.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <random>
#include <set>

#include "net/AckSendReceive.h"
#include "net/HttpHelpers.h"
#include "net/ReplyQueue.h"
#include "net/ZLIBW.h"
#include "tests/net/transport_fixture.h"
#include "tests/support/server_codec.h"

using namespace ZarizadirEzoder;
using namespace net_test;
using test_support::deflate_with_dictionary;
using test_support::form_decode;
using test_support::TestServerConnection;
using test_support::TlsTestServer;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kOrders = 10000;
constexpr int kWindow = 32;
// Both ends use this delay, and both loops regard a message as given up after 8 * 0.05 = 0.4 s.
constexpr float kResendDelay = 0.05f;
// The client loop stops first: the server's logic thread runs up to 5 s longer and the TLS server
// lives 10 s longer.
constexpr auto kTimeLimit = 50s;
const std::string kSession = "soak-session";

// Tells numbered payloads from control messages: with prefix C, "C42" gives 42, while "Connect"
// followed by an epoch gives -1 because its second character is no digit. The digit check also
// keeps stoi from throwing on text without a number.
int payload_number(const std::string& body, char prefix) {
  if (body.size() < 2 || body[0] != prefix || body[1] < '0' || body[1] > '9') return -1;
  return std::stoi(body.substr(1));
}

// The far end: its own message layer on a logic thread, fed by the
// connection threads, answering through a fault-injecting reply path.
class SoakServer {
 public:
  struct Faults {
    int dropped = 0, duplicated = 0, reordered = 0, cuts = 0, clean_ends = 0, compressed = 0;
    int stale = 0;
  };

  SoakServer()
      : rng_(20261226),
        layer_(0, kResendDelay, [this](int, const std::string& packet) { reply(packet); }),
        server_(options(), [this](const std::shared_ptr<TestServerConnection>& c, const std::string& t) { on_request(c, t); }) {
    // Started in the constructor body, when all members exist, because run uses nearly all of
    // them.
    logic_ = std::thread([this] { run(); });
  }

  ~SoakServer() { stop(); }

  int port() const { return server_.port(); }
  bool finished() const { return finished_.load(); }

  // Results, read after stop.
  std::map<int, int> received;  // client order -> times handed on
  std::set<int> acknowledged;   // server messages the client acknowledged
  Faults faults;

  // The logic thread is joined before the server stops, and after that the results can be read
  // without a lock. The test calls this and the destructor calls it again, hence the joinable
  // check.
  void stop() {
    stop_ = true;
    if (logic_.joinable()) logic_.join();
    server_.stop();
  }

 private:
  static TlsTestServer::Options options() {
    TlsTestServer::Options o;
    o.certificate = authority().loopback();
    o.lifetime = kTimeLimit + 10s;
    return o;
  }

  // Runs on the connection threads, so it just queues the packet; the layer and the fault state
  // belong to the logic thread.
  void on_request(const std::shared_ptr<TestServerConnection>& c, const std::string& target) {
    size_t at = target.find("&order=");
    if (at == std::string::npos) return;
    std::lock_guard lock(inbox_lock_);
    // The header goes out once per connection, and under the lock, so the logic thread cannot see
    // the packet and answer with a chunk before the header is sent.
    if (headers_sent_.insert(c->id()).second) c->send(TestServerConnection::chunked_header());
    // Skips the 7 characters of "&order=" and takes the rest, since the order is the last
    // parameter of a packet query.
    inbox_.emplace_back(c, form_decode(target.substr(at + 7)));
  }

  // One reply towards the client, through the faults.
  void reply(const std::string& packet) {
    // With no open connection the packet is simply lost, like a dropped one, and the layer's
    // resend has to repair it.
    if (!current_ || !current_->is_open()) return;
    std::string body = packet;
    // About three in ten messages are compressed; acknowledgements stay plain. This is drawn apart
    // from the fault below, so a compressed packet can also be dropped or doubled.
    if (packet.rfind("Msg", 0) == 0 && rng_() % 10 < 3) {
      body = "Z|" + deflate_with_dictionary(packet);
      ++faults.compressed;
    }
    std::string bytes = TestServerConnection::chunk(body);
    if (held_ && held_connection_ != current_->id()) held_.reset();  // a reorder never crosses connections
    // Out of 100, rolls 0 to 9 drop, 10 to 19 double and 20 to 29 hold the packet back; the rest
    // go out as they are. Just one packet is held at a time, so a roll of 25 while one is waiting
    // sends normally.
    int roll = static_cast<int>(rng_() % 100);
    if (roll < 10) {
      ++faults.dropped;
    } else if (roll < 20) {
      ++faults.duplicated;
      write(bytes + bytes);
    } else if (roll < 30 && !held_) {
      ++faults.reordered;
      held_ = bytes;
      held_connection_ = current_->id();
      // Leaves before the release below, which would otherwise write the packet at once. If A is
      // held and B then rolls 50, the client gets B before A.
      return;
    } else {
      write(bytes);
    }
    // Reached after a drop as well, so a held packet waits for no more than the next reply on its
    // connection.
    if (held_) {
      write(*held_);
      held_.reset();
    }
    if (++replies_on_connection_ >= cut_after_) {
      // About one cut in three sends the closing chunk first. The client sees that as a proper end
      // and gets no error, so it has to notice the lost connection in another way.
      if (rng_() % 3 == 0) {
        ++faults.clean_ends;
        current_->send(TestServerConnection::last_chunk());
      } else {
        ++faults.cuts;
      }
      current_->close();
      new_cut_threshold();
    }
  }

  void write(const std::string& bytes) {
    // Sometimes in pieces, so replies also arrive split across reads.
    if (rng_() % 8 == 0) current_->send_split(bytes, 3, 0ms);
    else current_->send(bytes);
  }

  void new_cut_threshold() {
    replies_on_connection_ = 0;
    // The next cut comes after 150 to 599 replies. Dropped ones count, held ones do not.
    cut_after_ = 150 + static_cast<int>(rng_() % 450);
  }

  void run() {
    new_cut_threshold();
    auto last = Clock::now();
    auto end = last + kTimeLimit + 5s;
    int next_message = 0;
    std::map<int, Clock::time_point> outstanding;  // payload number -> first sent
    while (!stop_ && Clock::now() < end) {
      std::deque<std::pair<std::shared_ptr<TestServerConnection>, std::string>> inbox;
      {
        std::lock_guard lock(inbox_lock_);
        // Swapping keeps the lock short, so the connection threads do not wait while packets are
        // processed.
        inbox.swap(inbox_);
      }
      for (auto& [connection, packet] : inbox) {
        // The channel lives on the newest connection; what an older one still
        // delivers was sent before the client gave that connection up.
        if (current_ && connection->id() < current_->id()) {
          ++faults.stale;
          continue;
        }
        if (current_ != connection) {
          // Set before ReceiveMessage, because the layer answers through reply, which writes to
          // current_. A held packet from the old connection is thrown away.
          current_ = connection;
          held_.reset();
          replies_on_connection_ = 0;
        }
        // Each reconnect of the client carries a new epoch, so a resent Connect equals
        // last_connect_ and must not clear the window a second time.
        if (packet.rfind("Msg 0\nConnect", 0) == 0 && packet != last_connect_) {
          last_connect_ = packet;
          outstanding.clear();  // the layer drops what waits when the channel restarts
        }
        auto body = layer_.ReceiveMessage(packet);
        if (body) {
          int n = payload_number(*body, 'C');
          if (n >= 0) ++received[n];
        }
      }
      auto now = Clock::now();
      layer_.Update(std::chrono::duration<float>(now - last).count());
      last = now;
      for (auto it = outstanding.begin(); it != outstanding.end();) {
        // Given up by the layer after its last resend.
        if (now - it->second > std::chrono::duration<float>(kResendDelay * 8)) it = outstanding.erase(it);
        else ++it;
      }
      // Keeps up to 32 messages unacknowledged, and sends none before the first Connect has opened
      // a channel.
      while (next_message < kOrders && outstanding.size() < static_cast<size_t>(kWindow) && current_ &&
             current_->is_open() && !last_connect_.empty()) {
        int n = next_message++;
        int id = 0;
        // The callback refers to a local variable of run, so the layer may be stepped only while
        // run is active. It needs no lock, since it is called on this same thread.
        layer_.SendMessage(std::string("S").append(std::to_string(n)), id, [this, n, &outstanding] {
          acknowledged.insert(n);
          outstanding.erase(n);
        });
        outstanding[n] = now;
      }
      // True once all messages have been sent and each one has been acknowledged or given up, so
      // it does not mean that all of them arrived.
      finished_ = next_message == kOrders && !layer_.HasMessageInProgress();
      std::this_thread::sleep_for(500us);
    }
  }

  std::mt19937 rng_;
  AckSendReceive layer_;
  std::mutex inbox_lock_;
  std::deque<std::pair<std::shared_ptr<TestServerConnection>, std::string>> inbox_;
  std::set<int> headers_sent_;
  std::shared_ptr<TestServerConnection> current_;
  std::optional<std::string> held_;
  int held_connection_ = -1;
  int replies_on_connection_ = 0;
  int cut_after_ = 0;
  std::string last_connect_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  // Declared after the inbox, its lock and headers_sent_, which on_request uses from the
  // connection threads: they are built before the server and destroyed after it.
  TlsTestServer server_;
  std::thread logic_;
};

TEST(Soak, TenThousandOrdersEachWayExactlyOnce) {
  SoakServer server;
  ConnectionPool pool(fast_settings());
  HTTPReplyQueue queue;
  const std::string base = "https://127.0.0.1:" + std::to_string(server.port());
  AckSendReceive client(0, kResendDelay, [&](int, const std::string& packet) {
    pool.Send(base + GameServerQuery::Packet(kSession, packet), queue.ErrorCallback(), queue.ReceiveCallback(),
              nullptr);
  });

  std::map<int, int> received;  // server message -> times handed on
  std::set<int> acknowledged;   // client orders the server acknowledged
  std::map<int, Clock::time_point> outstanding;
  int epoch = 0;
  bool established = false;
  int reconnects = 0;
  // Sets lost but does not clear it, so one failed response in a batch is enough to ask for a
  // reconnect, while the good ones in that batch are still handled.
  auto handle = [&](const std::shared_ptr<HTTPResponse>& response, bool& lost) {
    if (response->Code != 200 || response->BytesRead < 1) {
      lost = true;
      return;
    }
    std::string text = DecodeReplyText(std::span<const uint8_t>(response->Bytes.data(), response->BytesRead));
    if (text.rfind("Msg", 0) != 0 && text.rfind("Ack", 0) != 0) return;
    if (auto body = client.ReceiveMessage(text)) {
      int n = payload_number(*body, 'S');
      if (n >= 0) ++received[n];
    }
  };

  // A reconnect as the scene controller makes it: every connection closed,
  // what the old ones delivered handled, then a fresh channel.
  auto connect = [&] {
    // Handling the queued replies can make the client acknowledge them, and those sends open
    // connections again; that is why the pool is emptied a second time before the reset. Without
    // this pass, messages already delivered would be lost or would reach the new channel.
    pool.DisconnectAll();
    bool ignored = false;
    for (auto& response : queue.TakeAll()) handle(response, ignored);
    pool.DisconnectAll();  // acknowledgements of the old channel go nowhere
    client.Reset();
    outstanding.clear();
    established = false;
    ++epoch;
    ++reconnects;
    int id = 0;
    // The epoch makes each Connect text unique, so the server can tell a new channel from a
    // resend. Until the acknowledgement sets established, no orders are sent.
    client.SendMessage("Connect\n" + std::to_string(epoch), id, [&established] { established = true; });
  };
  connect();
  int next_order = 0;
  auto start = Clock::now();
  auto last = start;
  auto disconnected_since = Clock::time_point::max();
  while (Clock::now() - start < kTimeLimit) {
    bool lost = false;
    for (auto& response : queue.TakeAll()) handle(response, lost);
    auto now = Clock::now();
    // A response that ended cleanly reports nothing; the connection check finds it.
    if (established && !lost && !pool.IsConnected(base)) {
      if (disconnected_since == Clock::time_point::max()) disconnected_since = now;
      // The pool must look disconnected for more than 100 ms without a break, so that a short gap
      // between connections does not cause a reconnect.
      if (now - disconnected_since > 100ms) lost = true;
    } else {
      disconnected_since = Clock::time_point::max();
    }
    // While a Connect is still pending, errors start nothing new, because the layer keeps
    // resending it. The branch below steps in once it has been given up.
    if (lost && established) {
      connect();
      disconnected_since = Clock::time_point::max();
    } else if (!established && !client.HasMessageInProgress()) {
      connect();  // the Connect itself was given up
    }
    client.Update(std::chrono::duration<float>(now - last).count());
    last = now;
    for (auto it = outstanding.begin(); it != outstanding.end();) {
      // Frees the window slots of orders the layer has given up after 0.4 s; otherwise 32 lost
      // orders would block the sending for good.
      if (now - it->second > std::chrono::duration<float>(kResendDelay * 8)) it = outstanding.erase(it);
      else ++it;
    }
    while (established && next_order < kOrders && outstanding.size() < static_cast<size_t>(kWindow)) {
      int n = next_order++;
      int id = 0;
      client.SendMessage(std::string("C").append(std::to_string(n)), id, [&acknowledged, &outstanding, n] {
        acknowledged.insert(n);
        outstanding.erase(n);
      });
      outstanding[n] = now;
    }
    // Ends early once neither side has anything left to send or wait for; otherwise the time limit
    // ends the loop.
    if (next_order == kOrders && !client.HasMessageInProgress() && server.finished()) break;
    std::this_thread::sleep_for(500us);
  }
  pool.DisconnectAll();
  server.stop();

  std::cout << "orders acknowledged " << acknowledged.size() << ", server messages acknowledged "
            << server.acknowledged.size() << ", reconnects " << reconnects << ", cuts " << server.faults.cuts
            << ", clean ends " << server.faults.clean_ends << ", " << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()
            << " ms\n";
  EXPECT_EQ(next_order, kOrders) << "the run ended before every order was sent";
  EXPECT_TRUE(server.finished()) << "the run ended before every server message was sent";
  for (const auto& [n, times] : server.received) ASSERT_EQ(times, 1) << "order " << n << " handed on twice";
  for (const auto& [n, times] : received) ASSERT_EQ(times, 1) << "server message " << n << " handed on twice";
  // Checked in this direction alone: an order may arrive while its acknowledgement is lost, but an
  // acknowledged order must have arrived.
  for (int n : acknowledged) ASSERT_EQ(server.received.count(n), 1u) << "order " << n << " acknowledged but never received";
  for (int n : server.acknowledged) ASSERT_EQ(received.count(n), 1u) << "server message " << n << " acknowledged but never processed";

  // The run did what it is for: faults of every kind, and most traffic through.
  EXPECT_GT(server.faults.dropped, 0);
  EXPECT_GT(server.faults.duplicated, 0);
  EXPECT_GT(server.faults.reordered, 0);
  EXPECT_GT(server.faults.cuts, 0);
  EXPECT_GT(server.faults.clean_ends, 0);
  EXPECT_GT(server.faults.compressed, 0);
  // Not all 10000 are required, because a reconnect drops what was waiting and those numbers are
  // not sent again. More than 5000 shows that the channel carried real traffic between the cuts.
  EXPECT_GT(acknowledged.size(), static_cast<size_t>(kOrders / 2));
  EXPECT_GT(server.acknowledged.size(), static_cast<size_t>(kOrders / 2));

}

}  // namespace
