// Sound media come from the content folders and downloaded media packs: the
// Ogg Vorbis reader probes, decodes and streams whatever a file holds.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/media.h"
#include "engine/testing/scratch_dir.h"
#include "fuzz/FuzzPrologue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  using namespace engine::audio;
  std::string error;
  (void)probe_media_memory(data, size, error);
  (void)decode_media_memory(data, size, error);

  // Removed when the replay ends.
  static const engine::testing::ScratchDir scratch("fuzz_media");
  const auto file = scratch.path() / "sound.ogg";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (auto stream = MediaStream::open(file, error)) {
    std::vector<int16_t> buf(512 * stream->info().channels);
    for (int i = 0; i < 64 && stream->read(buf.data(), 512) > 0; ++i) {
    }
    if (stream->rewind()) (void)stream->read(buf.data(), 512);
  }
  return 0;
}
