/*
 * Animates groups of animals on hunting ground cells and marks tracked cells for the realm's prey.
 * CreateDisplay sizes the group through WantedGroupSize and adds or drops animals at the end of
 * the list, and FrameStepUpdate then lets each one turn, walk and idle. Start spots, first
 * headings and clip offsets come from engine::Random, reseeded per animal from cell and index,
 * while goals come from WanderRandom. The prey is read from a TextReader in record order and keeps
 * each icon's cell and id so that Destroy can remove it.
 */
#include "realm/display/ClientHuntingDisplays.h"

#include <algorithm>
#include <cmath>

#include "base/TextReader.h"
#include "engine/core/random.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ModelControl.h"
#include "realm/display/SphericalInterpolation.h"
#include "realm/rules/StructureStates.h"
#include "render/scene/RealmRendering.h"

namespace ZarizadirEzoder {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr const char* kWalk = "Walk";

float CellRadius() {
  const ClientTerrainSetup* terrain = ClientRealm::TerrainSettings().get();
  return terrain ? terrain->CellRadius() : ClientTerrainSetup{}.CellRadius();
}

struct Movement {
  float TranslationVelocity = 0.005f;
  float RotationVelocity = 0.005f;
  float TranslationAnimationVelocity = 0.5f;
};

Movement MovementSettings() {
  const ClientNaturalFoodSetup* settings = ClientRealm::ClientNaturalFoodSettings().get();
  if (!settings) return {};
  return {settings->TranslationVelocity, settings->RotationVelocity, settings->TranslationAnimationVelocity};
}

// Target spots need not repeat between runs: a generator of their own,
// untouched by the cell-seeded draws.
engine::RandomGenerator& WanderRandom() {
  static engine::RandomGenerator random(0x5eedu);
  return random;
}

float UnitBelowOne(engine::RandomGenerator& random) {
  // A float holds 24 bits of precision, so only the top 24 are used: the largest result is (2^24 -
  // 1) / 2^24, whereas converting 32 bits could round up to exactly 1.
  return static_cast<float>(random.next_u32() >> 8) / static_cast<float>(1u << 24);
}

std::string ModelName(std::string ClientCreaturesMiscSetup::*field) {
  const ClientCreaturesMiscSetup* misc = ClientRealm::ClientCreaturesMiscSettings().get();
  return misc ? misc->*field : std::string();
}

// Supplies the clip list and the random idle choice. SetClips has to follow the base constructor,
// because it asks the model for clip lengths and continues the random sequence seeded there.
template <class Base>
class AnimatedHuntingAnimal final : public Base {
 public:
  AnimatedHuntingAnimal(ClientGridCell& cell, const std::string& modelName, ClientHuntingAnimalStructure& structure,
                        int32_t index, int32_t groupSize, std::vector<std::pair<std::string, float>> clips)
      : Base(cell, modelName, structure, index, groupSize) {
    this->SetClips(std::move(clips));
  }
  void ChangeAnim() override {
    this->PlayIdle(engine::Random::range(0, static_cast<int>(this->m_clips.size())));
  }
};

using Animal = ClientHuntingAnimalStructure::HuntingAnimal;

std::vector<std::pair<std::string, float>> Clips(std::initializer_list<const char*> names) {
  std::vector<std::pair<std::string, float>> clips;
  for (const char* name : names) clips.emplace_back(name, 0.0f);
  return clips;
}

}  // namespace

// ---- one animal ----

