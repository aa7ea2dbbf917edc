#pragma once
// The battlefield a battle scene is fought on, built from its content
// ("Battle/Battlefields/BA_<field>_<season>", one per field and season and
// shared by every quality of that field): the camera rig whose name carries
// the season, the main camera's starting pose (behind the field's middle,
// looking down at it; the battle's framing keeps its pitch), the sun, the
// "RenderSettings" object with the field's ambient light and fog, the
// ground (on the Terrain layer, with a collider for the terrain rays) and the
// sky. The executable's battle scenes and the battle pictures build it here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZarizadirEzoder {

class BattlefieldScenery {
 public:
  // The battlefield asset of a battle scene's name ("BA_grassland_summer_HQ"
  // gives "Battle/Battlefields/BA_grassland_summer"); none when the name
  // names no battlefield or no season.
  static std::optional<std::string> AssetName(std::string_view sceneName);
  // Every battlefield asset a battle scene may load.
  static std::vector<std::string> AssetNames();
  // What is wrong with the battlefield assets of the content in use: a
  // missing asset, or one without its main camera, sun, render settings,
  // ground collider or sky. Empty when all are whole (the content check).
  static std::vector<std::string> Problems();
  // Builds the battlefield of the scene's name into the active scene as root
  // objects and applies its render settings (fog off until the battle's
  // camera applies the quality's choice). False, logged as an error, when
  // the name names no battlefield or its asset is missing.
  static bool Build(std::string_view sceneName);
};

}  // namespace ZarizadirEzoder
