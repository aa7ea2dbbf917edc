/*
 * Draws the building on a grid cell and keeps that drawing in step with the cell's state. Reading
 * saved states marks a structure dirty; CreateDisplay then picks a model, swaps it in through
 * ChangeModel if its name differs, and brings effects, scaffolding, douse icons and the master's
 * banner into line before clearing the mark. The frame step runs between redisplays and lifts
 * flags that scaffolding had lowered. Model, flags, darkened look and effect lists belong
 * together, so a model swap resets them as one. The end of the code covers herds and the factory
 * that creates displays for cells.
 */
#include "realm/display/ClientStructure.h"

#include <string>
#include <utility>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientPathDisplays.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientReferenceSetups.h"
#include "realm/display/ClientGrazerMobile.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/GridCellProgressBar.h"
#include "realm/model/CellAction.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/ClientHexGridSerializationToken.h"
#include "render/scene/ClientBaseLoad.h"
#include "shell/Client.h"
#include "ui/framework/ObzetHelpers.h"
#include "render/scene/ModelNodeNames.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

using VorudizovEdade::ClientHexGridSerializationToken;

namespace {

// A model's direct child with this name ending is the part that sinks when scaffolding goes up.
constexpr const char* kFlagsSuffix = "_flags";
// In units per second: a frame of 0.1 s lifts the flags by 0.7.
constexpr float kFlagRiseSpeed = 7.0f;

// The length test comes first because the subtraction is unsigned: "abc" against the six
// characters of "_flags" would wrap to a huge offset and make substr throw.
bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && std::string_view(text).substr(text.size() - end.size()) == end;
}

// The building loader of the ruins or of the season.
ClientStructuresLoad* StructureLoader(bool ruined) {
  // The cast gives null when the settings are absent or of another type, so callers must check the
  // loader before use.
  return dynamic_cast<ClientStructuresLoad*>(ruined ? ClientRealm::RuinedStructureSettings().get()
                                                    : ClientRealm::StructureSettings().get());
}

// A negative index, meaning the name has no layer, becomes layer 0, so callers can pass the result
// on unchecked.
int LayerIndex(const char* name) {
  const int layer = engine::Layers::index(name);
  return layer < 0 ? 0 : layer;
}

// The direct children of a model whose names are particle effect markers.
std::vector<engine::SceneObject*> MarkerChildren(engine::SceneObject& model) {
  // The markers are gathered into their own list so that callers can add and destroy children of
  // the model without disturbing the walk over them. Deeper descendants are not searched.
  std::vector<engine::SceneObject*> markers;
  const engine::Transform& transform = model.transform();
  for (int i = 0; i < transform.child_count(); ++i) {
    engine::SceneObject* child = transform.get_child(i)->scene_object();
    if (ClientRealm::ParticleEffectsInfo().contains(child->name())) markers.push_back(child);
  }
  return markers;
}

}  // namespace

ClientStructure::ClientStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell)
    : SharedStructure(realmState, cell), m_view(*this) {}

ClientStructure::~ClientStructure() = default;

// The time to reach the tier after the given one: tier 1 asks for the seconds of tier 2. Gives 0
// without a client realm state or a cell.
int32_t ClientStructure::UpgradeSeconds(int32_t tier) const {
  const ClientRealmState* state = GetClientRealmState();
  if (!state || !GridCell) return 0;
  return state->GetConstructionSeconds(GridCell->CellType, tier + 1);
}

// Reads one character at a time up to the end token. Letters F to O go to ReadComponentEntry with
// the same reader, so each entry must consume exactly its own text or the loop would take the
// remainder for tokens. Dirty is set first, so it stays set even if reading throws.
void ClientStructure::InitialiseStates(VorudizovEdade::RealmState* /*realmState*/, VorudizovEdade::GridCell* /*cell*/,
                                       TextReader& reader) {
  Dirty = true;
  for (;;) {
    const char32_t c = ParsingHelpers::ReadChar(reader);
    // Tested before the cast to a token, so a cut-off text raises an error instead of passing for
    // a complete one.
    if (c == ParsingHelpers::EndOfTextChar) throw FormatError("structure states end before their end token \"E\"");
    const auto token = static_cast<ClientHexGridSerializationToken>(static_cast<int32_t>(c));
    if (token == ClientHexGridSerializationToken::StatesEnd) return;
    // Characters that open no component (including "D") are skipped.
    if (c >= 'F' && c <= 'O') ReadComponentEntry(token, reader);
  }
}

