#pragma once
// One mechanism for every enumeration that travels as text: value -> name and
// name -> value, generated from a single list per enumeration so the two can
// never drift apart.
//
// Declare an enumeration with a list macro taking two macro parameters, V for
// a value that follows the previous one and A for an explicit value or alias:
//
//   #define SEASON_TYPE_VALUES(V, A) V(Summer) V(Autumn) V(Winter) V(Spring) V(Count) A(None, Count)
//   ENGINE_ENUM(SeasonType, int, SEASON_TYPE_VALUES)
//
// in the namespace where the enumeration lives. Then
//   engine::EnumNames<SeasonType>::name(SeasonType::Winter)        -> "Winter"
//   engine::EnumNames<SeasonType>::parse("Winter")                 -> SeasonType::Winter
//   engine::EnumNames<SeasonType>::parse("2")                      -> SeasonType::Winter
//   engine::EnumNames<SeasonType>::parse("winter", {.ignore_case = true})
// Where several names share a value (aliases), name() gives the first one
// declared, so put the name the text forms write first.

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

struct EnumParseOptions {
  bool ignore_case = false;     // ASCII case folding, for the few readers that ask for it
  bool accept_numbers = true;   // a decimal number reads as the value with that number
  bool allow_undefined = false; // with accept_numbers: accept numbers no name carries
};

template <class E>
struct EnumEntry {
  std::string_view name;
  E value;
};

namespace detail {
std::string ascii_lower(std::string_view s);
}

template <class E>
class EnumTable {
 public:
  using Underlying = std::underlying_type_t<E>;

  EnumTable(std::initializer_list<EnumEntry<E>> entries, std::string_view type_name)
      : entries_(entries), type_name_(type_name) {
    for (const auto& e : entries_) {
      auto v = static_cast<int64_t>(static_cast<Underlying>(e.value));
      by_value_.try_emplace(v, e.name);
      by_name_.try_emplace(std::string(e.name), e.value);
      by_lower_name_.try_emplace(detail::ascii_lower(e.name), e.value);
    }
    // Most enumerations number their values densely from a small base: the
    // value lookups then index an array instead of hashing.
    if (!by_value_.empty()) {
      int64_t lowest = std::numeric_limits<int64_t>::max(), highest = std::numeric_limits<int64_t>::min();
      for (const auto& [v, name] : by_value_) {
        lowest = v < lowest ? v : lowest;
        highest = v > highest ? v : highest;
      }
      if (static_cast<uint64_t>(highest) - static_cast<uint64_t>(lowest) < kMaxDenseRange) {
        dense_base_ = lowest;
        dense_.resize(static_cast<size_t>(highest - lowest + 1));
        for (const auto& [v, name] : by_value_) dense_[dense_index(v)] = {name, true};
      }
    }
  }

  std::span<const EnumEntry<E>> entries() const { return entries_; }
  std::string_view type_name() const { return type_name_; }

  std::string_view name(E value) const {
    const auto v = static_cast<int64_t>(static_cast<Underlying>(value));
    if (!dense_.empty()) return in_dense(v) ? dense_[dense_index(v)].name : std::string_view();
    auto it = by_value_.find(v);
    return it == by_value_.end() ? std::string_view() : it->second;
  }

  bool is_defined(E value) const { return has_value(static_cast<int64_t>(static_cast<Underlying>(value))); }

  std::optional<E> parse(std::string_view text, EnumParseOptions opts) const {
    if (text.empty()) return std::nullopt;
    if (opts.accept_numbers && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
      int64_t n = 0;
      auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
      if (n < static_cast<int64_t>(std::numeric_limits<Underlying>::min()) ||
          n > static_cast<int64_t>(std::numeric_limits<Underlying>::max()))
        return std::nullopt;
      if (!opts.allow_undefined && !has_value(n)) return std::nullopt;
      return static_cast<E>(static_cast<Underlying>(n));
    }
    if (opts.ignore_case) {
      auto it = by_lower_name_.find(detail::ascii_lower(text));
      if (it == by_lower_name_.end()) return std::nullopt;
      return it->second;
    }
    auto it = by_name_.find(text);
    if (it == by_name_.end()) return std::nullopt;
    return it->second;
  }

 private:
  static constexpr uint64_t kMaxDenseRange = 4096;
  struct DenseEntry {
    std::string_view name;
    bool defined = false;
  };
  // Names are looked up by view, without making a string of the text.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using NameMap = std::unordered_map<std::string, E, NameHash, std::equal_to<>>;

  size_t dense_index(int64_t v) const {
    return static_cast<size_t>(static_cast<uint64_t>(v) - static_cast<uint64_t>(dense_base_));
  }
  bool in_dense(int64_t v) const { return dense_index(v) < dense_.size(); }
  bool has_value(int64_t v) const {
    if (!dense_.empty()) return in_dense(v) && dense_[dense_index(v)].defined;
    return by_value_.count(v) != 0;
  }

  std::vector<EnumEntry<E>> entries_;
  std::string_view type_name_;
  std::unordered_map<int64_t, std::string_view> by_value_;
  int64_t dense_base_ = 0;
  std::vector<DenseEntry> dense_;
  NameMap by_name_;
  NameMap by_lower_name_;
};

// Found by argument-dependent lookup on the function that ENGINE_ENUM defines
// beside the enumeration.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { engine_enum_table(static_cast<E*>(nullptr)); };

template <NamedEnum E>
struct EnumNames {
  static const EnumTable<E>& table() { return engine_enum_table(static_cast<E*>(nullptr)); }
  static std::string_view name(E value) { return table().name(value); }
  // The name, or the number when no name carries the value.
  static std::string to_string(E value) {
    auto n = table().name(value);
    if (!n.empty()) return std::string(n);
    return std::to_string(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
  }
  static std::optional<E> parse(std::string_view text, EnumParseOptions opts = {}) {
    return table().parse(text, opts);
  }
  static bool is_defined(E value) { return table().is_defined(value); }
  static std::span<const EnumEntry<E>> entries() { return table().entries(); }
  static std::string_view type_name() { return table().type_name(); }
};

}  // namespace engine

#define ENGINE_ENUM_V_(n) n,
#define ENGINE_ENUM_A_(n, v) n = v,
#define ENGINE_ENUM_EV_(n) ::engine::EnumEntry<EnumType_>{#n, EnumType_::n},
#define ENGINE_ENUM_EA_(n, v) ::engine::EnumEntry<EnumType_>{#n, EnumType_::n},

#define ENGINE_ENUM(Name, Underlying, LIST)                                               \
  enum class Name : Underlying { LIST(ENGINE_ENUM_V_, ENGINE_ENUM_A_) };                  \
  [[maybe_unused]] inline const ::engine::EnumTable<Name>& engine_enum_table(Name*) {     \
    using EnumType_ = Name;                                                               \
    static const ::engine::EnumTable<Name> table({LIST(ENGINE_ENUM_EV_, ENGINE_ENUM_EA_)}, \
                                                 #Name);                                  \
    return table;                                                                         \
  }
