/*
 * Shows the player's realm, battle and master quests, and in outpost mode the shipment demands, as
 * pages of one tabbed panel. The panel builds the pages and tabs once, then in its frame step
 * shows or hides tabs to match the realm state, highlights tabs with news and steps the active
 * page. A page packs the counters it displays into one 64-bit number and rebuilds its widgets when
 * that number differs from the last one seen. Pages read the realm state afresh on each call and
 * treat a missing state, quest or node as nothing to show. List items and resource rows are reused
 * between rebuilds, so hidden leftovers stay in the tree.
 */
#include "ui/realm/QuestsInfoPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "base/CompositeFormat.h"
#include "engine/core/preferences.h"
#include "engine/ui/center_on_child.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprite.h"
#include "quests/client/ClientRealmQuests.h"
#include "quests/shared/MasterObjectiveDetails.h"
#include "quests/shared/VikingOutpostDetails.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "shell/Client.h"
#include "shell/LanguageManager.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/realm/MasterHelpers.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

using Quest = VorudizovEdade::ActiveQuestObjectivesSet;
using P = QuestPageType;

// Accepts null, so callers can pass the result of a node search directly. The test looks at the
// node's own flag, not at its parents, so a node under a hidden parent is still switched
// correctly.
void SetNodeActive(engine::Transform* node, bool active) {
  if (node && node->scene_object()->self_active() != active) node->scene_object()->set_active(active);
}

std::string TextByName(std::string_view name) {
  return std::string(Client::Instance().LanguageManager().GetLocalizedString(name));
}

// A quest without a name gives empty text rather than a lookup.
std::string TextOfName(const std::optional<std::string>& name) { return name ? TextByName(*name) : std::string(); }

engine::ui::Label* LabelOn(engine::Transform* node) {
  return node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
}

// A null label is ignored, which lets pages run with parts of their layout absent.
void SetLabelText(engine::ui::Label* label, const std::string& text) {
  if (label) label->set_localised_text(text);
}

// The sums of every objective of the quests, OR-ed at their shifts.
uint64_t QuestsStateValue(uint64_t quests, uint64_t complete, uint64_t progress, uint64_t target) {
  // Used to detect change, not to be unpacked. With 2 quests and sums complete 1, progress 5 and
  // target 9, the 16-bit fields from the top read 2, 1, 9, 5. A sum above 65535 would run into the
  // field above it.
  return (quests << 48) | (target << 16) | progress | (complete << 32);
}

}  // namespace

// ---- the page base ---------------------------------------------------------------------------------

QuestsPage::QuestsPage(QuestsInfoPanel& panel) : m_questPanel(panel), m_root(panel.Transform()) {}

// Looks at the root's own flag, so a page can count as active while the whole panel is hidden; the
// panel's frame step does its own check for that.
bool QuestsPage::Active() const {
  engine::Transform* root = m_root.get();
  return root && root->scene_object()->self_active();
}

::ZarizadirEzoder::ClientRealmState* QuestsPage::ClientRealmState() const { return m_questPanel.ClientRealmState(); }

// Switches the root node and nothing more. The derived pages decide whether they have content,
// call this, and then build their display.
void QuestsPage::Show(bool show) { SetNodeActive(m_root.get(), show); }

// A hidden page returns before reading the state, so a change made meanwhile stays pending and is
// picked up on the first step after it is shown. The new value is stored after the rebuild.
void QuestsPage::FrameStepUpdate(float) {
  if (!Active()) return;
  const uint64_t value = StateValue();
  if (value != m_lastStateValue) BuildDisplay();
  m_lastStateValue = value;
}

// Reports a change and marks it as seen without rebuilding. It shares m_lastStateValue with
// FrameStepUpdate, so a change consumed here does not cause a rebuild there.
bool QuestsPage::UpdateQuestStates() {
  const uint64_t value = StateValue();
  const bool changed = value != m_lastStateValue;
  m_lastStateValue = value;
  return changed;
}

// Searches below the page's root and also finds inactive nodes, which is needed because hidden
// rows and templates are looked up too. Null when the root or the path is absent.
engine::Transform* QuestsPage::Find(std::string_view path) const {
  engine::Transform* root = m_root.get();
  return root ? TransformHelpers::FindIncludingInactive(root, path) : nullptr;
}

engine::ui::Label* QuestsPage::FindLabel(std::string_view path) const { return LabelOn(Find(path)); }

// The index counts from 0 while the row nodes are named from 1, so index 0 fills "Objective1". The
// tick needs both a complete objective and showPips; the row's own visibility is left to the
// caller.
void QuestsPage::SetBasicObjectiveText(int32_t index, const std::string& text, bool complete, bool showPips) {
  engine::Transform* row = Find("Objective" + std::to_string(index + 1));
  if (!row) return;
  SetLabelText(LabelOn(row), text);
  SetNodeActive(TransformHelpers::FindIncludingInactive(row, "Check"), showPips);
  SetNodeActive(TransformHelpers::FindIncludingInactive(row, "Tick"), complete && showPips);
  SetNodeActive(Find("Separator"), true);
}

