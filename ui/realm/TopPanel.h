#pragma once
// The status bar along the top of the realm screen: the resource counters
// (gold, silver, food, stone and wood, and in an outpost realm the crafting
// material), the season dial and the button that offers to unblock the
// realm's water sources. It keeps no game state: the realm state pushes
// every counter's amount after each processed realm state; the bar writes
// the number, colours a counter at its storage limit with the capped colour,
// and makes a counter's icon flash for a second when its amount rises. The
// interface manager decides when the unblock-water button shows; a click on
// it asks for a confirmation, which sends the unblock order.
#include <cstdint>

#include <tsl/ordered_map.h>

#include "engine/core/object.h"
#include "tuning/ResourceType.h"
#include "tuning/SeasonType.h"
#include "ui/framework/GamePanel.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

class TopPanel : public GamePanel {
 public:
  // A flash: the intensity falls during the attack time, then stays at zero
  // for the hold time; it lasts their sum.
  static constexpr float HighlightAttackTime = 0.5f;
  static constexpr float HighlightHoldTime = 0.5f;

  // One counter: its number, the amount last set, whether the first amount
  // came (before it no rise can flash), the real time the current flash
  // began (0: none), and its icon, whose child "Bright" is the glow.
  struct ResourceItem {
    engine::Handle<engine::ui::Label> Label;
    int32_t Amount = 0;
    bool PostInitialFlag = false;
    float HighlightTime = 0.0f;
    engine::Handle<engine::ui::Sprite> Icon;
  };

  explicit TopPanel(GamePanelManager& manager);

  // Sets a counter; a type without a counter is ignored. A rise after the
  // first amount starts a flash (again at full intensity during one).
  void SetResourceAmount(ResourceType type, int32_t amount);
  void ShowUnblockWater(bool show);
  bool IsShowingUnblockWater() const;
  // The dial's starting angle in a season, in degrees (0 for no season).
  static float SeasonRotation(SeasonType season);
  // The flash's intensity t seconds after it began.
  static float FlashIntensity(float t);

  void PanelFrameStepUpdate(float deltaTime) override;

  // ---- click handlers
  void OnResourceClicked(engine::SceneObject& icon);
  void OnSeasonButtonClicked(engine::SceneObject& dial);
  void OnUnblockWaterClicked(engine::SceneObject& button);

  // ---- what the bar shows
  const ResourceItem* Item(ResourceType type) const;
  engine::Transform* SeasonsWheel() const { return m_seasonsWheel.get(); }
  engine::ui::Button* UnblockWaterButton() const { return m_unblockWaterButton.get(); }
  engine::SceneObject* UnblockWaterButtonObject() const;

 private:
  void CreateResourceItem(ResourceType type);
  void SetInitialResourceValues();
  void UpdateSeasonWheel();
  bool IsCapped(ResourceType type, int32_t amount) const;

  GamePanelManager& m_manager;
  engine::Handle<engine::ui::Button> m_unblockWaterButton;
  engine::Handle<engine::SceneObject> m_unblockWaterObject;
  engine::Handle<engine::Transform> m_seasonsWheel;
  tsl::ordered_map<ResourceType, ResourceItem> m_items;
};

}  // namespace ZarizadirEzoder
