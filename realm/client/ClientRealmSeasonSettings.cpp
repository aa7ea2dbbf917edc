// The season's render settings of the realm scene: terrain material, water
// numbers and water quality, fog and ambient light, each destroyed and loaded
// again at every season set-up.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/registry.h"
#include "engine/render/shader.h"
#include "realm/client/ClientRealm.h"
#include "shell/Client.h"
#include "tuning/SeasonTypeInfo.h"

namespace ZarizadirEzoder {

namespace {

// For settings the realm cannot do without: unlike the optional scenery, a missing component
// throws, naming the resource and the expected type. T must be registered with ComponentRegistry,
// since the message takes its name from there.
template <class T>
engine::Handle<T> LoadSeasonSetup(const std::string& resourceName) {
  T* setup = ClientComponent::CreateSetup<T>(resourceName);
  if (!setup)
    throw std::runtime_error("The settings resource \"" + resourceName + "\" holds no " +
                             std::string(engine::ComponentRegistry::find(typeid(T))->name));
  return engine::Handle<T>(setup);
}

// Removes the whole scene object holding the settings, then empties the handle.
template <class T>
void DestroySeasonSetup(engine::Handle<T>& setup) {
  if (T* s = setup.get())
    if (engine::SceneObject* object = s->scene_object()) engine::destroy(object);
  setup = nullptr;
}

// " HQ" for the high-quality terrain packing, else " LQ" (no record: the
// record's defaults, high quality).
std::string TerrainMaterialQuality(const PlatformQualitySettings* quality) {
  // The condition covers both tests before the question mark, so a missing record also gives "
  // HQ".
  return !quality || quality->RealmTerrainHighQuality ? " HQ" : " LQ";
}

// Low quality wins over the other flags. Otherwise " HQ" needs both reflection and edge:
// reflection on with edge off gives " MQ".
std::string WaterQuality(const PlatformQualitySettings* quality) {
  if (!quality) return " MQ";
  if (quality->WaterQuality == PlatformQualitySettings::WaterQualityType::Low) return " LQ Batch";
  return quality->WaterReflection && quality->WaterEdge ? " HQ" : " MQ";
}

}  // namespace

// Takes the scenery settings along, so one call clears everything that LoadSeasonRenderSettings
// fills.
void ClientRealm::DestroySeasonRenderSettings() {
  DestroySeasonSetup(TerrainMaterialSettings());
  DestroySeasonSetup(WaterSettings());
  DestroySeasonSetup(WaterSettingsQuality());
  DestroySeasonSetup(RealmRenderSettings());
  DestroySeasonScenerySettings();
}

// Everything old is destroyed before the first load. If a required resource then throws, its
// handle and those after it stay empty.
void ClientRealm::LoadSeasonRenderSettings(SeasonType season) {
  DestroySeasonRenderSettings();
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  // The season's lower-case name ("summer", "autumn", "winter", "spring").
  const std::string folder = "Realm/Seasons/" + SeasonTypeInfo::SeasonName(season).value_or("") + "/";
  TerrainMaterialSettings() =
      LoadSeasonSetup<ClientTerrainMaterialSetup>(folder + "ClientTerrainMaterial" + TerrainMaterialQuality(quality));
  // The grass shader goes onto a copy of the material, which leaves the loaded one with its own
  // shader. If the shader is not found, the copy keeps the shader it was copied with.
  if (quality && quality->GrassTab)
    if (ClientTerrainMaterialSetup* terrain = TerrainMaterialSettings().get();
        terrain && terrain->TerrainMaterial) {
      auto grass = std::make_shared<engine::Material>(*terrain->TerrainMaterial);
      if (auto shader = engine::Shader::find(GrassTerrainShader)) grass->set_shader(std::move(shader));
      terrain->TerrainMaterial = std::move(grass);
    }
  WaterSettings() = LoadSeasonSetup<ClientWaterSetup>(folder + "ClientWaterSettings");
  WaterSettingsQuality() =
      LoadSeasonSetup<ClientWaterSetupQuality>(folder + "ClientWaterSettings" + WaterQuality(quality));
  RealmRenderSettings() = LoadSeasonSetup<ClientRenderSetup>(folder + "ClientRenderSettings");
  LoadSeasonScenerySettings(season);
}

}  // namespace ZarizadirEzoder
