#pragma once
// The nodes of the realm's models that the displays find by name to switch,
// turn or re-queue. The displays and the content completeness check read the
// names from here, so the check asks the models for exactly what the
// displays look up.
#include <array>
#include <string>

#include "tuning/UnitType.h"

namespace ZarizadirEzoder::ModelNodes {

// The castle's two gate pieces, direct children of the castle model: the
// high one shows when the cell before the gate stands higher, the middle one
// otherwise.
inline constexpr const char* KeepGateHigh = "RE_keep_gate_high";
inline constexpr const char* KeepGateMid = "RE_keep_gate_mid";

// The gatehouse wall's pieces towards a higher and a lower neighbour.
inline constexpr const char* WallGatehouseLow = "RE_wall_gatehouse_low";
inline constexpr const char* WallGatehouseHigh = "RE_wall_gatehouse_high";

// The enemy tower's flag and, with a single cloud slice, its body: drawn in
// queues of their own.
inline constexpr const char* WatchtowerFlag = "RE_watchtower_flag";
inline constexpr const char* Watchtower = "RE_watchtower";

// The deck's high point in a bridge's reference object.
inline constexpr const char* RefPosHigh = "RE_ref_pos_high";

// The master's banner: no node of a model but the name the banner's copy is
// given when a master is assigned to the building; the harbour keeps it
// upright whatever way the harbour faces.
inline constexpr const char* MastersBanner = "MastersBanner";

// The harbour's berths, one per fishing boat (index from 0).
inline std::string HarbourBoatPosition(int index) { return "RE_harbour_boat_position_0" + std::to_string(index + 1); }

// The workshop's siege engines: the one being built shows.
struct WorkshopEngineNode {
  const char* name;
  ::UnitType type;
};
inline constexpr std::array<WorkshopEngineNode, 3> WorkshopEngines{{{"RE_workshop_ballista", ::UnitType::Ballista},
                                                                    {"RE_workshop_mangonel", ::UnitType::Mangonel},
                                                                    {"RE_workshop_trebuchet", ::UnitType::Trebuchet}}};

// The marker groups of a waterfall's particle reference, one per depth of
// the pool below (a water count of 1 to 4, then deeper); each group's
// children place the splashes.
inline constexpr std::array<const char*, 5> WaterfallGroups{"RE_water_lv01", "RE_water_lv02", "RE_water_lv03",
                                                            "RE_water_lv04", "RE_water_lv05"};
inline const char* WaterfallGroup(int waterCount) {
  return waterCount >= 1 && waterCount <= 4 ? WaterfallGroups[static_cast<size_t>(waterCount - 1)] : WaterfallGroups[4];
}

}  // namespace ZarizadirEzoder::ModelNodes
