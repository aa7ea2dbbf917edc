// Whole battles against the scripted battle server on loopback TLS: a
// mission from the setup to the way back to the realm, and a duel of two
// clients in one process whose orders the test relays as the battle server
// would (stamped for a coming step, echoed to both), with random network
// delays, ending with both battles on the same time line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <tuple>

#include "battle/client/BattleInfoPanels.h"
#include "battle/client/BattleOrderInput.h"
#include "battle/client/ButtonsBattlePanel.h"
#include "battle/client/ClientBattlePhase.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/BattlefieldViewFactory.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/projector.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "shell/UIButtonClick.h"
#include "hexmarch_source_dir.h"
#include "tests/support/service_doubles.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/UnitModel.h"
#include "tests/battle_client/battle_scene_fixture.h"
#include "tests/battle_client/battle_setup_payload.h"
#include "tests/net/transport_fixture.h"
#include "tests/support/scripted_battle_server.h"
#include "tests/support/stand_in_servers.h"
#include "tuning/ArmyExperience.h"
#include "ui/framework/TransformHelpers.h"

namespace battle_client_test {
namespace {

using namespace std::chrono_literals;
using PhaseType = ClientBattle::PhaseType;
using test_support::ScriptedBattleServer;

// What a view sees after each frame's stepping: the step and the state's hash.
struct Sample {
  int32_t Step;
  uint64_t Hash;
  size_t OrdersExecuted;
};

struct ClientRecord {
  std::vector<Sample> Samples;
  // Every order the simulation carried out: (step, left side, text). A
  // replayed order is carried out again at the same step: the set keeps it once.
  std::set<std::tuple<int32_t, bool, std::string>> Executed;
  // Frames after a rollback.
  int Jumps = 0;
};

class RecordingView : public IBattlefieldView {
 public:
  RecordingView(VozazaradAderaz::BattleSimulation& simulation, ClientRecord& record)
      : m_simulation(simulation), m_record(record) {}
  void FrameStep(bool timeLineJumpOccurred, float) override { m_record.Jumps += timeLineJumpOccurred ? 1 : 0; }
  void PreloadAnimations() override {}
  void SetCrestTexture(std::shared_ptr<IRenderTexture>, std::shared_ptr<IRenderTexture>) override {}
  IBattlefield* View() override { return nullptr; }
  IDrawnBattlefield* Drawn() override { return nullptr; }
  void AfterSimulationStep() override {
    m_record.Samples.push_back({m_simulation.TimestepIndex(), m_simulation.StateHash(), m_record.Executed.size()});
  }

 private:
  VozazaradAderaz::BattleSimulation& m_simulation;
  ClientRecord& m_record;
};

// Makes a recording view for every battle set up, one record per client.
struct RecordingViewFactory : IBattlefieldViewFactory {
  std::unique_ptr<IBattlefieldView> CreateView(IBattleScene& scene, VozazaradAderaz::BattleSimulation& simulation,
                                               const BattleViewSetup&) override {
    auto& slot = Records[&scene];
    slot = std::make_unique<ClientRecord>();
    ClientRecord& record = *slot;
    simulation.ExecuteOrderEvent.add([&record, &simulation](const std::string& text, bool left) {
      record.Executed.emplace(simulation.TimestepIndex(), left, text);
    });
    return std::make_unique<RecordingView>(simulation, record);
  }
  // By the scene each client hands its view.
  std::map<const IBattleScene*, std::unique_ptr<ClientRecord>> Records;
  ClientRecord* Of(const ClientBattle* client) {
    auto it = Records.find(&client->Scene());
    return it == Records.end() ? nullptr : it->second.get();
  }
};

class BattleEndToEndTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    pool_ = std::make_unique<ConnectionPool>(net_test::fast_settings());
    transport.Pool = pool_.get();
    BattleSceneServices::Get().View.Use(views);
  }
  void TearDown() override {
    for (TestBattle* b : clients_)
      if (!b->Destroyed) b->Destroy();
    pool_->DisconnectAll();
    transport.Pool = nullptr;
    BattleSceneTest::TearDown();
    servers_.clear();
    pool_.reset();
  }

