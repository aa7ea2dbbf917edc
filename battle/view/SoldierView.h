#pragma once
// One soldier of the battle model, drawn as its own skinned model. Every
// frame step it follows the model soldier's position and rotation on the
// ground and turns the model's states (in formation, charging, fighting,
// fleeing, dying, acting) and its unit's state into a view state machine
// whose states play looping or one-shot clips on the two-layer clip player.
// Soldiers of units with a range weapon also run a range state machine on
// the upper-body layer and twist their spine toward their target.
#include <cstdint>
#include <map>
#include <memory>

#include "battle/setup/BattlefieldViews.h"
#include "battle/setup/DrawnBattle.h"
#include "battle/sim/BattleAnimSetup.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/Vector2D.h"
#include "battle/view/SoldierAnimState.h"
#include "battle/view/SoldierAnimationPlayer.h"
#include "battle/view/SoldierMaterials.h"
#include "battle/view/UnitSprites.h"
#include "engine/anim/animation.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ZarizadirEzoder {

class UnitView;
class BattlefieldView;
class SoldierPipEffect;
class ProjectileView;

class SoldierView final : public ISoldierView {
 public:
  using Category = VozazaradAderaz::BattleAnimCategoryType;

  enum class StateType : int32_t {
    Init = 0,
    Stand = 1,
    StandAggro = 2,
    Jog = 3,
    Walk = 4,
    ChargeRun = 5,
    MeleeStand = 6,
    MeleeAggro = 7,
    MeleeRun = 8,
    MeleeJog = 9,
    MeleeRunToStand = 10,
    MeleeFightStand = 11,
    MeleeFightAggro = 12,
    MeleeFleeRun = 13,
    Action = 14,
    PanicStart = 15,
    PanicLoop = 16,
    PanicEnd = 17,
    PostDead = 18,
  };
  enum class RangeStateType : int32_t {
    Init = 0,
    Idle = 1,
    IdleToAim = 2,
    Aim = 3,
    Fire = 4,
    AimToIdle = 5,
    RangeToMeleeWeapon = 6,
    Melee = 7,
    MeleeToRangeWeapon = 8,
    Finish = 9,
  };

  SoldierView(VozazaradAderaz::SoldierModel& model, UnitView& unit, engine::Transform& parentNode);
  ~SoldierView() override;
  SoldierView(const SoldierView&) = delete;
  SoldierView& operator=(const SoldierView&) = delete;

  // ---- frame steps
  void FramestepUpdate(bool timeLineJumpOccurred);
  // Ground sampling only (also on the unit's off steps).
  void FramestepUpdateMinimum(bool timeLineJumpOccurred);
  // After the engine has applied the frame's clips: spine twist and dropped weapons.
  void FrameStepPostUpdate(float rangeEnemyLocalAngle);

  // ---- visibility and the end of the battle
  void Enable();
  void Disable() override;
  void SetActive(bool active) override;
  void EnableMesh(bool enable);
  void Destroy();
  void StartVictoryState();
  void StrikeVictoryPose(Vector2D direction) override;

  // ---- clip player
  // A random variation of the category; none when the group has none.
  SoldierAnimState* PlayAnimation(Category category, float startTime, float speed, bool syncTime);
  SoldierAnimState* PlayAnimation(const VozazaradAderaz::BattleAnimInfo* animInfo, Category category, float startTime,
                                  float speed, bool syncTime);
  const VozazaradAderaz::BattleAnimInfo* GetRandomAnimationVariation(Category category) const;
  bool HasAnimationVariations(Category category) const;
  // The clip's state on this soldier, added on first use; none without a clip.
  SoldierAnimState* EnsureAnimationIsLoaded(const VozazaradAderaz::BattleAnimInfo& animInfo, Category category);
  void UpdateAnimations();
  void BlendAnimation(Category category, int layerIndex);
  void FadeoutAnimationLayer(int layerIndex) { m_player.FadeoutLayer(layerIndex); }
  void SetAnimationSpeed(int layerIndex, float speed) { m_player.SetSpeed(layerIndex, speed); }
  float RandomisedAnimationSpeed() const;
  // The upper-body categories, played on layer 1 and restricted to the spine's subtree.
  static bool IsAdditiveAnimationClip(Category category);

