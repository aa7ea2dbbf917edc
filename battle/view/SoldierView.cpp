/*
 * Shows one model soldier as a scene object, either a skinned model or a sprite. Each frame step
 * reads the model's state, detects new events by comparing its counters with copies kept here, and
 * drives two state machines: one for the body and one for the ranged weapon. Both start clips
 * through m_player, whose fade-outs return through OnAnimationFadeout and move the states on. The
 * node is then placed on smoothed terrain height, or handed to the death handling.
 * FrameStepPostUpdate bends the spine on top of the posed bones. Destroy clears m_model, after
 * which the frame steps return at once.
 */
#include "battle/view/SoldierView.h"

#include <algorithm>
#include <cmath>

#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/MathHelpers.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/ArmyView.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/SoldierEffectManager.h"
#include "battle/view/ProjectileView.h"
#include "battle/view/UnitView.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"

namespace ZarizadirEzoder {

using namespace VozazaradAderaz;
using SoldierState = SoldierModel::StateType;

namespace {

// Depth first, with the root itself tested before its children, so the first match in child order
// wins.
engine::Transform* FindIncludingInactive(engine::Transform& root, std::string_view name) {
  if (root.scene_object()->name() == name) return &root;
  for (int i = 0; i < root.child_count(); ++i)
    if (auto* found = FindIncludingInactive(*root.get_child(i), name)) return found;
  return nullptr;
}

// The hips yaw, in degrees, that counts as facing straight ahead with this weapon;
// FrameStepPostUpdate subtracts it from the aim angle.
float HipsNeutralAngle(RangeWeaponType weapon) {
  switch (weapon) {
    case RangeWeaponType::LongBow:
    case RangeWeaponType::CompositeBow: return 60;
    case RangeWeaponType::Crossbow: return -15;
    case RangeWeaponType::Javelin: return 70;
    default: return 0;
  }
}

// Degrees in [-180, 180).
float WrappedYaw(const engine::Quaternion& q) {
  // For example 270 becomes -90, and 180 becomes -180.
  float y = q.euler_angles().y;
  while (y >= 180) y -= 360;
  while (y < -180) y += 360;
  return y;
}

}  // namespace

// The initialiser of m_player calls Battlefield(), which reads m_unit, so m_unit has to be
// declared before m_player in the class.
SoldierView::SoldierView(SoldierModel& model, UnitView& unit, engine::Transform& parentNode)
    : m_model(&model), m_unit(&unit), m_player(Battlefield().Settings().SoldierAnimationCrossfadeTime) {
  m_player.OnFadeout = [this](Category category) { OnAnimationFadeout(category); };
  // Marks a soldier that has not been placed yet. Other methods test for it with m_terrainHeight <
  // -99, so real terrain heights have to stay above that.
  m_terrainHeight = -9999;
  m_viewIsDead = model.IsDead();
  m_shown = !m_viewIsDead;
  RangeSpineAngle = 0;
  // The counters start at the model's present values, so that actions, resurrections and powers
  // from before this view existed are not played again.
  m_actionStartID = model.CurrentState.ActionStartID;
  m_resurrectedCount = model.CurrentState.ResurrectedCount;
  m_skillOrPowerUsed = model.CurrentState.SkillOrPowerUsed;

  UnitSprites* sprites = unit.Sprites();
  engine::SceneObject* object = sprites ? nullptr : unit.Army().GetSoldierMoldexInstance(unit.Model());
  if (sprites) {
    object = &engine::SceneObject::create("SoldierSprite");
    // One clip state per category, as long as its frames.
    for (int c = 0; c < UnitSprites::CategoryCount; ++c) {
      // Sprite states are keyed by category number, while model clips are keyed by
      // BattleAnimInfo::Index. A soldier uses one scheme or the other, so the two do not meet in
      // the map.
      const auto category = static_cast<Category>(c);
      const auto frames = static_cast<float>(sprites->SpriteAnims()[static_cast<std::size_t>(c)].size());
      m_animationStates[c] = std::make_unique<SoldierAnimSpriteState>(frames * UnitSprites::SpriteFrameRate,
                                                                       BattlefieldView::IsLoopingAnimation(category));
    }
  } else {
    if (!object) object = &engine::SceneObject::create("Soldier");
    // The left side's soldier 12 on the fallback object is named "Soldier L 12".
    object->set_name(object->name() + (model.Unit->Side() == SideType::Left ? " L " : " R ") +
                     std::to_string(model.ID));
  }
  m_skinningModel = object;
  m_transform = &object->transform();
  m_animation = object->get_component<engine::Animation>();
  // A model without clips of its own gets the component the clips are added to.
  if (!m_animation && m_skinningModel->transform().find("Reference")) m_animation = &object->add_component<engine::Animation>();
  if (m_animation) {
    m_animation->culling = engine::AnimationCulling::always_animate;
    m_animation->auto_play = false;
    m_animation->stop();
  }
  object->transform().set_parent(&parentNode, false);

  engine::Transform& root = object->transform();
  // Without a ranged attack these bones stay null, and FrameStepPostUpdate then skips the aiming
  // turn.
  const bool ranged = unit.Model().HasRangeAttack();
  if (ranged) {
    m_hipsTransform = root.find("Reference/Hips");
    m_spineTransform = root.find("Reference/Hips/Spine");
  }
  m_horseSpineTransform = root.find("Reference/C_Hips/C_Spine/C_Spine1");
  m_spine2Transform = root.find("Reference/Hips/Spine/Spine1/Spine2");
  m_rightHandWeaponTransform = FindIncludingInactive(root, "RightHandWeapon");
  m_leftHandShieldTransform = FindIncludingInactive(root, "LeftHandShield");
  m_hipsNeutralAngle = HipsNeutralAngle(unit.Model().RangeWeapon());

  // Needs the model, because RangeChangeState reads the speed variation from its simulation. It
  // plays no clip here: Idle and Melee have none of their own.
  RangeInitialise();
  m_state = model.IsDead() ? StateType::PostDead : StateType::Init;
  const engine::Vector3 burn = Battlefield().Settings().ManOnFireBrightContrastTime;
  // The model has to be complete by now, since the material lists are made from the renderers
  // found at this moment.
  m_materials.Build(object->transform(), unit.Army().CrestTexture, {burn.x, burn.y});
  CreateMovementParticles();
  object->set_active(m_shown);
}

SoldierView::~SoldierView() { Destroy(); }

BattlefieldView& SoldierView::Battlefield() const { return m_unit->Battlefield(); }

float SoldierView::FrameTime() const { return static_cast<float>(engine::Time::delta_time()); }

engine::Vector3 SoldierView::LocalPosition() const {
  return m_transform ? m_transform->local_position() : engine::Vector3{};
}

engine::Vector3 SoldierView::GlobalPosition() const { return m_transform ? m_transform->position() : engine::Vector3{}; }

// ---- clip player -------------------------------------------------------------

bool SoldierView::IsAdditiveAnimationClip(Category category) {
  // The range part is a span of enum values, so it depends on the order of Category: a value added
  // between the two ends joins the group. EnsureAnimationIsLoaded puts these clips on layer 1 and
  // limits them to the spine.
  const auto c = static_cast<int32_t>(category);
  return category == Category::CavalryChargeKillCavalry || category == Category::ChargeKill ||
         (c >= static_cast<int32_t>(Category::RangeIdleToAim) && c <= static_cast<int32_t>(Category::MeleeToRangeAimWeapon));
}

// Null when there is nothing to play: category None, a unit without actions, or no variations.
// PlayAnimation accepts that null and leaves the current clip running.
const BattleAnimInfo* SoldierView::GetRandomAnimationVariation(Category category) const {
  if (category == Category::None || !m_unit->Model().Actions) return nullptr;
  const auto* variations = m_unit->Model().Actions->GetVariations(category);
  if (!variations || variations->empty()) return nullptr;
  if (variations->size() == 1) return (*variations)[0].get();
  const int i = engine::Random::range(0, static_cast<int>(variations->size()));
  // The clamp keeps the index inside the list whatever the random call returns at its upper end.
  return (*variations)[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(variations->size()) - 1))].get();
}

