#include "tuning/UnitResourceName.h"

#include <array>
#include <cstddef>

namespace {

// By unit type, None to PictWarriors.
constexpr std::array<const char*, static_cast<std::size_t>(UnitType::Count)> kNames = {
    nullptr,               // None
    "peasant_generic",     // Levies
    "hunter_generic",      // Hunters
    "mercenary_generic",   // SaxonMercenaries
    "warrior_pict",        // PictMercenaries
    "axeman_viking",       // VikingMercenaries
    "swordsman_generic",   // Swordsmen
    "maceman_generic",     // Macemen
    "axeman_generic",      // Axemen
    "spearman_generic",    // Spearmen
    "lsknight_generic",    // LongswordKnights
    "gsknight_generic",    // GreatswordKnights
    "gaknight_generic",    // GreataxeKnights
    "lcavalry_generic",    // LightCavalry
    "mcavalry_generic",    // MediumCavalry
    "kcavalry_generic",    // KnightsCavalry
    "lbarcher_generic",    // LongbowArchers
    "cbarcher_generic",    // CompositeBowArchers
    "crossbowman_generic", // Crossbowmen
    "jthrower_generic",    // JavelinThrowers
    "ballista7_generic",   // Ballista
    "mangonel_generic",    // Mangonel
    "trebuchet_generic",   // Trebuchet
    "marauder_generic",    // Marauders
    "poacher_generic",     // Poachers
    "deserter_generic",    // Deserters
    "plunderer_generic",   // Plunderers
    "axeman_viking",       // VikingAxemen
    "swordsman_viking",    // VikingSwordsmen
    "archer_viking",       // VikingArchers
    "hunter_viking",       // VikingHunters
    "lord_viking",         // VikingLords
    "hunter_pict",         // PictHunters
    "lord_pict",           // PictLords
    "warrior_pict",        // PictWarriors
};

}  // namespace

std::optional<std::string> UnitResourceName(UnitType type) {
  if (type < UnitType::None || type >= UnitType::Count) return std::nullopt;
  const char* name = kNames[static_cast<std::size_t>(type)];
  if (!name) return std::nullopt;
  return std::string(name);
}
