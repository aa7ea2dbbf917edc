/*
 * Collects the names that code tables and content files use to ask for sprites, resources,
 * settings and model nodes, and reports the ones the loaded content cannot answer.
 * CodeNameRequests, ModelNodeRequests and ContentNameRequests each fill a Requests and hand over
 * its list; MissingNames then resolves the list and writes one line per failure. A request carries
 * the text of who asks and, for kinds other than sprites, a function that does the check later.
 * Some gathering steps load settings themselves to learn which models are in use, so the engine's
 * resources must be reachable while gathering as well as while checking.
 */
#include "tools/content_check/completeness.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/required_resource.h"
#include "engine/core/resources.h"
#include "battle/client/BattleInfoPanels.h"
#include "battle/setup/BattleSettingsNames.h"
#include "battle/setup/ClientBattleSetup.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/ui/atlas.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientParticleSetup.h"
#include "realm/client/settings/ClientReferenceSetups.h"
#include "realm/client/settings/ClientScenerySetups.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/GridCell.h"
#include "render/scene/ClientBaseLoad.h"
#include "render/scene/ModelNodeNames.h"
#include "tuning/ArtifactTypeInfo.h"
#include "tuning/SkillTypeInfo.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/realm/CellProgressStrip.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/realm/SelectionOptionsPanel.h"

namespace fs = std::filesystem;

namespace ZarizadirEzoder::content_check {

namespace {

// The atlases the tables' sprites are drawn from: the realm's icons (cell
// icons, option buttons, the progress strip, the church's relics), the
// battle interface, and the shared panel atlas of the large portraits.
constexpr const char* kRealmIcons = "AtlasAndFontMoldexs/RE_2DUIIconAtlas";
constexpr const char* kBattleInterface = "AtlasAndFontMoldexs/BA_2DUIBattleAtlas";
constexpr const char* kPanels = "AtlasAndFontMoldexs/UI_Atlas";

// The resources an option's cost or a tribute is paid in.
constexpr std::array kCostResources{ResourceType::Gold, ResourceType::Silver, ResourceType::Food,
                                    ResourceType::Stone, ResourceType::Wood};

// Keeps requests in the order they were first asked, which is also the order of the final report.
// Sprites and nodes are filtered for repeats through m_seen; Setting and List are not, so a caller
// that adds the same thing twice there gets two entries.
class Requests {
 public:
  // An empty name means nothing is drawn, so nothing is asked. Repeats are judged by table, the
  // part of the asker before " (": if two values of one enum share a sprite, one request remains
  // and it names the first value, while another table asking for the same sprite gets a request of
  // its own.
  void Sprite(const char* atlas, const std::string& name, std::string asker) {
    if (name.empty()) return;
    // Has to be cut before asker is moved into the list below. An asker without " (" is its own
    // table, since substr then takes the whole string.
    const std::string table = asker.substr(0, asker.find(" ("));
    if (!m_seen.insert({table, atlas, name}).second) return;
    m_list.push_back({NameRequest::Kind::Sprite, atlas, name, std::move(asker), nullptr});
  }
  // For tables that may have no sprite for a value: nullopt asks nothing, just as an empty string
  // does.
  void Sprite(const char* atlas, const std::optional<std::string>& name, std::string asker) {
    if (name) Sprite(atlas, *name, std::move(asker));
  }
  // The lookup is only stored here and runs in ModelNodeProblem. It is not part of the repeat key,
  // and neither is inReference: if one table asks for the same node of the same model twice, the
  // first lookup is the one that counts.
  void Node(const std::string& model, const std::string& node, std::string asker,
            const engine::SceneObject* (*find)(const engine::SceneObject&, std::string_view), bool inReference = false) {
    const std::string table = asker.substr(0, asker.find(" ("));
    if (!m_seen.insert({table, model, node}).second) return;
    NameRequest request{NameRequest::Kind::ModelNode, model, node, std::move(asker), nullptr};
    request.find_node = find;
    request.in_reference = inReference;
    m_list.push_back(std::move(request));
  }
  // problem is called by MissingNames and answers "" when the setting is good, otherwise a phrase
  // that completes the sentence "setting X of Y ...".
  void Setting(const std::string& settings, const char* field, std::string asker,
               std::string (*problem)(const NameRequest&)) {
    NameRequest request{NameRequest::Kind::Setting, settings, field, std::move(asker), nullptr};
    request.problem = problem;
    m_list.push_back(std::move(request));
  }
  // Ends the collecting. The list is moved out but m_seen stays filled, so a sprite or node asked
  // again afterwards would be dropped as a repeat.
  std::vector<NameRequest> Take() { return std::move(m_list); }
  // Lets FixedResources add entries of the Resource kind, which carry their own presence function
  // and have no adding method here.
  std::vector<NameRequest>& List() { return m_list; }

