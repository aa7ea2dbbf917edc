/*
 * Runs advice events one at a time. Pending events sit in slots until one answers Handled to a
 * game action or to the per-frame poll; it then becomes the active event, and its pages of
 * commands run in order. FrameStepUpdate drives this, while the dismissal, camera and quality
 * callbacks use TryAdvance to release a waiting page. An event whose panel is force-closed is set
 * aside and resumed once no modal panel is open. New events cannot start while one is active, and
 * an active tutorial suspends both the frame step and game actions.
 */
#include "tutorial/client/ClientContextualAdvisor.h"

#include <algorithm>

#include "engine/core/preferences.h"
#include "realm/model/RealmState.h"
#include "realm/model/StreamWords.h"
#include "tutorial/client/ContextualAdvisorHost.h"

namespace ZarizadirEzoder {

using Type = ContextualAdvisorEventType;

// Queues the events whose preference key is absent, and LowerQuality on every start. Slots are
// polled in order, so LowerQuality gets its chance after the others queued here.
ClientContextualAdvisor::ClientContextualAdvisor(VorudizovEdade::RealmState& realmState, ContextualAdvisorHost& host,
                                                 engine::Preferences& preferences)
    : m_context{realmState, host, preferences, *this}, m_self(std::make_shared<ClientContextualAdvisor*>(this)) {
  if (!preferences.has_key(ShownAdvisorForSeasonsKey)) AddEvent(Type::SeasonPanelClosed);
  if (!preferences.has_key(ShownAdvisorForTrackingKey)) AddEvent(Type::TrackingAvailable);
  if (!preferences.has_key(ShownAdvisorForNeighbourBonusesKey)) AddEvent(Type::TownBuildingConstruct);
  if (!preferences.has_key(ShownAdvisorForTrainingPeasantsKey)) AddEvent(Type::TrainPeasants);
  AddEvent(Type::LowerQuality);
}

ClientContextualAdvisor::~ClientContextualAdvisor() = default;

std::function<void()> ClientContextualAdvisor::CameraPanCompleteCallback() const {
  // The callback may outlive the advisor, so it holds only a weak reference to m_self. That shared
  // pointer owns a pointer to the advisor, not the advisor itself; once m_self is gone, lock fails
  // and the callback does nothing.
  std::weak_ptr<ClientContextualAdvisor*> self = m_self;
  return [self] {
    if (auto advisor = self.lock()) (*advisor)->OnCameraPanComplete();
  };
}

std::vector<ContextualAdvisorEventType> ClientContextualAdvisor::ReadSection(TextReader& reader) {
  const int32_t count = VorudizovEdade::StreamWords::ReadCount(reader, "advisor events");
  std::vector<ContextualAdvisorEventType> types;
  for (int32_t i = 0; i < count; ++i) {
    // Accepts the full int32 range, so an unknown type is not rejected while reading; AddEvent
    // drops it if no event can be created for it.
    types.push_back(VorudizovEdade::StreamWords::ReadValue<ContextualAdvisorEventType>(
        reader, INT32_MIN, INT32_MAX, "advisor event type"));
  }
  return types;
}

void ClientContextualAdvisor::DeserializeSection(TextReader& reader, ClientContextualAdvisor* advisor,
                                                 bool validateOnly) {
  // Read before the early return, so the reader moves past the section even when only validating
  // or when there is no advisor.
  const std::vector<ContextualAdvisorEventType> types = ReadSection(reader);
  if (advisor == nullptr || validateOnly) return;
  for (ContextualAdvisorEventType type : types) {
    // The active event has left its slot, so IsPending alone would miss it and the same advice
    // would be queued again.
    if (!advisor->IsPending(type) && advisor->ActiveEventType() != type) advisor->AddEvent(type);
  }
}

void ClientContextualAdvisor::Deserialize(TextReader& reader) { DeserializeSection(reader, this, false); }

bool ClientContextualAdvisor::IsPending(ContextualAdvisorEventType type) const {
  return std::any_of(m_pendingSlots.begin(), m_pendingSlots.end(),
                     [type](const auto& slot) { return slot && slot->AdvisorEventType == type; });
}

void ClientContextualAdvisor::AddEvent(ContextualAdvisorEventType eventType) {
  if (IsPending(eventType)) return;
  std::unique_ptr<ClientContextualAdvisorEvent> advisorEvent = CreateContextualAdvisorEvent(eventType);
  if (!advisorEvent) return;
  advisorEvent->AdvisorEventType = eventType;
  // Reuses the slot freed last, so the list does not grow with each event. If slot 1 of five was
  // freed, the new event goes there and is polled before those in slots 2 to 4.
  if (!m_freeSlots.empty()) {
    m_pendingSlots[m_freeSlots.back()] = std::move(advisorEvent);
    m_freeSlots.pop_back();
  } else {
    m_pendingSlots.push_back(std::move(advisorEvent));
  }
}

std::vector<ContextualAdvisorEventType> ClientContextualAdvisor::PendingEventTypes() const {
  std::vector<ContextualAdvisorEventType> types;
  for (const auto& slot : m_pendingSlots) {
    if (slot) types.push_back(slot->AdvisorEventType);
  }
  return types;
}

ContextualAdvisorEventType ClientContextualAdvisor::ActiveEventType() const {
  return m_activeEvent ? m_activeEvent->AdvisorEventType : Type::None;
}

bool ClientContextualAdvisor::TutorialActive() const { return m_context.Realm.TutorialActive(); }

void ClientContextualAdvisor::TryStartPendingEvent(const ClientGameAction* gameAction) {
  for (std::size_t slot = 0; slot < m_pendingSlots.size(); ++slot) {
    auto& advisorEvent = m_pendingSlots[slot];
    if (!advisorEvent) continue;
    // Slots are asked in order and the search ends at the first Handled, so later events do not
    // see this action. The action is null when the frame step polls.
    if (advisorEvent->HandleGameAction(gameAction, m_context) == ClientContextualAdvisorEvent::Handled) {
      m_activeEvent = std::move(advisorEvent);
      m_freeSlots.push_back(slot);
      return;
    }
  }
}

void ClientContextualAdvisor::HandleGameAction(const ClientGameAction* gameAction) {
  // An action arriving while an event is active or set aside is dropped, not stored. A started
  // event runs its first page at the next frame step.
  if (TutorialActive() || m_activeEvent || m_forceClosedEvent) return;
  TryStartPendingEvent(gameAction);
}

void ClientContextualAdvisor::FrameStepUpdate() {
  if (TutorialActive()) return;
  if (ConsiderPanComplete) {
    // Cleared before advancing, so a request raised by the commands that run next is kept for the
    // following frame.
    ConsiderPanComplete = false;
    TryAdvance();
  }
  if (!m_activeEvent) {
    if (m_forceClosedEvent && !m_context.Host.HasModalPanel()) {
      m_activeEvent = std::move(m_forceClosedEvent);
      // Needs the event back in m_activeEvent, because RemoveHighlights returns at once without
      // one.
      RemoveHighlights();
      // The interrupted page runs again.
      m_activeEvent->AdviceCommandsIndex -= 1;
    } else {
      TryStartPendingEvent(nullptr);
    }
  }
  ExecuteNextCommandSet();
  UpdateHighlights();
}

void ClientContextualAdvisor::ExecuteNextCommandSet() {
  while (true) {
    // A page that set IsProcessingCommand holds everything here until TryAdvance or a forced close
    // clears the flag.
    if (!m_activeEvent || m_activeEvent->IsProcessingCommand) return;
    const ::GamePanelType panel = m_context.Host.ActivePanelType();
    // Pages wait while a panel other than the advisor's own two is open; the frame step tries
    // again.
    if (panel != ::GamePanelType::None && panel != ::GamePanelType::AdvisorPanel &&
        panel != ::GamePanelType::ConfirmLowerQualityPanel)
      return;
    // Pages are built anew on each pass and destroyed at its end, so only the index and the
    // event's own fields carry progress over.
    AdvicePages pages = m_activeEvent->PageCommands();
    const int32_t index = m_activeEvent->AdviceCommandsIndex;
    if (index < 0 || index >= static_cast<int32_t>(pages.size())) {
      // Finished; its highlights stay as they are.
      m_activeEvent.reset();
      return;
    }
    bool wait = false;
    for (auto& command : pages[static_cast<std::size_t>(index)]) {
      if (command->Execute(m_context, *m_activeEvent)) wait = true;
      if (auto* highlight = dynamic_cast<ContextualAdvisorCommandHighlightItems*>(command.get())) {
        // Ownership moves out of the page, which is about to be destroyed, because
        // RemoveHighlights asks this command later. With several highlight commands the last one
        // is kept.
        command.release();
        m_lastHighlightCommand.reset(highlight);
      }
      // A command may end the event (the quality reload drops nothing, but
      // stay safe if one does).
      if (!m_activeEvent) return;
    }
    m_activeEvent->AdviceCommandsIndex += 1;
    // A page in which no command asks to wait runs straight on into the next one within the same
    // call.
    if (wait) return;
  }
}

void ClientContextualAdvisor::TryAdvance() {
  if (m_activeEvent) {
    m_activeEvent->IsProcessingCommand = false;
    RemoveHighlights();
  }
  ExecuteNextCommandSet();
}

void ClientContextualAdvisor::RemoveHighlights() {
  if (!m_activeEvent) return;
  // The command decides whether the widgets are switched off. The list is cleared either way, so
  // IsHighlighting reports nothing afterwards.
  if (m_lastHighlightCommand && m_lastHighlightCommand->RemoveHighlights()) {
    for (const auto& [path, item] : m_activeEvent->HighlightedItems) {
      m_context.Host.HighlightWidget(item, false, -1.0f, 0.0f, 1.0f);
    }
    m_lastHighlightCommand.reset();
  }
  m_activeEvent->HighlightedItems.clear();
}

void ClientContextualAdvisor::UpdateHighlights() {
  if (!m_activeEvent) return;
  for (const auto& [path, item] : m_activeEvent->HighlightedItems) {
    if (m_context.Host.FindTransformInHierachicalPosition(path) == nullptr)
      m_context.Host.HighlightWidget(item, false, -1.0f, 0.0f, 1.0f);
  }
}

void ClientContextualAdvisor::OnAdvisorDismissed() {
  if (TutorialActive()) return;
  TryAdvance();
}

void ClientContextualAdvisor::OnCameraPanComplete() { TryAdvance(); }

void ClientContextualAdvisor::OnLowerQualityAccepted() { TryAdvance(); }

// Drops the event without queuing it again, unlike a forced close of the same panel.
void ClientContextualAdvisor::OnLowerQualityDeclined() { m_activeEvent.reset(); }

void ClientContextualAdvisor::OnPanelForceClosed(::GamePanelType gamePanelType) {
  if (gamePanelType != ::GamePanelType::AdvisorPanel && gamePanelType != ::GamePanelType::ConfirmLowerQualityPanel)
    return;
  if (!m_activeEvent) return;
  // Must precede the reset and the move below, since it works on m_activeEvent.
  RemoveHighlights();
  if (m_activeEvent->AdvisorEventType == Type::LowerQuality) {
    m_activeEvent.reset();
    // LowerQuality is not resumed but starts afresh as a pending event, and only while the quality
    // index is above 0.
    if (m_context.Host.CurrentOptions().QualityIndex > 0) AddEvent(Type::LowerQuality);
    return;
  }
  m_activeEvent->IsProcessingCommand = false;
  m_forceClosedEvent = std::move(m_activeEvent);
}

void ClientContextualAdvisor::OnButtonClicked(engine::Transform* button) {
  if (!m_activeEvent || button == nullptr) return;
  auto& clicked = m_activeEvent->ClickedHighlightedItems;
  if (std::find(clicked.begin(), clicked.end(), button) != clicked.end()) return;
  AdvicePages pages = m_activeEvent->PageCommands();
  // Only pages that have already run are searched: with the index at 2 of 3 pages, pages 0 and 1.
  // A negative index counts as 0.
  const auto ran = std::min<std::size_t>(pages.size(), static_cast<std::size_t>(std::max(0, m_activeEvent->AdviceCommandsIndex)));
  for (std::size_t page = 0; page < ran; ++page) {
    for (const auto& command : pages[page]) {
      const auto* highlight = dynamic_cast<const ContextualAdvisorCommandHighlightItems*>(command.get());
      if (highlight == nullptr) continue;
      const std::vector<engine::Transform*> items = highlight->GetItems(m_context);
      if (std::find(items.begin(), items.end(), button) == items.end()) continue;
      m_context.Host.HighlightWidget(button, false, -1.0f, 0.0f, 1.0f);
      if (std::find(clicked.begin(), clicked.end(), button) == clicked.end()) clicked.push_back(button);
    }
  }
}

void ClientContextualAdvisor::TerminateAdvice() {
  if (TutorialActive()) return;
  if (m_activeEvent) {
    RemoveHighlights();
    // Reset before the panel is hidden, so that an OnPanelForceClosed call during hiding would
    // find no event to set aside. Pending events are kept.
    m_activeEvent.reset();
    if (m_context.Host.ActivePanelType() == ::GamePanelType::AdvisorPanel) m_context.Host.HideCurrentPanelWithoutFade();
  }
  m_forceClosedEvent.reset();
}

bool ClientContextualAdvisor::IsHighlighting(const engine::Transform* item) const {
  if (!m_activeEvent) return false;
  return std::any_of(m_activeEvent->HighlightedItems.begin(), m_activeEvent->HighlightedItems.end(),
                     [item](const auto& entry) { return entry.second == item; });
}

bool ClientContextualAdvisor::HasShownNeighbourBonusAdvice() const {
  if (m_activeEvent && m_activeEvent->AdvisorEventType == Type::TownBuildingConstruct) return false;
  // A pending event can coexist with the key, since Deserialize queues types without looking at
  // the preferences; the key then decides.
  if (IsPending(Type::TownBuildingConstruct)) return m_context.Preferences.has_key(ShownAdvisorForNeighbourBonusesKey);
  return true;
}

}  // namespace ZarizadirEzoder
