#pragma once
// Word-form helpers shared by the hero, outpost and raider records: names
// travel with '_' for every blank, arrays as a count and the values, and the
// writers put one blank after every word.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextReader;

namespace PlayerRecordWords {

int32_t ReadInt(TextReader& reader);
bool ReadBool(TextReader& reader);
// The next word with every '_' turned into a blank; FormatError at the end.
std::string ReadName(TextReader& reader);
// A count and that many values. A negative count is a FormatError; the
// values are read one at a time, so a huge count fails at the end of the
// text instead of sizing anything.
std::vector<int32_t> ReadIntArray(TextReader& reader);

// Appends the word and one blank.
void AppendWord(std::string& out, std::string_view word);
void AppendInt(std::string& out, int64_t value);
void AppendBool(std::string& out, bool value);
// Every blank written as '_'.
void AppendName(std::string& out, std::string_view name);
void AppendIntArray(std::string& out, const std::vector<int32_t>& values);

}  // namespace PlayerRecordWords