 private:
  // Triples of table, container and name, where the container is an atlas for a sprite and a model
  // for a node. Both kinds share the one set.
  std::set<std::tuple<std::string, std::string, std::string>> m_seen;
  std::vector<NameRequest> m_list;
};

// Builds the asker text, such as "tuning/SkillTypeInfo.cpp (Type::Value)". The " (" is the mark at
// which Requests and TableOf cut off the table, so where must not contain it.
template <class E>
std::string Named(const char* where, E value) {
  return std::string(where) + " (" + std::string(engine::EnumNames<E>::type_name()) + "::" +
         std::string(engine::EnumNames<E>::name(value)) + ")";
}

void IconTable(Requests& r) {
  for (const auto& entry : engine::EnumNames<::IconType>::entries())
    r.Sprite(kRealmIcons, IconTypeInfo::GetIconSpriteName(entry.value), Named("ui/realm/IconTypeInfo.cpp", entry.value));
}

// Walks the whole button enum, so a value added to it is checked without a change here. Names that
// come back empty are dropped by Requests::Sprite.
void OptionButtons(Requests& r) {
  using BT = SelectionOptionsButtonType;
  for (const auto& entry : engine::EnumNames<BT>::entries()) {
    // The Complete button is asked once for each resource a cost can be paid in, as its sprite is
    // looked up by that cost. The other buttons are asked once, with Gold filling the parameter.
    if (entry.value == BT::Complete) {
      for (ResourceType cost : kCostResources)
        r.Sprite(kRealmIcons, SelectedCellOptionsButton::ButtonTypeSpriteName(entry.value, cost),
                 Named("ui/realm/SelectionOptionsPanel.cpp", entry.value));
      continue;
    }
    r.Sprite(kRealmIcons, SelectedCellOptionsButton::ButtonTypeSpriteName(entry.value, ResourceType::Gold),
             Named("ui/realm/SelectionOptionsPanel.cpp", entry.value));
  }
  // The cost's own resource beside the button's icon: the strip's resource
  // sprite names.
  for (ResourceType cost : kCostResources)
    r.Sprite(kRealmIcons, ProgressResourceSpriteName(cost), Named("ui/realm/SelectionOptionsPanel.cpp", cost));
}

void ProgressStrip(Requests& r) {
  const char* where = "ui/realm/CellProgressStrip.cpp";
  // Both flags are run through both values, so each timer is asked four times and can name up to
  // eight sprites. Combinations that share an icon collapse into one request.
  for (const auto& entry : engine::EnumNames<GameTimerType>::entries())
    for (bool rushed : {false, true})
      for (bool winter : {false, true}) {
        // Declared inside the loops so that each combination starts with two empty strings. A side
        // that is left empty asks for nothing, instead of repeating the icon of the combination
        // before.
        std::string left, right;
        CellProgress::GetProgressIconNames(left, right, entry.value, rushed, winter);
        r.Sprite(kRealmIcons, left, Named(where, entry.value));
        r.Sprite(kRealmIcons, right, Named(where, entry.value));
      }
  for (const auto& entry : engine::EnumNames<VorudizovEdade::MobileType>::entries())
    r.Sprite(kRealmIcons, ProgressIconSpriteName(CellProgress::GetCenterIcon(entry.value)), Named(where, entry.value));
  // The centre icon of a cell: the icon named as its type.
  VorudizovEdade::GridCell cell(0, 0, nullptr, nullptr);
  // One cell at 0, 0 serves for the whole enum. Only CellType changes between the calls, so the
  // names gathered are those of a cell on which nothing else has been set.
  for (const auto& entry : engine::EnumNames<::GridCellType>::entries()) {
    cell.CellType = entry.value;
    r.Sprite(kRealmIcons, CellProgress::CellIconSpriteName(cell), Named(where, entry.value));
  }
  // The centre icons of a ruin, a burst dam, a water cell and the outpost.
  for (::IconType icon : {::IconType::VikingBarracks, ::IconType::DamBurst, ::IconType::BuildingRuin,
                          ::IconType::WaterSource, ::IconType::Ice, ::IconType::Water})
    r.Sprite(kRealmIcons, ProgressIconSpriteName(icon), Named(where, icon));
}

void Skills(Requests& r) {
  for (const auto& entry : engine::EnumNames<SkillType>::entries()) {
    r.Sprite(kBattleInterface, SkillTypeInfo::BattleSpriteName(entry.value), Named("tuning/SkillTypeInfo.cpp", entry.value));
    // The realm's sprite can depend on whether the army setup shows it, so both answers are asked;
    // where they agree, the second is dropped as a repeat.
    for (bool armySetup : {false, true})
      r.Sprite(kRealmIcons, SkillTypeInfo::RealmSpriteName(entry.value, armySetup),
               Named("tuning/SkillTypeInfo.cpp", entry.value));
  }
}

void Portraits(Requests& r) {
  for (const auto& entry : engine::EnumNames<UnitType>::entries()) {
    for (bool premium : {false, true})
      r.Sprite(kPanels, UnitTypeInfo::GetPortraitSpriteName(entry.value, premium),
               Named("tuning/UnitTypeInfo.cpp", entry.value));
    // Kept in a variable because it is used twice: for the realm's atlas, and with its first three
    // characters exchanged for the battle's. A small portrait whose name does not begin with "RE_"
    // is asked of the realm's atlas only.
    const std::optional<std::string> small = UnitTypeInfo::GetSmallPortraitSpriteName(entry.value);
    r.Sprite(kRealmIcons, small, Named("tuning/UnitTypeInfo.cpp", entry.value));
    // The battle draws the same portrait from its own atlas, "RE_" made "BA_".
    if (small && small->rfind("RE_", 0) == 0)
      r.Sprite(kBattleInterface, "BA_" + small->substr(3), Named("battle/client/UnitBattlePanels.cpp", entry.value));
  }
}

void Relics(Requests& r) {
  for (const auto& entry : engine::EnumNames<ArtifactType>::entries())
    r.Sprite(kRealmIcons, ArtifactTypeInfo::GetArtifactSpriteName(entry.value), Named("tuning/ArtifactTypeInfo.cpp", entry.value));
}

// The request holds no more than a path, so the registered resource is found again by that path
// and gives its own verdict. A path that is no longer registered counts as missing.
bool RequiredPresent(const NameRequest& request) {
  for (const engine::RequiredResource* required : engine::RequiredResource::all())
    if (required->path() == request.name) return required->present();
  return false;
}

bool MaterialPresent(const NameRequest& request) { return engine::Resources::exists<engine::Material>(request.name); }

// The container stays empty for these, because the name is already the full resource path. Nothing
// is checked here; the function pointer in each entry runs in MissingNames.
void FixedResources(Requests& r) {
  for (const engine::RequiredResource* required : engine::RequiredResource::all())
    r.List().push_back({NameRequest::Kind::Resource, "", std::string(required->path()),
                        "engine::RequiredResource (" + std::string(required->what()) + ")", &RequiredPresent});
  // Resources the client does without, but draws worse without.
  r.List().push_back({NameRequest::Kind::Resource, "", PlayersInfoPanel::CrestBannerMaterial,
                      "battle/client/BattleInfoPanels.cpp (the crest banner material)", &MaterialPresent});
}

// ---- the settings the displays read by name ---------------------------------------------

// The settings component of a settings resource, with the prefab that keeps
// it; none when the resource does not load or holds no T.
template <class T>
const T* SettingsOf(const std::string& resource, std::shared_ptr<engine::Prefab>& keep) {
  // The component returned lives inside this prefab, so it can be used only as long as the prefab
  // is held. Passing the same keep to a second call replaces the first prefab and may end the life
  // of its component.
  keep = engine::Resources::load<engine::Prefab>(resource);
  return keep ? keep->get_component<T>() : nullptr;
}

// T has to be a registered component, since its name in the message is read from the registry.
template <class T>
std::string NoSettings(const NameRequest& request) {
  return "the settings resource " + request.container + " does not load or holds no " +
         std::string(engine::ComponentRegistry::find(typeid(T))->name);
}

// Looks at the object itself first, then depth first through its children, and stops at the first
// system found. Whether an object is active plays no part.
bool HasParticleSystem(const engine::SceneObject& object) {
  if (object.get_component<engine::ParticleSystem>()) return true;
  const engine::Transform& t = object.transform();
  for (int i = 0; i < t.child_count(); ++i)
    if (HasParticleSystem(*t.get_child(i)->scene_object())) return true;
  return false;
}

// What is wrong with an effect a setting points at: empty, not loaded, or no
// particle system in it.
std::string EffectProblem(const std::shared_ptr<engine::Prefab>& effect) {
  // The phrases start with a verb because callers put the setting or the effect in front of them.
  // A null reference and a prefab without a root give the same answer, and both must be ruled out
  // before the root is walked.
  if (!effect || !effect->root()) return "is empty or names no effect that loads";
  if (!HasParticleSystem(*effect->root())) return "names " + effect->path() + ", which holds no particle system";
  return "";
}

// Loads the settings again from the name in the request when the check runs, so that the request
// need not hold a prefab alive between gathering and checking.
std::string WaterfallParticleProblem(const NameRequest& request) {
  std::shared_ptr<engine::Prefab> keep;
  const auto* settings = SettingsOf<ClientWaterfallParticlesSetup>(request.container, keep);
  return settings ? EffectProblem(settings->WaterfallParticle) : NoSettings<ClientWaterfallParticlesSetup>(request);
}

// Every reference names a key after "RE_particle" and its separator, and
// holds a marker group for each depth of pool a waterfall can fall into.
std::string WaterfallReferencesProblem(const NameRequest& request) {
  std::shared_ptr<engine::Prefab> keep;
  const auto* settings = SettingsOf<ClientWaterfallParticlesSetup>(request.container, keep);
  if (!settings) return NoSettings<ClientWaterfallParticlesSetup>(request);
  // An empty list needs its own answer: the loop below would run over nothing and report no
  // problem.
  if (settings->WaterfallParticlesRef.empty()) return "is empty";
  // "RE_particle" has 11 characters and the separator is the twelfth, so a key begins at index 12.
  // A name of 12 characters has nothing after the separator and is reported; one of 13 has a key
  // of one character and passes.
  constexpr size_t kKeyStart = 12;  // as the waterfalls read it
  std::string problems;
  // Joins what is wrong into one line, with "; " between the parts and none before the first, so a
  // single run shows everything to be mended in this setting.
  auto add = [&problems](const std::string& problem) { problems += (problems.empty() ? "" : "; ") + problem; };
  for (size_t i = 0; i < settings->WaterfallParticlesRef.size(); ++i) {
    const engine::SceneObject* reference = settings->WaterfallParticlesRef[i].get();
    // Without an object there is neither a name nor children to look at, so the rest of the checks
    // are skipped for this entry. The entries after it are still checked.
    if (!reference) {
      add("entry " + std::to_string(i) + " names no object");
      continue;
    }
    if (reference->name().size() <= kKeyStart) add("\"" + reference->name() + "\" names no key");
    // A group has to be a direct child with exactly this name. A reference without a key is still
    // searched, so one reference can add several problems.
    for (const char* group : ModelNodes::WaterfallGroups) {
      bool found = false;
      for (int c = 0; c < reference->transform().child_count() && !found; ++c)
        found = reference->transform().get_child(c)->scene_object()->name() == group;
      if (!found) add("\"" + reference->name() + "\" has no group \"" + group + "\"");
    }
  }
  return problems;
}

// There is one function per field because Setting takes a plain function pointer, which cannot
// carry along which member to read.
std::string TombEffectProblem(const NameRequest& request) {
  std::shared_ptr<engine::Prefab> keep;
  const auto* settings = SettingsOf<ClientParticleSetup>(request.container, keep);
  return settings ? EffectProblem(settings->TombParticleEffect) : NoSettings<ClientParticleSetup>(request);
}

std::string PlagueEffectProblem(const NameRequest& request) {
  std::shared_ptr<engine::Prefab> keep;
  const auto* settings = SettingsOf<ClientParticleSetup>(request.container, keep);
  return settings ? EffectProblem(settings->PlagueParticleEffect) : NoSettings<ClientParticleSetup>(request);
}

// Each named effect has a name and effects that load.
std::string NamedEffectsProblem(const NameRequest& request) {
  std::shared_ptr<engine::Prefab> keep;
  const auto* settings = SettingsOf<ClientParticleSetup>(request.container, keep);
  if (!settings) return NoSettings<ClientParticleSetup>(request);
  std::string problems;
  auto add = [&problems](const std::string& problem) { problems += (problems.empty() ? "" : "; ") + problem; };
  for (size_t i = 0; i < settings->ParticleEffectsInfo.size(); ++i) {
    const ParticleEffectInfo& info = settings->ParticleEffectsInfo[i];
    // An entry without a name is told by its index, as in "entry 2 has no name". A named one goes
    // by its name in quotes, and a bad effect in it reads like "Smoke" effect 1 is empty or names
    // no effect that loads, with effects counted from 0.
    const std::string label = info.Name.empty() ? "entry " + std::to_string(i) : "\"" + info.Name + "\"";
    if (info.Name.empty()) add(label + " has no name");
    if (info.Moldexs.empty()) add(label + " has no effect");
    for (size_t m = 0; m < info.Moldexs.size(); ++m)
      if (const std::string problem = EffectProblem(info.Moldexs[m]); !problem.empty())
        add(label + " effect " + std::to_string(m) + " " + problem);
  }
  return problems;
}

void ParticleSettings(Requests& r) {
  const std::string waterfalls = ClientRealm::WaterfallParticlesSettingsResourceName;
  r.Setting(waterfalls, "WaterfallParticle", "render/scene/ReferencePositions.cpp (the waterfalls' splash)",
            &WaterfallParticleProblem);
  r.Setting(waterfalls, "WaterfallParticlesRef", "render/scene/ReferencePositions.cpp (the waterfalls' splash markers)",
            &WaterfallReferencesProblem);
  // The two qualities have settings resources of their own, so each is asked separately. If one
  // does not load, all three of its settings are reported, as Setting does not fold them together.
  for (const char* quality : {"HQ", "LQ"}) {
    const std::string particles = ClientRealm::ParticleSettingsResourceName(quality);
    r.Setting(particles, "TombParticleEffect", "realm/display/ClientTombDisplay.cpp (the tomb's effect)",
              &TombEffectProblem);
    r.Setting(particles, "PlagueParticleEffect", "realm/display/ClientCastleDisplay.cpp (the curse's plague)",
              &PlagueEffectProblem);
    r.Setting(particles, "ParticleEffectsInfo", "realm/display/ClientStructure.cpp (the models' marker effects)",
              &NamedEffectsProblem);
  }
}

// ---- model nodes --------------------------------------------------------------------------

constexpr std::array kSeasons{SeasonType::Summer, SeasonType::Autumn, SeasonType::Winter, SeasonType::Spring};
constexpr std::array kQualities{"HQ", "LQ"};

// The lookups the displays use.
const engine::SceneObject* DirectChild(const engine::SceneObject& model, std::string_view name) {
  const engine::Transform& t = model.transform();
  for (int i = 0; i < t.child_count(); ++i)
    if (t.get_child(i)->scene_object()->name() == name) return t.get_child(i)->scene_object();
  return nullptr;
}
// Tests the object itself, then goes depth first in child order, so the first match on the way
// down wins if a name occurs more than once.
const engine::SceneObject* SelfOrDescendant(const engine::SceneObject& model, std::string_view name) {
  if (model.name() == name) return &model;
  const engine::Transform& t = model.transform();
  for (int i = 0; i < t.child_count(); ++i)
    if (const engine::SceneObject* found = SelfOrDescendant(*t.get_child(i)->scene_object(), name)) return found;
  return nullptr;
}
// This lookup and the two after it search by transform and hand back the transform's object, or
// null. That gives all five lookups the one signature that Requests::Node stores.
const engine::SceneObject* ChildPath(const engine::SceneObject& model, std::string_view name) {
  const engine::Transform* found = model.transform().find(name);
  return found ? found->scene_object() : nullptr;
}
const engine::SceneObject* BelowIncludingInactive(const engine::SceneObject& model, std::string_view name) {
  const engine::Transform* found = TransformHelpers::FindIncludingInactive(&model.transform(), name);
  return found ? found->scene_object() : nullptr;
}

const engine::SceneObject* BerthLookup(const engine::SceneObject& model, std::string_view name) {
  const engine::Transform* found = TransformHelpers::FindIncludingInactiveRecurse(&model.transform(), name, 0);
  return found ? found->scene_object() : nullptr;
}

// `ruined`: the ruins' set, where the harbour shows no boats.
void StructureNodes(Requests& r, const ClientStructuresLoad& loader, bool ruined) {
  // A slot is a name below ModelsPath, and the two joined are the resource name of the model. An
  // empty slot means that this set has no such model, so it asks for no nodes.
  const OnDemandClientStructuresSetupSlots& s = loader.Slots();
  const std::string& path = loader.ModelsPath();
  for (const std::string& castle : s.CastleModelTiers)
    if (!castle.empty())
      for (const char* node : {ModelNodes::KeepGateHigh, ModelNodes::KeepGateMid})
        r.Node(path + castle, node, "realm/display/ClientCastleDisplay.cpp (CastleModelTiers)", &DirectChild);
  if (!s.EnemyTowerModel.empty())
    for (const char* node : {ModelNodes::WatchtowerFlag, ModelNodes::Watchtower})
      r.Node(path + s.EnemyTowerModel, node, "realm/display/ClientEnemyTowerDisplay.cpp (EnemyTowerModel)",
             &SelfOrDescendant);
  // The berths run from 0 to MaxFishingBoats - 1, so raising that limit makes every harbour model
  // owe another boat position.
  for (const std::string& harbour : s.HarbourModelTiers)
    if (!harbour.empty() && !ruined)
      for (int berth = 0; berth < ClientHarbourStructure::MaxFishingBoats; ++berth)
        r.Node(path + harbour, ModelNodes::HarbourBoatPosition(berth).c_str(),
               "realm/display/ClientHarbourStructure.cpp (HarbourModelTiers)", &BerthLookup);
  // A ruined workshop builds no siege engine.
  if (!s.WorkshopModel.empty() && !ruined)
    for (const ModelNodes::WorkshopEngineNode& node : ModelNodes::WorkshopEngines)
      r.Node(path + s.WorkshopModel, node.name, "realm/display/ClientFarmlandDisplays.cpp (WorkshopModel)",
             &BelowIncludingInactive);
}

// The position settings' reference object for a model, as the displays pick
// it; none when no reference matches.
const engine::SceneObject* ReferenceFor(const engine::SceneObject& model, std::shared_ptr<engine::Prefab>& keep) {
  const auto* positions = SettingsOf<ClientPositionSetup>(ClientRealm::PositionSettingsResourceName, keep);
  if (!positions) return nullptr;
  // A negative index means that no reference fits the model's name. An entry that exists but is
  // empty gives null as well, and the caller reports both in the same way.
  const int32_t index = positions->GetIndexRef(model.name());
  return index < 0 ? nullptr : positions->PositionRef[static_cast<size_t>(index)].get();
}

std::string ModelNodeProblem(const NameRequest& request) {
  // The model is needed even when the node is sought in a reference object, because the reference
  // is picked by the name of the model's root.
  auto model = engine::Resources::load<engine::Prefab>(request.container);
  if (!model || !model->root()) return "node \"" + request.name + "\": model " + request.container + " does not load";
  // From here the lookup runs on the reference object and not on the model. A model without a
  // matching reference gets a message of its own, so that it is not mistaken for a missing node.
  if (request.in_reference) {
    std::shared_ptr<engine::Prefab> keep;
    const engine::SceneObject* reference = ReferenceFor(*model->root(), keep);
    if (!reference)
      return "node \"" + request.name + "\": no reference object of " + ClientRealm::PositionSettingsResourceName +
             " matches model " + request.container;
    if (request.find_node(*reference, request.name)) return "";
    return "node \"" + request.name + "\" is not in the reference object \"" + reference->name() + "\" of model " +
           request.container;
  }
  if (request.find_node(*model->root(), request.name)) return "";
  return "node \"" + request.name + "\" is not in model " + request.container;
}

// The battle settings' banner templates, by field name.
struct BannerTemplates {
  // The pointers lead to fields inside the settings component, so they are good only while its
  // prefab is held; BannerNodes holds it for the whole walk.
  std::vector<std::pair<std::string, const ClientBattleSetup::Template*>> found;
  template <class T>
  void operator()(std::string_view name, T& field) {
    // The visitor is called with fields of differing types. For any type but Template the body
    // compiles to nothing, and among the templates the name decides.
    if constexpr (std::is_same_v<std::remove_cv_t<T>, ClientBattleSetup::Template>)
      if (name.starts_with("Banner")) found.emplace_back(std::string(name), &field);
  }
};

// Answers without looking, because BannerNodes asks for it only after finding the template empty.
std::string EmptyTemplate(const NameRequest&) { return "is empty or names no model that loads"; }

void BannerNodes(Requests& r) {
  // Loaded while gathering, since only the settings tell which banner models there are. The prefab
  // must stay held until the loop below is done with the pointers into it.
  const std::shared_ptr<engine::Prefab> keep = engine::Resources::load<engine::Prefab>(BattleSettingsNames::SettingsResource);
  ClientBattleSetup* settings = keep ? keep->get_component<ClientBattleSetup>() : nullptr;
  if (!settings) return;  // the strict check reports a settings resource that does not load
  BannerTemplates banners;
  settings->visit(banners);
  for (const auto& [field, banner] : banners.found) {
    const std::string asker = "battle/view/UnitView.cpp (ClientBattleSetup::" + field + ")";
    // Without a path there is no model to ask nodes of, so the field itself becomes the request,
    // and that one is sure to be reported.
    if (!*banner || (*banner)->path().empty()) {
      r.Setting(BattleSettingsNames::SettingsResource, field.c_str(), asker, &EmptyTemplate);
      continue;
    }
    for (const char* node : BattleSettingsNames::BannerNodes) r.Node((*banner)->path(), node, asker, &ChildPath);
  }
}

// ---- the content's own names ------------------------------------------------------------

using Json = nlohmann::ordered_json;

bool ReadJson(const fs::path& file, Json& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // With exceptions off, malformed text yields a discarded value instead of a throw. The caller
  // sees false both for that and for a file that cannot be opened.
  out = Json::parse(in, nullptr, /*allow_exceptions=*/false);
  return !out.is_discarded();
}

// Reads the nested form of a reference: for {"atlas": {"asset": "A"}} the key "atlas" gives "A". A
// missing key, a value that is not an object and an asset that is not a string all give "".
std::string AssetOf(const Json& fields, const char* key) {
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_object()) return "";
  auto asset = it->find("asset");
  return asset != it->end() && asset->is_string() ? asset->get<std::string>() : "";
}

// A missing key and a value of another type both give "", so callers test for emptiness only. That
// also holds when fields is not an object, as find then finds nothing.
std::string StringOf(const Json& fields, const char* key) {
  auto it = fields.find(key);
  return it != fields.end() && it->is_string() ? it->get<std::string>() : "";
}

// Reads the JSON as it lies on disk instead of loading prefabs through the engine. It adds to the
// caller's Requests by reference, so that object has to outlive the scan.
struct ContentScan {
  fs::path resources;
  Requests& requests;

