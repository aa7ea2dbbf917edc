#include "realm/grid/ClientGridCell.h"

#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "realm/grid/ClientGridHooks.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/model/GridSectionReader.h"
#include "realm/model/RealmState.h"
#include "realm/model/RegionGrid.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

namespace ZarizadirEzoder {

using VorudizovEdade::GridCell;
using VorudizovEdade::MobileType;
using VorudizovEdade::RealmState;

namespace {

constexpr int32_t MaxLineLevel = 255;
constexpr int32_t MaxLineWaterCount = 1023;

VorudizovEdade::GridDisplayEvents* EventsOf(VorudizovEdade::RealmState* realmState) {
  return dynamic_cast<VorudizovEdade::GridDisplayEvents*>(realmState);
}

// The next word of a cell line as an integer; the end of the line is a
// FormatError naming the missing value.
int32_t ReadCellLineInt(TextReader& reader, const char* what) {
  const std::optional<std::string_view> word = ParsingHelpers::ReadWordView(reader);
  if (!word) throw FormatError(std::string("cell line: missing ") + what);
  return ParsingHelpers::ParseInt32(*word);
}

template <class E>
E ReadDeclared(TextReader& reader, const char* what) {
  const int32_t number = ReadCellLineInt(reader, what);
  using U = std::underlying_type_t<E>;
  const E value = static_cast<E>(static_cast<U>(number));
  if (static_cast<int64_t>(static_cast<U>(number)) != number || !engine::EnumNames<E>::is_defined(value))
    throw FormatError(std::string("cell line: no ") + what + " " + std::to_string(number));
  return value;
}

int32_t ReadBounded(TextReader& reader, const char* what, int32_t low, int32_t high) {
  const int32_t value = ReadCellLineInt(reader, what);
  if (value < low || value > high)
    throw FormatError(std::string("cell line: ") + what + " " + std::to_string(value) + " out of range");
  return value;
}

uint64_t ReadCellLineUInt64(TextReader& reader, const char* what) {
  const std::optional<std::string_view> word = ParsingHelpers::ReadWordView(reader);
  if (!word) throw FormatError(std::string("cell line: missing ") + what);
  const std::optional<uint64_t> value = ParsingHelpers::TryParseNumber<uint64_t>(*word);
  if (!value) throw FormatError(std::string("cell line: bad ") + what + " " + std::string(*word));
  return *value;
}

}  // namespace

ClientGridCell::ClientGridCell(int32_t x, int32_t y, ClientHexGrid& grid)
    : GridCell(x, y, &grid, grid.RegionGrid.GetRegionFromCellCoordinates(x, y)),
      m_grid(&grid),
      m_creatures(grid.DisplayFactory().CreateCreatures(*this)) {
  // The first line of a cell then always counts as a level change.
  SetLevel(-1);
}

ClientGridCell::~ClientGridCell() {
  m_creatures.reset();
  Structure = nullptr;
  Mobile = nullptr;
}

ClientGridCell* ClientGridCell::Of(GridCell* cell) {
  ClientHexGrid* grid = cell ? ClientHexGrid::Of(cell->HexGrid) : nullptr;
  return grid ? grid->Cell(cell) : nullptr;
}

const ClientGridCell* ClientGridCell::Of(const GridCell* cell) {
  const ClientHexGrid* grid = cell ? ClientHexGrid::Of(cell->HexGrid) : nullptr;
  return grid ? grid->Cell(cell) : nullptr;
}

engine::Transform* ClientGridCell::GroupNode() const { return RenderingSection ? RenderingSection->GroupNode() : nullptr; }

void ClientGridCell::SetLevel(int32_t level) {
  if (level == GridCell::Level()) return;
  GridCell::SetLevel(level);
  Position = engine::Vector3(Position2D.x, Height(), Position2D.z);
}

float ClientGridCell::Height() const { return static_cast<float>(Level()) * m_grid->TerrainSetup().CellLevelHeight; }

float ClientGridCell::GetWaterHeight(int32_t waterLevel, float cellLevelHeight) {
  if (waterLevel < 1) return 0.0f;
  const int32_t steps = waterLevel - 1;
  return cellLevelHeight * static_cast<float>(steps / 5) +
         static_cast<float>(steps % 5) / 6.0f * cellLevelHeight;
}

float ClientGridCell::GetWaterHeight(int32_t waterLevel) const {
  return GetWaterHeight(waterLevel, m_grid->TerrainSetup().CellLevelHeight);
}

float ClientGridCell::WaterHeight() const { return Height() + GetWaterHeight(WaterCount()); }

float ClientGridCell::WaterPoolHeight() const {
  return Height() + GetWaterHeight(WaterCount() + GlobalWaterLevelAlign - GlobalWaterLevel());
}

void ClientGridCell::SetPosition() {
  Position2D = m_grid->Cell2DPosition(X, Y);
  Position = Position2D;
}

void ClientGridCell::UpdateTransform() {
  if (m_structure) m_structure->PositionModel();
}

ClientGridCell& ClientGridCell::Deserialize(TextReader& reader, ClientHexGrid& grid, VorudizovEdade::RealmState* realmState) {
  const int32_t x = ReadCellLineInt(reader, "cell x");
  const int32_t y = ReadCellLineInt(reader, "cell y");
  auto* cell = static_cast<ClientGridCell*>(grid.GetCell(x, y));
  if (!cell) throw FormatError("cell line: cell " + std::to_string(x) + "," + std::to_string(y) + " is outside the grid");
  cell->Deserialize(reader, realmState);
  return *cell;
}

ClientGridCell::LineWords ClientGridCell::ReadLineWords(TextReader& line) {
  LineWords w;
  w.Type = ReadDeclared<::GridCellType>(line, "cell type");
  // Levels and water are small numbers the heights and water levels are
  // computed from; anything far outside them is a broken message.
  w.Level = ReadBounded(line, "level", 0, MaxLineLevel);
  w.GrassLevel = ReadCellLineInt(line, "grass level");
  w.WaterDistance = ReadCellLineInt(line, "water distance");
  w.WaterCount = ReadBounded(line, "water count", 0, MaxLineWaterCount);
  const std::optional<std::string> wetWord = ParsingHelpers::ReadWord(line);
  if (!wetWord) throw FormatError("cell line: missing wetted flag");
  w.Wetted = *wetWord == IsWettedSymbol;
  w.Mobile = ReadDeclared<MobileType>(line, "mobile type");
  w.Invader = ReadCellLineUInt64(line, "invader word");
  w.Master = ReadDeclared<::MasterType>(line, "master type");
  w.Resident = ReadDeclared<::UnitType>(line, "unit type");
  return w;
}

ClientGridCell& ClientGridCell::Check(TextReader& reader, const ClientHexGrid& grid, VorudizovEdade::RealmState* realmState) {
  const int32_t x = ReadCellLineInt(reader, "cell x");
  const int32_t y = ReadCellLineInt(reader, "cell y");
  auto* cell = static_cast<ClientGridCell*>(grid.GetCell(x, y));
  if (!cell) throw FormatError("cell line: cell " + std::to_string(x) + "," + std::to_string(y) + " is outside the grid");
  StringTextReader line(reader.ReadLine().value_or(std::string()));
  const LineWords w = ReadLineWords(line);
  // The states are read into stand-ins on the same cell, so the real
  // structure and herd keep theirs.
  IClientDisplayFactory& displays = grid.DisplayFactory();
  const bool hasStructure =
      w.Type == cell->CellType ? cell->m_structure != nullptr : displays.HasStructureDisplay(w.Type);
  if (hasStructure) displays.CheckStructureStates(*cell, realmState, line);
  displays.CheckMobileStates(*cell, w.Mobile, realmState, line);
  return *cell;
}

void ClientGridCell::Deserialize(TextReader& reader, VorudizovEdade::RealmState* realmState) {
  StringTextReader line(reader.ReadLine().value_or(std::string()));

  const bool oldWetLand = IsWetLand();
  const ::GridCellType oldType = CellType;
  // Every fixed word is read and checked before the cell changes, so a short
  // or malformed line leaves the cell as it was.
  const LineWords w = ReadLineWords(line);
  const ::GridCellType newType = w.Type;
  const int32_t newLevel = w.Level;
  const int32_t newGrass = w.GrassLevel;
  const int32_t newWaterDistance = w.WaterDistance;
  const int32_t newWaterCount = w.WaterCount;
  const auto mobileType = w.Mobile;
  const auto master = w.Master;
  const auto resident = w.Resident;

  SetType(newType, realmState);
  const int32_t oldLevel = Level();
  SetLevel(newLevel);
  const int32_t oldGrass = GrassLevel();
  SetGrassLevel(newGrass);
  const int32_t oldWaterDistance = WaterDistance;
  WaterDistance = newWaterDistance;
  const int32_t oldWaterCount = WaterCount();
  m_waterCount = newWaterCount;
  IsWetted = w.Wetted;
  Invader = w.Invader;
  const ::MasterType oldMaster = m_assignedMaster;
  m_assignedMaster = master;
  const ::UnitType oldResident = m_residentUnit;
  m_residentUnit = resident;

  if (oldLevel != newLevel || oldWaterCount != newWaterCount ||
      (oldType != newType && (oldType == ::GridCellType::Harbour || newType == ::GridCellType::Harbour)))
    m_grid->AddDirtyTerrainCells(*this);
  UpdateTransform();

  const bool oldRuined = IsRuined();
  const int32_t oldProductionRank = VorudizovEdade::CellWork::ProductionRank(*this);
  if (m_structure) m_structure->Shared().DeserializeStates(line);
  SetMobile(mobileType, realmState, line);

  const bool unchanged = oldType == newType && oldLevel == newLevel && oldWetLand == IsWetLand() &&
                         oldGrass == newGrass && oldWaterCount == newWaterCount &&
                         oldWaterDistance == newWaterDistance && oldRuined == IsRuined() &&
                         oldProductionRank == VorudizovEdade::CellWork::ProductionRank(*this) && oldMaster == master &&
                         oldResident == resident;
  if (unchanged && !Dirty()) return;
  if (RenderingSection)
    RenderingSection->OnCellChanged(*this, oldType, oldProductionRank, oldLevel, oldWaterCount, oldGrass, oldWetLand,
                                    oldRuined, m_structure != nullptr);
}

void ClientGridCell::DestroyStructure(VorudizovEdade::RealmState* realmState) {
  std::unique_ptr<ICellStructureDisplay> structure = std::move(m_structure);
  Structure = nullptr;
  structure->DestroySelf();
  if (auto* events = EventsOf(realmState)) events->OnStructureDestroyed(structure->Shared());
}

void ClientGridCell::DestroyMobile(VorudizovEdade::RealmState* realmState) {
  std::unique_ptr<ICellMobileDisplay> mobile = std::move(m_mobile);
  mobile->Shared().DestroySelf();
  if (auto* events = EventsOf(realmState)) events->OnMobileDestroyed(mobile->Shared());
  Mobile = nullptr;
}

void ClientGridCell::SetType(::GridCellType type, VorudizovEdade::RealmState* realmState) {
  if (type == CellType) return;
  if (m_structure) DestroyStructure(realmState);
  CellType = type;
  m_structure = m_grid->DisplayFactory().CreateStructure(*this, type, realmState);
  if (!m_structure) return;
  Structure = &m_structure->Shared();
  if (auto* events = EventsOf(realmState)) events->OnStructureCreated(m_structure->Shared());
}

void ClientGridCell::SetMobile(MobileType type, VorudizovEdade::RealmState* realmState, TextReader& reader) {
  if (m_mobile && m_mobile->Shared().Type != type) DestroyMobile(realmState);
  if (type == MobileType::None) return;
  if (!m_mobile) {
    m_mobile = m_grid->DisplayFactory().CreateMobile(*this, type, realmState);
    if (!m_mobile) return;
    Mobile = &m_mobile->Shared();
    if (auto* events = EventsOf(realmState)) events->OnMobileCreated(m_mobile->Shared());
  }
  m_mobile->Shared().Initialise(reader);
}

int32_t ClientGridCell::GetRiverWaterNeighbours(int32_t& d1, int32_t& d2) const {
  d1 = -1;
  d2 = -1;
  int32_t count = 0;
  const VorudizovEdade::GridCellNeighbours& neighbours = Neighbours();
  for (int32_t direction = 0; direction < 6; ++direction) {
    const GridCell* neighbour = neighbours[direction];
    if (!neighbour || !(neighbour->HasWater() || neighbour->IsActiveDam())) continue;
    if (neighbour->Level() != Level()) return 0;
    if (count == 0) d1 = direction;
    else if (count == 1) d2 = direction;
    ++count;
  }
  return count;
}

int32_t ClientGridCell::GetRiverDirection(bool& straight) const {
  straight = false;
  int32_t d1 = -1;
  int32_t d2 = -1;
  if (GetRiverWaterNeighbours(d1, d2) != 2) return -1;
  const VorudizovEdade::GridCellNeighbours& neighbours = Neighbours();
  auto damAt = [&neighbours](int32_t direction) {
    const GridCell* neighbour = neighbours[((direction % 6) + 6) % 6];
    return neighbour && neighbour->IsActiveDam();
  };
  if (damAt(d1 - 1) || damAt(d1 + 1) || damAt(d2 - 1) || damAt(d2 + 1)) return -1;
  const int32_t opposite1 = (d1 + 3) % 6;
  const int32_t opposite2 = (d2 + 3) % 6;
  if (d2 == opposite1) {
    straight = true;
    return d1;
  }
  if ((d2 + 1) % 6 == opposite1) return opposite2;
  if (d2 == (opposite1 + 1) % 6) return opposite1;
  return -1;
}

::LocalizedStringID ClientGridCell::GetLocalizedTerrainHeight(int32_t level) {
  switch (level) {
    case 0: return ::LocalizedStringID::Very_Low_Terrain_Name;
    case 1: return ::LocalizedStringID::Low_Terrain_Name;
    case 2: return ::LocalizedStringID::Middle_Terrain_Name;
    case 3: return ::LocalizedStringID::High_Terrain_Name;
    case 4:
    case 5: return ::LocalizedStringID::Very_High_Terrain_Name;
    default: return ::LocalizedStringID::None;
  }
}

::LocalizedStringID ClientGridCell::GetLocalizedNameID(::GridCellType type, bool burnt, ::ResourceType /*resource*/) {
  using T = ::GridCellType;
  using S = ::LocalizedStringID;
  switch (type) {
    case T::Clearing: return S::Structure_Action_Clear;
    case T::Digsite: return S::Digsite_Name;
    case T::Tomb: return S::Tomb_Name;
    case T::StoneDeposit: return S::StoneDeposit_Name;
    case T::CoalDeposit: return S::CoalDeposit_Name;
    case T::SilverDeposit: return S::SilverDeposit_Name;
    case T::GoldDeposit: return S::GoldDeposit_Name;
    case T::Barren:
    case T::Riverbed: return S::Mud_Name;
    case T::Grass: return S::Grass_Name;
    case T::PineForest: return burnt ? S::Pine_Trees_Burnt_Name : S::Pine_Trees_Name;
    case T::DecidForest: return burnt ? S::Oak_Trees_Burnt_Name : S::Birch_Trees_Name;
    case T::Crop: return burnt ? S::Wheat_Burnt_Name : S::Wheat_Name;
    case T::Base: return S::Keep_Name;
    case T::Farm: return S::Farm_Name;
    case T::WoodCutter: return S::Wood_Cutter_Name;
    case T::Quarry: return S::Quarry_Name;
    case T::DecidStumps:
    case T::PineStumps: return S::Stumps_Name;
    case T::Ruins: return S::Ruins_Name;
    case T::Tavern: return S::Tavern_Name;
    case T::Church: return S::Church_Name;
    case T::Market: return S::Market_Name;
    case T::Blacksmith: return S::Blacksmith_Name;
    case T::Slums: return S::Slum_Name;
    case T::Houses: return S::House_Name;
    case T::Mansions: return S::Mansion_Name;
    case T::SheepFarm: return S::Sheep_Farm_Name;
    case T::CattleFarm: return S::Cattle_Farm_Name;
    case T::FishingBoat:
    case T::Harbour: return S::Fishing_Boat_Name;
    case T::Barracks: return S::Barracks_Name;
    case T::ArcheryRange: return S::Archery_Range_Name;
    case T::Stables: return S::Stables_Name;
    case T::KnightsQuarters: return S::Knights_Quarters_Name;
    case T::Workshop: return S::Workshop_Name;
    case T::Path: return S::Path_Name;
    case T::TownWall: return S::Wall_Name;
    case T::Dam: return S::Dam_Name;
    case T::Bridge: return S::Bridge_Name;
    case T::Fish: return S::Fish_Name;
    case T::EnemyTowerBase:
    case T::EnemyTower: return S::EnemyTower_Name;
    case T::BanditCamp: return S::Infopanel_BanditCamp;
    case T::InvaderCamp: return S::Invaders_Title;
    case T::RaiderCamp: return S::Raiders_Title;
    case T::Raising: return S::Infopanel_RaisingTerrain;
    case T::Lowering: return S::Infopanel_LoweringTerrain;
    case T::Sand: return S::Sand_Name;
    case T::Sea: return S::Sea_Name;
    case T::NaturalFood: return S::Deer_Name;
    case T::NaturalWood: return S::DeadWood_Name;
    case T::NaturalStone: return S::Boulders_Name;
    case T::NaturalSilver: return S::TravelingMerchants_Name;
    case T::HuntingBears: return S::Bears_Name;
    case T::HuntingBoars: return S::Boars_Name;
    case T::HuntingWolves: return S::Wolves_Name;
    case T::VikingOutpost: return S::VikingOutpost_Name;
    case T::VikingBarracks: return S::VikingBarracks_Name;
    default: return S::None;
  }
}

::LocalizedStringID ClientGridCell::GetLocalizedNameID(const GridCell& cell) {
  ::ResourceType resource = ::ResourceType::None;
  if (cell.Structure && cell.Structure->Extractable()) resource = cell.Structure->Extractable()->ExtractableResource;
  return GetLocalizedNameID(cell.CellType, cell.IsBurnt(), resource);
}

}  // namespace ZarizadirEzoder
