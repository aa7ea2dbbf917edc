// The choice of a cell's ambient creatures: the creature kind the cell wants
// (still water, work going on, the cell's own type), the creatures the
// people's and the animals' cell rules give that kind in this season, and
// the roaming figures on the reference paths of the cell's models.
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientCartsManager.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellWork.h"
#include "render/scene/ReferencePositions.h"
#include "render/scene/SeededRandom.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(PathNumber, "PathNumber", engine::Component);

namespace {

const VorudizovEdade::RealmState* StateOf(const ClientGridCell& cell) { return cell.Grid().RealmState; }

// A grid without a realm state counts as summer, so water creatures remain possible there.
SeasonType SeasonOf(const ClientGridCell& cell) {
  const VorudizovEdade::RealmState* state = StateOf(cell);
  return state ? state->Season : SeasonType::Summer;
}

// A whole-number draw from [lo, hi) of a pair cut to integers.
int32_t Draw(engine::Vector2 range) {
  // The fractions are cut off and the upper end is excluded: (1, 4) gives 1, 2 or 3.
  return engine::Random::range(static_cast<int>(range.x), static_cast<int>(range.y));
}

// Shuffled with a generator seeded from the engine's random source.
template <class T>
void Shuffle(std::vector<T>& list) {
  SeededRandom random(static_cast<uint32_t>(engine::Random::range(0, 1000)));
  for (size_t i = list.size(); i > 1; --i) {
    const size_t j = static_cast<size_t>(random.Next(static_cast<int32_t>(i)));
    std::swap(list[i - 1], list[j]);
  }
}

// The rule must list at least one model; callers check this first, as an empty list has no valid
// index.
const std::string& RandomModelName(const ClientCreaturesSetup::CellCreature& rule) {
  return rule.Models[static_cast<size_t>(engine::Random::range(0, static_cast<int>(rule.Models.size())))].ModelName;
}

// Still open water the creatures float on: boats with six water neighbours,
// ducks with four (none of them sea), both only when no neighbour's surface
// stands more than one unit off the cell's.
int32_t OpenWaterKind(const ClientGridCell& cell) {
  const float surface = cell.WaterHeight();
  int32_t watery = 0;
  bool sea = false;
  for (VorudizovEdade::GridCell* n : cell.NeighboursList()) {
    if (!n || !n->HasWater()) continue;
    const auto* neighbour = cell.Grid().Cell(n);
    if (!neighbour) continue;
    // A single neighbour at a different level rules out the cell at once, whatever the others are.
    // Neighbours without water are merely not counted.
    if (std::fabs(neighbour->WaterHeight() - surface) > 1.0f) return ClientCellCreatures::KindNone;
    ++watery;
    if (neighbour->RenderingSection && neighbour->RenderingSection->IsSeaCell(*neighbour)) sea = true;
  }
  // The counts must match exactly, so five water neighbours give nothing. Sea neighbours rule out
  // ducks but not boats.
  if (watery == 6) return ClientCellCreatures::KindBoats;
  if (watery == 4 && !sea) return ClientCellCreatures::KindDucks;
  return ClientCellCreatures::KindNone;
}

}  // namespace

// The first matching case wins, so the order sets the priority: a cell under scaffolding shows its
// builders even when later checks would leave it empty. Water that suits neither boats nor ducks
// falls through to the other cases.
int32_t ClientCellCreatures::DecideKind(const ClientGridCell& cell) {
  const ClientStructure* structure = cell.GetClientStructure();
  if (SeasonOf(cell) != SeasonType::Winter && cell.HasWater() && !structure)
    if (const int32_t kind = OpenWaterKind(cell); kind != KindNone) return kind;
  if (cell.IsDamBeingFilled()) return KindFillingDam;
  if (cell.IsBreakableIce() && !cell.IsRaiderCamp() && !cell.IsFishingHut()) return KindBreakingIce;
  if (structure && structure->Scaffolding()) return KindScaffolding;
  if (!cell.Active() || VorudizovEdade::CellWork::ShowWorkersWarning(cell) ||
      (cell.IsPath() && (!cell.IsPathConnected() || !structure || !structure->Model())) ||
      cell.IsIncompleteEnemyTower())
    return KindNone;
  // Special kinds and plain cell types share one integer, so the Kind constants must stay clear of
  // the GridCellType values.
  return static_cast<int32_t>(cell.CellType);
}

