// The realm interface manager's highlights: widgets the tutorial, the
// advisor or a panel point at pulse brighter from their own start time,
// cell icons and a few panels pulse in step with the tutorial's clock, and
// requests whose target does not exist yet wait for a later frame. Also the
// one rule that blocks realm buttons, and the colouring of the building
// symbols in neighbour-bonus texts.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "shell/ClientComponent.h"
#include "shell/ColourHelpers.h"
#include "shell/UIButtonClick.h"
#include "tutorial/client/ClientRealmTutorial.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/CellInfoPanel.h"
#include "ui/realm/ConstructionOptionsPanel.h"
#include "ui/realm/GridCellIcon.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {
// Seconds on the engine clock, on the same scale as StartTime in HighlightDetails.
// UpdateHighlightedItems subtracts a start time from this value to get each pulse's age.
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

// A start time of zero or less means the tutorial's shared start, so highlights made without a
// start time of their own pulse in step with each other and with the sprite highlights. Only a
// positive value gives a widget its own phase.
UIManager::HighlightDetails::HighlightDetails(bool highlight, bool recursive, float lifetime, float startTime,
                                              float cycleTime)
    : Lifetime(lifetime),
      StartTime(startTime > 0 ? startTime : ClientRealmTutorial::HighlightTimeStart()),
      CycleTime(cycleTime),
      Highlight(highlight),
      Recursive(recursive) {}

// Gives three half-sine pulses of 0.4 s, then 0.5 s of rest, repeating every 1.7 s. For t = 1.9, u
// is 0.2 and the level is sin(pi/2) = 1; for t = 1.5, u lies past 1.2 and the level is 0. A
// negative t, from a start time still ahead, also gives 0 because fmod keeps the sign.
float UIManager::TutorialBrighteningLevel(float t) {
  const float u = std::fmod(t, 1.7f);
  if (!(u > 0 && u < 1.2f)) return 0.0f;
  return std::sin(std::numbers::pi_v<float> * std::fmod(u, 0.4f) / 0.4f);
}

// ---- widgets -------------------------------------------------------------------------------------------

void UIManager::HighlightWidget(engine::SceneObject& widget, bool highlight, float lifetime, float startTime,
                                float cycleTime) {
  // Requests are only queued here; ProcessPendingHighlights moves them to m_highlightedWidgets
  // once the object is active in the tree. Turning a highlight off takes effect at once, in both
  // maps.
  const engine::Handle<engine::SceneObject> key(&widget);
  if (highlight) {
    // The first queued request wins, so asking again every frame does not restart the pulse or
    // renew the lifetime.
    if (!m_pendingWidgetHighlights.contains(key))
      m_pendingWidgetHighlights.insert({key, HighlightDetails(true, true, lifetime, startTime, cycleTime)});
    return;
  }
  // The brightness must go back to 0 before the entry is erased, since UpdateHighlightedItems no
  // longer touches a widget that has left the map and it would stay at its last level.
  if (auto it = m_highlightedWidgets.find(key); it != m_highlightedWidgets.end()) {
    if (it->second.Recursive)
      BrightenSpritesRecursive(&widget, 0);
    else
      BrightenSprite(&widget, 0);
    m_highlightedWidgets.erase(it);
  }
  m_pendingWidgetHighlights.erase(key);
}

// True from the moment of the request, even while the widget is still waiting to become active.
// IsWidgetHighlightActive answers only for widgets that already pulse.
bool UIManager::IsWidgetHighlighted(const engine::SceneObject& widget) const {
  const engine::Handle<engine::SceneObject> key(const_cast<engine::SceneObject*>(&widget));
  return m_highlightedWidgets.contains(key) || m_pendingWidgetHighlights.contains(key);
}

bool UIManager::IsWidgetHighlightActive(const engine::SceneObject& widget) const {
  return m_highlightedWidgets.contains(engine::Handle<engine::SceneObject>(const_cast<engine::SceneObject*>(&widget)));
}