// ---- the drawn look ------------------------------------------------------------------

ClientGridCell* ClientStructure::GetClientGridCell() const { return ClientGridCell::Of(GridCell); }

// Null when the realm state is missing or is not the client kind; the callers here test for it.
ClientRealmState* ClientStructure::GetClientRealmState() const { return dynamic_cast<ClientRealmState*>(RealmState); }

// The order matters: the model is settled first, because positioning, effects, scaffolding and
// banner all work on whatever Model() returns at that moment. Without a cell there is nothing to
// draw and only the dirty mark is cleared.
void ClientStructure::CreateDisplay() {
  ClientGridCell* cell = GetClientGridCell();
  if (!cell) {
    Dirty = false;
    return;
  }
  ClientStructuresLoad* loader = StructureLoader(cell->IsRuined());
  const SeasonType season = RealmState ? RealmState->Season : SeasonType::Summer;
  engine::Prefab* moldex = loader ? loader->GetStructureModel(ProgressIndex(), cell->Key(), cell->CellType,
                                                              cell->Tier(), season, cell->IsFishingHut())
                                  : nullptr;
  // Without a loader or a usable template the previous model, if there is one, stays in place and
  // the later steps still run on it.
  if (moldex && moldex->root()) {
    const std::string& name = moldex->root()->name();
    // The template's root name serves as the model's identity. The copy is given that same name
    // below; under another name it would fail this test and be rebuilt at each redisplay.
    if (!Model() || Model()->name() != name) {
      engine::SceneObject* copy = engine::instantiate(*moldex, cell->GroupNode());
      copy->set_name(name);
      ChangeModel(copy);
    }
    // Set on each redisplay, not just after a swap, so a dam hidden during its construction
    // appears again once that is over.
    Model()->set_active(!(cell->IsDam() && cell->IsBeingConstructed()));
  }

  PositionModel();
  ShowEffects(Model());

  bool upgradeActive = false;
  bool pledging = false;
  if (RealmState) {
    bool active = false;
    // Only the existence of a pledging action counts; the flag the call fills in is not consulted.
    pledging = RealmState->GetCellActionActiveOrInactive(cell, ::CellActionType::Pledging, active) != nullptr;
  }
  // Forest types get no scaffolding, whatever work is going on in the cell.
  const bool wanted = !cell->IsForestType() && (cell->IsBeingConstructed() || cell->IsBeingUpgraded(upgradeActive) ||
                                                cell->IsBeingDemolished() || IsRaiseLowerStructure() || pledging);
  // Acts only when the wish and the present state differ. If creation found no template,
  // Scaffolding() is still null and the next redisplay tries again.
  if (wanted && !Scaffolding())
    CreateUnderConstructionDisplay();
  else if (!wanted && Scaffolding())
    DestroyUnderConstructionDisplay();

  if (ClientRealmState* state = GetClientRealmState()) {
    bool active = false;
    if (VorudizovEdade::CellAction* douse = state->GetCellActionActiveOrInactive(cell, ::CellActionType::Douse, active)) {
      VorudizovEdade::GridCell* target = douse->TargetCell();
      int32_t distance = 0;
      // The target may be null, in which case no water is looked up. The distance exists only
      // because the search needs somewhere to write it.
      state->ShowExtinguishedStructureIcons(target, douse->SourceCell(),
                                            target ? target->FindClosestWater(distance) : nullptr);
    } else {
      state->HideExtinguishedStructureIcons(cell);
    }
  }

  engine::SceneObject* model = Model();
  // Inactive children are searched too, so a hidden banner is neither doubled nor missed on
  // removal. The copy made below takes this same node name, which is how later redisplays find it.
  engine::Transform* banner = model ? TransformHelpers::FindIncludingInactive(&model->transform(), ModelNodes::MastersBanner) : nullptr;
  if (cell->HasAssignedMaster()) {
    const ClientMasterBannerSetup* settings = ClientRealm::MasterBannerSettings().get();
    if (model && !banner && settings && settings->MasterBanner && settings->MasterBanner->root()) {
      const std::string& templateName = settings->MasterBanner->root()->name();
      engine::SceneObject* copy = engine::instantiate(*settings->MasterBanner, &model->transform());
      copy->set_name(ModelNodes::MastersBanner);
      copy->transform().set_rotation(engine::Quaternion::identity());
      const engine::SceneObject* match = nullptr;
      for (const auto& reference : settings->MasterBannersRef) {
        const engine::SceneObject* ref = reference.get();
        // A reference name is the template name, one separator and a piece of a model name. With
        // template "Banner", "Banner_Keep" leaves "Keep", which matches a model called "KeepTall".
        // Names too short to leave a piece are skipped: an empty piece would match any model, and
        // a shorter name would make substr throw.
        if (!ref || ref->name().size() <= templateName.size() + 1) continue;
        // The loop runs on after a hit, so with several matches the last reference decides
        // position and scale. With none, the copy keeps those it was created with.
        if (model->name().find(ref->name().substr(templateName.size() + 1)) != std::string::npos) match = ref;
      }
      if (match) {
        copy->transform().set_local_position(match->transform().local_position());
        copy->transform().set_local_scale(match->transform().local_scale());
      }
    }
  } else if (banner) {
    engine::destroy(banner->scene_object());
  }
  Dirty = false;
}

