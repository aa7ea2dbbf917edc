#pragma once
// Composite formatting of the interface texts: "{0} of {1}" with the
// arguments by position, an optional alignment ("{0,5}", "{0,-5}") and an
// optional format ("{0:F2}" fixed decimals, "{0:D3}" zero-padded integer,
// "{0:X2}" upper-case hexadecimal). "{{" and "}}" are literal braces.
// Formatting never throws: a placeholder whose argument is missing, or that
// is malformed, stays in the text as it is, and a format that does not apply
// to an argument's kind gives the argument's plain text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/enum_names.h"

class FormatArg {
 public:
  FormatArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
  FormatArg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
  FormatArg(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
  FormatArg(bool value) : m_kind(Kind::Text), m_text(value ? "True" : "False") {}
  FormatArg(char value) : m_kind(Kind::Text), m_text(1, value) {}
  FormatArg(float value) : m_kind(Kind::Float), m_double(value) {}
  FormatArg(double value) : m_kind(Kind::Double), m_double(value) {}

  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  FormatArg(T value) : m_bits(static_cast<int>(sizeof(T) * 8)) {
    if constexpr (std::is_signed_v<T>) {
      m_kind = Kind::Signed;
      m_signed = value;
    } else {
      m_kind = Kind::Unsigned;
      m_unsigned = value;
    }
  }

  // An enumeration reads as its value name (its number when it has none).
  template <class E>
    requires std::is_enum_v<E>
  FormatArg(E value) : FormatArg(EnumText(value)) {}

  // The argument's text under a format ("" for the plain text).
  std::string Text(std::string_view format = {}) const;

 private:
  enum class Kind { Text, Signed, Unsigned, Float, Double };

  template <class E>
  static std::string EnumText(E value) {
    if constexpr (engine::NamedEnum<E>) {
      return engine::EnumNames<E>::to_string(value);
    } else {
      return std::to_string(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
    }
  }

  Kind m_kind;
  std::string m_text;
  int64_t m_signed = 0;
  uint64_t m_unsigned = 0;
  double m_double = 0;
  int m_bits = 64;
};

// Formats with an argument list built at run time.
std::string StringFormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string StringFormat(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return StringFormatArgs(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return StringFormatArgs(format, list);
  }
}

// The plain text of a value, as the formatting gives it.
template <class T>
std::string ToText(const T& value) {
  return FormatArg(value).Text();
}