// Resolves a slash-separated path below the UI root, one level for each part, and finds inactive
// nodes too. Any part that is not found ends the search with null.
engine::Transform* UIManager::FindTransformInHierachicalPosition(std::string_view path) const {
  engine::Transform* root = ClientComponent::UIRoot.get();
  if (!root || path.empty()) return nullptr;
  std::vector<std::string_view> parts;
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // Empty parts are dropped, so "A//B" and "A/B/" both resolve as A, then B.
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty()) return nullptr;
  engine::Transform* parent = root;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    parent = TransformHelpers::FindIncludingInactive(parent, parts[i]);
    if (!parent) return nullptr;
  }
  const std::string buttonName(parts.back());
  // The exact name is tried before any prefixed one, so a node that carries the plain name wins
  // over a lettered one.
  if (engine::Transform* plain = TransformHelpers::FindIncludingInactive(parent, buttonName)) return plain;
  // The buttons of an options menu carry a letter prefix that orders them
  // ("C_Fell"); the paths that name them leave it out. "Z_" is never such a
  // prefix.
  if (parts.size() == 1 || parts[parts.size() - 2].ends_with("Options"))
    for (char letter = 'A'; letter <= 'Y'; ++letter) {
      const std::string prefixed = std::string(1, letter) + "_" + buttonName;
      if (engine::Transform* found = TransformHelpers::FindIncludingInactive(parent, prefixed)) return found;
    }
  return nullptr;
}

// Works only while the active options panel is the construction panel; with another panel, or
// none, it returns false and changes nothing.
bool UIManager::TryShowConstructionPageForButton(const std::string& buttonName) {
  auto* construction = m_gamePanelManager ? dynamic_cast<ConstructionOptionsPanel*>(ActiveOptionsPanel()) : nullptr;
  return construction && construction->TryShowButtonsPage(buttonName);
}

bool UIManager::IsActiveTabButton(std::string_view path) const {
  const std::string buttonPath(path);
  auto* construction =
      m_gamePanelManager
          ? m_gamePanelManager->FindCachedPanelAs<ConstructionOptionsPanel>(GamePanelType::ConstructionOptionsPanel)
          : nullptr;
  // The cached panel can exist while it is not shown, so its visibility is checked before its tabs
  // are asked.
  if (!construction || !construction->IsVisible()) return false;
  engine::Transform* node = FindTransformInHierachicalPosition(buttonPath);
  return node && construction->IsActivePageTab(node->scene_object()->name());
}

// Returns true once the request has been passed to HighlightWidget. A path below the UI root that
// does not resolve yet is queued for ProcessPendingHighlights, while a path into the cell
// information panel is not queued and just returns false.
bool UIManager::TryHighlightButton(std::string_view path, bool highlight) {
  const std::string buttonPath(path);
  static constexpr std::string_view kCellInfo = "CellInfoPanel/";
  if (buttonPath.starts_with(kCellInfo)) {
    // The button below the cell information panel's node.
    ::ZarizadirEzoder::CellInfoPanel* info = CellInfo();
    engine::SceneObject* panel = info ? info->Obzet() : nullptr;
    engine::Transform* node =
        panel ? TransformHelpers::FindIncludingInactive(&panel->transform(), buttonPath.substr(kCellInfo.size())) : nullptr;
    if (!node) return false;
    // A lifetime of -1 never runs out, and a start time of 0 selects the tutorial's shared clock.
    HighlightWidget(*node->scene_object(), highlight, -1, 0, 1);
    return true;
  }
  engine::Transform* node = FindTransformInHierachicalPosition(buttonPath);
  if (!node) {
    if (!m_pendingButtonPathHighlights.contains(buttonPath)) m_pendingButtonPathHighlights.insert({buttonPath, highlight});
    return false;
  }
  engine::Transform* parent = node->parent();
  // The name is copied before the page may change, because the node is looked up again by that
  // name afterwards.
  const std::string name = node->scene_object()->name();
  // A button below an inactive parent may sit on a construction page that is not showing. That
  // page is opened first, and the node found earlier is then replaced by a fresh lookup under the
  // same parent.
  if (highlight && parent && !parent->scene_object()->active_in_tree() && TryShowConstructionPageForButton(name))
    node = TransformHelpers::FindIncludingInactive(parent, name);
  if (!node) return false;
  HighlightWidget(*node->scene_object(), highlight, -1, 0, 1);
  return true;
}

// ---- sprites -------------------------------------------------------------------------------------------

void UIManager::HighlightSprite(engine::SceneObject& object, bool highlight, bool recursive) {
  // Sprite highlights start at once, without a queue, and have no lifetime: they pulse on the
  // tutorial's clock until HighlightSprite or ClearSpriteHighlights turns them off.
  const engine::Handle<engine::SceneObject> key(&object);
  if (highlight) {
    if (!m_highlightedSprites.contains(key)) m_highlightedSprites.insert({key, HighlightDetails(true, recursive, -1, 0, 1)});
    return;
  }
  if (auto it = m_highlightedSprites.find(key); it != m_highlightedSprites.end()) {
    // The stored Recursive flag decides how far the reset reaches, so the caller's argument does
    // not matter when turning off. This way the same nodes that were brightened are reset.
    if (it->second.Recursive)
      BrightenSpritesRecursive(&object, 0);
    else
      BrightenSprite(&object, 0);
    m_highlightedSprites.erase(it);
  }
}

