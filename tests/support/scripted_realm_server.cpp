/*
 * Plays the realm server's side of a test over TLS, from the first connect through missions, duels
 * and shop purchases to a restart. Server workers queue packets in on_request; the logic thread in
 * run() passes them through layer_, records each accepted order with its session, and picks the
 * answer by the order's type. layer_ and current_ are used by that thread alone, so kill() and
 * restart() ask for a new channel by setting reset_layer_. lock_ guards the queues, records and
 * session number, server_lock_ the server and its last port.
 */
#include "tests/support/scripted_realm_server.h"

#include "hexmarch_source_dir.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

}  // namespace

ScriptedRealmServer::ScriptedRealmServer(const TestCertificate& certificate, Script script)
    : script_(std::move(script)),
      layer_(0, kResendDelay, [this](int, const std::string& packet) { reply(packet); }),
      certificate_(certificate),
      server_(make_server()) {
  // Started last, because run() uses the members set up above at once.
  logic_ = std::thread([this] { run(); });
}

ScriptedRealmServer::~ScriptedRealmServer() {
  stop_ = true;
  if (logic_.joinable()) logic_.join();
  std::lock_guard lock(server_lock_);
  if (server_) server_->stop();
}

// Shared by the constructor and restart(). It reads script_ and certificate_, so both must be set
// before the first call.
std::unique_ptr<TlsTestServer> ScriptedRealmServer::make_server() {
  return std::make_unique<TlsTestServer>(
      server_options(certificate_, script_.Lifetime),
      [this](const std::shared_ptr<TestServerConnection>& c, const std::string& t) { on_request(c, t); });
}

int ScriptedRealmServer::port() const {
  std::lock_guard lock(server_lock_);
  return server_ ? server_->port() : dead_port_;
}

int ScriptedRealmServer::session() const {
  std::lock_guard lock(lock_);
  return session_;
}

std::string ScriptedRealmServer::fixture(const std::string& relativePath) {
  const std::string path = std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/" + relativePath;
  // Binary mode keeps the fixture's bytes and line ends as stored. A missing file throws, while an
  // empty one gives an empty string.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> ScriptedRealmServer::orders() const {
  std::lock_guard lock(lock_);
  std::vector<std::string> all;
  for (const auto& [session, order] : orders_) all.push_back(order);
  return all;
}

// Session numbers advance in restart() alone: orders that arrive after kill(true) are still filed
// under the number in use before it.
std::vector<std::string> ScriptedRealmServer::orders_of_session(int session) const {
  std::lock_guard lock(lock_);
  std::vector<std::string> of;
  for (const auto& [in, order] : orders_)
    if (in == session) of.push_back(order);
  return of;
}

std::vector<std::string> ScriptedRealmServer::targets() const {
  std::lock_guard lock(lock_);
  return targets_;
}

bool ScriptedRealmServer::wait_for_orders(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(lock_);
  // Counts the orders of all sessions together, because restart() does not clear orders_.
  return orders_changed_.wait_for(lock, timeout, [&] { return orders_.size() >= count; });
}

void ScriptedRealmServer::send(const std::string& text) {
  std::lock_guard lock(lock_);
  // Waits here until a connection is open; a restart() before that discards it.
  outbox_.push_back(text);
}

void ScriptedRealmServer::kill(bool newSession) {
  {
    std::lock_guard lock(server_lock_);
    if (server_) server_->close_all();
  }
  // Without a new session the numbering carries on over the next connection. With one, run()
  // resets layer_ on its next pass, as this thread must not touch it.
  if (newSession) reset_layer_ = true;
}

void ScriptedRealmServer::shut_down() {
  std::unique_ptr<TlsTestServer> dead;
  {
    std::lock_guard lock(server_lock_);
    if (!server_) return;
    dead_port_ = server_->port();
    dead = std::move(server_);
  }
  // Stopped outside every lock: its workers may be waiting in on_request.
  dead->stop();
}

void ScriptedRealmServer::restart() {
  // The old server stops first, so its workers cannot add packets or header ids after the queues
  // are cleared.
  shut_down();
  {
    std::lock_guard lock(lock_);
    // The queues are emptied and the reset requested under one lock, and run() takes both under
    // the same lock, so a new session's packet never meets the old numbering. Mission, shop and
    // decade progress carries over.
    ++session_;
    headers_sent_.clear();
    inbox_.clear();
    outbox_.clear();
    reset_layer_ = true;
  }
  // Made outside the locks, as its first queries need lock_ in on_request. Until it is installed,
  // port() gives the old port.
  std::unique_ptr<TlsTestServer> fresh = make_server();
  std::lock_guard lock(server_lock_);
  server_ = std::move(fresh);
}