  ScriptedBattleServer& Server(const std::string& setup) {
    servers_.push_back(std::make_unique<ScriptedBattleServer>(net_test::authority().loopback(),
                                                              ScriptedBattleServer::Script{.Setup = setup}));
    return *servers_.back();
  }
  TestBattle& StartClient(ScriptedBattleServer& server) {
    Client::ClientSettings()->BattleBoxAddress = server.address();
    auto& object = engine::SceneObject::create("Battle " + std::to_string(clients_.size()));
    TestBattle& b = object.add_component<TestBattle>();
    clients_.push_back(&b);
    world().frame();
    return b;
  }
  bool RunUntil(const std::function<bool()>& done, const std::function<void()>& each = {},
                std::chrono::milliseconds limit = 60s) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < limit) {
      world().frame();
      if (each) each();
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  static bool HasLine(const ScriptedBattleServer& server, const std::string& ending) {
    for (const std::string& line : server.lines())
      if (line.ends_with(ending)) return true;
    return false;
  }
  // From a started client to the fight: the setup is done, the player
  // declines the consumables and the server starts the battle.
  bool RunToTheFight(ScriptedBattleServer& server, TestBattle& b) {
    if (!RunUntil([&] { return HasLine(server, ",SetupBattleDone"); })) return false;
    server.send_start_consumables(2, true);
    if (!RunUntil([&] { return HasLine(server, ",ConsumableChosen,None"); })) return false;
    server.send_start_battle("", "");
    return RunUntil([&] { return b.CurrentPhaseType() == PhaseType::Battle; });
  }

  RecordingViewFactory views;

 private:
  std::unique_ptr<ConnectionPool> pool_;
  std::vector<std::unique_ptr<ScriptedBattleServer>> servers_;
  std::vector<TestBattle*> clients_;
};

TEST_F(BattleEndToEndTest, AMissionFromItsSetupToTheWayBackToTheRealm) {
  SetupOptions o;
  ScriptedBattleServer& server = Server(SetupPayload(o));
  server.set_delays(0ms, 15ms, 5);
  TestBattle& b = StartClient(server);

  ASSERT_TRUE(RunUntil([&] { return HasLine(server, ",SetupBattleDone"); }));
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Connecting);
  server.send_start_consumables(2, true);
  ASSERT_TRUE(RunUntil([&] { return HasLine(server, ",ConsumableChosen,None"); }));
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Consumables);
  server.send_start_battle("", "FlamingArrows");
  ASSERT_TRUE(RunUntil([&] { return b.CurrentPhaseType() == PhaseType::Battle; }));
  EXPECT_EQ(b.Simulation()->Battlefield().LeftArmy->Consumable(), ConsumableType::FlamingArrows);

  // The fight runs a while; then the computer army's last unit falls.
  int32_t victoryStep = -1;
  int32_t winner = -1;
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] { return b.CurrentPhaseType() == PhaseType::Victory; },
                       [&] {
                         auto* fight = dynamic_cast<ClientBattleBattlePhase*>(b.CurrentPhase());
                         if (!fight) return;
                         victoryStep = fight->PvEVictoryTimestep();
                         winner = fight->WinningClientID();
                         if (++frames == 60) {
                           VozazaradAderaz::ArmyModel& enemy = *b.Simulation()->Battlefield().RightArmy;
                           enemy.AliveUnits.clear();
                           enemy.EnabledAliveUnits.clear();
                         }
                       }));
  EXPECT_EQ(winner, 0);
  ASSERT_GT(victoryStep, 0);
  const std::string outcome =
      std::string(",BattleEnd,") + (winner == 0 ? "Win" : "Lose") + " False " + std::to_string(victoryStep) + " NoRecording";
  ASSERT_TRUE(RunUntil([&] { return HasLine(server, outcome); })) << outcome;
  server.send_start_victory(0, -1, ArmyExperience::Serialize(ArmyExperience{}));
  ASSERT_TRUE(RunUntil([&] { return b.RequestingRealmServerAddress(); }));
  EXPECT_EQ(login().RealmAddressRequests.size(), 1u);
  ASSERT_NE(views.Of(&b), nullptr);
  EXPECT_FALSE(views.Of(&b)->Samples.empty()) << "the view hook saw the fight";
}