  // ---- read
  VozazaradAderaz::SoldierModel* Model() const override { return m_model; }
  StateType State() const { return m_state; }
  RangeStateType RangeState() const { return m_rangeState; }
  bool Shown() const { return m_shown; }
  bool ViewIsDead() const override { return m_viewIsDead; }
  engine::Transform* Transform() const override { return m_transform.get(); }
  engine::Transform* TransformSkin() const { return m_skinningModel ? &m_skinningModel->transform() : nullptr; }
  engine::Animation* Animation() const override { return m_animation.get(); }
  engine::Vector3 LocalPosition() const;
  engine::Vector3 GlobalPosition() const override;
  const SoldierAnimationPlayer& Animations() const { return m_player; }
  UnitView& Unit() const { return *m_unit; }
  // The kept material of skinned renderer i, and its glow copy.
  std::shared_ptr<engine::Material> GetMaterialSource(int i) const { return m_materials.Source(i); }
  std::shared_ptr<engine::Material> GetMaterialFresnel(int i) const;
  // The movement dust under the soldier, or none.
  engine::SceneObject* MovementParticles() const { return m_movementParticleSystem.get(); }
  // The icon shown over the soldier (fleeing or taunted), or none.
  SoldierPipEffect* PipEffect() const { return m_pipEffect.get(); }
  engine::Transform* Spine2Transform() const { return m_spine2Transform.get(); }
  // The projectile shown stuck in the soldier's chest; none when there is none.
  const ProjectileView* ChestProjectile() const { return m_projectileView.get(); }
  // Burning: the fire materials are on and the flames were lit.
  bool IsOnFire() const { return m_onFire; }
  float BurnAmount() const { return m_amountManOnFire; }
  engine::SceneObject* ManOnFireParticles() const { return m_goManOnFireParticles.get(); }
  engine::SceneObject* HorseOnFireParticles() const { return m_goHorseOnFireParticles.get(); }
  const SoldierMaterials& Materials() const { return m_materials; }
  // What the sprite step draws (sprite soldiers).
  const UnitSprites::SoldierSprite& Sprite() const { return m_sprite; }
  int32_t ProjectilesFired() const override { return ProjectileCounter; }
  int32_t ProjectileCounter = 0;
  float RangeSpineAngle = 0;

 private:
  BattlefieldView& Battlefield() const;
  float FrameTime() const;
  void ChangeState(StateType newState);
  void RangeChangeState(RangeStateType newState);
  void RangeInitialise();
  void RangeUpdate(bool actionFired);
  void OnAnimationFadeout(Category category);
  void Update(bool actionFired);
  void UpdateTransitions();
  void TryStartPanic();
  void ChangeMeleeFleeState();
  bool AggroTimerFired();
  float RandomisedAggroDelay(StateType state) const;
  // Death placement; false when the body is to be hidden.
  bool ViewStateDeath();
  // Drawn by the unit's combined mesh.
  bool MergedIntoUnitMesh() const;
  void PlayActionClip();
  // The glow of a power or skill use and the icons of fleeing and taunted soldiers.
  void UpdateEffects();
  void CreateMovementParticles();
  void UpdateMovementParticles();
  // The projectile in the chest follows the model's; an impaling death takes
  // the nearest ballista bolt.
  void UpdateChestProjectile();
  void ImpaleOnClipStart(Category category);
  // Each soldier its own model: the fire follows the model soldier's, checked
  // whenever a clip starts; the char deepens at every clip-player update.
  void UpdateBurning();
  void ManOnFireInit();
  void ManOnFireDone();
  void UpdateBurnAmount();
  void DestroyFireParticles();

  VozazaradAderaz::SoldierModel* m_model;
  UnitView* m_unit;
  engine::Handle<engine::Transform> m_transform;
  engine::Handle<engine::SceneObject> m_skinningModel;
  engine::Handle<engine::Animation> m_animation;
  engine::Handle<engine::Transform> m_hipsTransform, m_spineTransform, m_horseSpineTransform, m_spine2Transform,
      m_rightHandWeaponTransform, m_leftHandShieldTransform;
  float m_hipsNeutralAngle = 0;

  StateType m_state = StateType::Init;
  RangeStateType m_rangeState = RangeStateType::Init;
  float m_rangeChangeStateDelay = 0;
  bool m_rangeViewAlive = true;
  float m_delayToNextAggro = 0;
  float m_delayToPanicStart = 0;
  float m_delayToPanicEnd = 0;
  int32_t m_actionStartID = 0;
  int32_t m_resurrectedCount = 0;
  int32_t m_skillOrPowerUsed = 0;
  bool m_viewIsDead = false;
  engine::Vector3 m_deathPosition;
  bool m_shown = true;
  bool m_enabled = true;
  float m_terrainHeight = -9999;
  float m_terrainHeight2 = 0;

  // Clip states by the animation's index, created on first use.
  std::map<int32_t, std::unique_ptr<SoldierAnimState>> m_animationStates;
  SoldierAnimationPlayer m_player;
  bool m_animationIsPlaying = false;

  SoldierMaterials m_materials;
  bool m_onFire = false;
  float m_amountManOnFire = 0;
  engine::Handle<engine::SceneObject> m_goManOnFireParticles, m_goHorseOnFireParticles;
  bool m_isTaunted = false;
  bool m_isFleeing = false;
  std::shared_ptr<SoldierPipEffect> m_pipEffect;
  engine::Handle<engine::SceneObject> m_movementParticleSystem;
  float m_particleEmitTime = 0;
  ProjectileType m_projectileType = ProjectileType::None;
  std::unique_ptr<ProjectileView> m_projectileView;
  UnitSprites::SoldierSprite m_sprite;
};

}  // namespace ZarizadirEzoder
