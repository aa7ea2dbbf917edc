#pragma once
// The client's structure on a cell: the server's state components (from the
// realm rules' SharedStructure) plus everything that is seen of them: the
// building model chosen by the on-demand loaders, scaffolding while work goes
// on, the particle effects the model's marker nodes ask for, the master's
// banner and the reflection layer. The concrete building classes build on it
// (ClientStructureDisplays.h); ClientStructure::Create picks one per cell type.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "quests/shared/IconType.h"
#include "realm/client/settings/ClientParticleSetup.h"
#include "realm/grid/ClientGridHooks.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/StructureViews.h"
#include "tuning/CellActionType.h"

namespace engine {
class Material;
class Prefab;
}  // namespace engine

namespace ZarizadirEzoder {

class ClientRealmState;
class GridCellProgressBar;
class IRealmInterfaceManager;

class ClientStructure : public VorudizovEdade::SharedStructure, public ICellStructureDisplay {
 public:
  ClientStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell);
  ~ClientStructure() override;

  // The construction seconds of this cell type at tier + 1 in the current
  // season, from the client realm state's tuning tables; 0 while no tuning
  // is known or outside a client realm state.
  int32_t UpgradeSeconds(int32_t tier) const override;
  // The structure states of a cell line up to "E": F re-reads the common
  // component, G to O replace their component, any other character is
  // skipped. Sets Dirty. Text that ends before "E" is a FormatError.
  void InitialiseStates(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell,
                        TextReader& reader) override;
  // A master coming or going changes the banner: the display is rebuilt.
  void OnMasterAssigned(::MasterType /*masterType*/) override { Dirty = true; }
  void OnMasterUnassigned(::MasterType /*masterType*/) override { Dirty = true; }

  // The display of a cell type (48 types have one), or none.
  static std::unique_ptr<ClientStructure> Create(ClientGridCell& cell, ::GridCellType type,
                                                 VorudizovEdade::RealmState* realmState);

  // The structure's cell and realm state as the client's types; none when
  // they are of another type.
  ClientGridCell* GetClientGridCell() const;
  ClientRealmState* GetClientRealmState() const;

  // ---- the drawn look ----
  static constexpr float ConstructionDarkenFactor = 0.33f;
  // How far the model's flags are lowered while scaffolding stands.
  static constexpr float FlagMoveDistance = 6.0f;

  engine::SceneObject* Model() const { return m_model.get(); }
  engine::SceneObject* Scaffolding() const { return m_scaffolding.get(); }
  bool Darkened() const { return m_darkened; }
  bool HasBeenIdleBefore = false;
  // Whether the display exists only to show work on the ground (raising and
  // lowering): scaffolding all its life, no model effects.
  virtual bool IsRaiseLowerStructure() const { return false; }

  // The warning icon over the cell follows the cell's most urgent problem
  // (after every realm state message).
  virtual void UpdateIcons();
  // The warning the cell needs now and its icon id; None with an empty id.
  ::IconType GetRequiredIconType(std::string& id) const;
  virtual void OnPostRealmDeserialize() {}
  // Rebuilds the look from the current state: the model, its effects, the
  // scaffolding, the douse icons and the master's banner. Clears Dirty.
  void CreateDisplay() override;
  // The model at the cell's position plus the model offset.
  void PositionModel() override;
  // Removes everything this display made; the cell forgets the structure.
  void DestroySelf() override;
  VorudizovEdade::SharedStructure& Shared() override { return *this; }
  bool IsHarbourDisplay() const override { return false; }
  virtual void FrameStepUpdate(float deltaTime);
  // The model progress index handed to the model choice.
  virtual int32_t ProgressIndex() const { return 0; }
  virtual void OnConstructionComplete() {}
  // The bar of the cell's exclusive action (or of the raid on it), every frame.
  virtual void UpdateProgressDisplay();
  void CreateCellActionProgressBar(float progress, float secondsRemaining, ::CellActionType type);
  void SetProgressDisplay(float progress, float secondsRemaining, ::CellActionType type);
  // Runs OnConstructionComplete first when the bar showed a construction.
  void RemoveProgressDisplay();
  // Over the cell's centre, or 40 units below it while other icons sit there.
  void UpdateProgressBarPosition();
  GridCellProgressBar* ProgressDisplay() const { return m_progressDisplay.get(); }
  ::CellActionType ProgressAction() const { return m_progressAction; }
  // The id of the warning icon shown; empty when none.
  const std::string& CellIconId() const { return m_cellIconId; }
  ::IconType CellIconType() const { return m_cellIconType; }
  // On a forest cell birds rise from the trees.
  virtual void OnSelection();