// ---- the realm quests --------------------------------------------------------------------------------

RealmQuestsPage::RealmQuestsPage(QuestsInfoPanel& panel) : QuestsPage(panel) {
  m_root = m_questPanel.Node("RealmQuestsPage");
  // The base constructor set m_root to the panel's root, so m_root must be narrowed to this page
  // before the searches that follow.
  engine::Transform* gridNode = Find("RealmQuestGrid");
  if (gridNode) m_realmQuestGrid = engine::Handle<UIGridExtended>(gridNode->scene_object()->get_component<UIGridExtended>());
  if (engine::Transform* container = Find("Container")) {
    m_scrollView = engine::Handle<engine::ui::ScrollView>(container->scene_object()->get_component<engine::ui::ScrollView>());
    m_containerPanel = engine::Handle<engine::ui::Panel>(container->scene_object()->get_component<engine::ui::Panel>());
  }
  // The grid's first child becomes the template for new items. It is moved out to the grid's
  // parent because BuildDisplay treats the grid's children as quest items and counts them; left
  // inside, the template would be taken for a quest.
  if (gridNode && !m_realmQuestTemplate.get() && gridNode->child_count() > 0) {
    engine::Transform* first = gridNode->get_child(0);
    first->set_parent(gridNode->parent(), false);
    m_realmQuestTemplate = first;
  }
  if (gridNode)
    if (auto* centre = gridNode->scene_object()->get_component<engine::ui::CenterOnChild>()) {
      m_centre = engine::Handle<engine::ui::CenterOnChild>(centre);
      // The centring component is fetched again through its handle when the callback runs, so a
      // component that is gone by then is skipped.
      centre->on_center.push_back([this] {
        if (engine::ui::CenterOnChild* c = m_centre.get()) OnListCenterItemChanged(c->centered_object());
      });
    }
  SetNodeActive(m_realmQuestTemplate.get(), false);
}

// A single step needs no counter, so a target of 1 shows none and 2 shows one. Connected towns
// need at least 3: a target of 2 shows no counter there. A quest without objectives never shows
// progress.
bool RealmQuestsPage::ShowsProgress(const Quest& quest) {
  if (quest.Objectives().empty()) return false;
  const int32_t target = quest.Objectives().front().TargetCount();
  const int32_t least = quest.HasObjective(QuestObjectiveType::HaveConnectedTowns) ? 3 : 2;
  return target >= least;
}

// Adds up the counters of the active quests and packs them with the number of quests. Without a
// state or tracker the value is 0, the same as for an empty list.
uint64_t RealmQuestsPage::StateValue() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ClientRealmQuests* quests = state ? state->RealmQuests() : nullptr;
  if (!quests) return 0;
  uint64_t complete = 0, progress = 0, target = 0;
  for (const auto& quest : quests->ActiveQuests()) {
    uint64_t c = 0, p = 0, t = 0;
    quest->GetStateValues(c, p, t);
    complete += c;
    progress += p;
    target += t;
  }
  return QuestsStateValue(quests->ActiveQuests().size(), complete, progress, target);
}

// Builds at once when shown instead of waiting for a change in the state value, since the list may
// be out of date from the time it was hidden.
void RealmQuestsPage::Show(bool show) {
  QuestsPage::Show(show);
  if (show) BuildDisplay();
}

namespace {

// Counts by the name prefix that InitialiseItem gives, hidden children included, because leftovers
// keep their last name.
int32_t KingsPathItemCount(engine::Transform& grid) {
  int32_t count = 0;
  for (int i = 0; i < grid.child_count(); ++i)
    if (grid.get_child(i)->scene_object()->name().starts_with("Kings")) ++count;
  return count;
}

// Tests the quest's name, which decides its place in the list and its item prefix. The item's
// background follows IsKingsPathQuest instead, so the two tests are separate.
bool IsKingsPathName(const Quest& quest) {
  return quest.Name() && quest.Name()->find("Kings_Path") != std::string::npos;
}

}  // namespace

