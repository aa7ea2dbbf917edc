/*
 * Keeps a duplicate-free list of advice events and writes it out as one line. Both mutators raise
 * Dirty and nothing here lowers it, so that is left to the owner.
 */
#include "tutorial/shared/ServerContextualAdvisor.h"

#include <algorithm>
#include <string>

#include "base/ParsingHelpers.h"
#include "base/ZidizadirStreamWriter.h"

namespace VorudizovEdade {

void ServerContextualAdvisor::AddEvent(ContextualAdvisorEventType eventType) {
  if (std::find(m_contextualAdvisorEvents.begin(), m_contextualAdvisorEvents.end(), eventType) !=
      m_contextualAdvisorEvents.end())
    return;
  // Appending keeps the order of arrival, which Serialize writes unchanged.
  m_contextualAdvisorEvents.push_back(eventType);
  Dirty = true;
}

void ServerContextualAdvisor::ClearEvents() {
  m_contextualAdvisorEvents.clear();
  Dirty = true;
}

void ServerContextualAdvisor::Serialize(ZidizadirStreamWriter& writer) const {
  std::string text;
  // The count comes first; an empty list still writes a 0.
  ParsingHelpers::WriteInt(text, static_cast<int64_t>(m_contextualAdvisorEvents.size()));
  for (ContextualAdvisorEventType eventType : m_contextualAdvisorEvents)
    ParsingHelpers::WriteEnum(text, eventType);
  writer.WriteLine(text);
}

}  // namespace VorudizovEdade
