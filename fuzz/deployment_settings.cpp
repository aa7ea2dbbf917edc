// A deployment settings file is handed to the client on its command line
// and names trust anchor files beside it (one valid authority is there as
// ca.pem; any other name, a FIFO among them, may be named too).
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/Deployment.h"
#include "engine/testing/scratch_dir.h"
#include "fuzz/FuzzPrologue.h"
#include "tests/support/test_ca.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto text = fuzz::Prologue(data, size);
  // Removed when the replay ends.
  static const engine::testing::ScratchDir scratch("fuzz_deployment");
  static const bool made = [] {
    std::ofstream(scratch.path() / "ca.pem") << test_support::TestCertificateAuthority().ca_pem();
    std::ofstream(scratch.path() / "notes.pem") << "no certificate\n";
    ::mkfifo((scratch.path() / "fifo.pem").c_str(), 0600);
    return true;
  }();
  (void)made;
  const auto file = scratch.path() / "deployment.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
  (void)ZarizadirEzoder::ReadDeploymentSettings(file);
  return 0;
}
