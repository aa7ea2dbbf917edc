#include "realm/display/ClientCreatureBehaviour.h"

#include <algorithm>
#include <cmath>

#include <tsl/ordered_map.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/RealmSceneParts.h"
#include "realm/display/ClientCartsManager.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "render/scene/ReferencePositions.h"
#include "shell/Client.h"
#include "shell/Easing.h"
#include "shell/ClientSharedUISetup.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(PathBehaviour, "PathBehaviour", engine::Component);

namespace {

tsl::ordered_map<const CreatureModels*, IRealmCreatureSprites*>& SpriteSets() {
  static tsl::ordered_map<const CreatureModels*, IRealmCreatureSprites*> sets;
  return sets;
}
IRealmCreatureSprites*& AnimalSprites() {
  static IRealmCreatureSprites* sprites = nullptr;
  return sprites;
}

const ClientCreaturesMiscSetup& Misc() {
  static const ClientCreaturesMiscSetup defaults;
  const ClientCreaturesMiscSetup* misc = ClientRealm::ClientCreaturesMiscSettings().get();
  return misc ? *misc : defaults;
}

float Yaw(engine::Vector3 direction) {
  if (direction.x == 0 && direction.z == 0) return 0;
  return std::atan2(direction.x, direction.z) * 57.29578f;
}

// The crest palette colour at attribute index i of the player's crest.
std::optional<engine::Color> CrestColour(size_t index) {
  if (!Client::HasInstance()) return std::nullopt;
  const ClientSharedUISetup* ui = Client::Instance().SharedUISettings();
  const auto& attributes = ClientRealm::AvatarCrestConfig().AttributeValues;
  if (!ui || !attributes || attributes->size() <= index) return std::nullopt;
  const int32_t value = (*attributes)[index];
  if (value < 0 || static_cast<size_t>(value) >= ui->CrestColours.size()) return std::nullopt;
  return ui->CrestColours[static_cast<size_t>(value)];
}

engine::Color RandomColour(const CreatureModels::Model* model) {
  if (!model || model->Colors.empty()) return engine::Color::white();
  return model->Colors[static_cast<size_t>(engine::Random::range(0, static_cast<int>(model->Colors.size())))];
}

// The cell's raised road point: a bridge's deck, else the cell's position.
engine::Vector3 CellHighPosition(const ClientGridCell& cell) {
  const ClientStructure* structure = cell.GetClientStructure();
  const engine::SceneObject* model = structure ? structure->Model() : nullptr;
  if (const ClientPositionSetup* positions = ClientRealm::PositionSettings().get())
    return HighPosition(*positions, cell, model, cell.Position);
  return cell.Position;
}

engine::Transform* CellAnchor(const ClientGridCell* cell) {
  const ClientStructure* structure = cell ? cell->GetClientStructure() : nullptr;
  if (!structure) return nullptr;
  if (engine::SceneObject* scaffolding = structure->Scaffolding()) return &scaffolding->transform();
  if (engine::SceneObject* model = structure->Model()) return &model->transform();
  return nullptr;
}

}  // namespace

// ---- sprite sets ----

void CreatureSpriteSets::Set(const CreatureModels* models, IRealmCreatureSprites* sprites) {
  if (models) SpriteSets()[models] = sprites;
}
void CreatureSpriteSets::Clear() {
  SpriteSets().clear();
  AnimalSprites() = nullptr;
}
IRealmCreatureSprites* CreatureSpriteSets::Find(const CreatureModels* models) {
  auto it = SpriteSets().find(models);
  return it == SpriteSets().end() ? nullptr : it->second;
}
IRealmCreatureSprites* CreatureSpriteSets::Animals() { return AnimalSprites(); }
void CreatureSpriteSets::SetAnimals(IRealmCreatureSprites* sprites) { AnimalSprites() = sprites; }

// ---- base ----

ClientCreatureBehaviour::ClientCreatureBehaviour(ClientGridCell* cell, const CreatureModels::Model* model,
                                                 const CreatureModels* set)
    : Cell(cell), m_clientSprites(CreatureSpriteSets::Find(set)), m_set(set) {
  engine::Transform* anchor = CellAnchor(cell);
  m_transform = engine::Handle<engine::Transform>(anchor);
  m_hasTransform = anchor != nullptr;
  InitCreatureSprite(anchor ? anchor->position() : (cell ? cell->Position : engine::Vector3()), model);
}