bool UIManager::IsIconHighlighted(const engine::SceneObject& object) const {
  return m_highlightedSprites.contains(engine::Handle<engine::SceneObject>(const_cast<engine::SceneObject*>(&object)));
}

// The panel brightens only its own widget, while the tab is brightened with all its children.
// Either can be absent without stopping the other.
void UIManager::HighlightQuestPanel(bool highlight) {
  if (GamePanel* quests = m_gamePanelManager && m_gamePanelManager->CanMakePanel(GamePanelType::QuestsInfoPanel)
                              ? m_gamePanelManager->FindCachedPanel(GamePanelType::QuestsInfoPanel)
                              : nullptr)
    if (engine::SceneObject* object = quests->Obzet()) HighlightSprite(*object, highlight, false);
  if (engine::Transform* tab = TransformHelpers::FindIncludingInactiveRecurse(ClientComponent::UIRoot.get(),
                                                                             "RealmQuestsTab", 0))
    HighlightSprite(*tab->scene_object(), highlight, true);
}

void UIManager::HighlightWorkerPanel(bool highlight) {
  // Turning this off clears every sprite highlight, not just the workers', so highlights set by
  // other callers go out too. HighlightAdvisorIcon and HighlightPickup do the same.
  if (!highlight) {
    ClearSpriteHighlights();
    return;
  }
  if (::ZarizadirEzoder::CellInfoPanel* info = CellInfo(); info && info->HasPages()) info->ActivePanel().HighlightWorkers();
}

void UIManager::HighlightAdvisorIcon(bool highlight) {
  if (!highlight) {
    ClearSpriteHighlights();
    return;
  }
  GamePanel* user = m_gamePanelManager && m_gamePanelManager->CanMakePanel(GamePanelType::UserInfoPanel)
                        ? m_gamePanelManager->FindCachedPanel(GamePanelType::UserInfoPanel)
                        : nullptr;
  engine::Transform* node = user ? user->Transform() : nullptr;
  if (engine::Transform* icon = node ? TransformHelpers::FindIncludingInactive(node, "Icon") : nullptr)
    HighlightSprite(*icon->scene_object(), true, true);
}

void UIManager::DismissAdvicePanel() {
  if (m_gamePanelManager) m_gamePanelManager->OnAdvicePanelDismissed(nullptr);
}

// Resets the brightness of each object before the map is emptied. Objects destroyed in the
// meantime come back as null from their handle, which both brighten methods ignore.
void UIManager::ClearSpriteHighlights() {
  for (const auto& [object, details] : m_highlightedSprites)
    if (details.Recursive)
      BrightenSpritesRecursive(object.get(), 0);
    else
      BrightenSprite(object.get(), 0);
  m_highlightedSprites.clear();
}

// Highlights every icon over the cell, children included. With highlight false the cell is not
// looked at, so null is allowed there.
void UIManager::HighlightPickup(VorudizovEdade::GridCell* cell, bool highlight) {
  if (!highlight) {
    ClearSpriteHighlights();
    m_highlightedPickupCell = nullptr;
    return;
  }
  if (!cell) return;
  auto it = m_gridCellIconLists.find(cell);
  if (it == m_gridCellIconLists.end() || it.value().empty()) {
    // Only one cell can wait at a time: a later request replaces an earlier one.
    // ProcessPendingHighlights repeats the call once the cell has icons.
    m_pendingPickupHighlightCell = cell;
    return;
  }
  m_highlightedPickupCell = cell;
  for (const auto& [id, shown] : it.value())
    if (shown.Icon && shown.Icon->Obzet()) HighlightSprite(*shown.Icon->Obzet(), true, true);
}

void UIManager::HighlightPickup(int32_t x, int32_t y, bool highlight) {
  VorudizovEdade::HexGrid* grid = m_clientRealmState ? m_clientRealmState->HexGrid() : nullptr;
  HighlightPickup(grid ? grid->GetCell(x, y) : nullptr, highlight);
}

