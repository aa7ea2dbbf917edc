// The client's end of friends, friendly duels and the opponent search: the
// realm server's friend and matchmaking messages, the state of a running
// search, and the texts that tell the player why a duel did not happen.
#include "quests/shared/FriendsDetails.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/model/GatedContent.h"
#include "base/CompositeFormat.h"

namespace ZarizadirEzoder {

void ClientRealmState::StartMatchmaking(int32_t friendId) {
  IssueOrderDuelRequest(friendId);
  m_matchmakingFriendID = friendId;
  HasActiveOpponentSearch = true;
  if (friendId <= 0) return;
  const ClientRealmTuning* tuning = Tuning();
  if (IRealmPanelManager* panels = PanelManager())
    panels->TryShowFriendlyDuelRequest(friendId, tuning ? tuning->FriendlyDuelRequestTimeout() : 0);
}

std::optional<LocalizedStringID> ClientRealmState::FriendlyDuelResponseText(
    FriendlyDuelResponseType response) {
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

void ClientRealmState::OnMatchmakingEnded(bool opponentFound, bool failed, FriendlyDuelResponseType response,
                                          const std::string& opponentName, const PortraitConfig* portrait,
                                          const ::MilitaryConfig* army) {
  HasActiveOpponentSearch = false;
  IRealmPanelManager* panels = PanelManager();
  // The friendly duel request panel is the overlay while a friend is asked.
  if (m_matchmakingFriendID >= 1 && panels && panels->ActivePanelIsOverlay()) panels->HideCurrentPanel(false);
  if (m_matchmakingFriendID < 1 || opponentFound) {
    if (panels) panels->OnMatchmakingEnded(opponentFound, failed, opponentName, portrait, army);
  } else if (const std::optional<LocalizedStringID> text = FriendlyDuelResponseText(response)) {
    const std::optional<std::string> name =
        m_friendsDetails ? m_friendsDetails->GetFriendName(m_matchmakingFriendID) : std::nullopt;
    if (name) ShowMessage(StringFormat(Text(*text), *name), false, 0.0f, true);
  }
  m_matchmakingFriendID = -1;
}

void ClientRealmState::OnAddFriendStatusChanged(int32_t playerId, const std::string& playerName,
                                                const std::string& status) {
  std::string name = playerName;
  if (name.empty() && m_friendsDetails)
    name = m_friendsDetails->GetFriendName(playerId).value_or(std::string());
  if (IRealmPanelManager* panels = PanelManager()) panels->OnAddFriendStatusChanged(name, status);
  IssueUpdateFriendsOrder();
}

void ClientRealmState::OnRemoveFriendCompleted(int32_t /*friendId*/, bool /*success*/) {
  IssueUpdateFriendsOrder();
}

void ClientRealmState::OnConfirmFriendCompleted(int32_t /*friendId*/) {
  IssueUpdateFriendsOrder();
}

void ClientRealmState::OnRemovedAsFriend(int32_t /*removerId*/) {
  IssueUpdateFriendsOrder();
}

void ClientRealmState::OnFriendConnectionStatusChanged() {
  IssueUpdateFriendsOrder();
}

void ClientRealmState::OnIncomingFriendlyDuelRequest(int32_t friendId, int32_t seconds) {
  if (IRealmPanelManager* panels = PanelManager()) panels->TryShowFriendlyDuelConfirm(friendId, seconds);
}

void ClientRealmState::ShowFriendlyDuelRequestProblemMessage(const ::FriendDetails* friendDetails) {
  if (!ArmyCanGoToBattle()) {
    ShowCannotGoToBattleMessage();
    return;
  }
  const LocalizedStringID problem = GetFriendlyDuelRequestProblem(friendDetails);
  std::string text;
  if (problem == LocalizedStringID::Unlock_Requirement_Honour) {
    const VorudizovEdade::GatedContent* gates = GatedContent();
    text = gates ? gates->UnlockRequirementsText(GatedContentType::Dueling).value_or(std::string())
                 : std::string();
  } else {
    text = Text(problem);
    if (text.find('{') != std::string::npos) {
      const std::string name = friendDetails && friendDetails->Name ? *friendDetails->Name : std::string();
      text = StringFormat(text, name);
    }
  }
  ShowMessage(text, false, 0.0f, true);
}

}  // namespace ZarizadirEzoder
