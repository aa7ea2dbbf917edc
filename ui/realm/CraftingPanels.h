/*
 * Declares the blacksmith's panels as GamePanel subclasses of one shape: SetupFrom receives a
 * general initialiser, Setup takes the grid cell to work on, and clicks arrive in On... handlers
 * with the scene object that was hit. Each panel keeps its cell as a raw pointer that starts null,
 * so the cell has to outlive the panel's use of it. State that lasts between frames, such as the
 * menu's selection, the workbench's unanswered order and the chosen equipment rows, lives in the
 * panel objects themselves.
 */
#pragma once
// The blacksmith's panels: the menu that chooses what to craft, the
// workbench of one item through its five stages, and the outcome panels of
// a finished item (scrap, a crafted unit or bracelet, crafted equipment or a
// medal to fit to units, and the sale of an item). The server runs every
// stage and settles every outcome: the panels show the cell's item as the
// client crafting manager mirrors it and send the player's orders.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "tuning/ConstructionCost.h"
#include "tuning/CraftingItemType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Label;
class ScrollBar;
class Sprite;
}  // namespace engine::ui

namespace VorudizovEdade {
class CraftingItem;
}

namespace ZarizadirEzoder {

class ClientBlacksmithStructure;
class ClientCraftingManager;
class UIGridExtended;

// ---- the crafting menu ------------------------------------------------------------------------------

class CraftingMenuPanel : public GamePanel, public IInitialisedPanel {
 public:
  // Pairs an entry's display nodes with the Type and ItemIndex that say what it stands for. A
  // default entry has Craftable set, so code that fills one must clear the flag itself for an item
  // that can't be made.
  struct SectionItem {
    engine::Handle<engine::ui::Label> Title;
    engine::Handle<engine::ui::Sprite> Icon;
    engine::Handle<engine::ui::Sprite> Highlight;
    engine::Handle<engine::SceneObject> Transform;
    CraftingItemType Type = CraftingItemType::None;
    int32_t ItemIndex = 0;
    bool Craftable = true;
  };
  // Groups one section's nodes with the entries built for it. The entries are values inside the
  // Items vector, so adding one may move the others; a pointer to an entry must be fetched again
  // after the list changes.
  struct SectionTemplate {
    engine::Handle<engine::SceneObject> ItemTemplate;
    engine::Handle<UIGridExtended> Grid;
    CraftingItemType Type = CraftingItemType::None;
    engine::Handle<engine::SceneObject> Header;
    engine::Handle<engine::SceneObject> Content;
    engine::Handle<engine::SceneObject> VisibilityPip;
    std::vector<SectionItem> Items;
  };
  // The size is written out, so a fifth type needs the 4 raised too. Raising it without adding a
  // type still compiles and leaves a zero-valued enumerator at the end.
  static constexpr std::array<CraftingItemType, 4> SectionOrder{
      CraftingItemType::Troopsequipments, CraftingItemType::Medals, CraftingItemType::MilitaryUnit,
      CraftingItemType::BattleConsumable};

  explicit CraftingMenuPanel(::ZarizadirEzoder::PanelManager& manager);

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(VorudizovEdade::GridCell* cell);
  void PanelFrameStepUpdate(float deltaTime) override;
  bool CanCraftSelectedItem() const;

  void OnSectionHeaderClicked(engine::SceneObject& header);
  void OnItemClicked(engine::SceneObject& item);
  // Disabled entries and the disabled start button have handlers of their own, which keeps a
  // refused click apart from the path that selects or starts.
  void OnItemClickedDisabled(engine::SceneObject& item);
  void OnBackgroundClicked(engine::SceneObject& background);
  void OnStartClicked(engine::SceneObject& button);
  void OnStartClickedDisabled(engine::SceneObject& button);

  // The result is a pointer, so test it before use. Sections are values in a std::map, whose nodes
  // stay in place while other types are added.
  const SectionTemplate* Section(CraftingItemType type) const;
  // A selection takes two fields to resolve: m_selectedType picks the section and m_selectedIndex
  // the entry within its Items.
  const SectionItem* SelectedItem() const;
  bool IsSectionOpen(CraftingItemType type) const;

 private:
  void FillSection(SectionTemplate& section);
  void AddItem(SectionTemplate& section, int32_t index, LocalizedStringID title, const std::string& icon,
               bool craftable);
  void ApplySectionOpen(SectionTemplate& section);
  void ClearSelection();
  void RepositionSections();
  std::string Description(const SectionItem& item) const;

