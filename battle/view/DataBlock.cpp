/*
 * Reads block text in two layers: a scanner that moves one position through a string, and a tree
 * built by recursion. For each item the tree asks the scanner for a name and then an optional
 * brace body; the body is cut out as its own string and parsed by a child node with a new scanner.
 * Numbers stay text until a caller asks for one, so a bad number is reported at that call and not
 * while reading.
 */
#include "battle/view/DataBlock.h"

#include <cmath>
#include <limits>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace ZarizadirEzoder {

namespace {

constexpr std::string_view kDocumentSkips = "\r\n\t ";

}  // namespace

// ---- scanner ------------------------------------------------------------------------

TextParse::TextParse(std::string readtext, std::string skipchars)
    : text(std::move(readtext)), m_skipChars(std::move(skipchars)) {}

bool TextParse::IsEnd(int add) const { return static_cast<std::size_t>(pos) + static_cast<std::size_t>(add) >= text.size(); }

bool TextParse::IsChar(char c) const {
  return pos >= 0 && static_cast<std::size_t>(pos) < text.size() && text[static_cast<std::size_t>(pos)] == c;
}

bool TextParse::SkipChar(char c, std::string_view skipChars) { return skipChars.find(c) != std::string_view::npos; }

void TextParse::SkipChars(std::string_view skipChars) {
  const std::size_t n = text.size();
  auto at = [&] { return static_cast<std::size_t>(pos); };
  while (at() < n) {
    const char c = text[at()];
    if (SkipChar(c, skipChars)) {
      ++pos;
    } else if (c == '/' && at() + 1 < n && text[at() + 1] == '/') {
      std::size_t i = at() + 2;
      while (i < n && text[i] != '\n' && text[i] != '\t') ++i;
      pos = static_cast<int>(i < n ? i + 1 : n);
    } else {
      break;
    }
  }
}

std::string TextParse::GetWord(std::string_view skipChars) {
  const std::size_t start = static_cast<std::size_t>(pos);
  std::size_t i = start;
  while (i < text.size() && !SkipChar(text[i], skipChars)) ++i;
  // The stopping character is not consumed; if it stands right at the start, the word is empty and
  // pos does not move.
  pos = static_cast<int>(i);
  return text.substr(start, i - start);
}

std::string TextParse::GetText(std::string_view) {
  if (!IsChar('"')) return {};
  const std::size_t open = static_cast<std::size_t>(pos);
  const std::size_t close = text.find('"', open + 1);
  if (close == std::string::npos) {
    pos = static_cast<int>(text.size());
    return {};
  }
  pos = static_cast<int>(close + 1);
  return text.substr(open + 1, close - open - 1);
}

std::string TextParse::GetLine() {
  const std::size_t start = static_cast<std::size_t>(pos);
  const std::size_t stop = text.find_first_of("\n\r", start);
  if (stop == std::string::npos) {
    pos = static_cast<int>(text.size());
    return text.substr(start);
  }
  pos = static_cast<int>(stop + 1);
  return text.substr(start, stop - start);
}

std::string TextParse::GetWordOrText(std::string_view skipChars) {
  return IsChar('"') ? GetText(skipChars) : GetWord(skipChars);
}

std::optional<std::string> TextParse::GetBlock(char begin, char end, std::string_view) { return GetBlock(begin, end); }

std::optional<std::string> TextParse::GetBlock(char begin, char end) {
  SkipChars();
  if (!IsChar(begin)) return std::nullopt;
  const std::size_t open = static_cast<std::size_t>(pos);
  int depth = 0;
  // Starts on the opening character, so depth is 1 after the first step. For {a{b}c} it goes 1, 2,
  // 1, 0, which returns a{b}c and leaves pos at 7.
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == begin) ++depth;
    else if (text[i] == end) --depth;
    if (depth == 0) {
      pos = static_cast<int>(i + 1);
      return text.substr(open + 1, i - open - 1);
    }
  }
  pos = static_cast<int>(text.size());
  // The size test keeps the unsigned length from wrapping when the text ends right at the opening
  // character.
  return text.size() >= open + 2 ? text.substr(open + 1, text.size() - open - 2) : std::string();
}