// The battle scene's own interface: every battle panel's template under the
// interface node the scene builds, and the real battlefield view.
TEST_F(BattleEndToEndTest, AMissionWithTheScenesPanelsShowsItsButtonsAndCommandersThenTheOutcome) {
  // The interface layers the templates are on.
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  for (const char* name : {"ConsumablesPanel", "ButtonsPanel", "UnitActionsPanel", "UnitInfoPanel", "PowerInfoPanel",
                           "ZoomPanel", "PlayersInfoPanel", "SurrenderPanel", "OutcomePanel", "StatisticsPanel",
                           "TutorialAdvisorBig", "TutorialAdvisorSmall"}) {
    auto prefab = engine::Resources::load<engine::Prefab>(std::string("Battle/Panels/") + name);
    ASSERT_NE(prefab, nullptr) << name;
    engine::instantiate(*prefab, &NonModal->transform())->set_name(name);
  }
  BattlefieldViewFactory drawn;
  BattleSceneServices::Get().View.Use(drawn);
  SetupOptions o;
  // The player's three units against the computer's one.
  o.LeftArmy = battle_test::ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Swordsmen, 0, 1}, {UnitType::Macemen, 0, 2}},
                                     {{PowerType::WarCry, 1}});
  o.RightArmy = battle_test::ArmyText({{UnitType::Levies, 0, 1}});
  ScriptedBattleServer& server = Server(SetupPayload(o));
  TestBattle& b = StartClient(server);
  ASSERT_NE(b.OutcomePanel(), nullptr);
  ASSERT_NE(b.PlayersInfo(), nullptr);

  ASSERT_TRUE(RunUntil([&] { return HasLine(server, ",SetupBattleDone"); }));
  server.send_start_consumables(2, true);
  ASSERT_TRUE(RunUntil([&] { return b.CurrentPhaseType() == PhaseType::Consumables; }));
  // The player closes the offer and is ready.
  ASSERT_TRUE(RunUntil([&] { return HasLine(server, ",ConsumableChosen,None"); },
                       [&] {
                         if (auto* c = dynamic_cast<ClientBattleConsumablesPhase*>(b.CurrentPhase())) c->Advance();
                       }));
  server.send_start_battle("", "");
  ASSERT_TRUE(RunUntil([&] { return b.CurrentPhaseType() == PhaseType::Battle; }));
  auto* fight = dynamic_cast<ClientBattleBattlePhase*>(b.CurrentPhase());
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(fight->ButtonsPanel(), nullptr);
  EXPECT_TRUE(fight->ButtonsPanel()->IsVisible());
  EXPECT_EQ(fight->ButtonsPanel()->Buttons().size(), 1u);
  EXPECT_TRUE(b.PlayersInfo()->IsVisible());
  EXPECT_TRUE(b.IsSurrenderButtonVisible());

  // The computer fights until one side has no unit left; the outcome title
  // shows in the fight's last two seconds.
  // The fight runs a while; then the computer army's last unit falls (left
  // alone, the armies meet and fight it out in about a minute of real time:
  // the stand-ins' mission plays that through the executable).
  bool outcomeShown = false;
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] { return b.CurrentPhaseType() == PhaseType::Victory; }, [&] {
    outcomeShown = outcomeShown || b.OutcomePanel()->IsVisible();
    if (++frames == 60) {
      VozazaradAderaz::ArmyModel& enemy = *b.Simulation()->Battlefield().RightArmy;
      enemy.AliveUnits.clear();
      enemy.EnabledAliveUnits.clear();
    }
  }));
  EXPECT_TRUE(outcomeShown);
  EXPECT_TRUE(b.OutcomePanel()->IsVisible()) << "the title stays until the report";
  EXPECT_FALSE(b.PlayersInfo()->IsVisible());
  auto* victory = dynamic_cast<ClientBattleVictoryPhase*>(b.CurrentPhase());
  ASSERT_NE(victory, nullptr);
  // The report lives in the scene's panels, past the phase.
  StatisticsBattlePanel* report = victory->StatsPanel();
  ASSERT_NE(report, nullptr);
  const std::string outcome = std::string(",BattleEnd,") + (victory->WinningClientID() == 0 ? "Win" : "Lose") +
                              " False " + std::to_string(victory->PveVictoryTimeStep()) + " NoRecording";
  ASSERT_TRUE(RunUntil([&] { return HasLine(server, outcome); })) << outcome;

  // The mission's outcome leaves for the server; the experience report is
  // the scene's panel, waiting hidden for the server's record.
  EXPECT_FALSE(report->IsVisible());

  // The server's record brings the report (this setup's record has no
  // advisors' bonuses: the report shows none rather than fail); the player
  // reads it as long as he likes, past the phase's 30 s; only its
  // confirmation starts the way back to the realm.
  ArmyExperience record;
  record.Difficulty = DifficultyType::Normal;
  (*record.ExperiencePoints)[ArmyExperience::WonNormal] = 60;
  server.send_start_victory(0, -1, ArmyExperience::Serialize(record));
  ASSERT_TRUE(RunUntil([&] { return b.Destroyed || report->IsVisible(); }));
  ASSERT_FALSE(b.Destroyed);
  bool advisorShown = false;
  for (const auto& item : report->Items()) advisorShown |= item.Left && item.Left->text == "Advisor (+0% XP)";
  EXPECT_TRUE(advisorShown);
  // Forty-five seconds on the test's clock, well past the phase's 30 s.
  for (int i = 0; i < 450 && !b.Destroyed && !b.RequestingRealmServerAddress(); ++i) world().frame(0.1);
  ASSERT_FALSE(b.Destroyed);
  EXPECT_TRUE(report->IsVisible()) << "the report stays while the player reads it";
  EXPECT_FALSE(b.RequestingRealmServerAddress());
  engine::SceneObject* confirm = engine::find("Confirm");
  ASSERT_NE(confirm, nullptr);
  ASSERT_NE(confirm->get_component<UIButtonClick>(), nullptr);
  confirm->get_component<UIButtonClick>()->OnClick();
  EXPECT_FALSE(report->IsVisible());
  ASSERT_TRUE(RunUntil([&] { return b.RequestingRealmServerAddress(); }));
  login().Answer("REALM_BOX=realm.after:4430");
  ASSERT_TRUE(RunUntil([&] { return b.MustExitToRealm(); }));
  EXPECT_EQ(Client::ClientSettings()->RealmBoxAddress, "realm.after:4430");
}

