/*
 * Animates a herd on a natural food cell. CreateDisplay builds the animals with their models, clip
 * lengths and a first idle clip, and FrameStepUpdate then runs UpdateLocalPosition and the model
 * update for each. An animal that has arrived and waited long enough gets a goal from
 * GoalPosition, turns towards it while idling, and walks once it roughly faces it. Animal kinds
 * and clip offsets use engine::Random, reseeded per animal, while goals use a separate generator
 * and so leave that sequence undisturbed.
 */
#include "realm/display/ClientNaturalFoodDisplay.h"

#include <cmath>

#include "engine/core/random.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ModelControl.h"
#include "realm/display/SphericalInterpolation.h"
#include "realm/model/RealmState.h"
#include "render/scene/RealmRendering.h"

namespace ZarizadirEzoder {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Goal spots need not repeat between runs: a generator of their own, apart
// from the cell-seeded draws of the herd's build.
engine::RandomGenerator& WanderRandom() {
  static engine::RandomGenerator random(0xdee7u);
  return random;
}

// The defaults are static so that the returned reference stays valid when no settings are loaded.
const ClientNaturalFoodSetup& Settings() {
  static const ClientNaturalFoodSetup defaults;
  const ClientNaturalFoodSetup* settings = ClientRealm::ClientNaturalFoodSettings().get();
  return settings ? *settings : defaults;
}

float CellRadius() {
  const ClientTerrainSetup* terrain = ClientRealm::TerrainSettings().get();
  return terrain ? terrain->CellRadius() : ClientTerrainSetup{}.CellRadius();
}

}  // namespace

ClientNaturalFoodStructure::Deer::Deer() = default;
ClientNaturalFoodStructure::Deer::~Deer() = default;
ClientNaturalFoodStructure::~ClientNaturalFoodStructure() = default;

const char* ClientNaturalFoodStructure::IdleAnimation(IdleStateType state) {
  switch (state) {
    case IdleStateType::Bleat: return "Moo";
    case IdleStateType::Breathe: return "breathe";
    case IdleStateType::Eating: return "eating_grass";
    default: return "";
  }
}

engine::Vector3 ClientNaturalFoodStructure::GoalPosition(int32_t index) const {
  const ClientGridCell* cell = GetClientGridCell();
  if (!cell) return {};
  engine::RandomGenerator& random = WanderRandom();
  const float radius = CellRadius();
  const float length = random.range(0.2f * radius, 0.7f * radius);
  // A group size of zero or less counts as 1 to avoid dividing by zero. With 6 animals, index 2 is
  // sent out at 120 degrees.
  const float theta = 360.0f / static_cast<float>(GroupSize > 0 ? GroupSize : 1) * static_cast<float>(index) * kDegToRad;
  const engine::Vector3 radial{std::sin(theta), 0, std::cos(theta)};
  const engine::Vector3 axis = random.range(0, 2) == 0 ? engine::Vector3{0, -1, 0} : engine::Vector3::up();
  // radial has length 1 and is perpendicular to the vertical axis, so the cross product already
  // has length 1 and needs no normalising.
  const engine::Vector3 across = engine::cross(radial, axis);
  return cell->Position + radial * length + across * random.range(0.0f, 0.4f * length);
}

void ClientNaturalFoodStructure::StartGrazing(Deer& deer) const {
  const ClientNaturalFoodSetup& settings = Settings();
  const auto state = static_cast<IdleStateType>(engine::Random::range(0, 3));
  // The order must match IdleStateType, whose value indexes this array and AnimationLengths.
  const int32_t loops[] = {settings.MaxBleatingLoops, settings.MaxBreathingLoops, settings.MaxEatingLoops};
  const char* name = IdleAnimation(state);
  deer.IdleState = state;
  deer.Model->AnimationCrossFade(name);
  deer.Model->AnimationSetSpeed(name, 1.0f);
  // A limit of 3 gives range(1, 4), so 1 to 3 loops; a limit of 0 is raised to 1. A 2 second clip
  // looped 3 times lasts 6 seconds. AnimationLengths must be filled before this runs.
  const int32_t max = loops[static_cast<int>(state)];
  deer.TargetIdleInterval = deer.AnimationLengths[static_cast<size_t>(state)] *
                            static_cast<float>(engine::Random::range(1, (max > 1 ? max : 1) + 1));
}

