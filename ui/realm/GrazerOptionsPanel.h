#pragma once
// The option buttons of a selected cell on which a herd grazes: clear the
// herd away, complete the processing that runs on it, or cancel a running
// clearing, shearing, butchering, skinning or trading. Every click sends the
// herd order line at once and keeps the message's number until the realm
// state reports it acknowledged.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "realm/rules/GrazerCapability.h"
#include "text/LocalizedStringID.h"
#include "tuning/ConstructionCost.h"
#include "ui/realm/AcknowledgementWait.h"
#include "ui/realm/SelectionOptionsPanel.h"

namespace ZarizadirEzoder {

class GrazerOptionsPanel : public SelectionOptionsPanel {
 public:
  struct GrazerButtonDetails {
    SelectionOptionsButtonType ButtonType = SelectionOptionsButtonType::Generic;
    LocalizedStringID ButtonLabel = LocalizedStringID::None;
    int32_t ButtonCount = 0;
    std::optional<std::string> ButtonSound{};
    std::optional<VorudizovEdade::ConstructionCost> ActionCost{};
  };

  explicit GrazerOptionsPanel(GamePanelManager& manager);

  // The herd order line: "GrazerAction;<capability>;<x>;<y>;<x2>;<y2>",
  // -1 and -1 without a secondary cell.
  static std::string GrazerOrderLine(VorudizovEdade::GrazerCapability capability,
                                     const VorudizovEdade::GridCell& primaryCell,
                                     const VorudizovEdade::GridCell* secondaryCell);
  // The button type and label of each capability.
  static const std::map<VorudizovEdade::GrazerCapability, GrazerButtonDetails>& CapabilityButtonDetails();

  // ---- SelectionOptionsPanel
  void PostRealmDeserialization(int32_t messageID) override;
  void SetupAndShow(VorudizovEdade::GridCell& cell) override;
  bool CanHandle(VorudizovEdade::GridCell& cell) override;
  // A tap on a cell is never taken by this panel.
  bool OnGridCellClicked(VorudizovEdade::GridCell&, engine::SceneObject*) override { return false; }

  void OnButtonClicked(engine::SceneObject& buttonObject);
  void OnButtonClickedDisabled(engine::SceneObject& buttonObject);
  VorudizovEdade::GrazerCapability ActiveCapability() const { return m_activeCapability; }
  // The capabilities the herd on the selected cell offers, in value order.
  std::vector<VorudizovEdade::GrazerCapability> GetCapabilities() const;
  bool IsWaitingForAcknowledgement() const { return m_wait.Waiting(); }

 private:
  void SetupButtons();
  void UpdateButtonStates();
  void InitialiseButton(SelectedCellOptionsButton& button, VorudizovEdade::GrazerCapability capability);
  std::optional<GrazerButtonDetails> GetCapabilityButtonDetails(VorudizovEdade::GrazerCapability capability) const;
  SelectedCellOptionsButton* FindOptionsButton(const engine::SceneObject& buttonObject);
  void IssueServerGrazerOrder(VorudizovEdade::GrazerCapability capability, VorudizovEdade::GridCell* primaryCell,
                              VorudizovEdade::GridCell* secondaryCell);
  bool IsRealmButtonDisabled(const engine::SceneObject& node) const;

  VorudizovEdade::GrazerCapability m_activeCapability = VorudizovEdade::GrazerCapability::None;
  AcknowledgementWait m_wait;
};

}  // namespace ZarizadirEzoder
