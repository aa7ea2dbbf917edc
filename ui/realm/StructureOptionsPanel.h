#pragma once
// The option buttons of a selected cell that holds a structure (or ice that
// can be broken): one button for each structure capability the realm rules
// report the cell as capable of, in value order, at most eight. A button
// opens a menu panel, switches the panel into picking a target cell (icons
// mark the cells the capability can act on), or sends the structure order
// line, after the cost popup where the action costs resources. After an
// order the panel waits for the server's acknowledgement; a demolition
// keeps the panel's content hidden until then.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "realm/rules/StructureCapability.h"
#include "text/LocalizedStringID.h"
#include "tuning/ConstructionCost.h"
#include "ui/framework/GamePanelInitialiser.h"
#include "ui/realm/AcknowledgementWait.h"
#include "ui/realm/SelectionOptionsPanel.h"

namespace VorudizovEdade {
class RealmState;
}

namespace ZarizadirEzoder {

class StructureOptionsPanel : public SelectionOptionsPanel {
 public:
  using Capability = VorudizovEdade::StructureCapability;

  struct StructureButtonDetails {
    SelectionOptionsButtonType ButtonType = SelectionOptionsButtonType::Generic;
    LocalizedStringID ButtonLabel = LocalizedStringID::None;
    // None: the popup's confirm button reads Action_Confirmation.
    LocalizedStringID PopupConfirmLabel = LocalizedStringID::None;
    // Recomputed by every lookup.
    int32_t ButtonCount = 0;
    bool Locked = false;
    int32_t ActionSeconds = 0;
    std::optional<VorudizovEdade::ConstructionCost> ActionCost;
    std::optional<std::string> ButtonSound;
    std::optional<std::string> DeferredSound;
  };

  explicit StructureOptionsPanel(GamePanelManager& manager);

  // The structure order line: "StructureAction;<capability>;<x>;<y>;<x2>;<y2>",
  // -1 and -1 without a target cell.
  static std::string StructureOrderLine(Capability capability, const VorudizovEdade::GridCell& primaryCell,
                                        const VorudizovEdade::GridCell* secondaryCell);
  // The fixed part of each capability's record (type, label, confirm label).
  static const std::map<Capability, StructureButtonDetails>& CapabilityButtonDetails();
  // The target-picking state of a capability; Main for those that need none.
  static ::ZarizadirEzoder::PanelState CapabilitiesActivePanelState(Capability capability);
  // The icon put on the target cells of a capability.
  static ::IconType CapabilityTargetIcon(Capability capability);
  // The panel type a menu capability opens and closes; None for the others.
  static GamePanelType GetCapabilityMenuPanelType(Capability capability);
  static bool ShowButtonForCapability(Capability capability);
  // After an order for a picked target: whether the panel leaves the
  // target-cell mode, given the building's running (not rushed) actions, its
  // limit, the target cells still shown and whether the cost popup is up.
  static bool LeavesTargetMode(Capability capability, int32_t runningActions, int32_t cellLimit,
                               size_t targetCellsShown, bool popupVisible);

  // ---- SelectionOptionsPanel
  void PostRealmDeserialization(int32_t messageID) override;
  void PanelFrameStepUpdate(float deltaTime) override;
  void SetupAndShow(VorudizovEdade::GridCell& selectedCell) override;
  bool CanHandle(VorudizovEdade::GridCell& cell) override;
  bool OnGridCellClicked(VorudizovEdade::GridCell& cell, engine::SceneObject* button) override;
  void CloseInvalidCapabilityMenuPanels(VorudizovEdade::GridCell& selectedCell) override;
  void ShowActionIcons() override;
  void ClearActionIcons() override;

  // ---- handlers
  void OnButtonClicked(engine::SceneObject& buttonObject);
  void OnButtonClickedDisabled(engine::SceneObject& buttonObject);
  void OnDemolishConfirmed();
  void OnDemolishCancelled() {}

  // ---- state
  Capability ActiveCapability() const { return m_activeCapability; }
  // The capabilities that get a button, in value order (all of them, also
  // those beyond the eighth).
  std::vector<Capability> GetButtonCapabilities() const;
  // The capabilities that get a button, in value order, among those the test
  // accepts (the four that are never buttons left out).
  static std::vector<Capability> ButtonCapabilities(const std::function<bool(Capability)>& capable);
  // One button per capability of the list from the first, the rest of the
  // row inactive; capabilities beyond the eighth get none.
  void ShowButtons(const std::vector<Capability>& capabilities);
  // The record of a capability with its live values; none without an entry.
  std::optional<StructureButtonDetails> GetCapabilityButtonDetails(Capability capability) const;
  bool IsWaitingForAcknowledgement() const { return m_wait.Waiting(); }
  bool IsContentHidden() const { return m_hiddenUntil.Waiting(); }
  // The button of that capability, none when it has none.
  const SelectedCellOptionsButton* ButtonFor(Capability capability) const;

 private:
  void SetupButtons();
  void UpdateButtonStates();
  void InitialiseButton(SelectedCellOptionsButton& button, Capability capability);
  int32_t GetCapabilityActionCount(Capability capability) const;
  bool IsCapabilityLocked(Capability capability) const;
  std::optional<VorudizovEdade::ConstructionCost> GetCapabilityActionCost(Capability capability) const;
  int32_t GetCapabilityActionSeconds(Capability capability) const;
  bool ProcessCapabilityLocalAction(Capability capability);
  void CloseCapabilityMenuPanel(Capability capability);
  void SetActiveCapabilityShowingCells(Capability capability);
  void ReturnToMainState();
  bool ShouldContinuePanelState(VorudizovEdade::GridCell* currentSelectedCell, bool forOrderResponse) const;
  Capability RefinedActiveCapability(Capability capability, VorudizovEdade::GridCell& cell) const;
  void IssueServerStructureOrder(Capability capability, VorudizovEdade::GridCell* primaryCell,
                                 VorudizovEdade::GridCell* secondaryCell);
  void IssueOrderActual(Capability capability, VorudizovEdade::GridCell* primaryCell,
                        VorudizovEdade::GridCell* secondaryCell, const std::optional<std::string>& soundName);
  void BeginWaitingForServerUpdate(int32_t ackIDToWaitFor, bool hideOptions);
  void DisableOptionsButtons();
  void HideOptionsButtons();
  SelectedCellOptionsButton* FindOptionsButton(const engine::SceneObject& buttonObject);
  void UpdateWallActionIcons();
  void SetContentActive(bool active);
  bool CanPerform(Capability capability) const;
  bool IsRealmButtonDisabled(const engine::SceneObject& node) const;
  bool PopupVisible() const;
  const ::AckSendReceive* Channel() const;
  static void RemoveColorTweensRecursive(engine::SceneObject& node);

  Capability m_activeCapability = Capability::None;
  AcknowledgementWait m_wait;
  AcknowledgementWait m_hiddenUntil;
};

}  // namespace ZarizadirEzoder
