/*
 * Drives the friend and friendly duel callbacks of the realm state and reads the outcome from the
 * logs of the scene doubles: Lines for requests sent, Panels.Calls for panels and Messages for
 * texts shown. A duel search runs from StartMatchmaking to OnMatchmakingEnded, and
 * MatchmakingFriendID carries the friend between them: 0 for any opponent, -1 when no search runs.
 * The logs only grow during a test, so the checks compare either a whole log or its newest entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quests/shared/FriendsDetails.h"
#include "tests/support/scene_doubles.h"

namespace realm_client_testing {
namespace {

using R = FriendlyDuelResponseType;
using L = ::LocalizedStringID;

// A realm whose friends are Rider (7) and Mara (9), with a 30 s friendly duel time-out.
struct FriendsRealm : SceneRealm {
  // The friends are serialized and read back through the realm's stream instead of being assigned,
  // so the tests start from a list the client has parsed itself. Lines is emptied last, which lets
  // a test compare the whole log with just its own requests.
  FriendsRealm() {
    // The 30 comes back as the second number of the expected "DuelRequest:7,30".
    StringTextReader tuning("DuelValues\n30\nClientTuningEnd\n");
    Services.TuningTables.DeserializeTuningParameters(tuning, nullptr);
    ::FriendsDetails friends;
    // The list is optional and has to exist before the first push_back.
    friends.Friends.emplace();
    for (const auto& [id, name] : {std::pair{7, "Rider"}, std::pair{9, "Mara"}}) {
      auto entry = std::make_unique<::FriendDetails>();
      entry->ID = id;
      entry->Name = name;
      friends.Friends->push_back(std::move(entry));
    }
    Read("o\n" + ::FriendsDetails::Serialize(friends) + "\na\n");
    Services.Lines.clear();
  }
};

TEST(FriendsTest, ASearchForAnyOpponentOpensNoRequestPanel) {
  FriendsRealm realm;
  realm.State.StartMatchmaking(0);
  EXPECT_EQ(realm.Services.Lines, std::vector<std::string>{"DuelRequest;0"});
  EXPECT_TRUE(realm.State.HasActiveOpponentSearch);
  EXPECT_EQ(realm.State.MatchmakingFriendID(), 0);
  EXPECT_TRUE(realm.Services.Panels.Calls.empty());

  // Its end goes to the duel panel and names no friend.
  realm.State.OnMatchmakingEnded(false, true, R::Decline, "", nullptr, nullptr);
  // The fields follow the arguments: not found gives "none", the second flag gives "failed", and
  // the empty name leaves nothing after the last comma. A found opponent gives "found,ok,Mara" in
  // a later test.
  EXPECT_EQ(realm.Services.Panels.Calls, std::vector<std::string>{"Matchmaking:none,failed,"});
  EXPECT_TRUE(realm.Services.Messages.empty());
  EXPECT_FALSE(realm.State.HasActiveOpponentSearch);
  EXPECT_EQ(realm.State.MatchmakingFriendID(), -1);
}

TEST(FriendsTest, AFriendlyDuelThatEndsWithoutAMatchClosesTheRequestAndSaysWhy) {
  const struct {
    R response;
    const char* message;  // none: nothing shown
  } cases[] = {{R::Decline, "Rider declined your request."},
               {R::Accept, nullptr},
               {R::None, "Rider did not respond to your request."},
               {R::Timedout, "Rider did not respond to your request."},
               {R::Postpone, "Rider is not ready to Duel."},
               {R::Error, "An error occured with your Friendly Duel request. Please re-send the request."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.response));
    // A new realm for each case, because the logs would otherwise carry over from the case before.
    FriendsRealm realm;
    realm.State.StartMatchmaking(7);
    EXPECT_EQ(realm.Services.Lines, std::vector<std::string>{"DuelRequest;7"});
    realm.Services.Panels.Overlay = true;  // the request panel
    realm.State.OnMatchmakingEnded(false, false, c.response, "", nullptr, nullptr);
    // With the second flag false and a friend chosen, the end hides the request panel and makes no
    // Matchmaking call, unlike the search for any opponent.
    EXPECT_EQ(realm.Services.Panels.Calls, (std::vector<std::string>{"DuelRequest:7,30", "Hide:now"}));
    EXPECT_EQ(realm.Services.Messages,
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(realm.State.MatchmakingFriendID(), -1);
  }
  // Accept has no text at all, which is why its row in the table expects no message.
  EXPECT_FALSE(ClientRealmState::FriendlyDuelResponseText(R::Accept).has_value());
  EXPECT_EQ(ClientRealmState::FriendlyDuelResponseText(R::Timedout), L::FriendlyDuel_Message_NoResponse);
}

TEST(FriendsTest, AFoundOpponentGoesToTheDuelPanelAndAFriendWhoLeftGetsNoText) {
  FriendsRealm realm;
  realm.State.StartMatchmaking(9);
  realm.State.OnMatchmakingEnded(true, false, R::None, "Mara", nullptr, nullptr);
  EXPECT_EQ(realm.Services.Panels.Calls.back(), "Matchmaking:found,ok,Mara");

  // Decline normally names the friend. Id 42 gives no name to put in, so the message is dropped
  // rather than shown with a gap.
  realm.State.StartMatchmaking(42);  // not in the list
  realm.State.OnMatchmakingEnded(false, false, R::Decline, "", nullptr, nullptr);
  EXPECT_TRUE(realm.Services.Messages.empty());
}

TEST(FriendsTest, EveryFriendMessageAsksForFreshFriendDetails) {
  FriendsRealm realm;
  realm.State.OnAddFriendStatusChanged(7, "", "Accepted");
  realm.State.OnAddFriendStatusChanged(11, "", "Pending");
  realm.State.OnAddFriendStatusChanged(11, "Olaf", "Pending");
  realm.State.OnRemoveFriendCompleted(7, true);
  realm.State.OnConfirmFriendCompleted(9);
  realm.State.OnRemovedAsFriend(9);
  realm.State.OnFriendConnectionStatusChanged();
  // Only the add-friend callback opens a panel. An empty name is looked up in the list: 7 becomes
  // Rider, while 11 is unknown and stays empty; a name that is passed in, such as Olaf, is used as
  // it is.
  EXPECT_EQ(
      realm.Services.Panels.Calls,
      (std::vector<std::string>{"AddFriend:Rider,Accepted", "AddFriend:,Pending", "AddFriend:Olaf,Pending"}));
  // One request for each of the seven callbacks above, including those that show nothing.
  EXPECT_EQ(realm.Services.Lines, std::vector<std::string>(7, "UpdateFriendsDetails"));

  realm.State.OnIncomingFriendlyDuelRequest(9, 25);
  EXPECT_EQ(realm.Services.Panels.Calls.back(), "DuelConfirm:9,25");
}

TEST(FriendsTest, DuelRequestProblemsAreToldWithTheFriendsName) {
  FriendsRealm realm;
  ClientRealmState& state = realm.State;
  // An army that cannot fight is told first.
  state.ShowFriendlyDuelRequestProblemMessage(nullptr);
  EXPECT_EQ(realm.Services.Messages.back(), "Your army needs at least 5 units to fight.");

  // Five units are just enough for the minimum named in the message above, so the check moves on
  // to the missing friend.
  GiveArmy(state, 5);
  auto gates = std::make_unique<testing_realm::TestGatedContent>(state);
  gates->UnlockAll();
  // Taken before the move below empties the pointer; it lets the test lock a single content again
  // later, while the state owns the gates.
  testing_realm::TestGatedContent& playerGates = *gates;
  state.SetGatedContent(VorudizovEdade::MakeRecordPtr<VorudizovEdade::GatedContent>(std::move(gates)));
  state.ShowFriendlyDuelRequestProblemMessage(nullptr);
  EXPECT_EQ(realm.Services.Messages.back(), "Select a friend first.");
  ::FriendDetails offline;
  offline.Name = "Rider";
  offline.Status = FriendStatus::Offline;
  state.ShowFriendlyDuelRequestProblemMessage(&offline);
  EXPECT_EQ(realm.Services.Messages.back(), "Rider is offline.");

  // Duels still locked for the player: the gated content's requirement.
  playerGates.Set(GatedContentType::Dueling, false);
  // The same offline friend as before, so the new answer shows that the locked duel is reported
  // ahead of the friend's status.
  state.ShowFriendlyDuelRequestProblemMessage(&offline);
  EXPECT_EQ(realm.Services.Messages.back(), "Unlock Dueling");
}

}  // namespace
}  // namespace realm_client_testing
