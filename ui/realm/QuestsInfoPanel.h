#pragma once
// The realm's side panel of what the player is working on: the realm
// quests (a scrolling list, king's path quests first), the active battle
// quest with its objectives, the active master objective and, in an
// outpost realm, the outpost's shipments. One tab per page; only the tabs
// with content show, and a tab flashes when the realm state reports that
// its page changed while another page was in view.
//
// Each page reduces what it shows to one 64-bit value (counts OR-ed in at
// shifts of 16 bits, overlaps accepted) and redraws only when that value
// changes; a page that is shown always redraws.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "realm/client/QuestPageType.h"
#include "ui/framework/GamePanel.h"

namespace engine::ui {
class CenterOnChild;
class Label;
class Panel;
class ScrollView;
}  // namespace engine::ui
namespace VorudizovEdade {
class ActiveQuestObjectivesSet;
}
class MasterObjectiveDetails;

namespace ZarizadirEzoder {

class GamePanelManager;
class QuestsInfoPanel;
class UIGridExtended;

class QuestsPage {
 public:
  explicit QuestsPage(QuestsInfoPanel& panel);
  virtual ~QuestsPage() = default;
  QuestsPage(const QuestsPage&) = delete;
  QuestsPage& operator=(const QuestsPage&) = delete;

  virtual void Show(bool show);
  // Redraws when the state value changed while the page is shown.
  virtual void FrameStepUpdate(float deltaTime);
  virtual uint64_t StateValue() const = 0;
  virtual void BuildDisplay() = 0;
  // The same comparison without the shown test; true when the value changed.
  bool UpdateQuestStates();

  bool Active() const;
  engine::Transform* Transform() const { return m_root.get(); }
  ::ZarizadirEzoder::ClientRealmState* ClientRealmState() const;

 protected:
  engine::Transform* Find(std::string_view path) const;
  engine::ui::Label* FindLabel(std::string_view path) const;
  // The row "Objective<index + 1>" gets the text; its "Check" shows with the
  // pips, its "Tick" when the objective is also complete.
  void SetBasicObjectiveText(int32_t index, const std::string& text, bool complete, bool showPips);

  QuestsInfoPanel& m_questPanel;
  engine::Handle<engine::Transform> m_root;
  uint64_t m_lastStateValue = 0;
};

class RealmQuestsPage : public QuestsPage {
 public:
  static constexpr float HighlightTime = 5.0f;
  static constexpr std::string_view FocusIndexPreference = "RealmQuestFocusIndex";

  explicit RealmQuestsPage(QuestsInfoPanel& panel);
  void Show(bool show) override;
  void FrameStepUpdate(float deltaTime) override;
  uint64_t StateValue() const override;
  void BuildDisplay() override;

  void OnListItemClicked(engine::SceneObject& item);
  void OnListCenterItemChanged(engine::SceneObject* item);

  // The list's items as laid out, and the quest each item shows.
  std::vector<engine::Transform*> OrderedItems() const;
  std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet> QuestOf(const engine::SceneObject& item) const;
  // Items still pulsing, by item name, with their seconds left.
  const std::map<std::string, float>& HighlightedItems() const { return m_highlightedItems; }
  int32_t FocusIndex() const { return m_focusIndex; }
  UIGridExtended* Grid() const;

  // A quest's count text shows for a first-objective target of at least 2,
  // or of at least 3 for a quest with a connected-towns objective.
  static bool ShowsProgress(const VorudizovEdade::ActiveQuestObjectivesSet& quest);

 private:
  void InitialiseItem(const std::string& prefix, int32_t listIndex, engine::Transform& item,
                      const VorudizovEdade::ActiveQuestObjectivesSet& quest);
  void OnItemListUpdated(int32_t normalAdded, int32_t kingsPathAdded, bool highlightNewItems);
  void AddHighlightItems(int32_t count);
  bool TryCenterOnItem(int32_t index);
  engine::Transform* FindItemByQuestName(const std::string& name) const;