ClientCreatureBehaviour::ClientCreatureBehaviour(engine::Transform* transform, const CreatureModels::Model* model,
                                                 const CreatureModels* set)
    : m_clientSprites(CreatureSpriteSets::Find(set)), m_set(set) {
  m_transform = engine::Handle<engine::Transform>(transform);
  m_hasTransform = transform != nullptr;
  InitCreatureSprite(transform ? transform->position() : engine::Vector3(), model);
}

void ClientCreatureBehaviour::InitCreatureSprite(engine::Vector3 position, const CreatureModels::Model* model) {
  m_model = model;
  m_position = position;
  m_color1 = RandomColour(model);
  m_color2 = RandomColour(model);
  m_character = model ? model->Name : std::string();
  m_alphaModTime = engine::Random::range(1.0f, 1.5f);
  m_randomRange = engine::Random::range(-1.0f, 1.0f);
  m_walkAnimationName.clear();
  if (model && model->Behaviour.AniMove >= 1 &&
      model->Behaviour.AniMove <= static_cast<int32_t>(model->Animations.size()))
    m_walkAnimationName = model->Animations[static_cast<size_t>(model->Behaviour.AniMove - 1)].Name;
}

void ClientCreatureBehaviour::Init(const std::string& name) {
  m_character = name;
  m_alphaModTime = engine::Random::range(1.0f, 1.5f);
  m_randomRange = engine::Random::range(-1.0f, 1.0f);
}

void ClientCreatureBehaviour::Actualize(ClientGridCell* cell) {
  Cell = cell;
  engine::Transform* anchor = CellAnchor(cell);
  m_transform = engine::Handle<engine::Transform>(anchor);
  m_hasTransform = anchor != nullptr;
}

std::string ClientCreatureBehaviour::AniAction() const {
  if (!m_model) return {};
  const int32_t r = engine::Random::range(0, 100);
  int32_t sum = 0;
  for (const CreatureModels::AniIndexPercentage& action : m_model->Behaviour.Actions) {
    if (sum <= r && r < sum + action.Percentage) {
      if (action.AniIndex < 1 || action.AniIndex > static_cast<int32_t>(m_model->Animations.size())) return {};
      return m_model->Animations[static_cast<size_t>(action.AniIndex - 1)].Name;
    }
    sum += action.Percentage;
  }
  return {};
}

engine::Vector3 ClientCreatureBehaviour::AnchorPosition() const {
  if (engine::Transform* anchor = m_transform.get()) return anchor->position();
  return m_position;
}

float ClientCreatureBehaviour::Delta() { return static_cast<float>(engine::Time::delta_time()); }
float ClientCreatureBehaviour::Now() { return static_cast<float>(engine::Time::time()); }

void ClientCreatureBehaviour::Draw(engine::Vector3 position, float scale, bool shadow, bool fadeColour) {
  if (!m_clientSprites && m_set) m_clientSprites = CreatureSpriteSets::Find(m_set);
  if (!m_clientSprites) return;
  IRealmCreatureSprites::CreatureSprite sprite;
  sprite.Model = m_character;
  sprite.Animation = m_animationName;
  sprite.Shadow = shadow;
  sprite.Colour1 = m_color1;
  if (fadeColour) sprite.Colour1.a = m_alpha;
  sprite.Colour2 = m_color2;
  sprite.Position = position;
  sprite.Heading = m_angle;
  sprite.AnimationTime = Now() + m_randomRange;
  sprite.Scale = scale;
  m_clientSprites->Add(sprite);
}

void ClientCreatureBehaviour::Fade(float target) { m_alpha += Delta() * m_alphaModTime * (target - m_alpha) * 2; }

// ---- roaming ----

