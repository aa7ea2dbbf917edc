#pragma once
// The phases of a battle scene. The scene controller runs one phase at a
// time and hands it the frame step, the touches and every battle-server
// message type it does not handle itself. A phase counts its own time down
// and, when it has run out, asks the controller for the next phase.
//
// Connecting waits for the battle setup and the start of the consumables
// choice; consumables lets the player buy one battle support and waits for
// the server to start the fight; battle steps the simulation (a duel in step
// with the server, rolling back for late orders); victory sends a mission's
// outcome and waits for its acknowledgement before the way back to the realm.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "battle/client/BattleMessageTypes.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "battle/sim/BattleSimulation.h"
#include "tuning/ArmyExperience.h"
#include "tuning/ConsumableType.h"

class TextReader;

namespace engine {
class SceneObject;
}

namespace ZarizadirEzoder {

class BattleContextualAdvice;
class BattleOrderInput;
class BattleOrderPanels;
class BattlePanelManager;
class ButtonsBattlePanel;
class ClientBattle;
class ClientBattleBattlePhase;
class ClientBattleConnectingPhase;
class ConsumablesBattlePanel;
class ITroopView;
class PowerInfoBattlePanel;
class StatisticsBattlePanel;
class UnitActionsBattlePanel;
class UnitInfoBattlePanel;

class ClientBattlePhase {
 public:
  ClientBattlePhase(ClientBattle& clientBattle, BattlePanelManager& panelManager, float duration)
      : m_clientBattle(clientBattle), m_panelManager(panelManager), m_timeLeft(duration) {}
  virtual ~ClientBattlePhase() = default;
  ClientBattlePhase(const ClientBattlePhase&) = delete;
  ClientBattlePhase& operator=(const ClientBattlePhase&) = delete;

  // Counts the real time down; at 0 or less (every frame from then on) the
  // phase's duration has ended.
  virtual void Update(float deltaRealtime, float deltaGameTime);
  virtual void Destroy() {}
  virtual void OnFingerUp(engine::Vector2 position) {}
  virtual void OnFingerDown() {}
  virtual void OnSurrenderPanelAction(bool surrendered) {}
  // Reads the payload of one message type from the reader; false when the
  // phase does not handle the type.
  virtual bool ProcessServerMessage(BattleServerMessageType type, TextReader& reader) = 0;
  virtual void OnPhaseDurationEnded();
  virtual void OnZoomButtonClicked() {}
  // What this phase is: the connecting phase or the fight; none for another phase.
  virtual ClientBattleConnectingPhase* AsConnecting() { return nullptr; }
  virtual const ClientBattleConnectingPhase* AsConnecting() const { return nullptr; }
  virtual ClientBattleBattlePhase* AsBattle() { return nullptr; }
  virtual const ClientBattleBattlePhase* AsBattle() const { return nullptr; }

  float TimeLeft() const { return m_timeLeft; }
  void SetTimeLeft(float seconds) { m_timeLeft = seconds; }

 protected:
  ClientBattle& m_clientBattle;
  BattlePanelManager& m_panelManager;
  float m_timeLeft;
};

// Waits for the battle setup and then for the start of the consumables choice.
class ClientBattleConnectingPhase : public ClientBattlePhase {
 public:
  // Seconds after the setup until a duellist is told that the opponent is awaited.
  static constexpr float PvPWaitMessageDelay = 2;
  using ClientBattlePhase::ClientBattlePhase;
  void Update(float deltaRealtime, float deltaGameTime) override;
  bool ProcessServerMessage(BattleServerMessageType type, TextReader& reader) override;
  ClientBattleConnectingPhase* AsConnecting() override { return this; }
  const ClientBattleConnectingPhase* AsConnecting() const override { return this; }
  // The consumables time the server gave, -1 before it did.
  int32_t ConsumablesDuration() const { return m_consumablesDuration; }
  // The battle setup arrived.
  bool Connected() const { return m_connected; }

 protected:
  int32_t m_consumablesDuration = -1;
  bool m_connected = false;
  float m_timeToPvPWaitMessage = 0;
};

// The consumables choice; ends only when the server starts the fight.
class ClientBattleConsumablesPhase : public ClientBattlePhase {
 public:
  ClientBattleConsumablesPhase(ClientBattle& clientBattle, BattlePanelManager& panelManager, float duration,
                               int32_t goldAmount, int32_t braceletAmount, bool showConsumablesPanel);
  void Update(float deltaRealtime, float deltaGameTime) override;
  // Escape: closes the open panel, else says the player is ready.
  void Advance();
  bool ProcessServerMessage(BattleServerMessageType type, TextReader& reader) override;
  // Closes the panel; the fight starts only after StartBattle.
  void OnPhaseDurationEnded() override;
  // The player is ready: ConsumablesEnd, once.
  void OnZoomButtonClicked() override;

