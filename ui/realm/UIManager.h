#pragma once
// The hub of the realm interface: one per realm scene, made with the realm
// state's scene parts and stepped by it every frame. It drives the realm's
// panel manager, opens the celebration and reward popups one at a time in a
// fixed order, picks the options panel of the selected cell (construction,
// then structure, then herd: the first that can handle it) and passes taps
// on cells to it, scales the interface down on screens narrower than 1.7,
// and keeps the icons shown over cells by their id. It also gives the
// duration texts and rank stars many panels show.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "base/TimeHelpers.h"
#include "engine/core/object.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/SelectionItem.h"
#include "text/LocalizedStringID.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class CellInfoPanel;
class ClientRealmState;
class GamePanelManager;
class SelectionItemDetails;
class SelectionOptionsPanel;

class UIManager : public IRealmInterfaceManager {
 public:
  // The screen aspect (width / height) below which the interface shrinks.
  static constexpr float MinAspect = 1.7f;
  // The render layers of the normal and the overlay interface.
  static int32_t UIBaseLayer();
  static int32_t UIOverlayLayer();

  // The state may be none (the manager then has no realm to read).
  explicit UIManager(::ZarizadirEzoder::ClientRealmState* clientRealmState);
  ~UIManager() override;

  // The realm's panel manager; set once by whoever makes both.
  void SetPanelManager(GamePanelManager* panels) { m_gamePanelManager = panels; }
  GamePanelManager* PanelManager() const { return m_gamePanelManager; }
  ::ZarizadirEzoder::ClientRealmState* ClientRealmState() const { return m_clientRealmState; }

  // ---- the frame and realm updates
  void FrameStepUpdate(float deltaTime, bool hasBlockingPendingOrder) override;
  void PostRealmDeserialization(int32_t ackID, bool first) override;
  void UpdateTutorialComponents();

  // ---- the selection
  bool TryChangeSelection(const SelectionItem* item) override;
  void ChangeSelectionActual(const SelectionItem& item, bool forced) override;
  void ChangeSelectionActual(const SelectionItem* item, bool forced);
  void OnItemReselected(const SelectionItem& item) override;
  void SetSelectionOptionsPanel(VorudizovEdade::GridCell* cell, bool forceRefresh);
  // What the cell information panel shows: a new item for every change of
  // the selection, the same one when it is selected again.
  const std::shared_ptr<SelectionItemDetails>& SelectionDetails() const { return m_selectionDetails; }
  ::ZarizadirEzoder::CellInfoPanel* CellInfo() const;
  bool IsShowingContructionOptions() const;
  SelectionOptionsPanel* ActiveOptionsPanel() const;

  // ---- clicks and touches
  bool OnGridCellClicked(VorudizovEdade::GridCell& cell, engine::SceneObject* button) override;
  bool IsOptionsPanelShowingActionIcons() const override;

  // ---- icons over cells, by id
  void ShowGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id,
                        const GridCellIconStyle& style) override;
  // The action icon of the type on the cell (its id is the type's sprite name).
  void ShowCellActionIcon(VorudizovEdade::GridCell& cell, ::IconType type);
  bool TryRemoveGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id) override;
  // Tints the cell's action icon of the type white (enabled) or grey.
  void SetCellActionIconEnabled(VorudizovEdade::GridCell& cell, ::IconType type, bool enabled);
  static engine::Color DisabledIconColour() { return engine::Color{0.5f, 0.5f, 0.5f, 1.0f}; }
  bool CellHasActionIcon(const VorudizovEdade::GridCell& cell, std::string_view iconId) const override;
  // The cell's icons by id, in the order they were shown.
  std::vector<std::string> GridCellIconIds(const VorudizovEdade::GridCell& cell) const;
  const GridCellIconStyle* GridCellIcon(const VorudizovEdade::GridCell& cell, std::string_view id) const;
  // The sprite (and id) of an icon type's cell icon: "pathArrow" and
  // "bridgeArrow" for the road and bridge arrows, else the type's name.
  static std::string IconSpriteName(::IconType type);

  // ---- the interface's scale
  // The scale the interface takes for a screen of that size.
  static float ScaleForAspect(float width, float height);
  void AspectSizeAdjustment();
  float ScaleAspect() const { return m_scaleAspect; }
  bool ScaleAdjustmentRequired() const { return m_scaleAdjustmentRequired; }

  // ---- the popups opened one at a time
  // Runs the ordered checks; at most one popup opens. Answers whether one did.
  bool ShowOrderedPopupPanels();

  // ---- texts
  // The duration as the largest unit of at least 1 (days, hours, minutes,
  // else seconds), with the next smaller unit for Pair, or for Dynamic when
  // that unit is above 0.
  static std::string FormatTimePartial(float timeSeconds, TimeHelpers::TimeFormat format);
  // The text id and its two numbers that FormatTimePartial writes.
  struct TimeText {
    LocalizedStringID Id = LocalizedStringID::None;
    int32_t First = 0;
    int32_t Second = 0;
  };
  static TimeText TimePartial(float timeSeconds, TimeHelpers::TimeFormat format);
  // The star repeated min(rank, 2) + 1 times; empty for a negative rank.
  static std::string GetRankString(int32_t rankIndex, const std::string& starSymbol);

  // ---- panel hooks
  void OnPanelShowing(GamePanel& panel) override;
  void OnPanelHidden(GamePanel& panel) override;
  // During the tutorial, whether the tutorial keeps the button disabled.
  bool IsButtonDisabled(const engine::SceneObject& button) const override;
  // The one rule that blocks the realm's buttons: an order awaits the
  // server's answer, or the tutorial keeps the button disabled.
  bool IsRealmButtonDisabled(const engine::SceneObject& button) const;

 private:
  using PopupCheck = std::function<bool()>;
  bool TutorialActive() const;
  bool TryShowCompletedMasters();
  bool TryShowKingsPathOptions();
  bool TryShowRegistrationPanel();
  // While the realm's water sources are blocked: the advice, then the status
  // bar's unblock button, highlighted until the second advice page closes.
  bool TryShowWaterSourcesBlockedPopupWithCameraPan();
  void OnWatersourceBlockedAdvice1Closed();
  void OnWatersourceBlockedAdvice2Closed();
  engine::SceneObject* UnblockWaterButton() const;
  // Sets the cell information panel up for the realm state's selection.
  void SetupCellInfo(bool reselected);

  ::ZarizadirEzoder::ClientRealmState* m_clientRealmState;
  GamePanelManager* m_gamePanelManager = nullptr;
  float m_scaleAspect = 1.0f;
  bool m_scaleAdjustmentRequired = false;
  engine::Handle<engine::Transform> m_goGameUI;
  std::vector<PopupCheck> m_orderedPopupPanels;
  std::set<int32_t> m_displayedKingsPathCoices;
  // The icons of each cell by id, in the order they were shown.
  std::map<const VorudizovEdade::GridCell*, tsl::ordered_map<std::string, GridCellIconStyle>> m_gridCellIconLists;
  std::shared_ptr<SelectionItemDetails> m_selectionDetails;
  std::optional<SelectionItem> m_detailsSelection;
};

}  // namespace ZarizadirEzoder
