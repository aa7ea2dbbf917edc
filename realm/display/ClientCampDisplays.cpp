// Raider and invader camps: the terms packed in the camp cell's Invader value
// and the raider camp's siege engines.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/render/trail.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/HexDirection.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "shell/ClientServices.h"
#include "tuning/BattleSystemSetup.h"

namespace ZarizadirEzoder {

namespace {

// A missing cell reads as 0, so every term unpacked from it is 0 as well.
uint64_t Packed(const VorudizovEdade::GridCell* cell) { return cell ? cell->Invader : 0; }

// Shifts the field down to bit 0 and masks it to count bits. For a value of (5 << 16) | 100,
// Bits(value, 16, 8) gives 5 and Bits(value, 0, 12) gives 100. The count must not exceed 32, the
// width of the result.
uint32_t Bits(uint64_t value, int first, int count) {
  return static_cast<uint32_t>((value >> first) & ((uint64_t{1} << count) - 1));
}

// The fraction is cut off, not rounded: a cost of 250 with a 15 percent reduction is 212.5 and
// becomes 212.
int32_t ReducedCost(uint32_t cost, const VorudizovEdade::RealmState* realmState) {
  return static_cast<int32_t>(static_cast<float>(cost) * CampTributeFactor(realmState));
}

// Matches a part of the name, so prefixes and suffixes around it do no harm, but the case must be
// lower. A siege engine model named otherwise would be neither turned nor fired.
bool IsSiegeEngineName(const std::string& name) {
  return name.find("trebuchet") != std::string::npos || name.find("mangonel") != std::string::npos;
}

constexpr const char* kFireClip = "fire";
// Where the shot sits on the engine's throwing arm.
constexpr const char* kLaunchNodePath = "Reference/Body/Arm/Projectile";

template <class T>
T* OwnOrBelow(engine::SceneObject& object) {
  // A component on the object itself wins; otherwise the first one found below it is used, or null
  // when there is none.
  if (T* own = object.get_component<T>()) return own;
  const auto below = object.find_components_below<T>(true);
  return below.empty() ? nullptr : below.front();
}

// The wall between the camp and the cell it attacks, drawn by the camp's
// render section.
void ResetTargetWallCreature(VorudizovEdade::GridCell* camp, VorudizovEdade::GridCell* target, bool create) {
  // Does nothing when the camp has no client cell or render section, or when there is no target.
  // The wall is addressed by the key of the two cells together.
  auto* cell = ClientGridCell::Of(camp);
  if (cell && target && cell->RenderingSection)
    cell->RenderingSection->WallResetCreature(VorudizovEdade::HexGrid::GetCellsKey(camp, target), create);
}

}  // namespace

// The share of the tribute still to be paid, used by both kinds of camp. An effect of 20 percent
// gives 0.8; without a realm state, an active advisor or battle settings the full cost stands.
float CampTributeFactor(const VorudizovEdade::RealmState* realmState) {
  if (!realmState || !realmState->HasActiveAdvisor()) return 1.0f;
  const BattleSystemSetup* settings = realmState->BattleSystemSettings();
  if (!settings) return 1.0f;
  return 1.0f - static_cast<float>(settings->GetAdvisorEffectPercent(AdvisorEffectType::Political)) / 100.0f;
}

// ---- invader camps ----

int32_t ClientInvaderCampStructure::TributeCost() const { return ReducedCost(Bits(Packed(GridCell), 0, 12), RealmState); }
// An invader camp packs its cost in bits 0 to 11, the percentage in bits 16 to 23 and the mission
// number in bits 24 to 31. The raider layout below differs, so the two sets of offsets cannot be
// swapped.
int32_t ClientInvaderCampStructure::Percentage() const { return static_cast<int32_t>(Bits(Packed(GridCell), 16, 8)); }
std::string ClientInvaderCampStructure::Mission() const {
  return "Invader" + std::to_string(Bits(Packed(GridCell), 24, 8));
}

// ---- raider camps ----

int32_t ClientRaiderCampStructure::TributeCost() const { return ReducedCost(Bits(Packed(GridCell), 0, 13), RealmState); }
// Raider layout: cost in bits 0 to 12, orientation in 13 to 15, percentage in 16 to 22, the wall
// flag in bit 23 and the mission number in 24 to 31. The percentage has one bit fewer than an
// invader's because the wall flag takes it.
int32_t ClientRaiderCampStructure::Percentage() const { return static_cast<int32_t>(Bits(Packed(GridCell), 16, 7)); }
std::string ClientRaiderCampStructure::Mission() const {
  return "Raider" + std::to_string(Bits(Packed(GridCell), 24, 8));
}
bool ClientRaiderCampStructure::IsWall() const { return Bits(Packed(GridCell), 23, 1) != 0; }
int32_t ClientRaiderCampStructure::Orientation() const { return static_cast<int32_t>(Bits(Packed(GridCell), 13, 3)); }

// Looks at the model's direct children only and builds the list anew on each call, so it follows a
// changed model. Without a model the list is empty and the loops over it do nothing.
std::vector<engine::SceneObject*> ClientRaiderCampStructure::SiegeEngines() const {
  std::vector<engine::SceneObject*> engines;
  engine::SceneObject* model = Model();
  if (!model) return engines;
  const engine::Transform& root = model->transform();
  for (int i = 0; i < root.child_count(); ++i) {
    engine::SceneObject* child = root.get_child(i)->scene_object();
    if (IsSiegeEngineName(child->name())) engines.push_back(child);
  }
  return engines;
}

// The base display is created first because the steps after it work on Model().
void ClientRaiderCampStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  const float yaw = static_cast<float>(VorudizovEdade::HexDirection::ToVantorDegrees(Orientation()));
  for (engine::SceneObject* siegeEngine : SiegeEngines()) {
    // Only the yaw is replaced, so the engines all face the packed orientation and keep their own
    // pitch and roll.
    const engine::Vector3 angles = siegeEngine->transform().euler_angles();
    siegeEngine->transform().set_euler_angles({angles.x, yaw, angles.z});
    // Engines start their fire clips at different points so they do not
    // shoot in step.
    if (auto* animation = siegeEngine->get_component<engine::Animation>())
      if (engine::AnimationState* fire = animation->state("fire"))
        fire->time = engine::Random::range(0.0f, fire->length());
  }
  if (GridCell) {
    // The Invader value has two meanings: on the camp's cell it holds the packed terms, on the
    // attacked cell it holds the camp's key. That match finds the target; if several neighbours
    // matched, the last would be taken.
    for (VorudizovEdade::GridCell* neighbour : GridCell->NeighboursList())
      if (neighbour && neighbour->Invader == GridCell->Key()) m_target = neighbour;
    // The wall's guard would walk through the siege.
    if (m_target) ResetTargetWallCreature(GridCell, m_target, false);
    // Only noted here; the next FrameStepUpdate lifts the model.
    if (RealmState && RealmState->Season == SeasonType::Winter && GridCell->HasWater()) m_pendientOffset = true;
  }
}

