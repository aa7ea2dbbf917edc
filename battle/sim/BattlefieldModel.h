#pragma once
// Everything on the field: the two armies, every soldier and artillery piece
// in fixed battle-wide orders, the projectiles in flight and the melee fights
// in progress; the battlefield's share of every step, the ids of new
// projectiles, fights and volleys, the spatial queries, and its whole state
// copied into a saved state and back.
#include <tsl/ordered_map.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleTypes.h"
#include "battle/sim/MeleeFight.h"
#include "battle/sim/ProjectileModel.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/StateHash.h"
#include "engine/core/event.h"

class MilitaryConfig;

namespace VozazaradAderaz {

class BattleSimulation;

// Receiver of the battle's metrics events; the base does nothing.
class BattleTriggerSender {
 public:
  virtual ~BattleTriggerSender() = default;
  virtual void RecordMetricsTrigger(SideType side, BattleMetricsTriggerType trigger,
                                    const tsl::ordered_map<std::string, std::string>& parameters) {}
};

class BattlefieldModel {
 public:
  struct ModelState {
    int32_t NextFightID = 1;
    int32_t NextProjectileID = 1;
    int32_t NextVolleyID = 1;
    void HashInto(StateHasher& h) const {
      h.Add(NextFightID);
      h.Add(NextProjectileID);
      h.Add(NextVolleyID);
    }
  };

  struct TimelineInfo {
    ModelState State;
    ArmyModel::TimelineInfo LeftArmyInfo;
    ArmyModel::TimelineInfo RightArmyInfo;
    std::vector<ProjectileModel::TimeLineInfo> Projectiles;
    // Each fight's whole state by value: a restore rebuilds the fights in
    // progress at the save, including those that ended after it.
    std::vector<MeleeFight::TimelineInfo> MeleeFights;
    void HashInto(StateHasher& h) const;
  };

  BattlefieldModel(BattleSimulation& simulation, MilitaryConfig* leftMilitaryConfig,
                   MilitaryConfig* rightMilitaryConfig, int32_t armyIdleDuration, bool isPVP);
  BattlefieldModel(const BattlefieldModel&) = delete;
  BattlefieldModel& operator=(const BattlefieldModel&) = delete;

  // Raised when an area projectile lands (the source piece may be none).
  engine::Event<ArtilleryModel*, Vector2D> OnAOEProjectileImpact;
  BattleSimulation* Simulation;
  std::unique_ptr<ArmyModel> LeftArmy;
  std::unique_ptr<ArmyModel> RightArmy;
  std::vector<std::unique_ptr<ProjectileModel>> Projectiles;

  void Update(Fixed32 deltaTime, int32_t timestepIndex);

  ArmyModel& GetArmy(bool leftSide) const { return leftSide ? *LeftArmy : *RightArmy; }
  // The left army's unit with that id, else the right army's; null for none.
  UnitModel* GetUnit(int32_t unitID) const {
    if (unitID >= 0 && static_cast<std::size_t>(unitID) < m_unitsByID.size())
      return m_unitsByID[static_cast<std::size_t>(unitID)];
    return unitID < 0 ? nullptr : FindUnit(unitID);
  }
  ArtilleryModel* GetArtillery(int32_t artilleryID) const;
  SoldierModel* GetSoldier(int32_t soldierID) const {
    if (soldierID < 0) return nullptr;
    std::size_t guess = SoldierIndexGuess(soldierID);
    if (guess < m_soldiers.size() && m_soldiers[guess]->ID == soldierID) return m_soldiers[guess];
    return FindSoldier(soldierID);
  }
  // Called as a soldier takes flight: from the next walk over the fleeing on,
  // it is updated with them.
  void NoteFleeing(const SoldierModel& soldier);
  ProjectileModel* GetProjectile(int32_t projectileID) const;
  void SetArmyWaitTime(Fixed32 time);

