#pragma once
// Finding a text identifier by the name that arrives as text: server replies,
// result records, mission setups, quest sets and tutorial scripts name their
// texts, and some callers build names from a stem and a number
// ("Kings_Path_Advisor" + 1).
#include <optional>
#include <string_view>

#include "text/LocalizedStringID.h"

// Every blank in the name stands for "_", and case is ignored, so
// "kings path advisor1" finds Kings_Path_Advisor1. A number is not a name: "323"
// finds nothing. No match gives no id.
std::optional<LocalizedStringID> LocalizedStringIDFromName(std::string_view name);