// Reuses or creates one item per active quest, puts king's path quests first, rebuilds the
// item-to-quest map and then reports how many children were added. Without a grid or tracker it
// leaves the old display untouched.
void RealmQuestsPage::BuildDisplay() {
  UIGridExtended* grid = m_realmQuestGrid.get();
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ClientRealmQuests* tracker = state ? state->RealmQuests() : nullptr;
  if (!grid || !tracker) return;
  engine::Transform& gridNode = grid->scene_object()->transform();
  const auto& quests = tracker->ActiveQuests();
  // Both counts must be taken before items are made or renamed, because the numbers added are
  // worked out as differences at the end.
  const int32_t before = gridNode.child_count();
  const int32_t kingsBefore = KingsPathItemCount(gridNode);

  // Children are reused and never destroyed: the first ones show the quests.
  std::vector<engine::Transform*> items;
  for (int i = 0; i < gridNode.child_count(); ++i) {
    engine::Transform* child = gridNode.get_child(i);
    const bool used = i < static_cast<int>(quests.size());
    SetNodeActive(child, used);
    if (used) items.push_back(child);
  }
  engine::Transform* templ = m_realmQuestTemplate.get();
  // Runs only when there are more quests than children. If a copy cannot be made the loop ends
  // with fewer items than quests, which is why the filling loops below also check next against
  // items.size().
  while (templ && items.size() < quests.size()) {
    engine::SceneObject* copy = engine::instantiate(*templ->scene_object(), &gridNode);
    if (!copy) break;
    // The handler is bound to the item, not to a quest. The quest is looked up in
    // m_realmQuestItemButtons on the click, so a reused item can stand for another quest without
    // binding again.
    if (auto* click = copy->get_component<UIButtonClick>())
      click->OnClicked = [this](engine::SceneObject& item) { OnListItemClicked(item); };
    // The template was hidden by the constructor, so the copy is switched on explicitly.
    copy->set_active(true);
    items.push_back(&copy->transform());
  }

  // Splits indices rather than quests, so each group keeps the order of the active list.
  std::vector<size_t> kings, others;
  for (size_t i = 0; i < quests.size(); ++i) (IsKingsPathName(*quests[i]) ? kings : others).push_back(i);
  // Emptied first so that an item hidden by this rebuild no longer leads to its former quest.
  m_realmQuestItemButtons.clear();
  size_t next = 0;
  for (size_t j = 0; j < kings.size() && next < items.size(); ++j, ++next) {
    InitialiseItem("KingsPath_", static_cast<int32_t>(j), *items[next], *quests[kings[j]]);
    m_realmQuestItemButtons[items[next]->scene_object()] = quests[kings[j]];
  }
  for (size_t i = 0; i < others.size() && next < items.size(); ++i, ++next) {
    // Numbering continues after the king's path items: with 2 of those, the first other quest
    // becomes "Quest_002:". The names therefore sort in the same order as the list.
    InitialiseItem("Quest_", static_cast<int32_t>(kings.size() + i), *items[next], *quests[others[i]]);
    m_realmQuestItemButtons[items[next]->scene_object()] = quests[others[i]];
  }

  const int32_t after = gridNode.child_count();
  const int32_t kingsAfter = KingsPathItemCount(gridNode);
  // Take 3 children with 1 king's path item, then 5 quests of which 2 are king's path. Two
  // children are made, the king's path count goes from 1 to 2, so 1 king's path and 1 normal item
  // are reported.
  const int32_t kingsAdded = kingsAfter - kingsBefore;
  // The last argument is false when the grid had no children before, so the first filling of the
  // list does not highlight its items.
  OnItemListUpdated((after - before) - kingsAdded, kingsAdded, before > 0);

  if (engine::ui::ScrollView* scroll = m_scrollView.get()) {
    engine::ui::ScrollBar* bar = scroll->vertical_bar.get();
    // Goes back to the start only when the bar is absent or already at the start; a list the
    // player has scrolled keeps its place through a rebuild.
    if (!bar || bar->value <= 0) scroll->reset_position();
    scroll->update_scrollbars(true);
  }
}

// Gives an item the name that FindItemByQuestName and KingsPathItemCount rely on, then fills in
// its text, icon, background and counter. The part before the colon depends on list position, the
// part after it is the quest's name.
void RealmQuestsPage::InitialiseItem(const std::string& prefix, int32_t listIndex, engine::Transform& item,
                                     const Quest& quest) {
  char number[8];
  // The clamp keeps the number to three digits, so with colon and terminator it takes 5 of the 8
  // bytes. Positions past 999 share the number 999.
  std::snprintf(number, sizeof number, "%03d:", std::clamp(listIndex, 0, 999));
  item.scene_object()->set_name(prefix + number + quest.Name().value_or(""));
  SetLabelText(LabelOn(TransformHelpers::FindIncludingInactive(&item, "Instruction")), TextOfName(quest.Name()));
  if (engine::Transform* icon = TransformHelpers::FindIncludingInactive(&item, "Icon"))
    if (auto* sprite = icon->scene_object()->get_component<engine::ui::Sprite>())
      sprite->set_sprite_name(IconTypeInfo::GetIconSpriteName(quest.IconType()));
  const bool kings = quest.IsKingsPathQuest();
  SetNodeActive(TransformHelpers::FindIncludingInactive(&item, "GoldBackground"), kings);
  SetNodeActive(TransformHelpers::FindIncludingInactive(&item, "CountBackground"), !kings);
  engine::Transform* count = TransformHelpers::FindIncludingInactive(&item, "Count");
  if (!quest.Objectives().empty()) {
    const auto& first = quest.Objectives().front();
    SetLabelText(LabelOn(count), std::to_string(first.Counter()) + "/" + std::to_string(first.TargetCount()));
  }
  // Runs also for a quest without objectives, where the label was not rewritten; hiding it keeps a
  // reused item from showing the previous quest's count.
  SetNodeActive(count, ShowsProgress(quest));
}