TEST_F(BattleEndToEndTest, TwoDuellistsWithRandomDelaysEndOnTheSameTimeLine) {
  SetupOptions left;
  left.Players = 2;
  left.LeftArmy = battle_test::ArmyText({{UnitType::Swordsmen, 1, 0}, {UnitType::Spearmen, 1, 1}});
  left.RightArmy = battle_test::ArmyText({{UnitType::Swordsmen, 1, 0}, {UnitType::LongbowArchers, 1, 2}});
  SetupOptions right = left;
  right.LocalClientID = 1;

  ScriptedBattleServer* servers[2] = {&Server(SetupPayload(left)), &Server(SetupPayload(right))};
  servers[0]->set_delays(0ms, 25ms, 11);
  servers[1]->set_delays(0ms, 25ms, 23);
  TestBattle* clients[2] = {&StartClient(*servers[0]), &StartClient(*servers[1])};

  // The battle server's side: what each client said so far, and the orders
  // it stamped and echoed to both.
  struct Peer {
    size_t Seen = 0;
    int32_t Step = 0;
    bool SetupDone = false;
    bool Chosen = false;
  } peers[2];
  std::vector<VozazaradAderaz::BattleOrder> stamped;
  int32_t lastStamp = 0;
  constexpr int32_t kLead = 5;
  auto relay = [&] {
    for (int k = 0; k < 2; ++k) {
      const std::vector<std::string> lines = servers[k]->lines();
      for (; peers[k].Seen < lines.size(); ++peers[k].Seen) {
        const std::string& line = lines[peers[k].Seen];
        const size_t comma = line.find(',');
        peers[k].Step = std::max(peers[k].Step, std::stoi(line.substr(0, comma)));
        const std::string rest = line.substr(comma + 1);
        if (rest == "SetupBattleDone") peers[k].SetupDone = true;
        if (rest.starts_with("ConsumableChosen,")) peers[k].Chosen = true;
        if (!rest.starts_with("Order,")) continue;
        VozazaradAderaz::BattleOrder order;
        order.TimeStamp = lastStamp = std::max(lastStamp, std::max(peers[0].Step, peers[1].Step) + kLead);
        order.LeftSide = k == 0;
        order.Description = rest.substr(6);
        stamped.push_back(order);
        for (ScriptedBattleServer* s : servers) s->send_battle_order(order.TimeStamp, order.LeftSide, order.Description);
      }
    }
  };

  ASSERT_TRUE(RunUntil([&] { return peers[0].SetupDone && peers[1].SetupDone; }, relay));
  for (ScriptedBattleServer* s : servers) s->send_start_consumables(3, true);
  ASSERT_TRUE(RunUntil([&] { return peers[0].Chosen && peers[1].Chosen; }, relay));
  for (ScriptedBattleServer* s : servers) s->send_start_battle("", "");
  ASSERT_TRUE(RunUntil(
      [&] { return clients[0]->CurrentPhaseType() == PhaseType::Battle && clients[1]->CurrentPhaseType() == PhaseType::Battle; },
      relay));

  // Each duellist gives orders to its own army, taking turns.
  constexpr size_t kOrders = 10;
  size_t issued = 0;
  int frames = 0;
  auto play = [&] {
    relay();
    if (++frames % 9 != 0 || issued >= kOrders) return;
    TestBattle& b = *clients[issued % 2];
    VozazaradAderaz::BattlefieldModel& field = b.Simulation()->Battlefield();
    VozazaradAderaz::ArmyModel& army = b.LocalClientID == 0 ? *field.LeftArmy : *field.RightArmy;
    if (army.AliveUnits.empty()) return;
    const VozazaradAderaz::UnitModel& unit = *army.AliveUnits[issued % army.AliveUnits.size()];
    if (issued % 3 == 2)
      b.IssueChargeBoostOrder(unit.UniqueID);
    else
      b.IssueChangeSlotOrder(unit.UniqueID, static_cast<int32_t>(issued % 3), static_cast<int32_t>((issued / 2) % 3));
    ++issued;
  };
  auto executedAll = [&](int k) {
    const ClientRecord* record = views.Of(clients[k]);
    return record && record->Executed.size() == kOrders;
  };
  ASSERT_TRUE(RunUntil([&] { return stamped.size() == kOrders && executedAll(0) && executedAll(1); }, play, 120s))
      << "relayed " << stamped.size() << " of " << issued;

  // The server ends the duel a little ahead of both.
  const int32_t end = std::max(clients[0]->Simulation()->TimestepIndex(), clients[1]->Simulation()->TimestepIndex()) + 20;
  for (ScriptedBattleServer* s : servers) {
    s->send_time_sync(end);
    s->send_start_victory(0, -1, ArmyExperience::Serialize(ArmyExperience{}));
  }
  ASSERT_TRUE(RunUntil(
      [&] { return clients[0]->CurrentPhaseType() == PhaseType::Victory && clients[1]->CurrentPhaseType() == PhaseType::Victory; },
      relay));

  // The battle as the server's orders make it, step by step.
  std::map<int32_t, std::vector<const VozazaradAderaz::BattleOrder*>> byStep;
  for (const auto& order : stamped) byStep[order.TimeStamp].push_back(&order);
  const int32_t last = std::max(clients[0]->Simulation()->TimestepIndex(), clients[1]->Simulation()->TimestepIndex());
  auto reference = SimulationOf(left);
  reference->Battlefield().LeftArmy->Consumable(ConsumableType::None);
  reference->Battlefield().RightArmy->Consumable(ConsumableType::None);
  std::vector<uint64_t> hashAt;
  for (int32_t step = 0; step <= last; ++step) {
    hashAt.push_back(reference->StateHash());
    for (const auto* order : byStep[step]) reference->ExecuteOrder(order->Description, order->LeftSide, true);
    reference->TimestepUpdateOne(nullptr);
  }

  std::set<std::tuple<int32_t, bool, std::string>> expected;
  for (const auto& order : stamped) expected.emplace(order.TimeStamp, order.LeftSide, order.Description);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(views.Of(clients[k]), nullptr);
    const ClientRecord& record = *views.Of(clients[k]);
    EXPECT_EQ(record.Executed, expected) << "every order carried out once, at its stamp";
    const int32_t now = clients[k]->Simulation()->TimestepIndex();
    EXPECT_GE(now, end);
    EXPECT_EQ(clients[k]->Simulation()->StateHash(), hashAt[static_cast<size_t>(now)]);
    size_t checked = 0;
    for (const Sample& sample : record.Samples)
      if (sample.OrdersExecuted == kOrders) {
        EXPECT_EQ(sample.Hash, hashAt[static_cast<size_t>(sample.Step)]) << "step " << sample.Step;
        ++checked;
      }
    EXPECT_GT(checked, 0u);
    RecordProperty("rollbacks" + std::to_string(k), record.Jumps);
  }
}

}  // namespace
}  // namespace battle_client_test

