#include "realm/client/ClientRealm.h"

#include <chrono>
#include <cmath>
#include <numeric>

#include "engine/core/log.h"
#include "net/WebRequest.h"
#include "realm/client/ClientRealmHooks.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/HexGrid.h"
#include "shell/Client.h"
#include "shell/ClientHooks.h"

namespace ZarizadirEzoder {

namespace {
template <engine::NamedEnum E>
std::string Name(E value) {
  return engine::EnumNames<E>::to_string(value);
}
}  // namespace

// ---- hooks ----------------------------------------------------------------------

namespace {
void SetDefaultHooks(ClientRealmHooks& hooks) {
  hooks = ClientRealmHooks{};
  hooks.IsConnected = [](const std::string& url) { return WebRequest::IsConnected(url); };
  hooks.Disconnect = [](const std::string& hostAndPort) { WebRequest::Disconnect(hostAndPort); };
  hooks.Now = [] {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
}
}  // namespace

ClientRealmHooks& ClientRealmHooks::Get() {
  static ClientRealmHooks hooks = [] {
    ClientRealmHooks h;
    SetDefaultHooks(h);
    return h;
  }();
  return hooks;
}

void ClientRealmHooks::Reset() { SetDefaultHooks(Get()); }

// ---- what the realm state asks of the scene ---------------------------------------

class ClientRealm::SceneServices final : public ClientRealmServices {
 public:
  explicit SceneServices(ClientRealm& realm) : m_realm(realm) {}
  void SendClientMessage(const std::string& line) override { m_realm.SendClientMessage(line); }
  float TimeSinceConnect() const override { return ClientComponent::TimeSinceConnect(); }
  const ClientRealmTuning* Tuning() const override { return &m_realm.m_tuning; }
  bool UnlockContent() const override { return m_realm.UnlockContent; }
  void SetIsRegistered(bool registered) override { ClientRealm::IsRegistered = registered; }
  void SetShopCurrency(CurrencyType currency) override { m_realm.m_currency = currency; }
  bool HasBlockingPendingOrder() const override { return m_realm.HasBlockingPendingMessage(); }