bool SoldierView::HasAnimationVariations(Category category) const {
  if (!m_unit->Model().Actions) return false;
  return m_unit->Model().Actions->GetVariations(category) != nullptr;
}

// Adds a clip to the component on first use and then serves it from the map. The map knows the
// clip by its index alone, so the category of the first call fixes the wrap mode and layer for
// later calls. A failed load is not stored and is tried again next time.
SoldierAnimState* SoldierView::EnsureAnimationIsLoaded(const BattleAnimInfo& animInfo, Category category) {
  auto found = m_animationStates.find(animInfo.Index);
  if (found != m_animationStates.end()) return found->second.get();
  if (!m_animation) return nullptr;
  auto clip = Battlefield().GetSoldierAnimationClip(animInfo, category);
  if (!clip) return nullptr;
  std::string name = animInfo.Name ? std::string(*animInfo.Name) : std::string();
  // Adding under a name in use would replace that state, which another
  // animation of the same clip holds.
  if (m_animation->state(name)) name.append("#").append(std::to_string(animInfo.Index));
  m_animation->add_clip(clip, name);
  engine::AnimationState* state = m_animation->state(name);
  if (!state) return nullptr;
  // Clips are shared; a clip file played by a looping and a one-shot
  // category keeps each state's own wrap.
  state->wrap_mode = BattlefieldView::IsLoopingAnimation(category) ? engine::AnimationWrap::loop
                                                                   : engine::AnimationWrap::clamp_forever;
  if (IsAdditiveAnimationClip(category)) {
    // Layer 1, limited to the spine and what hangs below it, lets the arms aim or strike while the
    // legs go on with the layer 0 clip.
    state->layer = 1;
    if (auto* spine = m_transform->find("Reference/Hips/Spine")) state->restrict_to_subtree(*spine, true);
  }
  auto& stored = m_animationStates[animInfo.Index];
  stored = std::make_unique<SoldierAnimLegacyState>(*m_animation, *state);
  return stored.get();
}

SoldierAnimState* SoldierView::PlayAnimation(Category category, float startTime, float speed, bool syncTime) {
  return PlayAnimation(GetRandomAnimationVariation(category), category, startTime, speed, syncTime);
}

SoldierAnimState* SoldierView::PlayAnimation(const BattleAnimInfo* animInfo, Category category, float startTime,
                                             float speed, bool syncTime) {
  // Nothing is stopped or changed, so a missing animation leaves the previous one playing.
  if (!animInfo) return nullptr;
  if (m_unit->Sprites()) {
    // The sprite step draws this category from its first frame; the state takes the model clip's length.
    auto found = m_animationStates.find(static_cast<int32_t>(category));
    if (found == m_animationStates.end()) return nullptr;
    SoldierAnimState& state = *found->second;
    state.SetLength(static_cast<float>(animInfo->Length()));
    state.SetSpeed(1);
    state.SetTime(0);
    // These fields tell the later SpriteUpdate which category to draw, starting at frame 0 and
    // following this state.
    m_sprite.bakePlayIndex = category;
    m_sprite.bakeTime = 0;
    m_sprite.bakePlayFrameIndex = 0;
    m_sprite.bakeState = &state;
    return &m_player.Play(state, category, startTime, speed, syncTime);
  }
  // The switch to and from the fire materials is checked here, as a clip starts; UpdateBurnAmount
  // afterwards only deepens the char.
  UpdateBurning();
  SoldierAnimState* state = EnsureAnimationIsLoaded(*animInfo, category);
  if (!state) return nullptr;
  // PostDead leaves the component disabled and clears this flag. Switching it off and on starts it
  // again before the player uses the state.
  if (!m_animationIsPlaying && m_animation) {
    m_animation->set_enabled(false);
    m_animation->set_enabled(true);
    m_animationIsPlaying = true;
  }
  SoldierAnimState& played = m_player.Play(*state, category, startTime, speed, syncTime);
  ImpaleOnClipStart(category);
  return &played;
}

void SoldierView::UpdateAnimations() {
  UpdateBurnAmount();
  m_player.Update(FrameTime());
  UpdateChestProjectile();
}