namespace battle_client_test {
namespace {

// The battle sound's order and selection calls, by name.
struct OrderSounds : IBattleSound, IBattleSoundFactory {
  std::unique_ptr<IBattleSound> CreateSound(engine::SceneObject&, IBattlefieldView&) override {
    struct Forward : IBattleSound {
      explicit Forward(OrderSounds& to) : To(to) {}
      void FramestepUpdate(float) override {}
      void BattleEnded(bool) override {}
      void SetPauseState(bool) override {}
      void Release() override {}
      void OnSelectPower() override { To.OnSelectPower(); }
      void OnApplyPower(PowerType p) override { To.OnApplyPower(p); }
      void OnSelectArtillery(UnitType t) override { To.OnSelectArtillery(t); }
      void OnApplyFireArtillery(UnitType t) override { To.OnApplyFireArtillery(t); }
      void OnApplyCharge(IDrawnUnit& u) override { To.OnApplyCharge(u); }
      void OnApplyRangedAttackOrder(IDrawnUnit& u) override { To.OnApplyRangedAttackOrder(u); }
      void OnApplyTauntOrder(IDrawnUnit& u) override { To.OnApplyTauntOrder(u); }
      void OnApplySlotChange(IDrawnUnit& u) override { To.OnApplySlotChange(u); }
      void OnSelectUnit(IDrawnTroop* t) override { To.OnSelectUnit(t); }
      OrderSounds& To;
    };
    return std::make_unique<Forward>(*this);
  }
  void FramestepUpdate(float) override {}
  void BattleEnded(bool) override {}
  void SetPauseState(bool) override {}
  void Release() override {}
  void OnSelectPower() override { Calls.push_back("SelectPower"); }
  void OnApplyPower(PowerType) override { Calls.push_back("ApplyPower"); }
  void OnSelectArtillery(UnitType) override { Calls.push_back("SelectArtillery"); }
  void OnApplyFireArtillery(UnitType) override { Calls.push_back("FireArtillery"); }
  void OnApplyCharge(IDrawnUnit& u) override { Calls.push_back("Charge " + std::to_string(u.ID())); }
  void OnApplyRangedAttackOrder(IDrawnUnit&) override { Calls.push_back("RangedAttack"); }
  void OnApplyTauntOrder(IDrawnUnit&) override { Calls.push_back("Taunt"); }
  void OnApplySlotChange(IDrawnUnit&) override { Calls.push_back("SlotChange"); }
  void OnSelectUnit(IDrawnTroop* t) override {
    Calls.push_back("Select " + std::to_string(t ? t->ID() : -1));
  }
  std::vector<std::string> Calls;
};

// The stand-ins' mission as the executable meets it: its computer side is
// named by a text of the game, so the commanders' banner names the opponent.
TEST_F(BattleEndToEndTest, TheStandInsMissionNamesTheOpponentOnTheCommandersBanner) {
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  auto prefab = engine::Resources::load<engine::Prefab>("Battle/Panels/PlayersInfoPanel");
  ASSERT_NE(prefab, nullptr);
  engine::instantiate(*prefab, &NonModal->transform())->set_name("PlayersInfoPanel");
  ScriptedBattleServer& server = Server(test_support::StandInServers::Mission(60s).Setup);
  TestBattle& b = StartClient(server);
  ASSERT_TRUE(RunToTheFight(server, b));
  ASSERT_NE(b.PlayersInfo(), nullptr);
  EXPECT_TRUE(b.PlayersInfo()->IsVisible());
  auto label = [&](const char* name) -> std::string {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(&NonModal->transform(), name);
    auto* shown = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
    return shown ? shown->text : "(none)";
  };
  EXPECT_EQ(label("LeftNameLabel"), "Aelfric");
  EXPECT_EQ(label("RightNameLabel"), "Bandit Camp");
}

// The drawn mission commanded by synthetic touches: a tap selects a unit,
// a touch on a charging unit boosts its charge, and the order is in the
// simulation's recording at once; the battle sound hears the selection and
// the charge.
TEST_F(BattleEndToEndTest, ATapSelectsAUnitAndATouchOnAChargingUnitOrdersItsChargeBoost) {
  BattlefieldViewFactory drawn;
  BattleSceneServices::Get().View.Use(drawn);
  OrderSounds sounds;
  BattleSceneServices::Get().Sound.Use(sounds);
  test_support::RecordingToolkit toolkit;
  ClientServices::Get().Toolkit.Use(toolkit);
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  auto& ground = engine::SceneObject::create("Ground");
  ground.layer = engine::Layers::index("Terrain");
  auto& box = ground.add_component<engine::BoxCollider>();
  box.size = {400, 1, 400};
  box.center = {0, -0.5f, 0};
  auto& eye = engine::SceneObject::create("Main Camera");
  eye.tag = "MainCamera";
  engine::Camera& camera = eye.add_component<engine::Camera>();
  camera.target = std::make_shared<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height(), 0);
  eye.transform().set_position({0, 150, 0});
  eye.transform().set_euler_angles({90, 0, 0});

