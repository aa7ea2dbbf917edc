#pragma once
// The cell information panel: what the current selection (a cell or a herd)
// is. Minimized it is a strip with the selection's name, one line of key
// information chosen by the cell type and the progress strip; maximized it
// adds up to seven titled text sections and a church's battle order.
//
// The panel holds two pages of the same layout. A change of selection or of
// size is drawn on the page that is parked outside the visible area, and the
// pages swap places two frame steps later, so the player never sees a page
// the toolkit has not laid out yet.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "quests/shared/IconType.h"
#include "tuning/GridCellType.h"
#include "tuning/PowerType.h"
#include "ui/framework/GamePanel.h"
#include "ui/realm/CellProgressStrip.h"
#include "ui/realm/SelectionItems.h"

namespace ZarizadirEzoder {

class GamePanelManager;
class UIGridExtended;
class CellInfoPanel;

#define ZARIZADIR_MINIZED_INFO_TYPE_VALUES(V, A)                                                          \
  A(TerrainHeight, 0) A(ResourceCapacity, 1) A(CollectionLimit, 2) A(RecruitedUnit, 3) A(SelectedOrder, 4) \
  A(WorkerSlots, 5) A(AvailableWorkersAndBuildings, 6) A(HerdSize, 7) A(VikingOutpostDetails, 8) A(None, 9)   \
  A(Count, 9)
ENGINE_ENUM(MinizedInfoType, int32_t, ZARIZADIR_MINIZED_INFO_TYPE_VALUES)

class BufferedCellInfoPanel : public GamePanel {
 public:
  static constexpr int32_t MaxSections = 7;
  static constexpr int32_t NumWorkerSlots = 5;
  static constexpr const char* EitherEmptySpriteName = "RE_thumbnail_skilled_slash_worker_empty";
  static constexpr const char* SkilledEmptySpriteName = "RE_thumbnail_skilled_worker_empty";
  static constexpr const char* WorkerSpriteName = "RE_thumbnail_worker";
  static constexpr const char* SkilledSpriteName = "RE_thumbnail_skilled_worker";
  static constexpr const char* MilitaryWorkerSpriteName = "RE_thumbnail_soldier";

  // One titled text section.
  struct Section {
    engine::Handle<engine::ui::Label> Text, TitleLabel;
    engine::Handle<engine::ui::Sprite> TitleIcon;
    engine::Handle<engine::Transform> TitleTransform, TextTransform;
    void Find(engine::Transform& root, const std::string& titleNode, const std::string& textNode);
    void SetShown(bool shown);
    bool Shown() const;
    void SetTitle(const std::string& title, ::IconType icon);
    void SetDescriptionText(const std::string& text, engine::Color colour);
    void SetDescriptionTextPivot(engine::ui::Pivot pivot);
    void SetDescriptionTextColor(engine::Color colour);
  };
  // The church's order section.
  struct PowerSection : Section {
    engine::Handle<engine::ui::Sprite> Icon;
    engine::Handle<UIGridExtended> RankGrid;
    std::array<engine::Handle<engine::ui::Sprite>, 3> Stars;
  };
  struct Workers {
    engine::Handle<engine::Transform> LocalTransform;
    std::array<engine::Handle<engine::ui::Sprite>, NumWorkerSlots> Dudes;
    std::array<engine::Handle<engine::ui::Label>, NumWorkerSlots> Life;
    std::array<engine::Handle<engine::ui::Slider>, NumWorkerSlots> Slider;
    std::array<engine::Handle<engine::ui::Sprite>, NumWorkerSlots> SliderForeground;
  };
  struct WorkForce {
    engine::Handle<engine::Transform> LocalTransform;
    engine::Handle<engine::ui::Label> LeftValue, RightValue;
  };

  // A pulse on one worker slot after its worker was replaced: the slot
  // brightens and fades over a second while the page still shows the same
  // building with the same staff.
  class WorkerReplacementDetails {
   public:
    WorkerReplacementDetails(int32_t slotIndex, const SelectionItemDetails& current, Workers& workers);
    // One frame of deltaTime seconds; true once the pulse is over (its slot
    // then back to normal).
    bool UpdateHighlight(const SelectionItemDetails* current, float deltaTime);
    int32_t IconIndex() const { return m_iconIndex; }

   private:
    float m_animTime = 1.0f;
    int32_t m_iconIndex;
    const VorudizovEdade::GridCell* m_cell;
    Workers* m_workers;
    int32_t m_activeNormal = 0, m_activeSkilled = 0, m_activeMilitary = 0;
  };

  BufferedCellInfoPanel(CellInfoPanel& parent, engine::Transform& pageNode, GamePanelManager& manager);

