/*
 * Turns the four camera limits into text and back; both directions go through the sides in the
 * same order, and that order alone tells which number belongs to which side.
 */
#include "realm/model/CameraBorders.h"

#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

CameraBorders CameraBorders::Deserialize(TextReader& reader) {
  CameraBorders borders;
  borders.Up = ParsingHelpers::ReadInt(reader);
  borders.Down = ParsingHelpers::ReadInt(reader);
  borders.Left = ParsingHelpers::ReadInt(reader);
  borders.Right = ParsingHelpers::ReadInt(reader);
  return borders;
}

std::string CameraBorders::Serialize() const {
  std::string text;
  ParsingHelpers::WriteInt(text, Up);
  ParsingHelpers::WriteInt(text, Down);
  ParsingHelpers::WriteInt(text, Left);
  ParsingHelpers::AppendInt(text, Right);
  return text;
}

}  // namespace VorudizovEdade
