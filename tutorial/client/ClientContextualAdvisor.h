#pragma once
// The contextual advisor: one-off advice in the realm once the tutorial is
// over. Pending events wait, one per type, in slots; the first that accepts
// a trigger becomes the one active event and runs page by page, moving on
// when the player dismisses the advisor panel or a camera pan completes.
// Whether advice was given is remembered per device in the preferences; the
// server only says which events to queue (state section 'g').
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/framework/GamePanelType.h"
#include "tutorial/client/ContextualAdvisorCommands.h"
#include "tutorial/shared/ContextualAdvisorEventType.h"

class TextReader;

namespace ZarizadirEzoder {

class ClientContextualAdvisor {
 public:
  static constexpr std::string_view ShownAdvisorForSeasonsKey = "ShownAdvisorForSeasons";
  static constexpr std::string_view ShownAdvisorForTrackingKey = "ShownAdvisorForTracking";
  static constexpr std::string_view ShownAdvisorForNeighbourBonusesKey = "ShownAdvisorForNeighbourBonuses";
  static constexpr std::string_view ShownAdvisorForTrainingPeasantsKey = "ShownAdvisorForTrainingPeasants";

  // Queues the seasons, tracking, neighbour-bonus and train-peasants advice
  // unless the device has seen it, and always the lower-quality offer.
  ClientContextualAdvisor(VorudizovEdade::RealmState& realmState, ContextualAdvisorHost& host,
                          engine::Preferences& preferences);
  ~ClientContextualAdvisor();
  ClientContextualAdvisor(const ClientContextualAdvisor&) = delete;
  ClientContextualAdvisor& operator=(const ClientContextualAdvisor&) = delete;

  // Section 'g': a count, then that many event type names (or numbers).
  // FormatError on a bad count or word; nothing is queued then.
  static std::vector<ContextualAdvisorEventType> ReadSection(TextReader& reader);
  // Reads section 'g' whole and queues its events on the advisor. A realm
  // without an advisor (an outpost) reads the section to keep the stream in
  // step and drops it; validateOnly reads and checks without queueing.
  static void DeserializeSection(TextReader& reader, ClientContextualAdvisor* advisor, bool validateOnly);
  void Deserialize(TextReader& reader);

  // Nothing when an event of the type is pending; None and values without a
  // class create nothing.
  void AddEvent(ContextualAdvisorEventType eventType);
  void HandleGameAction(const ClientGameAction* gameAction);
  void FrameStepUpdate();
  void OnAdvisorDismissed();
  void OnCameraPanComplete();
  void OnLowerQualityAccepted();
  void OnLowerQualityDeclined();
  void OnPanelForceClosed(::GamePanelType gamePanelType);
  void OnButtonClicked(engine::Transform* button);
  void TerminateAdvice();

  bool IsHighlighting(const engine::Transform* item) const;
  bool HasActiveEvent() const { return m_activeEvent != nullptr; }
  bool HasShownNeighbourBonusAdvice() const;
  // The pending types in slot order.
  std::vector<ContextualAdvisorEventType> PendingEventTypes() const;
  // The active event's type; None without one.
  ContextualAdvisorEventType ActiveEventType() const;
  bool HasPutAsideEvent() const { return m_forceClosedEvent != nullptr; }

  // OnCameraPanComplete for the camera; does nothing once the advisor is gone.
  std::function<void()> CameraPanCompleteCallback() const;

  bool ConsiderPanComplete = false;

 private:
  bool TutorialActive() const;
  bool IsPending(ContextualAdvisorEventType type) const;
  // Offers the action to the pending events in slot order; the first that
  // accepts becomes active.
  void TryStartPendingEvent(const ClientGameAction* gameAction);
  void ExecuteNextCommandSet();
  void TryAdvance();
  void RemoveHighlights();
  void UpdateHighlights();

  AdviceContext m_context;
  std::unique_ptr<ClientContextualAdvisorEvent> m_activeEvent;
  std::unique_ptr<ClientContextualAdvisorEvent> m_forceClosedEvent;
  std::unique_ptr<ContextualAdvisorCommandHighlightItems> m_lastHighlightCommand;
  // Slots in the order entries were added; a null slot is free. A new entry
  // takes the most recently freed slot (the back of m_freeSlots), else a new
  // one at the end.
  std::vector<std::unique_ptr<ClientContextualAdvisorEvent>> m_pendingSlots;
  std::vector<std::size_t> m_freeSlots;
  // Camera callbacks hold this weakly, so a pan that completes after the
  // advisor is gone does nothing.
  std::shared_ptr<ClientContextualAdvisor*> m_self;

};

}  // namespace ZarizadirEzoder