// Runs on each redisplay, so a changed offset takes effect even when the model itself is kept.
// Bridges override it.
void ClientStructure::PositionModel() {
  ClientGridCell* cell = GetClientGridCell();
  if (Model() && cell) Model()->transform().set_position(cell->Position + m_modelOffset);
}

// Swaps the model and destroys the old one; null means removal without a successor. Whatever is
// attached to the old model is released first, while that model still exists, and the fields
// describing it are reset afterwards.
void ClientStructure::ChangeModel(engine::SceneObject* model) {
  // A bridge's towers hang under its model: they go with it.
  if (ClientGridCell* cell = GetClientGridCell(); cell && cell->IsBridge())
    BridgeTowers::For(RealmState).RemoveAllBridgeConnection(*cell);
  // The burning look belongs to the old model.
  DestroyBurningUnderAttack();
  if (engine::SceneObject* old = Model()) {
    // Dropping the lists also makes ShowEffects build again; with the old list still present it
    // would return early and the new model would get no effects.
    RemoveEffects(ShowCondition::None);
    RemoveEffects(ShowCondition::WhenBurning);
    engine::destroy(old);
  }
  m_model = model;
  ClientRealm::MaterialSetAlphaMode(model);
  // The flags belonged to the old model.
  m_flags = nullptr;
  // Left true, the next SetDarkenedLook(false) would brighten a model that had not been darkened.
  m_darkened = false;
  SetLayer();
}

// Castles ask CanReflection, other cells reflect if they have water or are harbours. Particles are
// left out so that they keep their own layer. Does nothing when the quality settings have water
// reflection off.
void ClientStructure::SetLayer() {
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  engine::SceneObject* model = Model();
  ClientGridCell* cell = GetClientGridCell();
  if (!quality || !quality->WaterReflection || !model || !cell) return;
  const bool reflect = cell->IsCastle() ? cell->CanReflection(1) : (cell->HasWater() || cell->IsHarbour());
  ObzetHelpers::SetLayerRecursivelyExcludeParticles(*model, LayerIndex(reflect ? "Reflection" : "Default"));
}

