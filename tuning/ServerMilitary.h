#pragma once
// The servers' keeper of one player's army: adds units, sets masteries, and
// accepts a new formation or power selection only when it is legal.
#include <cstdint>
#include <functional>
#include <vector>

#include "tuning/GatedContentType.h"
#include "tuning/MasterType.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/PowerType.h"
#include "tuning/UnitType.h"

class BattleSystemSetup;

class ServerMilitary {
 public:
  using ArmyUnitConfig = MilitaryConfig::ArmyUnitConfig;
  using PowerConfig = MilitaryConfig::PowerConfig;

  // Both are borrowed and must outlive the keeper.
  ServerMilitary(const BattleSystemSetup& battleSystemSettings, MilitaryConfig& config);

  const BattleSystemSetup& BattleSystemSettings;

  // The largest unit id among the available units + 1; 1 when there are none.
  int32_t UniqueID() const;

  // A new unit with the next id; disconnected when either cell coordinate is
  // negative; every equipment tab empty. Returns the unit, now owned by the
  // configuration.
  MilitaryConfig::Unit& AddUnit(UnitType unitType, int32_t unitTier, int32_t cellX, int32_t cellY,
                                int32_t startingExperience);

  void AddMaster(MasterType master);
  void RemoveMaster(MasterType master);

  // Installs a copy of the formation when it is legal with the slots that
  // isUnlocked leaves locked; otherwise returns false and changes nothing.
  // The entries may be the configuration's own assigned entries; unitsAdded
  // receives the installed copies of the entries that were not.
  bool TrySetArmyConfig(const std::vector<const ArmyUnitConfig*>& armyConfig,
                        std::vector<const ArmyUnitConfig*>& unitsAdded,
                        const std::function<bool(GatedContentType)>& isUnlocked);

  MilitaryConfig::PowerList& PowersConfig() { return m_config.GetAssignedPowers(); }

  // Installs a copy of the power selection unless HasInvalidPower; addedPowerTypes
  // receives, in list order, the types that were not assigned before.
  bool TrySetPowerConfig(const std::vector<const PowerConfig*>& powerConfigs,
                         std::vector<PowerType>& addedPowerTypes);
  // True when an entry occurs twice (or is missing), or when a power other
  // than None is not unlocked.
  bool HasInvalidPower(const std::vector<const PowerConfig*>& powerConfigs) const;

  // None when there is no such unit.
  UnitType GetUnitType(int32_t id) const;

 private:
  MilitaryConfig& m_config;
};
