#pragma once
// The hero chronicle of the current decade: each opening asks the server
// for fresh details and waits (a spinning icon); then the leaders of the two
// categories (most pledges made, most duels won) with portrait and crest and
// the time left, and for each category a ranking with the gold prize of
// each place. The rows and the leaders' pictures are made from the details
// present when they are first shown and live until the panel is hidden.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "quests/shared/HeroType.h"
#include "ui/framework/GamePanel.h"

class HeroCategoryDetails;
class HeroDetails;

namespace ZarizadirEzoder {

class DynamicTexture;
class GamePanelManager;

#define HEROES_SECTION_TYPE_VALUES(V, A) \
  A(Updating, 0) A(Leaders, 1) A(SaintProtector, 2) A(GreatestDuelist, 3) A(Count, 4)
ENGINE_ENUM(HeroesSectionType, int32_t, HEROES_SECTION_TYPE_VALUES)

class HeroesPanel : public GamePanel {
 public:
  explicit HeroesPanel(GamePanelManager& manager);
  ~HeroesPanel() override;

  void Show(bool fade) override;
  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;
  void ShowSection(HeroesSectionType section);

  HeroesSectionType CurrentSection() const { return m_currentSection; }
  // The time label's text id and numbers for the hours left.
  struct TimeLeft {
    LocalizedStringID Id;
    int32_t First;
    int32_t Second;
  };
  static TimeLeft TimeLeftText(int32_t hours);
  // The rows of a category's ranking as made.
  const std::vector<engine::Handle<engine::Transform>>& Rows(HeroType category) const {
    return m_rows[static_cast<size_t>(category)];
  }
  bool HasLeaderDisplay(HeroType category) const { return m_displays[static_cast<size_t>(category)].Built; }

 private:
  struct LeaderDisplay {
    bool Built = false;
    std::string PlayerName;
    DynamicTexture* Portrait = nullptr;
    DynamicTexture* Crest = nullptr;
  };

  const HeroCategoryDetails* Category(HeroType category) const;
  engine::Transform* SectionNode(HeroesSectionType section) const;
  void ShowLeaders();
  void BuildDisplay(HeroType category);
  void DestroyDisplay(HeroType category);
  void BuildRows(HeroType category);
  void DestroyRows();
  void FillRow(HeroType category, engine::Transform* row, int32_t index, const HeroDetails& hero);

  GamePanelManager& m_manager;
  HeroesSectionType m_currentSection = HeroesSectionType::Updating;
  engine::Handle<engine::Transform> m_exitButton;
  std::array<engine::Handle<engine::Transform>, 4> m_sections;
  std::array<LeaderDisplay, 2> m_displays;
  std::array<std::vector<engine::Handle<engine::Transform>>, 2> m_rows;
  std::array<bool, 2> m_listDirty{};
  std::array<engine::Handle<engine::Transform>, 2> m_rowTemplates;
};

}  // namespace ZarizadirEzoder
