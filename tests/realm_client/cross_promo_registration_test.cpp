// The realm state is the cross-promotion handler's realm while it lives, so
// the launch button can follow its tutorial; a realm state's end forgets only
// itself.
#include <gtest/gtest.h>

#include <memory>

#include "account/promotion/CrossPromoHandler.h"
#include "realm/client/ClientRealmState.h"
#include "tests/support/test_realm_state.h"

namespace realm_client_testing {
namespace {

using ZarizadirEzoder::ClientRealmState;
using ZarizadirEzoder::CrossPromoHandler;

TEST(CrossPromoRegistration, TheLoadedRealmStateIsRegisteredWhileItLives) {
  testing_realm::TestRegionGrid regions(2, 2, 1, 1);
  testing_realm::TestHexGrid grid(2, 2, regions);
  regions.InitialiseDefaultValues();
  auto first = std::make_unique<ClientRealmState>(nullptr, ::RealmModeType::Normal, grid);
  EXPECT_EQ(CrossPromoHandler::RegisteredClientRealm(), first.get());
  CrossPromoHandler handler;
  EXPECT_EQ(handler.CanShowLaunchButton(), !first->TutorialActive());

  // The next scene's state registers before the old one ends.
  auto second = std::make_unique<ClientRealmState>(nullptr, ::RealmModeType::Outpost, grid);
  first.reset();
  EXPECT_EQ(CrossPromoHandler::RegisteredClientRealm(), second.get());
  second.reset();
  EXPECT_EQ(CrossPromoHandler::RegisteredClientRealm(), nullptr);
  EXPECT_TRUE(handler.CanShowLaunchButton());
}

}  // namespace
}  // namespace realm_client_testing