  // Swaps the model (none allowed): the old one goes with its effects, the
  // new one starts undarkened on its layer.
  void ChangeModel(engine::SceneObject* model);
  // The reflection layer for structures that stand in or beside water, else
  // the default layer; nothing without water reflections or a model.
  void SetLayer();
  void SetDarkenedLook(bool on);
  // Effects for the model's marker children named in the particle effect infos.
  void ShowEffects(engine::SceneObject* model);
  void RemoveEffects(ShowCondition group);
  // The made effects of a group; none when the group does not exist.
  const std::vector<engine::Handle<engine::SceneObject>>* Effects(ShowCondition group) const;

  // The model's read-only view of this structure, for the realm state's
  // StructureView.
  const VorudizovEdade::SharedStructureView& View() const { return m_view; }

  bool Dirty = false;

  // ---- burning while raided (ClientStructureBurning.cpp) ----
  // Every frame of a raid (or of a castle's looting) with its progress 0-1:
  // the target (the town wall towards the attacker, else the building)
  // catches fire, more of its fire points burning as the raid goes on.
  void SetProgressUnderAttack(float progress);
  // Gives the building its own material back and removes every fire.
  void DestroyBurningUnderAttack();
  // How far the target has burnt at a raid's progress: 2p through a town
  // wall; p, or 2p - 1 for a camp that comes through a wall, on the
  // building. None when the attacker is no raider camp (or no cell).
  std::optional<float> BurnAmount(float progress, bool wallModel) const;
  // The burning reference chosen for the target; none when no look is set up.
  engine::Prefab* BurningRef() const { return m_burningRef.get(); }
  // Where the fire points of the burning reference stand (the siege
  // engines aim at them); keeps its last value after the look goes.
  engine::Transform* BurningTransform() const { return m_burningTransform.get(); }
  engine::SceneObject* BurningModel() const { return m_burningModel.get(); }
  // The fire particles made so far; none when no look is set up.
  const std::vector<engine::Handle<engine::SceneObject>>* BurningParticles() const {
    return m_burningParticles ? &*m_burningParticles : nullptr;
  }
  engine::Material* BurningMaterial() const { return m_burningMaterial.get(); }
  float BurningHeight() const { return m_burningHeight; }

 protected:
  void CreateUnderConstructionDisplay();
  void DestroyUnderConstructionDisplay();
  // The flags sink while scaffolding stands and rise again after.
  void UpdateFlagPosition(float deltaTime);

  engine::Vector3 m_modelOffset{};
  IRealmInterfaceManager* InterfaceManager() const;
  // Removes the warning icon and the bar (no completion: the display goes).
  void RemoveDisplayParts();

 private:
  std::unique_ptr<GridCellProgressBar> m_progressDisplay;
  ::CellActionType m_progressAction = ::CellActionType::None;
  std::string m_cellIconId;
  ::IconType m_cellIconType = ::IconType::None;
  VorudizovEdade::SharedStructureView m_view;
  engine::Handle<engine::SceneObject> m_model;
  engine::Handle<engine::SceneObject> m_scaffolding;
  engine::Handle<engine::SceneObject> m_flags;
  bool m_darkened = false;
  std::array<std::optional<std::vector<engine::Handle<engine::SceneObject>>>,
             static_cast<size_t>(ShowCondition::NumGroups)>
      m_effectsLists;