// Category None yields no info and so passes null to the player, which is how ChangeState and the
// charge take the sprint blend away. Sprites have no blending and pass null as well.
void SoldierView::BlendAnimation(Category category, int layerIndex) {
  if (m_unit->Sprites()) {
    m_player.Blend(nullptr, layerIndex);
    return;
  }
  const BattleAnimInfo* info = GetRandomAnimationVariation(category);
  m_player.Blend(info ? EnsureAnimationIsLoaded(*info, category) : nullptr, layerIndex);
}

// A variation of 0.1 gives speeds from 0.9 to 1.1, so that soldiers do not move in unison.
float SoldierView::RandomisedAnimationSpeed() const {
  const float v = static_cast<float>(m_model->Simulation->GlobalSettings.SoldierActionSpeedVariation());
  return 1 + engine::Random::range(-v, v);
}

// ---- frame steps --------------------------------------------------------------

void SoldierView::FramestepUpdate(bool timeLineJumpOccurred) {
  // The order of the steps matters. Dust comes first, because it compares the model's position
  // with the place the node still has from the last step. The terrain sample comes before the
  // smoothing that uses it.
  if (!m_model) return;
  UpdateMovementParticles();
  FramestepUpdateMinimum(timeLineJumpOccurred);
  // A merged soldier's unit lets its skeleton rest on off steps; this is an on step.
  if (m_animation) m_animation->culling = engine::AnimationCulling::always_animate;
  if (UnitSprites* sprites = m_unit->Sprites(); sprites && m_transform && m_transform->scene_object()->active_in_tree())
    sprites->SpriteUpdate(m_sprite, *m_transform, FrameTime());
  // A disabled soldier gets no further than this, but its dust, terrain height and sprite have
  // been stepped.
  if (!m_enabled) return;

  bool actionFired = false;
  const auto& s = m_model->CurrentState;
  // A new action is noted in the step it fires, so it fires once. While its delay is still running
  // the stored ID stays old, and the test is repeated next step. A negative index uses up the ID
  // without playing anything.
  if (s.ActionStartID != m_actionStartID && s.ActionStartDelay <= Fixed32::Zero) {
    m_actionStartID = s.ActionStartID;
    actionFired = s.ActionIndex >= 0;
  }

  if (m_unit->Model().IsEnabled()) {
    // PostDead stops the clips and the weapon states, but Update below still runs, because that is
    // where a resurrection is noticed.
    if (m_state != StateType::PostDead) {
      UpdateAnimations();
      if (m_rangeState != RangeStateType::Finish) {
        // Finish was entered when the soldier died, and RangeUpdate then cleared m_rangeViewAlive.
        // Once alive again, the weapon states start over.
        RangeUpdate(actionFired);
      } else if (m_model->IsAlive() && !m_rangeViewAlive) {
        RangeInitialise();
        m_rangeViewAlive = true;
      }
    }
    Update(actionFired);
  }

  bool show = true;
  if (m_model->IsDead()) {
    show = ViewStateDeath();
  } else {
    // Closes part of the gap to the sampled height: at a frame time of 0.02 s it is 30 %, and from
    // 1/15 s upwards the whole gap. The cap at 1 prevents overshooting.
    m_terrainHeight += (m_terrainHeight2 - m_terrainHeight) * std::min(15 * FrameTime(), 1.0f);
    const Vector2D p = m_model->Position();
    m_transform->set_local_position({static_cast<float>(p.x), m_terrainHeight, static_cast<float>(p.y)});
    // The view's yaw is the model's rotation plus 90 degrees; ViewStateDeath uses the same offset.
    m_transform->set_local_euler_angles({0, static_cast<float>(m_model->Rotation()) + 90, 0});
  }
  if (show != m_shown) SetActive(show);
  // Has to come after ViewStateDeath, which recognises the first dead step by the old value.
  m_viewIsDead = m_model->IsDead();
}

void SoldierView::FramestepUpdateMinimum(bool timeLineJumpOccurred) {
  if (!m_model || !m_model->IsAlive()) return;
  const Fixed32 speed = m_model->CurrentState.MoveSpeed;
  // Faster soldiers sample the terrain more often: speed 1.5 gives 4 - 1 = 3, so every third step,
  // and speed 3 or more gives every step. A standing soldier practically keeps its height.
  // Comparing against the ID spreads the lookups of a unit over different steps.
  const int32_t period = speed > Fixed32::Zero ? std::max(1, 4 - Fixed32::FloorToInt(speed)) : 999999;
  const bool sample = timeLineJumpOccurred || m_terrainHeight < -99 ||
                      Battlefield().StepCount() % period == m_model->ID % period;
  if (!sample) return;
  const Vector2D p = m_model->Position();
  m_terrainHeight2 = Battlefield().GetTerrainPosition(p.x, p.y, true).y;
  // The first height is taken as it is; smoothing from the marker would make the soldier climb up
  // from far below the ground.
  if (m_terrainHeight < -99) m_terrainHeight = m_terrainHeight2;
}

// Returns whether the body is still to be shown. The place of death is fixed on the first dead
// step and the sinking is measured from it.
bool SoldierView::ViewStateDeath() {
  if (!m_viewIsDead) {
    const Vector2D p = m_model->Position();
    m_deathPosition = Battlefield().GetTerrainPosition(p.x, p.y, true);
    m_transform->set_local_position(m_deathPosition);
    m_transform->set_local_euler_angles({0, static_cast<float>(m_model->Rotation()) + 90, 0});
  }
  if (!m_model->CurrentState.SinkAtDeath) return true;
  const BattleSimulation& sim = *m_model->Simulation;
  const int32_t perSecond = std::max(1, sim.GlobalSettings.TimestepsPerSecond());
  // Seconds since death, counted in simulation steps and not frame time: 50 steps at 20 per second
  // are 2.5 s. The depth is worked out afresh from this, so skipped or repeated frames do not add
  // up to an error.
  const float x = static_cast<float>(sim.TimestepIndex() - m_model->CurrentState.TimestepOfDeath) /
                  static_cast<float>(perSecond);
  const ClientBattleSetup& settings = Battlefield().Settings();
  // Past the sink time the caller hides the soldier.
  if (x >= settings.SoldierDeadNonKeepSinkTime) return false;
  engine::Vector3 p = m_transform->local_position();
  p.y = m_deathPosition.y - x * settings.SoldierDeadNonKeepSinkSpeed;
  m_transform->set_local_position(p);
  return true;
}