  ConsumablesBattlePanel* Panel() const { return m_consumablesPanel; }
  bool SentConsumableChosenMessage() const { return m_sentConsumableChosenMessage; }
  bool SentConsumablesEndMessage() const { return m_sentConsumablesEndMessage; }

 protected:
  ConsumablesBattlePanel* m_consumablesPanel = nullptr;
  bool m_sentConsumableChosenMessage = false;
  bool m_sentConsumablesEndMessage = false;
  bool m_allowEndState = false;
};

// The fight; leaves the outcome for the victory phase.
class ClientBattleBattlePhase : public ClientBattlePhase {
 public:
  ClientBattleBattlePhase(ClientBattle& clientBattle, BattlePanelManager& panelManager, float duration);
  ~ClientBattleBattlePhase() override;
  void Update(float deltaRealtime, float deltaGameTime) override;
  // Leaves the panels' events.
  void Destroy() override;
  // Touches command the local army (see BattleOrderInput).
  void OnFingerDown() override;
  void OnFingerUp(engine::Vector2 position) override;
  void OnZoomButtonClicked() override;
  ClientBattleBattlePhase* AsBattle() override { return this; }
  const ClientBattleBattlePhase* AsBattle() const override { return this; }
  // The command input; none while the battle is not drawn.
  BattleOrderInput* Orders() const { return m_orders.get(); }
  void OnSurrenderPanelAction(bool surrendered) override;
  bool ProcessServerMessage(BattleServerMessageType type, TextReader& reader) override;
  void OnPhaseDurationEnded() override;
  // A button click of the battle interface: ButtonClickedEvent with the
  // button's click id.
  virtual void OnButtonClicked(engine::SceneObject& button);

  // ---- what the tutorial and the panels share with the orders code
  // Any troop may be tapped.
  static constexpr int32_t AnyTroopClickable = 9999;
  // 9999: any troop reacts to taps; -1: none; else only that troop's id.
  int32_t ClickableTroopID = AnyTroopClickable;
  engine::Event<int32_t> ButtonClickedEvent;
  engine::Event<ITroopView*> TroopClickedEvent;
  // The order input's selected troop, or null.
  ITroopView* SelectedTroop() const;
  void ClearSelection();
  // The phase's panels; null when the scene has no such node or no view.
  ButtonsBattlePanel* ButtonsPanel() const { return m_buttonsPanel; }
  UnitActionsBattlePanel* UnitActionsPanel() const { return m_unitActionsPanel; }
  UnitInfoBattlePanel* UnitInfoPanel() const { return m_unitInfoPanel; }
  PowerInfoBattlePanel* PowerInfoPanel() const { return m_powerInfoPanel; }

  // ---- the duel's time line
  // A stamped order from the server: queued for its step, or (for a step
  // already computed) carried out by rolling back and replaying.
  void ProcessBattleOrder(const VozazaradAderaz::BattleOrder& order);
  // Computes forward to the server's step at once; nothing when not behind.
  void SyncSimulationToServer(int32_t timestepIndexFromServer);
  // The duel's per-step callback: the orders due at this step, then the
  // periodic saved state.
  void OnPvPSimulationTimestep();
  // The fight is over: the ending delay starts, no order waits any more.
  void FinishBattlePhase();

  int32_t PvEVictoryTimestep() const { return m_pveVictoryTimestep; }
  int32_t WinningClientID() const { return m_winningClientID; }
  int32_t SurrenderClientID() const { return m_surrenderClientID; }
  bool SendPvEOutcomeMessage() const { return m_sendPvEOutcomeMessage; }
  const std::shared_ptr<ArmyExperience>& Experience() const { return m_experience; }
  const std::deque<VozazaradAderaz::BattleOrder>& StoredFutureOrders() const { return m_storedFutureOrders; }
  bool TimeLineJumpOccurred() const { return m_timeLineJumpOccurred; }
  float StartVictoryDelay() const { return m_startVictoryDelay; }
  // Late orders that could not be replayed (older than every saved state).
  int32_t LostLateOrders() const { return m_lostLateOrders; }
  // The clipped-order and surrender advice of missions.
  BattleContextualAdvice* ContextualAdvice() const { return m_contextualAdvice.get(); }

  // Seconds from the end of the fight to the end of the phase.
  static constexpr float VictoryDelay = 5;
  // The outcome panel shows when this much of the delay is left.
  static constexpr float OutcomeShowTime = 2;

