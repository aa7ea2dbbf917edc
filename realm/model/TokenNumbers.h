#pragma once
// Numbers inside the realm state stream and the model's text records. Text
// forms never go through the process locale: reading uses std::from_chars,
// writing std::to_chars (shortest form that reads back to the same value).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TextReader;

namespace VorudizovEdade::TokenNumbers {

// A finite decimal single-precision number ("0.5", "-1", "3600", "1E-05"); an
// optional leading '+' is accepted. Anything else is a FormatError.
float ParseFloat(std::string_view text);
float ParseFloat(const std::optional<std::string>& word);

// The next word of the token stream as a float or a 32-bit integer.
float ReadFloat(TextReader& reader);
int32_t ReadInt(TextReader& reader);
// The next word as an integer in [minimum, maximum]; what names the value in
// the error message when it is outside.
int32_t ReadIntInRange(TextReader& reader, int32_t minimum, int32_t maximum, std::string_view what);

void AppendFloat(std::string& out, float value);
void AppendInt(std::string& out, int64_t value);

}  // namespace VorudizovEdade::TokenNumbers