  VorudizovEdade::GridCell* m_cell = nullptr;
  // A std::map walks its keys in enumerator order, which need not match SectionOrder; code that
  // depends on the listed order has to loop over SectionOrder and look each section up.
  std::map<CraftingItemType, SectionTemplate> m_sectionTemplates;
  // Reading this with operator[] would insert false for a type that has no entry yet, so a const
  // lookup has to use find or at.
  std::map<CraftingItemType, bool> m_isSectionOpen;
  // The section and position of the selected entry; none when Type is None.
  CraftingItemType m_selectedType = CraftingItemType::None;
  // Zero is a real position, the first entry, so this value alone can't show that nothing is
  // selected.
  size_t m_selectedIndex = 0;
  engine::Handle<engine::ui::Label> m_selectionTitle;
  engine::Handle<engine::ui::Label> m_selectionDescription;
  engine::Handle<engine::SceneObject> m_selectionNameBackground;
  engine::Handle<UIGridExtended> m_sectionsGrid;
  engine::Handle<engine::SceneObject> m_container;
  engine::Handle<engine::ui::ScrollBar> m_scrollBar;
  engine::Handle<engine::SceneObject> m_startButton;
  int32_t m_dirty = 0;
};

// ---- the crafting item panel (the workbench) --------------------------------------------------------

class CraftingItemPanel : public GamePanel, public IInitialisedPanel {
 public:
  // Sizes both m_qualityBars and m_stageTimers, so an index into them must stay within 0..4.
  // Raising it adds handles that have to be filled as well.
  static constexpr int32_t StageCount = 5;
  // The quality scale is this many points wide.
  static constexpr int32_t QualityScale = 150;

  explicit CraftingItemPanel(::ZarizadirEzoder::PanelManager& manager);

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  // The two cells and the customizing unit have raw pointer fields in this class, so whatever is
  // passed must stay valid for as long as the panel keeps it.
  void Setup(VorudizovEdade::GridCell* cell, bool craftStart, CraftingItemType startingItemType,
             int32_t startingItemIndex, const MilitaryConfigUnit* customizingUnit,
             VorudizovEdade::GridCell* unitSelectionCell);
  void Hide(bool fade) override;
  void PostRealmDeserialization(int32_t ackID) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  // The chosen item has not been ordered yet.
  bool IsStartingCraft() const { return m_craftStart; }
  // A stage order went out and the server has not answered yet.
  bool IsAwaitingServer() const { return m_awaitingServer; }
  // Null until a cell has been set.
  VorudizovEdade::GridCell* Cell() const { return m_cell; }

  void OnCraftClicked(engine::SceneObject& button);
  void OnMasterCraftClicked(engine::SceneObject& button);
  void OnCraftClickedDisabled(engine::SceneObject& button);
  void OnMasterCraftClickedDisabled(engine::SceneObject& button);
  void OnCraftingMaterialClicked(engine::SceneObject& button);
  // Destroying an item takes two steps: this click, then a separate accept or cancel handler for
  // the player's answer.
  void OnDestroyClicked(engine::SceneObject& button);
  void OnDestroyClickedDisabled(engine::SceneObject& button);
  void OnDestroyAccepted(engine::SceneObject& button);
  void OnDestroyCancelled(engine::SceneObject& button);
  void OnBackClicked(engine::SceneObject& button);
  void OnConfirmClicked(engine::SceneObject& button);

 private:
  ClientCraftingManager* Crafting() const;
  // The item comes back as a pointer to const, so the panel can read its state but can't alter the
  // mirrored copy by accident.
  const VorudizovEdade::CraftingItem* Item() const;
  bool CellCrafting() const;
  // One routine serves both orders, with master choosing between them, and CraftRefused takes the
  // same flag for the disabled buttons. A rule added here therefore reaches the plain and the
  // master craft alike.
  void StartStage(bool master);
  void CraftRefused(engine::SceneObject& button, bool master);
  void UpdateButtons();
  void UpdateStageDisplay();
  void UpdateQualityBar(float deltaTime);
  int32_t QualityFrameWidth() const;

