#pragma once
// The root of one battle's model. Built from the seed, the battle setups and
// the two armies' configurations, it advances the battle in fixed steps,
// executes the players' orders between steps, keeps saved states and rolls
// back to replay an order that arrives for a step already passed. The client
// and the server run the same model, so the order of the work inside a step,
// the step length and the contents of a saved state decide whether both
// sides compute the same battle.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/sim/AIPlayer.h"
#include "battle/sim/BattleAnimSetup.h"
#include "battle/sim/BattleOrderProcessor.h"
#include "battle/sim/BattleSimulationAISetup.h"
#include "battle/sim/BattleSimulationChargeSetup.h"
#include "battle/sim/BattleSimulationGlobalSetup.h"
#include "battle/sim/BattleSimulationRangeSetup.h"
#include "battle/sim/BattleTypes.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/RandomSequence.h"
#include "battle/sim/StateHash.h"
#include "engine/core/event.h"

class BattleSystemSetup;
class MilitaryConfig;

namespace VozazaradAderaz {

// The simulation's own saved part.
struct SimulationState {
  int32_t TimestepIndex = 0;  // steps done; also the index of the next step
  bool EnableAIPlayers = true;
  void HashInto(StateHasher& h) const {
    h.Add(TimestepIndex);
    h.Add(EnableAIPlayers);
  }
};

// One saved state of the whole battle.
class TimelineInfo {
 public:
  SimulationState State;
  int32_t RandomNextIndex = 0;
  BattlefieldModel::TimelineInfo BattlefieldInfo;
  void HashInto(StateHasher& h) const {
    State.HashInto(h);
    h.Add(RandomNextIndex);
    BattlefieldInfo.HashInto(h);
  }
};

// An order stamped with the step it belongs to.
struct BattleOrder {
  bool LeftSide = true;
  int32_t TimeStamp = 0;
  std::string Description;
};

class BattleSimulation {
 public:
  using TimestepCallback = std::function<void()>;
  using ExecuteOrderCallback = std::function<void(const std::string& orderDescription, bool leftSide)>;

  // debug and playerName are accepted for the callers' sake and not used.
  BattleSimulation(bool debug, int32_t randomSeed, const BattleSimulationGlobalSetup& globalSettings,
                   const BattleSimulationChargeSetup& chargeSettings,
                   const BattleSimulationRangeSetup& rangeSettings, const BattleSimulationAISetup& aiSettings,
                   std::shared_ptr<const BattleSystemSetup> battleSystemSettings,
                   const BattleAnimSetup& animationSettings, std::string_view leftMilitaryConfigSerialized,
                   std::string_view rightMilitaryConfigSerialized, BattleTriggerSender* battleTriggerSender,
                   bool isTutorial, int32_t playerID, std::string_view playerName, bool isPVP);
  ~BattleSimulation();
  BattleSimulation(const BattleSimulation&) = delete;
  BattleSimulation& operator=(const BattleSimulation&) = delete;

  // Raised for every executed order (text, left side) before it takes effect.
  engine::Event<const std::string&, bool> ExecuteOrderEvent;
  BattleSimulationGlobalSetup GlobalSettings;
  BattleSimulationAISetup AISettings;
  BattleSimulationChargeSetup ChargeSettings;
  BattleSimulationRangeSetup RangeSettings;
  BattleAnimSetup AnimationSettings;
  std::shared_ptr<const BattleSystemSetup> BattleSystemSettings;  // may be null
  int32_t RandomSeed;
  RandomSequence Random;
  BattleTriggerSender* MetricsTriggerSender;  // none on the client
  bool IsTutorial;
  std::string UniqueId;

  int32_t TimestepIndex() const { return m_currentState.TimestepIndex; }
  bool EnableAIPlayers() const { return m_currentState.EnableAIPlayers; }
  void EnableAIPlayers(bool value) { m_currentState.EnableAIPlayers = value; }
  bool Paused() const { return m_paused; }
  void Paused(bool value);
  BattlefieldModel& Battlefield() { return *m_battlefield; }
  const BattlefieldModel& Battlefield() const { return *m_battlefield; }

  // One step: the callback, the AI players, the battlefield, then the index.
  void TimestepUpdateOne(const TimestepCallback& callback);
  // Steps until TimestepIndex equals the given step; nothing when already there or beyond.
  void Update(int32_t tostartOfTimeStep, const TimestepCallback& callback);
  // The wall-clock driven step. Strict mode catches up on every lost step;
  // otherwise a backlog of more than a second is skipped.
  void Update(const TimestepCallback& callback, bool strictRealtime);

  void ExecuteOrder(std::string_view orderDescription, bool leftSide, bool clearAndSaveState);
  void SaveState();
  // Rolls back to the newest saved state at or before the order's step,
  // replays to it, executes the order (leaving one saved state there) and
  // replays back to the present. When no saved state lies at or before the
  // order's step the order cannot be replayed: nothing changes and the result
  // is false, for the battle client to resynchronise.
  [[nodiscard]] bool ProcessPastOrder(const BattleOrder& order);

  void OnConsumablesChosen();
  const std::string& GetInputRecording() const { return m_serverInputRecording; }
  const MilitaryConfig* GetMilitaryConfig(bool leftSide) const;

  void CreateAIPlayer(SideType side);
  void DestroyAllAIPlayers() { m_aiPlayers.clear(); }
  bool IsSideAIControlled(SideType side) const { return GetAIPlayer(side) != nullptr; }
  AIPlayer* GetAIPlayer(SideType side) const;

  // The saved states, oldest first (the newest is on top of the stack).
  const std::vector<TimelineInfo>& SavedStates() const { return m_savedStates; }
  // A digest of everything a saved state holds, taken from the current state.
  uint64_t StateHash() const;
  TimelineInfo GetTimelineInfo() const;
  // Writes a saved state back; one saved state can be restored any number of times.
  void SetState(const TimelineInfo& info);

  void Destroy() {}
  std::string ToString() const;

  // The soldiers' animation set of a unit's type, built from its six
  // animation groups on the first request and kept for the battle.
  const BattleAnimGroup& GetSoldierAnimations(const UnitModel& unitModel);

 private:
  void AppendRecordingLine(std::string_view line);

  std::unique_ptr<MilitaryConfig> m_leftMilitaryConfig;
  std::unique_ptr<MilitaryConfig> m_rightMilitaryConfig;
  std::vector<TimelineInfo> m_savedStates;
  std::vector<std::unique_ptr<AIPlayer>> m_aiPlayers;
  std::map<UnitType, BattleAnimGroup> m_soldierAnimations;  // node-based: references stay valid
  std::unique_ptr<BattlefieldModel> m_battlefield;
  std::unique_ptr<BattleOrderProcessor> m_orderProcessor;
  int64_t m_startTime = 0;       // wall ticks (100 ns) of step 0
  int64_t m_pauseStartTime = 0;  // wall ticks when the current pause began
  bool m_paused = false;
  SimulationState m_currentState;
  std::string m_serverInputRecording;
};

}  // namespace VozazaradAderaz
