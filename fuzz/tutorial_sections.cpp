// The tutorial position (section '7') and the advisor's event list (section
// 'g') as the server sends them. The first byte picks the reader, the rest is
// its text. A malformed text may only end in a FormatError, a rejected
// position must leave the tutorial as it was, and whatever was read must stay
// usable: the current command, the advisor look-ahead and the advisor's pages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzPrologue.h"
#include "engine/core/preferences.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "tutorial/client/ClientRealmTutorial.h"
#include "tutorial/client/ContextualAdvisorHost.h"

namespace {

using namespace VorudizovEdade;

void ReadPositions(const std::string& text) {
  ZarizadirEzoder::ClientRealmTutorial tutorial(nullptr);
  StringTextReader reader(text);
  // Several positions in a row, as successive states bring them.
  for (int i = 0; i < 8; ++i) {
    const std::string before = tutorial.Section().Serialize(false);
    const int32_t sectionBefore = tutorial.SectionIndex();
    try {
      if (tutorial.Initialise(reader) == TutorialState::End) return;
    } catch (const FormatError&) {
      if (tutorial.Section().Serialize(false) != before || tutorial.SectionIndex() != sectionBefore) std::abort();
      return;
    }
    if (const auto& pending = tutorial.PendingCommand()) (void)pending->Command->ParametersString();
    (void)tutorial.NextAdvisorPanelIsFlowing();
  }
}

void ReadAdvisorSection(const std::string& text, testing_realm::TestRealm& realm, bool withAdvisor) {
  ZarizadirEzoder::ContextualAdvisorHost host;
  engine::Preferences preferences{std::filesystem::path()};
  ZarizadirEzoder::ClientContextualAdvisor advisor(*realm.State, host, preferences);
  StringTextReader reader(text);
  try {
    ZarizadirEzoder::ClientContextualAdvisor::DeserializeSection(reader, withAdvisor ? &advisor : nullptr, false);
  } catch (const FormatError&) {
  }
  // Run whatever was queued: without a scene nothing is shown, so every
  // page runs through at once.
  for (int i = 0; i < 20; ++i) advisor.FrameStepUpdate();
  (void)advisor.PendingEventTypes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  if (size == 0) return 0;
  static testing_realm::TestRealm realm = testing_realm::GridBuilder::Blank(14, 14);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: ReadPositions(text); break;
    case 1: ReadAdvisorSection(text, realm, true); break;
    case 2: ReadAdvisorSection(text, realm, false); break;
  }
  return 0;
}