// Colours are multiplied by the factor and restored by its reciprocal, so the two calls must pair
// up; m_darkened ensures that. With a factor of 0.5, darkening twice would give 0.25, and one
// restore would only bring back 0.5. The factor must not be zero.
void ClientStructure::SetDarkenedLook(bool on) {
  engine::SceneObject* model = Model();
  if (!model) return;
  if (on && !m_darkened) {
    TransformHelpers::MultiplyMeshMaterialMainColour(&model->transform(), ConstructionDarkenFactor);
    m_darkened = true;
  } else if (!on && m_darkened) {
    TransformHelpers::MultiplyMeshMaterialMainColour(&model->transform(), 1.0f / ConstructionDarkenFactor);
    m_darkened = false;
  }
}

// Replaces marker children with particle effects once per model. During construction the markers
// are kept and merely made invisible, so that the first call after completion can still find and
// replace them. Burning effects are dropped on each call with a model.
void ClientStructure::ShowEffects(engine::SceneObject* model) {
  if (!model) return;
  RemoveEffects(ShowCondition::WhenBurning);
  ClientGridCell* cell = GetClientGridCell();
  const bool constructing = cell && cell->IsBeingConstructed();
  if (!constructing && !IsRaiseLowerStructure()) {
    // An engaged list means the effects were already built, even if it is empty; later calls just
    // switch them on again.
    auto& group = m_effectsLists[static_cast<size_t>(ShowCondition::None)];
    if (group) {
      for (const auto& effect : *group)
        if (effect) effect->set_active(true);
      return;
    }
    group.emplace();
    const int particles = LayerIndex("Particles");
    std::vector<engine::SceneObject*> used;
    for (engine::SceneObject* marker : MarkerChildren(*model)) {
      // The lookup cannot miss, since MarkerChildren admits only names this table contains.
      const ParticleEffectInfo& info = ClientRealm::ParticleEffectsInfo().at(marker->name());
      const int count = static_cast<int>(info.Moldexs.size());
      // A marker without templates keeps its place and gets nothing.
      if (count == 0) continue;
      const auto& moldex = info.Moldexs[static_cast<size_t>(engine::Random::range(0, count - 1))];
      if (!moldex) continue;
      engine::SceneObject* effect = engine::instantiate(*moldex, &model->transform());
      ObzetHelpers::SetLayerRecursively(*effect, particles);
      // The effect hangs under the model but takes the marker's place in the scene, so this must
      // be read before the marker is destroyed below.
      effect->transform().set_position(marker->transform().position());
      group->push_back(effect);
      used.push_back(marker);
    }
    for (engine::SceneObject* marker : used) engine::destroy(marker);
  } else if (constructing) {
    for (engine::SceneObject* marker : MarkerChildren(*model))
      for (engine::Renderer* renderer : marker->get_components<engine::Renderer>()) renderer->enabled = false;
  }
}

// Handles whose object is already gone are skipped. The list is reset, not just emptied, because
// ShowEffects takes an empty list as already built.
void ClientStructure::RemoveEffects(ShowCondition group) {
  auto& list = m_effectsLists[static_cast<size_t>(group)];
  if (!list) return;
  for (const auto& effect : *list)
    if (effect) engine::destroy(effect.get());
  list.reset();
}

// Null means the group was not built; an empty list means it was built and holds nothing. The
// pointer is good only until the group is removed.
const std::vector<engine::Handle<engine::SceneObject>>* ClientStructure::Effects(ShowCondition group) const {
  const auto& list = m_effectsLists[static_cast<size_t>(group)];
  return list ? &*list : nullptr;
}

