#pragma once
// The client's structure on a cell: the server's state components (from the
// realm rules' SharedStructure) plus what the drawing needs to know of them.
// The drawn look (models, scaffolding, effects, icons) belongs to the display
// classes built on it; this base reads the structure states of a cell line
// and keeps the Dirty flag that tells the display to rebuild.
#include <cstdint>
#include <functional>
#include <memory>

#include "realm/display/ClientGridHooks.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/StructureViews.h"

namespace ZarizadirEzoder {

class ClientStructure : public VorudizovEdade::SharedStructure {
 public:
  ClientStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell);
  ~ClientStructure() override;

  // Construction seconds of a cell type at a tier, from the client realm
  // state's tuning tables; set by the realm state once its tuning is read.
  using UpgradeSecondsSource = std::function<int32_t(::GridCellType type, int32_t tier)>;
  static void SetUpgradeSecondsSource(UpgradeSecondsSource source);

  // The construction seconds of this cell type at tier + 1; 0 while no
  // tuning is known.
  int32_t UpgradeSeconds(int32_t tier) const override;
  // The structure states of a cell line up to "E": F re-reads the common
  // component, G to O replace their component, any other character is
  // skipped. Sets Dirty. Text that ends before "E" is a FormatError.
  void InitialiseStates(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell,
                        TextReader& reader) override;

  // ---- what the display classes add ----
  virtual void UpdateIcons() {}
  virtual void OnPostRealmDeserialize() {}
  // Rebuilds the look from the current state; the base only clears Dirty.
  virtual void CreateDisplay() { Dirty = false; }
  virtual void FrameStepUpdate(float /*deltaTime*/) {}
  virtual void PositionModel() {}
  // Removes everything drawn; the cell forgets the structure right after.
  virtual void DestroySelf() {}

  // The model's read-only view of this structure, for the realm state's
  // StructureView.
  const VorudizovEdade::SharedStructureView& View() const { return m_view; }

  bool Dirty = false;

 private:
  VorudizovEdade::SharedStructureView m_view;
};

// The client's herd on a cell: sheep or cattle, with the mobile state section
// of the cell line.
class ClientMobile : public ::SharedMobile {
 public:
  ClientMobile(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell, VorudizovEdade::MobileType type);
  ~ClientMobile() override;

  void DestroySelf() override {}
  // F and P entries in any order, then "E", which sets Dirty; a section that
  // stops at another character leaves Dirty as it was.
  void InitialiseStates(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell,
                        TextReader& reader) override;
  virtual void CreateDisplay() { Dirty = false; }
  virtual void FrameStepUpdate(float /*deltaTime*/) {}

  const VorudizovEdade::SharedMobileView& View() const { return m_view; }

  bool Dirty = false;

 private:
  VorudizovEdade::SharedMobileView m_view;
};

// Whether a cell type has a structure display (48 of the types do).
bool HasStructureDisplay(::GridCellType type);

// The factory in use until the display classes are attached: every type that
// has a display gets a ClientStructure, sheep and cattle a ClientMobile.
class StateOnlyDisplayFactory final : public IClientDisplayFactory {
 public:
  std::unique_ptr<ClientStructure> CreateStructure(ClientGridCell& cell, ::GridCellType type,
                                                   VorudizovEdade::RealmState* realmState) override;
  std::unique_ptr<ClientMobile> CreateMobile(ClientGridCell& cell, VorudizovEdade::MobileType type,
                                             VorudizovEdade::RealmState* realmState) override;
};

}  // namespace ZarizadirEzoder