  // The atlas the root sprite of a prefab draws from ("" when none).
  std::string PrefabRootAtlas(const std::string& prefab) {
    Json doc;
    // References name a prefab relative to the resources folder and without its ending: "a/b" is
    // read from resources/a/b.prefab.json.
    if (!ReadJson(resources / (prefab + ".prefab.json"), doc) || !doc.is_object()) return "";
    auto root = doc.find("root");
    if (root == doc.end() || !root->is_object()) return "";
    auto components = root->find("components");
    if (components == root->end() || !components->is_array()) return "";
    // The first sprite component on the root decides, even if it names no atlas.
    for (const Json& c : *components)
      if (c.is_object() && StringOf(c, "type") == "ui::Sprite" && c.contains("fields") && c["fields"].is_object())
        return AssetOf(c["fields"], "atlas");
    return "";
  }

  // Visits a node and then everything below it. path is the parent's place, so a node "Icon" under
  // a root "Panel" is reported as "/Panel/Icon".
  void Node(const Json& node, const std::string& file, const std::string& path) {
    if (!node.is_object()) return;
    const std::string here = path + "/" + StringOf(node, "name");
    if (auto components = node.find("components"); components != node.end() && components->is_array())
      for (const Json& c : *components) {
        if (!c.is_object() || StringOf(c, "type") != "ui::Sprite") continue;
        auto fields = c.find("fields");
        if (fields == c.end() || !fields->is_object()) continue;
        const std::string atlas = AssetOf(*fields, "atlas");
        const std::string sprite = StringOf(*fields, "sprite_name");
        // The file is the table here, so a sprite used by many nodes of one file is asked once and
        // shown with the first of them. A node called "Icon (1)" does no harm, since the cut is
        // made at the first " (", which comes before the path.
        if (!atlas.empty()) requests.Sprite(atlas.c_str(), sprite, file + " (" + here + ")");
      }
    // An instance naming another sprite of its prefab's root.
    if (auto prefab = node.find("prefab"); prefab != node.end() && prefab->is_string())
      if (auto fields = node.find("fields"); fields != node.end() && fields->is_object())
        if (auto sprite = fields->find("ui::Sprite"); sprite != fields->end() && sprite->is_object()) {
          // An instance may change the sprite and leave the atlas to its prefab, so without an
          // atlas of its own the prefab's root is read for it. If it changes only the atlas, the
          // sprite name is empty and Requests drops it.
          std::string atlas = AssetOf(*sprite, "atlas");
          if (atlas.empty()) atlas = PrefabRootAtlas(prefab->get<std::string>());
          if (!atlas.empty()) requests.Sprite(atlas.c_str(), StringOf(*sprite, "sprite_name"), file + " (" + here + ")");
        }
    for (const char* key : {"children", "objects"})
      if (auto children = node.find(key); children != node.end() && children->is_array())
        for (const Json& child : *children) Node(child, file, here);
  }

