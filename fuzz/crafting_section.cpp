// The crafting section of the state stream is server text. A malformed
// section may only end in a FormatError; whatever was read must write back
// as text that reads to the same items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzPrologue.h"
#include "realm/rules/CraftingRules.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"
#include "tests/support/test_crafting_manager.h"

namespace {

using namespace VorudizovEdade;

using FuzzCraftingManager = testing_realm::TestCraftingManager;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  // Blacksmiths on the even columns, so items are both kept and dropped.
  static testing_realm::TestRealm realm = [] {
    testing_realm::TestRealm built = testing_realm::GridBuilder::Blank(8, 6);
    for (int32_t x = 0; x < 8; x += 2)
      for (int32_t y = 0; y < 6; ++y) built.Cell(x, y)->CellType = GridCellType::Blacksmith;
    return built;
  }();
  FuzzCraftingManager manager(realm.State.get());
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    StringTextReader reader(text);
    manager.DeserializeCraftingManager(realm.State.get(), reader);
  } catch (const FormatError&) {
    return 0;
  }
  for (const auto& [cell, item] : manager.ActiveCraftingItems) {
    if (!cell->IsBlacksmith()) std::abort();
    (void)item.IsCompleted();
    (void)manager.IsCellCurrentlyCrafting(cell);
  }
  const std::string written = manager.SerializeCraftingManager();
  FuzzCraftingManager again(realm.State.get());
  StringTextReader reader(written);
  again.DeserializeCraftingManager(realm.State.get(), reader);
  if (again.SerializeCraftingManager() != written) std::abort();
  return 0;
}
