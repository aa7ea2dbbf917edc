#include "realm/model/CameraBorders.h"

#include "realm/model/TokenNumbers.h"

namespace VorudizovEdade {

CameraBorders CameraBorders::Deserialize(TextReader& reader) {
  CameraBorders borders;
  borders.Up = TokenNumbers::ReadInt(reader);
  borders.Down = TokenNumbers::ReadInt(reader);
  borders.Left = TokenNumbers::ReadInt(reader);
  borders.Right = TokenNumbers::ReadInt(reader);
  return borders;
}

std::string CameraBorders::Serialize() const {
  std::string text;
  TokenNumbers::AppendInt(text, Up);
  text += ' ';
  TokenNumbers::AppendInt(text, Down);
  text += ' ';
  TokenNumbers::AppendInt(text, Left);
  text += ' ';
  TokenNumbers::AppendInt(text, Right);
  return text;
}

}  // namespace VorudizovEdade
