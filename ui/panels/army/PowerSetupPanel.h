#pragma once
// The battle powers tab of the setups group: a palette of every power of
// the tuning record, owned or not, and three slots that take powers into
// battle. A power is placed by dragging it onto a slot or by selecting it
// and clicking a slot; a slot is emptied with its remove button. Every
// change rewrites the army configuration's assigned powers and sends them.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/controls.h"
#include "engine/ui/drag_drop.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/PowerType.h"
#include "ui/framework/GamePanel.h"

namespace engine {
class Collider;
}
namespace engine::ui {
class Label;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;
class PowerSetupPanel;

// A palette item or a slot as a drag source and drop target; its type is
// the power it holds (None for an empty slot).
class PowerDragDropItem : public engine::ui::DragDropItem {
 public:
  ::PowerType Type = ::PowerType::None;
  ::ZarizadirEzoder::PowerSetupPanel* PowerSetupPanel = nullptr;
  bool Left = false;

  void on_clone(engine::SceneObject& original) override;
  void on_drag_drop_start() override;
  void on_drag_drop_move(engine::Vector2 delta_px) override;
  void on_drag_drop_release(engine::SceneObject* surface) override;

  template <class V>
  void visit(V& v) {
    engine::ui::DragDropItem::visit(v);
  }
};

class PowerButton : public engine::ui::Button {
 public:
  void Setup(::ZarizadirEzoder::PowerSetupPanel* panel, int32_t slot) {
    m_powerSetupPanel = panel;
    m_slot = slot;
  }
  void on_drag_over(engine::SceneObject* dragged) override;
  void on_drag_out(engine::SceneObject* dragged) override;
  template <class V>
  void visit(V& v) {
    engine::ui::Button::visit(v);
  }

 private:
  ::ZarizadirEzoder::PowerSetupPanel* m_powerSetupPanel = nullptr;
  int32_t m_slot = -1;
};

class PowerSetupPanel : public GamePanel {
 public:
  static constexpr int32_t SlotCount = 3;

  struct UIPowerItem {
    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::ui::Sprite> HightlightSprite;
    engine::Handle<engine::ui::Sprite> IconSprite;
    engine::Handle<engine::ui::Sprite> LockSprite;
    engine::Handle<engine::Transform> RemoveButton;
    engine::Handle<PowerDragDropItem> Item;
    float FlashTimer = 0;
  };
  struct RankLine {
    engine::Handle<engine::ui::Label> RankLabel;
    engine::Handle<engine::ui::Label> DescriptionLabel;
  };

  explicit PowerSetupPanel(GamePanelManager& manager);

  // The palette node name of the power with that tuning index: a grid that
  // orders its children by name shows 2, 5, 8, then 1, 4, 7, then 0, 3, 6.
  static std::string PaletteItemName(int32_t powerIndex);

  void Setup(::PowerType preselected);
  void PanelFrameStepUpdate(float deltaTime) override;

  ::PowerType GetSelectedPower() const;
  bool IsAllRightSlotsEmpty() const;
  bool IsPowerBeingUsed(::PowerType power) const;
  ::PowerType SlotPower(int32_t slot) const;
  ::PowerType LeftSelection() const { return m_leftSelection; }
  ::PowerType RightSelection() const { return m_rightSelection; }
  UIPowerItem* Slot(int32_t slot) { return slot >= 0 && slot < SlotCount ? &m_slots[static_cast<size_t>(slot)] : nullptr; }
  UIPowerItem* PaletteItem(::PowerType power);

  // ---- drag callbacks
  void OnLeftItemDragStart(PowerDragDropItem& item);
  void OnLeftItemDragMove(PowerDragDropItem& item);
  void OnLeftItemDragRelease(::PowerType type, PowerDragDropItem& start, PowerDragDropItem& end);
  void OnHoverSlot(int32_t slot, bool over);

  // ---- clicks
  void OnLeftItemClicked(::PowerType power);
  void OnIconItemClicked(int32_t slot);
  void OnRemovePowerClicked(int32_t slot);
  void OnBackgroundClicked();
  void OnExitClicked();
  void OnBuildingClicked();
  void OnBuildingClickedWhenDisabled();

 private:
  ::MilitaryConfig* Config() const;
  bool TutorialActive() const;
  bool Owned(::PowerType power) const;
  void RebuildPalette();
  void LockItem(UIPowerItem& item);
  void SetSlotPower(int32_t slot, ::PowerType power);
  void ClearSelection();
  void UpdateLocalPowers(bool send);
  void ApplyChanges(bool send);
  void StartFlash(UIPowerItem& item);
  void UpdateInfo(::PowerType selected);
  void UpdateRanks(::PowerType selected);
  void Sound(std::string_view event) const;
  std::string PowerSound(::PowerType power) const;

  GamePanelManager& m_manager;
  ::PowerType m_leftSelection = ::PowerType::None;
  ::PowerType m_rightSelection = ::PowerType::None;
  PowerDragDropItem* m_draggedItem = nullptr;
  ::PowerType m_previousLeftSelection = ::PowerType::Count;
  bool m_updateRightHighlight = false;
  std::vector<::MilitaryConfig::PowerConfig> m_localPowers;
  std::vector<::MilitaryConfig::PowerConfig> m_initialLocalPowers;
  std::array<UIPowerItem, SlotCount> m_slots;
  std::map<::PowerType, UIPowerItem> m_palette;
  std::vector<UIPowerItem*> m_flashingItems;
  int32_t m_hoveredSlot = -1;
  float m_hoveringTimer = 0;
  std::array<RankLine, 3> m_rankLines;
  engine::Handle<engine::Transform> m_paletteGrid;
  engine::Handle<engine::Transform> m_paletteTemplate;
  engine::Handle<engine::Transform> m_rankSection;
  engine::Handle<engine::ui::Label> m_infoTitle;
  engine::Handle<engine::ui::Label> m_infoDescription;
  engine::Handle<engine::ui::Button> m_buildingButton;
};

}  // namespace ZarizadirEzoder
