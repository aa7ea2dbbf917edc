#pragma once
// A realm server on loopback for session tests, speaking the game servers'
// HTTP-over-TLS queries and the acknowledged message layer. It answers the
// client's Connect order with a reply built from its script (the realm
// layout, the tuning and the first realm state, as fixture texts), records
// every order line its message layer accepts and acknowledges (each exactly
// once, in order, with the server session it arrived in), and sends any
// server message on cue. The login scene's bare crest query gets the
// script's crest as a message packet of its own. Its connections can be cut; it can be killed (no
// longer listening) and restarted as a new server session on a new port.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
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
    // The crest the bare crest query ("getcrestsetup") is answered with.
    std::string Crest = "v,6,6,13,1,12,5,3";
    // The server stops listening by itself after this.
    std::chrono::milliseconds Lifetime = std::chrono::minutes(5);
    // The mission the order StartMission, or a bandit camp's Battle
    // structure action, starts: the server answers with StartPvEBattle for
    // it, with a realm information text of its own for each battle
    // ("<MissionInfo>-<n>"); no answer when empty.
    std::string Mission;
    std::string MissionInfo = "stand-in-mission";
    // Starts the mission unasked, once, when the client's first
    // ConnectCompleted arrives.
    bool MissionAtFirstConnect = false;
    // A duel found for the client, sent unasked, once, when its first
    // ConnectCompleted arrives: the StartDuelBattle line ("<battle server>;
    // <opponent>;<portrait>;<army>;<realm information>;<map number>").
    std::string DuelAtFirstConnect;
    // The result of the last started mission, as the words of the realm
    // state's battle results section: called on each Connect after a
    // mission until the client acknowledges a result; an empty answer (or
    // none given) sends no result.
    std::function<std::string()> BattleResults;
    // The gold each shop item gives, by its number: the order
    // StartShopTransaction of an item listed here completes the purchase
    // (the ShopTransactionCompleted result, then the shop state section
    // with no transaction in progress); an item not listed fails.
    std::vector<int32_t> ShopGold;
  };

  ScriptedRealmServer(const TestCertificate& certificate, Script script);
  ~ScriptedRealmServer();
  ScriptedRealmServer(const ScriptedRealmServer&) = delete;
  ScriptedRealmServer& operator=(const ScriptedRealmServer&) = delete;

  // The port of the server listening now (after a shut-down, the dead one's).
  int port() const;
  // "127.0.0.1:" + port.
  std::string address() const { return "127.0.0.1:" + std::to_string(port()); }
  // The order lines the server's message layer accepted and acknowledged, in order.
  std::vector<std::string> orders() const;
  // Those of one server session (0 the first, one more for every restart).
  std::vector<std::string> orders_of_session(int session) const;
  int session() const;
  // Waits until at least `count` orders arrived; false on timeout.
  bool wait_for_orders(size_t count, std::chrono::milliseconds timeout) const;
  // Every query target as it arrived (for checks on the query itself).
  std::vector<std::string> targets() const;
  // Queues one server message for the client (sent once a connection is up).
  void send(const std::string& text);
  // Cuts every connection but keeps listening; with a new session the server
  // forgets its message layer's state as a restarted server would.
  void kill(bool newSession);
  // Stops listening and cuts every connection: the server is gone.
  void shut_down();
  // A new listening server on a new port, as a new server session.
  void restart();
  // Messages sent that the client has acknowledged.
  int acknowledged() const { return acknowledged_.load(); }

  // A fixture file's text (tests/fixtures/...), or a std::runtime_error.
  static std::string fixture(const std::string& relativePath);

 private:
  void on_request(const std::shared_ptr<TestServerConnection>& connection, const std::string& target);
  void reply(const std::string& packet);
  void run();
  void answer_connect();
  // A realm panel asking again for one section of the state (the heroes):
  // the script's section, as a state message of its own.
  void answer_section(char token);
  void start_mission();
  void answer_shop_transaction(const std::string& order);
  std::unique_ptr<TlsTestServer> make_server();

  Script script_;
  ::AckSendReceive layer_;
  mutable std::mutex lock_;
  mutable std::condition_variable orders_changed_;
  std::deque<std::pair<std::shared_ptr<TestServerConnection>, std::string>> inbox_;
  std::deque<std::string> outbox_;
  std::set<int> headers_sent_;
  std::vector<std::pair<int, std::string>> orders_;
  int session_ = 0;
  int missions_started_ = 0;
  bool duel_started_ = false;
  // The client acknowledged the last mission's result.
  bool result_acknowledged_ = false;
  // The player has confirmed the end of the decade: the heroes sent again
  // no longer announce it.
  bool decade_accepted_ = false;
  // A starter pack was bought: the shop state says so from then on.
  bool starter_pack_used_ = false;
  // The client left for a battle: its next Connect opens a new channel.
  bool fresh_channel_due_ = false;
  std::vector<std::string> targets_;
  std::shared_ptr<TestServerConnection> current_;
  std::atomic<int> acknowledged_{0};
  std::atomic<bool> reset_layer_{false};
  std::atomic<bool> stop_{false};
  TestCertificate certificate_;
  mutable std::mutex server_lock_;
  std::unique_ptr<TlsTestServer> server_;
  int dead_port_ = 0;
  std::thread logic_;
};

}  // namespace test_support