ClientCreatureBehaviourRoaming::ClientCreatureBehaviourRoaming(const CreatureModels* set, ClientGridCell* cell,
                                                               const std::string& modelName, Path path)
    : ClientCreatureBehaviour(cell, set ? set->FindModel(modelName) : nullptr, set) {
  Start(modelName, std::move(path));
  if (cell) m_position.y = cell->WaterPoolHeight() + 1;
}

ClientCreatureBehaviourRoaming::ClientCreatureBehaviourRoaming(const CreatureModels* set,
                                                               engine::Transform* transform,
                                                               const std::string& modelName, Path path)
    : ClientCreatureBehaviour(transform, set ? set->FindModel(modelName) : nullptr, set) {
  Start(modelName, std::move(path));
}

void ClientCreatureBehaviourRoaming::Start(const std::string& modelName, Path path) {
  const auto& soldiers = Misc().Soldiers;
  m_isSoldier = std::find(soldiers.begin(), soldiers.end(), modelName) != soldiers.end();
  m_pathDir = 1;
  SetStateRoaming(path, 0);
  m_alpha2 = 1;
}

void ClientCreatureBehaviourRoaming::SetStateRoaming(const Path& path, int32_t index) {
  m_path = path;
  const int32_t count = static_cast<int32_t>(m_path.size());
  if (count == 0) {
    m_totalTimeState = 1000;
    m_subState = SubStateType::Standby;
    return;
  }
  if (index < 0 || index >= count) index = 0;
  engine::SceneObject* first = m_path[0].get();
  engine::Transform* parent = first ? first->transform().parent() : nullptr;
  const PathBehaviour* behaviour = parent ? parent->scene_object()->get_component<PathBehaviour>() : nullptr;
  const PathBehaviourPathType type = behaviour ? behaviour->Path : PathBehaviourPathType::Path;
  switch (type) {
    case PathBehaviourPathType::Path: m_pathIndex = (index + 1) % count; break;
    case PathBehaviourPathType::Random: m_pathIndex = (engine::Random::range(0, count) + index) % count; break;
    case PathBehaviourPathType::PingPong: {
      int32_t d = m_pathDir;
      int32_t candidate = m_pathIndex + d;
      if (candidate >= count) {
        candidate = m_pathIndex - d;
        d = -d;
      }
      if (candidate < 0) d = -d;
      m_pathDir = d;
      m_pathIndex = ((index + d) % count + count) % count;
      break;
    }
    default: break;
  }
  engine::SceneObject* point = m_path[static_cast<size_t>(index)].get();
  const PosBehaviour* pos = point ? point->get_component<PosBehaviour>() : nullptr;
  const bool wasWalking = m_subState == SubStateType::Walk;
  bool standby = pos && m_pathIndex == index;
  // A point without its own settings has no standby chance: walk on.
  if (!standby && wasWalking && pos && engine::Random::range(0, 100) < pos->StandbyPercentage) standby = true;
  engine::Transform* anchor = m_transform.get();
  auto local = [&](int32_t i) {
    engine::SceneObject* p = m_path[static_cast<size_t>(i)].get();
    if (!p) return engine::Vector3();
    engine::Vector3 value = p->transform().local_position();
    // The point's local position is on the model: carried by the anchor's
    // transform, as an offset from the anchor. (The point itself sits in the
    // reference object, elsewhere in the world.)
    if (m_hasTransform && anchor) value = anchor->transform_point(value) - anchor->position();
    return value;
  };
  if (standby) {
    if (count == 1) m_positionLocal = m_targetPosition = local(index);
    else m_positionLocal = m_targetPosition;
    m_pathIndex = index;
    m_totalTimeState = pos ? engine::Random::range(pos->StandbyTime.x, pos->StandbyTime.y) : 3.0f;
    if (pos && pos->StandbyAngle && point) {
      m_angle = point->transform().local_euler_angles().y;
      if (anchor) m_angle += std::fmod(anchor->local_euler_angles().y, 360.0f);
    }
    m_animationName = pos && pos->AniActionName != "default" ? pos->AniActionName : AniAction();
    m_subState = SubStateType::Standby;
  } else {
    m_positionLocal = local(index);
    m_targetPosition = local(m_pathIndex);
    const engine::Vector3 walk = m_targetPosition - m_positionLocal;
    m_totalTimeState = walk.magnitude() / m_alphaModTime / 1.5f;
    m_angle = Yaw(walk);
    m_animationName = m_walkAnimationName;
    m_subState = SubStateType::Walk;
  }
  m_actualTimeStateNormalized = 0;
}

