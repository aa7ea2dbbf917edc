/*
 * Plays the server of a two-player battle for tests, over TLS and with scripted delays, reordering
 * and late orders. Requests only put packets into a channel's inbox; the logic thread in run()
 * takes them out when their release time has come, acts on their lines, starts the battle, relays
 * orders and sends the outboxes. Meanwhile it steps its own battle model with the same orders, and
 * that model or a surrender decides the outcome. lock_ guards the state that the request callback,
 * the logic thread and the test's accessors share; the private helpers expect it to be held.
 */
#include "tests/support/duel_battle_server.h"

#include <algorithm>
#include <sstream>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattlefieldModel.h"
#include "tests/support/server_codec.h"
#include "tuning/BattleSystemSetup.h"

namespace test_support {

namespace {

// A client under load may take a while to acknowledge; a message the layer
// gives up on would be an order lost for one client only.
constexpr float kResendDelay = 1.0f;

TlsTestServer::Options server_options(const TestCertificate& certificate, std::chrono::milliseconds lifetime) {
  TlsTestServer::Options options;
  options.certificate = certificate;
  options.lifetime = lifetime;
  return options;
}

// The query's session parameter: the client the query comes from.
std::string session_of(const std::string& target) {
  const size_t at = target.find("session=");
  if (at == std::string::npos) return std::string();
  const size_t end = target.find('&', at);
  // The 8 is the length of "session=", so "?session=ab&order=x" gives "ab". Queries without the
  // parameter all give the empty string and thus share one channel.
  return target.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8);
}

// Blank lines inside the text are kept, so indices stay true to the layout, while a final newline
// adds no extra entry.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Reads one setup line as a Record. The index counts from 0, but the error message names the line
// counted from 1.
template <class Record>
std::unique_ptr<Record> record(const std::vector<std::string>& lines, size_t index) {
  if (index >= lines.size()) throw std::runtime_error("the duel's setup is too short");
  std::unique_ptr<Record> r = Record::Deserialize(lines[index]);
  if (!r) throw std::runtime_error("the duel's setup line " + std::to_string(index + 1) + " does not read");
  return r;
}

// The game's battle model of the setup, for the outcome.
std::unique_ptr<VozazaradAderaz::BattleSimulation> model_of(const std::string& setup) {
  using namespace VozazaradAderaz;
  const std::vector<std::string> lines = lines_of(setup);
  if (lines.size() < 17) throw std::runtime_error("the duel's setup needs 17 lines");
  std::istringstream header(lines[0]);
  std::string tutorial, players, local, gold, bracelets;
  int seed = 0;
  header >> tutorial >> players >> local >> gold >> bracelets >> seed;
  std::shared_ptr<const BattleSystemSetup> system = record<BattleSystemSetup>(lines, 5);
  return std::make_unique<BattleSimulation>(false, seed, *record<BattleSimulationGlobalSetup>(lines, 1),
                                            *record<BattleSimulationChargeSetup>(lines, 2),
                                            *record<BattleSimulationRangeSetup>(lines, 3),
                                            *record<BattleSimulationAISetup>(lines, 4), system,
                                            *record<BattleAnimSetup>(lines, 6), lines[11], lines[16], nullptr, false,
                                            0, lines[7], true);
}

}  // namespace

DuelBattleServer::Channel::Channel()
    : Layer(0, kResendDelay, [this](int, const std::string& packet) {
        // Layer.Update runs in run() even while the client has no open connection, so the layer
        // may want to send at such a moment; the packet is then dropped here.
        if (!Current || !Current->is_open()) return;
        // Only packets that begin with "Msg" are compressed and marked with "Z|"; others go out as
        // they are.
        const std::string body = packet.rfind("Msg", 0) == 0 ? "Z|" + deflate_with_dictionary(packet) : packet;
        Current->send(TestServerConnection::chunk(body));
      }) {}

// The random source, the model and the server are built from script_, and the server also from
// certificate_, so the class must declare those two before them: members are initialised in
// declaration order, not in the order written here. A setup that does not read throws from
// model_of, before the logic thread exists.
DuelBattleServer::DuelBattleServer(const TestCertificate& certificate, Script script)
    : script_(std::move(script)),
      delay_random_(script_.DelaySeed),
      model_(model_of(script_.Setup)),
      certificate_(certificate),
      server_(std::make_unique<TlsTestServer>(
          server_options(certificate_, script_.Lifetime),
          [this](const std::shared_ptr<TestServerConnection>& c, const std::string& t) { on_request(c, t); })) {
  // Started last, because run() uses the members at once. Requests that come in earlier simply
  // wait in their inboxes.
  logic_ = std::thread([this] { run(); });
}

// The flag has to be set before the join, or run() would never end. The server is stopped after
// that, while the members used by its request callback still exist.
DuelBattleServer::~DuelBattleServer() {
  stop_ = true;
  if (logic_.joinable()) logic_.join();
  server_->stop();
}

