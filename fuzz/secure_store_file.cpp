// The secure store's file is read back from a folder anything may have
// touched. Inputs whose first byte is even are the data file as it is;
// odd ones are sealed with the store's key first, so that the reader of the
// opened entries sees the rest of the input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/crypto.h"
#include "engine/services/secure_store.h"
#include "engine/testing/scratch_dir.h"
#include "fuzz/FuzzPrologue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto text = fuzz::Prologue(data, size);
  // Removed when the replay ends.
  static const engine::testing::ScratchDir scratch("fuzz_secure_store");
  const auto& dir = scratch.path();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
  const std::string key(32, '\x5a');
  std::ofstream(dir / engine::FileSecureStore::key_file_name, std::ios::binary) << key;
  std::string file(text);
  if (!text.empty() && (static_cast<uint8_t>(text[0]) & 1)) {
    const std::string magic("HXSS\x01", 5);
    const std::string nonce(12, '\x11');
    auto sealed = engine::crypto::aes256_gcm_seal(engine::crypto::as_bytes(key), engine::crypto::as_bytes(nonce),
                                                  engine::crypto::as_bytes(text.substr(1)),
                                                  engine::crypto::as_bytes(magic));
    file = magic + nonce + (sealed ? engine::crypto::to_string(*sealed) : std::string());
  }
  std::ofstream(dir / engine::FileSecureStore::data_file_name, std::ios::binary) << file;
  engine::FileSecureStore store(dir);
  for (const char* name : {"Password", "UserAuth", "TRIAL_USERNAME", ""}) (void)store.get(name);
  return 0;
}
