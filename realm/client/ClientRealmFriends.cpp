// The client's end of friends, friendly duels and the opponent search: the
// realm server's friend and matchmaking messages, the state of a running
// search, and the texts that tell the player why a duel did not happen.
#include "realm/client/ClientRealmFriends.h"

#include "quests/shared/FriendsDetails.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/model/GatedContent.h"
#include "base/CompositeFormat.h"
#include "shell/LocalizedText.h"

namespace ZarizadirEzoder {

namespace {

IRealmPanelManager* PanelManager(const ClientRealmState& state) {
  ClientRealmServices* services = state.Services();
  return services ? services->PanelManager() : nullptr;
}

// The lord level at which a content type unlocks (levels count from 1); 0
// when no level rewards it.
int32_t UnlockLevel(const VorudizovEdade::RealmState& realm, GatedContentType content) {
  const BattleSystemSetup* settings = realm.BattleSystemSettings();
  if (!settings || !settings->HonorLevelRewards) return 0;
  const auto& levels = *settings->HonorLevelRewards;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i] || !levels[i]->ContentRewards) continue;
    for (GatedContentType reward : *levels[i]->ContentRewards)
      if (reward == content) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

}  // namespace

void ClientRealmFriends::StartMatchmaking(int32_t friendId) {
  m_state.IssueOrderDuelRequest(friendId);
  m_matchmakingFriendID = friendId;
  m_state.HasActiveOpponentSearch = true;
  if (friendId <= 0) return;
  const ClientRealmServices* services = m_state.Services();
  const ClientRealmTuning* tuning = services ? services->Tuning() : nullptr;
  if (IRealmPanelManager* panels = PanelManager(m_state))
    panels->TryShowFriendlyDuelRequest(friendId, tuning ? tuning->FriendlyDuelRequestTimeout() : 0);
}

std::optional<LocalizedStringID> ClientRealmFriends::FriendlyDuelResponseText(FriendlyDuelResponseType response) {
  using R = FriendlyDuelResponseType;
  switch (response) {
    case R::None:
    case R::Timedout:
      return LocalizedStringID::FriendlyDuel_Message_NoResponse;
    case R::Error:
      return LocalizedStringID::FriendlyDuel_Message_Error;
    case R::Decline:
      return LocalizedStringID::FriendlyDuel_Message_Declined;
    case R::Postpone:
      return LocalizedStringID::FriendlyDuel_Message_NotReady;
    default:
      return std::nullopt;
  }
}

void ClientRealmFriends::OnMatchmakingEnded(bool opponentFound, bool failed, FriendlyDuelResponseType response,
                                            const std::string& opponentName, const PortraitConfig* portrait,
                                            const ::MilitaryConfig* army) {
  m_state.HasActiveOpponentSearch = false;
  IRealmPanelManager* panels = PanelManager(m_state);
  // The friendly duel request panel is the overlay while a friend is asked.
  if (m_matchmakingFriendID >= 1 && panels && panels->ActivePanelIsOverlay()) panels->HideCurrentPanel(false);
  if (m_matchmakingFriendID < 1 || opponentFound) {
    if (panels) panels->OnMatchmakingEnded(opponentFound, failed, opponentName, portrait, army);
  } else if (const std::optional<LocalizedStringID> text = FriendlyDuelResponseText(response)) {
    const ::FriendsDetails* friends = m_state.Friends();
    const std::optional<std::string> name = friends ? friends->GetFriendName(m_matchmakingFriendID) : std::nullopt;
    if (name) m_state.ShowMessage(FormatLocalizedText(m_state.Text(*text), *name), false, 0.0f, true);
  }
  m_matchmakingFriendID = -1;
}

void ClientRealmFriends::OnAddFriendStatusChanged(int32_t playerId, const std::string& playerName,
                                                  const std::string& status) {
  std::string name = playerName;
  if (const ::FriendsDetails* friends = m_state.Friends(); name.empty() && friends)
    name = friends->GetFriendName(playerId).value_or(std::string());
  if (IRealmPanelManager* panels = PanelManager(m_state)) panels->OnAddFriendStatusChanged(name, status);
  OnFriendsChanged();
}

void ClientRealmFriends::OnFriendsChanged() { m_state.IssueUpdateFriendsOrder(); }

void ClientRealmFriends::OnIncomingFriendlyDuelRequest(int32_t friendId, int32_t seconds) {
  if (IRealmPanelManager* panels = PanelManager(m_state)) panels->TryShowFriendlyDuelConfirm(friendId, seconds);
}

void ClientRealmFriends::ShowFriendlyDuelRequestProblemMessage(const ::FriendDetails* friendDetails) {
  if (!m_state.ArmyCanGoToBattle()) {
    m_state.ShowCannotGoToBattleMessage();
    return;
  }
  const LocalizedStringID problem = GetFriendlyDuelRequestProblem(friendDetails);
  std::string text;
  if (problem == LocalizedStringID::Unlock_Requirement_Honour) {
    const VorudizovEdade::GatedContent* gates = m_state.GatedContent();
    text = gates ? gates->UnlockRequirementsText(GatedContentType::Dueling).value_or(std::string())
                 : std::string();
  } else {
    text = m_state.Text(problem);
    if (text.find('{') != std::string::npos) {
      const std::string name = friendDetails && friendDetails->Name ? *friendDetails->Name : std::string();
      text = FormatLocalizedText(text, name);
    }
  }
  m_state.ShowMessage(text, false, 0.0f, true);
}

::LocalizedStringID ClientRealmFriends::GetFriendlyDuelRequestProblem(const ::FriendDetails* friendDetails) const {
  const VorudizovEdade::GatedContent* gates = m_state.GatedContent();
  if (gates && !gates->IsUnlocked(GatedContentType::Dueling)) return ::LocalizedStringID::Unlock_Requirement_Honour;
  if (!friendDetails) return ::LocalizedStringID::Friends_Message_SelectFriend;
  if (m_state.GetLordLevelFromHonor(friendDetails->Honour) < UnlockLevel(m_state, GatedContentType::Dueling))
    return ::LocalizedStringID::FriendlyDuel_Message_LockedDuels;
  switch (friendDetails->Status) {
    case FriendStatus::RequestSource: return ::LocalizedStringID::FriendlyDuel_Message_RequestTarget;
    case FriendStatus::RequestTarget: return ::LocalizedStringID::FriendlyDuel_Message_RequestSource;
    case FriendStatus::InRealm: return m_state.GetArmyCannotGotoBattleProblem();
    case FriendStatus::InBattle: return ::LocalizedStringID::FriendlyDuel_Message_InBattle;
    case FriendStatus::InOutpost: return ::LocalizedStringID::FriendlyDuel_Message_InOutpost;
    default: return ::LocalizedStringID::FriendlyDuel_Message_Offline;
  }
}

}  // namespace ZarizadirEzoder
