/*
 * Holds the state behind the panel: which unit is open, which upgradable is picked, which
 * equipment tab and row are picked, and plain pointers to the widgets that show them. The pick of
 * an upgradable is split over three fields, a kind, a stat type and a skill index, and the kind
 * starts as the rank. Click handlers and redraw methods share these fields, so a change to one
 * selection field reaches the screen through the Update methods. The public accessors read the
 * fields without changing them.
 */
#pragma once
// The panel in which the player improves one owned unit: its portrait, name,
// rank stars, status, soldiers and final attributes; one upgradable (the
// rank, an attribute or a skill slot) at a time with what the next step
// gives and costs in experience; the five equipment tabs with the items of
// the selected tab, bought for gold or, for a medal already paid for, put
// on; a skill reset for gold and a shortcut to craft the selected item.
// Every change is one order; the panel redraws from the unit record, looked
// up again by id, every frame.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "tuning/BattleSystemSetup.h"
#include "tuning/EquipmentItemType.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/SkillType.h"
#include "tuning/StatType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
// Forward declarations are enough because this header names these types only through pointers; a
// member held by value, or an inline call on one, would need the full header.
class Button;
class Label;
class Panel;
class Sprite;
class Widget;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

class UnitCustomizationPanel : public GamePanel, public IInitialisedPanel {
 public:
  // The kind says which companion field names the choice: m_selectedStatType for Stat,
  // m_selectedSkillIndex for Skill, neither for Rank.
  enum class UpgradableType : int32_t { None = 0, Rank = 1, Stat = 2, Skill = 3 };

  struct StatButton {
    engine::ui::Button* Button = nullptr;
    engine::ui::Sprite* Icon = nullptr;
    engine::ui::Sprite* PadLock = nullptr;
    engine::ui::Label* UpgradeLabel = nullptr;
    engine::Transform* Node = nullptr;
    // The button's plate: the node's own sprite, or that of its child "Back".
    engine::ui::Sprite* Plate = nullptr;
  };
  struct EquipmentTab {
    engine::ui::Widget* Background = nullptr;
    engine::ui::Sprite* Icon = nullptr;
    engine::ui::Sprite* Pip = nullptr;
  };
  // The first member has the same name as its type, so the leading :: is required both in its
  // declaration and in its initialiser; without it the name would refer to the member.
  struct EquipmentRow {
    ::EquipmentItemType EquipmentItemType = ::EquipmentItemType::None;
    engine::Transform* Transform = nullptr;
    engine::ui::Label* Title = nullptr;
    engine::ui::Label* UpgradeValue = nullptr;
    engine::ui::Label* FlavorText = nullptr;
    engine::ui::Sprite* Background = nullptr;
    int32_t Row = 0;
  };

  static constexpr float ShowNextSkillDescTime = 0.33f;

  explicit UnitCustomizationPanel(GamePanelManager& manager);

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(const ::MilitaryConfig::Unit* unit, bool returnToArmySetupScreen);
  void PanelFrameStepUpdate(float deltaTime) override;
  void UpdateMainButtons();

  // Zero already counts as shown. The timer starts at -1, which answers false, while 0 or 0.2
  // answers true.
  bool ShowNextSkillDesc() const { return m_showNextSkillDescTime >= 0; }
  void SetShowNextSkillDesc(bool show);

  // ---- clicks
  void OnUpgradeButtonClicked(engine::SceneObject& node);
  void OnUpgradeConfirmButtonClicked(engine::SceneObject& node);
  void OnUpgradeSkillClickedWhenDisabled(engine::SceneObject& node);
  // Takes a pointer where the other click handlers take a reference, so a call can be made without
  // a node.
  void OnEquipmentTabClicked(engine::SceneObject* node);
  void OnSelectRow(engine::SceneObject& node);
  void OnBuyClicked(engine::SceneObject& node);
  void OnBuyClickedWhenDisabled(engine::SceneObject& node);
  void OnCraftButtonClicked(engine::SceneObject& node);
  void OnCraftButtonClickedDisabled(engine::SceneObject& node);
  void OnResetSkillButtonClicked(engine::SceneObject& node);
  void OnResetSkillButtonClickedWhenDisabled(engine::SceneObject& node);
  void OnBackToArmyClicked(engine::SceneObject& node);
  void OnBackToRealmClicked(engine::SceneObject& node);
  void OnResetSkillConfirmed();
  void OnResetSkillConfirmationClosed();

  // ---- what the tests read
  int32_t UnitID() const { return m_unitID; }
  // Check the kind before using the two accessors below: their fields hold a value whatever the
  // kind, so a skill index of 0 can mean the first skill or simply the starting value.
  UpgradableType SelectedUpgradable() const { return m_selectedUpgradableType; }
  ::StatType SelectedStat() const { return m_selectedStatType; }
  int32_t SelectedSkillIndex() const { return m_selectedSkillIndex; }
  int32_t SelectedEquipmentTab() const { return m_selectedEquipmentTab; }
  int32_t SelectedEquipmentRow() const { return m_selectedEquipmentRow; }
  // The row must be 0 to 3, since the array has four entries and operator[] does no range check.
  // The result refers to the panel's own entry, so later redraws show through it.
  const EquipmentRow& Row(int32_t row) const { return m_equipmentRows[row]; }
  bool ReturnsToArmySetup() const { return m_returnToArmySetupScreen; }