Animal::HuntingAnimal(ClientGridCell& cell, const std::string& modelName, ClientHuntingAnimalStructure& structure,
                      int32_t index, int32_t groupSize)
    : m_modelControl(std::make_unique<ModelControl>(modelName)),
      m_groupSize(std::max(1, groupSize)),
      m_cell(&cell),
      m_index(index),
      m_structure(&structure) {
  // The same start spot whenever the display is built.
  engine::Random::init_state(static_cast<uint32_t>(index + cell.RandomSeed()));
  // The start lies 0.2 to 0.7 radii from the centre at an angle given by the index. In a group of
  // 4, index 1 stands at 90 degrees (sine 1, cosine 0), so its offset runs along x.
  const float radius = CellRadius();
  const float r = engine::lerp(0.2f * radius, 0.7f * radius, engine::Random::value());
  const float theta = 360.0f / static_cast<float>(m_groupSize) * static_cast<float>(index) * kDegToRad;
  engine::Vector3 position = cell.Position + engine::Vector3{std::sin(theta), 0, std::cos(theta)} * r;
  RealmRendering::HeightCorrect(position);
  m_modelControl->Position = position;
  m_modelControl->Rotation = engine::Quaternion::euler(0, static_cast<float>(engine::Random::range(0, 360)), 0);
  // FrameStepUpdate measures walking speed from m_position; left at zero, it would make the first
  // frame count the distance from the origin as movement.
  m_position = position;
  m_targetPosition = GetTargetPosition();
  m_targetRotation = GetTargetRotation();
}

// Defined here because the header only forward-declares ModelControl, and unique_ptr needs the
// complete type to delete it.
Animal::~HuntingAnimal() = default;

void Animal::SetClips(std::vector<std::pair<std::string, float>> clips) {
  m_clips = std::move(clips);
  for (auto& [name, length] : m_clips) {
    length = m_modelControl->AnimationGetLength(name);
    m_modelControl->AnimationSetTime(name, engine::Random::range(0.0f, length));
  }
}

// An unknown kind is ignored and leaves the current clip and interval alone. At speed 1 the clip's
// length is also the duration of one loop.
void Animal::PlayIdle(int32_t kind) {
  if (kind < 0 || kind >= static_cast<int32_t>(m_clips.size())) return;
  m_animType = kind;
  const auto& [name, length] = m_clips[static_cast<size_t>(kind)];
  m_modelControl->AnimationCrossFade(name);
  m_modelControl->AnimationSetSpeed(name, 1.0f);
  m_targetIdleInterval = length;
}

// Picks a point on the animal's own radius, then shifts it sideways. Crossing with up or down
// selects the side; at r = 10 the shift is at most 4, about 22 degrees seen from the centre.
// Though const, the method advances the shared generator, so repeated calls differ.
engine::Vector3 Animal::GetTargetPosition() const {
  engine::RandomGenerator& random = WanderRandom();
  const float radius = CellRadius();
  const float r = engine::lerp(0.2f * radius, 0.7f * radius, UnitBelowOne(random));
  const float theta = 360.0f / static_cast<float>(m_groupSize) * static_cast<float>(m_index) * kDegToRad;
  const engine::Vector3 b = engine::Vector3{std::sin(theta), 0, std::cos(theta)} * r;
  const engine::Vector3 axis = random.range(0, 2) == 0 ? engine::Vector3::up() : engine::Vector3{0, -1, 0};
  const engine::Vector3 side = engine::cross(b.normalized(), axis).normalized();
  return m_cell->Position + b + side * random.range(0.0f, 0.4f * r);
}

engine::Quaternion Animal::GetTargetRotation() const {
  return engine::Quaternion::euler(0, WanderRandom().range(0.0f, 360.0f), 0);
}

// speed is the interpolation share for one call, not units per second. The interpolated point does
// not follow the terrain, so its height is corrected before the model gets it.
void Animal::UpdatePosition(float speed) {
  engine::Vector3 position = Slerp(m_modelControl->Position, m_targetPosition, speed);
  RealmRendering::HeightCorrect(position);
  m_modelControl->Position = position;
}

void Animal::UpdateRotation(float speed) {
  m_modelControl->Rotation = SlerpRotation(m_modelControl->Rotation, m_targetRotation, speed);
}

