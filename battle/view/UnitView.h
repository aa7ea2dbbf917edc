#pragma once
// The views of the troops of one army: TroopView is what a unit and an
// artillery piece share (the smoothed centre, the highlight flag, the slot
// positions beside it); UnitView draws one battle unit every frame: its
// soldiers, its banner with the power and skill pennants and its highlight
// marker. It only reads the model, except that the victory sequence asks
// the model unit to enter its victory state.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "battle/setup/BattlefieldViews.h"
#include "battle/setup/DrawnBattle.h"
#include "battle/sim/BattleSimulationGlobalSetup.h"
#include "battle/sim/Fixed32.h"
#include "battle/sim/UnitModel.h"
#include "battle/sim/Vector2D.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "text/LocalizedStringID.h"
#include "tuning/PowerType.h"
#include "tuning/UnitType.h"

namespace ZarizadirEzoder {

class ArmyView;
class SoldierView;
class BattlefieldView;
class SoldierPipEffect;
class UnitCombinedMesh;
class UnitSprites;

// The troop interface is a virtual base: a unit reaches it both as a troop
// view and through its unit interface, and both are one troop.
class TroopView : public virtual ITroopView {
 public:
  explicit TroopView(ArmyView& army) : m_army(&army) {}
  ~TroopView() override = default;

  UnitType Type() const override = 0;
  bool IsAlive() const override { return true; }
  int32_t ID() const override = 0;
  IUnitView* AsUnit() override { return nullptr; }
  IArtilleryView* AsArtillery() override { return nullptr; }
  IArmyView& TroopArmy() const override;
  bool IsHighlighted() const override { return Highlight; }
  void SetHighlight(bool highlight) override { Highlight = highlight; }

  engine::Vector3 LocalCentre() const override { return CentrePosition; }
  const IDrawnArmy& DrawnArmy() const override;
  IDrawnUnit* DrawnUnit() override;

  // The centre, moved beside by slots of the army grid (toward the front for
  // negative slotDX).
  engine::Vector3 GetSlotPosition(int32_t slotDX, int32_t slotDY,
                                  const VozazaradAderaz::BattleSimulationGlobalSetup& settings) const override;

  ArmyView& Army() const { return *m_army; }
  // Smoothed centre in the local battlefield frame (height 0).
  engine::Vector3 CentrePosition;
  bool Highlight = false;

 private:
  ArmyView* m_army;
};

class UnitView final : public TroopView, public IUnitView {
 public:
  static constexpr float DefaultBoundsHeight = 4;
  // A banner closer than this to its melee enemy's banner is pushed away.
  static constexpr float BannerMinimumDistance = 3.2f;

  UnitView(VozazaradAderaz::UnitModel& model, ArmyView& army, engine::Transform& parentNode);
  ~UnitView() override;
  UnitView(const UnitView&) = delete;
  UnitView& operator=(const UnitView&) = delete;

  UnitType Type() const override { return m_model->Type; }
  bool IsAlive() const override { return m_model->IsAlive(); }
  int32_t ID() const override { return m_model->UniqueID; }
  UnitView* AsUnit() override { return this; }
  engine::Vector3 LocalCentre() const override { return CentrePosition; }

  void FramestepUpdate(bool timeLineJumpOccurred);
  void FrameStepPostUpdate();
  void Enable();
  void Disable() override;
  void Destroy();
  void StartVictoryState() override;
  SoldierView* GetSoldier(int32_t soldierID) const;
  // Pins the combined mesh (of the combined-mesh techniques) at the
  // position, local and turned to global when `rotate`.
  void CameraActualizePos(engine::Vector3 position, bool rotate) override;
  // Whether the point lies in the model's bounding box grown by the margin
  // (doubled while the unit can boost its charge); edges included.
  bool Contains2DPosition(engine::Vector2 position2D, float margin) const;

  // ---- rules of the frame step, kept apart so they can be checked alone
  // With half-frame animation: 1 (every step) while the unit changes slots,
  // charges, aims under the power, or is the target its army's scout power
  // shows; else 2.
  static int32_t AnimationDivisor(const VozazaradAderaz::UnitModel& unit);
  // Whether this step is one on which a unit with that running index leaves
  // its soldiers' clips alone.
  static bool IsOffStep(int32_t unitIndex, int32_t stepCount, int32_t divisor) {
    return unitIndex % divisor != stepCount % divisor;
  }
  // The charge label's text for a charge value (0 .. 1).
  static LocalizedStringID ChargeText(Fixed32 value);
  // The banner's target after keeping clear of the melee enemy's banner
  // point: ours is target − offset, theirs enemyPoint + offset; closer than
  // BannerMinimumDistance, the target moves away by 40 % of the shortfall.
  static engine::Vector3 BannerAvoidance(engine::Vector3 target, engine::Vector3 offset, engine::Vector3 enemyPoint);