int DuelBattleServer::port() const { return server_->port(); }

// Replaces only the third header field and keeps the rest: "False 2 0 50 0 17" for client 1
// becomes "False 2 1 50 0 17", followed by the unchanged lines.
std::string DuelBattleServer::SetupFor(const std::string& setup, int clientID) {
  // "<tutorial> <players> <local id> <gold> <bracelets> <seed>"
  const size_t end = setup.find('\n');
  std::istringstream header(setup.substr(0, end));
  std::string tutorial, players, local, gold, bracelets, seed;
  header >> tutorial >> players >> local >> gold >> bracelets >> seed;
  return tutorial + " " + players + " " + std::to_string(clientID) + " " + gold + " " + bracelets + " " + seed +
         (end == std::string::npos ? std::string() : setup.substr(end));
}

// Returns a copy taken under the lock, so a test can look at it while the battle goes on. It is
// empty when no channel has that id yet.
std::vector<std::string> DuelBattleServer::lines(int id) const {
  std::lock_guard lock(lock_);
  for (const auto& [session, channel] : channels_)
    if (channel->ClientID == id) return channel->Lines;
  return {};
}

std::vector<std::string> DuelBattleServer::relayed() const {
  std::lock_guard lock(lock_);
  return relayed_;
}

std::vector<std::pair<int, uint64_t>> DuelBattleServer::model_steps() const {
  std::lock_guard lock(lock_);
  return model_steps_;
}

std::optional<std::pair<int, int>> DuelBattleServer::outcome() const {
  std::lock_guard lock(lock_);
  return outcome_;
}

DuelBattleServer::Clock::time_point DuelBattleServer::release_time(Clock::time_point& previous) {
  auto release = Clock::now();
  if (script_.LongestDelay.count() > 0) {
    // The distribution needs its lower bound not above its upper one, so a longest delay below the
    // shortest is raised to it.
    std::uniform_int_distribution<long long> pick(script_.ShortestDelay.count(),
                                                  std::max(script_.ShortestDelay, script_.LongestDelay).count());
    release += std::chrono::milliseconds(pick(delay_random_));
  }
  // Never earlier than the packet before it, so random delays do not reorder one direction of a
  // channel. If one packet is due at 80 ms and the next would be due at 30 ms, the next also waits
  // until 80 ms. The loops in run() rely on this when they look only at the front of a queue.
  previous = std::max(previous, release);
  return previous;
}

void DuelBattleServer::on_request(const std::shared_ptr<TestServerConnection>& connection,
                                  const std::string& target) {
  std::lock_guard lock(lock_);
  // The chunked header goes out once per connection, on its first request; a connection may carry
  // many requests.
  if (headers_sent_.insert(connection->id()).second) connection->send(TestServerConnection::chunked_header());
  const size_t at = target.find("&order=");
  if (at == std::string::npos) return;
  // Everything after "&order=" belongs to the packet, so this has to be the last parameter of the
  // query.
  std::string packet = form_decode(target.substr(at + 7));
  // A ping leaves before a channel is looked up, so it neither creates one nor moves a channel to
  // this connection.
  if (packet == "ping") return;
  std::unique_ptr<Channel>& channel = channels_[session_of(target)];
  // The lookup leaves a null entry for a new session. It is filled before the lock is released, as
  // the other loops dereference every channel without a check.
  if (!channel) channel = std::make_unique<Channel>();
  channel->Inbox.push_back({connection, std::move(packet), release_time(channel->LastInRelease)});
}

DuelBattleServer::Channel* DuelBattleServer::client(int id) {
  for (auto& [session, channel] : channels_)
    if (channel->ClientID == id) return channel.get();
  return nullptr;
}

// Only queues the text; run() sends it once it is due and the client has an open connection.
void DuelBattleServer::send_to(Channel& channel, const std::string& text) {
  channel.Outbox.emplace_back(text, release_time(channel.LastOutRelease));
}

// Each channel draws its own delay, so the two clients may get the same message at different
// times.
void DuelBattleServer::send_to_both(const std::string& text) {
  for (int id = 0; id < 2; ++id)
    if (Channel* channel = client(id)) send_to(*channel, text);
}

// Steps follow the wall clock, not the model: 1230 ms into a battle with 50 ms steps this is step
// 24. Before the battle it is 0, and the lower limit of 1 ms prevents a division by zero.
int DuelBattleServer::server_step() const {
  if (!battle_started_) return 0;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *battle_started_).count();
  return static_cast<int>(ms / std::max(1, model_->GlobalSettings.TimestepMsec));
}