void Animal::FrameStepUpdate(float deltaTime) {
  // The walk clip's speed divides by deltaTime, so a frame without time must stop here.
  if (deltaTime <= 0) return;
  const Movement settings = MovementSettings();
  m_targetIdleInterval -= deltaTime;
  m_targetMovingInterval -= deltaTime;
  const float a = std::fmod(std::fabs(engine::angle(m_targetRotation, m_modelControl->Rotation)), 180.0f);
  const float moved = engine::distance(m_position, m_modelControl->Position);
  m_position = m_modelControl->Position;
  // The interval starts at zero, so the first frame with time already picks a goal. Later goals
  // last a whole number of seconds, at least 5, whether or not they were reached.
  if (m_targetMovingInterval <= 0) {
    m_targetIdleInterval = -1;
    m_targetPosition = GetTargetPosition();
    engine::Vector3 look = m_targetPosition - m_modelControl->Position;
    look.y = 0;
    m_targetRotation = engine::Quaternion::look_rotation(look, engine::Vector3::up());
    m_targetMovingInterval = static_cast<float>(WanderRandom().range(5, 20));
  }
  const float d = engine::distance(m_modelControl->Position, m_targetPosition);
  // No progress while facing away; turning is never slower than half speed.
  const float f = 1.0f - std::min(90.0f, a) / 90.0f;
  // At 45 degrees off, f is 0.5 and g is 0.5; at 135 degrees f is 0 and g is 0.75, so the animal
  // turns on the spot, and faster.
  const float g = std::max(0.5f, a / 180.0f);
  UpdatePosition(f * settings.TranslationVelocity);
  if (d <= 2) {
    // Starts an idle clip only when the last one has run its time or the animal was still walking;
    // without this test the choice would change on each frame.
    if (m_targetIdleInterval <= 0 || m_modelControl->AnimationIsPlaying(kWalk)) ChangeAnim();
  } else {
    m_modelControl->AnimationCrossFade(kWalk);
    // Ties the walk clip to the real speed: 0.02 units in 0.02 seconds is 1 unit per second, which
    // with f = 1 and the default factor 0.5 plays at half speed.
    m_modelControl->AnimationSetSpeed(kWalk, moved / deltaTime * f * settings.TranslationAnimationVelocity);
  }
  UpdateRotation(g * settings.RotationVelocity * 4.0f);
  m_modelControl->Update(deltaTime);
}

// Model and FrameStepUpdate dereference the control, so the animal must leave the group right
// afterwards, as in CreateDisplay and DestroySelf.
void Animal::Destroy() { m_modelControl.reset(); }

// ---- the ground ----

ClientHuntingAnimalStructure::~ClientHuntingAnimalStructure() = default;

int32_t ClientHuntingAnimalStructure::WantedGroupSize() const {
  const VorudizovEdade::ExtractableState* extractable = Extractable();
  const int32_t full = extractable ? extractable->MaxExtractableResourceValue() : 0;
  // A ground without a full amount counts as used up rather than dividing
  // by zero.
  const double share = full > 0 ? static_cast<double>(extractable->ExtractableResourceValue()) / full : 0.0;
  // Rounding up keeps the group from shrinking too early: with a maximum of 12, 250 of 1000 gives
  // 3 and 1 of 1000 gives 1. A used-up ground still shows one animal.
  return std::max(1, static_cast<int32_t>(std::ceil(share * MaxGroupSize())));
}

void ClientHuntingAnimalStructure::CreateDisplay() {
  Dirty = false;
  if (!GetClientGridCell()) return;
  const int32_t wanted = WantedGroupSize();
  // The list size is the next index, so indices run from 0 without gaps; removing from the back
  // below keeps it that way.
  while (static_cast<int32_t>(m_animals.size()) < wanted)
    m_animals.push_back(CreateAnimal(static_cast<int32_t>(m_animals.size()), wanted));
  while (static_cast<int32_t>(m_animals.size()) > wanted) {
    m_animals.back()->Destroy();
    m_animals.pop_back();
  }
  m_groupSize = wanted;
  // Survivors need the new size because their sector angle depends on it: with its next goal,
  // index 1 moves from 72 degrees in a group of 5 to 90 degrees in a group of 4.
  for (auto& animal : m_animals) animal->SetGroupSize(wanted);
}

void ClientHuntingAnimalStructure::DestroySelf() {
  ClientStructure::DestroySelf();
  for (auto& animal : m_animals) animal->Destroy();
  m_animals.clear();
}

void ClientHuntingAnimalStructure::FrameStepUpdate(float deltaTime) {
  ClientStructure::FrameStepUpdate(deltaTime);
  for (auto& animal : m_animals) animal->FrameStepUpdate(deltaTime);
}

