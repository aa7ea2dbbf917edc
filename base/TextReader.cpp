#include "base/TextReader.h"

#include <algorithm>

#include "base/Utf8.h"

namespace {

constexpr int32_t kQuote = '"';

}  // namespace

const std::array<unsigned char, 256> TextReader::ms_byteKinds = TextReader::MakeByteKinds();

int32_t TextReader::ReadSlow(bool consume) {
  if (m_next == m_end && !Fill(1)) return EndOfText;
  // A sequence cut off by the end of the window is read again with one more
  // byte, so that no byte is waited for beyond the one that ends it.
  const size_t length = Utf8::SequenceLength(static_cast<unsigned char>(*m_next));
  Utf8::CodePoint read = Utf8::Decode(Buffered(), 0);
  while (!read.WellFormed && read.Length < length && read.Length == Buffered().size() &&
         Fill(read.Length + 1))
    read = Utf8::Decode(Buffered(), 0);
  if (consume) m_next += read.Length;
  return static_cast<int32_t>(read.Value);
}

bool TextReader::Fill(size_t count) {
  if (static_cast<size_t>(m_end - m_next) >= count) return true;
  return Refill(count) && static_cast<size_t>(m_end - m_next) >= count;
}

std::optional<std::string> TextReader::ReadLine() {
  if (m_next == m_end && !Fill(1)) return std::nullopt;
  std::string line;
  for (;;) {
    const char* p = m_next;
    while (p != m_end) {
      const auto c = static_cast<unsigned char>(*p);
      if (c == '\n' || c == '\r' || c >= 0x80) break;
      ++p;
    }
    line.append(m_next, p);
    m_next = p;
    if (p == m_end) {
      if (!Fill(1)) return line;
      continue;
    }
    if (*p == '\n') {
      ++m_next;
      return line;
    }
    if (*p == '\r') {
      ++m_next;
      if (Peek() == '\n') Read();
      return line;
    }
    AppendUtf8(line, Read());
  }
}

std::string TextReader::ReadToEnd() {
  std::string text;
  for (;;) {
    const char* p = m_next;
    while (p != m_end && static_cast<unsigned char>(*p) < 0x80) ++p;
    text.append(m_next, p);
    m_next = p;
    const int32_t c = Read();
    if (c == EndOfText) return text;
    AppendUtf8(text, c);
  }
}

void TextReader::SkipRestOfLine() {
  if (!AtLineStart()) {
    ReadLine();
  } else if (LastByte() == '\r' && Peek() == '\n') {
    Read();
  }
}

std::optional<std::string_view> TextReader::ReadWordViewSlow() {
  for (;;) {
    while (m_next != m_end && IsAsciiWhiteSpace(static_cast<unsigned char>(*m_next))) ++m_next;
    if (m_next == m_end) {
      if (!Fill(1)) return std::nullopt;
      continue;
    }
    if (static_cast<unsigned char>(*m_next) < 0x80 || !IsWhiteSpace(Peek())) break;
    Read();
  }
  const bool quoted = *m_next == kQuote;
  if (quoted) ++m_next;
  const char* start = m_next;
  const char* p = start;
  if (quoted) {
    while (p != m_end && *p != kQuote && static_cast<unsigned char>(*p) < 0x80) ++p;
  } else {
    while (p != m_end && static_cast<unsigned char>(*p) < 0x80 && !IsAsciiWhiteSpace(static_cast<unsigned char>(*p))) ++p;
  }
  if (p != m_end && static_cast<unsigned char>(*p) < 0x80) {
    // The word is one piece of the window; its terminator is consumed.
    m_next = p + 1;
    if (p == start) return std::nullopt;
    return std::string_view(start, static_cast<size_t>(p - start));
  }
  // Characters beyond ASCII, the end of the window or of the text: the rest
  // is read character by character.
  m_word.assign(start, p);
  m_next = p;
  for (int32_t c = Read(); c != EndOfText; c = Read()) {
    if (quoted) {
      if (c == kQuote) break;
    } else if (IsWhiteSpace(c)) {
      break;
    }
    AppendUtf8(m_word, c);
  }
  if (m_word.empty()) return std::nullopt;
  return std::string_view(m_word);
}

void TextReader::AppendUtf8(std::string& out, int32_t cp) {
  Utf8::Append(out, cp < 0 ? Utf8::Replacement : static_cast<char32_t>(cp));
}

bool TextReader::IsWhiteSpace(int32_t c) {
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
  if (c < 0x85) return false;
  switch (c) {
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

StreamTextReader::StreamTextReader(std::istream& stream) : m_stream(&stream) { SkipByteOrderMark(); }

StreamTextReader::StreamTextReader(std::unique_ptr<std::istream> stream)
    : m_owned(std::move(stream)), m_stream(m_owned.get()) {
  SkipByteOrderMark();
}

void StreamTextReader::SkipByteOrderMark() {
  // Up to three bytes are taken ahead; unless they are the mark they stay
  // in the window.
  Fill(3);
  if (Buffered().starts_with("\xEF\xBB\xBF")) {
    m_buffer.erase(0, 3);
    SetWindow(m_buffer.data(), m_buffer.data() + m_buffer.size(), '\n');
  }
}

bool StreamTextReader::Refill(size_t count) {
  constexpr std::streamsize kChunk = 4096;
  const char before = LastByte();
  const std::string_view rest = Buffered();
  if (rest.empty()) m_buffer.clear();
  else m_buffer.erase(0, static_cast<size_t>(rest.data() - m_buffer.data()));
  while (m_stream && m_buffer.size() < count) {
    // What the stream holds at hand is taken whole; beyond that one byte at
    // a time, which waits only for the byte needed.
    const size_t old = m_buffer.size();
    m_buffer.resize(old + static_cast<size_t>(kChunk));
    const std::streamsize got = m_stream->good() ? m_stream->readsome(m_buffer.data() + old, kChunk) : 0;
    m_buffer.resize(old + static_cast<size_t>(std::max<std::streamsize>(got, 0)));
    if (got > 0) continue;
    const auto c = m_stream->get();
    if (c == std::char_traits<char>::eof()) break;
    m_buffer += static_cast<char>(c);
  }
  SetWindow(m_buffer.data(), m_buffer.data() + m_buffer.size(), before);
  return m_buffer.size() >= count;
}
