/*
 * Checks that ClientRealmFriends and the realm state share one opponent search: started on one
 * side, it is seen and ended on the other. The first test reads the orders this sends, the second
 * runs the same steps with no services at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "realm/client/ClientRealmFriends.h"
#include "tests/support/scene_doubles.h"

namespace realm_client_testing {
namespace {

using R = FriendlyDuelResponseType;
using Strings = std::vector<std::string>;

TEST(ClientRealmFriends, TheSearchItRunsIsTheStatesAndItsOrdersLeaveThroughTheState) {
  SceneRealm realm;
  ClientRealmFriends& friends = realm.State.FriendsAndDuels();
  // 0 is a valid ID for a search; -1 is what stands for no search, as the end of this test shows.
  friends.StartMatchmaking(0);
  EXPECT_EQ(realm.State.MatchmakingFriendID(), 0);
  EXPECT_TRUE(realm.State.HasActiveOpponentSearch);
  friends.OnFriendsChanged();
  EXPECT_EQ(realm.Services.Lines, (Strings{"DuelRequest;0", "UpdateFriendsDetails"}));

  realm.State.OnMatchmakingEnded(true, false, R::Accept, "Rider", nullptr, nullptr);
  EXPECT_EQ(friends.MatchmakingFriendID(), -1);
  EXPECT_FALSE(realm.State.HasActiveOpponentSearch);
}

TEST(ClientRealmFriends, WithoutServicesASearchIsStillKeptAndNothingIsShown) {
  testing_realm::TestRegionGrid regions(4, 4, 1, 1);
  testing_realm::TestHexGrid grid(4, 4, regions);
  ClientRealmState state(nullptr, ::RealmModeType::Normal, grid);
  // A second object on the same state, not the one FriendsAndDuels() returns; it still sets the
  // state's search flag.
  ClientRealmFriends friends(state);
  friends.StartMatchmaking(7);
  EXPECT_EQ(friends.MatchmakingFriendID(), 7);
  EXPECT_TRUE(state.HasActiveOpponentSearch);
  // Nothing can be recorded without services, so these calls only have to return without touching
  // the missing ones.
  friends.OnIncomingFriendlyDuelRequest(7, 30);
  friends.OnAddFriendStatusChanged(7, "", "Accepted");
  friends.OnMatchmakingEnded(false, false, R::Decline, "", nullptr, nullptr);
  EXPECT_EQ(friends.MatchmakingFriendID(), -1);
  EXPECT_FALSE(state.HasActiveOpponentSearch);
}

}  // namespace
}  // namespace realm_client_testing
