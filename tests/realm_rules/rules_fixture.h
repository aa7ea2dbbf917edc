#pragma once
// Shared pieces of the realm rules tests: a structure and a herd that read
// their component streams, a realm state that also answers the rule queries
// from settable fields, and helpers that feed cell actions through the
// state's own readers.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/StructureViews.h"
#include "realm/model/MasterRecords.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace rules_testing {

using namespace VorudizovEdade;

class TestStructure : public SharedStructure {
 public:
  using SharedStructure::SharedStructure;
  int32_t UpgradeSeconds(int32_t /*tier*/) const override { return 0; }
  void InitialiseStates(VorudizovEdade::RealmState* /*realmState*/, VorudizovEdade::GridCell* /*cell*/,
                        TextReader& reader) override {
    ReadComponentStream(reader);
  }
};

class TestMobile : public SharedMobile {
 public:
  using SharedMobile::SharedMobile;
  void DestroySelf() override {}
  void InitialiseStates(VorudizovEdade::RealmState*, VorudizovEdade::GridCell*, TextReader& reader) override {
    ReadComponentStream(reader);
  }
};

class RulesRealmState : public testing_realm::TestRealmState {
 public:
  using TestRealmState::TestRealmState;

  // The cell's structure and herd as the model sees them, as the client
  // realm state hands them out; a view a test set by hand comes first.
  const StructureStateView* StructureView(const GridCell& cell) const override {
    if (const auto* set = TestRealmState::StructureView(cell)) return set;
    if (!cell.Structure) return nullptr;
    auto& view = m_structureViews[cell.Structure];
    if (!view) view = std::make_unique<SharedStructureView>(*cell.Structure);
    return view.get();
  }
  const MobileStateView* MobileView(const GridCell& cell) const override {
    if (const auto* set = TestRealmState::MobileView(cell)) return set;
    if (!cell.Mobile) return nullptr;
    auto& view = m_mobileViews[cell.Mobile];
    if (!view) view = std::make_unique<SharedMobileView>(*cell.Mobile);
    return view.get();
  }
  void PlaceMaster(const GridCell& cell, ::MasterType master) {
    AssignedMasters.insert_or_assign(master, MakeRecordPtr(std::make_unique<AssignedMasterDetails>(cell, master)));
  }

 private:
  mutable std::map<const SharedStructure*, std::unique_ptr<SharedStructureView>> m_structureViews;
  mutable std::map<const ::SharedMobile*, std::unique_ptr<SharedMobileView>> m_mobileViews;
};

// A realm from a picture whose state is a RulesRealmState.
struct RulesRealm {
  explicit RulesRealm(std::string_view picture) {
    testing_realm::TestRealm built = testing_realm::GridBuilder::FromPicture(picture);
    Regions = std::move(built.Regions);
    Grid = std::move(built.Grid);
    built.State.reset();
    State = std::make_unique<RulesRealmState>(*Grid);
  }
  ~RulesRealm() {
    for (int32_t x = 0; x < Grid->CellCountX; ++x)
      for (int32_t y = 0; y < Grid->CellCountY; ++y) {
        Grid->GetCell(x, y)->Structure = nullptr;
        Grid->GetCell(x, y)->Mobile = nullptr;
      }
  }

  testing_realm::TestGridCell* Cell(int32_t x, int32_t y) const { return Grid->Cell(x, y); }

  // A structure on the cell read from the component stream ("E" appended).
  TestStructure& Build(int32_t x, int32_t y, const std::string& stream = "") {
    auto structure = std::make_unique<TestStructure>(State.get(), Cell(x, y));
    if (!stream.empty()) {
      StringTextReader reader(stream + " E ");
      structure->DeserializeStates(reader);
    }
    Cell(x, y)->Structure = structure.get();
    State->Structures().push_back(structure.get());
    Structures.push_back(std::move(structure));
    return *Structures.back();
  }

  TestMobile& Herd(int32_t x, int32_t y, MobileType type, GrazerType grazer, int32_t size, int32_t max) {
    auto mobile = std::make_unique<TestMobile>(State.get(), Cell(x, y), type);
    StringTextReader reader("F -1 -1 P " + std::string(engine::EnumNames<GrazerType>::name(grazer)) + " " +
                            std::to_string(size) + " " + std::to_string(max) + " E ");
    mobile->Initialise(reader);
    Cell(x, y)->Mobile = mobile.get();
    Mobiles.push_back(std::move(mobile));
    return *Mobiles.back();
  }

  // One chain per line: an action of the type on the target with an optional
  // source, half of a 100 s timer left.
  static std::string Line(CellActionType type, const GridCell* target, const GridCell* source = nullptr,
                          bool rushed = false) {
    return std::to_string(static_cast<int>(type)) + " 1 0 " + std::to_string(target->X) + " " +
           std::to_string(target->Y) + " " + std::to_string(source ? source->X : -1) + " " +
           std::to_string(source ? source->Y : -1) + (rushed ? " 1" : " 0") + " 0 0 0 0.5 100 0 0 0 \n";
  }
  void Exclusive(const std::vector<std::string>& lines) {
    std::string text = std::to_string(lines.size()) + "\n";
    for (const auto& line : lines) text += line;
    StringTextReader reader(text);
    State->InitialiseExclusiveCellActions(reader, false);
  }
  void Passive(const GridCell* cell, const std::vector<std::string>& lines) {
    (void)cell;
    std::string text = "1\n" + std::to_string(lines.size()) + "\n";
    for (const auto& line : lines) text += line;
    StringTextReader reader(text);
    State->InitialiseNonExclusiveCellActions(reader, false);
  }

  std::unique_ptr<testing_realm::TestRegionGrid> Regions;
  std::unique_ptr<testing_realm::TestHexGrid> Grid;
  std::unique_ptr<RulesRealmState> State;
  std::vector<std::unique_ptr<TestStructure>> Structures;
  std::vector<std::unique_ptr<TestMobile>> Mobiles;
};

}  // namespace rules_testing