// The type is matched by its enumerator name, which can differ from the icon's id: IconSpriteName
// gives "pathArrow" for ConnectPath. A null cell means the icons of all cells.
bool UIManager::TryHighlightCellIconsOfType(VorudizovEdade::GridCell* cell, const std::string& iconType,
                                            bool highlight) {
  if (!highlight) {
    ClearSpriteHighlights();
    if (cell) m_pendingCellIconHighlights.erase(cell);
    return true;
  }
  bool found = false;
  auto highlightIn = [&](IconList& list) {
    std::vector<engine::SceneObject*> matching;
    for (const auto& [id, shown] : list)
      if (shown.Icon && shown.Icon->Obzet() && engine::EnumNames<::IconType>::name(shown.Icon->Type()) == iconType)
        matching.push_back(shown.Icon->Obzet());
    for (engine::SceneObject* object : matching) HighlightSprite(*object, true, true);
    found = found || !matching.empty();
  };
  if (cell) {
    if (auto it = m_gridCellIconLists.find(cell); it != m_gridCellIconLists.end()) highlightIn(it.value());
    // Only a request for a particular cell waits for a later frame. The contains check also
    // matters to ProcessPendingHighlights, which calls this while iterating the same map: a failed
    // retry must not insert into it.
    if (!found && !m_pendingCellIconHighlights.contains(cell)) m_pendingCellIconHighlights.insert({cell, iconType});
  } else {
    for (auto it = m_gridCellIconLists.begin(); it != m_gridCellIconLists.end(); ++it) highlightIn(it.value());
  }
  return found;
}

// ---- brightening ---------------------------------------------------------------------------------------

void UIManager::BrightenSprite(engine::SceneObject* object, float level) {
  if (!object) return;
  if (auto* widget = object->get_component<engine::ui::Widget>()) widget->set_overbright(level);
}

// Covers the object and all its descendants, active or not. Nodes without a widget component are
// passed over, but their children are still visited.
void UIManager::BrightenSpritesRecursive(engine::SceneObject* object, float level) {
  if (!object) return;
  engine::Transform& node = object->transform();
  for (int i = 0; i < node.child_count(); ++i) BrightenSpritesRecursive(node.get_child(i)->scene_object(), level);
  BrightenSprite(object, level);
}

void UIManager::ProcessPendingHighlights() {
  if (!m_pendingButtonPathHighlights.empty()) {
    // At most one path is tried per call. The pair is copied, so the path is still valid as the
    // key to erase after TryHighlightButton has run.
    const auto [path, on] = *m_pendingButtonPathHighlights.begin();
    if (TryHighlightButton(path, on)) m_pendingButtonPathHighlights.erase(path);
  }
  for (auto it = m_pendingCellIconHighlights.begin(); it != m_pendingCellIconHighlights.end();) {
    if (TryHighlightCellIconsOfType(const_cast<VorudizovEdade::GridCell*>(it->first), it->second, true))
      it = m_pendingCellIconHighlights.erase(it);
    else
      ++it;
  }
  if (VorudizovEdade::GridCell* pending = m_pendingPickupHighlightCell)
    if (auto it = m_gridCellIconLists.find(pending); it != m_gridCellIconLists.end() && !it.value().empty()) {
      // The waiting cell is cleared before the call, so the request is carried out once and not
      // repeated on the next frame.
      m_pendingPickupHighlightCell = nullptr;
      HighlightPickup(pending, true);
    }
  // The loop erases from the pending map, so it walks a copy.
  const HighlightMap queued = m_pendingWidgetHighlights;
  for (const auto& [widget, details] : queued) {
    engine::SceneObject* object = widget.get();
    // An inactive widget stays queued and is tried again on the next call. A destroyed one passes
    // this test and is dropped below.
    if (object && !object->active_in_tree()) continue;
    // During the tutorial, a button that is pointed at is also enabled as its highlight starts.
    if (object && TutorialActive())
      if (auto* button = object->get_component<engine::ui::Button>()) button->set_is_enabled(true);
    m_pendingWidgetHighlights.erase(widget);
    // A widget that already pulses keeps its old details, so a repeated request does not shift its
    // phase or extend its life.
    if (object && !m_highlightedWidgets.contains(widget)) m_highlightedWidgets.insert({widget, details});
  }
}

