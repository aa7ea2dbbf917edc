#pragma once
// The one fixed script of the realm tutorial. The server keeps the player's
// position as an index into this list, so its order and count must match the
// server's copy command for command. Built once, on first use, and never
// changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "tutorial/shared/TutorialCommand.h"

namespace VorudizovEdade {

class TutorialCommandSequence {
 public:
  static constexpr int32_t CommandCount = 393;

  static const std::vector<std::unique_ptr<TutorialCommand>>& Commands();
};

}  // namespace VorudizovEdade