void SoldierView::FrameStepPostUpdate(float rangeEnemyLocalAngle) {
  // The turn below multiplies the pose already on the bone, so it relies on the clips having
  // written a fresh one. A skeleton that rests would otherwise be turned further at each call.
  if (!m_model || !m_animation || m_animation->culling != engine::AnimationCulling::always_animate) return;
  UnitModel& unit = m_unit->Model();
  if (m_spineTransform) {
    if (unit.Army->IsFinished()) {
      RangeSpineAngle = 0;
    } else {
      // Stays 0 unless the soldier can aim, so that the spine turns back gradually.
      float target = 0;
      if (unit.InRangeMode() && !m_model->InSlotChange() && !unit.IsSwarmed()) {
        const float hipsYaw = m_hipsTransform ? WrappedYaw(m_hipsTransform->local_rotation()) : 0;
        // Adds the soldier's deviation from the unit's direction, the yaw the clip gives the hips
        // and the enemy's angle, then takes off the weapon's neutral yaw. With a long bow, hips at
        // 60, an enemy at 10 and the soldier aligned with its unit, the target is 0 + 60 + 10 - 60
        // = 10 degrees.
        target = MathHelpers::DeltaAngle(static_cast<float>(unit.ForwardAngle()),
                                         static_cast<float>(m_model->Rotation())) +
                 hipsYaw + rangeEnemyLocalAngle - m_hipsNeutralAngle;
      }
      RangeSpineAngle = MathHelpers::UpdateAngle(
          RangeSpineAngle, target, Battlefield().Settings().SoldierRangeSpineRotationSpeed * FrameTime());
    }
    if (RangeSpineAngle != 0)
      m_spineTransform->set_local_rotation(m_spineTransform->local_rotation() *
                                           engine::Quaternion::euler({RangeSpineAngle, 0, 0}));
  }
  // Weapon and shield are lowered 10 units to vanish under the ground. Either may be missing from
  // the model.
  if (m_model->FleeingHasDroppedWeapons()) {
    for (auto* t : {m_rightHandWeaponTransform.get(), m_leftHandShieldTransform.get()})
      if (t) t->set_position(t->position() + engine::Vector3{0, -10, 0});
  }
}

// ---- view state machine ---------------------------------------------------------

void SoldierView::Update(bool actionFired) {
  // Handles, in this order, glows, resurrection, a fired action, and then the ordinary state
  // rules. A power takes precedence over a skill for the glow.
  const auto& s = m_model->CurrentState;
  if (s.SkillOrPowerUsed != m_skillOrPowerUsed) {
    m_skillOrPowerUsed = s.SkillOrPowerUsed;
    PowerType power = PowerType::None;
    SkillType skill = SkillType::None;
    SoldierModel::GetPowerOrSkillTypeFromIndex(m_skillOrPowerUsed, power, skill);
    SoldierEffectManager* effects = Battlefield().SoldierEffects();
    const ClientBattleSetup& settings = Battlefield().Settings();
    if (effects && m_transform && power != PowerType::None)
      effects->AddFresnel(m_transform.get(), *this, settings.GetPowerColour(power));
    else if (effects && m_transform && skill != SkillType::None)
      effects->AddFresnel(m_transform.get(), *this, settings.GetSkillColour(skill));
  }
  if (s.ResurrectedCount != m_resurrectedCount) {
    // Init plays no clip itself, so this applies to the next clip started, and the soldier does
    // not blend out of its death pose.
    m_player.DisableCrossfadeNext();
    ChangeState(StateType::Init);
    m_resurrectedCount = s.ResurrectedCount;
  }
  // RangeFireToAim belongs to the weapon states; RangeUpdate has already played it in this step.
  if (actionFired && s.ActionCategory != Category::RangeFireToAim) {
    const auto& infos = Battlefield().SoldierAnimationInfos();
    const BattleAnimInfo* info = s.ActionIndex >= 0 && static_cast<std::size_t>(s.ActionIndex) < infos.size()
                                     ? infos[static_cast<std::size_t>(s.ActionIndex)]
                                     : nullptr;
    SoldierAnimState* played = PlayAnimation(info, s.ActionCategory, 0, static_cast<float>(s.ActionSpeed), false);
    // A clip on layer 1 runs over the spine alone, so the body state underneath is kept. The
    // return skips the rules below, which could replace the action in the very step it began.
    if (played && played->Layer() == 0) ChangeState(StateType::Action);
    return;
  }
  UpdateEffects();
  UpdateTransitions();

  const BattleSimulationGlobalSetup& global = m_model->Simulation->GlobalSettings;
  const Fixed32 speed = s.MoveSpeed;
  // Plays the clip as fast as the feet move: half the jog speed gives 0.5. A reference of zero
  // yields 0, which avoids the division and holds the clip still.
  auto ratio = [&](Fixed32 reference) {
    return reference == Fixed32::Zero ? 0.0f : static_cast<float>(speed / reference);
  };
  switch (m_state) {
    case StateType::Jog: SetAnimationSpeed(0, ratio(global.SoldierJogSpeed())); break;
    case StateType::Walk: SetAnimationSpeed(0, ratio(global.ArmyMarchSpeed())); break;
    case StateType::MeleeRun: SetAnimationSpeed(0, ratio(global.SoldierRunSpeed())); break;
    case StateType::MeleeFleeRun:
      SetAnimationSpeed(0, ratio(m_model->Simulation->ChargeSettings.OptimalSpeed(m_unit->Model())));
      break;
    default: break;
  }
  // Placed last, so that death overrides whatever state the rules above have chosen.
  if (m_state != StateType::PostDead && m_model->IsDead()) ChangeState(StateType::PostDead);
}

