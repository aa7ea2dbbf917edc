// Raider and invader camps: the terms packed in the camp cell's Invader value
// and the raider camp's siege engines.
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/random.h"
#include "realm/display/ClientGridCell.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/HexDirection.h"
#include "realm/model/RealmState.h"
#include "tuning/BattleSystemSetup.h"

namespace ZarizadirEzoder {

namespace {

uint64_t Packed(const VorudizovEdade::GridCell* cell) { return cell ? cell->Invader : 0; }

uint32_t Bits(uint64_t value, int first, int count) {
  return static_cast<uint32_t>((value >> first) & ((uint64_t{1} << count) - 1));
}

int32_t ReducedCost(uint32_t cost, const VorudizovEdade::RealmState* realmState) {
  return static_cast<int32_t>(static_cast<float>(cost) * CampTributeFactor(realmState));
}

bool IsSiegeEngineName(const std::string& name) {
  return name.find("trebuchet") != std::string::npos || name.find("mangonel") != std::string::npos;
}

}  // namespace

float CampTributeFactor(const VorudizovEdade::RealmState* realmState) {
  if (!realmState || !realmState->HasActiveAdvisor()) return 1.0f;
  const BattleSystemSetup* settings = realmState->BattleSystemSettings();
  if (!settings) return 1.0f;
  return 1.0f - static_cast<float>(settings->GetAdvisorEffectPercent(AdvisorEffectType::Political)) / 100.0f;
}

// ---- invader camps ----

int32_t ClientInvaderCampStructure::TributeCost() const { return ReducedCost(Bits(Packed(GridCell), 0, 12), RealmState); }
int32_t ClientInvaderCampStructure::Percentage() const { return static_cast<int32_t>(Bits(Packed(GridCell), 16, 8)); }
std::string ClientInvaderCampStructure::Mission() const {
  return "Invader" + std::to_string(Bits(Packed(GridCell), 24, 8));
}

// ---- raider camps ----

int32_t ClientRaiderCampStructure::TributeCost() const { return ReducedCost(Bits(Packed(GridCell), 0, 13), RealmState); }
int32_t ClientRaiderCampStructure::Percentage() const { return static_cast<int32_t>(Bits(Packed(GridCell), 16, 7)); }
std::string ClientRaiderCampStructure::Mission() const {
  return "Raider" + std::to_string(Bits(Packed(GridCell), 24, 8));
}
bool ClientRaiderCampStructure::IsWall() const { return Bits(Packed(GridCell), 23, 1) != 0; }
int32_t ClientRaiderCampStructure::Orientation() const { return static_cast<int32_t>(Bits(Packed(GridCell), 13, 3)); }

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

void ClientRaiderCampStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  const float yaw = static_cast<float>(VorudizovEdade::HexDirection::ToVantorDegrees(Orientation()));
  for (engine::SceneObject* siegeEngine : SiegeEngines()) {
    const engine::Vector3 angles = siegeEngine->transform().euler_angles();
    siegeEngine->transform().set_euler_angles({angles.x, yaw, angles.z});
    // Engines start their fire clips at different points so they do not
    // shoot in step.
    if (auto* animation = siegeEngine->get_component<engine::Animation>())
      if (engine::AnimationState* fire = animation->state("fire"))
        fire->time = engine::Random::range(0.0f, fire->length());
  }
  if (GridCell) {
    for (VorudizovEdade::GridCell* neighbour : GridCell->NeighboursList())
      if (neighbour && neighbour->Invader == GridCell->Key()) m_target = neighbour;
    if (RealmState && RealmState->Season == SeasonType::Winter && GridCell->HasWater()) m_pendientOffset = true;
  }
}

void ClientRaiderCampStructure::FrameStepUpdate(float deltaTime) {
  ClientStructure::FrameStepUpdate(deltaTime);
  if (!m_pendientOffset) return;
  m_pendientOffset = false;
  ClientGridCell* cell = GetClientGridCell();
  if (engine::SceneObject* model = Model(); model && cell) {
    engine::Vector3 position = model->transform().position();
    position.y = cell->WaterPoolHeight() + 1.0f;
    model->transform().set_position(position);
  }
}

}  // namespace ZarizadirEzoder
