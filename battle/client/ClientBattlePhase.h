#pragma once
// The phases of a battle scene. The scene controller runs one phase at a
// time and hands it the frame step, the touches and every battle-server
// message type it does not handle itself. A phase counts its own time down
// and, when it has run out, asks the controller for the next phase.
//
// The four phases here carry what the controller reads from them when a
// phase ends (whether the setup arrived, the consumables time, the outcome
// of the fight). Reading the setup, the consumables choice, the fight's
// stepping and the victory staging are not part of these phases yet: until
// they are, no phase handles a server message type, so the controller drops
// the rest of any message that reaches one.
#include <cstdint>
#include <memory>

#include "battle/client/BattleMessageTypes.h"
#include "engine/core/math.h"
#include "tuning/ArmyExperience.h"

class TextReader;

namespace engine {
class SceneObject;
}

namespace ZarizadirEzoder {

class BattlePanelManager;
class ClientBattle;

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
  using ClientBattlePhase::ClientBattlePhase;
  bool ProcessServerMessage(BattleServerMessageType type, TextReader& reader) override { return false; }
  // The consumables time the server gave, -1 before it did.
  int32_t ConsumablesDuration() const { return m_consumablesDuration; }
  // The battle setup arrived.
  bool Connected() const { return m_connected; }

 protected:
  int32_t m_consumablesDuration = -1;
  bool m_connected = false;
};

// The consumables choice; ends only when the server starts the fight.
class ClientBattleConsumablesPhase : public ClientBattlePhase {
 public:
  ClientBattleConsumablesPhase(ClientBattle& clientBattle, BattlePanelManager& panelManager, float duration,
                               int32_t goldAmount, int32_t braceletAmount, bool showConsumablesPanel)
      : ClientBattlePhase(clientBattle, panelManager, duration) {}
  bool ProcessServerMessage(BattleServerMessageType type, TextReader& reader) override { return false; }
  // Running out of time does not end the phase.
  void OnPhaseDurationEnded() override {}
};

// The fight; leaves the outcome for the victory phase.
class ClientBattleBattlePhase : public ClientBattlePhase {
 public:
  using ClientBattlePhase::ClientBattlePhase;
  bool ProcessServerMessage(BattleServerMessageType type, TextReader& reader) override { return false; }
  // A button click of the battle interface, with the button's click id.
  virtual void OnButtonClicked(engine::SceneObject& button) {}

  int32_t PvEVictoryTimestep() const { return m_pveVictoryTimestep; }
  int32_t WinningClientID() const { return m_winningClientID; }
  int32_t SurrenderClientID() const { return m_surrenderClientID; }
  bool SendPvEOutcomeMessage() const { return m_sendPvEOutcomeMessage; }
  const std::shared_ptr<ArmyExperience>& Experience() const { return m_experience; }

 protected:
  int32_t m_pveVictoryTimestep = -1;
  int32_t m_winningClientID = -1;
  int32_t m_surrenderClientID = -1;
  bool m_sendPvEOutcomeMessage = false;
  std::shared_ptr<ArmyExperience> m_experience;
};

// The outcome, then the way back to the realm; 30 s at most.
class ClientBattleVictoryPhase : public ClientBattlePhase {
 public:
  static constexpr float Duration = 30;
  ClientBattleVictoryPhase(ClientBattle& clientBattle, BattlePanelManager& panelManager, int32_t pveVictoryTimeStep,
                           int32_t winningClientID, int32_t surrenderClientID, bool sendPvEOutcomeMessage,
                           std::shared_ptr<ArmyExperience> experience)
      : ClientBattlePhase(clientBattle, panelManager, Duration),
        m_pveVictoryTimeStep(pveVictoryTimeStep),
        m_winningClientID(winningClientID),
        m_surrenderClientID(surrenderClientID),
        m_sendPvEOutcomeMessage(sendPvEOutcomeMessage),
        m_experience(std::move(experience)) {}
  bool ProcessServerMessage(BattleServerMessageType type, TextReader& reader) override { return false; }

  // The outcome the fight left.
  int32_t PveVictoryTimeStep() const { return m_pveVictoryTimeStep; }
  int32_t WinningClientID() const { return m_winningClientID; }
  int32_t SurrenderClientID() const { return m_surrenderClientID; }
  bool SendPvEOutcomeMessage() const { return m_sendPvEOutcomeMessage; }
  const std::shared_ptr<ArmyExperience>& Experience() const { return m_experience; }

 protected:
  int32_t m_pveVictoryTimeStep;
  int32_t m_winningClientID;
  int32_t m_surrenderClientID;
  bool m_sendPvEOutcomeMessage;
  std::shared_ptr<ArmyExperience> m_experience;
};

}  // namespace ZarizadirEzoder
