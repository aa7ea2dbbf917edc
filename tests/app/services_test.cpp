// The start-up wiring: after InstallServices every service slot of the
// client, the realm scene and the battle scene holds its subsystem, except
// the slots whose fallback is a working implementation of its own and the
// slots whose parts are not built yet.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Services.h"
#include "battle/client/BattleSceneServices.h"
#include "realm/client/RealmSceneServices.h"
#include "shell/ClientServices.h"

namespace app_test {
namespace {

using namespace ZarizadirEzoder;

struct Slot {
  std::string Name;
  bool Installed;
};

void ResetRegistries() {
  ClientServices::Reset();
  RealmSceneServices::Reset();
  BattleSceneServices::Reset();
}

TEST(InstallServices, FillsEverySlotButTheWorkingFallbacksAndThePartsNotBuiltYet) {
  ResetRegistries();
  InstallServices(true);
  const ClientServices& client = ClientServices::Get();
  const RealmSceneServices& realm = RealmSceneServices::Get();
  const BattleSceneServices& battle = BattleSceneServices::Get();
  const std::vector<Slot> slots = {
      {"client.Toolkit", client.Toolkit.IsInstalled()},
      {"client.Overlays", client.Overlays.IsInstalled()},
      {"client.Graphics", client.Graphics.IsInstalled()},
      {"client.Crests", client.Crests.IsInstalled()},
      {"client.Portraits", client.Portraits.IsInstalled()},
      {"client.Sound", client.Sound.IsInstalled()},
      {"client.Account", client.Account.IsInstalled()},
      {"client.Device", client.Device.IsInstalled()},
      {"client.Transport", client.Transport.IsInstalled()},
      {"client.ActiveRealm", client.ActiveRealm.IsInstalled()},
      {"realm.Displays", realm.Displays.IsInstalled()},
      {"realm.Account", realm.Account.IsInstalled()},
      {"realm.Shop", realm.Shop.IsInstalled()},
      {"realm.Rendering", realm.Rendering.IsInstalled()},
      {"realm.Sound", realm.Sound.IsInstalled()},
      {"realm.Interface", realm.Interface.IsInstalled()},
      {"realm.InstallAttribution", realm.InstallAttribution.IsInstalled()},
      {"realm.Assets", realm.Assets.IsInstalled()},
      {"realm.Clock", realm.Clock.IsInstalled()},
      {"battle.Login", battle.Login.IsInstalled()},
      {"battle.View", battle.View.IsInstalled()},
      {"battle.Sound", battle.Sound.IsInstalled()},
  };
  // The engine's resources, the system clock and the account side's own
  // login client are complete as they are.
  const std::set<std::string> workingFallbacks = {"realm.Assets", "realm.Clock", "battle.Login"};
  // The platform's device plug-in.
  const std::set<std::string> notBuiltYet = {"client.Device"};
  for (const Slot& slot : slots) {
    const bool expected = workingFallbacks.count(slot.Name) == 0 && notBuiltYet.count(slot.Name) == 0;
    EXPECT_EQ(slot.Installed, expected) << slot.Name;
  }
  ResetRegistries();
}

}  // namespace
}  // namespace app_test
