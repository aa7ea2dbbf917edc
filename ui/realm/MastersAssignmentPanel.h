#pragma once
// Putting one of the player's masters into a building: the masters that
// may occupy it (assignable, not yet placed elsewhere, and the building's
// type among their legal buildings) in a list of five rows with their
// effect and status; the selected one is sent to the server with Assign.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "tuning/MasterType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
}
namespace VorudizovEdade {
class GridCell;
class RealmState;
}  // namespace VorudizovEdade

namespace ZarizadirEzoder {

class MastersAssignmentPanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr int32_t MaxListLength = 5;

  explicit MastersAssignmentPanel(::ZarizadirEzoder::PanelManager& manager);

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(VorudizovEdade::GridCell* cell);
  void Show(bool fade) override;
  void PostRealmDeserialization(int32_t ackID) override;
  void PanelFrameStepUpdate(float deltaTime) override;
  void SelectMaster(::MasterType master);

  // The masters the building may take, in the order the server listed
  // the assignable ones.
  static std::vector<::MasterType> GetAvailableMasters(const VorudizovEdade::RealmState& realm,
                                                       const VorudizovEdade::GridCell& cell);
  std::vector<::MasterType> GetAvailableMasters() const;
  // Whether Assign may send the selected master: it is free and not cooling
  // down, and the building has no master and accepts it. With nothing to
  // select there is nothing to send.
  bool CanAssign() const;
  bool IsSelectedItem(const engine::SceneObject& row) const;

  static std::string GetImageSpriteName(::MasterType master);
  static std::string GetMasterTitleName(::MasterType master);
  static std::string GetEffectsName(::MasterType master);

  ::MasterType SelectedMaster() const { return m_selectedMaster; }
  const std::vector<engine::Handle<engine::SceneObject>>& Rows() const { return m_rows; }

  // ---- clicks
  void OnRowClicked(engine::SceneObject& row);
  void OnAssignClicked();
  void OnAssignClickedDisabled();
  void OnConfirmClicked();

 private:
  void UpdateList();
  void FillRow(engine::SceneObject& row, ::MasterType master);
  bool IsAssigned(::MasterType master) const;
  bool OnCooldown(::MasterType master) const;
  float CooldownSeconds(::MasterType master) const;
  void RefreshClipping();

  bool m_initialised = false;
  ::MasterType m_selectedMaster = ::MasterType::None;
  VorudizovEdade::GridCell* m_cell = nullptr;
  engine::Handle<engine::ui::Button> m_assignButton;
  engine::Handle<engine::Transform> m_leftSection, m_grid;
  std::vector<engine::Handle<engine::SceneObject>> m_rows;
};

}  // namespace ZarizadirEzoder
