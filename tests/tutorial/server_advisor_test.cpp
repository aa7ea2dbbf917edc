/*
 * Checks the server's list of advice events and the text section it writes. AddEvent keeps the
 * order of arrival and ignores repeats, Dirty tells whether the list has changed, and Serialize
 * produces a section that the client's reader turns back into the same events.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "base/ZidizadirStreamWriter.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "tutorial/shared/ServerContextualAdvisor.h"

namespace {

using E = ContextualAdvisorEventType;
using VorudizovEdade::ServerContextualAdvisor;
using ZarizadirEzoder::ClientContextualAdvisor;

std::string Written(const ServerContextualAdvisor& advisor) {
  std::ostringstream out;
  ZidizadirStreamWriter writer(out);
  advisor.Serialize(writer);
  // Flushing comes before the string is read, since text still held by the writer would be missing
  // from it.
  writer.Flush();
  return out.str();
}

TEST(ServerContextualAdvisor, EachEventOnceAndTheDirtyFlag) {
  ServerContextualAdvisor advisor;
  EXPECT_FALSE(advisor.Dirty);
  advisor.AddEvent(E::Friends);
  EXPECT_TRUE(advisor.Dirty);
  // The test clears the flag by hand so that the next call alone decides its value.
  advisor.Dirty = false;
  advisor.AddEvent(E::Friends);  // already listed: nothing changes
  EXPECT_FALSE(advisor.Dirty);
  advisor.AddEvent(E::Pledges);
  EXPECT_EQ(advisor.Events(), (std::vector<E>{E::Friends, E::Pledges}));
  advisor.Dirty = false;
  advisor.ClearEvents();
  EXPECT_TRUE(advisor.Events().empty());
  EXPECT_TRUE(advisor.Dirty);
  // An empty list still writes its count, followed by a space and the line end, so a reader always
  // finds a section.
  EXPECT_EQ(Written(advisor), "0 \n");
}

// The section the server writes is the one the client's advisor reads: the
// same events in the same order, the stream's next word untouched.
TEST(ServerContextualAdvisor, ItsSectionReadsBackIntoTheSameEvents) {
  // Covers an empty list, a single event, and a mix in which None and the cast value 40 must
  // survive; the list does not filter what it is given.
  const std::vector<std::vector<E>> lists = {
      {},
      {E::Friends},
      {E::ConquerRegions, E::None, E::LowerQuality, E::TownWallBuilt, static_cast<E>(40)},
  };
  for (const auto& events : lists) {
    ServerContextualAdvisor advisor;
    for (E event : events) advisor.AddEvent(event);
    const std::string section = Written(advisor);
    SCOPED_TRACE(section);
    // The extra word after the section shows whether the reader stops exactly at its end.
    StringTextReader reader(section + "z\n");
    EXPECT_EQ(ClientContextualAdvisor::ReadSection(reader), events);
    EXPECT_EQ(ParsingHelpers::ReadWord(reader), "z");
  }
  ServerContextualAdvisor named;
  named.AddEvent(E::CraftingUnlocked);
  named.AddEvent(E::BuildingFlooded);
  // Events are written by name, each followed by a space, the last one included.
  EXPECT_EQ(Written(named), "2 CraftingUnlocked BuildingFlooded \n");
}

}  // namespace
