#include "shell/StringHelpers.h"

#include "base/CompositeFormat.h"

namespace {

bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(unsigned char c) { return IsUpper(c) || IsLower(c); }

}  // namespace

std::string StringHelpers::RemoveSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

std::string StringHelpers::Repeat(std::string_view text, int count) {
  std::string out;
  if (count <= 0) return out;
  out.reserve(text.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

std::string StringHelpers::SplitCamel(std::string_view text) {
  // Byte-wise is exact for UTF-8: every byte of a multi-byte character is a
  // non-letter, so no boundary falls inside one.
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0) {
      auto prev = static_cast<unsigned char>(text[i - 1]);
      auto cur = static_cast<unsigned char>(text[i]);
      bool nextLower = i + 1 < text.size() && IsLower(static_cast<unsigned char>(text[i + 1]));
      bool boundary = (IsUpper(prev) && IsUpper(cur) && nextLower) || (!IsUpper(prev) && IsUpper(cur)) ||
                      (IsLetter(prev) && !IsLetter(cur));
      if (boundary) out += ' ';
    }
    out += text[i];
  }
  return out;
}

std::string StringHelpers::FormatTimePartialUnlocalized(float seconds, TimeHelpers::TimeFormat format) {
  int32_t days = 0, hours = 0, minutes = 0, secs = 0;
  TimeHelpers::GetTimeFractions(seconds, days, hours, minutes, secs);
  auto two = [format](int32_t smaller) {
    return format == TimeHelpers::TimeFormat::Pair || (format == TimeHelpers::TimeFormat::Dynamic && smaller >= 1);
  };
  if (days >= 1) return two(hours) ? StringFormat("{0}d {1}h", days, hours) : StringFormat("{0}d", days);
  if (hours >= 1) return two(minutes) ? StringFormat("{0}h {1}m", hours, minutes) : StringFormat("{0}h", hours);
  if (minutes >= 1) return two(secs) ? StringFormat("{0}m {1}s", minutes, secs) : StringFormat("{0}m", minutes);
  return StringFormat("{0}s", secs);
}