void ClientRaiderCampStructure::FrameStepUpdate(float deltaTime) {
  ClientStructure::FrameStepUpdate(deltaTime);
  if (!m_pendientOffset) return;
  // Cleared before the work, so the lift is tried once even if the model or the cell is missing.
  m_pendientOffset = false;
  ClientGridCell* cell = GetClientGridCell();
  if (engine::SceneObject* model = Model(); model && cell) {
    engine::Vector3 position = model->transform().position();
    position.y = cell->WaterPoolHeight() + 1.0f;
    model->transform().set_position(position);
  }
  // Comes after the lift, so the creatures are set up again with the model at its new height.
  if (cell) cell->Creatures()->CreatureInit(*cell, true);
}

// Moves the shots in flight first, then lets idle engines fire. Because of that order, shots
// already in the air still land when the target has lost its structure and the method returns
// early.
void ClientRaiderCampStructure::UpdateProgressDisplay() {
  ClientStructure::UpdateProgressDisplay();
  const auto deltaTime = static_cast<float>(engine::Time::delta_time());
  std::vector<Projectile*> arrived;
  for (const auto& projectile : m_projectiles)
    if (projectile->Update(deltaTime)) arrived.push_back(projectile.get());
  // Arrived shots are removed in a second pass, since erasing inside the first loop would
  // invalidate its iterator. Impact must come before the erase, which deletes the projectile.
  for (Projectile* projectile : arrived) {
    projectile->Impact();
    std::erase_if(m_projectiles, [projectile](const auto& p) { return p.get() == projectile; });
  }

  auto* targetCell = ClientGridCell::Of(m_target);
  ClientStructure* target = targetCell && targetCell->HasStructure() ? targetCell->GetClientStructure() : nullptr;
  if (!target) return;
  for (engine::SceneObject* siegeEngine : SiegeEngines()) {
    engine::Prefab* burningRef = target->BurningRef();
    engine::Transform* burning = target->BurningTransform();
    // These conditions concern the target, not the engine, so the loop ends instead of trying the
    // next engine.
    if (!burningRef || !burningRef->root() || !burning) break;
    // An engine without a fire clip never finishes a swing: it does not shoot.
    auto* animation = siegeEngine->get_component<engine::Animation>();
    // An engine still in its swing is skipped, so each one shoots again as soon as its clip has
    // ended.
    if (!animation || !animation->state(kFireClip) || animation->is_playing(kFireClip)) continue;
    const engine::Transform& points = burningRef->root()->transform();
    if (points.child_count() == 0) break;
    const engine::Transform* point = points.get_child(engine::Random::range(0, points.child_count()));
    animation->play(kFireClip);
    engine::Transform* launchNode = siegeEngine->transform().find(kLaunchNodePath);
    // The clip is already playing here: an engine without the launch node swings its arm but sends
    // no shot.
    if (!launchNode) continue;
    // The point is taken from the burning prefab, so its local position is turned and moved by the
    // live burning transform. With that at (10, 0, 5) and unrotated, a point at (1, 2, 0) gives
    // (11, 2, 5).
    const engine::Vector3 end = burning->position() + burning->rotation() * point->local_position();
    m_projectiles.push_back(std::make_unique<Projectile>(siegeEngine->transform(), *launchNode, end, FlightSeconds));
    ClientServices::Get().Sound->TriggerOneShotSound("realm_projectile_fire", launchNode->position());
  }
}