// Prefers the grid's own ordering, dropping null entries and items that have left the grid. When
// that ordering is empty, the active children in tree order stand in for it.
std::vector<engine::Transform*> RealmQuestsPage::OrderedItems() const {
  UIGridExtended* grid = m_realmQuestGrid.get();
  if (!grid) return {};
  if (!grid->OrderedItems.empty()) {
    std::vector<engine::Transform*> items;
    for (engine::Transform* item : grid->OrderedItems)
      if (item && item->parent() == &grid->scene_object()->transform()) items.push_back(item);
    return items;
  }
  std::vector<engine::Transform*> items;
  engine::Transform& node = grid->scene_object()->transform();
  for (int i = 0; i < node.child_count(); ++i)
    if (node.get_child(i)->scene_object()->self_active()) items.push_back(node.get_child(i));
  return items;
}

// Gives shared ownership of the quest, or null for an item that the last rebuild did not fill.
std::shared_ptr<Quest> RealmQuestsPage::QuestOf(const engine::SceneObject& item) const {
  auto it = m_realmQuestItemButtons.find(&item);
  return it == m_realmQuestItemButtons.end() ? nullptr : it->second;
}

UIGridExtended* RealmQuestsPage::Grid() const { return m_realmQuestGrid.get(); }

// The two numbers add up to the children newly created, so a rebuild that only reuses items
// repositions the grid and stops. King's path additions bring the list to its end but are not
// highlighted themselves.
void RealmQuestsPage::OnItemListUpdated(int32_t normalAdded, int32_t kingsPathAdded, bool highlightNewItems) {
  UIGridExtended* grid = m_realmQuestGrid.get();
  if (!grid) return;
  // Comes first because AddHighlightItems below picks its items from the grid's order.
  grid->Reposition();
  if (normalAdded + kingsPathAdded <= 0 || !highlightNewItems) return;
  AddHighlightItems(normalAdded);
  m_focusIndex = std::max(0, grid->scene_object()->transform().child_count() - 1);
  TryCenterOnItem(m_focusIndex);
}

// Highlights the last count items: with 5 items and a count of 2, indices 3 and 4. A count larger
// than the list covers the whole list. A name already pulsing keeps its remaining time instead of
// starting over.
void RealmQuestsPage::AddHighlightItems(int32_t count) {
  if (count < 1) return;
  const std::vector<engine::Transform*> items = OrderedItems();
  const int32_t size = static_cast<int32_t>(items.size());
  for (int32_t i = std::max(0, size - count); i < size; ++i) {
    const std::string& name = items[static_cast<size_t>(i)]->scene_object()->name();
    if (!m_highlightedItems.contains(name)) m_highlightedItems[name] = HighlightTime;
  }
}

// Indices 0 to 3 are refused, so a list of up to four items is not moved; with five, the last one
// at index 4 is centred.
bool RealmQuestsPage::TryCenterOnItem(int32_t index) {
  engine::ui::CenterOnChild* centre = m_centre.get();
  UIGridExtended* grid = m_realmQuestGrid.get();
  if (!centre || !grid || index < 4) return false;
  engine::Transform& node = grid->scene_object()->transform();
  if (index >= node.child_count()) return false;
  centre->center_on(node.get_child(index));
  return true;
}

// Compares only what follows the colon, because a rebuild can renumber an item: "Quest_001:X"
// still finds "Quest_002:X". A name without a colon counts as empty.
engine::Transform* RealmQuestsPage::FindItemByQuestName(const std::string& name) const {
  const auto second = [](std::string_view text) {
    const size_t colon = text.find(':');
    return colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  };
  const std::string_view wanted = second(name);
  for (engine::Transform* item : OrderedItems())
    if (second(item->scene_object()->name()) == wanted) return item;
  return nullptr;
}

void RealmQuestsPage::FrameStepUpdate(float deltaTime) {
  // The base step may rebuild the list, so it runs before clipping and highlighting are applied to
  // the items.
  QuestsPage::FrameStepUpdate(deltaTime);
  if (engine::ui::ScrollView* scroll = m_scrollView.get()) scroll->restrict_within_bounds(true);
  if (engine::ui::Panel* clip = m_containerPanel.get()) {
    // Applied anew every frame, so items made this frame are clipped too.
    const engine::ui::Clipping mode = clip->clipping;
    // The mode is read beforehand because this call overwrites it. A panel that had no clipping
    // ends up with soft clipping.
    clip->set_clipping(engine::ui::Clipping::none);
    clip->set_clipping(mode == engine::ui::Clipping::none ? engine::ui::Clipping::soft_clip : mode);
  }
  // Clears the brightness of the listed items first, so an item reused for another quest does not
  // keep the old glow; the pulses are then applied on top.
  for (engine::Transform* item : OrderedItems()) UIManager::BrightenSpritesRecursive(item->scene_object(), 0);
  // A copy is walked because the loop erases from and writes to m_highlightedItems.
  const std::map<std::string, float> pulses = m_highlightedItems;
  for (const auto& [name, seconds] : pulses) {
    const float remaining = seconds - deltaTime;
    engine::Transform* item = FindItemByQuestName(name);
    // An entry ends when its time is up and its item exists. While no item matches, the time keeps
    // running below zero and the entry is removed once the item turns up.
    if (remaining <= 0 && item) {
      m_highlightedItems.erase(name);
      UIManager::BrightenSpritesRecursive(item->scene_object(), 0);
      continue;
    }
    m_highlightedItems[name] = remaining;
    if (item)
      UIManager::BrightenSpritesRecursive(item->scene_object(),
                                          std::sin(std::fmod(remaining, 1.0f) * std::numbers::pi_v<float>));
  }
}

