#pragma once
// The client's cell: reads its own line of the grid section, turns type and
// herd changes into the creation and destruction of its structure and herd
// displays (which it owns, made by its grid's display factory), tells its
// render section what changed, and knows its world position and heights, its
// river test and the texts that name it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "realm/model/GridCell.h"
#include "realm/model/MobileType.h"
#include "text/LocalizedStringID.h"
#include "tuning/GridCellType.h"
#include "tuning/MasterType.h"
#include "tuning/ResourceType.h"
#include "tuning/UnitType.h"

class TextReader;

namespace engine {
class Transform;
}

namespace ZarizadirEzoder {

class ClientCellCreatures;
class ClientHexGrid;
class ClientMobile;
class ClientStructure;
class ICellCreaturesDisplay;
class ICellMobileDisplay;
class ICellStructureDisplay;
class IClientRenderSection;

class ClientGridCell : public VorudizovEdade::GridCell {
 public:
  ClientGridCell(int32_t x, int32_t y, ClientHexGrid& grid);
  ~ClientGridCell() override;

  bool Dirty() const override { return m_dirty; }
  void SetDirty(bool dirty) override { m_dirty = dirty; }
  // Unchanged levels do nothing; otherwise Position follows the new height.
  void SetLevel(int32_t level) override;

  // The aligned global water level of the cell's pool (set by the water
  // pools).
  int32_t GlobalWaterLevelAlign = 0;
  // Null until a renderer has assigned the cell to a section.
  IClientRenderSection* RenderingSection = nullptr;
  bool IsRiver = false;
  engine::Vector3 Position;
  engine::Vector3 Position2D;
  std::vector<engine::Vector3> PositionTrees;

  ClientHexGrid& Grid() const { return *m_grid; }
  // The client cell a model cell is, known through its grid; null for null
  // and for a cell of a grid of the model's own.
  static ClientGridCell* Of(VorudizovEdade::GridCell* cell);
  static const ClientGridCell* Of(const VorudizovEdade::GridCell* cell);
  static ClientGridCell* Of(VorudizovEdade::GridCell& cell) { return Of(&cell); }
  static const ClientGridCell* Of(const VorudizovEdade::GridCell& cell) { return Of(&cell); }
  // The node that parents the cell's models: its render section's node;
  // none before a section holds the cell.
  engine::Transform* GroupNode() const;
  ICellStructureDisplay* StructureDisplay() const { return m_structure.get(); }
  ICellMobileDisplay* MobileDisplay() const { return m_mobile.get(); }
  ICellCreaturesDisplay* CreaturesDisplay() const { return m_creatures.get(); }
  // The displays as the realm's display factory makes them (ClientStructure,
  // ClientMobile and ClientCellCreatures of the displays' floor), for the
  // code that includes them; a grid made with another factory is read
  // through the interfaces only.
  template <class Display = ClientStructure>
  Display* GetClientStructure() const {
    return static_cast<Display*>(m_structure.get());
  }
  template <class Display = ClientMobile>
  Display* GetClientMobile() const {
    return static_cast<Display*>(m_mobile.get());
  }
  // The cell's ambient creatures.
  template <class Display = ClientCellCreatures>
  Display* Creatures() const {
    return static_cast<Display*>(m_creatures.get());
  }
  ::MasterType AssignedMaster() const { return m_assignedMaster; }
  ::UnitType ResidentUnit() const { return m_residentUnit; }

  // ---- heights, in world units ----
  float Height() const;
  // Water counts 1 to 5 stand 0 to 4 sixths of a level above the ground, 6
  // one level, 7 one level and a sixth: five units make one level.
  static float GetWaterHeight(int32_t waterLevel, float cellLevelHeight);
  float GetWaterHeight(int32_t waterLevel) const;
  float WaterHeight() const;
  // The surface of the cell's pool once the pools are aligned.
  float WaterPoolHeight() const;

  void SetPosition();
  void UpdateTransform();

  // ---- the cell line ----
  // The words x and y, then the rest of the line for that cell. Coordinates
  // outside the grid are a FormatError.
  static ClientGridCell& Deserialize(TextReader& reader, ClientHexGrid& grid, VorudizovEdade::RealmState* realmState);
  // The rest of the current line of the reader is this cell's line.
  void Deserialize(TextReader& reader, VorudizovEdade::RealmState* realmState);
  // Reads a cell line (x, y and the rest of the line) and checks it as
  // Deserialize would, changing nothing; the cell it names.
  static ClientGridCell& Check(TextReader& reader, const ClientHexGrid& grid, VorudizovEdade::RealmState* realmState);
  void SetType(::GridCellType type, VorudizovEdade::RealmState* realmState);
  void SetMobile(VorudizovEdade::MobileType type, VorudizovEdade::RealmState* realmState, TextReader& reader);

  // ---- rivers ----
  // Neighbours with water or an active dam, scanned in direction order; 0 as
  // soon as one of them lies at another level. d1 and d2 get the first two
  // directions (-1 when there are fewer).
  int32_t GetRiverWaterNeighbours(int32_t& d1, int32_t& d2) const;
  // The direction a river runs through the cell, or -1.
  int32_t GetRiverDirection(bool& straight) const;
  bool CanBeRiverTerrain() const {
    bool straight = false;
    return GetRiverDirection(straight) != -1;
  }

  // ---- names ----
  static ::LocalizedStringID GetLocalizedTerrainHeight(int32_t level);
  static ::LocalizedStringID GetLocalizedNameID(::GridCellType type, bool burnt, ::ResourceType resource);
  static ::LocalizedStringID GetLocalizedNameID(const VorudizovEdade::GridCell& cell);

 private:
  // The ten fixed words of a cell line, checked.
  struct LineWords {
    ::GridCellType Type = ::GridCellType::None;
    int32_t Level = 0;
    int32_t GrassLevel = 0;
    int32_t WaterDistance = 0;
    int32_t WaterCount = 0;
    bool Wetted = false;
    VorudizovEdade::MobileType Mobile = VorudizovEdade::MobileType::None;
    uint64_t Invader = 0;
    ::MasterType Master = ::MasterType::None;
    ::UnitType Resident{};
  };
  static LineWords ReadLineWords(TextReader& line);

  void DestroyStructure(VorudizovEdade::RealmState* realmState);
  void DestroyMobile(VorudizovEdade::RealmState* realmState);

  ClientHexGrid* m_grid;
  bool m_dirty = false;
  std::unique_ptr<ICellStructureDisplay> m_structure;
  std::unique_ptr<ICellMobileDisplay> m_mobile;
  ::MasterType m_assignedMaster = ::MasterType::None;
  ::UnitType m_residentUnit{};
  std::unique_ptr<ICellCreaturesDisplay> m_creatures;
};

}  // namespace ZarizadirEzoder
