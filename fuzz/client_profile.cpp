// The player's stored options read back from a preferences file that may
// hold anything (another client's writes, a hand edit, a broken disk): the
// profile's getters, then the client's start-up, which chooses quality,
// language and sound levels from them. Nothing may crash, whatever the
// stored numbers and texts are.
#include "hexmarch_source_dir.h"
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/device.h"
#include "engine/core/preferences.h"
#include "engine/core/resources.h"
#include "engine/testing/world.h"
#include "fuzz/FuzzPrologue.h"
#include "shell/Client.h"
#include "shell/ClientProfile.h"
#include "shell/ClientServices.h"
#include "tests/support/service_doubles.h"

namespace {

using namespace ZarizadirEzoder;

struct Harness {
  Harness() {
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
    engine::DeviceProfile profile;
    profile.system_memory_mb = 8192;
    profile.graphics_memory_mb = 2048;
    engine::Device::set_profile(profile);
    ClientServices::Reset();
    ClientServices::Get().Transport.Use(transport);
    ClientServices::Get().Account.Use(account);
  }
  engine::testing::World world;
  test_support::RecordingTransport transport;
  test_support::RecordingLoginAccount account;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  static Harness harness;
  const std::filesystem::path dir = harness.world.persistent_dir();
  {
    std::ofstream out(dir / "preferences.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::Preferences::bind_shared(dir);
  (void)ClientProfile::Language();
  (void)ClientProfile::MusicVolumePercent();
  (void)ClientProfile::SoundVolumePercent();
  (void)ClientProfile::ResolutionIndex();
  (void)ClientProfile::QualityIndex();
  (void)ClientProfile::FullScreen();
  (void)ClientProfile::Vsync();
  (void)ClientProfile::LastSession();
  for (int mode = 0; mode < 3; ++mode) {
    engine::Vector3 lookAt;
    float zoom = 0;
    (void)ClientProfile::HasRealmCameraInfo(mode, "player");
    ClientProfile::GetRealmCameraInfo(mode, "player", lookAt, zoom);
  }
  Client::DestroyInstance();
  (void)Client::Instance();
  (void)Client::Instance().OptionsSettings();
  Client::DestroyInstance();
  harness.transport.Sent.clear();
  harness.world.clear_logs();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry.path(), ec);
  return 0;
}