  // The burning look: the fires made, the reference and model that burn,
  // and the burning mesh node's own material, held to be given back.
  std::optional<std::vector<engine::Handle<engine::SceneObject>>> m_burningParticles;
  std::shared_ptr<engine::Prefab> m_burningRef;
  engine::Handle<engine::SceneObject> m_burningModel;
  engine::Handle<engine::Transform> m_burningTransform;
  std::shared_ptr<engine::Material> m_burningKeepSourceMaterial;
  std::shared_ptr<engine::Material> m_burningMaterial;
  float m_burningHeight = 0.0f;
};

// The client's herd on a cell: sheep or cattle, with the mobile state section
// of the cell line.
class ClientMobile : public ::SharedMobile, public ICellMobileDisplay {
 public:
  ClientMobile(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell, VorudizovEdade::MobileType type);
  ~ClientMobile() override;

  // Removes the progress bar.
  void DestroySelf() override;
  ::SharedMobile& Shared() override { return *this; }
  // F and P entries in any order, then "E", which sets Dirty; a section that
  // stops at another character leaves Dirty as it was.
  void InitialiseStates(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell,
                        TextReader& reader) override;
  // The progress bar follows the state; clears Dirty.
  virtual void CreateDisplay();
  virtual void FrameStepUpdate(float deltaTime);
  // The herd is walking to its new pasture (a Migrating action on its cell).
  virtual bool MovingBetweenCells() const;
  // The cell's world position.
  virtual engine::Vector3 Position() const;

  // ---- the bar while the herd is processed (cleared, sheared, butchered,
  // traded or skinned) ----
  void UpdateProgressDisplay();
  void SetProgressDisplay(const VorudizovEdade::CellAction& action);
  void RemoveProgressDisplay();
  // Over the cell's centre.
  void UpdateProgressBarPosition();
  GridCellProgressBar* ProgressDisplay() const { return m_progressDisplay.get(); }
  ClientGridCell* GetClientGridCell() const;
  ClientRealmState* GetClientRealmState() const;

  const VorudizovEdade::SharedMobileView& View() const { return m_view; }

  bool Dirty = false;

 private:
  std::unique_ptr<GridCellProgressBar> m_progressDisplay;
  VorudizovEdade::SharedMobileView m_view;
};

// Whether a cell type has a structure display (48 of the types do).
bool HasStructureDisplay(::GridCellType type);

// The factory of the client grid: ClientStructure::Create for structures,
// the herd displays for sheep and cattle, every cell's ambient creatures and
// the guards on the town walls.
class ClientDisplayFactory final : public IClientDisplayFactory {
 public:
  std::unique_ptr<ICellStructureDisplay> CreateStructure(ClientGridCell& cell, ::GridCellType type,
                                                         VorudizovEdade::RealmState* realmState) override;
  std::unique_ptr<ICellMobileDisplay> CreateMobile(ClientGridCell& cell, VorudizovEdade::MobileType type,
                                                   VorudizovEdade::RealmState* realmState) override;
  std::unique_ptr<ICellCreaturesDisplay> CreateCreatures(ClientGridCell& cell) override;
  // Every other wall, when the wall's model has a reference path "PathA"
  // whose model the people's creature set knows: a soldier roaming on it.
  std::unique_ptr<IAmbientCreature> CreateWallGuard(engine::SceneObject& wallModel) override;
  bool HasStructureDisplay(::GridCellType type) const override { return ZarizadirEzoder::HasStructureDisplay(type); }
  // The states are read into stand-ins on the same cell, so the real
  // structure and herd keep theirs.
  void CheckStructureStates(ClientGridCell& cell, VorudizovEdade::RealmState* realmState, TextReader& line) override;
  void CheckMobileStates(ClientGridCell& cell, VorudizovEdade::MobileType type, VorudizovEdade::RealmState* realmState,
                         TextReader& line) override;
};

}  // namespace ZarizadirEzoder
