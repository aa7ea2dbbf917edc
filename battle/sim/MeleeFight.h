#pragma once
// One knot of hand-to-hand fighting: a few soldiers of both sides, of whom one
// attacks one enemy at a time in rounds. Kill rolls at a fixed interval name
// the side that kills next; the next round pairs a killer and a victim that
// face each other, other rounds are exchanges of blows. The fight keeps a
// bounding circle that pushes overlapping fights apart.
//
// The whole state is one value record. Fighters are named by their soldier
// ids and soldiers name their fights by fight id, so a saved state holds the
// fight by value and a restore rebuilds it, even after the fight had ended.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/BattleTypes.h"
#include "battle/sim/StateHash.h"

namespace VozazaradAderaz {

class BattleSimulation;
class SoldierModel;
class UnitModel;

class MeleeFight {
 public:
  static constexpr int32_t NoSoldier = -1;
  static constexpr int32_t NoFight = -1;

  struct ModelState {
    int32_t ID = 0;
    std::vector<int32_t> Fighters;  // soldier ids, joining order, reordered by each kill roll
    std::vector<int32_t> LeftFighters;
    std::vector<int32_t> RightFighters;
    Fixed32 DelayToNextRoll;
    SideType PendingKillSide = SideType::None;
    bool SlayThemAllKill = false;
    bool EnrageKill = false;
    bool CriticalStrikeKill = false;
    bool Finished = false;
    bool PendingAttackIsKill = false;
    bool PendingAttackIsSlayThemAllKill = false;
    bool PendingAttackIsEnrageKill = false;
    bool PendingAttackIsCriticalStrikeKill = false;
    int32_t PendingAttackSoldier = NoSoldier;
    int32_t PendingTargetSoldier = NoSoldier;
    Vector2D BoundsCentre;
    Fixed32 BoundsRadius;
    void HashInto(StateHasher& h) const;
  };

  struct TimelineInfo {
    ModelState State;
    void HashInto(StateHasher& h) const { State.HashInto(h); }
  };

  MeleeFight(int32_t id, SoldierModel& fighter1, SoldierModel& fighter2, BattleSimulation& simulation);
  // A fight rebuilt from a saved state.
  MeleeFight(const TimelineInfo& info, BattleSimulation& simulation);
  MeleeFight(const MeleeFight&) = delete;
  MeleeFight& operator=(const MeleeFight&) = delete;
  ~MeleeFight();

  // The fighter lists change only through the methods below (and a restore),
  // which keep the fight's units up to date.
  ModelState CurrentState;

  int32_t ID() const { return CurrentState.ID; }
  bool Finished() const { return CurrentState.Finished; }
  SoldierModel* PendingAttackSoldier() const { return Lookup(CurrentState.PendingAttackSoldier); }
  SoldierModel* PendingTargetSoldier() const { return Lookup(CurrentState.PendingTargetSoldier); }

  void AddFighter(SoldierModel& newFighter);
  void RemoveFighter(const SoldierModel& fighterToRemove);
  void RemoveAllFighters();
  SoldierModel* GetFighter(SideType side) const;
  int32_t GetFighterCount(SideType side) const;
  SoldierModel* GetEnemyFighter(const SoldierModel& forFighter) const;
  // Whether the unit is that of the first left or the first right fighter.
  bool InvolvesUnit(const UnitModel& unit) const { return m_leftUnit == &unit || m_rightUnit == &unit; }
  bool HasFriends(const SoldierModel& fighter) const;
  bool IsWaitingForSteal() const;
  bool SoldierCanJoinFight(const SoldierModel& soldier) const;
  bool SoldierCanLeaveFight(const SoldierModel& soldier) const;
  bool IsFacingAnEnemy(const SoldierModel& fighter) const;
  void OnSoldierStealSuccess() { UpdateBounds(); }

  // False once the fight has ended and must be removed.
  bool TimestepUpdate(Fixed32 deltaTime);
  void RollKillChances();
  void StartRound();
  void EndRound();
  void UpdateBounds();
  void ResolveCollisions(const std::vector<std::unique_ptr<MeleeFight>>& otherFights);
  // A fight's bounds as the collisions of a step see them, and its place in
  // the step's grid: its cell (-1 outside the grid), the cell's row, and the
  // centre it was filed by there (raw values).
  struct Bounds {
    Vector2D centre;
    Fixed32 radius;
    int32_t id = 0;
    int32_t cell = -1;
    int32_t row = 0;
    int32_t filedX = 0;
    int32_t filedY = 0;
  };
  // Every fight of the id parity resolving its collisions, in list order, for
  // a list in ascending id order (the battlefield's); bounds is scratch space.
  static void ResolveCollisionsOfStep(const std::vector<std::unique_ptr<MeleeFight>>& fights, int32_t parity,
                                      std::vector<Bounds>& bounds);
  // The bounds and the fighters moved by (dx, dy) (a fighter that is stealing
  // into a fight of higher id moves that fight instead); whether another
  // fight was moved. Each other fight moved is added to movedOthers, when
  // given. The offset comes as two numbers, not a Vector2D: passed as one it
  // arrives in two registers, is stored to the stack and read back in one
  // piece across both stores, a forwarding stall on every move.
  bool Move(Fixed32 dx, Fixed32 dy, std::vector<MeleeFight*>* movedOthers = nullptr);
  // Whether two fights' bounds overlap.
  static bool Overlap(Vector2D centre, Fixed32 radius, Vector2D otherCentre, Fixed32 otherRadius) {
    Fixed32 reach = radius + otherRadius;
    return (otherCentre - centre).MagnitudeSquared() < reach * reach;
  }

  TimelineInfo GetTimelineInfo() const { return {CurrentState}; }
  void SetTimelineInfo(const TimelineInfo& info);
  std::string ToString() const;

 private:
  SoldierModel* Lookup(int32_t soldierID) const;
  SoldierModel& Fighter(int32_t soldierID) const;
  bool Contains(const std::vector<int32_t>& list, const SoldierModel& soldier) const;
  const std::vector<int32_t>& SideList(SideType side) const {
    return side == SideType::Left ? CurrentState.LeftFighters : CurrentState.RightFighters;
  }
  // Pushes this fight and o apart by their fighter counts; whether a third
  // fight moved too (each added to movedOthers, when given).
  bool PushApart(MeleeFight& o, std::vector<MeleeFight*>* movedOthers = nullptr);
  // After every change of Fighters: finds the soldiers again, and the units of
  // the first left and first right fighter, and moves the fight into and out
  // of those units' fight lists.
  void FightersChanged();
  void SetUnits(UnitModel* left, UnitModel* right);

  BattleSimulation* m_simulation;
  std::vector<SoldierModel*> m_fighters;  // the soldiers of Fighters, in its order
  // The units of the first left and the first right fighter in Fighters
  // (null for a side without one); each holds this fight in its list.
  UnitModel* m_leftUnit = nullptr;
  UnitModel* m_rightUnit = nullptr;
  // The fight's place in the fight list during a step's collisions, so that
  // a fight a push moved finds its copy at once (checked against the list).
  std::size_t m_stepPlace = 0;
};

}  // namespace VozazaradAderaz