bool ClientCreatureBehaviourRoaming::Update(float) {
  m_actualTimeStateNormalized += m_totalTimeState > 0 ? Delta() / m_totalTimeState : 1.0f;
  if (m_actualTimeStateNormalized >= 1) SetStateRoaming(m_path, m_pathIndex);
  if (m_alpha > 0.01f) {
    if (m_isSoldier) {
      if (auto c = CrestColour(1)) m_color1 = *c;
      if (auto c = CrestColour(2)) m_color2 = *c;
    }
    const engine::Vector3 anchor = AnchorPosition();
    const engine::Vector3 offset = m_subState == SubStateType::Walk
                                       ? engine::lerp(m_positionLocal, m_targetPosition, m_actualTimeStateNormalized)
                                       : m_positionLocal;
    Draw(anchor + offset);
  }
  Fade(m_alpha2);
  return true;
}

ClientCreatureBehaviourRoamingActivable::ClientCreatureBehaviourRoamingActivable(const CreatureModels* set,
                                                                                 ClientGridCell* cell,
                                                                                 const std::string& modelName,
                                                                                 Path path)
    : ClientCreatureBehaviourRoaming(set, cell, modelName, std::move(path)) {
  m_alpha2 = 0;
}

bool ClientCreatureBehaviourRoamingActivable::Update(float alpha) {
  m_alpha2 = alpha;
  return ClientCreatureBehaviourRoaming::Update(alpha);
}

ClientCreatureBehaviourRoamingCastle::ClientCreatureBehaviourRoamingCastle(const CreatureModels* set,
                                                                           ClientGridCell* cell,
                                                                           const std::string& modelName, Path path)
    : ClientCreatureBehaviourRoaming(set, cell, modelName, path) {
  engine::SceneObject* first = path.empty() ? nullptr : path[0].get();
  m_soldierDoor = first && first->name().find("pos_I") != std::string::npos;
}

bool ClientCreatureBehaviourRoamingCastle::Update(float alpha) {
  if (m_soldierDoor && Cell) {
    const auto* neighbours = Cell->NeighboursIncludingHardLocked();
    const VorudizovEdade::GridCell* southWest = neighbours ? (*neighbours)[4] : nullptr;
    m_alpha2 = southWest && southWest->WaterCount() >= 3 ? 0.0f : 1.0f;
  }
  return ClientCreatureBehaviourRoaming::Update(alpha);
}

// ---- workers ----

ClientCreatureBehaviourWorking::ClientCreatureBehaviourWorking(const CreatureModels* set, ClientGridCell* cell,
                                                               const std::string& modelName, engine::Vector3 spot)
    : ClientCreatureBehaviour(cell, set ? set->FindModel(modelName) : nullptr, set) {
  const engine::Vector3 centre = cell ? cell->Position : engine::Vector3();
  m_positionLocal = (spot - engine::Vector3(centre.x, 0, centre.z)) * 0.75f;
  m_animationName = AniAction();
  m_angle = engine::Random::range(-180.0f, 180.0f);
}

bool ClientCreatureBehaviourWorking::Update(float alpha) {
  if (alpha <= 0.01f && m_alpha <= 0.01f) return true;
  Draw(AnchorPosition() + m_positionLocal);
  Fade(alpha);
  return true;
}

// ---- road walkers ----

ClientCreatureBehaviourPath::ClientCreatureBehaviourPath(const CreatureModels* set, ClientGridCell* cell,
                                                         const std::string& modelName)
    : ClientCreatureBehaviour(cell, set ? set->FindModel(modelName) : nullptr, set) {
  m_pathOffsetAmount = engine::Random::range(-1.0f, 1.0f);
  SetStatePath(nullptr);
}