// The scaffolding hangs under the cell's group node, not under the model, so it outlives a model
// swap. If cell, loader or template is missing, the model is neither darkened nor are its flags
// lowered.
void ClientStructure::CreateUnderConstructionDisplay() {
  if (Scaffolding()) return;
  ClientGridCell* cell = GetClientGridCell();
  if (!cell) return;
  ClientStructuresLoad* loader = StructureLoader(cell->IsRuined());
  engine::Prefab* moldex = loader ? loader->GetScaffolding(*cell) : nullptr;
  if (!moldex || !moldex->root()) return;
  engine::SceneObject* copy = engine::instantiate(*moldex, cell->GroupNode());
  copy->set_name(moldex->root()->name());
  copy->transform().set_position(cell->Position);
  m_scaffolding = copy;
  engine::SceneObject* model = Model();
  if (!model) return;
  SetDarkenedLook(true);
  const engine::Transform& transform = model->transform();
  for (int i = 0; i < transform.child_count(); ++i) {
    engine::Transform* child = transform.get_child(i);
    if (!EndsWith(child->scene_object()->name(), kFlagsSuffix)) continue;
    m_flags = child->scene_object();
    // Lowered along the flags' own axis; UpdateFlagPosition brings them back up once the
    // scaffolding is gone. Only the first matching child is moved.
    child->translate({0, -FlagMoveDistance, 0}, engine::Space::self);
    break;
  }
}

// The flags are not moved here: clearing m_scaffolding is what allows the frame step to raise
// them.
void ClientStructure::DestroyUnderConstructionDisplay() {
  if (engine::SceneObject* scaffolding = Scaffolding()) engine::destroy(scaffolding);
  m_scaffolding = nullptr;
  if (Model()) SetDarkenedLook(false);
}

// Raises lowered flags step by step until their local height is no longer negative. Unturned flags
// at -1 with frames of 0.1 s go to -0.3, then 0.4, and rest there.
void ClientStructure::UpdateFlagPosition(float deltaTime) {
  engine::SceneObject* flags = m_flags.get();
  if (!flags || Scaffolding() || flags->transform().local_position().y >= 0) return;
  flags->transform().translate({0, kFlagRiseSpeed * deltaTime, 0}, engine::Space::self);
}

void ClientStructure::OnSelection() {
  if (ClientGridCell* cell = GetClientGridCell()) cell->Creatures()->AddTreeBirds(*cell);
}

void ClientStructure::FrameStepUpdate(float deltaTime) {
  // Only ever set here, so one idle frame is remembered after work resumes.
  if (GridCell && VorudizovEdade::CellWork::ShowIdle(*GridCell)) HasBeenIdleBefore = true;
  UpdateProgressDisplay();
  UpdateFlagPosition(deltaTime);
}

// The model goes before the scaffolding, so no colours are restored on a model about to vanish.
// The last two calls matter when there was no model, since ChangeModel is then not run; otherwise
// they find nothing left.
void ClientStructure::DestroySelf() {
  DestroyBurningUnderAttack();
  RemoveDisplayParts();
  if (Model()) ChangeModel(nullptr);
  DestroyUnderConstructionDisplay();
  RemoveEffects(ShowCondition::None);
  RemoveEffects(ShowCondition::WhenBurning);
}

ClientMobile::ClientMobile(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell,
                           VorudizovEdade::MobileType type)
    : SharedMobile(realmState, cell, type), m_view(*this) {}

ClientMobile::~ClientMobile() = default;

void ClientMobile::InitialiseStates(VorudizovEdade::RealmState* /*realmState*/, VorudizovEdade::GridCell* /*cell*/,
                                    TextReader& reader) {
  // The shared reader takes F and P entries and consumes the token that ends
  // them; only "E" marks the herd for redisplay.
  if (ReadComponentStream(reader) == ClientHexGridSerializationToken::StatesEnd) Dirty = true;
}

