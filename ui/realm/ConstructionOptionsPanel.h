#pragma once
// The realm's building menu: four tabbed pages of building buttons (town,
// country, military, landscape works) over eight reusable button nodes. A
// tap on a building opens the construction popup with its cost and time;
// its confirmation sends the construction order for the selected cell.
// Roads and bridges need a direction: their buttons put the panel into a
// target-picking state with arrows on the neighbouring cells they may
// connect to, and a tap on an arrow cell opens the popup for that
// direction. One inactive copy of the panel per page is kept for the
// menu's unlock animation.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "text/LocalizedStringID.h"
#include "ui/realm/SelectionOptionsPanel.h"


namespace ZarizadirEzoder {

class ClientRealmState;
class ConstructionOptionsPanel;
class ConstructionPopupPanel;

#define ZARIZADIR_CONSTRUCTION_PANEL_PAGE_TYPE_VALUES(V, A)                                    \
  A(CityTab, 0) A(RuralTab, 1) A(MilitaryTab, 2) A(ConstructionTab, 3) A(DebugEditTabLeft, 4) \
  A(DebugEditTabRight, 5) A(None, 6) A(Count, 6)
ENGINE_ENUM(ConstructionPanelPageType, int32_t, ZARIZADIR_CONSTRUCTION_PANEL_PAGE_TYPE_VALUES)

// One building button's behaviour.
class ButtonAction {
 public:
  ButtonAction(std::string name, LocalizedStringID textId) : ButtonName(std::move(name)), ButtonTextID(textId) {}
  virtual ~ButtonAction() = default;
  virtual ::GridCellType CellType() const { return ::GridCellType::None; }
  // Something is selected and the player may build the type on it now.
  virtual bool CanPerform(::ZarizadirEzoder::ClientRealmState* state) const = 0;
  // What a tap on the button does; always false.
  virtual bool TryPerform(ConstructionOptionsPanel& panel, engine::SceneObject& node,
                          ::ZarizadirEzoder::ClientRealmState* state) const = 0;

  const std::string ButtonName;
  const LocalizedStringID ButtonTextID;
};

class ConstructionButtonAction : public ButtonAction {
 public:
  ConstructionButtonAction(std::string name, ::GridCellType cellType, LocalizedStringID textId)
      : ButtonAction(std::move(name), textId), m_cellType(cellType) {}
  ::GridCellType CellType() const override { return m_cellType; }
  bool CanPerform(::ZarizadirEzoder::ClientRealmState* state) const override;
  bool TryPerform(ConstructionOptionsPanel& panel, engine::SceneObject& node,
                  ::ZarizadirEzoder::ClientRealmState* state) const override;
  // The button picture of a cell type; empty for the types that have none.
  static std::string SpriteName(::GridCellType type);

 private:
  ::GridCellType m_cellType;
};

class PathExtensionButtonAction : public ConstructionButtonAction {
 public:
  using ConstructionButtonAction::ConstructionButtonAction;
  ::GridCellType CellType() const override { return ::GridCellType::Path; }
  bool TryPerform(ConstructionOptionsPanel& panel, engine::SceneObject& node,
                  ::ZarizadirEzoder::ClientRealmState* state) const override;
};

class BridgeConstructionButtonAction : public ConstructionButtonAction {
 public:
  using ConstructionButtonAction::ConstructionButtonAction;
  ::GridCellType CellType() const override { return ::GridCellType::Bridge; }
  bool TryPerform(ConstructionOptionsPanel& panel, engine::SceneObject& node,
                  ::ZarizadirEzoder::ClientRealmState* state) const override;
};

// One tab with its buttons.
class ConstructionMenuPanelPage {
 public:
  ConstructionMenuPanelPage(ConstructionOptionsPanel& panel, ConstructionPanelPageType pageType,
                            LocalizedStringID tabTitle, std::span<const std::unique_ptr<ButtonAction>> actions);
  void Show(bool shown);
  std::span<const std::unique_ptr<ButtonAction>> ButtonActions() const { return m_actions; }
  engine::ui::Button* TabButton() const { return m_tabButton.get(); }
  engine::SceneObject* TabNode() const { return m_tabNode.get(); }
  ConstructionPanelPageType PageType() const { return m_pageType; }

