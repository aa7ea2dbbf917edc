// The structure, herd and prey readers of the cell lines take whatever the
// server sends. The first byte picks the reader, the rest is its text; a
// malformed text may only end in a FormatError, and whatever was read must
// be writable and read back to the same words, and the rules must answer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzPrologue.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;

// Gives SharedStructure the overrides the harness needs: InitialiseStates goes straight to
// ReadComponentStream and ignores the realm state and cell it is handed, and upgrades take no
// time.
class FuzzStructure : public SharedStructure {
 public:
  using SharedStructure::SharedStructure;
  int32_t UpgradeSeconds(int32_t) const override { return 0; }
  void InitialiseStates(VorudizovEdade::RealmState*, VorudizovEdade::GridCell*, TextReader& reader) override {
    ReadComponentStream(reader);
  }
};

class FuzzMobile : public SharedMobile {
 public:
  using SharedMobile::SharedMobile;
  // ReadMobile keeps the mobile on its stack, so there is nothing to free here.
  void DestroySelf() override {}
  void InitialiseStates(VorudizovEdade::RealmState*, VorudizovEdade::GridCell*, TextReader& reader) override {
    ReadComponentStream(reader);
  }
};

class FuzzPrey : public SharedHuntingPrey {
 public:
  using SharedHuntingPrey::SharedHuntingPrey;
  int32_t HuntingSeconds() const override { return 0; }
  int32_t MaxHuntingValue() const override { return 0; }
  int32_t MinHuntingValue() const override { return 0; }
};

// A read-back mismatch is a fault of the writer or the reader.
[[noreturn]] void Fail(const char* what, const std::string& written) {
  std::fprintf(stderr, "%s: read-back mismatch, wrote [%s]\n", what, written.c_str());
  // An abort, unlike an exception, cannot be caught by a handler and taken for a rejected text.
  std::abort();
}

// The CellWork rules are given only the cell, so cell->Structure must already point to this
// structure when this is called.
void Exercise(FuzzStructure& structure) {
  GridCell& cell = *structure.GridCell;
  (void)structure.Active();
  (void)structure.CanProduce();
  (void)structure.CanPropagate();
  (void)structure.AvailableCollectionCount();
  (void)structure.GetPropagationCellsAndDistances(false);
  (void)structure.FindDigsiteCells();
  for (auto capability : {StructureCapability::Harvest, StructureCapability::RushedFell, StructureCapability::ModifyWalls,
                          StructureCapability::ConnectPath}) {
    (void)structure.CapabilityActionCells(capability);
  }
  int32_t connections = 0;
  (void)structure.TavernProductionGoldChancePercent(2, connections);
  (void)CellWork::IsFullyStaffed(cell);
  (void)CellWork::CanAssignWorker(cell);
  (void)CellWork::CollectionRange(cell);
  (void)CellWork::ProductionProgress(cell);
  (void)CellWork::IsIdle(cell);
  ResourceType resource;
  (void)CellWork::GetSpeedupCost(cell, resource);
  (void)CellWork::ShowWorkersWarning(cell);
}

// Links a structure to the shared cell, reads the text into it and queries it, then checks that
// writing is stable: what the first structure writes is read into a second, whose own output must
// be identical. The two writings are compared with each other, not with the input, so even a
// rejected text is checked through whatever it left behind.
void ReadStructure(const std::string& text, testing_realm::TestRealm& realm, GridCellType type) {
  GridCell* cell = realm.Cell(3, 3);
  cell->CellType = type;
  FuzzStructure structure(realm.State.get(), cell);
  cell->Structure = &structure;
  try {
    StringTextReader reader(text);
    structure.DeserializeStates(reader);
  } catch (const FormatError&) {
  }
  Exercise(structure);
  const std::string written = structure.SerializeComponentStream(false);
  FuzzStructure again(realm.State.get(), cell);
  StringTextReader reader(written);
  // Not inside a try: a FormatError on text the writer itself produced is a failure, not a
  // rejected input.
  again.DeserializeStates(reader);
  if (again.SerializeComponentStream(false) != written) Fail("structure components", written);
  // The grid outlives this call and the structure does not, so the pointer is cleared before the
  // structure goes out of scope.
  cell->Structure = nullptr;
}

void ReadMobile(const std::string& text, testing_realm::TestRealm& realm) {
  GridCell* cell = realm.Cell(3, 3);
  FuzzMobile mobile(realm.State.get(), cell, MobileType::Sheep);
  cell->Mobile = &mobile;
  try {
    StringTextReader reader(text);
    mobile.Initialise(reader);
  } catch (const FormatError&) {
  }
  ResourceType resource;
  (void)mobile.GetSpeedupCost(resource);
  (void)mobile.CanBeProcessed(GrazerActionType::Shear);
  (void)SharedMobile::ValidPastureCells(GrazerType::Cattle, cell, cell->NeighboursList());
  // Without a grazer state there is nothing to write back. Otherwise the same check as for
  // structures applies: write, read into a new object, write again and compare.
  if (mobile.Grazer()) {
    const std::string written = mobile.Grazer()->Serialize(false);
    GrazerState again;
    StringTextReader reader(written);
    again.Initialise(realm.State.get(), &reader, nullptr);
    if (again.Serialize(false) != written) Fail("grazer", written);
  }
  // Cleared for the same reason as the structure pointer: the mobile dies with this call, the cell
  // does not.
  cell->Mobile = nullptr;
}

void ReadPrey(const std::string& text, testing_realm::TestRealm& realm) {
  try {
    StringTextReader reader(text);
    // The constructor does the reading, so a malformed text leaves no prey to query, and the
    // queries have to sit inside the try with it.
    FuzzPrey prey(reader, realm.State.get());
    (void)prey.GetActiveLocations();
    (void)prey.BuildingsTrackingRadius(realm.Cell(3, 3));
  } catch (const FormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  if (size == 0) return 0;
  static testing_realm::TestRealm realm = testing_realm::GridBuilder::Blank(8, 8);
  realm.State = std::make_unique<testing_realm::TestRealmState>(*realm.Grid);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The index below is taken modulo 8, the length of this table, so the two must change together.
  static constexpr GridCellType kTypes[] = {GridCellType::Farm,    GridCellType::Quarry,  GridCellType::Tavern,
                                            GridCellType::Base,    GridCellType::Harbour, GridCellType::Digsite,
                                            GridCellType::SheepFarm, GridCellType::Bridge};
  const uint8_t selector = data[0];
  // The remainder by 3 picks the reader, and for structures the quotient picks the type. '0' is
  // 48: 48 % 3 = 0 and 16 % 8 = 0 give a Farm. '3' is 51: 17 % 8 = 1 gives a Quarry. '1' leads to
  // the mobile reader and '2' to the prey reader.
  switch (selector % 3) {
    case 0:
      ReadStructure(text, realm, kTypes[(selector / 3) % 8]);
      break;
    case 1:
      ReadMobile(text, realm);
      break;
    default:
      ReadPrey(text, realm);
      break;
  }
  return 0;
}
