#pragma once
// One-off advice as data: an advice event waits for its trigger and then runs
// as pages, each page an array of commands (show the advisor with a text,
// highlight interface items, pan the camera, show or hide the construction
// popup, offer or apply a lower graphics quality).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "text/LocalizedStringID.h"
#include "tutorial/shared/ContextualAdvisorEventType.h"

namespace engine {
class Transform;
class Preferences;
}  // namespace engine
namespace VorudizovEdade {
class RealmState;
}

namespace ZarizadirEzoder {

class ClientContextualAdvisor;
class ClientGameAction;
class ContextualAdvisorHost;
class ClientContextualAdvisorEvent;

// What events and commands work with while they run.
struct AdviceContext {
  VorudizovEdade::RealmState& Realm;
  ContextualAdvisorHost& Host;
  engine::Preferences& Preferences;
  ClientContextualAdvisor& Advisor;
};

class ContextualAdvisorCommand {
 public:
  static constexpr bool WaitForReturnEvent = true;
  static constexpr bool DontWaitForReturnEvent = false;

  virtual ~ContextualAdvisorCommand() = default;
  virtual bool Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) = 0;
};

using AdvicePage = std::vector<std::unique_ptr<ContextualAdvisorCommand>>;
using AdvicePages = std::vector<AdvicePage>;

class ClientContextualAdvisorEvent {
 public:
  static constexpr bool Handled = true;
  static constexpr bool NotHandled = false;

  virtual ~ClientContextualAdvisorEvent() = default;

  // Whether this trigger starts the event; a null action is the frame
  // step's trial without one. An event that starts writes its preference
  // key here, so advice cut short is not offered again.
  virtual bool HandleGameAction(const ClientGameAction* gameAction, AdviceContext& context) = 0;
  // The pages in order, built anew on every call.
  virtual AdvicePages PageCommands() const = 0;

  ContextualAdvisorEventType AdvisorEventType = ContextualAdvisorEventType::None;
  bool IsProcessingCommand = false;
  int32_t AdviceCommandsIndex = 0;
  // Items the player clicked while the event ran; never highlighted again.
  std::vector<engine::Transform*> ClickedHighlightedItems;
  // Items highlighted since the last removal, by the path they were found at.
  tsl::ordered_map<std::string, engine::Transform*> HighlightedItems;
};

// The event class of the type; null for None and values without a class.
std::unique_ptr<ClientContextualAdvisorEvent> CreateContextualAdvisorEvent(ContextualAdvisorEventType type);

class ContextualAdvisorCommandShowAdvisor : public ContextualAdvisorCommand {
 public:
  explicit ContextualAdvisorCommandShowAdvisor(LocalizedStringID textLabel) : m_textLabel(textLabel) {}
  bool Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) override;

 private:
  LocalizedStringID m_textLabel;
};

// The farm text while a farm is selected when the page runs, else the
// woodcutter text.
class ContextualAdvisorCommandShowAdvisorForRushedCollections : public ContextualAdvisorCommand {
 public:
  ContextualAdvisorCommandShowAdvisorForRushedCollections(LocalizedStringID farmLabel, LocalizedStringID woodcutterLabel)
      : m_farmLabel(farmLabel), m_woodcutterLabel(woodcutterLabel) {}
  bool Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) override;

 private:
  LocalizedStringID m_farmLabel;
  LocalizedStringID m_woodcutterLabel;
};

class ContextualAdvisorCommandShowConfirmLowerQuality : public ContextualAdvisorCommand {
 public:
  bool Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) override;
};

class ContextualAdvisorCommandLowerQuality : public ContextualAdvisorCommand {
 public:
  bool Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) override;
};

class ContextualAdvisorCommandHighlightItems : public ContextualAdvisorCommand {
 public:
  explicit ContextualAdvisorCommandHighlightItems(std::vector<std::string> itemPaths)
      : m_itemPaths(std::move(itemPaths)) {}
  bool Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) override;
  // Whether the advisor switches these highlights off when the page is left.
  virtual bool RemoveHighlights() const { return true; }
  // One entry per path, null where it does not resolve.
  std::vector<engine::Transform*> GetItems(const AdviceContext& context) const;

 private:
  std::vector<std::string> m_itemPaths;
};

class ContextualAdvisorCommandHighlightPopupBonusButton : public ContextualAdvisorCommandHighlightItems {
 public:
  ContextualAdvisorCommandHighlightPopupBonusButton()
      : ContextualAdvisorCommandHighlightItems({"ConstructionPopupPanel/BonusButton"}) {}
  bool RemoveHighlights() const override { return false; }
};

class ContextualAdvisorCommandSelectAndHighlightBattleTab : public ContextualAdvisorCommandHighlightItems {
 public:
  ContextualAdvisorCommandSelectAndHighlightBattleTab()
      : ContextualAdvisorCommandHighlightItems({"QuestsInfoPanel/BattleQuestsTab"}) {}
  bool Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) override;
};

class ContextualAdvisorCommandShowConstructionPopup : public ContextualAdvisorCommand {
 public:
  explicit ContextualAdvisorCommandShowConstructionPopup(bool show) : m_show(show) {}
  bool Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) override;

 private:
  bool m_show;
};

class ContextualAdvisorCommandPanCamera : public ContextualAdvisorCommand {
 public:
  ContextualAdvisorCommandPanCamera(int32_t cellX, int32_t cellY, float zoom, float time)
      : m_cellX(cellX), m_cellY(cellY), m_time(time), m_zoom(zoom) {}
  bool Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) override;

 protected:
  int32_t m_cellX;
  int32_t m_cellY;
  float m_time;
  float m_zoom;
};

// Selects the realm's tier-3 church and pans to it; (0, 0) when there is none.
class ContextualAdvisorCommandSelectAndPanCameraToRank3Church : public ContextualAdvisorCommandPanCamera {
 public:
  ContextualAdvisorCommandSelectAndPanCameraToRank3Church(float zoom, float time)
      : ContextualAdvisorCommandPanCamera(0, 0, zoom, time) {}
  bool Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) override;
};

}  // namespace ZarizadirEzoder
