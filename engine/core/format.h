#pragma once
// Minimal "{}" formatting for engine messages (g++ 12 has no <format>).
// Each "{}" takes the next argument; extra "{}" stay as they are, extra
// arguments are dropped. Numbers go through std::to_chars (never the locale).
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {
template <class T>
void append_value(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_same_v<T, char>) {
    out += v;
  } else if constexpr (std::is_arithmetic_v<T>) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
  } else if constexpr (std::is_enum_v<T>) {
    append_value(out, static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_pointer_v<T> && !std::is_convertible_v<T, std::string_view>) {
    out += v ? "<ptr>" : "<null>";
  } else {
    out += std::string_view(v);
  }
}

inline void format_rest(std::string& out, std::string_view fmt) { out += fmt; }

template <class T, class... Rest>
void format_rest(std::string& out, std::string_view fmt, const T& first, const Rest&... rest) {
  auto pos = fmt.find("{}");
  if (pos == std::string_view::npos) {
    out += fmt;
    return;
  }
  out += fmt.substr(0, pos);
  append_value(out, first);
  format_rest(out, fmt.substr(pos + 2), rest...);
}
}  // namespace detail

template <class... Args>
std::string format(std::string_view fmt, const Args&... args) {
  std::string out;
  out.reserve(fmt.size() + 16 * sizeof...(Args));
  detail::format_rest(out, fmt, args...);
  return out;
}

}  // namespace engine
