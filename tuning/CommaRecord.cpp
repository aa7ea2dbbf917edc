/*
 * Turns records into one line of comma-joined words and back. The writer appends each word to a
 * growing text, while the reader works on a split word list and takes every word through Next,
 * which moves a shared running index. Error messages derive the word's position from that index,
 * so they depend on how many words were consumed before the failure. Strings swap commas for
 * semicolons so that each stays a single word.
 */
#include "tuning/CommaRecord.h"

#include <charconv>
#include <limits>

#include "base/ParsingHelpers.h"
#include "base/Trim.h"
#include "engine/core/format.h"

namespace {

// Only the ends of the line are trimmed; spaces around inner commas stay in the words. "a,,b"
// gives three words, and an empty line gives one empty word, not none.
std::vector<std::string> SplitLine(std::string_view line) {
  line = Trim(line);
  std::vector<std::string> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      words.emplace_back(line.substr(start));
      return words;
    }
    words.emplace_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string EncodeString(const CommaString& value) {
  if (!value) return "x";
  // A semicolon already in the string would come back as a comma, so it is refused.
  if (value->find(';') != std::string::npos) throw FormatError("Nesting too deep");
  std::string out = *value;
  for (char& c : out)
    if (c == ',') c = ';';
  return out;
}

CommaString DecodeString(std::string_view word) {
  if (word == "x") return std::nullopt;
  std::string out(word);
  for (char& c : out)
    if (c == ';') c = ',';
  return out;
}

// ---- CommaWriter ----

void CommaWriter::Word(std::string_view w) {
  // A flag is used because text_ is still empty after an empty first word, which needs its comma
  // all the same.
  if (!first_) text_ += ',';
  first_ = false;
  text_ += w;
}

void CommaWriter::WriteInt(int32_t value) {
  // The longest value, "-2147483648", takes 11 characters, so the conversion always fits.
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  Word(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

void CommaWriter::WriteCount(std::size_t n) {
  if (n > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
    throw FormatError("Array too long for a comma record");
  WriteInt(static_cast<int32_t>(n));
}

void CommaWriter::WriteString(const CommaString& value) { Word(EncodeString(value)); }

// ---- CommaReader ----

CommaReader::CommaReader(std::string_view line) : owned_(SplitLine(line)), words_(&owned_) {}

CommaReader::CommaReader(const std::vector<std::string>& words, std::size_t index)
    : words_(&words), index_(index) {}

void CommaReader::Fail(const std::string& expected, std::string_view found) const {
  // index_ has already moved past the offending word.
  std::size_t at = index_ == 0 ? 0 : index_ - 1;
  // Long words are cut so that one bad server line cannot flood the log.
  constexpr std::size_t kShown = 40;
  std::string shown(found.substr(0, kShown));
  if (found.size() > kShown) shown += "...";
  throw FormatError(engine::format("Comma record: expected {} at word {}, found \"{}\"", expected, at, shown));
}

// On failure the index has not moved, so it is reported as is, while Fail subtracts one.
const std::string& CommaReader::Next(const char* expected) {
  if (index_ >= words_->size())
    throw FormatError(
        engine::format("Comma record: expected {} at word {}, but the text ends", expected, index_));
  return (*words_)[index_++];
}

bool CommaReader::ReadMarker() { return Next("a record marker") != "x"; }

int32_t CommaReader::ReadInt() {
  const std::string& w = Next("an integer");
  std::string_view t = Trim(w);
  // "+5" is read as 5. Without the digit test, "+-5" would reach the parser as "-5".
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    // "+-5" and "+ 5" are not integers.
    if (t.empty() || t.front() < '0' || t.front() > '9') Fail("an integer", w);
  }
  const std::optional<int32_t> v = ParsingHelpers::TryParseNumber<int32_t>(t);
  if (!v) Fail("a 32-bit integer", w);
  return *v;
}

bool CommaReader::ReadBool() {
  const std::string& w = Next("True or False");
  std::string_view t = Trim(w);
  if (EqualsIgnoreCase(t, "true")) return true;
  if (EqualsIgnoreCase(t, "false")) return false;
  Fail("True or False", w);
}

CommaString CommaReader::ReadString() { return DecodeString(Next("a string")); }

int32_t CommaReader::ReadCount() {
  int32_t n = ReadInt();
  // Must come before the unsigned cast below, which would turn -1 into a huge count.
  if (n < 0) return -1;
  if (static_cast<std::size_t>(n) > Remaining())
    throw FormatError(engine::format("Comma record: array count {} at word {} exceeds the {} words that follow", n,
                                     index_ - 1, Remaining()));
  return n;
}

// The caller has already returned on negative rows. Both dimensions have been consumed, hence
// index_ - 2 for the grid's first word.
void CommaReader::CheckGrid(int32_t rows, int32_t cols) {
  if (cols < 0)
    throw FormatError(engine::format("Comma record: expected a grid's second dimension >= 0 at word {}, found {}",
                                     index_ - 1, cols));
  // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass the check.
  uint64_t cells = static_cast<uint64_t>(rows) * static_cast<uint64_t>(cols);
  if (cells > Remaining())
    throw FormatError(engine::format("Comma record: grid of {} x {} at word {} exceeds the {} words that follow",
                                     rows, cols, index_ - 2, Remaining()));
}
