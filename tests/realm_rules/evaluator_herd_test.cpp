/*
 * Checks which herd capabilities the evaluator offers on a cell, and with which text it refuses
 * the ones it offers but does not allow. The tests put one flock on a cell, change what surrounds
 * it (pickups, invaders, a running shearing, a speedup price) and ask again through the fixture.
 * Capable means the capability applies at all, while CanPerform means it could be carried out now.
 */
#include <gtest/gtest.h>

#include "tests/realm_rules/evaluator_fixture.h"

namespace {

using namespace VorudizovEdade;
using evaluator_testing::ErrorOf;
using evaluator_testing::EvaluatorRealm;
using G = GrazerCapability;

// A flock of sheep on (4, 4), as the rules and the cell queries see it.
struct HerdRealm : EvaluatorRealm {
  HerdRealm() {
    Herd(4, 4, MobileType::Sheep, GrazerType::Sheep, 3, 3);
    State->AddMobile(Cell(4, 4));
  }
  std::vector<G> Capable() {
    std::vector<G> capable;
    // None lies outside this range: an idle herd answers Capable for it, yet the collected list
    // holds only Clear.
    for (int32_t value = 0; value < static_cast<int32_t>(G::Count); ++value)
      if (ActOnHerd(4, 4, static_cast<G>(value)).Capable) capable.push_back(static_cast<G>(value));
    return capable;
  }
};

TEST(HerdEvaluatorTest, IdleHerdCanBeCleared) {
  HerdRealm realm;
  EXPECT_EQ(realm.Capable(), std::vector<G>{G::Clear});
  auto none = realm.ActOnHerd(4, 4, G::None);
  EXPECT_TRUE(none.Capable);
  EXPECT_FALSE(none.CanPerform);
  EXPECT_EQ(ErrorOf(none), "");
  EXPECT_EQ(ErrorOf(realm.ActOnHerd(4, 4, G::Clear)), "");

  // A pickup on the cell does not take Clear off the offer, it only blocks it with a text.
  realm.State->Pickups[realm.Cell(4, 4)] = ResourceType::Food;
  auto clear = realm.ActOnHerd(4, 4, G::Clear);
  EXPECT_FALSE(clear.CanPerform);
  EXPECT_EQ(ErrorOf(clear), "Collector_Message_MustCollectPickup");

  // No herd, or a herd held by invaders: nothing applies.
  EXPECT_EQ(ErrorOf(realm.ActOnHerd(5, 5, G::None)), "Incapable");
  realm.Cell(4, 4)->Invader = 3;
  EXPECT_FALSE(realm.ActOnHerd(4, 4, G::None).Capable);
}

TEST(HerdEvaluatorTest, ShearingOffersItsCancellationAndCompletion) {
  HerdRealm realm;
  realm.Running(CellActionType::Shearing, realm.Cell(4, 4));
  // The price is 30 silver and the player starts without it, so Complete is offered but refused
  // with a blocking cost.
  realm.State->SpeedupCost = [](int32_t, ResourceType& resource, GridCellType, CellActionType) {
    resource = ResourceType::Silver;
    return 30;
  };
  EXPECT_EQ(realm.Capable(), (std::vector<G>{G::Complete, G::CancelShearing}));
  EXPECT_TRUE(realm.ActOnHerd(4, 4, G::CancelShearing).CanPerform);

  auto complete = realm.ActOnHerd(4, 4, G::Complete);
  EXPECT_FALSE(complete.CanPerform);
  ASSERT_TRUE(complete.BlockingCost);
  EXPECT_EQ(complete.BlockingCost->Silver, 30);
  EXPECT_EQ(ErrorOf(complete),
            "Cost_Message_InsufficientFunds_extended(" + RealmState::CreateCostString(*complete.BlockingCost) + ")");
  // Holding exactly the price is enough.
  realm.State->SetPlayerResource(ResourceType::Silver, 30);
  EXPECT_TRUE(realm.ActOnHerd(4, 4, G::Complete).CanPerform);

  // Without a price to pay only the cancellation stays.
  realm.State->SpeedupCost = nullptr;
  EXPECT_EQ(realm.Capable(), std::vector<G>{G::CancelShearing});
}

}  // namespace
