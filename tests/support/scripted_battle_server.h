#pragma once
// A battle server on loopback for battle scene tests, speaking the game
// servers' HTTP-over-TLS queries, the acknowledged message layer and the
// battle-server lines. It records every line of every message its message
// layer accepts and acknowledges (each message once, in order), answers the
// client's Connect line with the scripted battle setup when the script has
// one, and sends the server's messages (setup, consumables start, battle
// start, orders, time sync, victory, live-ops texts) on cue. It can hold its
// acknowledgements back (the client's message then stays in flight), cut
// its connections, or die mid-battle (no longer listening).
//
// With a mission to play it runs a battle against the computer by itself, as
// the battle server does: the consumables choice after SetupBattleDone, the
// fight when the player is ready or the choice's time is up, and the
// victory with the experience record in answer to the client's outcome.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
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

namespace test_support {

class ScriptedBattleServer {
 public:
  struct Script {
    // The SetupBattle payload (its 17 lines), sent in answer to the
    // client's Connect line; none when empty.
    std::string Setup;
    // Plays the mission by itself when set.
    struct Mission {
      // The consumables choice's time, whole seconds.
      int ConsumablesSeconds = 15;
      // The ArmyExperience records StartVictory carries after a won and
      // after a lost battle.
      std::string WinRecord;
      std::string LossRecord;
    };
    std::optional<Mission> Plays = std::nullopt;
    // The server stops listening by itself after this.
    std::chrono::milliseconds Lifetime = std::chrono::minutes(5);
  };

  ScriptedBattleServer(const TestCertificate& certificate, Script script);
  ~ScriptedBattleServer();
  ScriptedBattleServer(const ScriptedBattleServer&) = delete;
  ScriptedBattleServer& operator=(const ScriptedBattleServer&) = delete;

  // The port of the server listening now (after a shut-down, the dead one's).
  int port() const;
  std::string address() const { return "127.0.0.1:" + std::to_string(port()); }

  // Every message body the message layer accepted, in order.
  std::vector<std::string> messages() const;
  // The lines of those messages ("<step>,<type>[,<payload>]"), in order.
  std::vector<std::string> lines() const;
  bool wait_for_lines(size_t count, std::chrono::milliseconds timeout) const;
  // Every query target as it arrived.
  std::vector<std::string> targets() const;

  // ---- the server's messages, queued and sent once a connection is up
  void send(const std::string& text);
  void send_setup(const std::string& payload) { send("SetupBattle\n" + payload); }
  void send_start_consumables(int seconds, bool opponentConnected);
  // Empty names stand for no consumable.
  void send_start_battle(const std::string& enemyConsumable, const std::string& localConsumable);
  void send_battle_order(int stamp, bool leftSide, const std::string& order);
  void send_time_sync(int step);
  void send_start_victory(int winningClientID, int surrenderClientID, const std::string& experienceRecord);
  void send_live_ops(const std::string& text) { send("LiveOpsMessage\n" + text); }

  // Network delays: each packet of the client is read, and each message of
  // the server sent, a random time between the bounds after it came up (in
  // order, never overtaking an earlier one). Zero bounds: no delay.
  void set_delays(std::chrono::milliseconds shortest, std::chrono::milliseconds longest, unsigned seed);

  // While held, the client's messages are neither read nor acknowledged;
  // releasing reads and acknowledges everything that waited.
  void hold_acknowledgements(bool hold) { hold_ = hold; }
  // Cuts every connection but keeps listening.
  void kill();
  // Stops listening and cuts every connection: the server is gone.
  void shut_down();
  // Server messages the client acknowledged.
  int acknowledged() const { return acknowledged_.load(); }

 private:
  void on_request(const std::shared_ptr<TestServerConnection>& connection, const std::string& target);
  void reply(const std::string& packet);
  void run();
  // The mission's next message, after the client's line or as time passes.
  void play_mission(const std::string& line);
  void play_mission_clock();

  using Clock = std::chrono::steady_clock;
  Script script_;
  // The mission being played: when the consumables choice started (none
  // before), the player's consumable, and whether the fight started.
  std::optional<Clock::time_point> consumables_started_;
  std::string chosen_consumable_;
  bool battle_started_ = false;
  // The Connect packet that opened the current battle's channel.
  std::string last_connect_packet_;
  ::AckSendReceive layer_;
  mutable std::mutex lock_;
  mutable std::condition_variable lines_changed_;
  // When a packet or message that comes up now may go on.
  Clock::time_point release_time(Clock::time_point& previous);
  struct Incoming {
    std::shared_ptr<TestServerConnection> connection;
    std::string packet;
    Clock::time_point release;
  };
  std::deque<Incoming> inbox_;
  std::deque<std::pair<std::string, Clock::time_point>> outbox_;
  std::chrono::milliseconds shortest_delay_{0};
  std::chrono::milliseconds longest_delay_{0};
  std::mt19937 delay_random_;
  Clock::time_point last_in_release_{};
  Clock::time_point last_out_release_{};
  std::set<int> headers_sent_;
  std::vector<std::string> messages_;
  std::vector<std::string> lines_;
  std::vector<std::string> targets_;
  std::shared_ptr<TestServerConnection> current_;
  std::atomic<int> acknowledged_{0};
  std::atomic<bool> hold_{false};
  std::atomic<bool> stop_{false};
  TestCertificate certificate_;
  mutable std::mutex server_lock_;
  std::unique_ptr<TlsTestServer> server_;
  int dead_port_ = 0;
  std::thread logic_;
};

}  // namespace test_support
