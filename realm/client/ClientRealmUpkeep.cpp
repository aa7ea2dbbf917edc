// The realm session's upkeep: pings, failed replies and the panels they
// lead to, the battle hand-over, and the orders that report device facts and
// the player's answer to a store transaction's authorisation request.
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <string_view>

#include "engine/core/log.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "shell/Client.h"
#include "realm/client/RealmSceneServices.h"
#include "shell/ClientServices.h"
#include "shell/LocalizationHelpers.h"
#include "tuning/BattleSystemSetup.h"

namespace ZarizadirEzoder {

using VorudizovEdade::RealmClientOrderType;

// Builds one text line, the order's name followed by ";" and each field in turn: the fields "abc"
// and "True" give the name plus ";abc;True". It is all or nothing: the first field that
// OrderTextProblem objects to logs a warning and returns false before anything is sent. True means
// the line was handed to SendClientMessage, not that the server has answered.
bool ClientRealm::SendOrderLine(RealmClientOrderType type, std::initializer_list<std::string_view> fields) {
  std::string line(engine::EnumNames<RealmClientOrderType>::name(type));
  for (std::string_view field : fields) {
    // Platform texts (tokens, identifiers) must not split the line.
    if (std::optional<ClientNotice> problem = ClientRealmState::OrderTextProblem(field)) {
      engine::log::warning("Order {} not sent: {}", engine::EnumNames<RealmClientOrderType>::name(type),
                           ClientNotices::Text(*problem, 0));
      return false;
    }
    line += ';';
    line += field;
  }
  SendClientMessage(line);
  return true;
}

// ---- pings --------------------------------------------------------------------------

double ClientRealm::Now() {
  // The ping stamps and the window for ignoring connection errors are all measured on this one
  // clock, so their differences and comparisons hold.
  return RealmSceneServices::Get().Clock->Now();
}

void ClientRealm::SendKeepalive() {
  // Rounding the current time down can only delay the ping, by less than one unit of the clock:
  // with a last send at 10.5, a time of 20.9 counts as 9.5 elapsed, not 10.4.
  if (std::floor(Now()) - LastPingSendTime > PingInterval) SendServerPing();
}

void ClientRealm::SendServerPing() {
  // Stamped even when there is no connection, so the next keepalive attempt again waits a full
  // interval instead of trying on each call. OnPingCompleted subtracts this same stamp, so the
  // round trip is measured from the latest attempt.
  LastPingSendTime = Now();
  if (ConnectedToServer()) SendClientMessage(RealmClientOrderType::Ping, [this] { OnPingCompleted(); });
}

void ClientRealm::OnPingCompleted() {
  LastPingTime = static_cast<float>(Now() - LastPingSendTime);
  // The history grows up to MaxPingHistoryLength; after that one entry leaves for each one added,
  // which keeps the size constant. AveragePingTime does not depend on the order of the entries.
  if (m_pingTimeHistory.size() < MaxPingHistoryLength) {
    m_pingTimeHistory.push_back(LastPingTime);
  } else {
    m_pingTimeHistory.push_front(LastPingTime);
    m_pingTimeHistory.pop_back();
  }
}

float ClientRealm::AveragePingTime() const {
  // The start value 0.0 makes the sum run in double; an integer 0 would cut each partial sum to a
  // whole number. With an empty history the divisor becomes 1 and the average is 0; with 0.1 and
  // 0.3 it is 0.4 / 2 = 0.2.
  const double sum = std::accumulate(m_pingTimeHistory.begin(), m_pingTimeHistory.end(), 0.0);
  return static_cast<float>(sum / static_cast<double>(std::max<size_t>(1, m_pingTimeHistory.size())));
}

// ---- failed replies and their panels ------------------------------------------------------

void ClientRealm::OnProcessServerMessageError(const std::string& message) {
  engine::log::warning("Server message error : {}", WithoutSession(message));
  // Once the scene is being left, the rest of the batch's failures change
  // nothing: one return to the login scene is enough.
  if (m_serverMessageError || Destroyed) return;
  // Outside the ignore window a session timeout first tries the disconnect panel. If that shows,
  // the error flag stays unset and the scene is not left; without a panel manager the timeout goes
  // to the login scene like other errors.
  const int64_t now = static_cast<int64_t>(std::floor(Now()));
  if (now >= m_ignoreServerConnectionErrorTimestamp) {
    if (message.find("SESSION_TIMEOUT") != std::string::npos && TryShowDisconnectPanel()) return;
    // Set before ReturnToLogin, so that an error reported while leaving is already stopped by the
    // check above.
    m_serverMessageError = true;
    ReturnToLogin(message);
  } else {
    // The window forgives a single error: clearing the timestamp makes the next one take the
    // branch above. The forgiven error only asks for a check of the connection.
    m_ignoreServerConnectionErrorTimestamp = 0;
    m_checkConnectionStatus = true;
  }
}

// Returns false when the scene has no panel manager, so the caller can tell that the player saw
// nothing.
bool ClientRealm::TryShowErrorPanel(LocalizedStringID text) {
  IRealmPanelManager* panels = PanelManager();
  if (!panels) return false;
  panels->ShowWarningPanel(text);
  return true;
}

// The result decides the path in OnProcessServerMessageError: false lets it fall through to the
// return to login.
bool ClientRealm::TryShowDisconnectPanel() {
  IRealmPanelManager* panels = PanelManager();
  if (!panels) return false;
  panels->ShowDisconnectPanel();
  return true;
}

// ---- battle hand-over -----------------------------------------------------------------

void ClientRealm::StartPvEBattle(const std::string& missionName, const std::string& encryptedRealmInfo) {
  ClientSetup& settings = *Client::ClientSettings();
  m_battleIsPVP = false;
  // Without battle settings, or with a mission name they lack, the battlefield chosen earlier
  // stays in the client settings and the address request still goes out.
  if (const BattleSystemSetup* battle = m_tuning.BattleSystemSettings())
    if (const auto* mission = battle->GetMission(missionName)) settings.Battlefield = mission->Battlefield;
  settings.EncryptedRealmInfo = encryptedRealmInfo;
  m_requestingBattleServerAddress = true;
  m_loginClient->GetBattleServerAddress(settings.SessionID);
}

void ClientRealm::StartPvPBattle(const std::string& battleServerAddress, const std::string& opponentName,
                                 const PortraitConfig* opponentPortrait, const MilitaryConfig* opponentArmy,
                                 const std::string& encryptedRealmInfo, int32_t randomMapNumber) {
  ClientSetup& settings = *Client::ClientSettings();
  // The remainder keeps the sign of the number, as the server computes it;
  // a negative one names no battlefield and leaves the previous one.
  const int32_t battlefield = randomMapNumber % 4;
  // For example 7 gives 3 and is stored, while -5 gives -1 and is skipped.
  if (battlefield >= 0) settings.Battlefield = static_cast<BattlefieldType>(battlefield);
  settings.EncryptedRealmInfo = encryptedRealmInfo;
  // The address and the battlefield are left in the shared client settings, where
  // LoadPvPBattleLevel later picks up the battlefield. They are written before the realm state is
  // told that matchmaking ended, so whatever that call sets off sees the new values.
  settings.BattleBoxAddress = battleServerAddress;
  if (m_clientRealmState)
    m_clientRealmState->OnMatchmakingEnded(true, false, FriendlyDuelResponseType::None, opponentName, opponentPortrait,
                                           opponentArmy);
}

void ClientRealm::LoadPvPBattleLevel() {
  m_battleIsPVP = true;
  // The realm connection is dropped along with all others, and the acknowledgement state is reset
  // with it, since its counts belong to the closed connection.
  ClientServices::Get().Transport->DisconnectAll();
  ResetAcksendReceive();
  m_battlefieldToLoad = Client::ClientSettings()->Battlefield;
}

// Takes whatever battlefield the client settings hold at this moment, so StartPvEBattle must have
// run first for its mission to count. Unlike the PvP path it leaves the connections alone.
void ClientRealm::LoadBattleLevel() { m_battlefieldToLoad = Client::ClientSettings()->Battlefield; }

// ---- device orders ---------------------------------------------------------------------

void ClientRealm::SendPushNotificationToken() {
  const std::string deviceType = PushNotificationClientDeviceType();
  // Both texts are needed: without a token, or on a platform that names no device type, no order
  // is sent.
  if (PushNotificationToken.empty() || deviceType.empty()) return;
  SendOrderLine(RealmClientOrderType::PushNotificationToken,
                {PushNotificationToken, deviceType, LocalizationHelpers::GetShortClientLanguage()});
}

void ClientRealm::SetUserDeviceIdentifier(const std::string& identifier) {
  if (identifier.empty()) return;
  const bool changed = identifier != UserDeviceIdentifier();
  // The order goes out even for an unchanged identifier, then marked "False". If the text is
  // refused, nothing is stored, so a later call with the same identifier still counts as changed.
  if (!SendOrderLine(RealmClientOrderType::TrakoraDeviceID, {identifier, changed ? "True" : "False"})) return;
  if (!changed) return;
  UserDeviceIdentifier() = identifier;
  m_finishedLegalServiceChecker.reset();
  // The running checker belongs to the old identifier, so it is shut down before its replacement
  // is created.
  if (m_legalServiceChecker) {
    m_legalServiceChecker->Destroy();
    m_legalServiceChecker.reset();
  }
  m_legalServiceChecker = m_context.Services().Account->CreateLegalServiceUpdater();
  if (!m_legalServiceChecker) return;
  // The member may be emptied or replaced before the callback runs, so the callback keeps the
  // plain address and only compares it, never reads through it.
  ILegalServiceUpdater* started = m_legalServiceChecker.get();
  started->AutomaticUpdateLegalDocumentation(identifier, [this, started] {
    // A later identifier may have replaced this checker meanwhile.
    if (m_legalServiceChecker.get() != started) return;
    m_legalServiceChecker->Destroy();
    // The checker is moved aside rather than deleted, because this code may be running inside a
    // call made by that same checker. It is released when the identifier next changes.
    m_finishedLegalServiceChecker = std::move(m_legalServiceChecker);
  });
}

void ClientRealm::QueueTransactionAuthorizationResultMessage(bool authorised) {
  Client& client = Client::Instance();
  if (ConnectedToServer()) {
    SendOrderLine(RealmClientOrderType::ShopTransactionAuthorizationResult, {authorised ? "True" : "False"});
    // Once the answer is sent, None replaces an answer kept from an earlier offline call, so it
    // cannot be taken for a pending one.
    client.QueueTransactionAuthorizationMessage(TransactionAuthorizationType::None);
  } else {
    // Without a connection the answer is kept on the client object instead of being lost.
    client.QueueTransactionAuthorizationMessage(authorised ? TransactionAuthorizationType::UserValidated
                                                           : TransactionAuthorizationType::UserDeclined);
  }
}

}  // namespace ZarizadirEzoder
