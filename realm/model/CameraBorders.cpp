#include "realm/model/CameraBorders.h"

#include "base/Words.h"

namespace VorudizovEdade {

CameraBorders CameraBorders::Deserialize(TextReader& reader) {
  CameraBorders borders;
  borders.Up = Words::ReadInt(reader);
  borders.Down = Words::ReadInt(reader);
  borders.Left = Words::ReadInt(reader);
  borders.Right = Words::ReadInt(reader);
  return borders;
}

std::string CameraBorders::Serialize() const {
  std::string text;
  Words::WriteInt(text, Up);
  Words::WriteInt(text, Down);
  Words::WriteInt(text, Left);
  Words::AppendInt(text, Right);
  return text;
}

}  // namespace VorudizovEdade
