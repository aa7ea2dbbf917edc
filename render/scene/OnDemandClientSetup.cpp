#include "render/scene/OnDemandClientSetup.h"

#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/required_resource.h"
#include "engine/core/resources.h"

namespace ZarizadirEzoder {

namespace {

using Names = std::vector<std::string>;

constexpr const char* kCataloguePath = "Realm/OnDemandClientSettings";

// The wall records: winter has walls of its own, the other seasons share theirs.
struct PerimeterRecords {
  OnDemandClientPerimetersSetupSlots OtherHQ, WinterHQ, OtherLQ, WinterLQ;

  template <class V>
  void visit(V& v) {
    v("OtherHQ", OtherHQ);
    v("WinterHQ", WinterHQ);
    v("OtherLQ", OtherLQ);
    v("WinterLQ", WinterLQ);
  }
};

// One record per season and quality, and the ruins'.
template <class Slots>
struct SeasonRecords {
  Slots SummerHQ, AutumnHQ, WinterHQ, SpringHQ, SummerLQ, AutumnLQ, WinterLQ, SpringLQ, Ruined;

  template <class V>
  void visit(V& v) {
    v("SummerHQ", SummerHQ);
    v("AutumnHQ", AutumnHQ);
    v("WinterHQ", WinterHQ);
    v("SpringHQ", SpringHQ);
    v("SummerLQ", SummerLQ);
    v("AutumnLQ", AutumnLQ);
    v("WinterLQ", WinterLQ);
    v("SpringLQ", SpringLQ);
    v("Ruined", Ruined);
  }

  // "HQ" is high quality; anything else counts as low quality. A season
  // without records of its own (none) uses summer's.
  const Slots& For(SeasonType season, const std::string& quality) const {
    const bool high = quality == "HQ";
    switch (season) {
      case SeasonType::Autumn: return high ? AutumnHQ : AutumnLQ;
      case SeasonType::Winter: return high ? WinterHQ : WinterLQ;
      case SeasonType::Spring: return high ? SpringHQ : SpringLQ;
      default: return high ? SummerHQ : SummerLQ;
    }
  }
};

struct CatalogueRecords {
  PerimeterRecords Perimeters;
  SeasonRecords<OnDemandClientStructuresSetupSlots> Structures;
  SeasonRecords<OnDemandClientTownSetupSlots> Town;
};

// The settings component the catalogue asset's root carries.
class OnDemandClientSetup : public engine::Component {
 public:
  CatalogueRecords Records;