void ClientCreatureBehaviourPath::SetStatePath(ClientGridCell* previous) {
  m_positionLocal = engine::Vector3();
  std::vector<ClientGridCell*> candidates;
  if (Cell)
    for (VorudizovEdade::GridCell* n : Cell->NeighboursList())
      if (n != previous && Cell->HasExplicitConnection(n) && n->HasExplicitConnection(Cell))
        if (auto* client = Cell->Grid().Cell(n)) candidates.push_back(client);
  if (candidates.empty() && previous) candidates.push_back(previous);
  if (candidates.empty()) {
    m_totalTimeState = 1000;
    m_targetCell = nullptr;
    return;
  }
  m_targetCell = candidates[static_cast<size_t>(engine::Random::range(0, static_cast<int>(candidates.size())))];
  m_position = CellHighPosition(*Cell);
  m_targetPosition = CellHighPosition(*m_targetCell) - m_position;
  m_totalTimeState = m_targetPosition.magnitude() / m_alphaModTime / 1.5f;
  m_angle = Yaw(m_targetPosition);
  m_actualTimeStateNormalized = previous ? 0.0f : engine::Random::range(0.0f, 1.0f);
  m_pathOffsetDir = engine::cross(m_targetPosition.normalized(), engine::Vector3::up());
  m_animationName = m_walkAnimationName;
}

bool ClientCreatureBehaviourPath::Update(float) {
  m_actualTimeStateNormalized += m_totalTimeState > 0 ? Delta() / m_totalTimeState : 1.0f;
  if (m_actualTimeStateNormalized >= 1 && m_targetCell) {
    // The walker leaves this cell's list once the cell's step is over; it
    // joins the target's list when the target holds a structure.
    ClientGridCell* old = Cell;
    PendingMove = true;
    PendingMoveTo = m_targetCell->GetClientStructure() ? m_targetCell : nullptr;
    Cell = m_targetCell;
    SetStatePath(old);
  }
  if (m_alpha > 0.01f && m_targetCell) {
    const engine::Vector3 p = m_position + m_targetPosition * std::min(1.0f, m_actualTimeStateNormalized);
    const float c = Cell ? ClientCartsManager::GetOffsetFor(*Cell, p) : 0.0f;
    const float side = m_pathOffsetAmount < 0 ? std::max(-2.0f, -(2 * c - m_pathOffsetAmount))
                                              : std::min(2.0f, 2 * c + m_pathOffsetAmount);
    Draw(p + m_pathOffsetDir * side);
  }
  Fade(1);
  return Cell && Cell->IsPathType() && m_targetCell && m_targetCell->IsPathType();
}

// ---- birds ----

ClientCreatureBehaviourBirdFlap::ClientCreatureBehaviourBirdFlap(const CreatureModels* set, ClientGridCell* cell,
                                                                 const std::string& modelName)
    : ClientCreatureBehaviour(cell, set ? set->FindModel(modelName) : nullptr, set) {}

void ClientCreatureBehaviourBirdFlap::SetFlap(float height, float distance, float time) {
  m_animationName = "flap";
  m_positionLocal = engine::Vector3();
  engine::Vector3 v(engine::Random::range(-1.0f, 1.0f), 0, engine::Random::range(-1.0f, 1.0f));
  v = v.sqr_magnitude() > 0 ? v.normalized() : engine::Vector3::right();
  m_targetPosition = {v.x * distance, height, v.z * distance};
  const float D = std::max(4.0f, m_targetPosition.magnitude());
  m_distFlap = 0.1f * D;
  m_distTargetFlap = D;
  m_angle = engine::Random::range(-180.0f, 180.0f);
  m_angDirection = engine::Random::range(0.5f, 1.5f) * (engine::Random::range(0, 2) == 0 ? -1.0f : 1.0f);
  m_actualTimeStateNormalized = 0;
  m_totalTimeState = time;
}

float ClientCreatureBehaviourBirdFlap::Heading(engine::Vector3 oldOffset, engine::Vector3 newOffset) const {
  const float heading = Yaw(newOffset - oldOffset);
  float diff = std::fmod(std::fabs(heading - m_angLast), 360.0f);
  if (diff > 180) diff = 360 - diff;
  return diff < 3 ? m_angLast : heading;
}

engine::Vector3 ClientCreatureBehaviourBirdFlap::CellPosition() const { return Cell ? Cell->Position : m_position; }