void RealmQuestsPage::OnListItemClicked(engine::SceneObject& item) {
  // The shared pointer keeps the quest alive through the hiding of the old panel, even if the list
  // were rebuilt meanwhile.
  std::shared_ptr<Quest> quest = QuestOf(item);
  if (!quest) return;
  GamePanelManager& manager = m_questPanel.Manager();
  if (manager.ActivePanelType() == GamePanelType::QuestDetailsPanel) manager.HideCurrentPanel(false);
  manager.TryShowQuestDetailsPanel(std::move(quest));
}

// Stores the centred item's place in the ordered list as a preference. An item that is not in the
// list is stored as 0.
void RealmQuestsPage::OnListCenterItemChanged(engine::SceneObject* item) {
  if (!item) return;
  const std::vector<engine::Transform*> items = OrderedItems();
  const auto it = std::find(items.begin(), items.end(), &item->transform());
  m_focusIndex = it == items.end() ? 0 : static_cast<int32_t>(it - items.begin());
  engine::Preferences::shared().set_int(FocusIndexPreference, m_focusIndex);
}

// ---- the battle quest --------------------------------------------------------------------------------

BattleQuestsPage::BattleQuestsPage(QuestsInfoPanel& panel) : QuestsPage(panel) {
  m_root = m_questPanel.Node("BattleQuestPage");
  m_title = engine::Handle<engine::ui::Label>(FindLabel("Title"));
}

namespace {

// Null when the state, the battle quests or the active quest is absent. The pointer is borrowed
// from the realm state, so callers here use it within one call and do not store it.
const Quest* BattleQuestOf(const ::ZarizadirEzoder::ClientRealmState* state) {
  const ClientBattleQuests* quests = state ? state->BattleQuests() : nullptr;
  return quests ? quests->ActiveBattleQuest.get() : nullptr;
}

}  // namespace

uint64_t BattleQuestsPage::StateValue() const {
  const Quest* quest = BattleQuestOf(ClientRealmState());
  if (!quest) return 0;
  uint64_t complete = 0, progress = 0, target = 0;
  quest->GetStateValues(complete, progress, target);
  // The top field holds the number of objectives, where the realm page puts the number of quests,
  // since there is a single battle quest.
  return QuestsStateValue(quest->Objectives().size(), complete, progress, target);
}

// Asking to show the page without a battle quest hides it, so an empty page does not appear.
void BattleQuestsPage::Show(bool show) {
  const bool visible = show && BattleQuestOf(ClientRealmState());
  QuestsPage::Show(visible);
  if (visible) BuildDisplay();
}

// A target below 2 leaves the instruction bare; counter 3 of target 5 appends " 3/5".
std::string BattleQuestsPage::ObjectiveText(const std::string& instruction, int32_t counter, int32_t target) {
  if (target < 2) return instruction;
  return instruction + " " + std::to_string(counter) + "/" + std::to_string(target);
}

void BattleQuestsPage::BuildDisplay() {
  const Quest* quest = BattleQuestOf(ClientRealmState());
  if (!quest) return;
  SetLabelText(m_title.get(), TextOfName(quest->Name()));
  // A quest of more than four objectives shows its first four.
  const auto& objectives = quest->Objectives();
  const int32_t shown = std::min<int32_t>(RowCount, static_cast<int32_t>(objectives.size()));
  for (int32_t i = 0; i < shown; ++i) {
    const auto& objective = objectives[static_cast<size_t>(i)];
    SetBasicObjectiveText(i, ObjectiveText(TextByName(std::string_view(objective.Instruction())), objective.Counter(), objective.TargetCount()),
                          objective.Complete(), true);
    SetNodeActive(Find("Objective" + std::to_string(i + 1)), true);
  }
  // Rows left from a longer quest are hidden: with 2 objectives, "Objective3" and "Objective4" go
  // off.
  for (int32_t i = shown; i < RowCount; ++i) SetNodeActive(Find("Objective" + std::to_string(i + 1)), false);
}

// ---- the master objective ------------------------------------------------------------------------------

MasterQuestsPage::MasterQuestsPage(QuestsInfoPanel& panel) : QuestsPage(panel) {
  m_root = m_questPanel.Node("MasterQuestPage");
  m_title = engine::Handle<engine::ui::Label>(FindLabel("Title"));
}

// Type from bit 49, the complete flag at 48, the count at 32 and the two progress counts at 16 and
// 0. Type value 3, complete, count 5, progress 2 and 7 give 0x0007000500020007.
uint64_t MasterQuestsPage::StateValueOf(const ::MasterObjectiveDetails& objective) {
  // Going through uint32_t stops a negative value from sign-extending, which would set all the
  // higher fields.
  const auto wide = [](int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v)); };
  return (wide(static_cast<int32_t>(objective.MasterType)) << 49) | (objective.IsComplete() ? 1ull << 48 : 0) |
         (wide(objective.ObjectiveCount) << 32) | (wide(objective.ProgressCount1) << 16) | wide(objective.ProgressCount2);
}

