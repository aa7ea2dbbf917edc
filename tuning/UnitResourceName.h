#pragma once
// The base name of a unit type's model resources: the battlefield view loads
// "Battle/BA_character/<quality>/BA_" + name + "01_<quality>", and the
// start-up benchmark draws the Greataxe Knights' model.
#include <optional>
#include <string>

#include "tuning/UnitType.h"

// None for None, Count and every other value without models.
std::optional<std::string> UnitResourceName(UnitType type);