void ClientNaturalFoodStructure::UpdateLocalPosition(Deer& deer, float deltaTime) const {
  if (deltaTime <= 0) return;
  const ClientNaturalFoodSetup& settings = Settings();
  ModelControl& model = *deer.Model;
  deer.TargetIdleInterval -= deltaTime;
  deer.TargetMovingInterval -= deltaTime;
  // These distances and the angle are taken before a new goal may be set, so the branches below
  // react to that goal from the next frame on. moved is the previous frame's step.
  const float toGoal = engine::distance(model.Position, deer.TargetPosition);
  const float away = engine::angle(model.Rotation, deer.TargetRotation);
  const float moved = engine::distance(deer.Position, model.Position);
  deer.Position = model.Position;

  // Unlike a mere timeout, this also waits for arrival, so a goal is never abandoned halfway.
  if (toGoal < ArrivedDistance && deer.TargetMovingInterval <= 0) {
    deer.TargetIdleInterval = -1.0f;
    deer.IsMoving = true;
    deer.TargetPosition = GoalPosition(deer.Index);
    engine::Vector3 look = deer.TargetPosition - model.Position;
    look.y = 0;
    deer.TargetRotation = engine::Quaternion::look_rotation(look);
    deer.TargetMovingInterval = static_cast<float>(WanderRandom().range(5, 20));
  }
  // The -1 set with a new goal opens this branch at once, so an animal facing away plays an idle
  // clip while it turns.
  if (away >= FacingDegrees && deer.TargetIdleInterval <= 0) StartGrazing(deer);
  if (away < FacingDegrees && toGoal > ArrivedDistance && deer.IsMoving) {
    engine::Vector3 position = Slerp(model.Position, deer.TargetPosition, settings.TranslationVelocity);
    RealmRendering::HeightCorrect(position);
    model.Position = position;
    // Turns ten times as fast while walking as when standing, which corrects the heading left over
    // from the facing tolerance.
    model.Rotation = SlerpRotation(model.Rotation, deer.TargetRotation, settings.RotationVelocity * 10.0f);
    model.AnimationCrossFade(WalkAnimation);
    model.AnimationSetSpeed(WalkAnimation, moved / deltaTime * settings.TranslationAnimationVelocity);
  } else {
    model.Rotation = SlerpRotation(model.Rotation, deer.TargetRotation, settings.RotationVelocity);
  }
}

void ClientNaturalFoodStructure::CreateDisplay() {
  // The herd stands in for the building: the base display is not made.
  Dirty = false;
  ClientGridCell* cell = GetClientGridCell();
  const SeasonType season = RealmState ? RealmState->Season : SeasonType::Summer;
  // Returning without a cell leaves LastSeason untouched, so a later call can still build the
  // herd.
  if (!cell || season == LastSeason) return;
  m_deer.clear();
  const ClientCreaturesMiscSetup* misc = ClientRealm::ClientCreaturesMiscSettings().get();
  const int count = misc ? static_cast<int>(misc->NaturalFood.size()) : 0;
  for (int32_t i = 0; count > 0 && i < GroupSize; ++i) {
    // The same kinds of animal on this cell after every build.
    engine::Random::init_state(static_cast<uint32_t>(i + cell->RandomSeed()));
    // This must stay the first draw after reseeding: another draw placed before it would change
    // which animals a cell shows.
    const std::string& name = misc->NaturalFood[static_cast<size_t>(engine::Random::range(0, count))];
    auto deer = std::make_unique<Deer>();
    deer->Index = i;
    deer->Model = std::make_unique<ModelControl>(name);
    deer->TargetPosition = GoalPosition(i);
    deer->TargetRotation = engine::Quaternion::euler(0, engine::Random::range(0.0f, 360.0f), 0);
    deer->TargetIdleInterval = 0.0f;
    // Model, goal and previous position start out equal, so the first frame sees no movement and
    // counts the animal as arrived.
    deer->Model->Position = deer->TargetPosition;
    deer->Model->Rotation = deer->TargetRotation;
    deer->Position = deer->TargetPosition;
    for (int s = 0; s < static_cast<int>(IdleStateType::Count); ++s) {
      const char* animation = IdleAnimation(static_cast<IdleStateType>(s));
      const float length = deer->Model->AnimationGetLength(animation);
      deer->AnimationLengths[static_cast<size_t>(s)] = length;
      deer->Model->AnimationSetTime(animation, engine::Random::range(0.0f, length));
    }
    StartGrazing(*deer);
    m_deer.push_back(std::move(deer));
  }
  LastSeason = season;
}

void ClientNaturalFoodStructure::FrameStepUpdate(float deltaTime) {
  ClientStructure::FrameStepUpdate(deltaTime);
  for (auto& deer : m_deer) {
    UpdateLocalPosition(*deer, deltaTime);
    deer->Model->Update(deltaTime);
  }
}

void ClientNaturalFoodStructure::DestroySelf() {
  ClientStructure::DestroySelf();
  m_deer.clear();
}

}  // namespace ZarizadirEzoder