uint64_t MasterQuestsPage::StateValue() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::MasterObjectiveDetails* objective = state ? state->ActiveMasterObjective() : nullptr;
  return objective ? StateValueOf(*objective) : 0;
}

void MasterQuestsPage::Show(bool show) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const bool visible = show && state && state->ActiveMasterObjective();
  QuestsPage::Show(visible);
  if (visible) BuildDisplay();
}

std::string MasterQuestsPage::DemandsDescription(const ::MasterObjectiveDetails& objective) {
  return MasterHelpers::GetDemandsDescription(objective);
}

void MasterQuestsPage::BuildDisplay() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::MasterObjectiveDetails* objective = state ? state->ActiveMasterObjective() : nullptr;
  if (!objective) return;
  const std::string master(engine::EnumNames<::MasterType>::to_string(objective->MasterType));
  // The title's text key is built from the enum name of the master type, so renaming an enumerator
  // also changes the key looked up.
  SetLabelText(m_title.get(), TextByName(std::string_view("Masters_" + master + "_Title")));
  SetLabelText(FindLabel("Objective"), DemandsDescription(*objective));
}

// ---- the outpost's shipments -------------------------------------------------------------------------------

OutpostQuestsPage::OutpostQuestsPage(QuestsInfoPanel& panel) : QuestsPage(panel) {
  m_root = m_questPanel.Node("OutpostQuestPage");
  m_shippedCount = engine::Handle<engine::ui::Label>(FindLabel("Shipped/Amount"));
  SetLabelText(FindLabel("Shipment/Title"), Localize(LocalizedStringID::Outpost_Header_ShipmentRequirement));
  SetLabelText(FindLabel("Shipped/Title"), Localize(LocalizedStringID::Outpost_Header_ShipmentsMade));
  // The resources' rows are copies of the hidden first row.
  if (engine::Transform* resources = Find("Resources")) {
    m_resources = resources;
    if (resources->child_count() > 0) {
      // Unlike the quest list's template, this one stays in its parent as child 0, which is why
      // UpdateShipment starts at row 1.
      m_resourceTemplate = resources->get_child(0);
      SetNodeActive(m_resourceTemplate.get(), false);
    }
  }
}

// Writes one row per demanded resource and returns whether the realm's stock covers the whole
// demand. Nothing demanded counts as covered; missing details or nodes give false. Both callers
// here ignore the result.
bool OutpostQuestsPage::UpdateShipment() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr;
  engine::Transform* resources = m_resources.get();
  engine::Transform* templ = m_resourceTemplate.get();
  if (!details || !resources || !templ) return false;
  bool covered = true;
  int row = 1;  // the template stays first and hidden
  for (int32_t t = 0; t <= static_cast<int32_t>(ResourceType::FailedCraftedItem); ++t) {
    const auto type = static_cast<ResourceType>(t);
    const int32_t amount = details->ShipmentDesc.Amount(type);
    if (amount <= 0) continue;
    // Relies on null past the last child, which is the sign to make a new row. With the template
    // and two rows present, a third demanded resource gets a new copy at index 3.
    engine::Transform* item = resources->get_child(row);
    if (!item) {
      engine::SceneObject* copy = engine::instantiate(*templ->scene_object(), resources);
      if (!copy) break;
      item = &copy->transform();
    }
    ++row;
    SetNodeActive(item, true);
    if (engine::Transform* icon = TransformHelpers::FindIncludingInactive(item, "Icon"))
      if (auto* sprite = icon->scene_object()->get_component<engine::ui::Sprite>())
        sprite->set_sprite_name(IconTypeInfo::GetIconSpriteName(type));
    // Stock equal to the demand is enough. A short resource greys its own number and makes the
    // whole shipment uncovered, whatever the later ones hold.
    const bool short_of = state->GetResourceAmount(type) < amount;
    covered = covered && !short_of;
    if (auto labels = item->scene_object()->find_components_below<engine::ui::Label>(true); !labels.empty()) {
      labels.front()->set_text(std::to_string(amount));
      labels.front()->set_color(short_of ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white());
    }
  }
  // Hides rows left over from a shipment with more resources, then lays the grid out once the
  // visible rows are settled.
  for (int i = row; i < resources->child_count(); ++i) SetNodeActive(resources->get_child(i), false);
  if (auto* grid = resources->scene_object()->get_component<UIGridExtended>()) grid->Reposition();
  return covered;
}

// Tracks the shipments made and nothing else; stock and demand are refreshed separately in the
// frame step. Outside outpost mode the value is 0.
uint64_t OutpostQuestsPage::StateValue() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state || state->RealmMode() != RealmModeType::Outpost || !state->OutpostDetails()) return 0;
  return static_cast<uint64_t>(static_cast<uint32_t>(state->OutpostDetails()->ShipmentsMade));
}

