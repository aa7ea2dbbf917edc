#pragma once
// The drawn battle as the battle scene's controller works with it: the
// cameras frame, follow and stage the units, the order input picks troops
// under a touch and marks the valid targets, the battle panels and the
// tutorial show and point at the armies, units and artillery pieces. The
// battlefield view implements these; each part grows the part of the drawn
// battle that the battle's sound hears (DrawnBattle.h), so a unit of the
// controller's is also the unit the sound is told about. Positions are in
// the local battlefield frame unless a name says global.
#include <cstdint>
#include <span>

#include "battle/setup/DrawnBattle.h"
#include "battle/sim/Vector2D.h"
#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace VozazaradAderaz {
class ArtilleryModel;
class BattleSimulation;
class BattleSimulationGlobalSetup;
}  // namespace VozazaradAderaz

namespace ZarizadirEzoder {

class IArmyView;
class IArtilleryView;
class IBattlefield;
class IUnitView;
class PlatformQualitySettings;

class ISoldierView : public IDrawnSoldier {
 public:
  // Hidden and left alone by the frame steps from now on.
  virtual void Disable() = 0;
  virtual void SetActive(bool active) = 0;
  // The victory clip, the soldier turned to the (local) direction.
  virtual void StrikeVictoryPose(Vector2D direction) = 0;
  virtual engine::Vector3 GlobalPosition() const = 0;
  // The drawn soldier has died (its body may still show).
  virtual bool ViewIsDead() const = 0;
};

// A unit or an artillery piece of one army.
class ITroopView : public IDrawnTroop {
 public:
  virtual IArmyView& TroopArmy() const = 0;
  // What this troop is: a unit or an artillery piece (the other none).
  virtual IUnitView* AsUnit() = 0;
  virtual IArtilleryView* AsArtillery() = 0;
  // Marked as a valid target of the running interaction.
  virtual bool IsHighlighted() const = 0;
  virtual void SetHighlight(bool highlight) = 0;
  // The centre, moved beside by slots of the army grid (toward the front
  // for negative slotDX).
  virtual engine::Vector3 GetSlotPosition(int32_t slotDX, int32_t slotDY,
                                          const VozazaradAderaz::BattleSimulationGlobalSetup& settings) const = 0;
};

class IUnitView : public virtual ITroopView, public IDrawnUnit {
 public:
  // Named by both the troop and the drawn unit: one answer.
  UnitType Type() const override = 0;
  int32_t ID() const override = 0;
  engine::Vector3 LocalCentre() const override = 0;

  // Seconds the unit has been drawn alive.
  virtual float TimeAlive() const = 0;
  // The model's alive centre in the scene's frame.
  virtual engine::Vector3 AliveCentrePositionGlobal() const = 0;
  virtual std::span<ISoldierView* const> SoldierViews() const = 0;
  // Hidden with its soldiers, banner and icons.
  virtual void Disable() = 0;
  // The model unit enters its victory state.
  virtual void StartVictoryState() = 0;
  // Pins the unit's combined mesh at the position (local, turned to global
  // when `rotate`).
  virtual void CameraActualizePos(engine::Vector3 position, bool rotate) = 0;
};

class IArtilleryView : public virtual ITroopView {
 public:
  virtual VozazaradAderaz::ArtilleryModel& Model() const = 0;
};

class IArmyView : public IDrawnArmy {
 public:
  virtual IBattlefield& Field() const = 0;
  // In the order of the model's units and pieces; empty once destroyed.
  virtual std::span<IUnitView* const> UnitViews() const = 0;
  virtual std::span<IArtilleryView* const> ArtilleryViews() const = 0;
  virtual IUnitView* GetUnit(int32_t uniqueID) const = 0;
  // The point with the ground's height.
  virtual engine::Vector3 GetLocalTerrainPosition(engine::Vector3 localPosition) const = 0;
  // The army's cloth colour.
  virtual engine::Color ArmyColour() const = 0;
};

class IBattlefield : public IDrawnBattlefield {
 public:
  // None before the view has built them.
  virtual IArmyView* LeftArmy() const = 0;
  virtual IArmyView* RightArmy() const = 0;
  virtual IUnitView* GetUnit(int32_t unitID) const = 0;
  virtual VozazaradAderaz::BattleSimulation& Simulation() const = 0;
  // The armies' root is turned half round (the local player on the right).
  virtual bool Rotated() const = 0;
  // The quality record the view draws with.
  virtual const PlatformQualitySettings& Quality() const = 0;

  // ---- frames and the ground
  virtual engine::Vector3 LocalPosition(engine::Vector3 global) const = 0;
  // The position with its height replaced by the ground's (unchanged where
  // no ground is hit).
  virtual engine::Vector3 GetTerrainPosition(bool isLocalPosition, engine::Vector3 position) const = 0;
  virtual bool RayCast(engine::Vector3 position, engine::Vector3 direction, float distance, engine::Vector3& hit,
                       bool isLocalPosition) const = 0;

  // ---- picking
  // The units of each side under the ray; the local hit point, or (9999,
  // 9999, 9999) when the ray hits no ground.
  virtual engine::Vector3 HitUnits(const engine::Ray& ray, IUnitView*& leftUnit, IUnitView*& rightUnit) const = 0;
  virtual void HitArtilleries(const engine::Ray& ray, IArtilleryView*& leftArtillery,
                              IArtilleryView*& rightArtillery) const = 0;

  // ---- nodes
  // The parent of projected ground icons.
  virtual engine::Transform* UI3DGroup() const = 0;
  // The parents of the units' effects and of the projectiles; none once destroyed.
  virtual engine::Transform* UnitFXRootNode() const = 0;
  virtual engine::Transform* ProjectilesRootNode() const = 0;

  // ---- the battlefield's grass
  // Every batched group is rebuilt with this extra up vector as it comes into view.
  virtual void CreateGrassMesh(engine::Vector3 extraUp) = 0;
  // The camera-path grass is rebuilt at once, facing the camera.
  virtual void CreateFakeGrassMesh(const engine::Camera& camera, engine::Vector3 extraUp) = 0;
  // The frame's rebuild of the dirty groups in view.
  virtual void UpdateGrass() = 0;
  virtual void EnableGrassShadows(bool on) = 0;

  // ---- the icons and glows over soldiers and banners
  // Every icon goes at once (glows go on).
  virtual void ClearSoldierEffects() = 0;
  virtual void DisableSoldierEffectIcons() = 0;
};

}  // namespace ZarizadirEzoder