  // ---- texts
  static std::string GetStatTitleText(::StatType stat);
  static std::string GetStatFlavorText(::StatType stat);
  static std::string GetSkillTitleText(::SkillType skill);
  // Static like its neighbours, so it cannot reach Tuning() and needs the tuning handed in.
  static std::string GetSkillFlavorText(const BattleSystemSetup& tuning, ::SkillType skill, int32_t column);
  static std::string GetRankIconSprite(int32_t rankIndex);

 private:
  const BattleSystemSetup* Tuning() const;
  const ::MilitaryConfig::Unit* LookUpUnit() const;
  bool TutorialRunning() const;
  void UpdateCenterTabs();
  void UpdateUnitInfoSection();
  void UpdateUpgradablesSection();
  // Takes references, so the caller must have tested the pointers from Tuning() and LookUpUnit()
  // before it dereferences them.
  void UpdateSelectedUpgradable(const BattleSystemSetup& tuning, const ::MilitaryConfig::Unit& unit);
  void HideAndRepositionSkillButtons();
  void UpdateEquipmentSection();
  void UpdateRow(EquipmentRow& row);
  void UpdateBuyButton(LocalizedStringID kind, bool affordable);
  void UpdateCraftButton();
  int32_t GetSelectedDefaultRow() const;
  std::string GetEquipmentTitle(int32_t tab, int32_t row) const;
  std::string GetEquipmentDescriptionText(int32_t tab, int32_t row) const;
  ::EquipmentItemType SelectedRowItem() const;
  void ShowUpgradeRefusal(BattleSystemSetup::CanUpgradeMessageType answer) const;
  void Say(const std::string& text) const;

  // A reference cannot be reseated or be null, so the manager has to outlive the panel.
  GamePanelManager& m_manager;
  int32_t m_unitID = -1;
  // Plain const pointers, null until set: the panel neither owns the unit record and its setup nor
  // can change them through these. The id above is what identifies the unit from one frame to the
  // next.
  const ::MilitaryConfig::Unit* m_unit = nullptr;
  const BattleSystemSetup::UnitSetup* m_unitSetup = nullptr;
  bool m_returnToArmySetupScreen = false;
  UpgradableType m_selectedUpgradableType = UpgradableType::Rank;
  ::StatType m_selectedStatType = ::StatType::None;
  int32_t m_selectedSkillIndex = 0;
  engine::Transform* m_selectedStatButtonTransform = nullptr;
  int32_t m_selectedEquipmentTab = 0;
  int32_t m_selectedEquipmentRow = 0;
  int32_t m_maxAttackUpgradeLevel = 0, m_maxDefenceUpgradeLevel = 0, m_maxChargeUpgradeLevel = 0,
          m_maxRangeAttackUpgradeLevel = 0;
  int32_t m_equipmentsInUse = 0, m_equipmentsAvailable = 0, m_equipmentsPurchasable = 0;
  // Any negative value means off. Putting this back to 0 would switch the description on, because
  // ShowNextSkillDesc() tests for >= 0.
  float m_showNextSkillDescTime = -1;
  float m_nextSkillDescStart = 0;
  // Rows are stored by value, so an entry here is a separate copy from the one in m_equipmentRows,
  // and a change to one does not reach the other.
  std::map<engine::Transform*, EquipmentRow> m_rowDictionary;
  // The braces matter here: std::array does not clear plain pointers by itself, so without them
  // these three would start with indeterminate values.
  std::array<engine::Transform*, 3> m_skillSeparator{};
  std::array<EquipmentTab, 5> m_equipmentTabs{};
  std::array<EquipmentRow, 4> m_equipmentRows{};
  std::array<StatButton, 8> m_statButtons{};
  std::string m_superiorText, m_epicText, m_legendaryText;
  std::string m_expPostFixString;

  // In these lists each name carries its own star and its own nullptr; a name added without the
  // star would declare an object instead of a pointer.
  engine::ui::Label *m_nameLabel = nullptr, *m_experienceLabel = nullptr, *m_statusValue = nullptr,
                    *m_soldiersValue = nullptr, *m_attackValue = nullptr, *m_defenceValue = nullptr,
                    *m_chargeValue = nullptr, *m_rangeAttackValue = nullptr, *m_descriptionLabel = nullptr,
                    *m_skillsTitle = nullptr, *m_upgradeTitle = nullptr, *m_upgradeDescription = nullptr,
                    *m_upgradeCost = nullptr, *m_resetValue = nullptr, *m_buyValue = nullptr,
                    *m_buyStatus = nullptr, *m_buyLabel = nullptr, *m_nextSkillText = nullptr;
  engine::ui::Sprite *m_thumbnail = nullptr, *m_resetIcon = nullptr, *m_buyIcon = nullptr,
                     *m_exitSprite = nullptr, *m_craftPadlock = nullptr;
  engine::Transform *m_rangeAttackIcon = nullptr, *m_rowGrid = nullptr, *m_statsGrid = nullptr,
                    *m_skillsGrid = nullptr, *m_contentGrid = nullptr, *m_buttonsGrid = nullptr,
                    *m_nextSkillDesc = nullptr, *m_nextSkillSlide = nullptr, *m_exitNode = nullptr;
  engine::ui::Button *m_upgradeButton = nullptr, *m_resetButton = nullptr, *m_buyButton = nullptr,
                     *m_craftButton = nullptr;
};

}  // namespace ZarizadirEzoder