void ClientCellCreatures::CreatureInit(ClientGridCell& cell, bool force) {
  const int32_t kind = DecideKind(cell);
  // An unchanged kind keeps the creatures already there. A change of season often leaves the kind
  // as it was, so force is needed to have the seasonal rules applied again.
  if (kind == m_cellType && !force) return;
  ClearCreatures();
  // Kind and radius must be set before the rules run: RunCellRules matches against m_cellType, and
  // a flap rule may widen the radius.
  m_cellType = kind;
  m_creaturesRadius = cell.IsForestType() ? 60.0f : 30.0f;
  if (const ClientCreaturesSetup* people = ClientRealm::ClientCreaturePeopleSettings().get())
    RunCellRules(cell, *people);
  if (const ClientCreaturesSetup* animals = ClientRealm::ClientCreatureAnimalsSettings().get())
    RunCellRules(cell, *animals);

  ClientStructure* structure = cell.GetClientStructure();
  const engine::SceneObject* model = structure ? structure->Model() : nullptr;
  // Stands in when no settings are loaded, so the percentages below can be read without a null
  // check.
  static const ClientCreaturesMiscSetup defaults;
  const ClientCreaturesMiscSetup* settings = ClientRealm::ClientCreaturesMiscSettings().get();
  const ClientCreaturesMiscSetup& misc = settings ? *settings : defaults;
  switch (kind) {
    case KindNone: break;
    case static_cast<int32_t>(::GridCellType::Base):
      if (ClientCartsManager* carts = ClientCartsManager::Current())
        if (structure) carts->CastleAdd(structure);
      if (model) AddRoamingCreatures(cell, model->name(), RoamingCastle);
      break;
    case static_cast<int32_t>(::GridCellType::NaturalFood):
    case static_cast<int32_t>(::GridCellType::HuntingBears):
    case static_cast<int32_t>(::GridCellType::HuntingBoars):
    case static_cast<int32_t>(::GridCellType::HuntingWolves):
      AddRoamingCreatures(cell, "RE_hunting", RoamingDefault);
      break;
    case KindScaffolding:
      if (structure && structure->Scaffolding())
        AddRoamingCreatures(cell, structure->Scaffolding()->name(), RoamingDefault);
      break;
    case KindDucks:
      // The draw runs from 0 to 99, so a percentage of 30 succeeds for 30 of 100 values, 0 never
      // does and 100 always does.
      if (engine::Random::range(0, 100) < misc.DucksPercentage) AddRoamingCreatures(cell, "RE_ducks", RoamingDefault);
      break;
    case KindBoats: {
      const VorudizovEdade::RealmState* state = StateOf(cell);
      if (state && state->RealmMode() == RealmModeType::Normal && engine::Random::range(0, 100) < misc.BoatsPercentage)
        AddCreature(cell, std::make_unique<ClientCreatureBehaviourBoat>(&cell));
      break;
    }
    case KindFillingDam: AddRoamingCreatures(cell, "RE_dam_filling", RoamingDefault); break;
    case KindBreakingIce: AddRoamingCreatures(cell, "RE_scaffolding_road", RoamingActivable); break;
    default:
      if (model) AddRoamingCreatures(cell, model->name(), RoamingDefault);
      break;
  }
}

void ClientCellCreatures::RunCellRules(ClientGridCell& cell, const ClientCreaturesSetup& setup) {
  const int32_t season = static_cast<int32_t>(SeasonOf(cell));
  const CreatureModels* set = setup.CreatureModels.get();
  for (const ClientCreaturesSetup::CellCreature& rule : setup.CellsCreatures) {
    // Each season is one bit of the mask: a season with value 2 is tested against 1 << 2, which is
    // 4.
    if ((rule.MaskSeasons & (1 << season)) == 0) continue;
    for (::GridCellType type : rule.Types) {
      if (static_cast<int32_t>(type) != m_cellType) continue;
      switch (rule.Behaviour) {
        case ClientCreaturesSetupBehaviour::Flap:
          m_creaturesRadius = 60;
          if (rule.Models.empty()) break;
          for (int32_t made = 0; made < Draw(rule.RandomRange); ++made)
            AddCreature(cell, std::make_unique<ClientCreatureBehaviourBirdFlapCell>(set, &cell, RandomModelName(rule)));
          break;
        case ClientCreaturesSetupBehaviour::Working: {
          if (rule.Models.empty()) break;
          std::vector<engine::Vector3> spots;
          // Recorded tree positions come first, flattened to height 0; only a cell without any
          // asks its rendering section for vegetation points. With neither there is nowhere to
          // work and the rule adds nothing.
          if (cell.PositionTrees.empty()) {
            if (cell.RenderingSection) spots = cell.RenderingSection->VegetationPointPositions(cell);
          } else {
            for (const engine::Vector3& tree : cell.PositionTrees) spots.emplace_back(tree.x, 0, tree.z);
          }
          if (spots.empty()) break;
          Shuffle(spots);
          const int32_t count = Draw(rule.RandomRange);
          // After the shuffle each spot is used once, so a draw of 5 with 3 spots gives 3 workers.
          for (int32_t i = 0; i < count && static_cast<size_t>(i) < spots.size(); ++i)
            AddCreature(cell, std::make_unique<ClientCreatureBehaviourWorking>(set, &cell, RandomModelName(rule),
                                                                               spots[static_cast<size_t>(i)]));
          break;
        }
        case ClientCreaturesSetupBehaviour::Path:
          if (rule.Models.empty()) break;
          for (int32_t made = 0; made < Draw(rule.RandomRange); ++made)
            AddCreature(cell, std::make_unique<ClientCreatureBehaviourPath>(set, &cell, RandomModelName(rule)));
          break;
        // Roaming figures follow reference paths and are added by AddRoamingCreatures, so a
        // roaming rule adds nothing here.
        case ClientCreaturesSetupBehaviour::Roaming:
        default: break;
      }
    }
  }
}

