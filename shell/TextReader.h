#pragma once
// Character sources for the text readers. Every reader of outside text
// (token streams, account replies, stored values) reads characters through
// TextReader: one Unicode code point at a time (-1 at the end) or one line at
// a time. The bytes underneath are UTF-8; a malformed sequence reads as
// U+FFFD, one replacement per bad byte, so no input can derail a reader.
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TextReader {
 public:
  static constexpr int32_t EndOfText = -1;

  virtual ~TextReader() = default;

  // The next character, consumed; EndOfText at the end.
  virtual int32_t Read() = 0;
  // The next character, left in place; EndOfText at the end.
  virtual int32_t Peek() = 0;

  // The next line without its terminator ("\n", "\r" or "\r\n"); none at the
  // end of the text. A terminator right before the end gives no extra line.
  virtual std::optional<std::string> ReadLine();
  // Everything that is left.
  virtual std::string ReadToEnd();

  // Appends the UTF-8 form of a code point; an invalid one appends U+FFFD.
  static void AppendUtf8(std::string& out, int32_t codePoint);

  // The white space of the token readers: the blank, tab, line feed,
  // vertical tab, form feed, carriage return, and the Unicode spaces and
  // separators.
  static bool IsWhiteSpace(int32_t codePoint);
};

// Decodes UTF-8 from a byte source supplied by the subclass.
class Utf8TextReader : public TextReader {
 public:
  int32_t Read() override;
  int32_t Peek() override;

 protected:
  // The next byte (0-255), consumed; -1 at the end.
  virtual int NextByte() = 0;
  // The next byte, left in place; -1 at the end.
  virtual int PeekByte() = 0;

 private:
  int32_t Decode();
  std::optional<int32_t> m_peeked;
};

// Reads a text held in memory.
class StringTextReader final : public Utf8TextReader {
 public:
  explicit StringTextReader(std::string text) : m_text(std::move(text)) {}

 protected:
  int NextByte() override;
  int PeekByte() override;

 private:
  std::string m_text;
  size_t m_position = 0;
};

// Reads a byte stream (a file, a web reply, a decrypting stream). A UTF-8
// byte-order mark at the start is skipped. The stream is owned when given as
// a unique_ptr, borrowed when given by reference.
class StreamTextReader final : public Utf8TextReader {
 public:
  explicit StreamTextReader(std::istream& stream);
  explicit StreamTextReader(std::unique_ptr<std::istream> stream);

 protected:
  int NextByte() override;
  int PeekByte() override;

 private:
  void SkipByteOrderMark();
  std::unique_ptr<std::istream> m_owned;
  std::istream* m_stream;
  std::string m_pending;
  size_t m_pendingPosition = 0;
};
