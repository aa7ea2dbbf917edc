/*
 * Scans the root objects of the loaded scenes for the battle camera, reads the season out of its
 * name and builds the wind from that season's gusts.
 */
#include "battle/view/BattlefieldWind.h"

#include <array>

#include "battle/setup/ClientBattleSetup.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "realm/client/settings/ClientSceneSetups.h"

namespace ZarizadirEzoder {

SeasonType BattleCameraSeason(std::string_view cameraNodeName) {
  static constexpr std::array<std::pair<std::string_view, SeasonType>, 4> kWords = {{
      {"autumn", SeasonType::Autumn},
      {"spring", SeasonType::Spring},
      {"summer", SeasonType::Summer},
      {"winter", SeasonType::Winter},
  }};
  // The match is case-sensitive and follows table order, so a name with both "winter" and "spring"
  // gives Spring.
  for (const auto& [word, season] : kWords)
    if (cameraNodeName.find(word) != std::string_view::npos) return season;
  return SeasonType::None;
}

Wind CreateBattlefieldWind(BattleSceneRecord& record) {
  const engine::SceneObject* camera = nullptr;
  for (engine::Scene* scene : engine::Scenes::loaded()) {
    for (engine::SceneObject* root : scene->roots())
      if (root && root->name().find("BA_Camera") != std::string::npos) {
        camera = root;
        break;
      }
    if (camera) break;
  }
  if (!camera) return Wind();
  // Only the first match counts: if its name holds no season, later cameras are not tried.
  const SeasonType season = BattleCameraSeason(camera->name());
  if (season == SeasonType::None) return Wind();
  record.Season = season;
  static const ClientBattleWindSetup kDefaults;
  const ClientBattleWindSetup* gusts = record.BattleWindSettings.get();
  return Wind(*(gusts ? *gusts : kDefaults).Gust(season), record.WindSettings.get());
}

}  // namespace ZarizadirEzoder