  // Independent of m_awaitingServer: this one concerns whether the item has been ordered, the
  // other whether a stage order is still unanswered.
  bool m_craftStart = false;
  bool m_awaitingServer = false;
  VorudizovEdade::GridCell* m_cell = nullptr;
  VorudizovEdade::GridCell* m_unitSelectionCell = nullptr;
  const MilitaryConfigUnit* m_customizingUnit = nullptr;
  ClientBlacksmithStructure* m_blacksmithStructure = nullptr;
  VorudizovEdade::ConstructionCost m_craftingCost;
  VorudizovEdade::ConstructionCost m_masterCraftingCost;
  // Tells whether the two costs above hold real figures; until it is set they are just
  // default-constructed values.
  bool m_costsKnown = false;
  CraftingItemType m_startingItemType = CraftingItemType::None;
  int32_t m_startingItemIndex = 0;
  bool m_qualityBarFlashing = false;
  float m_flashingTimer = 0;
  // Starts at -1, which can't be an array index, so test it before using it as one.
  int32_t m_flashingSegment = -1;
  engine::Handle<engine::SceneObject> m_craftButton;
  engine::Handle<engine::SceneObject> m_masterCraftButton;
  engine::Handle<engine::SceneObject> m_destroyButton;
  engine::Handle<engine::SceneObject> m_backButton;
  engine::Handle<engine::ui::Label> m_craftValue;
  engine::Handle<engine::ui::Label> m_masterCraftValue;
  engine::Handle<engine::ui::ScrollBar> m_stageBar;
  std::array<engine::Handle<engine::ui::Sprite>, StageCount> m_qualityBars;
  std::array<engine::Handle<engine::ui::Label>, StageCount> m_stageTimers;
};

// ---- the outcome panels -----------------------------------------------------------------------------

class CraftingFailedPanel : public GamePanel, public IInitialisedPanel {
 public:
  explicit CraftingFailedPanel(::ZarizadirEzoder::PanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(VorudizovEdade::GridCell* cell);
  void OnConfirmClicked(engine::SceneObject& button);

 private:
  VorudizovEdade::GridCell* m_cell = nullptr;
};

// Declares the same members as CraftingFailedPanel yet stays a separate type, so a change to one
// outcome's confirm step leaves the other alone.
class CraftingResultPanel : public GamePanel, public IInitialisedPanel {
 public:
  explicit CraftingResultPanel(::ZarizadirEzoder::PanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(VorudizovEdade::GridCell* cell);
  void OnConfirmClicked(engine::SceneObject& button);

 private:
  VorudizovEdade::GridCell* m_cell = nullptr;
};

// Lists units as rows and tracks which are chosen before equipping. OnUnitClicked receives just
// the row object, while the unit belonging to a row is recorded in its ListItemTemplate.
class EquipmentCraftingResultPanel : public GamePanel, public IInitialisedPanel {
 public:
  struct ListItemTemplate {
    const MilitaryConfigUnit* Unit = nullptr;
    engine::Handle<engine::SceneObject> Transform;
    engine::Handle<engine::ui::Sprite> Background;
  };

  explicit EquipmentCraftingResultPanel(::ZarizadirEzoder::PanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(VorudizovEdade::GridCell* cell);
  void PanelFrameStepUpdate(float deltaTime) override;

  void OnUnitClicked(engine::SceneObject& row);
  void OnEquipClicked(engine::SceneObject& button);
  void OnEquipClickedDisabled(engine::SceneObject& button);
  void OnSellClicked(engine::SceneObject& button);
  void OnConfirmClicked(engine::SceneObject& button);

  // The rows in list order and the selected ones in the order chosen.
  std::vector<engine::SceneObject*> Rows() const;
  // Returns a copy, so a caller can loop over it while the selection changes. The row pointers
  // inside carry no ownership.
  std::vector<engine::SceneObject*> SelectedRows() const;
  bool MultipleSelectionsAllowed() const { return m_multipleSelectionsAllowed; }

 private:
  // Takes the item by reference, so a caller holding a pointer must rule out null first.
  void RebuildUnitRows(const VorudizovEdade::CraftingItem& item);

  VorudizovEdade::GridCell* m_cell = nullptr;
  int32_t m_bonusLeft = 0;
  int32_t m_dirty = 0;
  engine::Handle<UIGridExtended> m_itemGrid;
  engine::Handle<engine::SceneObject> m_itemTemplate;
  engine::Handle<engine::SceneObject> m_gridPanel;
  engine::Handle<engine::SceneObject> m_noValidUnits;
  engine::Handle<engine::SceneObject> m_equipButton;
  engine::Handle<engine::ui::ScrollBar> m_scrollBar;
  std::vector<ListItemTemplate> m_units;
  bool m_multipleSelectionsAllowed = false;
  // Plain pointers, unlike the handles in m_units, so they don't notice when a row is destroyed.
  // Drop them before the rows they point to go away.
  std::vector<engine::SceneObject*> m_unitsSelected;
};

class SellCraftingItemPanel : public GamePanel, public IInitialisedPanel {
 public:
  explicit SellCraftingItemPanel(::ZarizadirEzoder::PanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(VorudizovEdade::GridCell* cell);
  void OnConfirmClicked(engine::SceneObject& button);
  void OnCancelClicked(engine::SceneObject& button);
  // The gold the item sells for; none for a medal whose uses left fall
  // outside 1..3 (or without the tuning record).
  std::optional<int32_t> SellPrice() const { return m_price; }

 private:
  VorudizovEdade::GridCell* m_cell = nullptr;
  // Being optional keeps "no price" distinct from a price of 0. Check it before reading: value()
  // throws when it is empty, and dereferencing it is undefined.
  std::optional<int32_t> m_price;
};

}  // namespace ZarizadirEzoder