  void Setup(std::shared_ptr<SelectionItemDetails> item, bool maximize);
  void SetMinimized();
  void SetMaximized();
  bool Maximized() const { return !m_isMinimized; }
  const std::shared_ptr<SelectionItemDetails>& SelectionItem() const { return m_selectionItem; }
  void RealmChanged() { m_dirty = true; }
  void PanelFrameStepUpdate(float deltaTime) override;
  engine::Transform* PageNode() const { return m_pageNode.get(); }
  // The scale the maximized sections are drawn at: below 1 when their texts
  // are taller than the page, never below MinimumContentScale.
  float MaximizedContentScale() const;
  static constexpr float MinimumContentScale = 0.8f;

  // ---- what the page shows (for the interface and its tests)
  ::ZarizadirEzoder::MinizedInfoType MinimizedInfoType() const;
  int32_t SectionsShown() const { return m_sectionsShown; }
  const Section& SectionAt(int32_t index) const { return m_sections[static_cast<size_t>(index)]; }
  const PowerSection& SpecialSection() const { return m_specialInfoSection; }
  const CellProgress& Progress() const { return m_progress; }
  const Workers& WorkerSlots() const { return m_workers; }
  const WorkForce& WorkForceCounters() const { return m_workForce; }
  // Pulses the page's worker counters with the tutorial's highlight clock.
  void HighlightWorkers();
  // The worker slots pulsing now.
  std::vector<int32_t> PulsingWorkerSlots() const;
  std::string SharedName() const;
  // The text of the minimized line's node ("06TerrainHeight" and the like).
  std::string MinimizedLineText(const std::string& node) const;
  bool MinimizedLineShown(const std::string& node) const;

  // ---- handlers
  void OnWorkerDudeClicked(engine::SceneObject& clicked);
  void OnMinimizeClicked();
  void OnMaximizeClicked();
  void OnBackgroundMinimizeClicked();

  // The message a click on worker slot number (1 to 5) shows; none when the
  // slot has no lifetime entry.
  std::optional<std::string> WorkerSlotMessage(int32_t slotNumber) const;

  static bool ShowWetlandsIcon(const VorudizovEdade::GridCell& cell);
  static bool ShowIrrigatedIcon(const VorudizovEdade::GridCell& cell);
  std::string GetCellDescriptionText(const VorudizovEdade::GridCell& cell) const;
  static std::string GetMobilesDescriptionText(VorudizovEdade::MobileType type);

 private:
  friend class CellInfoPanel;

  // ---- the rebuild
  // Scales the maximized sections to stay below the top of the maximized
  // background (down to MinimumContentScale: the texts stay readable).
  void FitMaximizedContent();
  bool UpdateSections();
  bool UpdateSectionTimersOnly();
  void UpdateSectionsProgress();
  VorudizovEdade::GridCell* DescribedCell() const;

  // ---- sections
  void ShowSection(const std::string& title, ::IconType icon, const std::string& text, bool centreAlign,
                   engine::Color colour);
  void ShowSection(const std::string& title, const std::string& text) {
    ShowSection(title, ::IconType::None, text, false, engine::Color::white());
  }
  void ShowSection(const std::string& title, ::IconType icon, const std::string& text) {
    ShowSection(title, icon, text, false, engine::Color::white());
  }
  void ShowSection(const std::string& title, const std::string& text, engine::Color colour) {
    ShowSection(title, ::IconType::None, text, false, colour);
  }
  void ShowNameSection(bool showStars);
  void ShowPowerSection(bool show, PowerType power);
  Section* NextSection();
  void SetSectionLayout(Section& section, bool extraSpacing);
  void HideUnusedSections();
  void ShowTerrain();
  void ShowTrackingInfo();

  // ---- the minimized strip
  void ShowMinimizedInfo(bool progressVisible);
  void ShowMinimizedInfoType(::ZarizadirEzoder::MinizedInfoType type, bool show, bool progressVisible);
  void ShowLine(const std::string& node, const std::string& word, bool show, const std::string& title,
                const std::string& text, std::optional<engine::Color> colour = std::nullopt);
  void ShowWorkerSlots(bool show);
  void ShowAvailableWorkersAndBuildings(bool show, bool progressVisible);
  void DisableExcessIcons(const SelectionItemWorkerRequirementDetails& details);
  void UpdateReplacedWorkerAnims(float deltaTime);
  // Starts a pulse on every slot whose worker has more life left than the
  // same building's slot had at the previous fill: a new worker took it.
  void StartReplacedWorkerPulses(const SelectionItemWorkerRequirementDetails& details,
                                 const std::array<float, NumWorkerSlots>& bars);
  std::string TerrainHeightText(engine::Color& colour) const;

