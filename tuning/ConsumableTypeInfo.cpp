/*
 * Answers text, icon and mercenary questions about battle consumables. The text and icon lookups
 * share one constant table, indexed by the enum's number through Find, and turn its null for an
 * outside value into the None string ID or no icon. The mercenary test names its types directly
 * and does not use the table.
 */
#include "tuning/ConsumableTypeInfo.h"

#include <array>
#include <cstddef>

namespace {

using L = LocalizedStringID;

// One table row. Rows are found by position, so their order must follow ConsumableType; a value
// added before Count without a row would silently get a zeroed last row.
struct ConsumableEntry {
  L Name;
  L Description;
  const char* Icon;  // null: no icon; the small icon adds "_small"
};

// By consumable type, None to TacticalAdvisor.
constexpr std::array<ConsumableEntry, static_cast<std::size_t>(ConsumableType::Count)> kConsumables = {{
    {L::Battle_Consumable_None_Name, L::None, nullptr},
    {L::Battle_Consumable_FlamingArrows_Name, L::Battle_Consumable_FlamingArrows_Description,
     "BA_consumables_flamearrows"},
    {L::Battle_Consumable_FieldBlacksmith_Name, L::Battle_Consumable_FieldBlacksmith_Description,
     "BA_consumables_blacksmith"},
    {L::Battle_Consumable_SaxonMercs_Name, L::Battle_Consumable_SaxonMercs_Description,
     "BA_consumables_saxonmercenaries"},
    {L::Battle_Consumable_PictMercs_Name, L::Battle_Consumable_SaxonMercs_Description,
     "BA_consumables_pictmercenaries"},
    {L::Battle_Consumable_VikingMercs_Name, L::Battle_Consumable_SaxonMercs_Description,
     "BA_consumables_vikingmercenaries"},
    {L::Battle_Consumable_TacticalAdvisor_Name, L::Battle_Consumable_TacticalAdvisor_Description,
     "BA_consumables_tactician"},
}};

const ConsumableEntry* Find(ConsumableType c) {
  // Rejects negative numbers and Count before the cast to an index, which would otherwise reach
  // past the table.
  if (c < ConsumableType::None || c >= ConsumableType::Count) return nullptr;
  return &kConsumables[static_cast<std::size_t>(c)];
}

}  // namespace

LocalizedStringID ConsumableTypeInfo::ConsumableNameStringID(ConsumableType consumable) {
  const ConsumableEntry* e = Find(consumable);
  return e ? e->Name : L::None;
}

LocalizedStringID ConsumableTypeInfo::ConsumableDescriptionStringID(ConsumableType consumable) {
  const ConsumableEntry* e = Find(consumable);
  return e ? e->Description : L::None;
}

std::optional<std::string> ConsumableTypeInfo::ConsumableBattleIconName(ConsumableType consumable) {
  const ConsumableEntry* e = Find(consumable);
  // Two cases end here: a value outside the table, and the None row, which has a name but a null
  // icon that must not reach the std::string constructor.
  if (!e || !e->Icon) return std::nullopt;
  return std::string(e->Icon);
}

std::optional<std::string> ConsumableTypeInfo::ConsumableBattleSmallIconName(ConsumableType consumable) {
  const ConsumableEntry* e = Find(consumable);
  if (!e || !e->Icon) return std::nullopt;
  return std::string(e->Icon) + "_small";
}

// A new mercenary type has to be added here as well as to the table.
bool ConsumableTypeInfo::IsMercenaries(ConsumableType consumable) {
  return consumable == ConsumableType::SaxonMercenaries || consumable == ConsumableType::PictMercenaries ||
         consumable == ConsumableType::VikingMercenaries;
}