  static std::string GetTabStringFromType(ConstructionPanelPageType type);

 private:
  std::span<const std::unique_ptr<ButtonAction>> m_actions;
  ConstructionPanelPageType m_pageType;
  engine::Handle<engine::SceneObject> m_tabNode;
  engine::Handle<engine::ui::Button> m_tabButton;
  engine::Handle<engine::ui::Label> m_tabLabel;
  engine::Handle<engine::ui::Sprite> m_tabBackgroundSprite, m_tabForegroundSprite, m_constructionPanel;
};

class ConstructionOptionsPanel : public SelectionOptionsPanel {
 public:
  static constexpr int32_t MaxReusableButtonCount = 8;

  struct ButtonItem {
    engine::Handle<engine::SceneObject> Node;
    engine::Handle<engine::ui::Sprite> Icon;
    engine::Handle<engine::SceneObject> PadLock;
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::ui::Label> Label;
  };

  explicit ConstructionOptionsPanel(GamePanelManager& manager);
  ~ConstructionOptionsPanel() override;

  // The pages' contents, in tab order.
  static const std::array<std::vector<std::unique_ptr<ButtonAction>>, 4>& PageButtonActions();

  // ---- SelectionOptionsPanel
  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;
  void SetupAndShow(VorudizovEdade::GridCell& cell) override;
  bool CanHandle(VorudizovEdade::GridCell& cell) override;
  bool OnGridCellClicked(VorudizovEdade::GridCell& cell, engine::SceneObject* button) override;
  bool ShowCellHeights() const override;
  void SetState(::ZarizadirEzoder::PanelState state) override;

  // ---- pages
  std::optional<std::string> GetActiveTabName() const;
  bool IsActivePageTab(std::string_view name) const;
  void SetPage(ConstructionPanelPageType type);
  void SetPage(ConstructionMenuPanelPage& page);
  ConstructionMenuPanelPage* CurrentPage() const { return m_currentPage; }
  const std::vector<std::unique_ptr<ConstructionMenuPanelPage>>& Pages() const { return m_pages; }
  const std::array<ButtonItem, MaxReusableButtonCount>& ButtonItems() const { return m_reusableButtonSet; }
  ConstructionPanelPageType FindButtonsPageType(std::string_view buttonName) const;
  bool TryShowButtonsPage(std::string_view buttonName);
  engine::SceneObject* ShowSnapshot(ConstructionPanelPageType type);
  void HideSnapshots();
  const std::vector<engine::Handle<engine::SceneObject>>& PageSnapshots() const { return m_pageSnapshots; }

  // ---- roads and bridges
  void BuildPathDirectly(VorudizovEdade::GridCell& neighbour);
  void ShowPathArrowHighlights(bool show);
  void ShowBridgeArrowHighlights(bool show);
  void OnPathPopUpClicked(int32_t cellType);
  void OnBridgePopUpClicked(int32_t cellType);

  // ---- taps
  void OnTabButtonClicked(engine::SceneObject& node);
  // Outside the tutorial: ends the tutorial highlight of every button of the
  // current page (addressed by its cell type's name, as the scripts do).
  void ToggleUnlockHighlights();
  void OnButtonClicked(engine::SceneObject& node);
  int32_t GetButtonIndex(const engine::SceneObject& node) const;

  // For the actions: the refusal of a disabled button, and the popup.
  void ShowRefusal(engine::SceneObject& node, ::GridCellType cellType, bool showInTutorial);
  ConstructionPopupPanel* Popup() const;
  bool IsRealmButtonDisabled(const engine::SceneObject& node) const;

 private:
  void SnapshotConstructionPages();
  void OpenDirectionPopup(::GridCellType type);
  void ShowArrows(bool show, bool bridge);

  bool m_instantButtonColourChange = false;
  bool m_showingPathArrows = false;
  bool m_showingBridgeArrows = false;
  ConstructionMenuPanelPage* m_currentPage = nullptr;
  float m_buttonColourChangeTime = 0.2f;
  std::vector<std::unique_ptr<ConstructionMenuPanelPage>> m_pages;
  std::array<ButtonItem, MaxReusableButtonCount> m_reusableButtonSet;
  std::vector<engine::Handle<engine::SceneObject>> m_pageSnapshots;
};

}  // namespace ZarizadirEzoder