  int32_t m_focusIndex = 0;
  engine::Handle<engine::ui::ScrollView> m_scrollView;
  engine::Handle<engine::ui::Panel> m_containerPanel;
  engine::Handle<UIGridExtended> m_realmQuestGrid;
  engine::Handle<engine::ui::CenterOnChild> m_centre;
  engine::Handle<engine::Transform> m_realmQuestTemplate;
  std::map<std::string, float> m_highlightedItems;
  std::map<const engine::SceneObject*, std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet>>
      m_realmQuestItemButtons;
};

class BattleQuestsPage : public QuestsPage {
 public:
  static constexpr int32_t RowCount = 4;
  explicit BattleQuestsPage(QuestsInfoPanel& panel);
  void Show(bool show) override;
  uint64_t StateValue() const override;
  void BuildDisplay() override;
  // An objective's row text: its instruction, then " counter/target" for a
  // target of 2 or more.
  static std::string ObjectiveText(const std::string& instruction, int32_t counter, int32_t target);

 private:
  engine::Handle<engine::ui::Label> m_title;
};

class MasterQuestsPage : public QuestsPage {
 public:
  explicit MasterQuestsPage(QuestsInfoPanel& panel);
  void Show(bool show) override;
  uint64_t StateValue() const override;
  void BuildDisplay() override;
  static uint64_t StateValueOf(const ::MasterObjectiveDetails& objective);
  // The demand with its progress: "<demand>: p/n", and " & q/n" for a
  // two-part demand.
  static std::string DemandsDescription(const ::MasterObjectiveDetails& objective);

 private:
  engine::Handle<engine::ui::Label> m_title;
};

class OutpostQuestsPage : public QuestsPage {
 public:
  explicit OutpostQuestsPage(QuestsInfoPanel& panel);
  void Show(bool show) override;
  void FrameStepUpdate(float deltaTime) override;
  uint64_t StateValue() const override;
  void BuildDisplay() override;
  // One row per resource the shipment asks for, grey where the stock falls
  // short; true when the stock covers every amount.
  bool UpdateShipment();

 private:
  engine::Handle<engine::ui::Label> m_shippedCount;
  engine::Handle<engine::Transform> m_resources;
  engine::Handle<engine::Transform> m_resourceTemplate;
};

class QuestsInfoPanel : public GamePanel {
 public:
  static constexpr int32_t PageCount = 4;

  explicit QuestsInfoPanel(GamePanelManager& manager);
  ~QuestsInfoPanel() override;

  void Show(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  // None (no page) when nothing has content.
  std::optional<QuestPageType> GetFirstValidTab() const;
  void SetActiveTabPage(std::optional<QuestPageType> page);
  void ShowVisibleTabs();
  // The icon on a tab's "Foreground"; empty for the outpost page.
  static std::string TabIconSpriteName(QuestPageType page, bool selected);

  void OnRealmTabClicked(engine::SceneObject& tab);
  void OnBattleTabClicked(engine::SceneObject& tab);
  void OnMasterTabClicked(engine::SceneObject& tab);
  void OnBattleQuestButtonClicked(engine::SceneObject& button);
  void OnMasterQuestButtonClicked(engine::SceneObject& button);

  QuestsPage* ActivePage() const { return m_activePage; }
  QuestsPage& Page(QuestPageType type) const { return *m_tabPages[static_cast<size_t>(type)]; }
  RealmQuestsPage& RealmPage() const { return static_cast<RealmQuestsPage&>(Page(QuestPageType::Realm)); }
  engine::SceneObject* Tab(QuestPageType type) const { return m_tabs[static_cast<size_t>(type)].get(); }
  GamePanelManager& Manager() const { return m_manager; }
  engine::Transform* Node(std::string_view path) const;

 private:
  void OnTabClicked(engine::SceneObject& tab, QuestPageType page);
  bool Outpost() const;
  bool WantsTab(QuestPageType type) const;

  GamePanelManager& m_manager;
  engine::Handle<UIGridExtended> m_tabGrid;
  std::array<engine::Handle<engine::SceneObject>, PageCount> m_tabs;
  std::array<std::unique_ptr<QuestsPage>, PageCount> m_tabPages;
  QuestsPage* m_activePage = nullptr;
};

}  // namespace ZarizadirEzoder
