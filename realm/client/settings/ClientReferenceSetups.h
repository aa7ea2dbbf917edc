#pragma once
// Settings components that hold reference objects mirroring the marker
// layout of particular models (reference positions, waterfall particles,
// master banners), and the road piece settings. Loaded once per run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace ZarizadirEzoder {

// One road piece shape: the model name it stands for and its variants.
struct PathSection {
  std::string Name;
  std::vector<engine::AssetRef<engine::Prefab>> Moldexs;

  template <class V>
  void visit(V& v) {
    v("Name", Name);
    v("Moldexs", Moldexs);
  }
};

class ClientPathSetup : public engine::Component {
 public:
  static constexpr size_t PathSectionCount = 14;

  std::vector<PathSection> ConnectedPathSections = std::vector<PathSection>(PathSectionCount);
  std::vector<PathSection> DisconnectedPathSections = std::vector<PathSection>(PathSectionCount);

  template <class V>
  void visit(V& v) {
    v("ConnectedPathSections", ConnectedPathSections);
    v("DisconnectedPathSections", DisconnectedPathSections);
  }
};

class ClientPositionSetup : public engine::Component {
 public:
  // Marker group name -> the group's marker nodes, sorted by name.
  using MarkerGroups = tsl::ordered_map<std::string, std::vector<engine::Handle<engine::SceneObject>>>;

  // Reference objects, named "<model part>_ref".
  std::vector<engine::Handle<engine::SceneObject>> PositionRef;
  // One entry per reference object, in the same order; built by Initialise.
  std::vector<MarkerGroups> PositionPath;

  // Builds PositionPath from every reference object in order.
  void Initialise();
  // Appends the object's marker groups: each direct child is a group (a
  // later child of the same name replaces an earlier one) holding the
  // child's own children sorted by name.
  void Initialise(engine::SceneObject* referenceObject);
  // The first reference whose name without "_ref" is contained in `name`; -1 when none.
  int32_t GetIndexRef(std::string_view name) const;
  static bool SortName(const engine::SceneObject* a, const engine::SceneObject* b);

  template <class V>
  void visit(V& v) {
    v("PositionRef", PositionRef);
  }
};

class ClientWaterfallParticlesSetup : public engine::Component {
 public:
  engine::AssetRef<engine::Prefab> WaterfallParticle;
  // Reference objects named "RE_particle", one separator character and a key.
  std::vector<engine::Handle<engine::SceneObject>> WaterfallParticlesRef;

  template <class V>
  void visit(V& v) {
    v("WaterfallParticle", WaterfallParticle);
    v("WaterfallParticlesRef", WaterfallParticlesRef);
  }
};

class ClientMasterBannerSetup : public engine::Component {
 public:
  engine::AssetRef<engine::Prefab> MasterBanner;
  // Reference objects named after the banner template, one separator character and a key.
  std::vector<engine::Handle<engine::SceneObject>> MasterBannersRef;

  template <class V>
  void visit(V& v) {
    v("MasterBanner", MasterBanner);
    v("MasterBannersRef", MasterBannersRef);
  }
};

}  // namespace ZarizadirEzoder