void OutpostQuestsPage::Show(bool show) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const bool visible = show && state && state->RealmMode() == RealmModeType::Outpost;
  QuestsPage::Show(visible);
  if (visible) BuildDisplay();
}

void OutpostQuestsPage::FrameStepUpdate(float deltaTime) {
  QuestsPage::FrameStepUpdate(deltaTime);
  // Runs on each step because a change in stock recolours the rows without changing StateValue.
  UpdateShipment();
}

void OutpostQuestsPage::BuildDisplay() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr;
  SetLabelText(m_shippedCount.get(), details ? std::to_string(details->ShipmentsMade) : std::string("0"));
  UpdateShipment();
}

// ---- the panel --------------------------------------------------------------------------------------------

QuestsInfoPanel::QuestsInfoPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::QuestsInfoPanel), m_manager(manager) {
  if (engine::Transform* tabs = Node("Tabs"))
    m_tabGrid = engine::Handle<UIGridExtended>(tabs->scene_object()->get_component<UIGridExtended>());
  // The array order must match the values of QuestPageType, since pages and tabs are reached by
  // casting between index and type.
  m_tabPages[0] = std::make_unique<RealmQuestsPage>(*this);
  m_tabPages[1] = std::make_unique<BattleQuestsPage>(*this);
  m_tabPages[2] = std::make_unique<MasterQuestsPage>(*this);
  m_tabPages[3] = std::make_unique<OutpostQuestsPage>(*this);
  const auto tab = [this](P page, std::string_view name, Clicked handler) {
    // The tab handle is stored only if the button exists. The outpost page gets no tab, so its
    // slot stays empty and the loops over m_tabs must accept null.
    if (engine::ui::Button* button = InitialiseButton(name, std::move(handler), nullptr, std::nullopt))
      m_tabs[static_cast<size_t>(page)] = engine::Handle<engine::SceneObject>(button->scene_object());
    InitialiseSprite("Foreground", TabIconSpriteName(page, false), Node(name));
  };
  tab(P::Realm, "RealmQuestsTab", [this](engine::SceneObject& b) { OnRealmTabClicked(b); });
  tab(P::Battle, "BattleQuestsTab", [this](engine::SceneObject& b) { OnBattleTabClicked(b); });
  tab(P::Master, "MasterQuestsTab", [this](engine::SceneObject& b) { OnMasterTabClicked(b); });
  InitialiseButton(
      "BattleQuestButton", [this](engine::SceneObject& b) { OnBattleQuestButtonClicked(b); }, nullptr,
      Localize(LocalizedStringID::Unlock_Header_BattleQuests), 0, Node("BattleQuestPage"));
  InitialiseButton(
      "MasterQuestButton", [this](engine::SceneObject& b) { OnMasterQuestButtonClicked(b); }, nullptr,
      Localize(LocalizedStringID::Masters_Title), 0, Node("MasterQuestPage"));
  // Must come after the pages and tabs exist, as it shows or hides every page. Outside outpost
  // mode no page is chosen yet; Show picks one.
  SetActiveTabPage(Outpost() ? std::optional<P>(P::Outpost) : std::nullopt);
}

QuestsInfoPanel::~QuestsInfoPanel() = default;

engine::Transform* QuestsInfoPanel::Node(std::string_view path) const {
  engine::Transform* root = Transform();
  return root ? TransformHelpers::FindIncludingInactive(root, path) : nullptr;
}

bool QuestsInfoPanel::Outpost() const {
  return ClientRealmState() && ClientRealmState()->RealmMode() == RealmModeType::Outpost;
}

std::string QuestsInfoPanel::TabIconSpriteName(QuestPageType page, bool selected) {
  switch (page) {
    case P::Realm:
      return selected ? "RE_quest_icon_diplomacy_pressed" : "RE_quest_icon_diplomacy_click";
    case P::Battle:
      return selected ? "RE_quest_icon_battle_pressed" : "RE_quest_icon_battle_click";
    case P::Master:
      return selected ? "RE_quest_icon_realm_pressed" : "RE_quest_icon_realm_click";
    default:
      return "";
  }
}

// Outpost mode excludes the other three pages, and the outpost page is wanted in that mode alone.
// Otherwise a page is wanted when it has content.
bool QuestsInfoPanel::WantsTab(QuestPageType type) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return false;
  const bool outpost = Outpost();
  switch (type) {
    case P::Realm:
      return !outpost && state->RealmQuests() && !state->RealmQuests()->ActiveQuests().empty();
    case P::Battle:
      return !outpost && BattleQuestOf(state);
    case P::Master:
      return !outpost && state->ActiveMasterObjective();
    case P::Outpost:
      return outpost;
  }
  return false;
}

// The order of the list is the priority: with no realm quest but a battle quest and a master
// objective, the battle page wins.
std::optional<QuestPageType> QuestsInfoPanel::GetFirstValidTab() const {
  if (Outpost()) return P::Outpost;
  for (P type : {P::Realm, P::Battle, P::Master})
    if (WantsTab(type)) return type;
  return std::nullopt;
}