  void File(const fs::path& file, const std::string& label) {
    Json doc;
    if (!ReadJson(file, doc) || !doc.is_object()) return;  // the strict check reports unreadable files
    const std::string name = file.filename().string();
    // Fonts keep their sprites in a symbol list, each with its own atlas, and not in nodes, so
    // they are finished here. Symbols without an atlas are passed over.
    if (name.ends_with(".font.json")) {
      if (auto symbols = doc.find("symbols"); symbols != doc.end() && symbols->is_array())
        for (const Json& s : *symbols)
          if (s.is_object() && !StringOf(s, "atlas").empty())
            requests.Sprite(StringOf(s, "atlas").c_str(), StringOf(s, "sprite"),
                            label + " (symbol " + StringOf(s, "sequence") + ")");
      return;
    }
    // Which of the two keys is present decides what is walked, not the file's ending. The empty
    // path makes the reported places start with "/".
    if (auto root = doc.find("root"); root != doc.end()) Node(*root, label, "");
    if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
      for (const Json& object : *objects) Node(object, label, "");
  }
};

}  // namespace

// Cuts in the same way as Requests does when it looks for repeats: "a.cpp (T::V)" gives "a.cpp",
// and an asker without " (" comes back whole.
std::string TableOf(const NameRequest& request) { return request.asker.substr(0, request.asker.find(" (")); }

