#pragma once
// The realm state's friends, friendly duels and opponent search: the realm
// server's friend and matchmaking messages, the friend asked for a duel
// while a search runs, and the texts that tell the player why a duel did not
// happen or cannot be asked for.
#include <cstdint>
#include <optional>
#include <string>

#include "realm/client/FriendlyDuelResponseType.h"
#include "text/LocalizedStringID.h"

class MilitaryConfig;
struct FriendDetails;
struct PortraitConfig;

namespace ZarizadirEzoder {

class ClientRealmState;

class ClientRealmFriends {
 public:
  // Reads the friend records from the state and sends its orders through it.
  explicit ClientRealmFriends(ClientRealmState& state) : m_state(state) {}
  ClientRealmFriends(const ClientRealmFriends&) = delete;
  ClientRealmFriends& operator=(const ClientRealmFriends&) = delete;

  // Asks for a duel with the friend (0: any opponent); a friend's request
  // panel shows for the duel time-out.
  void StartMatchmaking(int32_t friendId);
  void OnMatchmakingEnded(bool opponentFound, bool failed, FriendlyDuelResponseType response,
                          const std::string& opponentName, const PortraitConfig* portrait,
                          const ::MilitaryConfig* army);
  // The text of a friendly duel that ended without a match; none for Accept.
  static std::optional<LocalizedStringID> FriendlyDuelResponseText(FriendlyDuelResponseType response);
  // The status by its wire word; an empty name is looked up by the id.
  void OnAddFriendStatusChanged(int32_t playerId, const std::string& playerName, const std::string& status);
  // A change in the friends list: the details are asked for again.
  void OnFriendsChanged();
  void OnIncomingFriendlyDuelRequest(int32_t friendId, int32_t seconds);
  void ShowFriendlyDuelRequestProblemMessage(const ::FriendDetails* friendDetails);
  // Why a friendly duel with the friend cannot be asked for, or None.
  ::LocalizedStringID GetFriendlyDuelRequestProblem(const ::FriendDetails* friendDetails) const;
  // The friend asked for a duel, 0 for any opponent, -1 when none.
  int32_t MatchmakingFriendID() const { return m_matchmakingFriendID; }

 private:
  ClientRealmState& m_state;
  int32_t m_matchmakingFriendID = -1;
};

}  // namespace ZarizadirEzoder
