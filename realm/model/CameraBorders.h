#pragma once
// The limits of the realm camera, from the realm tuning section
// "CameraBorders".
#include <cstdint>
#include <string>

class TextReader;

namespace VorudizovEdade {

class CameraBorders {
 public:
  int32_t Up = 0;
  int32_t Down = 0;
  int32_t Left = 0;
  int32_t Right = 0;

  // Four integer words: Up, Down, Left, Right.
  static CameraBorders Deserialize(TextReader& reader);
  // The four values separated by single spaces, nothing after the last.
  std::string Serialize() const;
};

}  // namespace VorudizovEdade