// ---- tree -----------------------------------------------------------------------------

const DataBlock& DataBlock::defdata() {
  static const DataBlock empty;
  return empty;
}

DataBlock::DataBlock(std::optional<std::string> data, const std::optional<std::string>& block)
    : DataBlock(std::move(data), block, 0) {}

DataBlock::DataBlock(std::optional<std::string> data, const std::optional<std::string>& block, int depth) {
  if (block) Read(*block, depth);
  m_data = std::move(data);
}

void DataBlock::Read(const std::string& intext) { Read(intext, 0); }

void DataBlock::Read(const std::string& intext, int depth) {
  // The document is depth 0 and each body one deeper, so 64 nested bodies are read and the 65th
  // throws. This bounds the recursion between Read and the constructor.
  if (depth > MaxDepth) throw FormatError("block text: bodies nested deeper than " + std::to_string(MaxDepth));
  TextParse parse(intext, std::string(kDocumentSkips));
  // With braces as stops, Size{512} splits into a name and a body even without a space, and a bare
  // body gets an empty name.
  const std::string nameSkips = std::string(kDocumentSkips) + "{}";
  for (;;) {
    parse.SkipChars();
    if (parse.IsEnd()) return;
    const int before = parse.pos;
    std::string name = parse.GetWordOrText(nameSkips);
    std::optional<std::string> body = parse.GetBlock('{', '}');
    // Only a closing brace stops both the name and the body without a
    // character read: nothing could ever move the scan past it.
    if (parse.pos == before)
      throw FormatError("block text: \"}\" without a matching \"{\" at character " + std::to_string(before));
    // The depth constructor is private, so make_unique could not call it. The child's whole body
    // is parsed before the child is added here.
    Add(std::unique_ptr<DataBlock>(new DataBlock(std::move(name), body, depth + 1)));
  }
}

const DataBlock& DataBlock::Item(std::string_view key) const {
  auto found = m_map.find(key);
  return found == m_map.end() ? defdata() : *found->second;
}

const DataBlock& DataBlock::Item(int index) const {
  if (index < 0 || index >= Count()) return defdata();
  return *m_blocks[static_cast<std::size_t>(index)];
}

bool DataBlock::HasKey(std::string_view key) const { return m_map.find(key) != m_map.end(); }

std::string DataBlock::AsString(const std::string& def) const { return m_data ? *m_data : def; }

double DataBlock::Number() const {
  std::string_view v = *m_data;
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  const std::optional<double> value = ParsingHelpers::TryParseNumber<double>(v);
  if (!value) throw FormatError("block text: \"" + *m_data + "\" is not a number");
  return *value;
}

int32_t DataBlock::AsInt(int32_t def) const {
  if (!m_data) return def;
  // Truncating first lets 2147483647.9 pass as 2147483647. The range test must precede the cast,
  // which is undefined for values int32_t cannot hold.
  const double value = std::trunc(Number());
  if (value < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
      value > static_cast<double>(std::numeric_limits<int32_t>::max()))
    throw FormatError("block text: \"" + *m_data + "\" is out of the integer range");
  return static_cast<int32_t>(value);
}

float DataBlock::AsFloat(float def) const {
  if (!m_data) return def;
  const double value = Number();
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    throw FormatError("block text: \"" + *m_data + "\" is out of the number range");
  return static_cast<float>(value);
}

DataBlock& DataBlock::Add(std::unique_ptr<DataBlock> db) {
  DataBlock& added = *db;
  // A repeated value redirects the key to the newer child, while the older one keeps its place by
  // index. The raw pointer stays valid because m_blocks owns heap nodes that do not move when it
  // grows.
  m_map[added.m_data ? *added.m_data : std::string()] = &added;
  m_blocks.push_back(std::move(db));
  return added;
}

DataBlock* DataBlock::Add(const std::vector<std::string>& data) {
  DataBlock* last = nullptr;
  // A string given here is not parsed, so one with spaces or braces stays a single value.
  for (const std::string& value : data) last = &Add(std::unique_ptr<DataBlock>(new DataBlock(value, std::nullopt)));
  return last;
}

}  // namespace ZarizadirEzoder
