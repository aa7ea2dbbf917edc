#pragma once
// The realm scene's controller. It connects to the realm server with the
// Connect order, reads the server's replies into the client realm (the
// layout creates the grids and the client realm state; the tuning message
// fills the tuning tables; state streams go to the state), keeps the session
// alive with pings, forgives one server error right after the application
// regains focus, and tells the server once that the client has its realm.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "quests/PortraitConfig.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmTuning.h"
#include "realm/client/RealmClientOrderType.h"
#include "realm/client/RealmServerMessageType.h"
#include "realm/model/RealmModeType.h"
#include "realm/model/RegionGrid.h"
#include "shell/ClientComponent.h"
#include "tuning/BattlefieldType.h"
#include "tuning/CrestConfig.h"

class MilitaryConfig;
class TextReader;

namespace VorudizovEdade {
class HexGrid;
}

namespace ZarizadirEzoder {

class ClientRealmState;

// The realm's rectangle of regions as the layout message gives it: one
// closed region per position, row by row.
class ClientRealmRegionGrid final : public VorudizovEdade::RegionGrid {
 public:
  ClientRealmRegionGrid(int32_t regionCellCountX, int32_t regionCellCountY, int32_t regionCountX,
                        int32_t regionCountY);
};

class ClientRealm : public ClientComponent {
 public:
  static constexpr int32_t PingInterval = 300;
  static constexpr int32_t IgnoreServerConnectionErrorTimeout = 2;
  static constexpr size_t MaxPingHistoryLength = 10;

  ClientRealm();
  ~ClientRealm() override;

  // ---- overrides of the controller base
  void GlobalOnButtonClicked(engine::SceneObject* button) override;
  void OnApplicationFocus(bool focus) override;
  bool IsConnectedToServer() const override { return m_clientRealmState != nullptr; }
  void Destroy() override;
  void Initialise() override;
  // Reads one reply; true when it held the realm layout.
  bool ProcessServerMessage(const std::string& message) override;
  using ClientComponent::ProcessServerMessage;
  void FrameStepUpdate(float deltaRealtime, float addedTime) override;
  void InitialiseUI() override;
  ControllerKind Kind() const override { return ControllerKind::Realm; }

  // ---- connection
  // Drops the pooled connection to the realm server and sends Connect.
  void StartConnectToRealmServer();
  // The Connect order line.
  static std::string ConnectLine();
  // The device name with every character other than ASCII letters, digits,
  // "(", ")", "-" and blank removed.
  static std::string SanitiseDeviceName(std::string_view name);
  // The order line of the type's name alone; answers its message number.
  int SendClientMessage(VorudizovEdade::RealmClientOrderType type,
                        AckSendReceive::SendCompleteCallback sendCompleteCallback = {});
  using ClientComponent::SendClientMessage;
  bool ConnectedToServer() const;

  // ---- upkeep
  void SendKeepalive();
  void SendServerPing();
  float AveragePingTime() const;
  float LastPingTime = 0;
  double LastPingSendTime = 0;
  const std::list<double>& PingTimeHistory() const { return m_pingTimeHistory; }
  void OnProcessServerMessageError(const std::string& message);
  // Seconds since 1970-01-01 UTC with fractions, from the realm hooks' clock.
  static double Now();

  // ---- battle hand-over
  void StartPvPBattle(const std::string& battleServerAddress, const std::string& opponentName,
                      const PortraitConfig* opponentPortrait, const MilitaryConfig* opponentArmy,
                      const std::string& encryptedRealmInfo, int32_t randomMapNumber);

  // ---- what the layout made
  ClientRealmState* RealmState() const { return m_clientRealmState.get(); }
  VorudizovEdade::HexGrid* Grid() const { return m_clientHexGrid.get(); }
  VorudizovEdade::RegionGrid* RegionGrid() const { return m_regionGrid.get(); }
  const ClientRealmTuning& Tuning() const { return m_tuning; }
  RealmModeType RealmMode() const { return m_realmMode; }
  CurrencyType Currency() const { return m_currency; }
  bool UnlockContent = false;
  bool ReloadRealm = false;
  bool TryReconnectRealm = false;
  static inline PortraitConfig AvatarPortraitConfig;
  static inline CrestConfig AvatarCrestConfig;
  static inline bool IsRegistered = false;
  // ConnectCompleted has been sent in this scene.
  bool ConnectCompletedSent() const { return m_connectCompletedSent; }
  bool ServerMessageError() const { return m_serverMessageError; }
  BattlefieldType BattlefieldToLoad() const { return m_battlefieldToLoad; }

 private:
  class SceneServices;

  // Bodies of the three realm messages.
  void DeserializeClientRealm(TextReader& reader);
  void DeserializeClientRealmState(TextReader& reader);
  void CreateRealm(RealmModeType realmMode, int32_t cellCountX, int32_t cellCountY);
  // Reads one message body of a type other than the layout.
  void ProcessMessage(VorudizovEdade::RealmServerMessageType type, TextReader& reader);
  // Sends ConnectCompleted once the layout and a first state are both read.
  void TrySendConnectCompleted();
  void OnPingCompleted();

  std::unique_ptr<ClientRealmServices> m_services;
  ClientRealmTuning m_tuning;
  std::unique_ptr<VorudizovEdade::RegionGrid> m_regionGrid;
  std::unique_ptr<VorudizovEdade::HexGrid> m_clientHexGrid;
  std::unique_ptr<ClientRealmState> m_clientRealmState;
  RealmModeType m_realmMode = RealmModeType::Normal;
  CurrencyType m_currency = CurrencyType::None;
  std::list<double> m_pingTimeHistory;
  bool m_requestingBattleServerAddress = false;
  BattlefieldType m_battlefieldToLoad = BattlefieldType::None;
  bool m_serverMessageError = false;
  bool m_battleIsPVP = false;
  bool m_checkConnectionStatus = false;
  int32_t m_ignoreServerConnectionErrorTimestamp = 0;
  bool m_firstPanelSetup = true;
  // The layout and a first realm state have been read; ConnectCompleted
  // follows in the frame in which both hold, once.
  bool m_layoutRead = false;
  bool m_firstStateRead = false;
  bool m_connectCompletedSent = false;
  // A reply named a new realm server: the scene reloads after the frame's
  // replies, never while one is being read.
  bool m_gotoRealmAfterReplies = false;
};

}  // namespace ZarizadirEzoder