void ScriptedRealmServer::on_request(const std::shared_ptr<TestServerConnection>& connection,
                                     const std::string& target) {
  std::lock_guard lock(lock_);
  targets_.push_back(target);
  const size_t at = target.find("&order=");
  if (headers_sent_.insert(connection->id()).second) connection->send(TestServerConnection::chunked_header());
  // A bare keep-alive ("order=ping") or a query without an order gets no body.
  if (at == std::string::npos) return;
  std::string packet = form_decode(target.substr(at + 7));
  if (packet == "ping") return;
  // Answered right here on the worker, so it shows up in targets() but never in orders().
  if (packet.rfind("getcrestsetup", 0) == 0) {
    // A query outside the channel: the answer is a packet numbered on its own.
    connection->send(TestServerConnection::chunk("Z|" + deflate_with_dictionary("Msg 0\nCREST=" + script_.Crest)));
    return;
  }
  inbox_.emplace_back(connection, std::move(packet));
}

void ScriptedRealmServer::reply(const std::string& packet) {
  if (!current_ || !current_->is_open()) return;
  // Packets that begin with "Msg" are deflated and marked "Z|"; others go out as they are.
  const std::string body = packet.rfind("Msg", 0) == 0 ? "Z|" + deflate_with_dictionary(packet) : packet;
  current_->send(TestServerConnection::chunk(body));
}

void ScriptedRealmServer::answer_connect() {
  auto send_message = [this](const std::string& text) {
    int id = 0;
    layer_.SendMessage(text, id, [this] { ++acknowledged_; });
  };
  std::string state = script_.State;
  // Back from a mission: the state carries the battle's result, before its end token.
  if (missions_started_ > 0 && !result_acknowledged_ && script_.BattleResults)
    if (const std::string result = script_.BattleResults(); !result.empty())
      if (const size_t end = state.rfind("\na"); end != std::string::npos)
        state.insert(end + 1, "8\n" + result + "\n");
  std::string first;
  // Empty parts are left out, and if nothing remains no message is sent.
  if (!script_.Layout.empty()) first += "ClientRealm\n" + script_.Layout + "\n";
  if (!script_.Tuning.empty()) first += "ClientTuning\n" + script_.Tuning + "\nClientTuningEnd\n";
  if (!state.empty() && !script_.StateInSeparateReply) first += "ClientRealmState\n" + state + "\n";
  if (!first.empty()) send_message(first);
  if (!state.empty() && script_.StateInSeparateReply) send_message("ClientRealmState\n" + state + "\n");
}

void ScriptedRealmServer::answer_section(char token) {
  // A section is its token's line and the line after it.
  const std::string marker = std::string(1, token) + "\n";
  // Finds the last such section. The leading newline keeps the token from matching inside a longer
  // line, and also means a section on the state's very first line is not found.
  size_t at = script_.State.rfind("\n" + marker);
  if (at == std::string::npos) return;
  at += 1 + marker.size();
  std::string line = script_.State.substr(at, script_.State.find('\n', at) - at);
  // Once the decade is accepted, "True 5" goes out as "False 5"; the script's own state is left
  // unchanged.
  if (token == 'n' && decade_accepted_ && line.starts_with("True ")) line.replace(0, 4, "False");
  int id = 0;
  layer_.SendMessage("ClientRealmState\n" + marker + line + "\na\n", id, [this] { ++acknowledged_; });
}

void ScriptedRealmServer::start_mission() {
  // An empty mission changes no counter or flag, so later connects behave as if no battle was
  // asked for.
  if (script_.Mission.empty()) return;
  ++missions_started_;
  // Opens the way for answer_connect to report this battle's result, and for run() to accept a
  // channel numbered from 0 when the client returns.
  result_acknowledged_ = false;
  fresh_channel_due_ = true;
  int id = 0;
  // The running number sets repeated missions apart: mission M with info I, started a second time,
  // sends "M;I-2".
  layer_.SendMessage("StartPvEBattle\n" + script_.Mission + ";" + script_.MissionInfo + "-" +
                         std::to_string(missions_started_) + "\n",
                     id, [this] { ++acknowledged_; });
}

