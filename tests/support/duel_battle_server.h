#pragma once
// A battle server on loopback that hosts a duel between two clients, as a
// relay: it speaks the game servers' HTTP-over-TLS queries and one
// acknowledged message channel per client (told apart by the session of
// their queries), sends both the same battle setup (each with its own local
// client id: the first to connect commands the left army), starts the
// consumables choice once both are set up and the fight once both are ready
// or the choice's time is up, stamps every order a client gives with the
// step at which it takes effect, relays it to both as a BattleOrder, sends
// both the server's step as TimeSync every second, and ends the battle with
// StartVictory for both when a client surrenders or when, by the relayed
// orders, one army has no alive unit left.
//
// It runs no battle rules of its own: the outcome comes from the game's own
// battle model fed with the same stamped orders, stepped to the server's
// step. It can make the network worse on purpose: random delays on every
// packet each way, the orders of one step relayed in the reverse of their
// arrival, and one order held back until the clients have computed well past
// its step (they must roll back to carry it out).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "net/AckSendReceive.h"
#include "tests/support/test_ca.h"
#include "tests/support/tls_test_server.h"

namespace VozazaradAderaz {
class BattleSimulation;
}

namespace test_support {

class DuelBattleServer {
 public:
  struct Script {
    // The SetupBattle payload (its 17 lines) for two players; the local
    // client id of its header is set for each client.
    std::string Setup;
    // The consumables choice's time, whole seconds.
    int ConsumablesSeconds = 10;
    // The ArmyExperience records of StartVictory for the winner and the loser.
    std::string WinRecord;
    std::string LossRecord;
    // An order takes effect this many steps after the later of the sender's
    // step and the server's; stamps never fall behind an earlier stamp.
    int OrderLeadSteps = 10;
    // Stamps are multiples of this many steps; the orders that come up
    // within as many server steps are relayed together by rising stamp,
    // those of one stamp in the reverse of their arrival.
    int ReverseWindowSteps = 5;
    // The n-th order (from 1, both sides counted; 0: none) and every order
    // after it wait until the server's step is this far past its stamp.
    int LateOrder = 0;
    int LateBySteps = 60;
    // Each packet of a client is read, and each message to it sent, a random
    // time between the bounds after it came up (never overtaking an earlier).
    std::chrono::milliseconds ShortestDelay{0};
    std::chrono::milliseconds LongestDelay{0};
    unsigned DelaySeed = 1;
    // The server stops listening by itself after this.
    std::chrono::milliseconds Lifetime = std::chrono::minutes(5);
  };

  DuelBattleServer(const TestCertificate& certificate, Script script);
  ~DuelBattleServer();
  DuelBattleServer(const DuelBattleServer&) = delete;
  DuelBattleServer& operator=(const DuelBattleServer&) = delete;

  int port() const;
  std::string address() const { return "127.0.0.1:" + std::to_string(port()); }

  // The lines each client sent ("<step>,<type>[,<payload>]"), in order;
  // client 0 commands the left army.
  std::vector<std::string> lines(int client) const;
  // Every order relayed, as "<stamp> <True|False> <order>", in relay order.
  std::vector<std::string> relayed() const;
  // The server's battle model's digest at the start of every step it
  // computed (the clients' time lines must hold the same).
  std::vector<std::pair<int, uint64_t>> model_steps() const;
  // The StartVictory sent (winner, surrenderer), once the battle ended.
  std::optional<std::pair<int, int>> outcome() const;

  // The SetupBattle payload with the header's local client id replaced.
  static std::string SetupFor(const std::string& setup, int clientID);

 private:
  using Clock = std::chrono::steady_clock;
  struct Incoming {
    std::shared_ptr<TestServerConnection> connection;
    std::string packet;
    Clock::time_point release;
  };
  struct Channel {
    Channel();
    int ClientID = -1;
    ::AckSendReceive Layer;
    std::shared_ptr<TestServerConnection> Current;
    std::deque<Incoming> Inbox;
    std::deque<std::pair<std::string, Clock::time_point>> Outbox;
    Clock::time_point LastInRelease{};
    Clock::time_point LastOutRelease{};
    std::vector<std::string> Lines;
    bool SetupDone = false;
    bool Ready = false;
    std::string Consumable;
  };
  struct PendingOrder {
    int Stamp = 0;
    bool LeftSide = true;
    std::string Text;
    int ArrivedAtStep = 0;
  };

  void on_request(const std::shared_ptr<TestServerConnection>& connection, const std::string& target);
  void run();
  void on_line(Channel& channel, const std::string& line);
  void send_to(Channel& channel, const std::string& text);
  void send_to_both(const std::string& text);
  Channel* client(int id);
  int server_step() const;
  void relay_due_orders();
  void step_model();
  void end_battle(int winner, int surrenderer);
  Clock::time_point release_time(Clock::time_point& previous);

  Script script_;
  mutable std::mutex lock_;
  std::map<std::string, std::unique_ptr<Channel>> channels_;
  std::set<int> headers_sent_;
  std::mt19937 delay_random_;
  int next_client_id_ = 0;
  // The battle: the consumables choice's start, the fight's start (server
  // step 0), the model the outcome is read from, and the orders to relay.
  std::optional<Clock::time_point> consumables_started_;
  std::optional<Clock::time_point> battle_started_;
  std::unique_ptr<VozazaradAderaz::BattleSimulation> model_;
  std::deque<PendingOrder> model_orders_;
  std::vector<std::pair<int, uint64_t>> model_steps_;
  std::vector<PendingOrder> pending_;
  int last_stamp_ = 0;
  int orders_seen_ = 0;
  std::optional<int> late_release_step_;
  Clock::time_point next_time_sync_{};
  std::vector<std::string> relayed_;
  std::optional<std::pair<int, int>> outcome_;
  std::atomic<bool> stop_{false};
  TestCertificate certificate_;
  std::unique_ptr<TlsTestServer> server_;
  std::thread logic_;
};

}  // namespace test_support
