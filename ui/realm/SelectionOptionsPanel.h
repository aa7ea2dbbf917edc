#pragma once
// The base of the three panels offered beside a selected cell (construction,
// structure, herd): the selected cell and the facts recorded about it when
// the panel was set up, a secondary (target) cell, the target-picking state,
// the cells that carry a tap-target icon while a target is picked, and the
// row of option buttons. The option button record keeps one button node's
// picture, name, count, cost and padlock.
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/core/object.h"
#include "quests/shared/IconType.h"
#include "tuning/GridCellType.h"
#include "tuning/ResourceType.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/ICellOptionsPanel.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class GamePanelManager;
class UIGridExtended;

#define ZARIZADIR_PANEL_STATE_VALUES(V, A)                                                                    \
  A(Main, 0) A(Upgrade, 1) A(CreateWall, 2) A(DestroyWall, 3) A(ModifyWalls, 4) A(Harvest, 5) A(Fell, 6)      \
  A(Mine, 7) A(Prospect, 8) A(PathExtension, 9) A(BridgeExtension, 10) A(Exchange, 11) A(Track, 12)           \
  A(ShearSheep, 13) A(ButcherSheep, 14) A(SkinCattle, 15) A(TradeCattle, 16)
ENGINE_ENUM(PanelState, int32_t, ZARIZADIR_PANEL_STATE_VALUES)

#define ZARIZADIR_SELECTION_OPTIONS_BUTTON_TYPE_VALUES(V, A)                                                  \
  V(Generic) V(AddWorker) V(ReplaceWorker) V(AddSkilledWorker) V(ReplaceSkilledWorker) V(Exchange)            \
  V(BuildWall) V(DestroyWall) V(Demolish) V(Complete) V(Upgrade) V(Harvest) V(RushedHarvest) V(Fell)           \
  V(RushedFelling) V(Mine) V(Dig) V(Prospect) V(BuySheep) V(Shear) V(Butcher) V(BuyCattle) V(Trade) V(Skin)    \
  V(Connect) V(Clear) V(ExploreTomb) V(DestroyTomb) V(Fish) V(Trawl) V(PayTributeFood) V(PayTributeWood)       \
  V(PayTributeStone) V(PayTributeSilver) V(PayTributeGold) V(Battle) V(Cancel) V(CustomiseUnit) V(Power)       \
  V(Advisors) V(TrainWorkers) V(Masters) V(CollectNaturalFood) V(CollectAllNaturalFood) V(CollectNaturalSilver) \
  V(CollectAllNaturalSilver) V(CollectNaturalStone) V(CollectAllNaturalStone) V(CollectNaturalWood)            \
  V(CollectAllNaturalWood) V(Track) V(Hunt) V(FillDam) V(CraftingMenu) V(PledgingMenu) V(UpgradeMenu) V(Cargo)  \
  V(Leaderboard) V(Count)
ENGINE_ENUM(SelectionOptionsButtonType, int32_t, ZARIZADIR_SELECTION_OPTIONS_BUTTON_TYPE_VALUES)

// One option button of the structure and herd panels.
class SelectedCellOptionsButton {
 public:
  SelectedCellOptionsButton(engine::SceneObject& node, SelectionOptionsButtonType type);

  engine::SceneObject* Obzet() const { return m_node.get(); }
  engine::ui::Button* ToolkitButton() const { return m_button.get(); }

  // What the button stands for: a capability number of the owning panel.
  int32_t Capability = -1;

  bool Active() const;
  // A change (only) activates or deactivates the node and leaves the button
  // disabled until its owner evaluates it again.
  void SetActive(bool active);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  void SetLocked(bool locked);
  bool Locked() const { return m_locked; }
  void SetName(const std::string& name);
  // Small screens show the bare amount; others the amount with the
  // resource's icon tag. Shown only for an amount above 0.
  void SetCost(int32_t amount, ResourceType resource, bool smallScreen);
  void SetResourceType(ResourceType resource);
  void SetButtonType(SelectionOptionsButtonType type);
  SelectionOptionsButtonType ButtonType() const { return m_buttonType; }
  void SetCount(int32_t count);
  // The picture of the type: empty for Generic, UpgradeMenu and Count; the
  // cost resource's for Complete.
  std::string ButtonTypeSpriteName() const;
  static std::string ButtonTypeSpriteName(SelectionOptionsButtonType type, ResourceType costResource);

 private:
  engine::Handle<engine::SceneObject> m_node;
  bool m_locked = false;
  ResourceType m_costResource = ResourceType::None;
  SelectionOptionsButtonType m_buttonType = SelectionOptionsButtonType::Generic;
  engine::Handle<engine::ui::Button> m_button;
  engine::Handle<engine::ui::Label> m_nameLabel, m_countLabel, m_costLabel;
};

class SelectionOptionsPanel : public GamePanel, public ICellOptionsPanel {
 public:
  static constexpr int32_t MaxOptions = 8;
  static constexpr int32_t NotWaitingAck = std::numeric_limits<int32_t>::min();

