// The realm server's social, broadcast, voucher, gift and tuning messages
// reach the realm state through the dispatcher, end to end from the scripted
// server.
#include "realm/client/ClientRealmTuning.h"
#include "shell/ClientProfile.h"
#include "tests/realm_session/realm_session_fixture.h"

namespace realm_session_test {
namespace {

// Five messages arrive in two sends, so the dispatcher must split a text holding several. Each one
// has to cause exactly one UpdateFriendsDetails order, whatever fields it carries.
TEST_F(RealmSessionTest, FriendMessagesAskForFreshFriendDetails) {
  Connected(DefaultScript(false, false));
  server().send("AddFriendStatusChanged\n7\nRider\nAccepted\nRemoveFriendCompleted\n7\nTrue\n");
  server().send("ConfirmFriendCompleted\n9\nRemovedAsFriend\n9\nFriendOnlineStatusChanged\n");
  ASSERT_TRUE(RunUntil([&] { return NewOrders().size() >= 5; }));
  EXPECT_EQ(NewOrders(), std::vector<std::string>(5, "UpdateFriendsDetails"));
}

TEST_F(RealmSessionTest, AnOpponentSearchEndsWithTheServersCancellation) {
  // Panels must be installed before connecting, because a realm state receives its panel manager
  // when its scene parts are created.
  auto panels = WithPanels();
  ClientRealm& realm = Connected(DefaultScript(false, false));
  realm.RealmState()->StartMatchmaking(0);
  ASSERT_TRUE(realm.RealmState()->HasActiveOpponentSearch);
  server().send("MatchmakingCancelled\nTrue\nDecline\n");
  // The panel log gains its entry when the cancellation is handled, which makes it the signal to
  // wait for.
  ASSERT_TRUE(RunUntil([&] { return !panels->Matches.empty(); }));
  EXPECT_EQ(panels->Matches, std::vector<std::string>{"<none>"});
  EXPECT_FALSE(realm.RealmState()->HasActiveOpponentSearch);
  EXPECT_EQ(realm.RealmState()->MatchmakingFriendID(), -1);
}

TEST_F(RealmSessionTest, TuningCollectionRangesGiftsAndAnAlternativeRealmReachTheState) {
  ClientRealm& realm = Connected(DefaultScript(false, false));
  // Farm has 3 ranges: 2, 3 and 5. Index 1 gives 3, and index 9, past the end, gives the last, 5.
  // The gift follows the tuning, so its result shows that the ranges were already read.
  server().send("ClientTuning\nCollectionRanges\n1\nFarm 3 2 3 5\nClientTuningEnd\nGiftReceived\nv,x,0,-1\n");
  ASSERT_TRUE(RunUntil([&] { return realm.RealmState()->LastGiftResult != nullptr; }));
  EXPECT_EQ(realm.RealmState()->StructureCollectionRange(GridCellType::Farm, 1), 3);
  EXPECT_EQ(realm.RealmState()->StructureCollectionRange(GridCellType::Farm, 9), 5);
  // A tuning message without the section keeps the ranges.
  server().send("ClientTuning\nDuelValues\n45 \nClientTuningEnd\nShowRegistration\n");
  ASSERT_TRUE(RunUntil([&] { return realm.RealmState()->ShowRegistration; }));
  EXPECT_EQ(realm.RealmState()->StructureCollectionRange(GridCellType::Farm, 1), 3);
  // The script's tuning gave 30 at connection; this message replaces it with 45.
  EXPECT_EQ(realm.Tuning().FriendlyDuelRequestTimeout(), 45);

  // The blanks around the session name must be trimmed before it is stored in both the profile and
  // the settings.
  server().send("AlternativeRealmCreated\n  other-session \n");
  ASSERT_TRUE(RunUntil([&] { return realm.ReloadRealm; }));
  EXPECT_EQ(ClientProfile::LastSession(), "other-session");
  EXPECT_EQ(Client::ClientSettings()->SessionID, "other-session");
}

}  // namespace
}  // namespace realm_session_test
