/*
 * Checks the order in which a realm state looks for reasons to refuse a friendly duel. The answer
 * draws on the honour levels in the battle settings, the player's own gates, and the friend's
 * honour and status, so all the tables are put in place before the first query. Then one input
 * changes at a time, and the first reason that applies is expected.
 */
#include <gtest/gtest.h>

#include "quests/shared/FriendsDetails.h"
#include "tests/realm_client/realm_client_fixture.h"

namespace {

using namespace realm_client_testing;
using ZarizadirEzoder::ClientRealmState;

TEST(SocialQueriesTest, FriendlyDuelRequestProblems) {
  ClientRealm realm;
  auto settings = std::make_unique<BattleSystemSetup>();
  std::vector<std::unique_ptr<BattleSystemSetup::HonorLevelReward>> levels;
  for (int32_t honour : {0, 100, 300}) {
    levels.push_back(std::make_unique<BattleSystemSetup::HonorLevelReward>());
    levels.back()->RequiredHonor = honour;
  }
  levels[1]->ContentRewards = std::vector<GatedContentType>{GatedContentType::Dueling};  // reached at level 2
  settings->HonorLevelRewards = std::move(levels);
  realm.Services.TuningTables.SetBattleSystemSettings(std::move(settings));
  ClientRealmState& state = realm.State;
  auto gates = std::make_unique<testing_realm::TestGatedContent>(state);
  gates->UnlockAll();
  // Taken before ownership moves into the state, so that the test can still lock a gate further
  // down.
  testing_realm::TestGatedContent& playerGates = *gates;
  state.SetGatedContent(VorudizovEdade::MakeRecordPtr<VorudizovEdade::GatedContent>(std::move(gates)));

  using S = ::LocalizedStringID;
  EXPECT_EQ(state.GetFriendlyDuelRequestProblem(nullptr), S::Friends_Message_SelectFriend);
  ::FriendDetails friendDetails;
  // One point short of the 100 that level 2 needs, so the friend's locked duels are reported ahead
  // of the InBattle status.
  friendDetails.Honour = 99;  // lord level 1
  friendDetails.Status = FriendStatus::InBattle;
  EXPECT_EQ(state.GetFriendlyDuelRequestProblem(&friendDetails), S::FriendlyDuel_Message_LockedDuels);
  friendDetails.Honour = 100;
  const struct {
    FriendStatus status;
    S problem;
  } cases[] = {
      {FriendStatus::RequestSource, S::FriendlyDuel_Message_RequestTarget},
      {FriendStatus::RequestTarget, S::FriendlyDuel_Message_RequestSource},
      {FriendStatus::InBattle, S::FriendlyDuel_Message_InBattle},
      {FriendStatus::InOutpost, S::FriendlyDuel_Message_InOutpost},
      {FriendStatus::Offline, S::FriendlyDuel_Message_Offline},
      {FriendStatus::None, S::FriendlyDuel_Message_Offline},
      {FriendStatus::InRealm, state.GetArmyCannotGotoBattleProblem()},
  };
  // The request messages are mirrored: a friend who is the source makes the player the target. A
  // friend in the realm is free to duel, so the answer is then whatever problem the player's own
  // army has.
  for (const auto& c : cases) {
    friendDetails.Status = c.status;
    EXPECT_EQ(state.GetFriendlyDuelRequestProblem(&friendDetails), c.problem);
  }

  // Duels still locked for the player come first of all.
  playerGates.Set(GatedContentType::Dueling, false);
  EXPECT_EQ(state.GetFriendlyDuelRequestProblem(nullptr), S::Unlock_Requirement_Honour);
}

}  // namespace
