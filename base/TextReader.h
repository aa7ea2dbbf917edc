#pragma once
// Character sources for the text readers. Every reader of outside text
// (token streams, account replies, stored values) reads characters through
// TextReader: one Unicode code point at a time (-1 at the end) or one line at
// a time. The bytes underneath are UTF-8; a malformed sequence reads as
// U+FFFD, one replacement per bad byte, so no input can derail a reader.
//
// A reader holds a window of bytes not yet read. ASCII characters are served
// straight from it without a call through the source, and the word and line
// readers scan it in place; the source only refills the window once it runs
// dry (a text in memory is one window from the start).
#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TextReader {
 public:
  static constexpr int32_t EndOfText = -1;

  TextReader() = default;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  virtual ~TextReader() = default;

  // The next character, consumed; EndOfText at the end.
  int32_t Read() {
    if (m_next != m_end && static_cast<unsigned char>(*m_next) < 0x80) return static_cast<unsigned char>(*m_next++);
    return ReadSlow(true);
  }
  // The next character, left in place; EndOfText at the end.
  int32_t Peek() {
    if (m_next != m_end && static_cast<unsigned char>(*m_next) < 0x80) return static_cast<unsigned char>(*m_next);
    return ReadSlow(false);
  }

  // The next line without its terminator ("\n", "\r" or "\r\n"); none at the
  // end of the text. A terminator right before the end gives no extra line.
  std::optional<std::string> ReadLine();
  // Everything that is left.
  std::string ReadToEnd();
  // The next word as ParsingHelpers::ReadWord reads it, as a view of the
  // text that stays valid until the next read from this reader.
  std::optional<std::string_view> ReadWordView() {
    // The common case inline: an unquoted ASCII word in the window, ended
    // by ASCII white space.
    const char* p = m_next;
    while (p != m_end && ByteKind(*p) == kBlank) ++p;
    const char* start = p;
    while (p != m_end && ByteKind(*p) == kWordByte) ++p;
    if (p != start && p != m_end && ByteKind(*p) == kBlank) {
      m_next = p + 1;
      return std::string_view(start, static_cast<size_t>(p - start));
    }
    m_next = start;
    return ReadWordViewSlow();
  }
  // Drops the rest of the current line with its terminator; nothing when the
  // last character read ended a line (a "\r" there takes a "\n" after it
  // along). At the start of the text nothing is dropped either.
  void SkipRestOfLine();
  // Whether the last character read was a line break, or nothing was read.
  bool AtLineStart() const { return LastByte() == '\n' || LastByte() == '\r'; }

  // The bytes not yet read that the window holds now (for a text in memory,
  // all of them); valid until the next read. Skip consumes bytes of it.
  std::string_view Buffered() const { return {m_next, static_cast<size_t>(m_end - m_next)}; }
  void Skip(size_t count) { m_next += std::min(count, static_cast<size_t>(m_end - m_next)); }
  // Makes the window hold at least count bytes unless the text ends first;
  // true when it does.
  bool Fill(size_t count);
  // Whether Buffered() holds the whole rest of the text.
  virtual bool HoldsWholeText() const { return false; }

  // Appends the UTF-8 form of a code point; an invalid one appends U+FFFD.
  static void AppendUtf8(std::string& out, int32_t codePoint);

  // The white space of the token readers: the blank, tab, line feed,
  // vertical tab, form feed, carriage return, and the Unicode spaces and
  // separators.
  static bool IsWhiteSpace(int32_t codePoint);
  static bool IsAsciiWhiteSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

 protected:
  // Sets a new window that starts at the reading position; byteBefore is
  // the last byte read before it (LastByte() taken before the old window was
  // changed; a line feed at the start of the text).
  void SetWindow(const char* begin, const char* end, char byteBefore) {
    m_byteBeforeWindow = byteBefore;
    m_begin = m_next = begin;
    m_end = end;
  }
  char LastByte() const { return m_next != m_begin ? m_next[-1] : m_byteBeforeWindow; }
  // Makes the window hold at least count bytes, keeping the bytes not yet
  // read at its start; false when the text ends first (the window then holds
  // what is left). A text in memory has nothing more to give.
  virtual bool Refill(size_t /*count*/) { return false; }

 private:
  // Decodes the character at the reading position, consuming it or not.
  int32_t ReadSlow(bool consume);
  std::optional<std::string_view> ReadWordViewSlow();

  // What a byte is to the word reader: any ASCII byte of a word, ASCII
  // white space, the quote, or a byte beyond ASCII.
  static constexpr unsigned char kWordByte = 0, kBlank = 1, kQuoteByte = 2, kBeyondAscii = 3;
  static constexpr std::array<unsigned char, 256> MakeByteKinds() {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
      if (c == ' ' || (c >= 0x09 && c <= 0x0D)) kinds[c] = kBlank;
      else if (c == '"') kinds[c] = kQuoteByte;
      else if (c >= 0x80) kinds[c] = kBeyondAscii;
    }
    return kinds;
  }
  static unsigned char ByteKind(char c) { return ms_byteKinds[static_cast<unsigned char>(c)]; }

  const char* m_begin = nullptr;
  const char* m_next = nullptr;
  const char* m_end = nullptr;
  static const std::array<unsigned char, 256> ms_byteKinds;
  char m_byteBeforeWindow = '\n';
  // A word that is not one piece of the window (it holds characters beyond
  // ASCII, or it crosses a refill) is put together here.
  std::string m_word;
};

// Reads a text held elsewhere, which must outlive the reader.
class TextViewReader final : public TextReader {
 public:
  explicit TextViewReader(std::string_view text) { SetWindow(text.data(), text.data() + text.size(), '\n'); }
  bool HoldsWholeText() const override { return true; }
};

// Reads a text held in memory.
class StringTextReader final : public TextReader {
 public:
  explicit StringTextReader(std::string text) : m_text(std::move(text)) {
    SetWindow(m_text.data(), m_text.data() + m_text.size(), '\n');
  }
  bool HoldsWholeText() const override { return true; }

 private:
  std::string m_text;
};

// Reads a byte stream (a file, a web reply, a decrypting stream). A UTF-8
// byte-order mark at the start is skipped. The stream is owned when given as
// a unique_ptr, borrowed when given by reference. Bytes are taken from the
// stream as far as it has them at hand, one at a time beyond that, so a
// reader never waits for bytes it does not need.
class StreamTextReader final : public TextReader {
 public:
  explicit StreamTextReader(std::istream& stream);
  explicit StreamTextReader(std::unique_ptr<std::istream> stream);

 protected:
  bool Refill(size_t count) override;

 private:
  void SkipByteOrderMark();
  std::unique_ptr<std::istream> m_owned;
  std::istream* m_stream;
  std::string m_buffer;
};
