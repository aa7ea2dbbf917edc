// The pickups section of the state stream is server text. A malformed
// section may only end in a FormatError; what is read names only cells of
// the grid, packages of a resource (the treasure flag allowed) with unit
// counts that can size their icons.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/FormatError.h"
#include "base/TextReader.h"
#include "fuzz/FuzzPrologue.h"
#include "realm/model/HexGrid.h"
#include "realm/model/PickupsSection.h"
#include "realm/model/StreamWords.h"
#include "tests/support/grid_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Prologue(data, size));
  static testing_realm::TestRealm realm = testing_realm::GridBuilder::Blank(8, 6);
  VorudizovEdade::PickupsSection section;
  try {
    StringTextReader reader(text);
    section = VorudizovEdade::PickupsSection::Deserialize(reader, *realm.Grid);
  } catch (const FormatError&) {
    return 0;
  }
  for (const auto& entry : section.Entries) {
    if (!entry.Cell || realm.Grid->GetCell(entry.Cell->X, entry.Cell->Y) != entry.Cell) std::abort();
    for (const auto& package : entry.Packages) {
      const int32_t resource = static_cast<int32_t>(package.Type) & ~static_cast<int32_t>(ResourceType::Treasure);
      if (package.Type == ResourceType::None || resource < 0 || resource > static_cast<int32_t>(ResourceType::None))
        std::abort();
      if (package.UnitCount < 0 || package.UnitCount > VorudizovEdade::StreamWords::MaxCount) std::abort();
      (void)package.Visible();
      (void)package.UnitScale();
    }
  }
  return 0;
}
