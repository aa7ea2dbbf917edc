#pragma once
// Word forms of the hero, outpost and raider records beyond the common ones
// of base/ParsingHelpers.h: names travel with '_' for every blank, arrays as a count
// and the values; like every word writer, these put one blank after every
// word.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextReader;

namespace PlayerRecordWords {

// The next word with every '_' turned into a blank; FormatError at the end.
std::string ReadName(TextReader& reader);
// A count and that many values. A negative count is a FormatError; the
// values are read one at a time, so a huge count fails at the end of the
// text instead of sizing anything.
std::vector<int32_t> ReadIntArray(TextReader& reader);

// Every blank written as '_'.
void WriteName(std::string& out, std::string_view name);
void WriteIntArray(std::string& out, const std::vector<int32_t>& values);

}  // namespace PlayerRecordWords