ClientCreatureBehaviourBirdFlapCell::ClientCreatureBehaviourBirdFlapCell(const CreatureModels* set,
                                                                         ClientGridCell* cell,
                                                                         const std::string& modelName)
    : ClientCreatureBehaviourBirdFlap(set, cell, modelName) {
  const ClientCreaturesMiscSetup& misc = Misc();
  SetFlap(engine::Random::range(misc.BuildingHighMinMax.x, misc.BuildingHighMinMax.y),
          engine::Random::range(misc.BuildingDistanceMinMax.x, misc.BuildingDistanceMinMax.y),
          engine::Random::range(misc.BuildingTimeMinMax.x, misc.BuildingTimeMinMax.y));
}

bool ClientCreatureBehaviourBirdFlapCell::Update(float) {
  const engine::Vector3 cell = CellPosition();
  const float m =
      std::max(0.5f, std::fabs(std::sin(cell.x + cell.z + 0.1f * Now() * m_alphaModTime * m_alphaModTime)));
  const float r = m * m_distTargetFlap;
  m_radius = r;
  const float h = m_targetPosition.y;
  const float rad = m_angle * 0.017453292f;
  const engine::Vector3 offset(r * std::sin(rad), h / 2 + m * h / 2, r * std::cos(rad));
  const float heading = Heading(m_positionLocal, offset);
  m_positionLocal = offset;
  const float saved = m_angle;
  m_angle = heading;
  Draw(cell + offset, 1.5f * m, false, false);
  m_angle = saved;
  m_angLast = heading;
  m_angle += m_angDirection * Delta() * 30;
  return true;
}

ClientCreatureBehaviourBirdFlapTree::ClientCreatureBehaviourBirdFlapTree(const CreatureModels* set,
                                                                         ClientGridCell* cell,
                                                                         const std::string& modelName)
    : ClientCreatureBehaviourBirdFlap(set, cell, modelName) {
  const ClientCreaturesMiscSetup& misc = Misc();
  SetFlap(engine::Random::range(misc.TreeHighMinMax.x, misc.TreeHighMinMax.y),
          engine::Random::range(misc.TreeDistanceMinMax.x, misc.TreeDistanceMinMax.y),
          engine::Random::range(misc.TreeTimeMinMax.x, misc.TreeTimeMinMax.y));
}

bool ClientCreatureBehaviourBirdFlapTree::Update(float) {
  m_actualTimeStateNormalized += m_totalTimeState > 0 ? Delta() / m_totalTimeState : 1.0f;
  if (m_actualTimeStateNormalized >= 1) return false;
  const float e = Easing::Function(Easing::Equation::QuadraticInOnt, 2 * m_actualTimeStateNormalized, 0, 1, 1);
  const float r = m_distFlap + (m_distTargetFlap - m_distFlap) * e;
  const float h = m_targetPosition.y;
  const float rad = m_angle * 0.017453292f;
  const engine::Vector3 offset(r * std::sin(rad), h / 2 + e * h / 2, r * std::cos(rad));
  const float heading = Heading(m_positionLocal, offset);
  m_positionLocal = offset;
  m_color1.a = e * m_totalTimeState * 0.8f;
  const float saved = m_angle;
  m_angle = heading;
  Draw(CellPosition() + offset, 0.5f * e + 1, false, false);
  m_angle = saved;
  m_angLast = heading;
  m_angle += Delta() * e * 2 * m_angDirection * 30;
  return true;
}

// ---- boats ----