  // ---- sections by cell type
  void UpdateCellTypeSections(VorudizovEdade::GridCell& cell);
  std::string Bullet(const std::string& text) const;
  // What a natural resource's collection brings, x 10, with the deer master's share.
  int32_t NaturalResourceAmount(const VorudizovEdade::GridCell& cell) const;
  // The wheat field's distance from water: 1 beside a farm whose master
  // counts its crops as standing at the water.
  int32_t CropDistance(const VorudizovEdade::GridCell& cell) const;
  void ShowNeighbourBonuses();

 public:
  // What collecting a natural resource brings (the count x 10), with the
  // share of the deer master's effect when one is active.
  static int32_t CollectedAmount(int32_t extractableCount, std::optional<int32_t> masterPercent);
  // The neighbour-bonus text of the building on the cell: a header and one
  // line per step, white for the step reached and grey for the others; with
  // no step reached the building symbols tell the neighbours present (white)
  // from those missing (grey). Empty for a building without such a bonus.
  static std::string NeighbourBonusText(const VorudizovEdade::GridCell& cell, int32_t& currentValue);
  // The same for a building type considered for the cell.
  static std::string NeighbourBonusText(const VorudizovEdade::GridCell& cell, ::GridCellType type,
                                        int32_t& currentValue);

 private:

  CellInfoPanel& m_parentPanel;
  engine::Handle<engine::Transform> m_pageNode;
  std::shared_ptr<SelectionItemDetails> m_selectionItem;
  int32_t m_sectionsShown = 0;
  int32_t m_sectionShowIndex = 0;
  bool m_isMinimized = true;
  bool m_settingUp = false;
  bool m_dirty = false;
  VorudizovEdade::GridCell* m_cell = nullptr;
  const ::SharedMobile* m_mobile = nullptr;
  std::optional<SelectionItemProgressDetails> m_progressDetails;
  engine::Handle<engine::Transform> m_minimizedBackground, m_maximizedBackground;
  std::array<Section, MaxSections> m_sections;
  engine::Handle<engine::Transform> m_separator, m_sharedNameTransform;
  engine::Handle<engine::ui::Label> m_sharedNameLabel;
  engine::Handle<engine::Transform> m_minimizedNameIrrigatedIcon, m_maximizedNameIrrigatedIcon,
      m_minimizedNameWetlandsIcon, m_maximizedNameWetlandsIcon;
  PowerSection m_specialInfoSection;
  CellProgress m_progress;
  Workers m_workers;
  WorkForce m_workForce;
  engine::Handle<engine::Transform> m_maximizeTab, m_minimizeTab;
  engine::Handle<UIGridExtended> m_maximizedInfoGrid;
  engine::Handle<engine::Transform> m_maximizedContent, m_minimizedContent;
  std::vector<WorkerReplacementDetails> m_replacedWorkers;
  // What the slots showed at the previous fill, to tell a replaced worker.
  struct ShownSlots {
    const VorudizovEdade::GridCell* Cell = nullptr;
    int32_t Normal = 0, Skilled = 0, Military = 0;
    std::array<float, NumWorkerSlots> Bars{};
  };
  ShownSlots m_shownSlots;
};

class CellInfoPanel : public GamePanel {
 public:
  static constexpr int32_t ShowPanelSwitchDelay = 2;
  // Where a page waits out of view.
  static constexpr float ParkedX = -1000.0f;
  // A maximized page stands this much lower than a minimized one: down to
  // just above the options row, so that its top stays under the status bar.
  static constexpr float MaximizedDrop = 54.0f;

  explicit CellInfoPanel(GamePanelManager& manager);

  // Shows a selection (none: nothing).
  void Setup(std::shared_ptr<SelectionItemDetails> item);
  void SwitchPanels();
  void Minimize();
  void Maximize();
  void RealmChanged();
  void PanelFrameStepUpdate(float deltaTime) override;
  bool HideOptionsPanel() const override { return false; }

  BufferedCellInfoPanel& ActivePanel() { return *m_panels[static_cast<size_t>(m_panelIndex)]; }
  BufferedCellInfoPanel& InactivePanel() { return *m_panels[static_cast<size_t>(m_panelIndex ^ 1)]; }
  int32_t PanelIndex() const { return m_panelIndex; }
  int32_t SwitchDelay() const { return m_showPanelSwitchDelay; }
  engine::Vector3 PanelPosition() const { return m_panelPos; }
  // Where the page stands on view: lower when maximized.
  engine::Vector3 ShownPosition(const BufferedCellInfoPanel& page) const;
  bool HasPages() const { return m_panels[0] && m_panels[1]; }

 private:
  int32_t m_panelIndex = 0;
  int32_t m_showPanelSwitchDelay = 0;
  std::shared_ptr<SelectionItemDetails> m_selectionItem;
  engine::Vector3 m_panelPos;
  std::array<std::unique_ptr<BufferedCellInfoPanel>, 2> m_panels;
};

}  // namespace ZarizadirEzoder
