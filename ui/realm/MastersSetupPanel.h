#pragma once
// The masters panel: the fifteen masters in two sections (demands fulfilled,
// demands still to meet), the selected master's portrait, story and demand
// (or, once met, the buildings it works in), and the buttons that start a
// master's demand or find the cell where an assigned master works.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "tuning/MasterType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace VorudizovEdade {
class EventTimer;
}

namespace ZarizadirEzoder {

class MastersSetupPanel : public GamePanel, public IMastersSetupPanel {
 public:
  static constexpr int32_t MasterCount = static_cast<int32_t>(::MasterType::None);
  static constexpr const char* Section1HeaderName = "Section1Header";
  static constexpr const char* Section2HeaderName = "Section2Header";

  // The last drawn state of one master's list item.
  struct ListItemData {
    bool Selected = false;
    ::MasterType MasterType = ::MasterType::None;
    bool IsUnlocked = false;
    bool InProgress = false;
    bool IsOnCooldown = false;
    bool IsAvailable = false;
    bool IsAssigned = false;
    const VorudizovEdade::EventTimer* CooldownTimer = nullptr;
    // The timer is no part of the comparison.
    bool operator==(const ListItemData& o) const {
      return Selected == o.Selected && MasterType == o.MasterType && IsUnlocked == o.IsUnlocked &&
             InProgress == o.InProgress && IsOnCooldown == o.IsOnCooldown && IsAvailable == o.IsAvailable &&
             IsAssigned == o.IsAssigned;
    }
  };

  explicit MastersSetupPanel(::ZarizadirEzoder::PanelManager& manager);

  // The masters tab opening: the list refreshed and the selection's details shown.
  void Setup() override;
  void Show(bool fade) override;
  void PostRealmDeserialization(int32_t ackID) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  void SelectMaster(::MasterType master);
  ::MasterType SelectedMaster() const { return m_selectedMaster; }
  ListItemData ItemDataOf(::MasterType master) const;

  void OnListItemClicked(engine::SceneObject& item);
  void OnStartObjectiveClicked();
  void OnStartObjectiveClickedDisabled();
  void OnLocateClicked();

  // The sort positions of the headers and masters (a master without one
  // counts 0); a header that is not shown has none.
  std::optional<int32_t> Section1HeaderPosition() const { return m_section1HeaderPos; }
  std::optional<int32_t> Section2HeaderPosition() const { return m_section2HeaderPos; }
  int32_t PositionOf(::MasterType master) const;
  engine::Transform* ItemNode(::MasterType master) const;

 private:
  void BuildList();
  void SetItemListOrderAndHeaders();
  void UpdateListItems();
  void RedrawItem(engine::Transform& item, const ListItemData& data);
  void ShowMasterDetails(::MasterType master);
  void LayOut();
  int32_t SortPositionOf(engine::Transform* node) const;
  bool ActiveObjectiveIsFor(::MasterType master) const;

  bool m_initialised = false;
  ::MasterType m_selectedMaster = ::MasterType::None;
  std::optional<int32_t> m_section1HeaderPos;
  std::optional<int32_t> m_section2HeaderPos;
  engine::Handle<engine::Transform> m_section1Header;
  engine::Handle<engine::Transform> m_section2Header;
  engine::Handle<engine::Transform> m_panel;
  engine::Handle<engine::Transform> m_grid;
  engine::Handle<engine::Transform> m_leftSection;
  engine::Handle<engine::Transform> m_rightSection;
  engine::Handle<engine::ui::Button> m_startObjectiveButton;
  engine::Handle<engine::ui::Button> m_locateAssignedButton;
  std::map<::MasterType, int32_t> m_itemPositions;
  std::array<std::optional<ListItemData>, MasterCount> m_lastMastersData;
};

}  // namespace ZarizadirEzoder
