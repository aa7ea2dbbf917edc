/*
 * Shows details of the selected map cell or of a creature on it, using two pages that take turns:
 * one stays in view while the other is rebuilt off screen. CellInfoPanel owns both pages, flips
 * its index on a new selection or a change of size, and swaps their positions some frames later. A
 * BufferedCellInfoPanel holds the selection item and rebuilds its widgets when it is dirty or
 * being set up; on other frames it refreshes just the progress and the worker pulses. Sections are
 * filled from the top by a running count, and whatever lies beyond that count is hidden at the end
 * of the rebuild. The small strip instead picks one kind of information from the cell's type and
 * hides the lines of the other kinds. Widgets are looked up by node name in the constructor, so
 * those names tie this code to the panel's layout.
 */
#include "ui/realm/CellInfoPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/CompositeFormat.h"
#include "engine/core/time.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/CellAction.h"
#include "realm/model/EventTimer.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/StructureSetup.h"
#include "realm/client/settings/ClientCreaturesSetup.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "shell/Client.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/PowerTypeInfo.h"
#include "tuning/UnitTypeInfo.h"
#include "shell/UIButtonClick.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

using L = LocalizedStringID;
using T = ::GridCellType;
using MI = ::ZarizadirEzoder::MinizedInfoType;

namespace {

// Inactive nodes are searched too, because much of the layout is switched off at the moment the
// page is built. A name that is not found gives an empty handle, which the users of these handles
// test for.
engine::Handle<engine::Transform> Node(engine::Transform& root, std::string_view name) {
  return engine::Handle<engine::Transform>(TransformHelpers::FindIncludingInactive(&root, name));
}

// Finds the named node below the root and takes the component from that very node, not from its
// children. A null root, a missing node and a missing component all end in an empty handle, so
// lookups can be chained without a check between them.
template <class W>
engine::Handle<W> Widget(engine::Transform* root, std::string_view name) {
  engine::Transform* found = root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
  return engine::Handle<W>(found ? found->scene_object()->template get_component<W>() : nullptr);
}

// Accepts null, so callers can pass the content of a handle straight in even when the layout lacks
// the node.
void SetShown(engine::Transform* node, bool shown) {
  if (node) VistraHelpers::SetActive(*node->scene_object(), shown);
}

// Reads the node's own switch, not that of its parents: a node that is on inside a hidden parent
// still counts as shown.
bool ShownNode(const engine::Transform* node) { return node && node->scene_object()->self_active(); }

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

// ---- Section -----------------------------------------------------------------------------------------------

void BufferedCellInfoPanel::Section::Find(engine::Transform& root, const std::string& titleNode,
                                          const std::string& textNode) {
  // The label and the icon are searched below the section's own title node. The sections share
  // names such as "TitleLabel", so a search from the page root could return the widget of another
  // section.
  TitleTransform = Node(root, titleNode);
  TextTransform = Node(root, textNode);
  TitleLabel = Widget<engine::ui::Label>(TitleTransform.get(), "TitleLabel");
  TitleIcon = Widget<engine::ui::Sprite>(TitleTransform.get(), "TitleIcon");
  Text = Widget<engine::ui::Label>(TextTransform.get(), "TextLabel");
}

// The qualified name is needed: inside the class the member SetShown hides the free function, and
// an unqualified call with two arguments would not compile.
void BufferedCellInfoPanel::Section::SetShown(bool shown) {
  ZarizadirEzoder::SetShown(TitleTransform.get(), shown);
  ZarizadirEzoder::SetShown(TextTransform.get(), shown);
}

// The title node stands for the pair, since SetShown switches title and text together.
bool BufferedCellInfoPanel::Section::Shown() const { return ShownNode(TitleTransform.get()); }

void BufferedCellInfoPanel::Section::SetTitle(const std::string& title, ::IconType icon) {
  if (engine::ui::Label* label = TitleLabel.get()) label->set_localised_text(title);
  if (engine::ui::Sprite* sprite = TitleIcon.get()) {
    sprite->set_sprite_name(ProgressIconSpriteName(icon));
    // Without an icon the sprite's object is switched off, so a picture left by an earlier use of
    // the section does not remain beside the new title.
    VistraHelpers::SetActive(*sprite->scene_object(), icon != ::IconType::None);
  }
}

void BufferedCellInfoPanel::Section::SetDescriptionText(const std::string& text, engine::Color colour) {
  engine::ui::Label* label = Text.get();
  if (!label) return;
  label->set_localised_text(text);
  label->set_color(colour);
  // The returned size is dropped. The call comes after the new text is set and before the height
  // is read below.
  label->printed_size();
  // The grid leaves room for the whole text.
  if (engine::Transform* parent = label->transform()->parent())
    if (auto* widget = parent->scene_object()->get_component<engine::ui::Widget>())
      widget->set_height(label->height());
}

// Knows two cases: the bottom pivot centres the text, and any other value is treated as
// left-aligned.
void BufferedCellInfoPanel::Section::SetDescriptionTextPivot(engine::ui::Pivot pivot) {
  engine::ui::Label* label = Text.get();
  if (!label) return;
  label->set_pivot(pivot);
  // A centred text stands on the middle of its section, a left-aligned one
  // on its left edge.
  engine::Vector3 p = label->transform()->local_position();
  // With a label 300 wide the left-aligned case gives x = -150 and the centred case x = 0. The
  // width is that of the label at this moment, and y and z keep their values.
  p.x = pivot == engine::ui::Pivot::bottom ? 0.0f : -static_cast<float>(label->width()) / 2;
  label->transform()->set_local_position(p);
}

void BufferedCellInfoPanel::Section::SetDescriptionTextColor(engine::Color colour) {
  if (engine::ui::Label* label = Text.get()) label->set_color(colour);
}

// ---- the page -----------------------------------------------------------------------------------------------

BufferedCellInfoPanel::BufferedCellInfoPanel(CellInfoPanel& parent, engine::Transform& pageNode,
                                             GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::CellInfoPanel, &pageNode), m_parentPanel(parent), m_pageNode(&pageNode) {
  engine::Transform& root = pageNode;
  m_minimizedBackground = Node(root, "MinimizedBackground");
  m_maximizedBackground = Node(root, "MaximizedBackground");
  for (int32_t k = 1; k <= MaxSections; ++k) {
    // Builds two-digit section numbers: k = 1 gives "010 Title" and "011 Text", k = 10 gives "100
    // Title" and "101 Text".
    const std::string digits = std::string(k < 10 ? "0" : "").append(std::to_string(k));
    m_sections[static_cast<size_t>(k - 1)].Find(root, digits + "0 Title", digits + "1 Text");
  }
  // The power section uses the numbers 012 and 013. The loop above makes names ending in 0 and 1,
  // so the two do not collide.
  m_specialInfoSection.Find(root, "012 Title", "013 Text");
  if (engine::Transform* title = m_specialInfoSection.TitleTransform.get()) {
    m_specialInfoSection.Icon = Widget<engine::ui::Sprite>(title, "IconSprite");
    m_specialInfoSection.RankGrid = Widget<UIGridExtended>(title, "RankGrid");
    for (int i = 0; i < 3; ++i)
      m_specialInfoSection.Stars[static_cast<size_t>(i)] = Widget<engine::ui::Sprite>(title, "Star" + std::to_string(i));
  }
  m_sharedNameTransform = Node(root, "01SharedName");
  m_sharedNameLabel = Widget<engine::ui::Label>(&root, "SharedNameLabel");
  m_minimizedContent = Node(root, "MinimizedContent");
  m_maximizedContent = Node(root, "MaximizedContent");
  if (engine::Transform* content = m_minimizedContent.get()) {
    m_minimizedNameIrrigatedIcon = Node(*content, "MinimizedNameIrrigatedIcon");
    m_minimizedNameWetlandsIcon = Node(*content, "MinimizedNameWetlandsIcon");
  }
  if (engine::Transform* content = m_maximizedContent.get()) {
    m_maximizedNameIrrigatedIcon = Node(*content, "MaximizedNameIrrigatedIcon");
    m_maximizedNameWetlandsIcon = Node(*content, "MaximizedNameWetlandsIcon");
    m_maximizedInfoGrid = engine::Handle<UIGridExtended>(content->scene_object()->get_component<UIGridExtended>());
  }
  m_separator = Node(root, "02Separator");
  m_progress.Find(root);

  m_workers.LocalTransform = Node(root, "04Workers");
  if (engine::Transform* workers = m_workers.LocalTransform.get())
    for (int32_t k = 1; k <= NumWorkerSlots; ++k) {
      const auto i = static_cast<size_t>(k - 1);
      m_workers.Dudes[i] = Widget<engine::ui::Sprite>(workers, "Dude" + std::to_string(k));
      // The handler captures this page, and the clicked node is passed on so that one handler can
      // serve all slots. The page therefore has to stay at its address as long as its nodes can be
      // clicked.
      if (engine::ui::Sprite* dude = m_workers.Dudes[i].get())
        if (auto* click = dude->scene_object()->get_component<UIButtonClick>())
          click->OnClicked = [this](engine::SceneObject& node) { OnWorkerDudeClicked(node); };
      m_workers.Life[i] = Widget<engine::ui::Label>(workers, "Label" + std::to_string(k));
      m_workers.Slider[i] = Widget<engine::ui::Slider>(workers, "Slider" + std::to_string(k));
      if (engine::ui::Slider* slider = m_workers.Slider[i].get())
        m_workers.SliderForeground[i] = Widget<engine::ui::Sprite>(slider->transform(), "Foreground");
    }
  m_workForce.LocalTransform = Node(root, "05WorkForce");
  if (engine::Transform* force = m_workForce.LocalTransform.get()) {
    m_workForce.LeftValue = Widget<engine::ui::Label>(force, "ValueLeft");
    m_workForce.RightValue = Widget<engine::ui::Label>(force, "ValueRight");
  }
  // The names cross over here: the tab on the minimized strip is the one that maximizes, and the
  // tab on the large page is the one that minimizes.
  m_maximizeTab = Node(root, "MinimizedTab");
  m_minimizeTab = Node(root, "MaximizedTab");
  if (engine::Transform* tab = m_minimizeTab.get())
    if (auto* click = tab->scene_object()->get_component<UIButtonClick>())
      click->OnClicked = [this](engine::SceneObject&) { OnMinimizeClicked(); };
  if (engine::Transform* tab = m_maximizeTab.get())
    if (auto* click = tab->scene_object()->get_component<UIButtonClick>())
      click->OnClicked = [this](engine::SceneObject&) { OnMaximizeClicked(); };
  if (engine::Transform* background = m_maximizedBackground.get())
    if (auto* click = background->scene_object()->get_component<UIButtonClick>())
      click->OnClicked = [this](engine::SceneObject&) { OnBackgroundMinimizeClicked(); };

  SetShown(m_maximizedContent.get(), false);
  SetShown(m_maximizedBackground.get(), false);
  SetShown(m_minimizedBackground.get(), true);
  // A fresh page starts as the small strip. This also raises m_settingUp, so its first frame step
  // does a full build.
  SetMinimized();
}

void BufferedCellInfoPanel::Setup(std::shared_ptr<SelectionItemDetails> item, bool maximize) {
  m_selectionItem = std::move(item);
  // The switch of layout is made just when the mode differs, but the two flags below are set in
  // either case. A new item in an unchanged mode thus still leads to a full rebuild.
  if (maximize != Maximized()) {
    if (maximize)
      SetMaximized();
    else
      SetMinimized();
  }
  m_isMinimized = !maximize;
  m_settingUp = true;
}

// Switches the layout at once, while the contents follow with the next frame step, which
// m_settingUp makes a full one. The remembered cell is dropped, so DescribedCell gives null until
// it is read again from the item.
void BufferedCellInfoPanel::SetMinimized() {
  m_cell = nullptr;
  SetShown(m_maximizedBackground.get(), false);
  SetShown(m_maximizedContent.get(), false);
  SetShown(m_minimizedBackground.get(), true);
  SetShown(m_minimizedContent.get(), true);
  // Sections are not brought back by SetMaximized; they reappear when the next rebuild fills them.
  for (Section& section : m_sections) section.SetShown(false);
  SetShown(m_sharedNameTransform.get(), true);
  SetShown(m_separator.get(), false);
  SetShown(m_maximizeTab.get(), true);
  SetShown(m_minimizeTab.get(), false);
  m_isMinimized = true;
  m_settingUp = true;
}

void BufferedCellInfoPanel::SetMaximized() {
  m_cell = nullptr;
  SetShown(m_maximizedBackground.get(), true);
  SetShown(m_maximizedContent.get(), true);
  SetShown(m_separator.get(), true);
  SetShown(m_minimizedBackground.get(), false);
  SetShown(m_sharedNameTransform.get(), false);
  SetShown(m_maximizeTab.get(), false);
  SetShown(m_minimizeTab.get(), true);
  // The sections differ in height with the length of their texts, so the grid has to place them by
  // their real sizes instead of a fixed step.
  if (UIGridExtended* grid = m_maximizedInfoGrid.get()) {
    grid->set_enabled(true);
    grid->arrangement = UIGridExtended::Arrangement::VerticalVariableSizedItems;
    grid->invertOrder = true;
  }
  m_isMinimized = false;
  m_settingUp = true;
}

// Has a short path for quiet frames and a full rebuild for frames after a realm change or a setup.
// The rebuild fills the sections, hides the rest, lays out the grids and then fits the result, and
// each step relies on the one before.
void BufferedCellInfoPanel::PanelFrameStepUpdate(float deltaTime) {
  if (!m_dirty && !m_settingUp) {
    // The timers are refreshed here when the last read of the item found progress. An item without
    // progress is not asked again on this path.
    if (m_selectionItem && m_progressDetails) UpdateSectionTimersOnly();
    // A pulse runs every frame, not only when the realm changes.
    UpdateReplacedWorkerAnims(deltaTime);
    return;
  }
  if (UpdateSections()) {
    // A selection whose strip line already is the terrain height gets no further terrain section
    // from here.
    if (MinimizedInfoType() != MI::TerrainHeight) ShowTerrain();
    // Has to follow the last ShowSection, as it cuts off at the number of sections counted so far.
    HideUnusedSections();
  }
  UpdateReplacedWorkerAnims(deltaTime);
  // Reposition comes before the fit, because FitMaximizedContent reads the bounds of the laid-out
  // grid.
  if (UIGridExtended* grid = m_maximizedInfoGrid.get()) grid->Reposition();
  if (UIGridExtended* grid = m_specialInfoSection.RankGrid.get()) grid->Reposition();
  FitMaximizedContent();
  // The flags are cleared last. HideUnusedSections may call SetMinimized, which raises m_settingUp
  // again; cleared any earlier, a page without sections would be rebuilt on each frame.
  m_settingUp = false;
  m_dirty = false;
}

// Shrinks the large page's content when its sections are taller than the background allows. The
// scale starts at 1 on each call, so a page with less text, or one that was minimized, returns to
// full size.
void BufferedCellInfoPanel::FitMaximizedContent() {
  engine::Transform* content = m_maximizedContent.get();
  engine::Transform* background = m_maximizedBackground.get();
  UIGridExtended* grid = m_maximizedInfoGrid.get();
  if (!content || !background || !grid) return;
  float scale = 1.0f;
  if (Maximized())
    if (const auto* frame = background->scene_object()->get_component<engine::ui::Widget>()) {
      // The sections stack upward from the content's origin; the frame's rim
      // and the minimize tab take the top of the background.
      constexpr float kTopMargin = 21.0f;
      // Half the frame's height above its position is the upper edge, which takes the frame to be
      // centred on its node. For example, position 0 and height 500 give 250 - 21 = 229; with the
      // content at -200 the room is 429.
      const float top = background->local_position().y + static_cast<float>(frame->height()) / 2 - kTopMargin;
      const float room = top - content->local_position().y;
      // The absolute value makes the height independent of the direction in which the grid grew.
      const float height = std::abs(grid->Bounds.y);
      // A stack of 572 in a room of 429 gives 0.75, unless MinimumContentScale is larger. That
      // lower bound also catches a room of zero or less, and the test for a positive height keeps
      // the division valid.
      if (height > room && height > 0) scale = std::max(MinimumContentScale, room / height);
    }
  content->set_local_scale({scale, scale, 1.0f});
}

float BufferedCellInfoPanel::MaximizedContentScale() const {
  const engine::Transform* content = m_maximizedContent.get();
  return content ? content->local_scale().y : 1.0f;
}

// Gives the cell whose facts are to be shown. For a cell under an invader lock that is not the
// cell itself but the one whose grid index is stored in Invader. The result is null when there is
// no cell, realm or grid, so callers must be ready for that.
VorudizovEdade::GridCell* BufferedCellInfoPanel::DescribedCell() const {
  if (!m_cell) return nullptr;
  if (!m_cell->HasInvaderLock()) return m_cell;
  const ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem ? m_selectionItem->RealmState() : nullptr;
  VorudizovEdade::HexGrid* grid = realm ? realm->HexGrid() : nullptr;
  VorudizovEdade::GridCell* camp = grid ? grid->GetCell(static_cast<uint32_t>(m_cell->Invader)) : nullptr;
  // Only a cell of the client grid is described.
  return camp && ClientGridCell::Of(camp) ? camp : nullptr;
}

std::string BufferedCellInfoPanel::SharedName() const {
  return m_sharedNameLabel.get() ? m_sharedNameLabel->text : "";
}

// ---- progress --------------------------------------------------------------------------------------------------

bool BufferedCellInfoPanel::UpdateSectionTimersOnly() {
  // Reads cell and progress anew from the item and hands them to the progress display. The cell
  // has to be stored first, since DescribedCell works from m_cell. Without progress the display
  // receives null, and the result is false.
  if (!m_selectionItem) return false;
  m_cell = m_selectionItem->Cell();
  m_progressDetails = m_selectionItem->ProgressDetails();
  m_progress.ShowProgress(m_selectionItem->RealmState(), m_cell, DescribedCell(), m_mobile,
                          m_progressDetails ? &*m_progressDetails : nullptr);
  return m_progressDetails.has_value();
}

void BufferedCellInfoPanel::UpdateSectionsProgress() {
  // Asks the item first: when it reports no progress, m_cell, m_progressDetails and the display
  // keep their last state.
  if (m_selectionItem && m_selectionItem->ProgressDetails()) UpdateSectionTimersOnly();
}

// ---- sections ----------------------------------------------------------------------------------------------------

void BufferedCellInfoPanel::ShowSection(const std::string& title, ::IconType icon, const std::string& text,
                                        bool centreAlign, engine::Color colour) {
  // Records the slot this call aims at, even if the section ends up hidden or there is no slot
  // left.
  m_sectionShowIndex = m_sectionsShown;
  // Once the slots are used up, further sections are dropped without a sign to the caller.
  if (m_sectionsShown >= MaxSections) return;
  Section& section = m_sections[static_cast<size_t>(m_sectionsShown)];
  // An empty title or text does not use up a slot. With two sections shown, a call without text
  // hides the third slot and leaves the count at 2, so the next call fills that same slot and no
  // gap appears.
  if (Maximized() && m_selectionItem && m_selectionItem->Cell() && !title.empty() && !text.empty()) {
    section.SetShown(true);
    section.SetDescriptionTextPivot(centreAlign ? engine::ui::Pivot::bottom : engine::ui::Pivot::bottom_left);
    section.SetTitle(title, icon);
    section.SetDescriptionText(text, colour);
    ++m_sectionsShown;
  } else {
    section.SetShown(false);
    section.SetDescriptionTextColor(colour);
  }
}

// Gives the slot that ShowSection would fill next, or null when all are taken. It reserves
// nothing: whoever fills the slot directly must raise m_sectionsShown, or the slot is hidden and
// handed out again.
BufferedCellInfoPanel::Section* BufferedCellInfoPanel::NextSection() {
  return m_sectionsShown < MaxSections ? &m_sections[static_cast<size_t>(m_sectionsShown)] : nullptr;
}

void BufferedCellInfoPanel::SetSectionLayout(Section& section, bool extraSpacing) {
  if (engine::ui::Label* label = section.Text.get()) {
    label->spacing_y = extraSpacing ? 10 : 0;
    // The spacing is written straight to a field, so the label has to be told that its layout is
    // out of date.
    label->mark_as_changed();
  }
}

// Shows the selection's name, on the strip or as the heading of the large page. It writes to the
// first section whatever the count is, so it has to run before any other section of the same
// rebuild.
void BufferedCellInfoPanel::ShowNameSection(bool showStars) {
  if (!m_selectionItem) return;
  VorudizovEdade::GridCell* cell = m_selectionItem->Cell();
  const std::string stars =
      showStars && cell ? UIManager::GetRankString(cell->Tier(), "<RANK0>") : "";
  m_sectionShowIndex = m_sectionsShown;
  // The name counts as a section on the strip as well. Otherwise HideUnusedSections would find a
  // count of 0 there and call SetMinimized again.
  ++m_sectionsShown;
  const std::string name = m_selectionItem->Name();
  const bool wetlands = cell && ShowWetlandsIcon(*cell);
  const bool irrigated = cell && ShowIrrigatedIcon(*cell);
  if (!Maximized()) {
    SetShown(m_sharedNameTransform.get(), true);
    if (engine::ui::Label* label = m_sharedNameLabel.get())
      label->set_localised_text(showStars ? name + " " + stars : name);
    SetShown(m_minimizedNameIrrigatedIcon.get(), irrigated);
    SetShown(m_minimizedNameWetlandsIcon.get(), wetlands);
    return;
  }
  SetShown(m_sharedNameTransform.get(), false);
  Section& first = m_sections[0];
  first.SetShown(true);
  const bool ruined = cell && cell->IsRuined();
  // A ruined cell keeps its name but loses the rank stars in this title.
  first.SetTitle(showStars && !ruined ? name + " " + stars : name, ::IconType::None);
  std::string text;
  // A creature takes precedence over the cell it stands on, so the text tells of what was selected
  // rather than the ground below.
  if (m_mobile)
    text = GetMobilesDescriptionText(m_mobile->Type);
  else if (cell)
    text = GetCellDescriptionText(*cell);
  first.SetDescriptionText(text, engine::Color::white());
  SetShown(m_maximizedNameIrrigatedIcon.get(), irrigated);
  SetShown(m_maximizedNameWetlandsIcon.get(), wetlands);
}

// Fills the separate section for a battle order. It stands outside the running count, so
// HideUnusedSections does not touch it and it must be hidden explicitly by passing false.
void BufferedCellInfoPanel::ShowPowerSection(bool show, PowerType power) {
  PowerSection& section = m_specialInfoSection;
  if (!(show && Maximized() && m_selectionItem && m_selectionItem->Cell())) {
    section.SetShown(false);
    return;
  }
  const bool small = Client::IsSmallScreen();
  section.SetShown(true);
  section.SetTitle(Localize(L::AdvInfoPanel_Header_BattleOrder), ::IconType::None);
  std::string text = Localize(PowerTypeInfo::GetNameLocalizedStringID(power)) + Localize(L::Miscellaneous_ColonSeparator) +
                     Localize(PowerTypeInfo::GetDescriptionLocalizedStringID(power));
  // The two empty lines leave space above the text for the icon. On a small screen the icon is
  // switched off below, and the text starts at the top.
  if (!small) text = "\n\n" + text;
  section.SetDescriptionText(text, engine::Color::white());
  if (engine::ui::Sprite* icon = section.Icon.get()) {
    icon->set_sprite_name(PowerTypeInfo::GetRealmPowerSpriteName(power).value_or(""));
    VistraHelpers::SetActive(*icon->scene_object(), !small);
  }
  // The star sprites are switched off on each showing, so none from the layout stay visible beside
  // this text.
  for (const auto& star : section.Stars)
    if (engine::ui::Sprite* s = star.get()) VistraHelpers::SetActive(*s->scene_object(), false);
}

void BufferedCellInfoPanel::HideUnusedSections() {
  // With a count of 3, slots 0 to 2 are on and the rest off. On a minimized page they are all off,
  // whatever the count.
  for (int32_t k = 0; k < MaxSections; ++k) m_sections[static_cast<size_t>(k)].SetShown(Maximized() && k < m_sectionsShown);
  // With nothing to describe, the page falls back to the strip. This changes this page alone and
  // does not flip to the other one.
  if (m_sectionsShown < 1) SetMinimized();
}

// Returns the name of the cell's height and sets the colour to go with it. White is written first,
// so the caller gets a defined colour even without a cell or a colour table.
std::string BufferedCellInfoPanel::TerrainHeightText(engine::Color& colour) const {
  colour = engine::Color::white();
  const VorudizovEdade::GridCell* cell = m_selectionItem ? m_selectionItem->Cell() : nullptr;
  if (!cell) return "";
  const int32_t level = cell->Level();
  if (const ClientCellLevelColorsSetup* colours = ClientRealm::CellLevelColorsSettings().get())
    if (!colours->Colors.empty())
      colour = colours->Colors[static_cast<size_t>(std::clamp<int32_t>(level, 0, static_cast<int32_t>(colours->Colors.size()) - 1))];
  return Localize(ClientGridCell::GetLocalizedTerrainHeight(level));
}

void BufferedCellInfoPanel::ShowTerrain() {
  engine::Color colour;
  // The text is fetched in its own statement because the call also sets the colour. Nested in the
  // arguments below, the colour could be copied before it was written, as C++ leaves the order of
  // arguments open.
  const std::string text = TerrainHeightText(colour);
  ShowSection(Localize(L::AdvInfoPanel_Header_TerrainHeight), ::IconType::None, text, true, colour);
}

void BufferedCellInfoPanel::ShowTrackingInfo() {
  ShowSection(Localize(L::AdvInfoPanel_Header_Tracking), Localize(L::AdvInfoPanel_Info_Tracking));
}

// ---- the minimized strip -------------------------------------------------------------------------------------------

MI BufferedCellInfoPanel::MinimizedInfoType() const {
  // Chooses the strip's single line. Ruins have none, and grazers win over the cell's type. The
  // type then decides, with two corrections after the switch for hidden fish and for water.
  const VorudizovEdade::GridCell* cell = m_selectionItem ? m_selectionItem->Cell() : nullptr;
  if (!cell || cell->IsRuined()) return MI::None;
  if (cell->HasGrazers()) return MI::HerdSize;
  MI found = MI::None;
  switch (cell->CellType) {
    case T::Slums: case T::Houses: case T::Mansions: case T::PineForest: case T::DecidForest: case T::Sand:
    case T::Barren: case T::Grass: case T::Crop: case T::Tomb: case T::PineStumps: case T::DecidStumps:
    case T::Ruins: case T::Path: case T::Bridge: case T::Dam: case T::EnemyTower: case T::EnemyTowerBase:
    case T::Riverbed: case T::Digsite: found = MI::TerrainHeight; break;
    case T::StoneDeposit: case T::CoalDeposit: case T::SilverDeposit: case T::GoldDeposit: case T::NaturalFood:
    case T::NaturalSilver: case T::NaturalStone: case T::NaturalWood: case T::Fish: case T::HuntingBears:
    case T::HuntingBoars: case T::HuntingWolves: found = MI::ResourceCapacity; break;
    case T::Harbour: case T::Farm: case T::WoodCutter: case T::Quarry: case T::SheepFarm: case T::CattleFarm:
      found = MI::CollectionLimit; break;
    case T::Barracks: case T::VikingBarracks: case T::ArcheryRange: case T::Stables: case T::KnightsQuarters:
    case T::Workshop: found = MI::RecruitedUnit; break;
    case T::Church: found = MI::SelectedOrder; break;
    case T::Blacksmith: case T::Market: case T::Tavern: found = MI::WorkerSlots; break;
    case T::Base: found = MI::AvailableWorkersAndBuildings; break;
    case T::VikingOutpost: found = MI::VikingOutpostDetails; break;
    default: break;
  }
  // Overrides what the switch found: a cell of type Fish would otherwise show its remaining amount
  // and so give away the hidden fish.
  if (cell->IsHiddenFish()) return MI::TerrainHeight;
  if (found != MI::None) return found;
  // Types that the switch does not list still show the terrain height if the cell has water.
  return cell->HasWater() ? MI::TerrainHeight : MI::None;
}

void BufferedCellInfoPanel::ShowMinimizedInfo(bool progressVisible) {
  // Visits each kind from 0 up to VikingOutpostDetails and passes true for one at most, which also
  // hides the line of the previous selection. This needs enumerators without gaps and
  // VikingOutpostDetails as the last; one added after it would not be reached.
  const MI current = MinimizedInfoType();
  for (int32_t value = 0; value <= static_cast<int32_t>(MI::VikingOutpostDetails); ++value)
    ShowMinimizedInfoType(static_cast<MI>(value), static_cast<MI>(value) == current, progressVisible);
}

// Shows or hides one strip line and fills its two labels, named after the word: "TerrainHeight"
// gives "TerrainHeightTitle" and "TerrainHeightText". A hidden line keeps its former texts.
// Without a colour the text is set to white, which undoes a colour from an earlier use.
void BufferedCellInfoPanel::ShowLine(const std::string& node, const std::string& word, bool show,
                                     const std::string& title, const std::string& text,
                                     std::optional<engine::Color> colour) {
  engine::Transform* root = m_pageNode.get();
  engine::Transform* line = root ? TransformHelpers::FindIncludingInactive(root, node) : nullptr;
  SetShown(line, show);
  if (!show || !line) return;
  if (auto title_label = Widget<engine::ui::Label>(line, word + "Title"); title_label.get())
    title_label->set_localised_text(title);
  if (auto text_label = Widget<engine::ui::Label>(line, word + "Text"); text_label.get()) {
    text_label->set_localised_text(text);
    text_label->set_color(colour.value_or(engine::Color::white()));
  }
}

std::string BufferedCellInfoPanel::MinimizedLineText(const std::string& node) const {
  engine::Transform* root = m_pageNode.get();
  engine::Transform* line = root ? TransformHelpers::FindIncludingInactive(root, node) : nullptr;
  if (!line) return "";
  // Takes the first label whose object name ends in "Text", the ending that ShowLine uses. The
  // text is returned for a hidden line too, so MinimizedLineShown must be asked to learn whether
  // it is in view.
  for (auto* label : line->scene_object()->find_components_below<engine::ui::Label>(true))
    if (label->scene_object()->name().ends_with("Text")) return label->text;
  return "";
}

bool BufferedCellInfoPanel::MinimizedLineShown(const std::string& node) const {
  engine::Transform* root = m_pageNode.get();
  engine::Transform* line = root ? TransformHelpers::FindIncludingInactive(root, node) : nullptr;
  return ShownNode(line);
}

// Handles one kind of strip information. It is called for the kinds that do not apply as well, so
// each case must reach its show call with false and must not need a cell to do so.
void BufferedCellInfoPanel::ShowMinimizedInfoType(MI type, bool show, bool progressVisible) {
  VorudizovEdade::GridCell* cell = m_selectionItem ? m_selectionItem->Cell() : nullptr;
  ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem ? m_selectionItem->RealmState() : nullptr;
  switch (type) {
    case MI::TerrainHeight: {
      engine::Color colour;
      // When the line is hidden the colour stays as constructed, which does no harm because
      // ShowLine returns before it uses it.
      const std::string text = show ? TerrainHeightText(colour) : "";
      ShowLine("06TerrainHeight", "TerrainHeight", show, Localize(L::AdvInfoPanel_Header_TerrainHeight), text, colour);
      return;
    }
    case MI::ResourceCapacity: {
      std::string title, text;
      if (show && cell) {
        // A cell that is not extractable still gets its resource's title, with an amount of 0.
        const bool extractable = cell->IsExtractableType();
        const ResourceType resource = extractable ? VorudizovEdade::CellWork::ExtractableResource(*cell)
                                                  : VorudizovEdade::CellWork::ProducedResource(*cell);
        int32_t count = extractable ? VorudizovEdade::CellWork::ExtractableCount(*cell) : 0;
        // For these five resources one counted unit stands for ten shown, so a count of 12 reads
        // "120". Other resources show the plain count.
        if (resource == ResourceType::Silver || resource == ResourceType::Food || resource == ResourceType::Stone ||
            resource == ResourceType::Wood || resource == ResourceType::Honour)
          count *= 10;
        // The text key is put together from the enumerator's name, so renaming a value of
        // ResourceType also changes the key that is looked up.
        title = std::string(Client::Instance().LanguageManager().GetLocalizedString(
            "InfoPanel_Header_" + std::string(engine::EnumNames<ResourceType>::name(resource)) + "Remaining"));
        text = std::to_string(count);
      }
      ShowLine("10ResourceCapacity", "ResourceCapacity", show, title, text);
      return;
    }
    case MI::CollectionLimit: {
      std::string text;
      if (show && cell) {
        // Reads as running actions over the limit, such as "2/3". A cell without a structure
        // counts 0 running ones.
        const size_t running = cell->Structure ? cell->Structure->GetCellActiveCapabilityActions(false).size() : 0;
        text = std::to_string(running) + "/" + std::to_string(VorudizovEdade::CellWork::ActiveActionsLimit(*cell));
      }
      ShowLine("07CollectionLimit", "CollectionLimit", show, Localize(L::InfoPanel_Header_CollectionLimit), text);
      return;
    }
    case MI::RecruitedUnit: {
      std::string text;
      if (show && cell) {
        const auto* client = ClientGridCell::Of(cell);
        const ::UnitType unit = client ? client->ResidentUnit() : ::UnitType::None;
        text = Localize(UnitTypeInfo::GetNameLocalizedStringID(unit));
        // The rank is added when a unit is really present and is not artillery; otherwise the name
        // stands alone.
        if (const auto* resident = cell->ResidentUnit(); resident && !UnitTypeInfo::IsArtillery(unit))
          text += " " + UIManager::GetRankString(resident->RankIndex(), "<RANK0>");
      }
      ShowLine("08RecruitedUnit", "RecruitedUnit", show, Localize(L::AdvInfoPanel_Header_RecruitedUnit), text);
      return;
    }
    case MI::SelectedOrder: {
      std::string text;
      if (show && cell) {
        int32_t rank = 0;
        // The call also sets rank. That rank counts from 1 while the rank string takes an index
        // from 0, so rank 3 is passed as 2. Without a power no rank is added, which avoids an
        // index of -1.
        const PowerType power = cell->ActivePower(rank);
        text = Localize(PowerTypeInfo::GetNameLocalizedStringID(power));
        if (power != PowerType::None) text += " " + UIManager::GetRankString(rank - 1, "<RANK0>");
      }
      ShowLine("09SelectedPower", "SelectedPower", show, Localize(L::AdvInfoPanel_Header_BattleOrder), text);
      return;
    }
    case MI::WorkerSlots: ShowWorkerSlots(show); return;
    case MI::AvailableWorkersAndBuildings: ShowAvailableWorkersAndBuildings(show, progressVisible); return;
    case MI::HerdSize: {
      // The line depends on the selected creature, not just the cell: a cell with grazers but no
      // creature set in m_mobile keeps it hidden.
      const bool herd = show && m_mobile != nullptr;
      std::string text;
      if (herd && m_mobile->Grazer()) {
        // Cattle and sheep each have a factor from the settings that turns the group size into the
        // number shown. Other creatures, or missing settings, use 1.
        float m = 1.0f;
        if (const ClientCreaturesMiscSetup* creatures = ClientRealm::ClientCreaturesMiscSettings().get()) {
          if (m_mobile->Type == VorudizovEdade::MobileType::Cattle) m = creatures->GrazerCattleMod;
          if (m_mobile->Type == VorudizovEdade::MobileType::Sheep) m = creatures->GrazerSheepMod;
        }
        auto number = [](float value) {
          // Whole numbers without a fraction (4), others with it (3.5).
          if (value == std::floor(value)) return std::to_string(static_cast<int64_t>(value));
          // The conversion writes six decimals, so 3.5 arrives as "3.500000" and the loop below
          // cuts it to "3.5". A factor of 0.5 and a group of 7 would give this value.
          std::string s = std::to_string(value);
          while (!s.empty() && s.back() == '0') s.pop_back();
          return s;
        };
        text = StringFormat(Localize(L::AdvInfoPanel_Herd), number(m * static_cast<float>(m_mobile->Grazer()->GroupSize)),
                            number(m * static_cast<float>(m_mobile->Grazer()->MaxGroupSize)));
      }
      ShowLine("11HerdSize", "HerdSize", herd, Localize(L::InfoPanel_Header_HerdSize), text);
      return;
    }
    case MI::VikingOutpostDetails:
    default: (void)realm; return;
  }
}

void BufferedCellInfoPanel::ShowAvailableWorkersAndBuildings(bool show, bool progressVisible) {
  VorudizovEdade::GridCell* cell = m_selectionItem ? m_selectionItem->Cell() : nullptr;
  ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem ? m_selectionItem->RealmState() : nullptr;
  std::string text;
  if (show && cell)
    text = std::to_string(cell->TownBuildingCount()) + " / " +
           std::to_string(realm ? realm->MaxCitySize(cell->Tier()) : 0) + "\n";
  ShowLine("12CastleBuildings", "CastleBuildings", show, Localize(L::AdvInfoPanel_Header_TownBuildings), text);
  const std::optional<SelectionItemWorkForceDetails> force =
      m_selectionItem ? m_selectionItem->WorkForceDetails() : std::nullopt;
  // The counters give way to the progress display, and they also need the item to report a work
  // force.
  const bool counters = show && !progressVisible && force.has_value();
  SetShown(m_workForce.LocalTransform.get(), counters);
  // The optional is read below without a further check, so this return has to stay in front.
  if (!counters) return;
  if (engine::ui::Label* left = m_workForce.LeftValue.get()) left->set_text(std::to_string(force->FreeSkilledWorkers));
  if (engine::ui::Label* right = m_workForce.RightValue.get()) right->set_text(std::to_string(force->FreeWorkers));
}

// Prepares the slots for the required staff: two workers and one skilled worker leave slots 0 to 2
// on and the rest off. Life labels go off in every slot.
void BufferedCellInfoPanel::DisableExcessIcons(const SelectionItemWorkerRequirementDetails& details) {
  const int32_t required = details.RequiredWorkers() + details.RequiredSkilledWorkers();
  for (int32_t i = 0; i < NumWorkerSlots; ++i) {
    const auto k = static_cast<size_t>(i);
    const bool excess = i >= required;
    if (engine::ui::Sprite* dude = m_workers.Dudes[k].get()) VistraHelpers::SetActive(*dude->scene_object(), !excess);
    if (engine::ui::Label* life = m_workers.Life[k].get()) VistraHelpers::SetActive(*life->scene_object(), false);
  }
}

void BufferedCellInfoPanel::ShowWorkerSlots(bool show) {
  const std::optional<SelectionItemWorkerRequirementDetails> details =
      m_selectionItem ? m_selectionItem->WorkerRequirementDetails() : std::nullopt;
  const bool shown = show && details.has_value();
  SetShown(m_workers.LocalTransform.get(), shown);
  if (!shown) return;
  // Runs before the slots are filled, because fill switches a figure on again. Staff beyond the
  // required number therefore still appear.
  DisableExcessIcons(*details);
  const ClientProgressBarSetup* bars = ClientRealm::ProgressBarSettings().get();
  // Sets up one slot: picture, whether it can be clicked, and a bar when a value is given. Without
  // a value the slider is switched off, so a bar from an earlier occupant does not remain.
  auto fill = [&](int32_t slot, const char* sprite, bool enabled, std::optional<float> bar) {
    const auto k = static_cast<size_t>(slot);
    if (engine::ui::Sprite* dude = m_workers.Dudes[k].get()) {
      dude->set_sprite_name(sprite);
      VistraHelpers::SetActive(*dude->scene_object(), true);
      if (auto* button = dude->scene_object()->get_component<engine::ui::Button>()) button->set_is_enabled(enabled);
    }
    if (engine::ui::Label* life = m_workers.Life[k].get()) VistraHelpers::SetActive(*life->scene_object(), false);
    if (engine::ui::Slider* slider = m_workers.Slider[k].get()) {
      VistraHelpers::SetActive(*slider->scene_object(), bar.has_value());
      if (bar) {
        slider->set_value(*bar);
        if (engine::ui::Sprite* fg = m_workers.SliderForeground[k].get(); fg && bars) {
          // The bar's value also blends the colour: 1 gives Full, 0 gives Depleted.
          const engine::Color c = engine::lerp(bars->Depleted, bars->Full, *bar);
          fg->set_color(c);
          fg->set_overbright(bars->Brightness);
        }
      }
    }
  };
  // One running index goes through soldiers, skilled workers, empty skilled places, workers and
  // places open to either. With 1 soldier, 2 skilled and 2 ordinary workers required, and 1
  // ordinary worker present, the slots read soldier, empty skilled, worker, empty either.
  // WorkerSlotMessage relies on this same order.
  int32_t slot = 0;
  // Kept by slot, not by worker. Slots without a bar stay at 0, which matters for the comparison
  // made for the pulses.
  std::array<float, NumWorkerSlots> lives{};
  for (int32_t i = 0; i < details->ActiveMilitaryWorkers() && slot < NumWorkerSlots; ++i)
    fill(slot++, MilitaryWorkerSpriteName, true, std::nullopt);
  for (int32_t k = 0; k < details->ActiveSkilledWorkers() && slot < NumWorkerSlots; ++k) {
    lives[static_cast<size_t>(slot)] = details->SkilledWorkerTimeRemainingNormalized(k);
    fill(slot, SkilledSpriteName, true, lives[static_cast<size_t>(slot)]);
    ++slot;
  }
  // Compares the running slot, not the number of skilled workers, so soldiers already placed take
  // up skilled positions.
  while (slot < details->RequiredSkilledWorkers() && slot < NumWorkerSlots)
    fill(slot++, SkilledEmptySpriteName, false, std::nullopt);
  for (int32_t k = 0; k < details->ActiveWorkers() && slot < NumWorkerSlots; ++k) {
    lives[static_cast<size_t>(slot)] = details->WorkerTimeRemainingNormalized(k);
    fill(slot, WorkerSpriteName, true, lives[static_cast<size_t>(slot)]);
    ++slot;
  }
  StartReplacedWorkerPulses(*details, lives);
  // The unfilled positions up to the building's required count, which either
  // kind of worker may take; the slots beyond it stay hidden.
  const int32_t required = details->RequiredWorkers() + details->RequiredSkilledWorkers();
  while (slot < required && slot < NumWorkerSlots) fill(slot++, EitherEmptySpriteName, false, std::nullopt);
}

// ---- worker slot pulses -------------------------------------------------------------------------------------------

BufferedCellInfoPanel::WorkerReplacementDetails::WorkerReplacementDetails(int32_t slotIndex,
                                                                          const SelectionItemDetails& current,
                                                                          Workers& workers)
    : m_iconIndex(slotIndex), m_cell(current.Cell()), m_workers(&workers) {
  // Keeps the staff counts from the moment the pulse starts, so that UpdateHighlight can notice a
  // change. The pulse also holds a pointer to the page's worker widgets and so must not outlive
  // the page.
  if (const auto details = current.WorkerRequirementDetails()) {
    m_activeNormal = details->ActiveWorkers();
    m_activeSkilled = details->ActiveSkilledWorkers();
    m_activeMilitary = details->ActiveMilitaryWorkers();
  }
}

bool BufferedCellInfoPanel::WorkerReplacementDetails::UpdateHighlight(const SelectionItemDetails* current,
                                                                      float deltaTime) {
  // Advances one pulse and returns true when it is finished and can be dropped. A slot number out
  // of range or a missing sprite does not stop it; the time then just runs out unseen.
  engine::ui::Sprite* dude = m_iconIndex >= 0 && m_iconIndex < NumWorkerSlots
                                 ? m_workers->Dudes[static_cast<size_t>(m_iconIndex)].get()
                                 : nullptr;
  const std::optional<SelectionItemWorkerRequirementDetails> details =
      current ? current->WorkerRequirementDetails() : std::nullopt;
  // Another cell, a missing item or any change of staff ends the pulse, since the slot may by then
  // show someone else.
  const bool same = current && current->Cell() == m_cell && details && details->ActiveWorkers() == m_activeNormal &&
                    details->ActiveSkilledWorkers() == m_activeSkilled &&
                    details->ActiveMilitaryWorkers() == m_activeMilitary;
  if (!same) {
    // The brightness must be reset here, or the figure would stay lit at the level of the last
    // frame.
    if (dude) dude->set_overbright(0.0f);
    return true;
  }
  // Half a sine wave: the brightness is 0 at m_animTime 1, reaches 1 at 0.5 and is back at 0 when
  // the time is 0.
  if (dude) dude->set_overbright(std::sin((1.0f - m_animTime) * std::numbers::pi_v<float>));
  m_animTime -= deltaTime;
  if (m_animTime > 0.0f) return false;
  // The last step would leave the slot a little bright.
  if (dude) dude->set_overbright(0.0f);
  return true;
}

void BufferedCellInfoPanel::UpdateReplacedWorkerAnims(float deltaTime) {
  // Works on a copy and rebuilds the list from the pulses still running. Each one is advanced as a
  // local copy, so that changed copy has to be stored, or its time would not move on.
  const std::vector<WorkerReplacementDetails> running = m_replacedWorkers;
  m_replacedWorkers.clear();
  for (WorkerReplacementDetails pulse : running)
    if (!pulse.UpdateHighlight(m_selectionItem.get(), deltaTime)) m_replacedWorkers.push_back(pulse);
}

// Detects a worker who was replaced between two rebuilds. The counts are then unchanged and the
// one trace is a life bar that went up: from 0.05 to 1.0 starts a pulse, from 0.40 to 0.39 does
// not.
void BufferedCellInfoPanel::StartReplacedWorkerPulses(const SelectionItemWorkerRequirementDetails& details,
                                                      const std::array<float, NumWorkerSlots>& bars) {
  const VorudizovEdade::GridCell* cell = m_selectionItem ? m_selectionItem->Cell() : nullptr;
  // With a changed cell or staff the slots no longer hold the same people, and a higher bar would
  // prove nothing.
  const bool sameStaff = cell && cell == m_shownSlots.Cell && details.ActiveWorkers() == m_shownSlots.Normal &&
                         details.ActiveSkilledWorkers() == m_shownSlots.Skilled &&
                         details.ActiveMilitaryWorkers() == m_shownSlots.Military;
  if (sameStaff)
    for (int32_t k = 0; k < NumWorkerSlots; ++k) {
      // Life only runs down; more of it than before is a new worker.
      if (bars[static_cast<size_t>(k)] <= m_shownSlots.Bars[static_cast<size_t>(k)] + 0.001f) continue;
      // A slot that is already pulsing is left alone, so its pulse runs on without starting over
      // and a slot occurs once in the list.
      const bool running = std::any_of(m_replacedWorkers.begin(), m_replacedWorkers.end(),
                                       [&](const WorkerReplacementDetails& pulse) { return pulse.IconIndex() == k; });
      if (!running) m_replacedWorkers.emplace_back(k, *m_selectionItem, m_workers);
    }
  // Stored on each call, also when the comparison was skipped, so that the next rebuild compares
  // with what is now on screen.
  m_shownSlots.Cell = cell;
  m_shownSlots.Normal = details.ActiveWorkers();
  m_shownSlots.Skilled = details.ActiveSkilledWorkers();
  m_shownSlots.Military = details.ActiveMilitaryWorkers();
  m_shownSlots.Bars = bars;
}

std::vector<int32_t> BufferedCellInfoPanel::PulsingWorkerSlots() const {
  std::vector<int32_t> slots;
  for (const WorkerReplacementDetails& pulse : m_replacedWorkers) slots.push_back(pulse.IconIndex());
  return slots;
}

// ---- worker slot clicks -------------------------------------------------------------------------------------------

std::optional<std::string> BufferedCellInfoPanel::WorkerSlotMessage(int32_t slotNumber) const {
  // Turns a slot number, counted from 1, into the message for whoever fills it. It works out the
  // layout again from the cell and must agree with the order in ShowWorkerSlots. An empty slot
  // gives no message.
  const VorudizovEdade::GridCell* cell = m_selectionItem ? m_selectionItem->Cell() : nullptr;
  if (!cell) return std::nullopt;
  const int32_t i = slotNumber - 1;
  const int32_t military = VorudizovEdade::CellWork::MilitaryWorkerCount(*cell);
  if (i < military) return Localize(L::Soldier_Message_About);
  // The first slot past the skilled part, with empty skilled places included. With 1 soldier, 2
  // skilled required and none assigned it is 2: slot number 2 is an empty skilled place, and
  // number 3 is the first worker.
  const int32_t s = std::max(VorudizovEdade::CellWork::SkilledWorkersRequired(*cell),
                             VorudizovEdade::CellWork::SkilledWorkersAssigned(*cell) + military);
  const bool skilled = i < s;
  const std::vector<VorudizovEdade::CellAction*> lifetimes = skilled
                                                                 ? VorudizovEdade::CellWork::SkilledWorkerLifetimes(*cell)
                                                                 : VorudizovEdade::CellWork::WorkerLifetimes(*cell);
  // Changes the slot into an index within its own list: soldiers come before the skilled part, and
  // that whole part comes before the workers.
  const int32_t entry = skilled ? i - military : i - s;
  if (entry < 0 || entry >= static_cast<int32_t>(lifetimes.size())) return std::nullopt;
  const VorudizovEdade::EventTimer* timer = lifetimes[static_cast<size_t>(entry)]->Timer();
  const float left = timer ? timer->Seconds : 0.0f;
  if (cell->IsMarket()) {
    const ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem->RealmState();
    const VorudizovEdade::StructureSetup* setup = realm ? realm->GetStructureSetup(T::Market) : nullptr;
    const int32_t age = setup ? setup->MarketExchangeWorkerAgeSeconds() : 0;
    // Rounds up, so a started share counts as an exchange: 125 seconds left at 60 each give (125 +
    // 59) / 60 = 3. An age of 0 yields 0 and avoids the division.
    const int32_t exchanges = age == 0 ? 0 : (static_cast<int32_t>(left) + age - 1) / age;
    return StringFormat(Localize(L::Market_Message_ExchangesLeft), exchanges);
  }
  return StringFormat(Localize(skilled ? L::Craftsman_Message_Retirement : L::Peasant_Message_Retirement),
                      UIManager::FormatTimePartial(left, TimeHelpers::TimeFormat::Dynamic));
}

void BufferedCellInfoPanel::OnWorkerDudeClicked(engine::SceneObject& clicked) {
  const std::string& name = clicked.name();
  // The cast is needed because isdigit is undefined for negative char values. Just the last
  // character is read, so slot numbers must stay within one digit: "Dude10" would count as 0.
  if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return;
  ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem ? m_selectionItem->RealmState() : nullptr;
  // During a tutorial clicks on the figures are ignored, so no message gets in its way.
  if (!realm || realm->TutorialActive()) return;
  if (const std::optional<std::string> message = WorkerSlotMessage(name.back() - '0'))
    realm->ShowMessage(*message, false, 0.0f, true);
}

// The tabs go through the parent, which moves to the other page and builds the new size there.
void BufferedCellInfoPanel::OnMinimizeClicked() { m_parentPanel.Minimize(); }
void BufferedCellInfoPanel::OnMaximizeClicked() { m_parentPanel.Maximize(); }
void BufferedCellInfoPanel::OnBackgroundMinimizeClicked() {
  const ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem ? m_selectionItem->RealmState() : nullptr;
  if (realm && realm->TutorialActive()) return;
  // Unlike the tab, a click on the background shrinks this page in place, without a change to the
  // other page.
  SetMinimized();
}

// ---- the panel -------------------------------------------------------------------------------------------------------

CellInfoPanel::CellInfoPanel(GamePanelManager& manager) : GamePanel(manager, GamePanelType::CellInfoPanel) {
  engine::Transform* node = Transform();
  // Without a node or a child to copy no pages are created, which is why the other methods ask
  // HasPages first.
  if (!node || node->child_count() == 0) return;
  engine::Transform* moldex = node->get_child(0);
  // The designed position has to be saved before the pages are parked below, as ShownPosition
  // later starts from it.
  m_panelPos = moldex->local_position();
  // The copy is taken before a page is built on the original, so both start from the untouched
  // layout and each page attaches its own click handlers.
  engine::SceneObject* copy = engine::instantiate(*moldex->scene_object(), node);
  if (!copy) return;
  copy->transform().set_local_position(m_panelPos);
  copy->transform().set_local_scale(moldex->local_scale());
  const std::string name = moldex->scene_object()->name();
  copy->set_name(name + "2");
  moldex->scene_object()->set_name(name + "1");
  m_panels[0] = std::make_unique<BufferedCellInfoPanel>(*this, *moldex, manager);
  m_panels[1] = std::make_unique<BufferedCellInfoPanel>(*this, copy->transform(), manager);
  for (auto& page : m_panels) {
    engine::Transform* pageNode = page->PageNode();
    if (auto* rect = pageNode->scene_object()->get_component<engine::ui::RectBase>()) rect->set_alpha(1);
    pageNode->scene_object()->set_active(true);
    // Both pages begin out of view; the first one is brought in by the countdown in the frame
    // step.
    pageNode->set_local_position(engine::Vector3{ParkedX, 0, 0});
  }
}

void CellInfoPanel::Setup(std::shared_ptr<SelectionItemDetails> item) {
  if (!HasPages()) return;
  // Items are compared by pointer, so a new item object for the same cell also counts as a new
  // selection and causes a flip.
  if (item != m_selectionItem) {
    m_selectionItem = item;
    // A panel that is not on screen (nothing was selected) comes back with
    // the new selection: the page of the last one must not show meanwhile,
    // so it leaves the view now rather than at the swap.
    if (!IsVisible()) ActivePanel().PageNode()->set_local_position(engine::Vector3{ParkedX, 0, 0});
    m_panelIndex = (m_panelIndex + 1) % 2;
    m_showPanelSwitchDelay = ShowPanelSwitchDelay;
  }
  // After a flip the inactive page is the one last in use, so the new selection opens in the size
  // the player had chosen.
  ActivePanel().Setup(m_selectionItem, InactivePanel().Maximized());
}

engine::Vector3 CellInfoPanel::ShownPosition(const BufferedCellInfoPanel& page) const {
  engine::Vector3 position = m_panelPos;
  // The large page hangs lower than the strip by a fixed amount.
  if (page.Maximized()) position.y -= MaximizedDrop;
  return position;
}

void CellInfoPanel::SwitchPanels() {
  // Toggles between 0 and 1. No page moves here: the old one stays in view until the delay has run
  // out, which gives the new one time to be built.
  m_panelIndex ^= 1;
  m_showPanelSwitchDelay = ShowPanelSwitchDelay;
}

void CellInfoPanel::Minimize() {
  if (!HasPages()) return;
  // Must come first: after the flip the inactive page is the one still on screen, and its item is
  // what the newly active page takes over.
  SwitchPanels();
  BufferedCellInfoPanel& page = ActivePanel();
  page.m_selectionItem = InactivePanel().SelectionItem();
  if (page.Maximized()) page.SetMinimized();
  // Set again outside the condition because SetMinimized is skipped for a page that already is
  // small. The rebuild is still needed then, as its item may have changed.
  page.m_isMinimized = true;
  page.m_settingUp = true;
}

void CellInfoPanel::Maximize() {
  if (!HasPages()) return;
  SwitchPanels();
  BufferedCellInfoPanel& page = ActivePanel();
  page.m_selectionItem = InactivePanel().SelectionItem();
  // The page coming in may still have the size it had when it was last used, so its layout is
  // switched only if needed.
  if (!page.Maximized()) page.SetMaximized();
  page.m_isMinimized = false;
  page.m_settingUp = true;
}

void CellInfoPanel::RealmChanged() {
  // The parked page is not told. It catches up when it becomes active, because each way of
  // activating it asks for a full rebuild.
  if (HasPages()) ActivePanel().RealmChanged();
}

void CellInfoPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  if (!HasPages()) return;
  // Counts frames, not seconds, and swaps once on reaching 0: a delay of 2 swaps on the second
  // step. A further flip during the countdown starts it again.
  if (m_showPanelSwitchDelay > 0 && --m_showPanelSwitchDelay == 0) {
    InactivePanel().PageNode()->set_local_position(engine::Vector3{ParkedX, 0, 0});
    // The position depends on the page's size at this moment, so it is worked out at the swap
    // rather than at the flip.
    ActivePanel().PageNode()->set_local_position(ShownPosition(ActivePanel()));
  }
  // The active page is stepped during the countdown too, which is how it gets filled while still
  // out of view.
  ActivePanel().PanelFrameStepUpdate(deltaTime);
}

// Points the player to the free worker counters by highlighting their node; without a UI manager
// or that node nothing happens.
void BufferedCellInfoPanel::HighlightWorkers() {
  ::ZarizadirEzoder::UIManager* ui = UIManager();
  if (engine::Transform* force = m_workForce.LocalTransform.get(); ui && force)
    ui->HighlightSprite(*force->scene_object(), true, true);
}

}  // namespace ZarizadirEzoder
