#include "shell/TextReader.h"

namespace {

constexpr int32_t kReplacement = 0xFFFD;

bool IsContinuation(int byte) { return byte >= 0x80 && byte <= 0xBF; }

}  // namespace

std::optional<std::string> TextReader::ReadLine() {
  int32_t c = Read();
  if (c == EndOfText) return std::nullopt;
  std::string line;
  while (c != EndOfText) {
    if (c == '\n') break;
    if (c == '\r') {
      if (Peek() == '\n') Read();
      break;
    }
    AppendUtf8(line, c);
    c = Read();
  }
  return line;
}

std::string TextReader::ReadToEnd() {
  std::string text;
  for (int32_t c = Read(); c != EndOfText; c = Read()) AppendUtf8(text, c);
  return text;
}

void TextReader::AppendUtf8(std::string& out, int32_t cp) {
  if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  auto u = static_cast<uint32_t>(cp);
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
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

int32_t Utf8TextReader::Read() {
  if (m_peeked) {
    int32_t c = *m_peeked;
    m_peeked.reset();
    return c;
  }
  return Decode();
}

int32_t Utf8TextReader::Peek() {
  if (!m_peeked) m_peeked = Decode();
  return *m_peeked;
}

int32_t Utf8TextReader::Decode() {
  int b0 = NextByte();
  if (b0 < 0) return EndOfText;
  if (b0 < 0x80) return b0;
  int length;
  int32_t cp;
  int32_t minimum;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1F, minimum = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0F, minimum = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    // A byte that does not continue the sequence is left for the next read.
    if (!IsContinuation(PeekByte())) return kReplacement;
    cp = (cp << 6) | (NextByte() & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

int StringTextReader::NextByte() {
  if (m_position >= m_text.size()) return -1;
  return static_cast<unsigned char>(m_text[m_position++]);
}

int StringTextReader::PeekByte() {
  if (m_position >= m_text.size()) return -1;
  return static_cast<unsigned char>(m_text[m_position]);
}

StreamTextReader::StreamTextReader(std::istream& stream) : m_stream(&stream) { SkipByteOrderMark(); }

StreamTextReader::StreamTextReader(std::unique_ptr<std::istream> stream)
    : m_owned(std::move(stream)), m_stream(m_owned.get()) {
  SkipByteOrderMark();
}

void StreamTextReader::SkipByteOrderMark() {
  if (!m_stream) return;
  // Up to three bytes are taken ahead; unless they are the mark they stay
  // readable from the pending buffer.
  for (int i = 0; i < 3; ++i) {
    auto c = m_stream->get();
    if (c == std::char_traits<char>::eof()) break;
    m_pending += static_cast<char>(c);
  }
  if (m_pending == "\xEF\xBB\xBF") m_pending.clear();
}

int StreamTextReader::NextByte() {
  if (m_pendingPosition < m_pending.size()) return static_cast<unsigned char>(m_pending[m_pendingPosition++]);
  if (!m_stream) return -1;
  auto c = m_stream->get();
  if (c == std::char_traits<char>::eof()) return -1;
  return static_cast<unsigned char>(c);
}

int StreamTextReader::PeekByte() {
  if (m_pendingPosition < m_pending.size()) return static_cast<unsigned char>(m_pending[m_pendingPosition]);
  if (!m_stream) return -1;
  auto c = m_stream->peek();
  if (c == std::char_traits<char>::eof()) return -1;
  return static_cast<unsigned char>(c);
}
