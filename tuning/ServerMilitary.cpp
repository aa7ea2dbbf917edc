/*
 * Applies changes to an army config: new units, masters, formation and powers. Both TrySet methods
 * clear their output list, check the whole proposal, build copies and install them in one call, so
 * a refused proposal leaves the config as it was. What counts as new is worked out against the old
 * assignment, which must therefore happen before it is replaced.
 */
#include "tuning/ServerMilitary.h"

#include <algorithm>
#include <memory>

#include "tuning/EquipmentItemType.h"

namespace {
// Must match the six equipment slots a MilitaryConfigUnit starts with.
constexpr int32_t kEquipmentTabCount = 6;
}

ServerMilitary::ServerMilitary(const BattleSystemSetup& battleSystemSettings, MilitaryConfig& config)
    : BattleSystemSettings(battleSystemSettings), m_config(config) {}

// One more than the largest ID, so 3 and 7 give 8 and gaps are not filled. The any flag lets
// negative IDs count too; without units the answer is 1.
int32_t ServerMilitary::UniqueID() const {
  bool any = false;
  int32_t largest = 0;
  for (const auto& unit : m_config.GetAvailableUnits()) {
    if (!unit) continue;
    if (!any || unit->ID() > largest) largest = unit->ID();
    any = true;
  }
  if (!any) return 1;
  // Adding as unsigned wraps at the largest int32_t, where signed addition would be undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(largest) + 1u);
}

MilitaryConfig::Unit& ServerMilitary::AddUnit(UnitType unitType, int32_t unitTier, int32_t cellX, int32_t cellY,
                                              int32_t startingExperience) {
  auto unit = std::make_unique<MilitaryConfig::Unit>();
  unit->ID(UniqueID());
  unit->Type(unitType);
  unit->TierIndex(unitTier);
  unit->GridCellX(cellX);
  unit->GridCellY(cellY);
  unit->IsDisconnected(cellX < 0 || cellY < 0);
  unit->Experience(startingExperience);
  for (int32_t tab = 0; tab < kEquipmentTabCount; ++tab) unit->EquipItemInSlot(tab, EquipmentItemType::None);
  // Taken before the move; the unit stays at the same heap address when its unique_ptr changes
  // hands.
  MilitaryConfig::Unit& added = *unit;
  m_config.AddUnitToAvailableUnits(std::move(unit));
  return added;
}

void ServerMilitary::AddMaster(MasterType master) {
  if (!m_config.HasMastery(master)) m_config.AddMastery(master);
}

void ServerMilitary::RemoveMaster(MasterType master) {
  if (m_config.HasMastery(master)) m_config.RemoveMastery(master);
}

bool ServerMilitary::TrySetArmyConfig(const std::vector<const ArmyUnitConfig*>& armyConfig,
                                      std::vector<const ArmyUnitConfig*>& unitsAdded,
                                      const std::function<bool(GatedContentType)>& isUnlocked) {
  unitsAdded.clear();
  const std::vector<IntVector2> lockedSlots = MilitaryConfig::GetLockedArmySlots(isUnlocked);
  std::vector<ArmyUnitConfig> values;
  values.reserve(armyConfig.size());
  for (const ArmyUnitConfig* entry : armyConfig) {
    if (!entry) return false;
    values.push_back(*entry);
  }
  if (!m_config.IsValidArmyConfig(values, lockedSlots)) return false;

  const MilitaryConfig::AssignmentList& previous = m_config.GetAssignedUnits();
  MilitaryConfig::AssignmentList installed;
  std::vector<bool> isNew;
  for (const ArmyUnitConfig* entry : armyConfig) {
    // Compares addresses, not contents: an entry is old only if the caller passed the very object
    // from the current assignment.
    isNew.push_back(std::none_of(previous.begin(), previous.end(),
                                 [&](const std::unique_ptr<ArmyUnitConfig>& p) { return p.get() == entry; }));
    installed.push_back(std::make_unique<ArmyUnitConfig>(*entry));
  }
  // Reports the installed copies, not the caller's entries. Moving the list keeps these pointers
  // good, but they end with the assignment that owns them.
  for (std::size_t i = 0; i < installed.size(); ++i)
    if (isNew[i]) unitsAdded.push_back(installed[i].get());
  m_config.SetAssignedUnits(std::move(installed));
  return true;
}

bool ServerMilitary::HasInvalidPower(const std::vector<const PowerConfig*>& powerConfigs) const {
  for (std::size_t i = 0; i < powerConfigs.size(); ++i) {
    const PowerConfig* entry = powerConfigs[i];
    if (!entry) return true;
    // Looks for the same pointer later in the list, so it is the object that may not repeat.
    if (std::find(powerConfigs.begin() + static_cast<std::ptrdiff_t>(i) + 1, powerConfigs.end(), entry) !=
        powerConfigs.end())
      return true;
    // None passes without being unlocked, which allows an empty choice.
    if (entry->Type != PowerType::None && !m_config.IsPowerUnlocked(entry->Type)) return true;
  }
  return false;
}

bool ServerMilitary::TrySetPowerConfig(const std::vector<const PowerConfig*>& powerConfigs,
                                       std::vector<PowerType>& addedPowerTypes) {
  addedPowerTypes.clear();
  if (HasInvalidPower(powerConfigs)) return false;
  MilitaryConfig::PowerList installed;
  for (const PowerConfig* entry : powerConfigs) {
    // Asks the old assignment, since SetAssignedPowers runs only after the loop.
    if (!m_config.HasAssignedPower(entry->Type)) addedPowerTypes.push_back(entry->Type);
    installed.push_back(std::make_unique<PowerConfig>(*entry));
  }
  m_config.SetAssignedPowers(std::move(installed));
  return true;
}

UnitType ServerMilitary::GetUnitType(int32_t id) const {
  const MilitaryConfig::Unit* unit = m_config.GetUnit(id);
  return unit ? unit->Type() : UnitType::None;
}
