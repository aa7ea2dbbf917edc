#pragma once
// Word readers and writers shared by the realm rules' text forms: every word
// is read with the token reader and written followed by one blank.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "base/ParsingHelpers.h"

class TextReader;

namespace VorudizovEdade::RuleWords {

int32_t ReadInt(TextReader& reader);
// A decimal number in 0 .. 2^32 - 1.
uint32_t ReadUInt32(TextReader& reader);
float ReadFloat(TextReader& reader);
// "True" or "False".
bool ReadBool(TextReader& reader);
// A value name (a number is accepted too).
template <engine::NamedEnum E>
E ReadEnum(TextReader& reader) {
  return ParsingHelpers::ReadToken<E>(reader, true);
}

// Truncates towards zero, saturating at the 32-bit range; NaN gives 0.
int32_t TruncateToInt(float value);

void WriteInt(std::string& out, int64_t value);
void WriteFloat(std::string& out, float value);
void WriteBool(std::string& out, bool value);
void WriteWord(std::string& out, std::string_view word);
// The value's name; a value without a name (read as a number) is written as
// its number, so that it reads back the same.
template <engine::NamedEnum E>
void WriteEnum(std::string& out, E value) {
  const std::string_view name = engine::EnumNames<E>::name(value);
  if (name.empty()) {
    WriteInt(out, static_cast<int64_t>(value));
  } else {
    WriteWord(out, name);
  }
}

}  // namespace VorudizovEdade::RuleWords
