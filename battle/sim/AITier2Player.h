#pragma once
// The computer opponent of tier 2: fixed rules. It picks ranged and artillery
// targets by armour and strength, times charge boosts, gives each power to
// the unit it suits best, moves front units away from bad match-ups, taunts
// enemies into fights that favour it, and uses Overwhelm whenever a unit
// action it needs is still recharging.
#include <map>
#include <string>

#include "battle/sim/AIPlayer.h"
#include "tuning/PowerType.h"
#include "tuning/UnitType.h"

namespace VozazaradAderaz {

class ArtilleryModel;

// The cooldown of one unit's moves into or out of one row.
class Tier2AISwaptimer {
 public:
  explicit Tier2AISwaptimer(Fixed32 defaultTimerValue) : Timer(defaultTimerValue) {}
  Fixed32 Timer;
};

class Tier2AIPlayer final : public AIPlayer {
 public:
  Tier2AIPlayer(ArmyModel& army, BattleSimulation& simulation)
      : AIPlayer(army, simulation, ConsumableType::None) {}

  bool TryUseOverwhelmPower();
  UnitModel* GetBestTauntTarget(const UnitModel& u) const;
  UnitModel* GetBestRangedTargetForUnit(const UnitModel* u) const;
  UnitModel* GetBestLastStandTarget() const;
  UnitModel* GetBestReinforceTarget() const;
  UnitModel* GetBestScoutTarget() const;
  UnitModel* GetBestShieldWallTarget() const;
  UnitModel* GetSlayThemAllStanceTarget() const;
  UnitModel* GetBestSwarmTarget() const;
  UnitModel* GetBestTakeAimTarget() const;
  UnitModel* GetBestWarCryTarget() const;
  UnitModel* GetBestArtilleryTarget(UnitType artilleryType) const;
  Vector2D GetBestArtilleryTarget(const ArtilleryModel& piece, const UnitModel& target) const;
  Vector2D GetBestBallistaTarget(const UnitModel& target) const;

  bool WasRangeUnitSwapNecessary(UnitModel& u, const UnitModel* e);
  bool WasCavalryUnitSwapNecessary(UnitModel& u, const UnitModel* e);
  bool WasSpearUnitSwapNecessary(UnitModel& u, const UnitModel* e);
  bool WasMeleeUnitSwapNecessary(UnitModel& u, const UnitModel* e);
  bool DidSwapToLeftOrRight(UnitModel& u);
  bool DidSwapTo(UnitModel& u, int32_t y);

  static bool IsUnitDominated(const UnitModel& u);
  static bool IsUnitDominating(const UnitModel& u);
  // How well unit a fares against unit b.
  static int32_t ScoreUnitMatch(const UnitModel& a, const UnitModel& b);

  bool OverwhelmUsed() const { return m_overwhelmUsed; }
  const std::map<std::string, Tier2AISwaptimer>& LastSwapList() const { return m_lastSwapList; }

 protected:
  void UpdateAssignRangeTargets(Fixed32 deltaTime) override;
  void UpdateCharge(Fixed32 deltaTime) override;
  void UpdateUsePowers(Fixed32 deltaTime) override;
  void UpdateUseArtillery(Fixed32 deltaTime) override;
  void UpdateSwapPositions(Fixed32 deltaTime) override;
  void UpdateTauntEnemies(Fixed32 deltaTime) override;

 private:
  UnitModel* ChoosePowerTarget(PowerType type) const;

  ChargeTimingMaps m_charge;
  std::map<std::string, Tier2AISwaptimer> m_lastSwapList;
  bool m_overwhelmUsed = false;
};

}  // namespace VozazaradAderaz