void ClientRaiderCampStructure::DestroySelf() {
  ClientStructure::DestroySelf();
  // Shots still in the air vanish without impact sound or effect, and the wall's guard, removed in
  // CreateDisplay, is put back.
  for (const auto& projectile : m_projectiles) projectile->Destroy();
  m_projectiles.clear();
  if (m_target) ResetTargetWallCreature(GridCell, m_target, true);
}

// ---- the siege engines' shots ----

ClientRaiderCampStructure::Projectile::Projectile(engine::Transform& parent, engine::Transform& launchNode,
                                                  engine::Vector3 endPoint, float flightSeconds)
    : m_parent(&parent), m_launchNode(&launchNode), m_flightSeconds(flightSeconds), m_endPoint(endPoint) {
  // Without the settings or a projectile prefab the shot has no object, but it still counts its
  // time and ends in Impact.
  const ClientBurningSetup* settings = ClientRealm::BurningSettings().get();
  m_startPoint = launchNode.position();
  if (!settings || !settings->Projectile) return;
  engine::SceneObject* copy = engine::instantiate(*settings->Projectile, &parent);
  if (auto* trail = OwnOrBelow<engine::TrailRenderer>(*copy)) trail->time = TrailSeconds;
  copy->transform().set_position(m_startPoint);
  m_object = copy;
}

// Returns true once the flight time is used up. A negative m_elapsed is the wind-up, during which
// the start point keeps following the arm; from zero on it is fixed and the arc begins there.
bool ClientRaiderCampStructure::Projectile::Update(float deltaTime) {
  m_elapsed += deltaTime;
  engine::SceneObject* object = m_object.get();
  if (m_elapsed < 0.0f) {
    // The shot rides the swinging arm until the wind-up is over.
    if (engine::Transform* launchNode = m_launchNode.get()) m_startPoint = launchNode->position();
    if (object) object->transform().set_position(m_startPoint);
  } else if (object) {
    // A flight time of zero or less goes straight to the end, avoiding a division by zero. At t =
    // 0.5 the lift is the full ArcHeight, at 0.25 about 71 percent of it.
    const float t = m_flightSeconds > 0.0f ? m_elapsed / m_flightSeconds : 1.0f;
    const float lift = ArcHeight * std::sin(static_cast<float>(M_PI) * t);
    object->transform().set_position(engine::lerp(m_startPoint, m_endPoint, t) + engine::Vector3::up() * lift);
  }
  return m_elapsed >= m_flightSeconds;
}

// The sound is played even when there is no effect prefab or shot object. The effect hangs under
// the siege engine but is moved to the end point in world space.
void ClientRaiderCampStructure::Projectile::Impact() {
  ClientServices::Get().Sound->TriggerOneShotSound("realm_projectile_impact", m_endPoint);
  const ClientBurningSetup* settings = ClientRealm::BurningSettings().get();
  if (settings && settings->Impact) {
    engine::SceneObject* impact = engine::instantiate(*settings->Impact, m_parent.get());
    impact->transform().set_position(m_endPoint);
  }
  if (engine::SceneObject* object = m_object.get()) {
    // Only the mesh is hidden, so the shot disappears at once while its object stays for
    // TrailSeconds, the same time the constructor gave the trail.
    if (auto* mesh = OwnOrBelow<engine::MeshRenderer>(*object)) mesh->enabled = false;
    // The trail fades out meanwhile.
    engine::destroy(object, TrailSeconds);
  }
}

// Removes the object at once, without the delay that Impact allows for the trail.
void ClientRaiderCampStructure::Projectile::Destroy() {
  if (engine::SceneObject* object = m_object.get()) engine::destroy(object);
  m_object = nullptr;
}

}  // namespace ZarizadirEzoder