// The scene's "Particle" object holds the dust templates: those named with
// "walk" for soldiers on foot, "ride" for mounted ones; the last copied is
// the one that emits.
void SoldierView::CreateMovementParticles() {
  engine::SceneObject* templates = Battlefield().MovementParticleTemplates();
  if (!templates || !m_transform) return;
  // The horse's spine has to be looked up before this runs; the constructor does so.
  const char* kind = m_horseSpineTransform ? "ride" : "walk";
  engine::Transform& root = templates->transform();
  for (int i = 0; i < root.child_count(); ++i) {
    engine::Transform* child = root.get_child(i);
    if (!child || child->scene_object()->name().find(kind) == std::string::npos) continue;
    if (engine::SceneObject* copy = engine::instantiate(*child->scene_object(), m_transform.get()))
      m_movementParticleSystem = copy;
  }
}

// One puff when the soldier has moved far enough since the last step, or
// now and then while it keeps moving slowly (not while it stands in its
// unit's formation).
void SoldierView::UpdateMovementParticles() {
  engine::SceneObject* dust = m_movementParticleSystem.get();
  // Not before the first step has put the node where the model soldier
  // stands (it is made at the unit's origin).
  if (!dust || !m_model->IsAlive() || !m_transform || m_terrainHeight < -99) return;
  const Vector2D p = m_model->Position();
  engine::Vector3 now = m_transform->local_position();
  now.y = 0;
  const engine::Vector3 d = engine::Vector3{static_cast<float>(p.x), 0, static_cast<float>(p.y)} - now;
  const float d2 = d.sqr_magnitude();
  // Squared distances: under 0.01 units in a step counts as standing still. Over 0.05 units gives
  // a puff at once. In between, at 0.03 for instance, the timer gives one after a little more than
  // 0.2 s, provided the soldier has left the Unit state.
  if (d2 <= 0.0001f) return;
  if (m_model->CurrentState.State != SoldierState::Unit) m_particleEmitTime += FrameTime();
  if (d2 > 0.0025f || m_particleEmitTime > 0.2f) {
    if (auto* particles = dust->get_component<engine::ParticleSystem>()) particles->emit(1);
    m_particleEmitTime = 0;
  }
}

void SoldierView::UpdateEffects() {
  SoldierEffectManager* effects = Battlefield().SoldierEffects();
  if (!effects) return;
  // An icon stays while its cause lasts; it ends once the soldier no
  // longer flees or its unit is no longer taunted.
  const bool alive = m_model->IsAlive();
  // Fleeing is tested before the taunt and so takes the icon over. The flags make sure that a
  // lasting cause adds a single icon instead of one per step.
  if (alive && m_model->IsFleeing()) {
    if (m_isFleeing) return;
    if (m_pipEffect) m_pipEffect->Finish(true);
    m_pipEffect = effects->AddWarcry(m_transform.get());
    m_isFleeing = true;
  } else if (alive && m_unit->Model().CurrentState.IsTaunted) {
    if (m_isTaunted) return;
    if (m_pipEffect) m_pipEffect->Finish(true);
    m_pipEffect = effects->AddExclamation(m_transform.get());
    m_isTaunted = true;
  } else if (m_isTaunted) {
    if (m_pipEffect) m_pipEffect->Finish(true);
    m_isTaunted = false;
  } else if (m_isFleeing) {
    // The war-cry icon ends without a fade, unlike the taunt's icon above.
    if (m_pipEffect) m_pipEffect->Finish(false);
    m_isFleeing = false;
  }
}

// The timer runs down only when this is called. It stands last in the conditions that use it, so
// it pauses while an earlier one fails. ChangeState sets a new delay on entering a standing state.
bool SoldierView::AggroTimerFired() {
  m_delayToNextAggro -= FrameTime();
  return m_delayToNextAggro <= 0;
}

void SoldierView::TryStartPanic() {
  // With five or less left of the power there is no new panic. The delay counts just the steps
  // spent waiting here and was drawn when Stand was entered.
  if (m_unit->Model().CurrentState.ActivePowerTimeLeft <= Fixed32::Five) return;
  m_delayToPanicStart -= FrameTime();
  if (m_delayToPanicStart <= 0) ChangeState(StateType::PanicStart);
}

void SoldierView::ChangeMeleeFleeState() {
  // A fleeing soldier in another flee state keeps its present state, so callers look at m_state
  // afterwards to see whether it changed.
  if (m_model->MeleeFleeState() == MeleeFleeStateType::Run) ChangeState(StateType::MeleeFleeRun);
}