std::unique_ptr<Animal> ClientHuntingBearsStructure::CreateAnimal(int32_t index, int32_t groupSize) {
  return std::make_unique<AnimatedHuntingAnimal<Animal>>(*GetClientGridCell(),
                                                         ModelName(&ClientCreaturesMiscSetup::HuntingBear), *this,
                                                         index, groupSize, Clips({"grizzling", "Breathe", "EatingGrass"}));
}

std::unique_ptr<Animal> ClientHuntingBoarsStructure::CreateAnimal(int32_t index, int32_t groupSize) {
  return std::make_unique<AnimatedHuntingAnimal<Animal>>(*GetClientGridCell(),
                                                         ModelName(&ClientCreaturesMiscSetup::HuntingBoar), *this,
                                                         index, groupSize, Clips({"Bleat", "Breathe", "EatingGrass"}));
}

std::unique_ptr<Animal> ClientHuntingWolvesStructure::CreateAnimal(int32_t index, int32_t groupSize) {
  return std::make_unique<AnimatedHuntingAnimal<Animal>>(*GetClientGridCell(),
                                                         ModelName(&ClientCreaturesMiscSetup::HuntingWolf), *this,
                                                         index, groupSize, Clips({"Breathe", "EatingGrass"}));
}

// ---- the prey ----

ClientHuntingPrey::ClientHuntingPrey(ClientRealmState& state) : SharedHuntingPrey(&state), m_state(&state) {}

ClientHuntingPrey::ClientHuntingPrey(TextReader& reader, ClientRealmState& state)
    : SharedHuntingPrey(reader, &state), m_state(&state) {
  // The base constructor has already consumed its share of the record, so the tail must be read
  // from the same reader at this point.
  RecordTail tail = ReadRecordTail(reader);
  m_huntingSeconds = tail.HuntingSeconds;
  m_bearPreyDetails = std::move(tail.Bears);
  m_boarPreyDetails = std::move(tail.Boars);
  m_wolfPreyDetails = std::move(tail.Wolves);
  if (!IsDiscovered) CreateIcons();
}

ClientHuntingPrey::~ClientHuntingPrey() = default;

const VorudizovEdade::PreyDetails& ClientHuntingPrey::Details() const {
  if (PreyType == HuntingPreyType::Bears) return m_bearPreyDetails;
  if (PreyType == HuntingPreyType::Boars) return m_boarPreyDetails;
  return m_wolfPreyDetails;
}

::IconType ClientHuntingPrey::TrackingIcon(int32_t attempts) {
  if (attempts < 0 || attempts > 9) return ::IconType::TrackingOutOfRange;
  // Relies on Tracking0 to Tracking9 being consecutive enum values: 3 attempts give Tracking0 + 3.
  return static_cast<::IconType>(static_cast<int32_t>(::IconType::Tracking0) + attempts);
}

void ClientHuntingPrey::CreateIcons() {
  IRealmInterfaceManager* ui = (m_state->Services() ? m_state->Services()->InterfaceManager() : nullptr);
  if (!ui) return;
  // Numbering restarts on each call, so Destroy has to run before icons are created again;
  // otherwise two entries would carry the same id.
  int32_t n = 0;
  for (const auto& [cell, attempts] : m_trackingAttempts) {
    GridCellIconStyle style;
    style.Offset = {0, 0};
    style.Sprite = TrackingIcon(attempts);
    style.Colour = engine::Color::white();
    style.Scale = engine::Vector3::one();
    style.CircularFrame = false;
    style.Angle = 0;
    style.Interactive = false;
    style.HandlePress = true;
    std::string id = "TrackFail" + std::to_string(n++);
    ui->ShowGridCellIcon(*cell, id, style);
    m_trackIcons.emplace_back(cell, std::move(id));
  }
}

void ClientHuntingPrey::Destroy() {
  if (IRealmInterfaceManager* ui = (m_state->Services() ? m_state->Services()->InterfaceManager() : nullptr))
    for (auto& [cell, id] : m_trackIcons) ui->TryRemoveGridCellIcon(*cell, id);
  m_trackIcons.clear();
}

}  // namespace ZarizadirEzoder