  VozazaradAderaz::UnitModel& Model() const override { return *m_model; }
  IDrawnBattlefield& DrawnBattlefield() const override;
  std::size_t SoldierCount() const override { return m_soldiers.size(); }
  IDrawnSoldier& DrawnSoldier(std::size_t index) const override;
  const std::vector<std::unique_ptr<SoldierView>>& Soldiers() const { return m_soldiers; }
  std::span<ISoldierView* const> SoldierViews() const override { return m_soldierViews; }
  BattlefieldView& Battlefield() const;
  engine::Transform* Node() const { return m_transform.get(); }
  engine::Transform* Banner() const { return m_bannerTransform.get(); }
  float TimeAlive() const override { return m_timeAlive; }
  bool IsEnabled() const { return m_enable; }
  // The soldiers merged into one mesh; none unless the soldier technique merges them.
  UnitCombinedMesh* CombinedMesh() const { return m_combinedMesh.get(); }
  // The soldiers' quads and their animation data; none unless soldiers are sprites.
  UnitSprites* Sprites() const { return m_sprites.get(); }
  // Local 3-D points of the model's boxes and centre, turned to the world.
  engine::Vector3 AliveCentrePositionGlobal() const override;
  engine::Vector3 FrontPositionGlobal() const;
  // True when the banner is to be shown.
  bool ShowBanner() const;
  // The war-cry icon over a frightened unit's banner, or none.
  SoldierPipEffect* BannerWarcry() const { return m_bannerEffectWarcry.get(); }

  // ---- the charge icon on the ground and its label (the player's units)
  enum class ParticleAction : int32_t { Play = 0, PlayLoop = 1, Unloop = 2 };
  engine::SceneObject* ChargingIcon() const { return m_chargingIcon.get(); }
  engine::SceneObject* ChargeBoostLabel() const { return m_chargeBoostLabel.get(); }
  engine::SceneObject* ChargeBoostSprite() const { return m_chargeBoostSprite.get(); }
  // The colour of a charge value (0 .. 1) on the ramp: black, red, yellow,
  // green when the settings give none.
  static engine::Color ChargeColour(const std::vector<engine::Color>& ramp, float a);
  // ---- the swarm of bees over a swarmed unit
  engine::SceneObject* SwarmProjectile() const { return m_goSwarmProjectile.get(); }
  engine::SceneObject* SwarmExplosion() const { return m_goSwarmExplosion.get(); }
  engine::SceneObject* SwarmBees() const { return m_swarmBees.get(); }
  // The swarm's flight from its start to the unit, u from 0 to 1: the
  // straight line lifted by an arc that starts and ends at height 0.
  static engine::Vector3 SwarmFlightPosition(engine::Vector3 start, engine::Vector3 target, float u);
  // Play, loop or stop looping the particle systems of the object's direct children.
  static void ParticlesAction(engine::SceneObject& object, ParticleAction action);

 private:
  void CreateBanner();
  void CreateHighlight();
  void SetBannerPolePosition(bool raised);
  void UpdateBanner(engine::Vector3 terrainCentre);
  void UpdatePennants();
  void UpdateBannerWarcry();
  void UpdateCharge(engine::Vector3 unitTerrainPosition);
  void UpdateChargeBoostLabel(engine::Vector3 unitTerrainPosition);
  void DestroyCharge();
  void SwarmSwitch(PowerType newPower);
  void SwarmUpdate();
  void DestroySwarmObjects(bool finishParticleSystems);
  engine::Vector3 AliveBoxCentreGlobal() const;

  VozazaradAderaz::UnitModel* m_model;
  std::vector<std::unique_ptr<SoldierView>> m_soldiers;
  // The same soldiers as the controller's interface reads them.
  std::vector<ISoldierView*> m_soldierViews;
  float m_timeAlive = 0;
  Vector2D m_lastCentrePosition;
  engine::Handle<engine::Transform> m_transform;
  bool m_transformEnabled = false;
  bool m_enable = true;

  PowerType m_activePower = PowerType::None;
  int32_t m_usedPowerCount = 0;
  bool m_activeSkill = false;
  bool m_frightened = false;

  engine::Handle<engine::SceneObject> m_highlightIcon;
  bool m_highlightEnabled = false;
  engine::Handle<engine::Transform> m_bannerTransform, m_bannerPoleTransform;
  engine::Handle<engine::SceneObject> m_bannerPennant, m_bannerSkillPennant;
  engine::Material* m_bannerPennantMaterial = nullptr;
  engine::Material* m_bannerSkillPennantMaterial = nullptr;
  engine::Material* m_bannerFlagMaterial = nullptr;
  float m_time = 0;
  std::shared_ptr<SoldierPipEffect> m_bannerEffectWarcry;
  engine::Handle<engine::SceneObject> m_chargingIcon, m_chargeBoostLabel, m_chargeBoostSprite;
  engine::Material* m_chargingIconMaterial = nullptr;
  // The label step ran (the label itself needs the interface's templates).
  bool m_chargeLabelStarted = false;
  Fixed32 m_chargeAttackValue;
  float m_chargeAttackValueFadeTime = 0, m_chargeIconValueFadeTime = 0, m_chargeIconValueStartTime = 0;
  float m_chargeIconScale = 0;
  engine::Vector3 m_chargeIconVel, m_labelPos;
  engine::Handle<engine::SceneObject> m_swarmBees, m_goSwarmExplosion, m_goSwarmProjectile;
  engine::Vector3 m_swarmStartPosition;
  float m_swarmDuration = 0;
  // The swarm has burst over the unit (its bees, where the settings have them, are out).
  bool m_swarmLanded = false;
  std::unique_ptr<UnitCombinedMesh> m_combinedMesh;
  std::unique_ptr<UnitSprites> m_sprites;
};

}  // namespace ZarizadirEzoder