void ScriptedRealmServer::answer_shop_transaction(const std::string& order) {
  // With no ";" in the order, find gives npos and adding 1 wraps to 0, so the whole order is
  // taken. That is not a number, so index stays -1 and the purchase fails.
  const std::string item = order.substr(order.find(';') + 1);
  int32_t index = -1;
  try {
    index = std::stoi(item);
  } catch (const std::exception&) {
  }
  // With three entries in ShopGold, items 0 to 2 are known; any other index is answered as a
  // failure with 0 gold.
  const bool known = index >= 0 && static_cast<size_t>(index) < script_.ShopGold.size();
  const int32_t gold = known ? script_.ShopGold[static_cast<size_t>(index)] : 0;
  // The script's own shop state may say the starter pack is spent already.
  if (const size_t at = script_.State.rfind("\nm\n"); at != std::string::npos) {
    const std::string line = script_.State.substr(at + 3, script_.State.find('\n', at + 3) - at - 3);
    if (line.ends_with("True")) starter_pack_used_ = true;
  }
  // Buying item 0 spends the starter pack. This is set before the reply is built, so the shop
  // state sent with the result already ends in "True".
  if (known && index == 0) starter_pack_used_ = true;
  // The result (amount, item, succeeded, store, failure text), then the
  // transaction's end in the shop state section.
  const std::string result = "v," + std::to_string(gold) + "," + std::to_string(std::max(index, 0)) + "," +
                             (known ? "True" : "False") + ",GooglePlay," +
                             (known ? "None" : "Shop_Message_TransactionFailed");
  int id = 0;
  layer_.SendMessage("ShopTransactionCompleted\n" + result + "\nClientRealmState\nm\nNone False False " +
                         (starter_pack_used_ ? "True" : "False") + "\na\n",
                     id, [this] { ++acknowledged_; });
}

void ScriptedRealmServer::run() {
  auto last = std::chrono::steady_clock::now();
  while (!stop_) {
    std::deque<std::pair<std::shared_ptr<TestServerConnection>, std::string>> inbox;
    std::deque<std::string> outbox;
    {
      std::lock_guard lock(lock_);
      if (reset_layer_.exchange(false)) {
        // A new server session: new numbering, and the channel waits for
        // the client's next connection.
        layer_.Reset();
        // Forgetting the connection also restarts the newest-id comparison, so a client whose new
        // id is lower can still become current.
        current_.reset();
      }
      inbox.swap(inbox_);
    }
    for (auto& [connection, packet] : inbox) {
      // The channel lives on the newest connection the client uses.
      if (!current_ || connection->id() > current_->id()) current_ = connection;
      // A client back from a battle opens a new channel with the same
      // Connect order, numbered from 0 again: the channel it left for the
      // battle is forgotten.
      if (fresh_channel_due_ && packet.starts_with("Msg 0\nConnect")) {
        layer_.Reset();
        fresh_channel_due_ = false;
      }
      std::optional<std::string> order = layer_.ReceiveMessage(packet);
      // No message came out of this packet, so there is nothing to record or answer.
      if (!order) continue;
      {
        std::lock_guard lock(lock_);
        orders_.emplace_back(session_, *order);
      }
      orders_changed_.notify_all();
      // The text before the first ";", or the whole order when it has none.
      const std::string type = order->substr(0, order->find(';'));
      if (type == "Connect") answer_connect();
      if (type == "AcknowledgeBattleResult") result_acknowledged_ = true;
      if (type == "EndOfDecadeAccepted") decade_accepted_ = true;
      // The hero chronicle asks for this decade's heroes when it opens.
      if (*order == "UpdateHeroesDetails;0") answer_section('n');
      if (type == "StartShopTransaction") answer_shop_transaction(*order);
      // Needs its own test because the type stops at the first ";" and would be just
      // "StructureAction".
      const bool campBattle = order->starts_with("StructureAction;Battle;");
      if (type == "StartMission" || campBattle ||
          (type == "ConnectCompleted" && script_.MissionAtFirstConnect && missions_started_ == 0))
        start_mission();
      if (type == "ConnectCompleted" && !script_.DuelAtFirstConnect.empty() && !duel_started_) {
        // Limits the duel to one per server object, even across restarts. missions_started_ is not
        // raised, so a duel alone adds no battle result to the state.
        duel_started_ = true;
        fresh_channel_due_ = true;
        int id = 0;
        layer_.SendMessage("StartDuelBattle\n" + script_.DuelAtFirstConnect + "\n", id, [this] { ++acknowledged_; });
      }
    }
    // Without an open connection the messages stay in outbox_ for a later pass.
    if (current_ && current_->is_open()) {
      std::lock_guard lock(lock_);
      outbox.swap(outbox_);
    }
    for (const std::string& text : outbox) {
      int id = 0;
      layer_.SendMessage(text, id, [this] { ++acknowledged_; });
    }
    const auto now = std::chrono::steady_clock::now();
    layer_.Update(std::chrono::duration<float>(now - last).count());
    last = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace test_support
