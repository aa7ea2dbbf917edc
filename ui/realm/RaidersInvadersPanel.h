#pragma once
// The notice of one raider or invader event of the realm: an army starts
// raiding the castle or invading the land (with the share it will loot and
// a button that pans the camera to its camp), or has finished looting (with
// what it took). The panel keeps its own copy of the event, so the realm
// state may drop the event from its queue once the notice shows.
#include <cstdint>
#include <optional>
#include <string>

#include "quests/shared/RaiderInvaderEvent.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
}

namespace ZarizadirEzoder {

class RaidersInvadersPanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr float LocateSeconds = 1.0f;

  explicit RaidersInvadersPanel(::ZarizadirEzoder::PanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(const ::RaiderInvaderEvent& event);
  void PostRealmDeserialization(int32_t ackID) override;

  void OnLocateClicked(engine::SceneObject& button);
  void OnConfirmClicked(engine::SceneObject& button);

  // The event shown (a copy of the realm's).
  struct Event {
    RaiderInvaderEventType EventType{};
    VorudizovEdade::GridCell* GridCell = nullptr;
    int32_t LootPercent = 0;
    bool IsRaider = false;
    std::string ArmyName;
    VorudizovEdade::ConstructionCost Loot;
  };
  const std::optional<Event>& ShownEvent() const { return m_event; }

 private:
  bool Done() const { return m_event && m_event->EventType == RaiderInvaderEventType::CompletesLooting; }
  std::optional<Event> m_event;
  engine::ui::Button* m_locateButton = nullptr;
};

}  // namespace ZarizadirEzoder