void UIManager::UpdateHighlightedItems(float deltaTime) {
  // Runs first, so a highlight that becomes ready now gets its first level in this same frame.
  ProcessPendingHighlights();
  const float now = Now();
  std::vector<engine::Handle<engine::SceneObject>> expired;
  for (auto it = m_highlightedWidgets.begin(); it != m_highlightedWidgets.end(); ++it) {
    HighlightDetails& details = it.value();
    engine::SceneObject* object = it->first.get();
    if (!object) {
      expired.push_back(it->first);
      continue;
    }
    const float t = now - details.StartTime;
    // The tutorial's pulse pattern applies to entries with Highlight set. Otherwise the level is
    // one half-sine per CycleTime: with a cycle of 2 s and t = 0.5 it is sin(pi/4), about 0.71. A
    // CycleTime that is not positive falls back to the pattern, which avoids dividing by zero.
    const float level = details.Highlight || !(details.CycleTime > 0)
                            ? TutorialBrighteningLevel(t)
                            : std::sin(std::numbers::pi_v<float> * std::fmod(t, details.CycleTime) / details.CycleTime);
    if (details.Recursive)
      BrightenSpritesRecursive(object, level);
    else
      BrightenSprite(object, level);
    // The lifetime runs only while the widget is in this map, so time spent waiting in the queue
    // does not count. Zero or a negative value means no limit.
    if (details.Lifetime > 0) {
      details.Lifetime -= deltaTime;
      if (details.Lifetime <= 0) expired.push_back(it->first);
    }
  }
  // Expired entries are removed after the loop because HighlightWidget erases from the map being
  // walked. A destroyed object cannot be passed by reference, so its entry is erased by handle.
  for (const auto& widget : expired) {
    if (engine::SceneObject* object = widget.get())
      HighlightWidget(*object, false, -1, 0, 1);
    else
      m_highlightedWidgets.erase(widget);
  }
  // All sprite highlights share one level per frame. They come after the widgets, so an object in
  // both maps ends the frame with the sprite level.
  const float level = TutorialBrighteningLevel(now - ClientRealmTutorial::HighlightTimeStart());
  for (const auto& [object, details] : m_highlightedSprites)
    if (details.Recursive)
      BrightenSpritesRecursive(object.get(), level);
    else
      BrightenSprite(object.get(), level);
}

// ---- the button rule and texts ---------------------------------------------------------------------------

bool UIManager::IsButtonDisabled(const engine::SceneObject& button) const {
  const auto* behaviour = button.get_component<UIButtonClick>();
  const bool passThrough = behaviour && behaviour->HandlePress;
  bool blocked = false;
  // A pending blocking order is checked first and blocks every button; the tutorial's own rule is
  // asked only when there is none.
  if (m_gamePanelManager && m_gamePanelManager->HasBlockingPendingOrder())
    blocked = true;
  else if (TutorialActive())
    blocked = m_clientRealmState->TutorialBlocksButton(const_cast<engine::SceneObject*>(&button));
  // A button with HandlePress set counts as disabled unless it is among the sprite highlights.
  // Being highlighted does not lift a block found above.
  if (passThrough && !IsIconHighlighted(button)) return true;
  return blocked;
}

// Wraps each "<Name>" symbol whose name is a cell type in a colour: white when that type is in
// presentTypes, half grey otherwise. All other text is left as it was.
std::string UIManager::CreateHighlightedNeighbourBonusText(const std::string& bonusText,
                                                           const std::set<::GridCellType>& presentTypes) {
  std::vector<std::pair<std::string, ::GridCellType>> kept;
  std::set<::GridCellType> met;
  size_t start = 0;
  while (start <= bonusText.size()) {
    // Splitting at both brackets turns "a <b> c" into "a ", "b" and " c". Plain words are parsed
    // as well, but one that happens to name a type changes nothing unless its bracketed form is in
    // the text.
    const size_t end = bonusText.find_first_of("<>", start);
    const std::string piece = bonusText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!piece.empty()) {
      const std::optional<::GridCellType> type = engine::EnumNames<::GridCellType>::parse(piece);
      // Each type is kept once; a second entry would colour every one of its symbols again.
      if (type && met.insert(*type).second) kept.emplace_back(piece, *type);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::string text = bonusText;
  for (const auto& [piece, type] : kept) {
    const std::string symbol = "<" + piece + ">";
    const engine::Color colour =
        presentTypes.contains(type) ? engine::Color::white() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
    const std::string coloured = HTMLHelpers::Colour(symbol, colour);
    // The search resumes behind the inserted text. Starting again at the same place would find the
    // symbol inside its own colouring and never end.
    for (size_t at = text.find(symbol); at != std::string::npos; at = text.find(symbol, at + coloured.size())) {
      text.replace(at, symbol.size(), coloured);
    }
  }
  return text;
}

}  // namespace ZarizadirEzoder