  template <class V>
  void visit(V& v) {
    v("Perimeters", Records.Perimeters);
    v("Structures", Records.Structures);
    v("Town", Records.Town);
  }
};
ENGINE_COMPONENT(OnDemandClientSetup, "OnDemandClientSetup", engine::Component);

const OnDemandClientSetup* CatalogueOf(const engine::Prefab* prefab) {
  return prefab ? prefab->get_component<OnDemandClientSetup>() : nullptr;
}

bool CatalogueLoads(std::string_view path) {
  return CatalogueOf(engine::Resources::load<engine::Prefab>(path).get()) != nullptr;
}

// The content check fails on content without the catalogue.
const engine::RequiredResource kCatalogue{kCataloguePath, "the on-demand model catalogue", &CatalogueLoads};

// The records of the loaded content's catalogue. They are copied out of the
// asset when it is first asked for and again whenever the resources hand
// out another catalogue asset (new content, or the old one unloaded and read
// again); without a catalogue every record is empty, so no on-demand model
// is drawn. The asset itself is not kept alive here.
const CatalogueRecords& Current() {
  static CatalogueRecords records;
  static std::weak_ptr<engine::Prefab> source;  // the asset the records came from
  static bool read = false, found = false;
  engine::AssetRef<engine::Prefab> prefab =
      engine::Resources::initialized() ? engine::Resources::load<engine::Prefab>(kCataloguePath) : nullptr;
  const OnDemandClientSetup* setup = CatalogueOf(prefab.get());
  // Still the same: the same asset, or still none.
  if (read && (setup ? found && prefab == source.lock() : !found)) return records;
  if (setup) {
    records = setup->Records;
  } else {
    records = CatalogueRecords{};
    engine::log::error("OnDemandClientSetup: the content has no on-demand model catalogue \"{}\"", kCataloguePath);
  }
  source = setup ? prefab : nullptr;
  read = true;
  found = setup != nullptr;
  return records;
}

void AddNames(Names& out, const std::string& name) {
  if (!name.empty()) out.push_back(name);
}
void AddNames(Names& out, const Names& names) {
  for (const std::string& name : names) AddNames(out, name);
}

}  // namespace

// ---- records ---------------------------------------------------------------------------

std::vector<std::string> OnDemandClientPerimetersSetupSlots::AllNames() const {
  Names out;
  for (const Names* names : {&SlopeVariationsE, &InnerWallVariationsE, &OuterWallVariationsE,
                             &BarricadeVariationsE, &BarricadeJoins})
    AddNames(out, *names);
  for (const std::string* name : {&SlopeJoinTier1NW, &SlopeJoinTier1NWInverted, &InnerWallJoinTier1NW,
                                  &OuterWallJoinTier1NW, &GatehouseWall, &SlopeWallBridge})
    AddNames(out, *name);
  return out;
}

std::vector<std::string> OnDemandClientStructuresSetupSlots::AllNames() const {
  Names out;
  auto copy = *this;
  copy.ForEachSlot([&out](std::string_view, const auto& field) { AddNames(out, field); });
  return out;
}

std::vector<std::string> OnDemandClientTownSetupSlots::AllNames() const {
  Names out;
  auto copy = *this;
  copy.ForEachSlot([&out](std::string_view, const std::string& name) { AddNames(out, name); });
  return out;
}

const OnDemandClientPerimetersSetupSlots& OnDemandClientPerimetersSetup::OtherHQ() {
  return Current().Perimeters.OtherHQ;
}
const OnDemandClientPerimetersSetupSlots& OnDemandClientPerimetersSetup::WinterHQ() {
  return Current().Perimeters.WinterHQ;
}
const OnDemandClientPerimetersSetupSlots& OnDemandClientPerimetersSetup::OtherLQ() {
  return Current().Perimeters.OtherLQ;
}
const OnDemandClientPerimetersSetupSlots& OnDemandClientPerimetersSetup::WinterLQ() {
  return Current().Perimeters.WinterLQ;
}

#define ON_DEMAND_RECORD_(cls, type, group, name) \
  const type& cls::name() { return Current().group.name; }
#define ON_DEMAND_RECORDS_(cls, type, group)            \
  ON_DEMAND_RECORD_(cls, type, group, AutumnHQ)         \
  ON_DEMAND_RECORD_(cls, type, group, SpringHQ)         \
  ON_DEMAND_RECORD_(cls, type, group, SummerHQ)         \
  ON_DEMAND_RECORD_(cls, type, group, WinterHQ)         \
  ON_DEMAND_RECORD_(cls, type, group, AutumnLQ)         \
  ON_DEMAND_RECORD_(cls, type, group, SpringLQ)         \
  ON_DEMAND_RECORD_(cls, type, group, SummerLQ)         \
  ON_DEMAND_RECORD_(cls, type, group, WinterLQ)         \
  ON_DEMAND_RECORD_(cls, type, group, Ruined)
ON_DEMAND_RECORDS_(OnDemandClientStructuresSetup, OnDemandClientStructuresSetupSlots, Structures)
ON_DEMAND_RECORDS_(OnDemandClientTownSetup, OnDemandClientTownSetupSlots, Town)
#undef ON_DEMAND_RECORDS_
#undef ON_DEMAND_RECORD_

const OnDemandClientStructuresSetupSlots& OnDemandClientStructuresSetup::For(SeasonType season,
                                                                             const std::string& quality) {
  return Current().Structures.For(season, quality);
}

const OnDemandClientTownSetupSlots& OnDemandClientTownSetup::For(SeasonType season, const std::string& quality) {
  return Current().Town.For(season, quality);
}

}  // namespace ZarizadirEzoder