 protected:
  void TiredMessage();
  // Tells the step observer of a rolled-back order and of the steps the
  // rollback computed again, up to the step the battle had reached.
  void ReportReplayedSteps(const VozazaradAderaz::BattleOrder& order, int32_t reached);
  // The pip icons over the soldiers go dark for the outcome.
  void DisableSoldierEffectIcons();

  VozazaradAderaz::BattleSimulation* m_simulation = nullptr;
  int32_t m_pveVictoryTimestep = -1;
  int32_t m_winningClientID = -1;
  int32_t m_surrenderClientID = -1;
  bool m_sendPvEOutcomeMessage = false;
  std::shared_ptr<ArmyExperience> m_experience;
  int32_t m_lastStoredStateTimestamp = -1;
  float m_startVictoryDelay = 0;
  bool m_timeLineJumpOccurred = false;
  // Orders for steps not computed yet, by rising stamp (equal stamps in
  // arrival order).
  std::deque<VozazaradAderaz::BattleOrder> m_storedFutureOrders;
  int32_t m_timeTired = 0;
  int32_t m_lostLateOrders = 0;
  // What the order input reads of the panels below (it outlives the input).
  std::unique_ptr<BattleOrderPanels> m_orderPanels;
  std::unique_ptr<BattleOrderInput> m_orders;
  std::unique_ptr<BattleContextualAdvice> m_contextualAdvice;
  // The panels outlive the phase: its listeners leave them in Destroy.
  int m_buttonsClickToken = 0, m_unitActionsToken = 0, m_unitInfoToken = 0;
  ButtonsBattlePanel* m_buttonsPanel = nullptr;
  UnitActionsBattlePanel* m_unitActionsPanel = nullptr;
  UnitInfoBattlePanel* m_unitInfoPanel = nullptr;
  PowerInfoBattlePanel* m_powerInfoPanel = nullptr;

 private:
  // The panels of the fight, made from the scene's nodes over the local
  // army's view.
  void CreatePanels();
  // The panels' clicks become the order input's interactions, and the order
  // input reads the panels' selection and steps them.
  void ConnectOrdersToPanels();
  // The buttons panel's recharge of every power and artillery piece.
  void UpdateRecharges();
};

// The outcome, then the way back to the realm; 30 s at most.
class ClientBattleVictoryPhase : public ClientBattlePhase {
 public:
  static constexpr float Duration = 30;
  // Seconds from an experience record to the statistics.
  static constexpr float StatsDelay = 2;
  ClientBattleVictoryPhase(ClientBattle& clientBattle, BattlePanelManager& panelManager, int32_t pveVictoryTimeStep,
                           int32_t winningClientID, int32_t surrenderClientID, bool sendPvEOutcomeMessage,
                           std::shared_ptr<ArmyExperience> experience);
  void ApplyVictory(int32_t winningClientID, int32_t surrenderClientID, std::shared_ptr<ArmyExperience> experience,
                    bool fromServer);
  void Update(float deltaRealtime, float deltaGameTime) override;
  bool ProcessServerMessage(BattleServerMessageType type, TextReader& reader) override;
  void OnPhaseDurationEnded() override;
  void OnStatPanelCloseButtonClicked();

  // The outcome the fight left.
  int32_t PveVictoryTimeStep() const { return m_pveVictoryTimeStep; }
  int32_t WinningClientID() const { return m_winningClientID; }
  int32_t SurrenderClientID() const { return m_surrenderClientID; }
  bool SendPvEOutcomeMessage() const { return m_sendPvEOutcomeMessage; }
  const std::shared_ptr<ArmyExperience>& Experience() const { return m_experience; }
  // The outcome line was queued / its message acknowledged by the server.
  bool SentOutcomeMessage() const { return m_sentOutcomeMessage; }
  bool OutcomeAcknowledged() const { return m_outcomeAcknowledged; }
  // The experience report; null when the scene has no "StatisticsPanel".
  StatisticsBattlePanel* StatsPanel() const { return m_statsPanel; }
  bool ClosedStatsPanel() const { return m_closedStatsPanel; }

 protected:
  StatisticsBattlePanel* m_statsPanel = nullptr;
  int32_t m_pveVictoryTimeStep;
  int32_t m_winningClientID;
  int32_t m_surrenderClientID;
  bool m_sendPvEOutcomeMessage;
  std::shared_ptr<ArmyExperience> m_experience;
  bool m_sentOutcomeMessage = false;
  bool m_outcomeAcknowledged = false;
  bool m_closedStatsPanel = false;
  float m_delayToShowStats = -1;
  bool m_localClientSurrender = false;
  bool m_localClientWon = false;
  bool m_someoneSurrendered = false;
  bool m_reportedOutcomeFailure = false;
};

}  // namespace ZarizadirEzoder
