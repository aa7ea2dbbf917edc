#pragma once
// A small nested block text format, read into a tree. A document is a
// sequence of items; an item is a name (a word, or a text in double quotes)
// optionally followed by a body in braces, which is itself a document.
// Values are items without a body, lists are bodies of values:
//
//   Size { 512 256 }          // a comment runs to the end of the line or a tab
//   Sprites { { 1 2 0 0 0.5 0.5 } "second entry" { 3 4 0.5 0 1 0.5 } }
//
// TextParse is the character scanner; DataBlock is a node of the tree. A
// failed lookup answers the shared empty block, so lookups chain without
// checks: block.Item("Size").Item(1).AsFloat(0).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZarizadirEzoder {

class TextParse {
 public:
  TextParse(std::string readtext, std::string skipchars);

  bool IsEnd(int add = 0) const;
  bool IsChar(char c) const;
  const std::string& GetSkipChars() const { return m_skipChars; }
  void SetSkipChars(std::string skips) { m_skipChars = std::move(skips); }
  static bool SkipChar(char c, std::string_view skipChars);

  // Over skip characters and "//" comments (a comment ends after the next
  // line feed or tab); stops at any other character or the end.
  void SkipChars(std::string_view skipChars);
  void SkipChars() { SkipChars(m_skipChars); }
  // From the position up to the first skip character (or the end).
  std::string GetWord(std::string_view skipChars);
  std::string GetWord() { return GetWord(m_skipChars); }
  // The characters between a double quote here and the next one; empty,
  // and nothing consumed, when no quote is here; empty, up to the end,
  // when the quote is not closed.
  std::string GetText(std::string_view skipChars);
  std::string GetText() { return GetText(m_skipChars); }
  // Up to the next line feed or carriage return, which is consumed.
  std::string GetLine();
  std::string GetWordOrText(std::string_view skipChars);
  std::string GetWordOrText() { return GetWordOrText(m_skipChars); }
  // After skipping (default set): none when `begin` is not here; otherwise
  // the text strictly between it and the `end` that closes it, counting
  // nesting on those two characters only. An unclosed block takes the rest
  // of the text but its last character.
  std::optional<std::string> GetBlock(char begin, char end, std::string_view skipChars);
  std::optional<std::string> GetBlock(char begin, char end);

  int pos = 0;
  std::string text;

 private:
  std::string m_skipChars;
};

class DataBlock {
 public:
  // Bodies nested deeper than this are refused (FormatError).
  static constexpr int MaxDepth = 64;

  DataBlock() = default;
  // The value is `data`; the children are read from `block` when given
  // (FormatError as Read).
  DataBlock(std::optional<std::string> data, const std::optional<std::string>& block);
  DataBlock(const DataBlock&) = delete;
  DataBlock& operator=(const DataBlock&) = delete;

  // Appends the items of a document. A closing brace where a name is
  // expected, or bodies nested too deep, end the read with a FormatError
  // (the items before it stay appended).
  void Read(const std::string& intext);

  // The child with that value (the later of two), else the empty block.
  const DataBlock& Item(std::string_view key) const;
  // The child at that place, else the empty block.
  const DataBlock& Item(int index) const;
  int Count() const { return static_cast<int>(m_blocks.size()); }
  bool HasKey(std::string_view key) const;
  const std::optional<std::string>& Data() const { return m_data; }

  // The value, or `def` when there is none. A value that is not a number
  // (or is out of range) is a FormatError.
  std::string AsString(const std::string& def) const;
  // Read as a decimal number and truncated toward zero.
  int32_t AsInt(int32_t def) const;
  float AsFloat(float def) const;

  DataBlock& Add(std::unique_ptr<DataBlock> db);
  // One childless child per string; the last one added, none for none.
  DataBlock* Add(const std::vector<std::string>& data);

  // The shared empty block every failed lookup answers.
  static const DataBlock& defdata();

 private:
  void Read(const std::string& intext, int depth);
  DataBlock(std::optional<std::string> data, const std::optional<std::string>& block, int depth);
  // The value as a finite double; FormatError otherwise.
  double Number() const;

  std::optional<std::string> m_data;
  std::vector<std::unique_ptr<DataBlock>> m_blocks;
  std::map<std::string, DataBlock*, std::less<>> m_map;
};

}  // namespace ZarizadirEzoder
