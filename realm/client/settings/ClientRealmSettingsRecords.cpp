// Registration of the realm scene's settings components, and their few
// operations.
#include <algorithm>
#include <string>

#include "engine/core/registry.h"
#include "realm/client/settings/CameraInfo.h"
#include "realm/client/settings/ClientCreaturesSetup.h"
#include "realm/client/settings/ClientParticleSetup.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/client/settings/ClientReferenceSetups.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "realm/client/settings/ClientTerrainSetup.h"
#include "shell/ClientServices.h"

namespace ZarizadirEzoder {

// Each registration ties a class to the text name it is known by and to its base class. The text
// repeats the class name exactly, so renaming a class also means deciding what happens to its
// registered name.
ENGINE_COMPONENT(ClientRealmSetup, "ClientRealmSetup", engine::Component);
ENGINE_COMPONENT(ClientRealmUISetup, "ClientRealmUISetup", engine::Component);
ENGINE_COMPONENT(ClientTerrainSetup, "ClientTerrainSetup", engine::Component);
ENGINE_COMPONENT(ClientParticleSetup, "ClientParticleSetup", engine::Component);
ENGINE_COMPONENT(ClientFireSetup, "ClientFireSetup", engine::Component);
ENGINE_COMPONENT(ClientCameraSetup, "ClientCameraSetup", engine::Component);
ENGINE_COMPONENT(ClientCloudSetup, "ClientCloudSetup", engine::Component);
ENGINE_COMPONENT(ClientCloudShadowSetup, "ClientCloudShadowSetup", engine::Component);
ENGINE_COMPONENT(CameraInfo, "CameraInfo", engine::Component);
ENGINE_COMPONENT(ClientBoatsSetup, "ClientBoatsSetup", engine::Component);
ENGINE_COMPONENT(ClientVikingsBoatsSetup, "ClientVikingsBoatsSetup", engine::Component);
ENGINE_COMPONENT(ClientCelebrationSetup, "ClientCelebrationSetup", engine::Component);
ENGINE_COMPONENT(ClientGrassSetup, "ClientGrassSetup", engine::Component);
ENGINE_COMPONENT(ClientNaturalFoodSetup, "ClientNaturalFoodSetup", engine::Component);
ENGINE_COMPONENT(ClientWindSetup, "ClientWindSetup", engine::Component);
ENGINE_COMPONENT(ClientProgressBarSetup, "ClientProgressBarSetup", engine::Component);
ENGINE_COMPONENT(ClientCellLevelColorsSetup, "ClientCellLevelColorsSetup", engine::Component);
ENGINE_COMPONENT(ClientBurningSetup, "ClientBurningSetup", engine::Component);
ENGINE_COMPONENT(ClientPathSetup, "ClientPathSetup", engine::Component);
ENGINE_COMPONENT(ClientPositionSetup, "ClientPositionSetup", engine::Component);
ENGINE_COMPONENT(ClientWaterfallParticlesSetup, "ClientWaterfallParticlesSetup", engine::Component);
ENGINE_COMPONENT(ClientMasterBannerSetup, "ClientMasterBannerSetup", engine::Component);
ENGINE_COMPONENT(CreatureModels, "CreatureModels", engine::Component);
ENGINE_COMPONENT(ClientCreaturesSetup, "ClientCreaturesSetup", engine::Component);
ENGINE_COMPONENT(ClientCreaturesMiscSetup, "ClientCreaturesMiscSetup", engine::Component);

// ---- terrain ---------------------------------------------------------------------------

ClientTerrainSetup::ClientTerrainSetup(const ClientTerrainSetup& other) : engine::Component() {
  // The engine::Component base is default-constructed rather than copied, so the new setup takes
  // over only what copy_fields transfers.
  engine::copy_fields(other, *this);
}

ClientTerrainSetup& ClientTerrainSetup::operator=(const ClientTerrainSetup& other) {
  // Assigning a setup to itself skips the copy. As in the copy constructor, the base's own copy
  // operation is not called.
  if (this != &other) engine::copy_fields(other, *this);
  return *this;
}

// ---- interface settings ---------------------------------------------------------

const float* HexSelectorHeights::Find(std::string_view name) const {
// Expands to one comparison per listed field, tried in list order, so looking up Crop returns the
// address of the Crop member. Matching is exact and case-sensitive, and the pointer is good only
// as long as this record exists.
#define ZARIZADIR_HEX_SELECTOR_FIND_(field) \
  if (name == #field) return &field;
  ZARIZADIR_HEX_SELECTOR_HEIGHT_FIELDS(ZARIZADIR_HEX_SELECTOR_FIND_)
#undef ZARIZADIR_HEX_SELECTOR_FIND_
  return nullptr;
}

float ClientRealmUISetup::HexSelectionHeight(GridCellType type) const {
  // Inside the class, HexSelectorHeights means the member, not the type. The enumerator's name is
  // the lookup key, so renaming a cell type or its field alone would silently send that type to
  // the Grass fallback.
  const float* height = HexSelectorHeights.Find(engine::EnumNames<GridCellType>::name(type));
  // Only a missing field falls back; a field that exists but holds 0 is returned as 0.
  return height ? *height : HexSelectorHeights.Grass;
}

// ---- reference positions -----------------------------------------------------------

bool ClientPositionSetup::SortName(const engine::SceneObject* a, const engine::SceneObject* b) {
  // Plain text order, so a marker ending in 10 sorts before one ending in 2. Both pointers must be
  // non-null.
  return a->name() < b->name();
}

void ClientPositionSetup::Initialise() {
  // A reference that is gone is passed on as null and gets an empty entry. Nothing clears
  // PositionPath first, so a second run would append another full set after the first.
  for (const auto& reference : PositionRef) Initialise(reference.get());
}

void ClientPositionSetup::Initialise(engine::SceneObject* referenceObject) {
  MarkerGroups groups;
  if (referenceObject) {
    const engine::Transform& transform = referenceObject->transform();
    for (int i = 0; i < transform.child_count(); ++i) {
      engine::Transform* group = transform.get_child(i);
      std::vector<engine::SceneObject*> markers;
      for (int j = 0; j < group->child_count(); ++j) markers.push_back(group->get_child(j)->scene_object());
      // The stable sort leaves markers with equal names in their child order, so the same
      // hierarchy gives the same list each time.
      std::stable_sort(markers.begin(), markers.end(), SortName);
      std::vector<engine::Handle<engine::SceneObject>> handles(markers.begin(), markers.end());
      // Replacing a group of the same name swaps its markers but keeps its first place in the
      // ordered map. A group without children is stored with an empty list.
      groups.insert_or_assign(group->scene_object()->name(), std::move(handles));
    }
  }
  // A reference that is gone keeps its slot, so the entries stay aligned
  // with PositionRef.
  PositionPath.push_back(std::move(groups));
}

int32_t ClientPositionSetup::GetIndexRef(std::string_view name) const {
  for (size_t i = 0; i < PositionRef.size(); ++i) {
    const engine::SceneObject* reference = PositionRef[i].get();
    // Skipped without renumbering, so the returned index still fits both PositionRef and
    // PositionPath.
    if (!reference) continue;
    std::string part = reference->name();
    // Tower_ref is cut down to Tower, which would then match a model called Big_Tower_01.
    for (size_t at = part.find("_ref"); at != std::string::npos; at = part.find("_ref", at))
      part.erase(at, 4);
    // The first hit wins: if references for Tower and TowerBase both fit, their order in the list
    // decides, not the longer match.
    if (name.find(part) != std::string_view::npos) return static_cast<int32_t>(i);
  }
  return -1;
}

// ---- creature models ------------------------------------------------------------------

void CreatureModels::InitMaps() {
  // Starting from empty maps lets a repeated call rebuild the lookups after the lists have
  // changed.
  ModelsMap.emplace();
  for (size_t i = 0; i < Models.size(); ++i) {
    Model& model = Models[i];
    model.AnimationsMap.emplace();
    for (size_t a = 0; a < model.Animations.size(); ++a)
      model.AnimationsMap->insert_or_assign(model.Animations[a].Name, a);
    // Stores positions, and a later duplicate wins: models named A, B, A give A at 2 and B at 1.
    // Reordering Models leaves these positions stale until InitMaps runs again.
    ModelsMap->insert_or_assign(model.Name, i);
  }
}

// Drops only the lookups; the models and animations stay, but both finders return null until
// InitMaps runs again.
void CreatureModels::ReleaseMaps() {
  ModelsMap.reset();
  for (Model& model : Models) model.AnimationsMap.reset();
}

// Null means either an unknown name or maps that are not built. The result points into Models, so
// changing that vector can invalidate it.
const CreatureModels::Model* CreatureModels::FindModel(std::string_view name) const {
  if (!ModelsMap) return nullptr;
  auto it = ModelsMap->find(std::string(name));
  return it == ModelsMap->end() ? nullptr : &Models[it->second];
}

const CreatureModels::Animation* CreatureModels::Model::FindAnimation(std::string_view name) const {
  if (!AnimationsMap) return nullptr;
  auto it = AnimationsMap->find(std::string(name));
  return it == AnimationsMap->end() ? nullptr : &Animations[it->second];
}

void ClientVikingsBoatsSetup::ActualizeColors(const std::vector<int32_t>& crestAttributes) {
  // The sail material is cloned once, on the first call that finds a template, so recolouring
  // never alters the template. Later calls recolour the same clone, and whoever shares it sees the
  // new colours.
  if (!MaterialSail && VikingMaterialSail) MaterialSail = std::make_shared<engine::Material>(*VikingMaterialSail);
  // With neither a clone nor a template there is nothing to colour, and the crest service is not
  // touched.
  if (!MaterialSail) return;
  ICrestCompositor& crests = *ClientServices::Get().Crests;
  MaterialSail->set_color("_ColorPrimary", crests.PrimaryColour(crestAttributes));
  MaterialSail->set_color("_ColorSecondary", crests.SecondaryColour(crestAttributes));
}

}  // namespace ZarizadirEzoder