// A line reads "<client's step>,<message>". Every line is recorded for the tests, but one without
// a comma has no further effect.
void DuelBattleServer::on_line(Channel& channel, const std::string& line) {
  channel.Lines.push_back(line);
  const size_t comma = line.find(',');
  if (comma == std::string::npos) return;
  const int step = std::atoi(line.substr(0, comma).c_str());
  const std::string message = line.substr(comma + 1);
  if (message.starts_with("Connect,")) {
    // A channel that connects again keeps its id and just gets the setup once more. Ids go out in
    // order of arrival, and client 0 plays the left side.
    if (channel.ClientID < 0) {
      if (next_client_id_ > 1) return;  // a duel has two players
      channel.ClientID = next_client_id_++;
    }
    send_to(channel, "SetupBattle\n" + SetupFor(script_.Setup, channel.ClientID));
  } else if (message == "SetupBattleDone") {
    channel.SetupDone = true;
    Channel* a = client(0);
    Channel* b = client(1);
    // The last condition keeps a repeated SetupBattleDone from restarting the consumables
    // countdown.
    if (a && b && a->SetupDone && b->SetupDone && !consumables_started_) {
      consumables_started_ = Clock::now();
      send_to_both("StartConsumables\n" + std::to_string(script_.ConsumablesSeconds) + " True");
    }
  } else if (message.starts_with("ConsumableChosen,")) {
    channel.Consumable = message.substr(17);
    if (channel.Consumable == "None") channel.Consumable.clear();
  } else if (message == "ConsumablesEnd") {
    channel.Ready = true;
  } else if (message.starts_with("Order,") && battle_started_ && !outcome_) {
    PendingOrder order;
    order.LeftSide = channel.ClientID == 0;
    order.Text = message.substr(6);
    order.ArrivedAtStep = server_step();
    // Stamps fall on whole windows, so that orders of both sides given at
    // nearly the same time share one.
    const int window = std::max(1, script_.ReverseWindowSteps);
    // The stamp is at least the lead ahead of both the client's step and the server's, then
    // rounded up to a whole window. With client step 103, arrival at 101, a lead of 20 and a
    // window of 10, the earliest step is 123 and the stamp 130. Taking the maximum with the last
    // stamp keeps stamps from ever falling, so the front of pending_ has the lowest one.
    const int earliest = std::max(step, order.ArrivedAtStep) + script_.OrderLeadSteps;
    order.Stamp = std::max((earliest + window - 1) / window * window, last_stamp_);
    last_stamp_ = order.Stamp;
    // The chosen order is held until LateBySteps after its own stamp, and the whole pending queue
    // waits with it.
    if (++orders_seen_ == script_.LateOrder) late_release_step_ = order.Stamp + script_.LateBySteps;
    pending_.push_back(std::move(order));
  } else if (message == "Surrender" && battle_started_ && !outcome_) {
    end_battle(1 - channel.ClientID, channel.ClientID);
  }
}

void DuelBattleServer::relay_due_orders() {
  if (pending_.empty()) return;
  const int now = server_step();
  // Once a late order's step is reached, the batch goes out at once, without the window check
  // below.
  if (late_release_step_ && now < *late_release_step_) return;
  // The orders of one window go out together: by rising stamp (a client
  // relies on that: an order stamped before one it carried out could not be
  // replayed), and those of one stamp in the reverse of their arrival.
  if (now - pending_.front().ArrivedAtStep < script_.ReverseWindowSteps && !late_release_step_) return;
  late_release_step_.reset();
  // Reversing first and then sorting stably gives both rules together: arrivals A(130), B(130),
  // C(140) become C, B, A and then B, A, C.
  std::vector<PendingOrder> batch(pending_.rbegin(), pending_.rend());
  std::stable_sort(batch.begin(), batch.end(),
                   [](const PendingOrder& a, const PendingOrder& b) { return a.Stamp < b.Stamp; });
  for (PendingOrder& order : batch) {
    send_to_both("BattleOrder\n" + std::string(order.LeftSide ? "0" : "1") + "\n" + std::to_string(order.Stamp) +
                 "\n" + (order.LeftSide ? "True" : "False") + "\n" + order.Text);
    relayed_.push_back(std::to_string(order.Stamp) + " " + (order.LeftSide ? "True" : "False") + " " + order.Text);
    // The model carries them out as the clients do: in the order relayed.
    model_orders_.push_back(std::move(order));
  }
  pending_.clear();
}