void ClientCellCreatures::AddRoamingCreatures(ClientGridCell& cell, const std::string& name, int32_t mode) {
  const ClientPositionSetup* positions = ClientRealm::PositionSettings().get();
  if (!positions) return;
  const int32_t index = positions->GetIndexRef(name);
  // The index is used for both lists below, so it has to be valid in each.
  if (index < 0 || static_cast<size_t>(index) >= positions->PositionPath.size() ||
      static_cast<size_t>(index) >= positions->PositionRef.size())
    return;
  const ClientPositionSetup::MarkerGroups& paths = positions->PositionPath[static_cast<size_t>(index)];
  std::vector<std::string> names;
  for (const auto& [pathName, points] : paths) names.push_back(pathName);
  const engine::SceneObject* reference = positions->PositionRef[static_cast<size_t>(index)].get();
  if (const PathNumber* number = reference ? reference->get_component<PathNumber>() : nullptr) {
    Shuffle(names);
    // The +1 makes PathsMax reachable: limits 1 and 3 draw 1, 2 or 3. The clamp then keeps the
    // result within the paths that exist, and the shuffle before it makes the choice of paths
    // random.
    const int32_t keep = engine::Random::range(number->PathsMin, number->PathsMax + 1);
    names.resize(static_cast<size_t>(std::clamp<int32_t>(keep, 0, static_cast<int32_t>(names.size()))));
    mode |= number->Activable ? RoamingActivable : 0;
  }
  for (const std::string& pathName : names) {
    const auto it = paths.find(pathName);
    if (it == paths.end()) break;
    const auto& points = it->second;
    if (points.empty()) continue;
    const engine::SceneObject* first = points.front().get();
    const engine::Transform* parent = first ? first->transform().parent() : nullptr;
    // The figure's model is named by the PathBehaviour on the parent of the path's first point. A
    // path without points, behaviour, model set or a known model is passed over, and the rest
    // still get their figures.
    const PathBehaviour* behaviour = parent ? parent->scene_object()->get_component<PathBehaviour>() : nullptr;
    const CreatureModels* set = behaviour ? behaviour->CreatureModels.get() : nullptr;
    if (!set || !set->FindModel(behaviour->ModelName)) continue;
    // The mode may have gained the activable flag above; a value that equals none of the three
    // modes adds no figure.
    switch (mode) {
      case RoamingCastle:
        AddCreature(cell, std::make_unique<ClientCreatureBehaviourRoamingCastle>(set, &cell, behaviour->ModelName, points));
        break;
      case RoamingActivable:
        AddCreature(cell,
                    std::make_unique<ClientCreatureBehaviourRoamingActivable>(set, &cell, behaviour->ModelName, points));
        break;
      case RoamingDefault:
        AddCreature(cell, std::make_unique<ClientCreatureBehaviourRoaming>(set, &cell, behaviour->ModelName, points));
        break;
      default: break;
    }
  }
}

// Only forest cells get these birds. Missing misc settings mean none, while missing animal
// settings still create them, with a null model set.
void ClientCellCreatures::AddTreeBirds(ClientGridCell& cell) {
  if (!cell.IsForestType()) return;
  const ClientCreaturesMiscSetup* misc = ClientRealm::ClientCreaturesMiscSettings().get();
  if (!misc) return;
  const ClientCreaturesSetup* animals = ClientRealm::ClientCreatureAnimalsSettings().get();
  const CreatureModels* set = animals ? animals->CreatureModels.get() : nullptr;
  for (int32_t made = 0; made < Draw(misc->TreeBirdsMinMax); ++made)
    AddCreature(cell, std::make_unique<ClientCreatureBehaviourBirdFlapTree>(set, &cell, "RE_bird_seagull"));
}

}  // namespace ZarizadirEzoder