  SetupOptions o;
  ScriptedBattleServer& server = Server(SetupPayload(o));
  TestBattle& b = StartClient(server);
  ASSERT_TRUE(RunToTheFight(server, b));
  auto* fight = dynamic_cast<ClientBattleBattlePhase*>(b.CurrentPhase());
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(fight->Orders(), nullptr) << "the drawn battle takes touches";
  ASSERT_NE(b.CameraManager(), nullptr);
  ZarizadirEzoder::IBattlefield& view = *b.BattlefieldView()->View();
  VozazaradAderaz::ArmyModel& local = *b.Simulation()->Battlefield().LeftArmy;
  auto touch = [&](const VozazaradAderaz::UnitModel& unit, bool release) {
    const Vector2D c = unit.AliveCentrePosition();
    // The camera may have moved: pick through where it is now.
    const engine::Vector3 s =
        camera.world_to_screen(view.GlobalPosition({static_cast<float>(c.x), 0, static_cast<float>(c.y)}));
    toolkit.Pointer.LastPosition = {s.x, s.y};
    b.OnFingerDown({s.x, s.y}, 0);
    if (release) b.OnFingerUp({s.x, s.y}, 0, false);
  };

  VozazaradAderaz::UnitModel& first = *local.AliveUnits.front();
  touch(first, true);
  EXPECT_EQ(fight->Orders()->SelectedTroop(), view.GetUnit(first.UniqueID));
  // The selected unit shows its ring on the ground, under the unit.
  engine::SceneObject* ring = fight->Orders()->SelectedTroopIcon();
  ASSERT_NE(ring, nullptr) << "the battle's settings give the selection its ring";
  world().frame();
  EXPECT_TRUE(ring->active_in_tree());
  auto* projector = ring->find_component_below<engine::Projector>(true);
  ASSERT_NE(projector, nullptr);
  ASSERT_NE(projector->material, nullptr);
  const Vector2D centre = first.AliveCentrePosition();
  const engine::Vector3 under = view.GlobalPosition({static_cast<float>(centre.x), 0, static_cast<float>(centre.y)});
  EXPECT_NEAR(ring->transform().position().x, under.x, 1.0f);
  EXPECT_NEAR(ring->transform().position().z, under.z, 1.0f);

  VozazaradAderaz::UnitModel* charging = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (VozazaradAderaz::UnitModel* unit : local.AliveUnits)
      if (unit->IsCharging() && unit->CanChargeBoost()) charging = unit;
    if (charging) touch(*charging, false);
    return charging != nullptr;
  }, {}, 60s)) << "a unit of the local army charges";
  const std::string order = "ChargeBoost " + std::to_string(charging->UniqueID);
  EXPECT_NE(b.Simulation()->GetInputRecording().find(order), std::string::npos) << b.Simulation()->GetInputRecording();
  EXPECT_NE(b.WaitingClientMessage().find("Order," + order), std::string::npos);
  ASSERT_GE(sounds.Calls.size(), 2u);
  EXPECT_EQ(sounds.Calls.front(), "Select " + std::to_string(first.UniqueID));
  EXPECT_EQ(sounds.Calls.back(), "Charge " + std::to_string(charging->UniqueID));
}

}  // namespace
}  // namespace battle_client_test