 private:
  ClientRealm& m_realm;
};

ClientRealmRegionGrid::ClientRealmRegionGrid(int32_t regionCellCountX, int32_t regionCellCountY,
                                             int32_t regionCountX, int32_t regionCountY)
    : RegionGrid(regionCellCountX, regionCellCountY, regionCountX, regionCountY) {
  for (int32_t y = 0; y < regionCountY; ++y)
    for (int32_t x = 0; x < regionCountX; ++x) AddRegion(std::make_unique<VorudizovEdade::Region>(x, y, false));
  DetermineNeighbours();
}

// ---- construction and the controller's entry points --------------------------------

ClientRealm::ClientRealm() : m_services(std::make_unique<SceneServices>(*this)) {}

ClientRealm::~ClientRealm() = default;

void ClientRealm::GlobalOnButtonClicked(engine::SceneObject* /*button*/) {
  // The realm interface's click handling arrives with the interface; a click
  // still counts as activity for the keep-alive.
  SendKeepalive();
}

void ClientRealm::OnApplicationFocus(bool focus) {
  ClientComponent::OnApplicationFocus(focus);
  if (!focus) return;
  m_ignoreServerConnectionErrorTimestamp =
      static_cast<int32_t>(std::floor(Now())) + IgnoreServerConnectionErrorTimeout;
  m_checkConnectionStatus = true;
}

void ClientRealm::Destroy() {
  // The state holds pointers into the grid, and the grid into the region
  // grid: they go in that order.
  m_clientRealmState.reset();
  m_clientHexGrid.reset();
  m_regionGrid.reset();
  ClientComponent::Destroy();
}

void ClientRealm::InitialiseUI() {
  LastPingSendTime = Now();
  ClientComponent::InitialiseUI();
}

void ClientRealm::Initialise() {
  ClientComponent::Initialise(Client::ClientSettings()->RealmBoxAddress);
  StartConnectToRealmServer();
}

// ---- connection -----------------------------------------------------------------------

std::string ClientRealm::SanitiseDeviceName(std::string_view name) {
  std::string out;
  for (char c : name) {
    const bool keep = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '(' ||
                      c == ')' || c == '-' || c == ' ';
    if (keep) out.push_back(c);
  }
  return out;
}

std::string ClientRealm::ConnectLine() {
  const std::string account = MorbekID.empty() ? std::string("UNREGISTERED") : MorbekID;
  const TransactionAuthorizationType queued = Client::Instance().GetPendingQueuedAuthorizationMessage();
  std::string line(Name(VorudizovEdade::RealmClientOrderType::Connect));
  for (const std::string& field :
       {std::string(Name(Client::OSType)), std::string(Name(Client::ShopType)),
        // No shop is built into this client: its information is "None".
        std::string("None"), std::string("0"), std::string(Name(queued)), account, Client::DeviceType(),
        SanitiseDeviceName(ClientDevice())}) {
    line += ';';
    line += field;
  }
  return line;
}

void ClientRealm::StartConnectToRealmServer() {
  if (auto& disconnect = ClientRealmHooks::Get().Disconnect) disconnect(AckSendReceiveAddress);
  SendClientMessage(ConnectLine());
}

int ClientRealm::SendClientMessage(VorudizovEdade::RealmClientOrderType type,
                                   AckSendReceive::SendCompleteCallback sendCompleteCallback) {
  return SendClientMessage(std::string(Name(type)), std::move(sendCompleteCallback));
}

bool ClientRealm::ConnectedToServer() const {
  auto& isConnected = ClientRealmHooks::Get().IsConnected;
  return isConnected && isConnected("https://" + AckSendReceiveAddress);
}

// ---- upkeep -----------------------------------------------------------------------------

double ClientRealm::Now() {
  auto& now = ClientRealmHooks::Get().Now;
  return now ? now() : 0.0;
}

void ClientRealm::SendKeepalive() {
  if (std::floor(Now()) - LastPingSendTime > PingInterval) SendServerPing();
}

void ClientRealm::SendServerPing() {
  LastPingSendTime = Now();
  if (ConnectedToServer())
    SendClientMessage(VorudizovEdade::RealmClientOrderType::Ping, [this] { OnPingCompleted(); });
}

void ClientRealm::OnPingCompleted() {
  LastPingTime = static_cast<float>(Now() - LastPingSendTime);
  if (m_pingTimeHistory.size() < MaxPingHistoryLength) {
    m_pingTimeHistory.push_back(LastPingTime);
  } else {
    m_pingTimeHistory.push_front(LastPingTime);
    m_pingTimeHistory.pop_back();
  }
}

float ClientRealm::AveragePingTime() const {
  const double sum = std::accumulate(m_pingTimeHistory.begin(), m_pingTimeHistory.end(), 0.0);
  return static_cast<float>(sum / static_cast<double>(std::max<size_t>(1, m_pingTimeHistory.size())));
}

void ClientRealm::OnProcessServerMessageError(const std::string& message) {
  engine::log::warning("Server message error : {}", message);
  const int64_t now = static_cast<int64_t>(std::floor(Now()));
  if (now >= m_ignoreServerConnectionErrorTimestamp) {
    // The disconnect panel that a timed-out session shows comes with the
    // panel manager; until then a timed-out session leaves like any error.
    m_serverMessageError = true;
    ReturnToLogin(message);
  } else {
    m_ignoreServerConnectionErrorTimestamp = 0;
    m_checkConnectionStatus = true;
  }
}

// ---- battle hand-over -----------------------------------------------------------------

void ClientRealm::StartPvPBattle(const std::string& battleServerAddress, const std::string& /*opponentName*/,
                                 const PortraitConfig* /*opponentPortrait*/, const MilitaryConfig* /*opponentArmy*/,
                                 const std::string& encryptedRealmInfo, int32_t randomMapNumber) {
  ClientSetup& settings = *Client::ClientSettings();
  // The remainder keeps the sign of the number, as the server computes it;
  // a negative one names no battlefield and leaves the previous one.
  const int32_t battlefield = randomMapNumber % 4;
  if (battlefield >= 0) settings.Battlefield = static_cast<BattlefieldType>(battlefield);
  settings.EncryptedRealmInfo = encryptedRealmInfo;
  settings.BattleBoxAddress = battleServerAddress;
}

// ---- the frame --------------------------------------------------------------------------

void ClientRealm::TrySendConnectCompleted() {
  if (m_connectCompletedSent || !m_layoutRead || !m_firstStateRead) return;
  m_connectCompletedSent = true;
  SendClientMessage(VorudizovEdade::RealmClientOrderType::ConnectCompleted);
}

void ClientRealm::FrameStepUpdate(float deltaRealtime, float addedTime) {
  if (ConnectedToServer()) KeepMobileConnectionsAlive();
  if (m_checkConnectionStatus) {
    if (!ConnectedToServer()) {
      if (auto& disconnectAll = ClientHooks::Get().DisconnectAll) disconnectAll();
      // The disconnect panel comes with the panel manager; without it the
      // player goes back to the login scene.
      m_checkConnectionStatus = false;
      ReturnToLogin("");
      return;
    }
    m_checkConnectionStatus = false;
  }
  if (!m_serverMessageError) ClientComponent::FrameStepUpdate(deltaRealtime, addedTime);
  if (TryReconnectRealm) {
    // Refreshing the session needs the login client, which arrives with the
    // login scene's client; the flag waits for it.
    return;
  }
  if (!m_serverMessageError) {
    ProcessServerMessages([this](const std::string& error) { OnProcessServerMessageError(error); });
    if (m_serverMessageError) return;
  }
  if (m_gotoRealmAfterReplies) {
    m_gotoRealmAfterReplies = false;
    Client::Instance().GotoRealm();
    return;
  }
  if (!m_clientRealmState) return;
  TrySendConnectCompleted();
}

}  // namespace ZarizadirEzoder
