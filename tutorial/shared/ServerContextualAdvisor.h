#pragma once
// The server's list of advice events still to give, in the order they were
// added, each at most once. It is written as the realm state's advisor
// section ('g'), which the client's contextual advisor reads back.
#include <vector>

#include "tutorial/shared/ContextualAdvisorEventType.h"

class ZidizadirStreamWriter;

namespace VorudizovEdade {

class ServerContextualAdvisor {
 public:
  // Appends the event unless it is listed already; marks the list dirty when
  // it was appended.
  void AddEvent(ContextualAdvisorEventType eventType);
  // Empties the list and marks it dirty.
  void ClearEvents();
  // The count, then each event's name, each followed by a blank, then a line
  // break.
  void Serialize(ZidizadirStreamWriter& writer) const;

  const std::vector<ContextualAdvisorEventType>& Events() const { return m_contextualAdvisorEvents; }
  bool Dirty = false;

 private:
  std::vector<ContextualAdvisorEventType> m_contextualAdvisorEvents;
};

}  // namespace VorudizovEdade