// A single Requests runs through all the tables, and the order of these calls is the order of the
// lines in the report.
std::vector<NameRequest> CodeNameRequests() {
  Requests r;
  IconTable(r);
  OptionButtons(r);
  ProgressStrip(r);
  Skills(r);
  Portraits(r);
  Relics(r);
  FixedResources(r);
  ParticleSettings(r);
  return r.Take();
}

std::vector<NameRequest> ModelNodeRequests() {
  Requests r;
  for (SeasonType season : kSeasons)
    for (const char* quality : kQualities) {
      // Four seasons by two qualities make eight sets. Sets that share a model under the same path
      // ask for its nodes only once.
      StructureNodes(r, ClientStructuresLoad(season, quality), false);
      const ClientPerimetersLoad walls(season, quality);
      if (!walls.Slots().GatehouseWall.empty())
        for (const char* node : {ModelNodes::WallGatehouseLow, ModelNodes::WallGatehouseHigh})
          r.Node(walls.ModelsPath() + walls.Slots().GatehouseWall, node,
                 "render/scene/ClientPerimeterWalls.cpp (GatehouseWall)", &SelfOrDescendant);
      // A bridge's high point is in the position settings' reference object
      // for the bridge's model.
      std::shared_ptr<engine::Prefab> keep;
      // The request names the bridge's model, but the node is sought in the reference object that
      // fits it, which is why inReference is set. The settings are held for this turn of the loop
      // only.
      if (const auto* paths =
              SettingsOf<ClientPathSetupQuality>(ClientRealm::PathSettingsResourceName(season, quality), keep))
        for (const auto& section : paths->BridgeSections)
          if (section && !section->path().empty())
            r.Node(section->path(), ModelNodes::RefPosHigh, "render/scene/ReferencePositions.cpp (BridgeSections)",
                   &ChildPath, /*inReference=*/true);
    }
  // The ruins are one folder without season or quality, so they are added once, after the loops.
  StructureNodes(r, ClientStructuresLoad(ClientRealm::RuinedModelsFolder), true);
  BannerNodes(r);
  return r.Take();
}

