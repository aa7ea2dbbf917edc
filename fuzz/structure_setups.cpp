// The readers of the realm's tuning records (world-system records, prey
// details, upgrade steps, digging groups) take whatever the server sends.
// The first byte picks the reader, the rest is its text; a malformed text may
// only end in a FormatError, and whatever was read must write words that
// read back to the same words.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzPrologue.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "realm/rules/StructureSetup.h"
#include "realm/rules/SystemManagerSetup.h"
#include "base/FormatError.h"
#include "base/TextReader.h"

namespace {

using namespace VorudizovEdade;

template <class Record, class Write>
void RoundTrip(const std::string& text, Write write) {
  std::string written;
  try {
    StringTextReader reader(text);
    Record record(reader);
    written = write(record);
  } catch (const FormatError&) {
    return;
  }
  StringTextReader reader(written);
  Record again(reader);
  if (write(again) != written) {
    std::fprintf(stderr, "read-back mismatch for input [%s]: wrote [%s]\n", text.c_str(), written.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      RoundTrip<ClientSystemManagerSetup>(text, [](const ClientSystemManagerSetup& r) {
        std::string out;
        r.Serialize(out);
        (void)r.GetPreyDetails(HuntingPreyType::Wolves);
        (void)r.TierTrackingDistance(7);
        return out;
      });
      break;
    case 1:
      RoundTrip<PreyDetails>(text, [](const PreyDetails& r) { return r.Serialize(); });
      break;
    case 2:
      RoundTrip<UpgradeDetails>(text, [](const UpgradeDetails& r) {
        std::string out;
        r.AppendWords(out);
        try {
          (void)r.UpgradeSeconds();
        } catch (const FormatError&) {
        }
        return out;
      });
      break;
    default:
      RoundTrip<DigsiteSetup>(text, [](const DigsiteSetup& r) {
        std::string out;
        r.AppendWords(out);
        return out;
      });
      break;
  }
  return 0;
}