  SelectionOptionsPanel(GamePanelManager& manager, GamePanelType type);
  ~SelectionOptionsPanel() override;

  // ---- the facts recorded at set-up
  ::GridCellType CellType() const { return m_cellType; }
  bool IsBreakableIce() const { return m_isBreakableIce; }
  bool HasWater() const { return m_hasWater; }
  bool IsConnected() const { return m_isConnected; }
  VorudizovEdade::GridCell* Cell() const { return m_selectedCell; }
  VorudizovEdade::GridCell* LastSelectedCell() const { return m_lastSelectedCell; }
  VorudizovEdade::GridCell* SecondaryCell() const { return m_secondaryCell; }
  ::ZarizadirEzoder::PanelState PanelState() const { return m_panelState; }
  int32_t ActiveButtonCount() const;
  bool IsShowingActionIcons() const { return !m_activeActionCells.empty(); }
  bool IsShowingActionIconOnCell(const VorudizovEdade::GridCell& cell) const;
  int32_t WaitingAckID() const { return m_waitingAckID; }
  const std::vector<SelectedCellOptionsButton>& OptionsButtons() const { return m_optionsButtons; }

  int32_t HiddenUntilAckID = NotWaitingAck;

  // ---- GamePanel
  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;
  bool HideOptionsPanel() const override { return false; }

  // ---- the options panels' operations
  void SetupAndShow(VorudizovEdade::GridCell& cell) override = 0;
  virtual bool CanHandle(VorudizovEdade::GridCell& cell) = 0;
  // A tap on a cell while the panel is up; true when it picked a target.
  virtual bool OnGridCellClicked(VorudizovEdade::GridCell& cell, engine::SceneObject* button) = 0;
  virtual bool ShowCellHeights() const { return false; }
  virtual void CloseInvalidCapabilityMenuPanels(VorudizovEdade::GridCell& /*cell*/) {}
  virtual void SetState(::ZarizadirEzoder::PanelState state);
  virtual void ShowActionIcons();
  virtual void ClearActionIcons();

  // Shows (or removes) the icon on the cells; answers how many cells carry it.
  int32_t ShowActionCells(bool show, ::IconType iconType, const std::set<VorudizovEdade::GridCell*>* cells);
  // Whether a tap on the cell may change the selection.
  bool ChangeSelectionAllowed(const VorudizovEdade::GridCell& cell) const;
  void SetDarkBackground();

 protected:
  // The cells whose height stopped a refused raise or lower, marked with
  // arrows over the selected cell's height levels; the levels switch on
  // with autoEnable. Nothing when the refusal names no cells.
  void MarkTerrainBlockingCells(const VorudizovEdade::PlayerActionEvaluatorResult& result, bool lowering,
                                bool autoEnable);
  GamePanelManager& Manager() const { return m_manager; }
  // Records the cell as selected with its facts.
  void RecordSelectedCell(VorudizovEdade::GridCell& cell);
  void SetPanelStateDirect(::ZarizadirEzoder::PanelState state) { m_panelState = state; }
  void HideConstructionPopup();
  bool SmallScreen() const;
  // The option-button template's copy (inactive); none without the realm's
  // interface settings.
  engine::SceneObject* OptionsButtonMoldex() const { return m_optionsButton.get(); }
  // The row of MaxOptions option buttons under the panel's node named
  // rowName: inactive copies of the template named by their index, clicks
  // going to the handlers, in a grid whose cells are a button wide (plus the
  // small screen's extra spacing). Nothing without the row or the template.
  void BuildOptionsButtons(std::string_view rowName, std::function<void(engine::SceneObject&)> onClicked,
                           std::function<void(engine::SceneObject&)> onClickedDisabled);
  // The fields of a cell order after its type: the capability's name, the
  // cell's x and y, then the secondary cell's x and y (-1 and -1 without one).
  static std::vector<std::string> CellOrderFields(std::string_view capability,
                                                  const VorudizovEdade::GridCell& primaryCell,
                                                  const VorudizovEdade::GridCell* secondaryCell);

  ::GridCellType m_cellType = ::GridCellType::None;
  bool m_isBreakableIce = false, m_hasWater = false, m_isConnected = false;
  int32_t m_waitingAckID = NotWaitingAck;
  engine::Handle<UIGridExtended> m_buttonGrid;
  ::IconType m_actionCellsIconType = ::IconType::None;
  VorudizovEdade::GridCell* m_selectedCell = nullptr;
  VorudizovEdade::GridCell* m_secondaryCell = nullptr;
  VorudizovEdade::GridCell* m_lastSelectedCell = nullptr;
  std::set<VorudizovEdade::GridCell*> m_activeActionCells;
  std::vector<SelectedCellOptionsButton> m_optionsButtons;

 private:
  GamePanelManager& m_manager;
  ::ZarizadirEzoder::PanelState m_panelState = ::ZarizadirEzoder::PanelState::Main;
  engine::Handle<engine::SceneObject> m_optionsButton;
};

}  // namespace ZarizadirEzoder