void QuestsInfoPanel::SetActiveTabPage(std::optional<QuestPageType> page) {
  // Choosing the open page again does nothing, so its display is not rebuilt. An empty page always
  // goes through and hides all of them.
  if (page && m_activePage == &Page(*page)) return;
  for (int32_t i = 0; i < PageCount; ++i) {
    const P type = static_cast<P>(i);
    const bool selected = page && *page == type;
    if (engine::SceneObject* tab = m_tabs[static_cast<size_t>(i)].get()) {
      if (auto* sprite = tab->get_component<engine::ui::Sprite>()) {
        sprite->set_sprite_name(selected ? "RE_quest_button_pressed" : "RE_quest_button_click");
        sprite->set_depth(selected ? 3 : 2);
      }
      if (engine::Transform* fore = TransformHelpers::FindIncludingInactive(&tab->transform(), "Foreground"))
        if (auto* icon = fore->scene_object()->get_component<engine::ui::Sprite>())
          icon->set_sprite_name(TabIconSpriteName(type, selected));
    }
    Page(type).Show(selected);
  }
  m_activePage = page ? &Page(*page) : nullptr;
}

void QuestsInfoPanel::Show(bool fade) {
  GamePanel::Show(fade);
  // A page chosen earlier stays open when the panel is shown again; the first valid one is chosen
  // only when none is active.
  if (!m_activePage) SetActiveTabPage(GetFirstValidTab());
}

void QuestsInfoPanel::ShowVisibleTabs() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  for (int32_t i = 0; i < PageCount; ++i) {
    engine::SceneObject* tab = m_tabs[static_cast<size_t>(i)].get();
    const bool wanted = WantsTab(static_cast<P>(i));
    if (!tab || tab->self_active() == wanted) continue;
    tab->set_active(wanted);
    // When a tab goes away the selection moves to the first page with content, or to none.
    if (!wanted) SetActiveTabPage(GetFirstValidTab());
  }
  ::ZarizadirEzoder::UIManager* ui = UIManager();
  for (int32_t i = 0; i < PageCount; ++i) {
    const P type = static_cast<P>(i);
    engine::SceneObject* tab = m_tabs[static_cast<size_t>(i)].get();
    // Runs after the first loop, so m_activePage is already settled. The open page's tab is not
    // highlighted, since its news is in view.
    if (tab && m_activePage != &Page(type) && state && state->HasQuestPageChanged(type) && ui)
      ui->HighlightWidget(*tab, true, -1, 0, 1);
    // Clearing for the open page too means that news already seen does not highlight its tab after
    // the player leaves it.
    if (state) state->ClearQuestPageChanges(type);
  }
  if (UIGridExtended* grid = m_tabGrid.get()) grid->Reposition();
}

void QuestsInfoPanel::PanelFrameStepUpdate(float deltaTime) {
  engine::SceneObject* node = Obzet();
  // While the panel is hidden the change flags are not cleared, so tabs can still be highlighted
  // for them when it is next visible.
  if (!node || !node->active_in_tree()) return;
  GamePanel::PanelFrameStepUpdate(deltaTime);
  // Must precede the page's step because it can switch m_activePage or set it to null.
  ShowVisibleTabs();
  if (m_activePage) m_activePage->FrameStepUpdate(deltaTime);
}

// The highlight has served its purpose once the tab is clicked, so it is taken off before the page
// opens.
void QuestsInfoPanel::OnTabClicked(engine::SceneObject& tab, QuestPageType page) {
  if (::ZarizadirEzoder::UIManager* ui = UIManager(); ui && ui->IsWidgetHighlighted(tab))
    ui->HighlightWidget(tab, false, -1, 0, 1);
  SetActiveTabPage(page);
}

void QuestsInfoPanel::OnRealmTabClicked(engine::SceneObject& tab) { OnTabClicked(tab, P::Realm); }
void QuestsInfoPanel::OnBattleTabClicked(engine::SceneObject& tab) { OnTabClicked(tab, P::Battle); }
void QuestsInfoPanel::OnMasterTabClicked(engine::SceneObject& tab) { OnTabClicked(tab, P::Master); }

void QuestsInfoPanel::OnBattleQuestButtonClicked(engine::SceneObject& button) {
  ::ZarizadirEzoder::UIManager* ui = UIManager();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ClientContextualAdvisor* advisor =
      state && state->Services() ? state->Services()->ContextualAdvisor() : nullptr;
  // The highlight is removed only when an advisor exists and is not itself highlighting this
  // button, so a highlight owned by the advisor stays in place.
  if (ui && ui->IsWidgetHighlighted(button) && advisor && !advisor->IsHighlighting(&button.transform()))
    ui->HighlightWidget(button, false, -1, 0, 1);
  m_manager.ShowQuestBattlePanel(false);
}

// No advisor check here: a highlight on this button is removed on the click whatever set it.
void QuestsInfoPanel::OnMasterQuestButtonClicked(engine::SceneObject& button) {
  if (::ZarizadirEzoder::UIManager* ui = UIManager(); ui && ui->IsWidgetHighlighted(button))
    ui->HighlightWidget(button, false, -1, 0, 1);
  m_manager.ShowMastersSetupPanel();
}

}  // namespace ZarizadirEzoder
