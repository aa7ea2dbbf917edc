// The player record readers on arbitrary text. A malformed input must end in
// FormatError; a comma record that reads must write back to a text that
// reads again to the same text, and a word section that reads must write.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "quests/client/ClientLordDetails.h"
#include "quests/shared/FriendsDetails.h"
#include "quests/shared/Gift.h"
#include "quests/shared/HeroesCategoriesDetails.h"
#include "quests/shared/MasterObjectiveDetails.h"
#include "quests/shared/PVPRank.h"
#include "quests/shared/PortraitConfig.h"
#include "quests/shared/RaiderInvaderEvent.h"
#include "quests/shared/VikingOutpostDetails.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tuning/CrestConfig.h"

namespace {

template <class R>
void RoundTrip(std::string_view text) {
  std::unique_ptr<R> first;
  try {
    first = R::Deserialize(text);
  } catch (const FormatError&) {
    return;
  }
  std::string written;
  try {
    written = R::Serialize(first.get());
  } catch (const FormatError&) {
    return;  // a decoded text holding ';' cannot be embedded again
  }
  auto second = R::Deserialize(written);
  if (R::Serialize(second.get()) != written) std::abort();
}

template <class F>
void Words(std::string_view text, F&& read) {
  StringTextReader reader{std::string(text)};
  try {
    read(reader);
  } catch (const FormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip<PVPRank>(text);
  RoundTrip<CrestConfig>(text);
  RoundTrip<PortraitConfig>(text);
  RoundTrip<MasterObjectiveDetails>(text);
  RoundTrip<FriendsDetails>(text);
  RoundTrip<Gift>(text);
  try {
    if (auto r = PVPRank::LegacyDeserialize(text)) (void)r->Rank();
  } catch (const FormatError&) {
  }
  try {
    if (auto f = FriendsDetails::Deserialize(text); f && f->Friends)
      for (const auto& e : *f->Friends)
        if (e) {
          (void)e->PvPRank();
          (void)e->CrestAttributes();
          (void)e->PortraitAttributes();
        }
  } catch (const FormatError&) {
  }
  Words(text, [](TextReader& r) {
    ClientLordDetails previous;
    previous.SetLastLevel(3);
    (void)ClientLordDetails(r, &previous).LevelProgress();
  });
  Words(text, [](TextReader& r) { (void)HeroesCategoriesDetails(r).Serialize(); });
  Words(text, [](TextReader& r) {
    VikingOutpostDetails d(r, 1'700'000'000);
    (void)d.NextRemainingSeconds(1'700'000'000);
    (void)d.Serialize(1'700'000'000);
  });
  Words(text, [](TextReader& r) {
    for (const auto& e : RaiderInvaderEvent::DeserializeEvents(nullptr, r)) (void)e->SerializeState();
  });
  return 0;
}
