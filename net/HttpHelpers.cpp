#include "net/HttpHelpers.h"

#include <cstdint>

namespace ZarizadirEzoder {

namespace {

bool is_alnum(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Decodes one UTF-8 sequence at s[i]; returns the code point (U+FFFD for an
// invalid sequence) and advances i.
uint32_t next_code_point(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  uint32_t cp = 0;
  uint32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) len = 2, cp = b0 & 0x1F, min = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF) len = 3, cp = b0 & 0x0F, min = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4) len = 4, cp = b0 & 0x07, min = 0x10000;
  else {
    ++i;
    return 0xFFFD;
  }
  size_t k = 1;
  for (; k < static_cast<size_t>(len); ++k) {
    if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) break;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (k < static_cast<size_t>(len)) {
    i += k;  // the valid prefix is one replaced sequence
    return 0xFFFD;
  }
  i += static_cast<size_t>(len);
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void append_hex_unit(std::string& out, uint32_t unit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  char digits[8];
  int n = 0;
  do {
    digits[n++] = kHex[unit & 15];
    unit >>= 4;
  } while (unit);
  if (n < 2) digits[n++] = '0';
  out += '%';
  while (n) out += digits[--n];
}

bool valid_utf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    // Fast path over ASCII runs, 32 bytes at a time.
    while (i + 32 <= s.size()) {
      uint64_t w[4];
      __builtin_memcpy(w, s.data() + i, 32);
      if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ULL) break;
      i += 32;
    }
    while (i + 8 <= s.size()) {
      uint64_t word;
      __builtin_memcpy(&word, s.data() + i, 8);
      if (word & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= s.size()) break;
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t before = i;
    uint32_t cp = next_code_point(s, i);
    if (cp == 0xFFFD && !(i - before == 3 && s.compare(before, 3, "\xEF\xBF\xBD") == 0)) return false;
  }
  return true;
}

}  // namespace

namespace HttpHelpers {

std::string UrlEncode(std::string_view data) {
  static constexpr std::string_view kKeep = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.";
  std::string out;
  out.reserve(data.size() * 3);
  size_t i = 0;
  while (i < data.size()) {
    uint32_t cp = next_code_point(data, i);
    if (cp < 0x80 && kKeep.find(static_cast<char>(cp)) != std::string_view::npos) {
      out += static_cast<char>(cp);
    } else if (cp >= 0x10000) {
      uint32_t v = cp - 0x10000;
      append_hex_unit(out, 0xD800 + (v >> 10));
      append_hex_unit(out, 0xDC00 + (v & 0x3FF));
    } else {
      append_hex_unit(out, cp);
    }
  }
  return out;
}

std::string FormEncode(std::string_view data) {
  static constexpr char kHex[] = "0123456789abcdef";
  static constexpr std::string_view kMarks = "-_.!*()";
  std::string out;
  out.reserve(data.size() * 3);
  for (char ch : data) {
    auto c = static_cast<unsigned char>(ch);
    if (c == ' ') {
      out += '+';
    } else if (is_alnum(c) || kMarks.find(ch) != std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string DecodeUtf8(std::string_view bytes) {
  if (valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 16);
  size_t i = 0;
  while (i < bytes.size()) append_utf8(out, next_code_point(bytes, i));
  return out;
}

}  // namespace HttpHelpers

namespace GameServerQuery {

// The session id comes from a server line: escaped like the order, so that
// no "&", "#" or blank in it can add a parameter or end the request line.
std::string Packet(std::string_view session, std::string_view packet) {
  std::string q = "/?send.c&compression=1&session=";
  q += HttpHelpers::FormEncode(session);
  q += "&order=";
  q += HttpHelpers::FormEncode(packet);
  return q;
}

std::string Ping(std::string_view session) {
  std::string q = "/?send.c&compression=1&session=";
  q += HttpHelpers::FormEncode(session);
  q += "&order=ping";
  return q;
}

std::string Crest(std::string_view session) {
  std::string q = "/?send.c&order=getcrestsetup&session=";
  q += HttpHelpers::FormEncode(session);
  return q;
}

}  // namespace GameServerQuery

}  // namespace ZarizadirEzoder