std::vector<NameRequest> ContentNameRequests(const fs::path& content_root) {
  Requests r;
  // The scan always resolves prefab references below resources, also for files that come from the
  // scenes folder.
  ContentScan scan{content_root / "resources", r};
  std::vector<std::pair<fs::path, std::string>> files;
  for (const char* folder : {"resources", "scenes"}) {
    std::error_code ec;
    const fs::path base = content_root / folder;
    if (!fs::is_directory(base, ec)) continue;
    // The error code keeps the walk from throwing. Each increment sets it anew, so an error from a
    // call in the body does not end the loop, while a folder that cannot be opened or advanced
    // does.
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (it->is_regular_file(ec) &&
          (name.ends_with(".prefab.json") || name.ends_with(".scene.json") || name.ends_with(".font.json")))
        files.emplace_back(it->path(), fs::relative(it->path(), content_root, ec).generic_string());
    }
  }
  // Directory order is not specified, so the files are sorted by their path relative to the
  // content root. The same content then gives its report in the same order on each run.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [path, label] : files) scan.File(path, label);
  return r.Take();
}

// The answer follows the order of the requests and is empty when everything was found. Three kinds
// are settled by the function they carry; what is left after those branches is a sprite, sought in
// its atlas.
std::vector<std::string> MissingNames(const std::vector<NameRequest>& requests) {
  std::vector<std::string> missing;
  for (const NameRequest& request : requests) {
    if (request.kind == NameRequest::Kind::ModelNode) {
      // A request that came without a lookup is reported and not passed over, so a forgotten
      // function shows up in the result.
      if (const std::string problem = request.find_node ? ModelNodeProblem(request) : "no lookup"; !problem.empty())
        missing.push_back(request.asker + ": " + problem);
      continue;
    }
    if (request.kind == NameRequest::Kind::Setting) {
      const std::string problem = request.problem ? request.problem(request) : "no check";
      if (!problem.empty())
        missing.push_back(request.asker + ": setting " + request.name + " of " + request.container + " " + problem);
      continue;
    }
    if (request.kind == NameRequest::Kind::Resource) {
      // The presence function is tested before it is called, and a request without one counts as
      // missing.
      if (!request.present || !request.present(request))
        missing.push_back(request.asker + ": resource \"" + request.name + "\" is missing");
      continue;
    }
    auto atlas = engine::Resources::load<engine::ui::Atlas>(request.container);
    if (!atlas) {
      missing.push_back(request.asker + ": sprite \"" + request.name + "\": atlas " + request.container +
                        " does not load");
      continue;
    }
    if (atlas->sprite(request.name)) continue;
    // The lengths are compared first because std::equal reads as many characters of the request as
    // the atlas name has. The casts keep tolower within its valid range for characters above 127.
    // If "RE_icon" is asked and the atlas holds "RE_Icon", the line ends by naming the latter.
    std::string line = request.asker + ": sprite \"" + request.name + "\" is not in atlas " + request.container;
    // A name that differs only in case draws nothing as well, but says why.
    for (const auto& [name, sprite] : atlas->sprites())
      if (name.size() == request.name.size() &&
          std::equal(name.begin(), name.end(), request.name.begin(),
                     [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                 std::tolower(static_cast<unsigned char>(b)); })) {
        line += " (it holds \"" + name + "\", which differs in case)";
        break;
      }
    missing.push_back(std::move(line));
  }
  return missing;
}

}  // namespace ZarizadirEzoder::content_check
