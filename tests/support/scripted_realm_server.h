#pragma once
// A realm server on loopback for session tests, speaking the game servers'
// HTTP-over-TLS queries and the acknowledged message layer. It answers the
// client's Connect order with a reply built from its script (the realm
// layout, the tuning and the first realm state, as fixture texts), records
// every order line the client's message layer hands on (each exactly once,
// in order), and sends any server message on cue. It can be killed (every
// connection cut) and come back as a new server session.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "net/AckSendReceive.h"
#include "tests/support/test_ca.h"
#include "tests/support/tls_test_server.h"

namespace test_support {

class ScriptedRealmServer {
 public:
  struct Script {
    // Each becomes one message type of the answer to Connect, in this order;
    // an empty text leaves its message out.
    std::string Layout;  // body of "ClientRealm"
    std::string Tuning;  // body of "ClientTuning" (its "ClientTuningEnd" is added)
    std::string State;   // body of "ClientRealmState"
    // Sends the state as a reply of its own after the layout instead of in
    // the same reply.
    bool StateInSeparateReply = false;
  };

  ScriptedRealmServer(const TestCertificate& certificate, Script script);
  ~ScriptedRealmServer();
  ScriptedRealmServer(const ScriptedRealmServer&) = delete;
  ScriptedRealmServer& operator=(const ScriptedRealmServer&) = delete;

  int port() const { return server_.port(); }
  // The order lines handed on by the server's message layer, in order.
  std::vector<std::string> orders() const;
  // Waits until at least `count` orders arrived; false on timeout.
  bool wait_for_orders(size_t count, std::chrono::milliseconds timeout) const;
  // Every query target as it arrived (for checks on the query itself).
  std::vector<std::string> targets() const;
  // Queues one server message for the client (sent once a connection is up).
  void send(const std::string& text);
  // Cuts every connection; with a new session the server forgets its message
  // layer's state as a restarted server would.
  void kill(bool newSession);
  // Messages sent that the client has acknowledged.
  int acknowledged() const { return acknowledged_.load(); }

  // A fixture file's text (tests/fixtures/...), or a std::runtime_error.
  static std::string fixture(const std::string& relativePath);

 private:
  void on_request(const std::shared_ptr<TestServerConnection>& connection, const std::string& target);
  void reply(const std::string& packet);
  void run();
  void answer_connect();

  Script script_;
  ::AckSendReceive layer_;
  mutable std::mutex lock_;
  mutable std::condition_variable orders_changed_;
  std::deque<std::pair<std::shared_ptr<TestServerConnection>, std::string>> inbox_;
  std::deque<std::string> outbox_;
  std::set<int> headers_sent_;
  std::vector<std::string> orders_;
  std::vector<std::string> targets_;
  std::shared_ptr<TestServerConnection> current_;
  std::atomic<int> acknowledged_{0};
  std::atomic<bool> reset_layer_{false};
  std::atomic<bool> stop_{false};
  TlsTestServer server_;
  std::thread logic_;
};

}  // namespace test_support