// Applies the rules of the present state once per step; in the chains the first condition that
// holds wins, so their order sets the priority. Action, MeleeRunToStand, MeleeFightAggro,
// PanicStart and PanicEnd have no rules here: OnAnimationFadeout ends them when their clip fades.
void SoldierView::UpdateTransitions() {
  UnitModel& unit = m_unit->Model();
  const auto& s = m_model->CurrentState;
  const SoldierState soldierState = s.State;
  // Aggro gestures wait until the weapon rests. Finish counts as resting because soldiers without
  // a ranged attack stay in it.
  auto rangeIdle = [&] { return m_rangeState == RangeStateType::Idle || m_rangeState == RangeStateType::Finish; };
  auto standOrMelee = [&] { return unit.InRangeMode() ? StateType::Stand : StateType::MeleeStand; };
  switch (m_state) {
    case StateType::Init: ChangeState(standOrMelee()); break;
    case StateType::Stand:
      if (m_model->IsFleeing()) {
        ChangeMeleeFleeState();
        // Still in Stand means the soldier flees but does not run yet, so the rules below go on.
        if (m_state != StateType::Stand) break;
      }
      if (unit.IsSwarmed()) TryStartPanic();
      else if (s.InSlotChange && s.SlotChangeStartDelay <= Fixed32::Zero) ChangeState(StateType::Jog);
      else if ((unit.IsMarching() || unit.IsCharging()) && s.StartWalkDelay <= Fixed32::Zero) ChangeState(StateType::Walk);
      else if (unit.IsTaunted()) ChangeState(StateType::MeleeRun);
      else if (unit.IsMeleeWaiting()) ChangeState(StateType::MeleeStand);
      else if (soldierState == SoldierState::MeleeMove) ChangeState(StateType::MeleeRun);
      else if (rangeIdle() && HasAnimationVariations(Category::LocomoAggro) && AggroTimerFired())
        ChangeState(StateType::StandAggro);
      break;
    case StateType::StandAggro:
      if (unit.IsSwarmed()) TryStartPanic();
      else if (s.InSlotChange || !(unit.IsMeleeRanging() || unit.IsWaiting()) || !rangeIdle())
        ChangeState(StateType::Stand);
      break;
    case StateType::Jog:
      if (!s.InSlotChange) ChangeState(unit.Army->IsWaiting() ? StateType::Stand : StateType::Walk);
      break;
    case StateType::Walk:
      // A charge also leaves Stand through Walk; it becomes ChargeRun once the unit no longer
      // marches.
      if (s.InSlotChange) ChangeState(StateType::Jog);
      else if (unit.IsWaiting()) ChangeState(StateType::Stand);
      else if (m_model->IsAlive() && !unit.IsMarching()) ChangeState(StateType::ChargeRun);
      break;
    case StateType::ChargeRun:
      // A dying soldier keeps running here until its action or its death changes the state.
      if (soldierState != SoldierState::Charge && soldierState != SoldierState::Dying) {
        ChangeState(StateType::MeleeRun);
      } else if (m_player.BlendState(0)) {
        if (unit.CurrentState.ChargePhase == UnitModel::ChargePhase::End) BlendAnimation(Category::None, 0);
        else m_player.SetBlendWeight(0, static_cast<float>(unit.ChargeBoost()));
      }
      break;
    case StateType::MeleeStand:
      // No break follows: a soldier that also flees goes on from Stand to the flee run. The later
      // check of m_state stops the melee rules if the state has changed.
      if (soldierState == SoldierState::Unit) ChangeState(StateType::Stand);
      if (m_model->IsFleeing()) {
        ChangeMeleeFleeState();
        break;
      }
      if (m_state != StateType::MeleeStand) break;
      if (soldierState == SoldierState::MeleeFight) ChangeState(StateType::MeleeFightStand);
      else if (soldierState == SoldierState::MeleeMove) {
        // Waits for a target speed above zero, because MeleeRun leads back to standing when that
        // speed is zero; without the test the two states could alternate.
        if (s.TargetMoveSpeed > Fixed32::Zero) ChangeState(StateType::MeleeRun);
      } else if (soldierState == SoldierState::MeleeRange) ChangeState(StateType::Stand);
      else if (s.InSlotChange) ChangeState(StateType::MeleeJog);
      else if (HasAnimationVariations(Category::LocomoMeleeAggro) && AggroTimerFired())
        ChangeState(StateType::MeleeAggro);
      break;
    case StateType::MeleeAggro:
      if (soldierState != SoldierState::MeleeWait || s.InSlotChange) ChangeState(StateType::MeleeStand);
      break;
    case StateType::MeleeRun:
      if (soldierState != SoldierState::MeleeMove) ChangeState(StateType::MeleeStand);
      else if (s.TargetMoveSpeed <= Fixed32::Zero) {
        // With a braking clip the run ends below speed 1, so the clip can show the slowing down.
        // Without one it goes on until below 0.25 and then switches straight to standing.
        if (s.MoveSpeed < Fixed32::One && HasAnimationVariations(Category::LocomoMeleeRunToStand))
          ChangeState(StateType::MeleeRunToStand);
        else if (s.MoveSpeed < Fixed32::One / Fixed32::Four)
          ChangeState(StateType::MeleeStand);
      }
      break;
    case StateType::MeleeJog:
      if (!s.InSlotChange) ChangeState(StateType::MeleeStand);
      break;
    case StateType::MeleeFightStand:
      if (soldierState != SoldierState::MeleeFight) ChangeState(StateType::MeleeStand);
      else if (!m_model->ExecutingAction() && HasAnimationVariations(Category::LocomoMeleeFightAggro) &&
               AggroTimerFired())
        ChangeState(StateType::MeleeFightAggro);
      break;
    case StateType::MeleeFleeRun:
      // A dead soldier is excluded, so it does not stand up before Update moves it to PostDead.
      if (!m_model->IsFleeing() && !m_model->IsDead()) ChangeState(standOrMelee());
      break;
    case StateType::PanicLoop:
      if (unit.IsSwarmed()) {
        const BattleAnimInfo* end = GetRandomAnimationVariation(Category::LocomoPanicEnd);
        const float endLength = end ? static_cast<float>(end->Length()) : 0;
        // Starts the ending early enough to fit in before the power runs out: a clip of 2 s and a
        // delay of 0.5 start it with less than 2.5 left. Without an end clip the delay alone
        // counts.
        if (static_cast<float>(unit.CurrentState.ActivePowerTimeLeft) < endLength + m_delayToPanicEnd)
          ChangeState(StateType::PanicEnd);
      } else {
        ChangeState(StateType::Stand);
      }
      break;
    case StateType::PostDead:
      if (!m_model->IsDead()) ChangeState(standOrMelee());
      break;
    default: break;
  }
}

// Discipline stretches the random part: at 0.5 a standing soldier waits between 1 and 11. States
// without gestures get a delay that in practice does not run out.
float SoldierView::RandomisedAggroDelay(StateType state) const {
  const UnitModel& unit = m_unit->Model();
  const float d = static_cast<float>(unit.Discipline());
  switch (state) {
    case StateType::Stand: return 1 + d * engine::Random::range(0.0f, 20.0f);
    case StateType::MeleeStand:
      if (unit.IsMeleeTaunting()) return engine::Random::range(0.25f, 1.25f);
      if (unit.Army->IsFinished()) return engine::Random::range(0.5f, 2.5f);
      return 1 + d * engine::Random::range(0.0f, 10.0f);
    case StateType::MeleeFightStand: return 1 + d * engine::Random::range(0.0f, 5.0f);
    default: return 100000000;
  }
}

