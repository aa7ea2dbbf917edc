#pragma once
// What every fuzz target does first: keep the engine log's console copy quiet
// (a replay reads thousands of malformed inputs, each of which may log), and
// see the input as text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

// The input as text; the console log is silenced once per process.
inline std::string_view Prologue(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::log::set_stderr_enabled(false), true);
  (void)quiet;
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