bool HasStructureDisplay(::GridCellType type) {
  switch (type) {
    case ::GridCellType::None:
    case ::GridCellType::Clearing:
    case ::GridCellType::Barren:
    case ::GridCellType::Riverbed:
    case ::GridCellType::Grass:
    case ::GridCellType::DecidStumps:
    case ::GridCellType::PineStumps:
    case ::GridCellType::Ruins:
    case ::GridCellType::FishingBoat:
    case ::GridCellType::TownWall:
    case ::GridCellType::Sand:
    case ::GridCellType::Sea:
    case ::GridCellType::Tree:
    case ::GridCellType::Count:
      return false;
    default:
      // Guards against numbers outside the enumeration, which a cast can produce: zero, negatives,
      // and Count or above have no display.
      return static_cast<int32_t>(type) > 0 && static_cast<int32_t>(type) < static_cast<int32_t>(::GridCellType::Count);
  }
}

std::unique_ptr<ICellStructureDisplay> ClientDisplayFactory::CreateStructure(ClientGridCell& cell, ::GridCellType type,
                                                                             VorudizovEdade::RealmState* realmState) {
  return ClientStructure::Create(cell, type, realmState);
}

std::unique_ptr<ICellMobileDisplay> ClientDisplayFactory::CreateMobile(ClientGridCell& cell,
                                                                       VorudizovEdade::MobileType type,
                                                                       VorudizovEdade::RealmState* realmState) {
  if (type == VorudizovEdade::MobileType::Sheep) return std::make_unique<ClientSheepMobile>(realmState, &cell);
  if (type == VorudizovEdade::MobileType::Cattle) return std::make_unique<ClientCattleMobile>(realmState, &cell);
  return nullptr;
}

std::unique_ptr<ICellCreaturesDisplay> ClientDisplayFactory::CreateCreatures(ClientGridCell& /*cell*/) {
  return std::make_unique<ClientCellCreatures>();
}

// Only a draw of 1 yields a guard, so walls with the same model can differ. The wall's model name
// leads to a set of paths, and the parent node of the first "PathA" point names the creature to
// use. A break anywhere in that chain gives null, which callers must accept as no guard.
std::unique_ptr<IAmbientCreature> ClientDisplayFactory::CreateWallGuard(engine::SceneObject& wallModel) {
  if (engine::Random::range(0, 2) != 1) return nullptr;
  const ClientPositionSetup* positions = ClientRealm::PositionSettings().get();
  if (!positions) return nullptr;
  const int32_t i = positions->GetIndexRef(wallModel.name());
  // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
  if (i < 0 || static_cast<size_t>(i) >= positions->PositionPath.size()) return nullptr;
  const auto& groups = positions->PositionPath[static_cast<size_t>(i)];
  auto group = groups.find("PathA");
  if (group == groups.end() || group->second.empty()) return nullptr;
  engine::SceneObject* first = group->second.front().get();
  engine::Transform* node = first ? first->transform().parent() : nullptr;
  const PathBehaviour* path = node ? node->scene_object()->get_component<PathBehaviour>() : nullptr;
  const ClientCreaturesSetup* people = ClientRealm::ClientCreaturePeopleSettings().get();
  const CreatureModels* models = people ? people->CreatureModels.get() : nullptr;
  if (!path || !models || !models->FindModel(path->ModelName)) return nullptr;
  return std::make_unique<ClientCreatureBehaviourRoaming>(models, &wallModel.transform(), path->ModelName,
                                                          group->second);
}

// Reads the states into a temporary structure that is gone on return, so the result is only
// whether reading throws, and the reader has moved on.
void ClientDisplayFactory::CheckStructureStates(ClientGridCell& cell, VorudizovEdade::RealmState* realmState,
                                                TextReader& line) {
  ClientStructure scratch(realmState, &cell);
  scratch.DeserializeStates(line);
}

void ClientDisplayFactory::CheckMobileStates(ClientGridCell& cell, VorudizovEdade::MobileType type,
                                             VorudizovEdade::RealmState* realmState, TextReader& line) {
  // The same two types CreateMobile can build; for others nothing is read and the reader stays
  // where it was.
  if (type != VorudizovEdade::MobileType::Sheep && type != VorudizovEdade::MobileType::Cattle) return;
  ClientMobile scratch(realmState, &cell, type);
  scratch.Initialise(line);
}

}  // namespace ZarizadirEzoder