// Asking for the present state does nothing, so its clip is not restarted. Init and Action start
// no clip here; for Action, Update has already played it.
void SoldierView::ChangeState(StateType newState) {
  if (newState == m_state) return;
  const StateType old = m_state;
  // The sprint blend belongs to the charge and has to go, whichever state follows.
  if (old == StateType::ChargeRun) BlendAnimation(Category::None, 0);
  m_state = newState;
  switch (newState) {
    case StateType::Stand:
      // A random start time keeps neighbours from idling in step.
      PlayAnimation(Category::LocomoIdle, engine::Random::range(0.0f, 3.0f), 1, false);
      m_delayToNextAggro = RandomisedAggroDelay(StateType::Stand);
      m_delayToPanicStart = engine::Random::range(1.5f, 2.0f);
      m_delayToPanicEnd = engine::Random::range(0.1f, 1.5f);
      break;
    case StateType::StandAggro: PlayAnimation(Category::LocomoAggro, 0, 1, false); break;
    // Between jog and walk the time is carried over, so the legs continue their stride instead of
    // starting anew.
    case StateType::Jog: PlayAnimation(Category::LocomoSwap, 0, 1, old == StateType::Walk); break;
    case StateType::Walk: PlayAnimation(Category::LocomoWalk, 0, 1, old == StateType::Jog); break;
    case StateType::ChargeRun:
      PlayAnimation(Category::LocomoRun, 0, 1, true);
      BlendAnimation(Category::LocomoSprint, 0);
      // The sprint starts with no weight; UpdateTransitions raises it with the charge boost.
      m_player.SetBlendWeight(0, 0);
      break;
    case StateType::MeleeStand:
      PlayAnimation(Category::LocomoMeleeIdle, engine::Random::range(0.0f, 3.0f), 1, false);
      m_delayToNextAggro = RandomisedAggroDelay(StateType::MeleeStand);
      break;
    case StateType::MeleeAggro: PlayAnimation(Category::LocomoMeleeAggro, 0, 1, false); break;
    case StateType::MeleeRun: PlayAnimation(Category::LocomoMeleeRun, 0, 1, old == StateType::ChargeRun); break;
    case StateType::MeleeJog: PlayAnimation(Category::LocomoMeleeRun, 0, 1, false); break;
    case StateType::MeleeRunToStand: PlayAnimation(Category::LocomoMeleeRunToStand, 0, 1, false); break;
    case StateType::MeleeFightStand:
      PlayAnimation(Category::LocomoMeleeFightIdle, engine::Random::range(0.0f, 3.0f), 1, false);
      m_delayToNextAggro = RandomisedAggroDelay(StateType::MeleeFightStand);
      break;
    case StateType::MeleeFightAggro: PlayAnimation(Category::LocomoMeleeFightAggro, 0, 1, false); break;
    case StateType::MeleeFleeRun: PlayAnimation(Category::LocomoFleeRun, 0, 1, false); break;
    case StateType::PanicStart: PlayAnimation(Category::LocomoPanicStart, 0, 1, false); break;
    case StateType::PanicLoop: PlayAnimation(Category::LocomoPanic, 0, 1, false); break;
    case StateType::PanicEnd: PlayAnimation(Category::LocomoPanicEnd, 0, 1, false); break;
    case StateType::PostDead:
      // The pose freezes where the clips left it; the next clip starts the component again.
      if (m_animation) m_animation->set_enabled(false);
      m_animationIsPlaying = false;
      m_player.ForgetCurrent();
      break;
    default: break;
  }
}

// The category decides which state machine is concerned, and that machine's present state decides
// what follows. If the state has moved on in the meantime, the fade-out falls to the default and
// changes nothing.
void SoldierView::OnAnimationFadeout(Category category) {
  if (SoldierModel::IsRangeAnimationCategory(category)) {
    switch (m_rangeState) {
      case RangeStateType::IdleToAim:
      case RangeStateType::Fire: RangeChangeState(RangeStateType::Aim); break;
      case RangeStateType::AimToIdle:
      case RangeStateType::MeleeToRangeWeapon: RangeChangeState(RangeStateType::Idle); break;
      case RangeStateType::RangeToMeleeWeapon: RangeChangeState(RangeStateType::Melee); break;
      default: break;
    }
    return;
  }
  switch (m_state) {
    case StateType::StandAggro:
    case StateType::PanicEnd: ChangeState(StateType::Stand); break;
    case StateType::MeleeAggro:
    case StateType::MeleeRunToStand: ChangeState(StateType::MeleeStand); break;
    case StateType::MeleeFightAggro: ChangeState(StateType::MeleeFightStand); break;
    case StateType::PanicStart: ChangeState(StateType::PanicLoop); break;
    case StateType::Action:
      // A soldier that is no longer alive stays in Action, so its last clip is not replaced by an
      // idle one.
      if (m_model->IsAlive())
        ChangeState(m_unit->Model().IsInMelee() ? StateType::MeleeFightStand : StateType::Stand);
      break;
    default: break;
  }
}

// ---- range state machine ----------------------------------------------------------

void SoldierView::RangeInitialise() {
  // Sets the starting state for the unit's present mode. Range mode goes through RangeChangeState
  // so that a delay is drawn for leaving Idle.
  UnitModel& unit = m_unit->Model();
  if (!unit.HasRangeAttack()) {
    m_rangeState = RangeStateType::Finish;
  } else if (unit.InRangeMode()) {
    m_rangeState = RangeStateType::Init;
    RangeChangeState(RangeStateType::Idle);
  } else {
    m_rangeState = RangeStateType::Melee;
  }
}

void SoldierView::RangeUpdate(bool actionFired) {
  UnitModel& unit = m_unit->Model();
  // FramestepUpdate calls this before Update, so the death is seen here before PostDead ends these
  // calls. The cleared flag later allows the restart after a resurrection.
  if (m_model->IsDead() && m_rangeViewAlive) {
    RangeChangeState(RangeStateType::Finish);
    m_rangeViewAlive = false;
    return;
  }
  // A shot takes effect from whatever weapon state the soldier is in, without waiting for the
  // delay.
  if (actionFired && m_model->CurrentState.ActionCategory == Category::RangeFireToAim) {
    RangeChangeState(RangeStateType::Fire);
    return;
  }
  const bool hasRangeEnemy = unit.CurrentState.RangeEnemy != UnitModel::NoUnit;
  const bool swarmed = unit.IsSwarmed();
  // Counts down only while the condition before it holds. The delay of up to half a second, drawn
  // at each change, staggers the soldiers of a unit.
  auto delayDone = [&] {
    m_rangeChangeStateDelay -= FrameTime();
    return m_rangeChangeStateDelay <= 0;
  };
  switch (m_rangeState) {
    case RangeStateType::Melee:
      if ((unit.IsMeleeRanging() || unit.IsWaiting()) && delayDone())
        RangeChangeState(unit.HasSeparateRangeWeapon() ? RangeStateType::MeleeToRangeWeapon : RangeStateType::Idle);
      break;
    case RangeStateType::Aim:
      // Losing one of the requirements is enough to lower the weapon: a slot change, leaving range
      // mode, no enemy, or a swarm.
      if (!(!m_model->InSlotChange() && unit.InRangeMode() && hasRangeEnemy && !swarmed) && delayDone())
        RangeChangeState(RangeStateType::AimToIdle);
      break;
    case RangeStateType::Idle:
      if (!m_model->InSlotChange() && hasRangeEnemy && !swarmed) {
        if (delayDone()) RangeChangeState(RangeStateType::IdleToAim);
      } else if (!unit.InRangeMode() && delayDone()) {
        // Units with a separate weapon play the swap first, and its fade-out leads to Melee;
        // others change at once.
        RangeChangeState(unit.HasSeparateRangeWeapon() ? RangeStateType::RangeToMeleeWeapon : RangeStateType::Melee);
      }
      break;
    default: break;
  }
}

