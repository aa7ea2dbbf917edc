/*
 * Turns a text picture, or a plain width and height, into a realm ready for a test. A picture is
 * parsed into rows of cell plans first, so a bad token or ragged row throws before any realm
 * object is built. Make then creates regions, grid and state in that order, copies the plans into
 * the cells and computes the locks. A blank realm skips the parsing and sends default plans
 * through the same path.
 */
#include "tests/support/grid_builder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_realm {

namespace {

struct CellPlan {
  ::GridCellType Type = ::GridCellType::Grass;
  // Unset means that the token had no digits, and Make then uses the default level; a written 0,
  // as in "g0", stays 0.
  std::optional<int32_t> Level;
  int32_t Water = 0;
};

// Codes are case-sensitive: "s" is Sea but "S" is Sand. The transparent std::less<> lets find take
// a string_view without building a string.
const std::map<std::string, ::GridCellType, std::less<>>& ShortCodes() {
  using T = ::GridCellType;
  static const std::map<std::string, T, std::less<>> codes = {
      {".", T::Grass},     {"g", T::Grass},       {"s", T::Sea},       {"b", T::Barren},  {"r", T::Riverbed},
      {"S", T::Sand},      {"p", T::PineForest},  {"d", T::DecidForest}, {"c", T::Crop},  {"B", T::Base},
      {"F", T::Farm},      {"W", T::WoodCutter},  {"Q", T::Quarry},    {"T", T::Tavern},  {"C", T::Church},
      {"M", T::Market},    {"H", T::Houses},      {"P", T::Path},      {"w", T::TownWall}, {"D", T::Dam},
      {"R", T::Bridge},    {"h", T::Harbour},     {"x", T::Clearing}};
  return codes;
}

// The whole of digits must be one number: "F~" (nothing after the tilde), "F~3x" and a value too
// large for int32_t all throw. The full token is passed along for the message.
int32_t ParseNumber(std::string_view digits, std::string_view token) {
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size())
    throw std::invalid_argument("grid picture: bad number in '" + std::string(token) + "'");
  return value;
}

// Peels the token from its right end. "Farm1~2" gives water 2 and leaves "Farm1", then level 1,
// then the name "Farm".
CellPlan ParseToken(std::string_view token) {
  CellPlan plan;
  std::string_view rest = token;
  size_t tilde = rest.find('~');
  if (tilde != std::string_view::npos) {
    plan.Water = ParseNumber(rest.substr(tilde + 1), token);
    rest = rest.substr(0, tilde);
  }
  size_t digits = rest.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(rest[digits - 1]))) --digits;
  if (digits < rest.size()) plan.Level = ParseNumber(rest.substr(digits), token);
  std::string_view code = rest.substr(0, digits);
  auto it = ShortCodes().find(code);
  if (it != ShortCodes().end()) {
    plan.Type = it->second;
  } else if (auto named = engine::EnumNames<::GridCellType>::parse(code, {.accept_numbers = false})) {
    plan.Type = *named;
  } else {
    throw std::invalid_argument("grid picture: unknown cell '" + std::string(token) + "'");
  }
  return plan;
}

TestRealm Make(const std::vector<std::vector<CellPlan>>& rows, int32_t width, const GridOptions& options) {
  int32_t height = static_cast<int32_t>(rows.size());
  int32_t regionX = options.RegionCellCountX > 0 ? options.RegionCellCountX : std::max(width, 1);
  int32_t regionY = options.RegionCellCountY > 0 ? options.RegionCellCountY : std::max(height, 1);
  // Rounded up so that a partial region still covers the last cells: width 7 with 3 cells per
  // region gives (7 + 2) / 3 = 3 regions.
  int32_t countX = (width + regionX - 1) / regionX;
  int32_t countY = (height + regionY - 1) / regionY;

  TestRealm realm;
  realm.Regions = std::make_unique<TestRegionGrid>(regionX, regionY, std::max(countX, 1), std::max(countY, 1));
  if (options.OpenAllRegions) realm.Regions->InitialiseDefaultValues();
  realm.Grid = std::make_unique<TestHexGrid>(width, height, *realm.Regions);
  realm.State = std::make_unique<TestRealmState>(*realm.Grid);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const CellPlan& plan = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      TestGridCell* cell = realm.Cell(x, y);
      cell->CellType = plan.Type;
      cell->SetLevel(plan.Level.value_or(options.DefaultLevel));
      cell->SetWaterCount(plan.Water);
    }
  }
  // Locks are computed once every cell has its type, level and water; the dirty marks are cleared
  // last.
  realm.Grid->UpdateCellLocks();
  realm.Grid->ClearDirty();
  return realm;
}

}  // namespace

TestRealm GridBuilder::FromPicture(std::string_view picture, const GridOptions& options) {
  std::vector<std::vector<CellPlan>> rows;
  std::istringstream lines{std::string(picture)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<CellPlan> row;
    std::string token;
    while (words >> token) row.push_back(ParseToken(token));
    // Blank lines don't count as rows, so the newline that opens a raw string doesn't shift y.
    if (row.empty()) continue;
    if (!rows.empty() && row.size() != rows.front().size())
      throw std::invalid_argument("grid picture: rows of different widths");
    rows.push_back(std::move(row));
  }
  int32_t width = rows.empty() ? 0 : static_cast<int32_t>(rows.front().size());
  return Make(rows, width, options);
}

TestRealm GridBuilder::Blank(int32_t width, int32_t height, const GridOptions& options) {
  std::vector<std::vector<CellPlan>> rows(static_cast<size_t>(height), std::vector<CellPlan>(static_cast<size_t>(width)));
  return Make(rows, width, options);
}

}  // namespace testing_realm
