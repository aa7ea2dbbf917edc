#pragma once
// The confirmation card shown beside a cell before an order that costs
// something: what will be done, every resource it costs, the time it takes,
// and the build button, enabled only while the action is allowed. A tap on
// the button calls back the panel that opened the card, which sends the
// order. It serves a building (or its upgrade, when the type asked for is
// the selected cell's own upgradable type), a road or bridge in a chosen
// direction, a herd purchase at a farm, and any action between two cells.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "realm/model/MobileType.h"
#include "text/LocalizedStringID.h"
#include "tuning/ConstructionCost.h"
#include "tuning/GridCellType.h"
#include "tuning/ResourceType.h"
#include "ui/framework/GamePanel.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
class Widget;
}  // namespace engine::ui
namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class GamePanelManager;
class UIGridExtended;

class ConstructionPopupPanel : public GamePanel {
 public:
  // Called on confirmation with the cell type, or the mobile type for a herd.
  using BuildClickedCallback = std::function<void(int32_t)>;
  using IsActionEnabled = std::function<bool()>;
  // The card's heights in interface-root units, with and without the bonus
  // section (the template's background is the closed height).
  static constexpr int BackgroundHeightOpen = 600;
  static constexpr int BackgroundHeightClosed = 345;
  // Seconds a herd purchase takes.
  static constexpr int32_t HerdPurchaseSeconds = 5;

  explicit ConstructionPopupPanel(GamePanelManager& manager);
  ~ConstructionPopupPanel() override;

  // A building on the source cell.
  void Show(VorudizovEdade::GridCell* sourceCell, ::GridCellType cellType, BuildClickedCallback callback,
            int32_t direction, VorudizovEdade::GridCell* cellProxy);
  // The same with a target cell and a cost given by the opener (none: the tuning's).
  void Show(VorudizovEdade::GridCell* sourceCell, VorudizovEdade::GridCell* targetCell, ::GridCellType cellType,
            BuildClickedCallback callback, int32_t direction, VorudizovEdade::GridCell* cellProxy,
            const VorudizovEdade::ConstructionCost* cost);
  // A herd purchase at the farm.
  void Show(VorudizovEdade::GridCell* farmCell, VorudizovEdade::MobileType mobileType, BuildClickedCallback callback);
  // Any action between two cells; the cost holds at least one amount.
  void ShowBetween(VorudizovEdade::GridCell* sourceCell, VorudizovEdade::GridCell* targetCell, LocalizedStringID title,
                   const VorudizovEdade::ConstructionCost& cost, int32_t seconds, LocalizedStringID confirmLabel,
                   IsActionEnabled enabledTest, BuildClickedCallback callback);

  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;
  bool HideOptionsPanel() const override { return false; }

  ::GridCellType CellType() const { return m_cellType; }
  VorudizovEdade::MobileType MobileType() const { return m_mobileType; }
  int32_t Direction() const { return m_direction; }
  // The selected cell is of the type asked for and has an upgrade cost.
  bool ShownForUpgrade() const;
  // Clearing, road and landscape changes.
  bool IsConfirmAction() const;
  bool IsShowingBetweenCells() const { return m_sourceCell && m_targetCell; }

  // ---- what the card shows
  struct CostSlot {
    ResourceType Resource = ResourceType::None;
    int32_t Amount = 0;
    // The realm holds less than the amount.
    bool Short = false;
  };
  const std::vector<CostSlot>& ShownCosts() const { return m_shownCosts; }
  int32_t ShownSeconds() const { return m_shownSeconds; }
  LocalizedStringID ConfirmLabel() const { return m_confirmLabel; }
  bool BuildButtonEnabled() const;
  // The interface sound the confirmation plays.
  std::string ConfirmSound() const;
  // Where the card sits: its local position and whether the arrow to the
  // cell shows (the card is centred for cells in the top rows).
  engine::Vector3 PopupPosition() const;
  bool BottomArrowShown() const;

  void OnConfirmClicked();

  // ---- the neighbour-bonus section
  // The bonus button opens or closes the section under the costs (the button
  // node, when given, loses its tutorial highlight); the choice carries over
  // to the next card, except during the tutorial.
  void OnToggleBonusSection(engine::SceneObject* button);
  bool IsBonusSectionOpen() const;
  bool ExpandButtonShown() const;
  // The bonus text as shown, empty while hidden.
  std::string BonusesText() const;
  static bool StartOpen() { return ms_startOpen; }
  static void SetStartOpen(bool open) { ms_startOpen = open; }

 private:
  void ShowExpandButton(bool show);
  void UpdateBonusSection();
  // Whether the contributing neighbours differ from those of the last build
  // of the section (always after a show); remembers the new ones.
  bool HaveNeighbourBonusesChanged(const VorudizovEdade::GridCell& cell);
  void ShowNeighbourBonuses(bool wanted);
  void SetBackgroundHeight(int height);

  VorudizovEdade::GridCell* SelectedCell() const;
  void CommonShow(::GridCellType cellType, BuildClickedCallback callback, int32_t direction,
                  VorudizovEdade::GridCell* cellProxy);
  void SetupTextAndIcons(const VorudizovEdade::ConstructionCost* cost, VorudizovEdade::MobileType mobileType);
  void ShowCosts(const VorudizovEdade::ConstructionCost* cost);
  void ShowSeconds(int32_t seconds);
  void SetConfirmLabel(LocalizedStringID id);
  void SetPosition();
  // The label and icon of cost slot i (0-based), made from slot 2 when missing.
  std::pair<engine::ui::Label*, engine::ui::Sprite*> Slot(size_t index);

  VorudizovEdade::MobileType m_mobileType = VorudizovEdade::MobileType::None;
  ::GridCellType m_cellType = ::GridCellType::None;
  VorudizovEdade::GridCell* m_cellProxy = nullptr;
  BuildClickedCallback m_clickedCallback;
  int32_t m_direction = 0;
  VorudizovEdade::GridCell* m_sourceCell = nullptr;
  VorudizovEdade::GridCell* m_targetCell = nullptr;
  IsActionEnabled m_isActionEnabled;
  std::optional<VorudizovEdade::ConstructionCost> m_providedCost;
  GamePanelManager& m_manager;

  engine::Handle<engine::ui::Widget> m_background;
  engine::Handle<engine::ui::Label> m_nameLabel, m_timeLabel;
  engine::Handle<engine::ui::Sprite> m_timeIcon;
  engine::Handle<engine::ui::Button> m_buildButton;
  engine::Handle<engine::SceneObject> m_bonusButton, m_bottomArrow;
  engine::Handle<UIGridExtended> m_iconGrid;
  std::vector<std::pair<engine::Handle<engine::ui::Label>, engine::Handle<engine::ui::Sprite>>> m_slots;

  engine::Handle<engine::ui::Label> m_bonusesLabel;
  std::optional<std::set<const VorudizovEdade::GridCell*>> m_previousBonusNeighbours;
  static inline bool ms_startOpen = false;

  std::vector<CostSlot> m_shownCosts;
  int32_t m_shownSeconds = 0;
  LocalizedStringID m_confirmLabel = LocalizedStringID::None;
};

}  // namespace ZarizadirEzoder