// Has no test for the same state, unlike ChangeState, so that a second shot during Fire plays its
// clip again. Idle and Melee just set the state and a new delay.
void SoldierView::RangeChangeState(RangeStateType newState) {
  const float speed = RandomisedAnimationSpeed();
  switch (newState) {
    case RangeStateType::IdleToAim: PlayAnimation(Category::RangeIdleToAim, 0, speed, false); break;
    case RangeStateType::Aim: PlayAnimation(Category::RangeAim, 0, speed, false); break;
    case RangeStateType::AimToIdle: PlayAnimation(Category::RangeAimToIdle, 0, speed, false); break;
    case RangeStateType::RangeToMeleeWeapon: PlayAnimation(Category::RangeToMeleeWeapon, 0, speed, false); break;
    case RangeStateType::MeleeToRangeWeapon: PlayAnimation(Category::MeleeToRangeWeapon, 0, speed, false); break;
    case RangeStateType::Fire: {
      ++ProjectileCounter;
      const auto& s = m_model->CurrentState;
      const auto& infos = Battlefield().SoldierAnimationInfos();
      const BattleAnimInfo* info = s.ActionIndex >= 0 && static_cast<std::size_t>(s.ActionIndex) < infos.size()
                                       ? infos[static_cast<std::size_t>(s.ActionIndex)]
                                       : nullptr;
      PlayAnimation(info, s.ActionCategory, 0, static_cast<float>(s.ActionSpeed), false);
      break;
    }
    // Range clips run on layer 1; fading it out leaves the body clip on layer 0 alone.
    case RangeStateType::Finish: FadeoutAnimationLayer(1); break;
    default: break;
  }
  m_rangeState = newState;
  m_rangeChangeStateDelay = engine::Random::range(0.0f, 0.5f);
}

// ---- visibility and the end of the battle ------------------------------------------------

// Each soldier its own model: a disabled soldier stays hidden (the
// end-of-battle cameras hide the units they do not show). Merged into the
// unit's mesh it is shown again.
void SoldierView::Enable() {
  if (m_unit->Sprites()) {
    SetActive(true);
    return;
  }
  if (!MergedIntoUnitMesh()) return;
  m_enabled = true;
  SetActive(true);
}

bool SoldierView::MergedIntoUnitMesh() const { return m_unit->CombinedMesh() != nullptr; }

void SoldierView::Disable() {
  // Beyond hiding the soldier, this stops FramestepUpdate before its actions, states and
  // placement.
  m_enabled = false;
  SetActive(false);
}

void SoldierView::SetActive(bool active) {
  if (active == m_shown) return;
  m_shown = active;
  if (!m_transform) return;
  // The unit's mesh still draws an inactive soldier where its bones are: they go below the ground.
  if (!active && MergedIntoUnitMesh()) m_transform->set_local_position(m_transform->local_position() + engine::Vector3{0, -100, 0});
  m_transform->scene_object()->set_active(active);
}

// Switches the objects that carry the renderers. The search includes inactive ones, as otherwise
// hidden meshes could not be found to be shown again.
void SoldierView::EnableMesh(bool enable) {
  if (!m_transform) return;
  for (auto* r : m_transform->scene_object()->find_components_below<engine::Renderer>(true))
    r->scene_object()->set_active(enable);
}

std::shared_ptr<engine::Material> SoldierView::GetMaterialFresnel(int i) const {
  return m_materials.Fresnel(i, m_unit->Army().CrestTexture);
}

// May run twice, as the destructor calls it too, so the steps check their pointers. m_unit is kept
// and used again then, which means the unit and battlefield have to outlive this view. The glows
// are dropped while the view still exists, and the player forgets its current clip before the
// states it refers to are freed.
void SoldierView::Destroy() {
  if (m_pipEffect) m_pipEffect->Finish(false);
  m_pipEffect.reset();
  if (m_unit)
    if (SoldierEffectManager* effects = Battlefield().SoldierEffects()) effects->Forget(*this);
  DestroyFireParticles();
  m_materials.Clear();
  m_onFire = false;
  if (m_projectileView) m_projectileView->Destroy();
  m_projectileView.reset();
  m_player.ForgetCurrent();
  m_animationStates.clear();
  if (m_skinningModel) engine::destroy(m_skinningModel.get());
  m_skinningModel = nullptr;
  m_transform = nullptr;
  m_model = nullptr;
  m_enabled = false;
}

// Needs a live model, since RangeChangeState reads its simulation. The weapon states stay in
// Finish afterwards for a living soldier, because m_rangeViewAlive is still set.
void SoldierView::StartVictoryState() {
  m_player.DisableCrossfadeNext();
  RangeChangeState(RangeStateType::Finish);
  ChangeState(StateType::MeleeStand);
}

void SoldierView::StrikeVictoryPose(Vector2D direction) {
  m_model->StrikeVictoryPose(direction);
  // Back to the marker for an unplaced soldier, so the next step samples the terrain at once and
  // takes the height without smoothing.
  m_terrainHeight = -9999;
}

}  // namespace ZarizadirEzoder
