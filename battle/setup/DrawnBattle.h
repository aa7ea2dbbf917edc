#pragma once
// The drawn battle as its listeners read it: the battlefield view, its two
// armies, their units and artillery pieces (troops) and the units' soldiers,
// each next to the model it draws. The battlefield view implements these;
// the battle's sound driver hears the battle through them and the battle
// scene hands them to it. Positions are in the local battlefield frame
// unless a name says global (see the view for the two frames).
#include <cstddef>
#include <cstdint>
#include <map>

#include "battle/sim/BattleTypes.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "tuning/ArmourType.h"
#include "tuning/ProjectileType.h"
#include "tuning/UnitType.h"

namespace engine {
class Animation;
class AnimationClip;
class Transform;
}  // namespace engine

namespace VozazaradAderaz {
class ArmyModel;
class BattlefieldModel;
class ProjectileModel;
class SoldierModel;
class UnitModel;
}  // namespace VozazaradAderaz

namespace ZarizadirEzoder {

class ClientBattleSetup;
class IBattleScene;
class IDrawnArmy;
class IDrawnBattlefield;
class IDrawnUnit;

// One volley present this frame: the running mean of its projectiles' local
// positions and the armour of the first target met.
struct DrawnVolley {
  const VozazaradAderaz::ProjectileModel* FirstProjectileModel = nullptr;
  engine::Vector3 Position;
  ::ProjectileType ProjectileType = ::ProjectileType::None;
  int32_t ProjectileCount = 0;
  ArmourType TargetArmourType = ArmourType::None;
};

class IDrawnSoldier {
 public:
  virtual ~IDrawnSoldier() = default;
  // None once the model soldier is gone.
  virtual VozazaradAderaz::SoldierModel* Model() const = 0;
  // The soldier's node; none once destroyed.
  virtual engine::Transform* Transform() const = 0;
  // The soldier's clip component; none without one.
  virtual engine::Animation* Animation() const = 0;
  // How many projectiles the soldier has released so far.
  virtual int32_t ProjectilesFired() const = 0;
};

// A unit or an artillery piece.
class IDrawnTroop {
 public:
  virtual ~IDrawnTroop() = default;
  virtual UnitType Type() const = 0;
  virtual bool IsAlive() const = 0;
  virtual int32_t ID() const = 0;
  // The smoothed centre (height 0).
  virtual engine::Vector3 LocalCentre() const = 0;
  virtual const IDrawnArmy& DrawnArmy() const = 0;
  // The unit this troop is; none for an artillery piece.
  virtual IDrawnUnit* DrawnUnit() = 0;
};

class IDrawnUnit {
 public:
  virtual ~IDrawnUnit() = default;
  virtual UnitType Type() const = 0;
  virtual int32_t ID() const = 0;
  virtual engine::Vector3 LocalCentre() const = 0;
  virtual VozazaradAderaz::UnitModel& Model() const = 0;
  virtual IDrawnBattlefield& DrawnBattlefield() const = 0;
  virtual std::size_t SoldierCount() const = 0;
  virtual IDrawnSoldier& DrawnSoldier(std::size_t index) const = 0;
};

class IDrawnArmy {
 public:
  virtual ~IDrawnArmy() = default;
  virtual VozazaradAderaz::ArmyModel& Model() const = 0;
  virtual std::size_t UnitCount() const = 0;
  virtual IDrawnUnit& DrawnUnit(std::size_t index) const = 0;
};

class IDrawnBattlefield {
 public:
  virtual ~IDrawnBattlefield() = default;
  virtual engine::Vector3 GlobalPosition(engine::Vector3 local) const = 0;
  virtual VozazaradAderaz::BattlefieldModel& Model() const = 0;
  // The battle settings the view reads.
  virtual const ClientBattleSetup& Settings() const = 0;
  // This frame's volleys by id.
  virtual const std::map<int32_t, DrawnVolley>& Volleys() const = 0;
  // The battle scene drawn for; none for a view drawn without one.
  virtual IBattleScene* Scene() const = 0;
  virtual VozazaradAderaz::SideType PlayerSide() const = 0;
  // The army of a side; none before the view has built it.
  virtual IDrawnArmy* DrawnArmy(VozazaradAderaz::SideType side) const = 0;
  // Raised with every soldier clip the view loads.
  virtual engine::Event<engine::AnimationClip*>& SoldierClipLoaded() = 0;
};

}  // namespace ZarizadirEzoder
