// The login server's result lines ("SESSION=", "REALM_BOX=", "CREST=",
// "GUID=", "SAVE_TRIAL_USERNAME=", ...) as the login scene reads them, and
// the crest text a CREST line carries. A crest may be refused with an
// exception; a crash is a fault.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "account/login/Login.h"
#include "base/Trim.h"
#include "fuzz/FuzzPrologue.h"
#include "tuning/CrestConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto text = fuzz::Prologue(data, size);
  for (const auto& line : ZarizadirEzoder::Login::ReadResultLines(text)) {
    if (line.Key == "CREST") {
      try {
        (void)CrestConfig::Deserialize(line.Value);
      } catch (const std::exception&) {
      }
    }
    (void)Trim(line.Value);
  }
  return 0;
}
