#pragma once
// A projectile in flight. Its outcome is fixed when it is launched: it flies
// for a whole number of steps and on its last step strikes its target soldier
// (wherever that soldier stands by then), and for artillery also the area
// around its end point; a miss does nothing at its end. The artillery piece
// and soldiers are named by their ids, so a restored state refers to nothing
// stale.
#include <cstdint>

#include "battle/sim/ProjectileType.h"
#include "battle/sim/StateHash.h"
#include "battle/sim/Vector2D.h"

namespace VozazaradAderaz {

class ArtilleryModel;
class BattlefieldModel;
class SoldierModel;

class ProjectileModel {
 public:
  static constexpr int32_t None = -1;

  struct ModelState {
    int32_t ID = 0;
    ProjectileType Type = ProjectileType::Arrow;
    bool Miss = false;
    bool ScoutBonus = false;
    Vector2D FromPosition;
    int32_t FromArtillery = None;  // artillery id
    int32_t FromSoldier = None;    // soldier id
    int32_t ToSoldier = None;      // soldier id
    Vector2D ToPosition;
    int32_t StartTimestep = 0;
    int32_t EndTimestep = 0;
    int32_t VolleyID = 0;
    void HashInto(StateHasher& h) const {
      h.Add(ID);
      h.Add(Type);
      h.Add(Miss);
      h.Add(ScoutBonus);
      h.Add(FromPosition);
      h.Add(FromArtillery);
      h.Add(FromSoldier);
      h.Add(ToSoldier);
      h.Add(ToPosition);
      h.Add(StartTimestep);
      h.Add(EndTimestep);
      h.Add(VolleyID);
    }
  };
  struct TimeLineInfo {
    ModelState State;
    void HashInto(StateHasher& h) const { State.HashInto(h); }
  };

  // Aimed at a point, without soldiers.
  ProjectileModel(BattlefieldModel& battlefield, int32_t id, ProjectileType type, Vector2D fromPosition,
                  const ArtilleryModel* fromArtillery, Vector2D toPosition, int32_t volleyID, bool miss,
                  bool scoutBonus);
  // Aimed at a soldier: the end point is where it stands now.
  ProjectileModel(BattlefieldModel& battlefield, int32_t id, ProjectileType type, Vector2D fromPosition,
                  const ArtilleryModel* fromArtillery, const SoldierModel& toSoldier,
                  const SoldierModel* fromSoldier, int32_t volleyID, bool miss, bool scoutBonus);
  ProjectileModel(BattlefieldModel& battlefield, int32_t id, ProjectileType type, Vector2D fromPosition,
                  const ArtilleryModel* fromArtillery, Vector2D toPosition, const SoldierModel* toSoldier,
                  const SoldierModel* fromSoldier, int32_t volleyID, bool miss, bool scoutBonus);
  // A projectile brought back from a saved state.
  ProjectileModel(BattlefieldModel& battlefield, const TimeLineInfo& info)
      : CurrentState(info.State), m_battlefield(&battlefield) {}

  ModelState CurrentState;

  int32_t ID() const { return CurrentState.ID; }
  bool IsFromArtillery() const { return CurrentState.FromArtillery != None; }
  ArtilleryModel* FromArtillery() const;
  SoldierModel* FromSoldier() const;
  SoldierModel* ToSoldier() const;

  // The step at which a projectile launched now from one point to the other resolves.
  static int32_t ComputeEndTimestep(int32_t currentStep, ProjectileType type, Vector2D fromPosition,
                                    Vector2D toPosition, int32_t projectileSpeed, int32_t timestepMsec);

  // False once the projectile has resolved: the battlefield then removes it.
  bool Update(int32_t timestepIndex);
  // Flight progress for the view and sound (not clamped).
  Fixed32 Progress(Fixed32 startDelay) const;
  void Destroy();

  TimeLineInfo GetTimelineInfo() const { return {CurrentState}; }
  void SetTimelineInfo(const TimeLineInfo& info) { CurrentState = info.State; }

 private:
  BattlefieldModel* m_battlefield;
};

}  // namespace VozazaradAderaz
