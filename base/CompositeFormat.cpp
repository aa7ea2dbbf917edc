/*
 * Expands placeholders in one left-to-right pass: StringFormatArgs copies literal text, cuts each
 * item into index, alignment and format, and asks the chosen FormatArg for its text. Text picks a
 * conversion from the argument's kind and the parsed format letter, and Digits, Fixed and Shortest
 * produce the characters. Bad input is answered by a fallback text rather than an error, so a new
 * branch should keep that. Inserted text is not scanned again, so braces inside an argument stay
 * literal.
 */
#include "base/CompositeFormat.h"

#include <charconv>
#include <cmath>

namespace {

// Format precisions above this are clamped; no interface text needs more.
constexpr int kMaxPrecision = 60;

std::string Digits(uint64_t value, int minimumDigits, bool hex) {
  // 20 decimal digits hold the largest 64-bit value; zero padding happens in the string, so a
  // large minimum cannot overrun the buffer.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value, hex ? 16 : 10);
  std::string digits(buf, res.ptr);
  if (hex)
    for (char& c : digits)
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  if (static_cast<int>(digits.size()) < minimumDigits)
    digits.insert(0, static_cast<size_t>(minimumDigits) - digits.size(), '0');
  return digits;
}

std::string Fixed(double value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The largest double has 309 integer digits; with sign, point and 60 decimals that is 371
  // characters, so raising kMaxPrecision much needs a larger buffer.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
  if (res.ec != std::errc()) return "NaN";
  std::string text(buf, res.ptr);
  // A negative value that rounds to zero prints without its sign.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

template <class F>
std::string Shortest(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

// Splits "F2" into the letter (upper-cased) and the precision (-1 if none).
bool ParseStandardFormat(std::string_view format, char& letter, int& precision) {
  if (format.empty()) return false;
  letter = format[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  precision = -1;
  if (format.size() > 1) {
    int p = 0;
    auto [ptr, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), p);
    // The digits must reach the end of the format: "F2" passes, while "F2x" or "0.00" returns
    // false and the caller falls back to plain text.
    if (ec != std::errc() || ptr != format.data() + format.size() || p < 0) return false;
    precision = p > kMaxPrecision ? kMaxPrecision : p;
  }
  return true;
}

}  // namespace

std::string FormatArg::Text(std::string_view format) const {
  char letter = 0;
  int precision = -1;
  bool standard = ParseStandardFormat(format, letter, precision);
  switch (m_kind) {
    case Kind::Text:
      return m_text;
    case Kind::Signed:
    case Kind::Unsigned: {
      bool negative = m_kind == Kind::Signed && m_signed < 0;
      // Negating in unsigned arithmetic keeps the lowest int64_t valid, whose positive counterpart
      // does not fit in int64_t.
      uint64_t magnitude = m_kind == Kind::Unsigned ? m_unsigned
                           : negative ? uint64_t{0} - static_cast<uint64_t>(m_signed)
                                      : static_cast<uint64_t>(m_signed);
      if (standard && letter == 'X') {
        // Hexadecimal shows the bits of the value's own width.
        uint64_t bits = m_kind == Kind::Unsigned ? m_unsigned : static_cast<uint64_t>(m_signed);
        // An 8-bit -1 widens to 64 one bits and is cut back to FF. Width 64 skips the mask because
        // shifting by 64 is undefined.
        if (m_bits < 64) bits &= (uint64_t{1} << m_bits) - 1;
        return Digits(bits, precision, true);
      }
      if (standard && letter == 'F') {
        double v = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
        return Fixed(v, precision < 0 ? 2 : precision);
      }
      // The sign is added after padding, so -5 under "D3" gives "-005".
      std::string text = Digits(magnitude, standard && letter == 'D' ? precision : 0, false);
      return negative ? "-" + text : text;
    }
    case Kind::Float:
    case Kind::Double:
      if (standard && letter == 'F') return Fixed(m_double, precision < 0 ? 2 : precision);
      // Narrowing back to float makes 0.1f print as "0.1", not with the extra digits of its double
      // value.
      if (m_kind == Kind::Float) return Shortest(static_cast<float>(m_double));
      return Shortest(m_double);
  }
  return m_text;
}

std::string StringFormatArgs(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '}') {
      out += '}';
      i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    std::string_view item = format.substr(i + 1, close - i - 1);
    std::string_view formatText;
    // The colon is split off before the comma, so a comma inside the format part is not taken for
    // an alignment.
    if (auto colon = item.find(':'); colon != std::string_view::npos) {
      formatText = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    std::string_view alignText;
    if (auto comma = item.find(','); comma != std::string_view::npos) {
      alignText = item.substr(comma + 1);
      item = item.substr(0, comma);
    }
    size_t index = 0;
    auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
    int align = 0;
    bool alignOk = true;
    if (!alignText.empty()) {
      while (!alignText.empty() && alignText.front() == ' ') alignText.remove_prefix(1);
      auto r = std::from_chars(alignText.data(), alignText.data() + alignText.size(), align);
      alignOk = r.ec == std::errc() && r.ptr == alignText.data() + alignText.size() && align > -1000 &&
                align < 1000;
    }
    // Parsing must consume the whole index, so "{0x}" and "{ 0}" are copied through unchanged, as
    // is an index past the arguments.
    if (item.empty() || ec != std::errc() || ptr != item.data() + item.size() || index >= args.size() ||
        !alignOk) {
      out.append(format.substr(i, close - i + 1));
      i = close + 1;
      continue;
    }
    std::string text = args[index].Text(formatText);
    size_t width = static_cast<size_t>(align < 0 ? -align : align);
    // Width is a minimum and never truncates: "42" under "{0,5}" gets three spaces in front, under
    // "{0,-5}" three behind.
    if (text.size() < width) {
      if (align > 0) out.append(width - text.size(), ' ');
      out += text;
      if (align < 0) out.append(width - text.size(), ' ');
    } else {
      out += text;
    }
    i = close + 1;
  }
  return out;
}
