/*
 * Escapes text in two styles, repairs malformed UTF-8 and builds the query strings of the
 * game-server channel. UrlEncode works on code points and writes UTF-16 units, whereas FormEncode
 * works on single bytes and is the one the queries use. UrlEncode and DecodeUtf8 share
 * next_code_point, so both treat malformed input alike.
 */
#include "net/HttpHelpers.h"

#include <cstdint>

#include "base/Utf8.h"

namespace ZarizadirEzoder {

namespace {

bool is_alnum(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Decodes one UTF-8 sequence at s[i]; returns the code point (U+FFFD for an
// invalid sequence) and advances i.
uint32_t next_code_point(std::string_view s, size_t& i) {
  const Utf8::CodePoint read = Utf8::Decode(s, i);
  i += read.Length;
  return read.Value;
}

// Collects digits from the lowest up and writes them in reverse: 0xA becomes "%0A", 0x20AC becomes
// "%20AC". The do loop gives zero a digit too.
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
      // A set high bit marks a non-ASCII byte. Leaving i at the block's start lets the narrower
      // loops below find that byte.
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
    const Utf8::CodePoint read = Utf8::Decode(s, i);
    if (!read.WellFormed) return false;
    i += read.Length;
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
      // Split into a surrogate pair: U+1F600 gives v = 0xF600, hence "%D83D%DE00".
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
  // A byte grows to three characters at most, so the string does not reallocate while it is
  // filled.
  out.reserve(data.size() * 3);
  for (char ch : data) {
    // Unsigned, because a negative char would make the shifted table index negative.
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
  // The slack is for replacements: U+FFFD takes three bytes and may stand for a single bad one.
  out.reserve(bytes.size() + 16);
  size_t i = 0;
  while (i < bytes.size()) Utf8::Append(out, next_code_point(bytes, i));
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
  // Escaping keeps the layer's line feed inside the parameter: "Msg 3" LF "hi" becomes
  // "Msg+3%0ahi".
  q += HttpHelpers::FormEncode(packet);
  return q;
}

std::string Ping(std::string_view session) {
  std::string q = "/?send.c&compression=1&session=";
  q += HttpHelpers::FormEncode(session);
  q += "&order=ping";
  return q;
}

// Unlike the other two queries, this one has no compression parameter.
std::string Crest(std::string_view session) {
  std::string q = "/?send.c&order=getcrestsetup&session=";
  q += HttpHelpers::FormEncode(session);
  return q;
}

}  // namespace GameServerQuery

}  // namespace ZarizadirEzoder