ClientCreatureBehaviourBoat::ClientCreatureBehaviourBoat(ClientGridCell* cell)
    : ClientCreatureBehaviour(cell, nullptr, nullptr) {
  const auto& boats = Misc().Boats;
  engine::Transform* group = cell ? cell->GroupNode() : nullptr;
  if (!boats.empty() && group) {
    const auto& boat = boats[static_cast<size_t>(engine::Random::range(0, static_cast<int>(boats.size())))];
    if (boat) {
      const std::string name = boat->root() ? boat->root()->name() : std::string();
      bool taken = false;
      for (int i = 0; i < group->child_count(); ++i)
        if (group->get_child(i)->scene_object()->name().rfind(name, 0) == 0) taken = true;
      if (!taken) {
        engine::SceneObject& model = *engine::instantiate(*boat, group);
        const float i = static_cast<float>(engine::Random::range(-10, 10));
        const float j = static_cast<float>(engine::Random::range(-10, 10));
        model.transform().set_position({cell->Position.x + i, cell->WaterHeight() + 1,
                                        cell->Position.z + j});
        m_model = engine::Handle<engine::SceneObject>(&model);
      }
    }
  }
  m_angle = static_cast<float>(engine::Random::range(0, 360));
}

void ClientCreatureBehaviourBoat::Destroy() {
  if (engine::SceneObject* model = m_model.get()) engine::destroy(model);
  m_model = nullptr;
}

bool ClientCreatureBehaviourBoat::Update(float) {
  engine::SceneObject* model = m_model.get();
  if (!model) return false;
  model->transform().set_euler_angles(
      {std::sin(m_time) * 57.29578f * 0.1f, m_angle, std::cos(m_time) * 57.29578f * 0.05f});
  m_time += Delta();
  return true;
}

// ---- a cell's list ----

ClientCellCreatures::~ClientCellCreatures() { ClearCreatures(); }

void ClientCellCreatures::AddCreature(ClientGridCell& cell, std::unique_ptr<ClientCreatureBehaviour> creature) {
  if (!creature) return;
  creature->Cell = &cell;
  if (m_stepping) m_joining.push_back(std::move(creature));
  else m_creatures.push_back(std::move(creature));
}

void ClientCellCreatures::RemoveCreature(ClientCreatureBehaviour* creature) {
  auto it = std::find_if(m_creatures.begin(), m_creatures.end(), [&](const auto& c) { return c.get() == creature; });
  if (it == m_creatures.end()) return;
  (*it)->Destroy();
  if (m_stepping) (*it)->PendingMove = true, (*it)->PendingMoveTo = nullptr;
  else m_creatures.erase(it);
}

void ClientCellCreatures::ClearCreatures() {
  for (auto& creature : m_creatures) creature->Destroy();
  for (auto& creature : m_joining) creature->Destroy();
  m_creatures.clear();
  m_joining.clear();
  m_cellType = KindNone;
}

void ClientCellCreatures::CreatureActualize(ClientGridCell& cell) {
  for (auto& creature : m_creatures) creature->Actualize(&cell);
}

void ClientCellCreatures::CreatureSetClientCreatureSprites(IRealmCreatureSprites* sprites) {
  for (auto& creature : m_creatures) creature->ChangeClientCreatureSprites(sprites);
}

void ClientCellCreatures::CreatureUpdate(float active) {
  for (auto& joined : m_joining) m_creatures.push_back(std::move(joined));
  m_joining.clear();
  const int64_t frame = engine::Time::frame_count();
  std::vector<size_t> dropped;
  m_stepping = true;
  for (size_t i = 0; i < m_creatures.size(); ++i) {
    ClientCreatureBehaviour& creature = *m_creatures[i];
    // A creature that arrived from a cell stepped earlier this frame has
    // had its step.
    if (creature.LastStepFrame == frame && frame > 0) continue;
    creature.LastStepFrame = frame;
    const bool keep = creature.Update(active);
    if (!keep && !creature.PendingMove) {
      creature.PendingMove = true;
      creature.PendingMoveTo = nullptr;
    }
  }
  m_stepping = false;
  std::vector<std::unique_ptr<ClientCreatureBehaviour>> kept;
  kept.reserve(m_creatures.size());
  for (auto& creature : m_creatures) {
    if (!creature->PendingMove) {
      kept.push_back(std::move(creature));
      continue;
    }
    ClientGridCell* target = creature->PendingMoveTo;
    creature->PendingMove = false;
    creature->PendingMoveTo = nullptr;
    if (target && target->Creatures() != this) {
      target->Creatures()->AddCreature(*target, std::move(creature));
    } else {
      creature->Destroy();
    }
  }
  m_creatures = std::move(kept);
}

}  // namespace ZarizadirEzoder