  const ModelState& CurrentState() const { return m_currentState; }
  const std::vector<std::unique_ptr<MeleeFight>>& MeleeFights() const { return m_meleeFights; }
  // The fight in progress with that id; null for none (NoFight) or one that has ended.
  MeleeFight* GetMeleeFight(int32_t fightID) const {
    if (fightID >= 0 && static_cast<std::size_t>(fightID) < m_fightsByID.size())
      return m_fightsByID[static_cast<std::size_t>(fightID)];
    return fightID == MeleeFight::NoFight ? nullptr : FindMeleeFight(fightID);
  }
  const std::vector<SoldierModel*>& Soldiers() const { return m_soldiers; }
  const std::vector<ArtilleryModel*>& Artilleries() const { return m_artilleries; }

  // Each read consumes an id.
  int32_t NextUniqueVolleyID();
  ProjectileModel& CreateProjectile(ProjectileType type, Vector2D fromPosition, const ArtilleryModel* fromArtillery,
                                    const SoldierModel& toSoldier, const SoldierModel* fromSoldier,
                                    int32_t volleyID, bool miss, bool scoutBonus);
  ProjectileModel& CreateProjectile(ProjectileType type, Vector2D fromPosition, const ArtilleryModel* fromArtillery,
                                    Vector2D toPosition, int32_t volleyID, bool miss, bool scoutBonus);
  MeleeFight& CreateMeleeFight(SoldierModel& fighter1, SoldierModel& fighter2);
  void RemoveMeleeFight(const MeleeFight& fight);
  void DestroyAllProjectiles();

  // True when either army has no alive unit; leftSideWon when the right one has none.
  bool DoWeHaveAWinner(bool& leftSideWon) const;
  // The soldier with the smallest squared distance strictly below radius (not squared).
  SoldierModel* GetClosestAliveSoldier(Vector2D position, Fixed32 radius, int32_t unitID) const;
  bool IsInside(Vector2D targetPosition) const;
  void AOEProjectileImpact(const ProjectileModel& projectile);
  void KillAllSoldiersInProjectileBox(Vector2D boxOrigin, Vector2D boxXAxis, Vector2D boxYAxis,
                                      Fixed32 boxSizeX, Fixed32 boxSizeY, const ProjectileModel& projectile);

  TimelineInfo GetTimelineInfo() const;
  void SetTimelineInfo(const TimelineInfo& info);

 private:
  void AddSoldiers();
  void AddArtilleries();
  void IndexUnits();
  static bool Targetable(const SoldierModel& soldier);
  // Ids run on in list order from each army's first id, so this is most often
  // the soldier's place in the list; callers check it.
  std::size_t SoldierIndexGuess(int32_t soldierID) const {
    const std::size_t leftCount = m_leftSoldierCount;
    const int32_t rightFirst = leftCount < m_soldiers.size() ? m_soldiers[leftCount]->ID : 0;
    return soldierID >= rightFirst && rightFirst > 0
               ? leftCount + static_cast<std::size_t>(soldierID - rightFirst)
               : static_cast<std::size_t>(soldierID);
  }
  void UpdateFleeing(Fixed32 deltaTime);
  void FindFleeing();
  UnitModel* FindUnit(int32_t unitID) const;
  SoldierModel* FindSoldier(int32_t soldierID) const;
  MeleeFight* FindMeleeFight(int32_t fightID) const;
  void IndexFight(MeleeFight& fight);
  void UnindexFight(const MeleeFight& fight);

  ModelState m_currentState;
  std::vector<std::unique_ptr<MeleeFight>> m_meleeFights;  // ascending ids
  // Lookup tables by id, beside the lists they index: the units (fixed at the
  // start; the left army's first where both armies use an id) and the fights
  // in progress (null for an id without one). An id beyond a table is looked
  // up in the lists themselves.
  std::vector<UnitModel*> m_unitsByID;
  std::vector<MeleeFight*> m_fightsByID;
  std::vector<MeleeFight::Bounds> m_fightBounds;  // scratch space of the fights' collisions
  std::vector<ArtilleryModel*> m_artilleries;
  std::vector<SoldierModel*> m_soldiers;
  std::size_t m_leftSoldierCount = 0;
  // Places in m_soldiers, ascending, of every soldier whose flight state is
  // not None, and of some that came back since (dropped as the walk meets
  // them): the per-step walk over the fleeing then reads no other soldier.
  std::vector<uint32_t> m_fleeing;
};

}  // namespace VozazaradAderaz