void DuelBattleServer::step_model() {
  // Only up to steps whose orders are all known: none is still held back.
  int until = server_step();
  // While orders are pending the model goes no further than the lowest stamp. An order relayed
  // late to the clients is therefore still on time for the model.
  if (!pending_.empty()) until = std::min(until, pending_.front().Stamp);
  while (model_->TimestepIndex() < until && !outcome_) {
    model_->TimestepUpdateOne([this] {
      // The hash is taken before this step's orders are carried out, so a comparison with a
      // client's hash must use the same point of the step.
      model_steps_.emplace_back(model_->TimestepIndex(), model_->StateHash());
      // Looking at the front is enough, because batches are added by rising stamp and a later
      // batch never has a lower one.
      while (!model_orders_.empty() && model_orders_.front().Stamp <= model_->TimestepIndex()) {
        model_->ExecuteOrder(model_orders_.front().Text, model_orders_.front().LeftSide, false);
        model_orders_.pop_front();
      }
    });
    bool leftWon = false;
    // Client 0 is the left side, and -1 says that nobody surrendered.
    if (model_->Battlefield().DoWeHaveAWinner(leftWon)) end_battle(leftWon ? 0 : 1, -1);
  }
}

// Setting outcome_ is what ends the battle: later orders and surrenders are ignored, and run()
// stops relaying, stepping and syncing. The channels stay served, so the queued victory messages
// still go out.
void DuelBattleServer::end_battle(int winner, int surrenderer) {
  outcome_ = std::make_pair(winner, surrenderer);
  for (int id = 0; id < 2; ++id)
    if (Channel* channel = client(id))
      send_to(*channel, "StartVictory\n" + std::to_string(winner) + "\n" + std::to_string(surrenderer) + "\n" +
                            (id == winner ? script_.WinRecord : script_.LossRecord));
}

void DuelBattleServer::run() {
  auto last = Clock::now();
  while (!stop_) {
    {
      // The lock covers one pass and is released before the sleep, which lets requests and the
      // tests' accessors in between passes.
      std::lock_guard lock(lock_);
      const auto now = Clock::now();
      for (auto& [session, channel] : channels_) {
        while (!channel->Inbox.empty() && channel->Inbox.front().release <= now) {
          Incoming incoming = std::move(channel->Inbox.front());
          channel->Inbox.pop_front();
          // The channel lives on the newest connection the client uses.
          if (!channel->Current || incoming.connection->id() > channel->Current->id())
            channel->Current = incoming.connection;
          // The layer may take in a packet without yielding a message; there is then nothing to
          // act on. A message can hold several lines, each handled in turn.
          std::optional<std::string> message = channel->Layer.ReceiveMessage(incoming.packet);
          if (!message) continue;
          for (const std::string& line : lines_of(*message)) on_line(*channel, line);
        }
      }
      if (consumables_started_ && !battle_started_) {
        Channel* a = client(0);
        Channel* b = client(1);
        // The battle starts when both clients are ready or when the time is up, so one silent
        // client cannot hold it back. A client that chose nothing then goes in with its consumable
        // as it stands.
        const bool timeUp = now - *consumables_started_ >= std::chrono::seconds(script_.ConsumablesSeconds);
        if (a && b && ((a->Ready && b->Ready) || timeUp)) {
          battle_started_ = now;
          next_time_sync_ = now + std::chrono::seconds(1);
          // Each hears the enemy's consumable first, then its own.
          send_to(*a, "StartBattle\n" + b->Consumable + "\n" + a->Consumable);
          send_to(*b, "StartBattle\n" + a->Consumable + "\n" + b->Consumable);
          // The model's armies take the consumables as the clients' do.
          auto consumable = [](const std::string& name) {
            return engine::EnumNames<ConsumableType>::parse(name, {.accept_numbers = false}).value_or(ConsumableType::None);
          };
          model_->Battlefield().LeftArmy->Consumable(consumable(a->Consumable));
          model_->Battlefield().RightArmy->Consumable(consumable(b->Consumable));
          model_->Paused(false);
        }
      }
      if (battle_started_ && !outcome_) {
        // Relaying comes first: it empties pending_ and hands the orders to the model, so
        // step_model can pass their stamps in this same pass.
        relay_due_orders();
        step_model();
        // The outcome is checked again because step_model may just have ended the battle. Adding a
        // second to the planned time, not to the current one, keeps slow passes from shifting the
        // rhythm.
        if (now >= next_time_sync_ && !outcome_) {
          next_time_sync_ += std::chrono::seconds(1);
          send_to_both("TimeSync\n" + std::to_string(server_step()));
        }
      }
      const float elapsed = std::chrono::duration<float>(now - last).count();
      last = now;
      for (auto& [session, channel] : channels_) {
        // Messages that are due stay queued while the client has no open connection, and go out in
        // order when it has one again.
        if (channel->Current && channel->Current->is_open()) {
          while (!channel->Outbox.empty() && channel->Outbox.front().second <= now) {
            int id = 0;
            channel->Layer.SendMessage(channel->Outbox.front().first, id);
            channel->Outbox.pop_front();
          }
        }
        // Runs for every channel, connected or not, with the seconds since the last pass, so the
        // layer's timing does not depend on how long a pass takes.
        channel->Layer.Update(elapsed);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace test_support
