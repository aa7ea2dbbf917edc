/*
 * Runs one battle in steps of fixed length, either up to a given step index or as far as the wall
 * clock demands; the clock decides how many steps run, not how long each one is. An order is
 * recorded, announced through the event and then passed to the order processor. Saving, rolling
 * back and hashing all go through the same TimelineInfo, which joins the step counter, the random
 * position and the battlefield's own state. A value missing from it would be neither restored nor
 * hashed.
 */
#include "battle/sim/BattleSimulation.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/time.h"
#include "tuning/ConsumableType.h"
#include "tuning/MilitaryConfig.h"

namespace VozazaradAderaz {

namespace {

// Ten million ticks of 100 ns make a second. It is a double so that dividing a tick count by it
// keeps the fraction.
constexpr double kTicksPerSecond = 1e7;

std::string Decimal(int64_t v) {
  // The longest int64_t takes 20 characters with its sign, so the conversion always fits and its
  // error code needs no test.
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Seconds to 100 ns ticks, truncated; out of range saturates.
int64_t SecondsToTicks(double seconds) {
  double ticks = seconds * kTicksPerSecond;
  // The comparisons are negated so that NaN, which fails both, leaves here instead of reaching the
  // cast, where converting it would be undefined.
  if (!(ticks > -9.2e18)) return INT64_MIN / 2;
  if (!(ticks < 9.2e18)) return INT64_MAX / 2;
  return static_cast<int64_t>(ticks);
}

int64_t Now() {
  return engine::Time::wall_ticks_100ns();
}

}  // namespace

// Returns the first player found for the side, or null when the side has none, which is what
// IsSideAIControlled tests. The pointer stays owned by m_aiPlayers and dies with
// DestroyAllAIPlayers.
AIPlayer* BattleSimulation::GetAIPlayer(SideType side) const {
  for (const auto& ai : m_aiPlayers)
    if (ai->Side() == side) return ai.get();
  return nullptr;
}

BattleSimulation::BattleSimulation(
    bool debug, int32_t randomSeed, const BattleSimulationGlobalSetup& globalSettings,
    const BattleSimulationChargeSetup& chargeSettings, const BattleSimulationRangeSetup& rangeSettings,
    const BattleSimulationAISetup& aiSettings, std::shared_ptr<const BattleSystemSetup> battleSystemSettings,
    const BattleAnimSetup& animationSettings, std::string_view leftMilitaryConfigSerialized,
    std::string_view rightMilitaryConfigSerialized, BattleTriggerSender* battleTriggerSender, bool isTutorial,
    int32_t playerID, std::string_view playerName, bool isPVP)
    : RandomSeed(randomSeed), Random(randomSeed), MetricsTriggerSender(nullptr), IsTutorial(false) {
  // Joins the steady clock's milliseconds and the player ID, as in "5000_42".
  UniqueId = Decimal(engine::Time::steady_ms()) + "_" + Decimal(playerID);
  Vector2D::CreateRotations();
  m_currentState = SimulationState{0, true};
  IsTutorial = isTutorial;
  MetricsTriggerSender = battleTriggerSender;
  // A battle begins paused, so the clock-driven Update does nothing until Paused(false) is called.
  Paused(true);
  GlobalSettings = globalSettings;
  AISettings = aiSettings;
  ChargeSettings = chargeSettings;
  RangeSettings = rangeSettings;
  AnimationSettings = animationSettings;
  BattleSystemSettings = std::move(battleSystemSettings);

  // A configuration text of "x" is an army without units.
  m_leftMilitaryConfig = MilitaryConfig::Deserialize(leftMilitaryConfigSerialized);
  // Both configurations must exist before the battlefield is built from their raw pointers, and
  // they stay owned by the simulation.
  m_rightMilitaryConfig = MilitaryConfig::Deserialize(rightMilitaryConfigSerialized);
  m_battlefield = std::make_unique<BattlefieldModel>(
      *this, m_leftMilitaryConfig.get(), m_rightMilitaryConfig.get(), GlobalSettings.ArmyIdleTime, isPVP);
  // The processor keeps a pointer to this battlefield, so it is created after it and the
  // battlefield must not be replaced later.
  m_orderProcessor = std::make_unique<BattleOrderProcessor>(*m_battlefield, isTutorial);
  // Outside PVP the right side is played by the computer. This needs the battlefield, because the
  // AI player is given its army.
  if (!isPVP) CreateAIPlayer(SideType::Right);

  m_startTime = Now();
  // The recording opens with the seed and both configurations, the inputs the battle was built
  // from; the lines for orders follow.
  AppendRecordingLine("Seed;" + Decimal(randomSeed));
  AppendRecordingLine("Left;" + std::string(leftMilitaryConfigSerialized));
  AppendRecordingLine("Right;" + std::string(rightMilitaryConfigSerialized));
}

// Defined here, where MilitaryConfig is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete it.
BattleSimulation::~BattleSimulation() = default;

void BattleSimulation::AppendRecordingLine(std::string_view line) {
  m_serverInputRecording += line;
  m_serverInputRecording += '\n';
}

void BattleSimulation::Paused(bool value) {
  // Repeating the current value must change nothing: a second pause would overwrite the time the
  // first one began, and a second resume would shift the start again.
  if (value == m_paused) return;
  m_paused = value;
  int64_t now = Now();
  if (value) {
    m_pauseStartTime = now;
    return;
  }
  // Once steps have run, the start time is worked back from their number, so the paused time is
  // not caught up. With 50 ms steps and index 200 the start becomes ten seconds ago. At step 0
  // there is nothing to work back from, so the start moves by the length of the pause.
  if (m_currentState.TimestepIndex != 0)
    m_startTime = now - SecondsToTicks(GlobalSettings.TimestepMsec / 1000.0 * m_currentState.TimestepIndex);
  else
    m_startTime = m_startTime + (now - m_pauseStartTime);
}

void BattleSimulation::TimestepUpdateOne(const TimestepCallback& callback) {
  // An empty callback is allowed; the replay in ProcessPastOrder passes null.
  if (callback) callback();
  Fixed32 dt = GlobalSettings.TimestepAsFixed32();
  // Read after the callback, so a switch made there already counts in this step.
  if (m_currentState.EnableAIPlayers)
    for (const auto& ai : m_aiPlayers) ai->TimestepUpdate(dt);
  m_battlefield->Update(dt, m_currentState.TimestepIndex);
  // Adding as unsigned makes the counter wrap at its maximum instead of overflowing a signed
  // integer, which is undefined.
  m_currentState.TimestepIndex =
      static_cast<int32_t>(static_cast<uint32_t>(m_currentState.TimestepIndex) + 1u);
}

void BattleSimulation::Update(int32_t tostartOfTimeStep, const TimestepCallback& callback) {
  while (m_currentState.TimestepIndex < tostartOfTimeStep) TimestepUpdateOne(callback);
}

void BattleSimulation::Update(const TimestepCallback& callback, bool strictRealtime) {
  if (m_paused) return;
  double elapsed = static_cast<double>(Now() - m_startTime) / kTicksPerSecond;
  double step = GlobalSettings.TimestepMsec / 1000.0;
  if (!(step > 0.0)) return;  // a zero or negative step length never reaches a target
  // Rounding up makes a step due as soon as its interval begins: 120 ms at 50 ms a step is 2.4, so
  // three steps should have run.
  double targetSteps = std::ceil(elapsed / step);
  // Far beyond any battle's length; keeps the conversion defined.
  targetSteps = std::clamp(targetSteps, -2147483648.0, 2147483647.0);
  auto target = static_cast<int32_t>(targetSteps);
  if (!strictRealtime) {
    double backlog = step * (static_cast<double>(target) - m_currentState.TimestepIndex);
    if (backlog > 1.0) {
      // The start time moves forward by the whole backlog and no step runs in this call. With 50
      // ms steps, target 100 and index 60, the backlog is 2 s, and the next call again finds a
      // target near 60. A backlog of exactly one second is still run in full.
      m_startTime += SecondsToTicks(backlog);
      return;
    }
  }
  Update(target, callback);
}

void BattleSimulation::ExecuteOrder(std::string_view orderDescription, bool leftSide,
                                    bool clearAndSaveState) {
  // Written before the order is carried out, so the line bears the step at which it was given, and
  // orders the processor drops are recorded too, for example "37;True;" followed by the text.
  AppendRecordingLine(Decimal(m_currentState.TimestepIndex) + ";" + (leftSide ? "True" : "False") + ";" +
                      std::string(orderDescription));
  std::string text(orderDescription);
  ExecuteOrderEvent(text, leftSide);
  m_orderProcessor->ExecuteOrder(orderDescription, leftSide);
  if (clearAndSaveState) {
    // A replay runs steps but does not repeat earlier orders, so rolling back to a state from
    // before this order would lose it. The state saved now, with the order in effect, becomes the
    // earliest point of return.
    m_savedStates.clear();
    SaveState();
  }
}

TimelineInfo BattleSimulation::GetTimelineInfo() const {
  TimelineInfo info;
  info.State = m_currentState;
  info.RandomNextIndex = Random.NextIndex();
  info.BattlefieldInfo = m_battlefield->GetTimelineInfo();
  return info;
}

void BattleSimulation::SaveState() {
  m_savedStates.push_back(GetTimelineInfo());
}

void BattleSimulation::SetState(const TimelineInfo& info) {
  m_currentState = info.State;
  // The random position goes back too, so that replayed steps draw from the same place in the
  // sequence.
  Random.NextIndex(info.RandomNextIndex);
  m_battlefield->SetTimelineInfo(info.BattlefieldInfo);
}

bool BattleSimulation::ProcessPastOrder(const BattleOrder& order) {
  // Without a saved state at or before the order's step the order cannot be
  // replayed; the stack is left as it is for the caller to recover.
  bool replayable = std::any_of(m_savedStates.begin(), m_savedStates.end(), [&](const TimelineInfo& s) {
    return s.State.TimestepIndex <= order.TimeStamp;
  });
  if (!replayable) return false;

  int32_t returnPoint = m_currentState.TimestepIndex;
  for (;;) {
    // States newer than the order are thrown away, since they hold a course of battle without it.
    // With states at 10, 20 and 30, an order for 25 and the present at 40, the state at 30 is
    // dropped, 20 is restored, five steps run, the order acts and fifteen more steps return to 40.
    // The check above ensures that the stack does not run empty.
    TimelineInfo saved = std::move(m_savedStates.back());
    m_savedStates.pop_back();
    if (saved.State.TimestepIndex <= order.TimeStamp) {
      SetState(saved);
      break;
    }
  }
  Update(order.TimeStamp, nullptr);
  ExecuteOrder(order.Description, order.LeftSide, true);
  Update(returnPoint, nullptr);
  return true;
}

void BattleSimulation::OnConsumablesChosen() {
  AppendRecordingLine(
      "Consumable;" + engine::EnumNames<ConsumableType>::to_string(m_battlefield->LeftArmy->Consumable()) +
      ";" + engine::EnumNames<ConsumableType>::to_string(m_battlefield->RightArmy->Consumable()));
}

const MilitaryConfig* BattleSimulation::GetMilitaryConfig(bool leftSide) const {
  return leftSide ? m_leftMilitaryConfig.get() : m_rightMilitaryConfig.get();
}

void BattleSimulation::CreateAIPlayer(SideType side) {
  ArmyModel& army = m_battlefield->GetArmy(side == SideType::Left);
  m_aiPlayers.push_back(AIPlayer::CreateAIPlayer(army, *this));
}

uint64_t BattleSimulation::StateHash() const {
  // Hashes a freshly taken snapshot, so each call costs as much as saving a state.
  StateHasher h;
  GetTimelineInfo().HashInto(h);
  return h.Digest();
}

const BattleAnimGroup& BattleSimulation::GetSoldierAnimations(const UnitModel& unitModel) {
  // The key is the unit type alone: the first unit asked about supplies the six groups, and later
  // units of that type receive the same set even if their groups differ.
  auto it = m_soldierAnimations.find(unitModel.Type);
  if (it == m_soldierAnimations.end())
    it = m_soldierAnimations
             .emplace(unitModel.Type,
                      AnimationSettings.BuildUnitActions({unitModel.AttackGroupType, unitModel.DefendGroupType,
                                                          unitModel.LocomoGroupType, unitModel.MeleeLocomoGroupType,
                                                          unitModel.RangedGroupType, unitModel.FleeGroupType}))
             .first;
  return it->second;
}

std::string BattleSimulation::ToString() const {
  return Decimal(m_currentState.TimestepIndex) + " " + (m_currentState.EnableAIPlayers ? "t" : "f");
}

}  // namespace VozazaradAderaz
