/*
 * Plays the battle server's side of a test over TLS. Server workers hand each query to on_request,
 * which queues its packet under lock_; the logic thread in run() feeds due packets to layer_,
 * records the accepted lines, answers them, then sends the queued outgoing messages. layer_,
 * current_ and the mission's state belong to that thread and have no lock, so the public calls
 * reach it through outbox_ and atomics. lock_ guards the queues, records and delays, while
 * server_lock_ guards server_ and dead_port_.
 */
#include "tests/support/scripted_battle_server.h"

#include <algorithm>
#include <sstream>

#include "tests/support/server_codec.h"

namespace test_support {

namespace {

constexpr float kResendDelay = 0.25f;

TlsTestServer::Options server_options(const TestCertificate& certificate, std::chrono::milliseconds lifetime) {
  TlsTestServer::Options options;
  options.certificate = certificate;
  options.lifetime = lifetime;
  return options;
}

// The trailing comma is part of the match: "0,Connect,abc" passes, while "0,Connect" and
// "0,ConnectNow,abc" do not.
bool is_connect_line(const std::string& line) {
  const size_t comma = line.find(',');
  return comma != std::string::npos && line.compare(comma + 1, 8, "Connect,") == 0;
}

// The line's message after "<step>,", or the line when it has no step.
std::string message_of(const std::string& line) {
  const size_t comma = line.find(',');
  return comma == std::string::npos ? line : line.substr(comma + 1);
}

// The first message of a battle's channel: its Connect line numbered 0.
bool is_first_connect_packet(const std::string& packet) {
  constexpr std::string_view head = "Msg 0\n";
  if (packet.compare(0, head.size(), head) != 0) return false;
  const size_t end = packet.find('\n', head.size());
  // Tests the second line alone, or all that follows the head when no newline ends it.
  return is_connect_line(packet.substr(head.size(), end == std::string::npos ? std::string::npos : end - head.size()));
}

}  // namespace

// The members server_ needs, and those on_request touches, are declared ahead of it, so they exist
// when the first query arrives. The logic thread starts in the body, when every member is built.
ScriptedBattleServer::ScriptedBattleServer(const TestCertificate& certificate, Script script)
    : script_(std::move(script)),
      layer_(0, kResendDelay, [this](int, const std::string& packet) { reply(packet); }),
      certificate_(certificate),
      server_(std::make_unique<TlsTestServer>(
          server_options(certificate_, script_.Lifetime),
          [this](const std::shared_ptr<TestServerConnection>& c, const std::string& t) { on_request(c, t); })) {
  logic_ = std::thread([this] { run(); });
}

ScriptedBattleServer::~ScriptedBattleServer() {
  // The logic thread is joined first because it uses layer_ and the connections. Holding
  // server_lock_ during the stop does not block the workers, as on_request takes lock_ alone.
  stop_ = true;
  if (logic_.joinable()) logic_.join();
  std::lock_guard lock(server_lock_);
  if (server_) server_->stop();
}

int ScriptedBattleServer::port() const {
  std::lock_guard lock(server_lock_);
  return server_ ? server_->port() : dead_port_;
}

std::vector<std::string> ScriptedBattleServer::messages() const {
  std::lock_guard lock(lock_);
  return messages_;
}

std::vector<std::string> ScriptedBattleServer::lines() const {
  std::lock_guard lock(lock_);
  return lines_;
}

bool ScriptedBattleServer::wait_for_lines(size_t count, std::chrono::milliseconds timeout) const {
  // Counts lines since construction, not since the call, so it returns at once when enough are
  // there already. On a timeout it returns false.
  std::unique_lock lock(lock_);
  return lines_changed_.wait_for(lock, timeout, [&] { return lines_.size() >= count; });
}

std::vector<std::string> ScriptedBattleServer::targets() const {
  std::lock_guard lock(lock_);
  return targets_;
}

void ScriptedBattleServer::send(const std::string& text) {
  std::lock_guard lock(lock_);
  // The release time is fixed here, even with no client connected; run() then keeps the message
  // until it is due and a connection is open.
  outbox_.emplace_back(text, release_time(last_out_release_));
}

void ScriptedBattleServer::set_delays(std::chrono::milliseconds shortest, std::chrono::milliseconds longest,
                                      unsigned seed) {
  std::lock_guard lock(lock_);
  shortest_delay_ = shortest;
  // Bounds given the wrong way round collapse to the shortest, since the distribution in
  // release_time needs its lower bound first. Entries already queued keep their times.
  longest_delay_ = std::max(shortest, longest);
  delay_random_.seed(seed);
}

// The caller holds lock_. Both directions draw from the same generator, but each has its own
// previous time, which keeps it in order: if one message at 0 ms draws 40 and the next at 10 ms
// draws 5, the second is moved from 15 to 40.
ScriptedBattleServer::Clock::time_point ScriptedBattleServer::release_time(Clock::time_point& previous) {
  auto release = Clock::now();
  if (longest_delay_.count() > 0) {
    std::uniform_int_distribution<long long> pick(shortest_delay_.count(), longest_delay_.count());
    release += std::chrono::milliseconds(pick(delay_random_));
  }
  previous = std::max(previous, release);
  return previous;
}

void ScriptedBattleServer::send_start_consumables(int seconds, bool opponentConnected) {
  send("StartConsumables\n" + std::to_string(seconds) + " " + (opponentConnected ? "True" : "False"));
}

void ScriptedBattleServer::send_start_battle(const std::string& enemyConsumable, const std::string& localConsumable) {
  // An empty name leaves its line blank but present, so the local name stays on the third line.
  send("StartBattle\n" + enemyConsumable + "\n" + localConsumable);
}

void ScriptedBattleServer::send_battle_order(int stamp, bool leftSide, const std::string& order) {
  // The first payload line is a number the client reads and ignores.
  send("BattleOrder\n0\n" + std::to_string(stamp) + "\n" + (leftSide ? "True" : "False") + "\n" + order);
}

void ScriptedBattleServer::send_time_sync(int step) {
  send("TimeSync\n" + std::to_string(step));
}

void ScriptedBattleServer::send_start_victory(int winningClientID, int surrenderClientID,
                                              const std::string& experienceRecord) {
  send("StartVictory\n" + std::to_string(winningClientID) + "\n" + std::to_string(surrenderClientID) + "\n" +
       experienceRecord);
}

void ScriptedBattleServer::kill() {
  // layer_ is not reset here, so the message numbering carries on over the client's next
  // connection. After shut_down() this does nothing.
  std::lock_guard lock(server_lock_);
  if (server_) server_->close_all();
}

void ScriptedBattleServer::shut_down() {
  std::unique_ptr<TlsTestServer> dead;
  {
    std::lock_guard lock(server_lock_);
    if (!server_) return;
    // Read before the move, because port() answers with it once server_ is null. A second call
    // finds null and returns above.
    dead_port_ = server_->port();
    dead = std::move(server_);
  }
  // Stopped outside every lock: its workers may be waiting in on_request.
  dead->stop();
}

// Called from run() for every received line, and needs script_.Plays set. It must run without
// lock_ held, since the send functions take that mutex.
void ScriptedBattleServer::play_mission(const std::string& line) {
  const std::string message = message_of(line);
  if (message == "SetupBattleDone") {
    consumables_started_ = Clock::now();
    battle_started_ = false;
    chosen_consumable_.clear();
    send_start_consumables(script_.Plays->ConsumablesSeconds, true);
  } else if (message.starts_with("ConsumableChosen,")) {
    chosen_consumable_ = message.substr(17);
    // "None" becomes the empty name, which goes out as a blank line in StartBattle.
    if (chosen_consumable_ == "None") chosen_consumable_.clear();
  } else if (message == "ConsumablesEnd") {
    // Either this line or the clock starts the fight, whichever comes first; battle_started_ keeps
    // the other from sending a second StartBattle.
    if (consumables_started_ && !battle_started_) {
      battle_started_ = true;
      send_start_battle("", chosen_consumable_);
    }
  } else if (message.starts_with("BattleEnd,")) {
    // "Win|Lose <surrendered> <step> NoRecording": the winner and the
    // surrenderer as client ids, the local player being client 0.
    std::istringstream outcome(message.substr(10));
    std::string result, surrendered;
    outcome >> result >> surrendered;
    const bool won = result == "Win";
    // "Lose True 120 NoRecording" sends winner 1, surrenderer 0 and the loss record. Without a
    // surrender the second id is -1, and any result other than "Win" counts as lost.
    send_start_victory(won ? 0 : 1, surrendered == "True" ? 0 : -1,
                       won ? script_.Plays->WinRecord : script_.Plays->LossRecord);
  }
}

void ScriptedBattleServer::play_mission_clock() {
  // The choice's time is up: the fight starts with what was chosen.
  if (!consumables_started_ || battle_started_) return;
  if (Clock::now() - *consumables_started_ < std::chrono::seconds(script_.Plays->ConsumablesSeconds)) return;
  battle_started_ = true;
  send_start_battle("", chosen_consumable_);
}

void ScriptedBattleServer::on_request(const std::shared_ptr<TestServerConnection>& connection,
                                      const std::string& target) {
  std::lock_guard lock(lock_);
  targets_.push_back(target);
  const size_t at = target.find("&order=");
  // The response header goes out once per connection, ahead of any chunk, even when the first
  // query is a ping.
  if (headers_sent_.insert(connection->id()).second) connection->send(TestServerConnection::chunked_header());
  // A bare keep-alive ("order=ping") or a query without an order gets no body.
  if (at == std::string::npos) return;
  // Takes everything after "&order=" (7 characters) to the end of the target, so the order has to
  // be the last parameter.
  std::string packet = form_decode(target.substr(at + 7));
  if (packet == "ping") return;
  inbox_.push_back({connection, std::move(packet), release_time(last_in_release_)});
}

void ScriptedBattleServer::reply(const std::string& packet) {
  // Called by layer_ on the logic thread. With no open connection the packet is dropped, not
  // queued.
  if (!current_ || !current_->is_open()) return;
  const std::string body = packet.rfind("Msg", 0) == 0 ? "Z|" + deflate_with_dictionary(packet) : packet;
  current_->send(TestServerConnection::chunk(body));
}

void ScriptedBattleServer::run() {
  auto last = std::chrono::steady_clock::now();
  while (!stop_) {
    std::deque<Incoming> inbox;
    // Held packets stay in inbox_ and never reach layer_, so nothing acknowledges them. The due
    // ones move to a local queue so that lock_ is free while they are handled.
    if (!hold_) {
      std::lock_guard lock(lock_);
      const auto now = Clock::now();
      // Release times never decrease along the queue, so checking the front is enough.
      while (!inbox_.empty() && inbox_.front().release <= now) {
        inbox.push_back(std::move(inbox_.front()));
        inbox_.pop_front();
      }
    }
    for (Incoming& incoming : inbox) {
      const std::shared_ptr<TestServerConnection>& connection = incoming.connection;
      const std::string& packet = incoming.packet;
      // The channel lives on the newest connection the client uses.
      if (!current_ || connection->id() > current_->id()) current_ = connection;
      // A client that comes back for another battle opens a new channel,
      // numbered from 0 again: the server forgets the last battle's.
      if (is_first_connect_packet(packet) && packet != last_connect_packet_) {
        if (!last_connect_packet_.empty()) {
          layer_.Reset();
          consumables_started_.reset();
          chosen_consumable_.clear();
          battle_started_ = false;
        }
        last_connect_packet_ = packet;
      }
      std::optional<std::string> message = layer_.ReceiveMessage(packet);
      if (!message) continue;
      bool connect = false;
      std::vector<std::string> received;
      {
        std::lock_guard lock(lock_);
        messages_.push_back(*message);
        std::istringstream in(*message);
        for (std::string line; std::getline(in, line);) {
          connect = connect || is_connect_line(line);
          lines_.push_back(line);
          received.push_back(line);
        }
      }
      lines_changed_.notify_all();
      if (connect && !script_.Setup.empty()) {
        int id = 0;
        // Goes straight to layer_ with no delay of its own, ahead of whatever outbox_ still holds.
        layer_.SendMessage("SetupBattle\n" + script_.Setup, id, [this] { ++acknowledged_; });
      }
      if (script_.Plays)
        for (const std::string& line : received) play_mission(line);
    }
    // Checked on every pass, so the choice can run out while the client stays silent.
    if (script_.Plays) play_mission_clock();
    std::deque<std::string> outbox;
    if (current_ && current_->is_open()) {
      std::lock_guard lock(lock_);
      const auto now = Clock::now();
      while (!outbox_.empty() && outbox_.front().second <= now) {
        outbox.push_back(std::move(outbox_.front().first));
        outbox_.pop_front();
      }
    }
    for (const std::string& text : outbox) {
      int id = 0;
      layer_.SendMessage(text, id, [this] { ++acknowledged_; });
    }
    const auto now = std::chrono::steady_clock::now();
    // Passes the measured time in seconds, since a pass can take longer than its 1 ms sleep.
    layer_.Update(std::chrono::duration<float>(now - last).count());
    last = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace test_support
