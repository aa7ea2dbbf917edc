// The season's scenery settings of the realm scene (vegetation, bank
// contour, bridge pieces), destroyed and loaded again at every season set-up.
// A season without one of these resources draws without that scenery.
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "realm/client/ClientRealm.h"
#include "shell/Client.h"
#include "tuning/SeasonTypeInfo.h"

namespace ZarizadirEzoder {

namespace {

// Checks that the prefab exists before creating it, so a season without this resource costs an
// info line in the log and an empty handle instead of a failed load. Users of the handle must
// therefore expect null.
template <class T>
engine::Handle<T> LoadOptionalSetup(const std::string& resourceName) {
  if (!engine::Resources::exists<engine::Prefab>(resourceName)) {
    engine::log::info("No scenery settings \"{}\"", resourceName);
    return nullptr;
  }
  return engine::Handle<T>(ClientComponent::CreateSetup<T>(resourceName));
}

// Destroys the scene object that carries the component, not the component alone. The handle is
// emptied even when it held nothing, so running this twice in a row does nothing the second time.
template <class T>
void DestroySetup(engine::Handle<T>& setup) {
  if (T* s = setup.get())
    if (engine::SceneObject* object = s->scene_object()) engine::destroy(object);
  setup = nullptr;
}

}  // namespace

// Reached twice in a full reload: once through DestroySeasonRenderSettings and once from
// LoadSeasonScenerySettings, where the handles are already empty.
void ClientRealm::DestroySeasonScenerySettings() {
  DestroySetup(VegetationSettings());
  DestroySetup(VegetationSettingsQuality());
  DestroySetup(BankContourSettings());
  DestroySetup(BankContourSettingsQuality());
  DestroySetup(PathSettingsQuality());
  DestroySetup(ClientCloudShadowSettings());
}

// Winter with the quality "HQ" gives "Realm/Seasons/winter/ClientPathSettings HQ". The space
// before the quality is part of the literal, so callers pass the postfix without one.
std::string ClientRealm::PathSettingsResourceName(SeasonType season, std::string_view quality) {
  return "Realm/Seasons/" + SeasonTypeInfo::SeasonName(season).value_or("") + "/ClientPathSettings " +
         std::string(quality);
}

void ClientRealm::LoadSeasonScenerySettings(SeasonType season) {
  // Has to come before the assignments below, because the old scene objects are reached through
  // the very handles that are overwritten there.
  DestroySeasonScenerySettings();
  // The season's lower-case name ("summer", "autumn", "winter", "spring").
  const std::string folder = "Realm/Seasons/" + SeasonTypeInfo::SeasonName(season).value_or("") + "/";
  // Carries its own leading space for the two names built from it below; the path settings take
  // the bare postfix because PathSettingsResourceName adds the space itself.
  const std::string quality = std::string(" ").append(Client::QualityPostfixString());
  VegetationSettings() = LoadOptionalSetup<ClientVegetationSetup>(folder + "ClientVegetationSettings");
  VegetationSettingsQuality() =
      LoadOptionalSetup<ClientVegetationSetupQuality>(folder + "ClientVegetationSettings" + quality);
  BankContourSettings() = LoadOptionalSetup<ClientBankContourSetup>(folder + "ClientBankContourSettings");
  BankContourSettingsQuality() =
      LoadOptionalSetup<ClientBankContourSetupQuality>(folder + "ClientBankContourSettings" + quality);
  PathSettingsQuality() =
      LoadOptionalSetup<ClientPathSetupQuality>(PathSettingsResourceName(season, Client::QualityPostfixString()));
  ClientCloudShadowSettings() =
      LoadOptionalSetup<ClientCloudShadowSetup>(folder + "ClientCloudShadowSettings");
}

}  // namespace ZarizadirEzoder
