#pragma once
// Container, list and set helpers. An empty container answers the element
// type's default (null, 0, false) instead of failing.
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "base/CompositeFormat.h"

namespace container_detail {

template <class M>
concept Dictionary = requires {
  typename M::key_type;
  typename M::mapped_type;
};

// A uniform draw in 0 .. n - 1 from either source the helpers accept: the
// battle's random sequence (anything with Next (maxExclusive)) or a standard
// uniform random bit generator.
template <class Source>
int DrawBelow(Source& source, int n) {
  int k;
  if constexpr (requires { { source.Next(n) } -> std::convertible_to<int>; }) {
    k = static_cast<int>(source.Next(n));
  } else {
    std::uniform_int_distribution<int> distribution(0, n - 1);
    k = distribution(source);
  }
  if (k < 0 || k >= n) throw std::out_of_range("random draw outside 0 .. count - 1");
  return k;
}

template <class T>
std::string ElementText(const T& element) {
  if constexpr (std::is_pointer_v<T> && !std::is_convertible_v<T, std::string_view>) {
    return element ? ToText(*element) : std::string();
  } else {
    return ToText(element);
  }
}

template <class R>
std::string JoinElements(const R& range, std::string_view separator) {
  std::string out;
  bool first = true;
  for (const auto& element : range) {
    if (!first) out += separator;
    first = false;
    out += ElementText(element);
  }
  return out;
}

}  // namespace container_detail

class ContainerExtensions {
 public:
  template <class R>
    requires(!container_detail::Dictionary<R>)
  static auto First(const R& sequence) {
    using T = std::remove_cvref_t<decltype(*std::begin(sequence))>;
    auto it = std::begin(sequence);
    return it == std::end(sequence) ? T{} : *it;
  }

  // Walks the whole sequence, as sequences without a back need.
  template <class R>
    requires(!container_detail::Dictionary<R>)
  static auto Last(const R& sequence) {
    using T = std::remove_cvref_t<decltype(*std::begin(sequence))>;
    T last{};
    for (const auto& element : sequence) last = element;
    return last;
  }

  // The value of the first pair in the dictionary's enumeration order.
  template <container_detail::Dictionary M>
  static typename M::mapped_type First(const M& dictionary) {
    auto it = dictionary.begin();
    return it == dictionary.end() ? typename M::mapped_type{} : it->second;
  }

  template <container_detail::Dictionary M>
  static typename M::mapped_type Last(const M& dictionary) {
    typename M::mapped_type last{};
    for (const auto& pair : dictionary) last = pair.second;
    return last;
  }

  template <container_detail::Dictionary M>
  static typename M::key_type LastKey(const M& dictionary) {
    typename M::key_type last{};
    for (const auto& pair : dictionary) last = pair.first;
    return last;
  }
};

class ListExtensions {
 public:
  // The element m for which no later element x has comparison (x, m) < 0:
  // the first of equal minima. The default for an empty list.
  template <class List, class Comparison>
  static typename List::value_type Minimum(const List& list, Comparison comparison) {
    if (list.empty()) return typename List::value_type{};
    size_t best = 0;
    for (size_t i = 1; i < list.size(); ++i)
      if (comparison(list[i], list[best]) < 0) best = i;
    return list[best];
  }

  // The entry at a drawn index; the default for an empty list, which draws
  // nothing.
  template <class List, class Source>
  static typename List::value_type RandomEntry(const List& list, Source& source) {
    if (list.empty()) return typename List::value_type{};
    return list[static_cast<size_t>(container_detail::DrawBelow(source, static_cast<int>(list.size())))];
  }

  // Fisher-Yates from the end: while n > 1, swap the element at a draw below
  // n with the one at n - 1 and shorten n. With the battle's sequence the
  // result depends only on the sequence's position.
  template <class List, class Source>
  static void Shuffle(List& list, Source& source) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = container_detail::DrawBelow(source, n);
      using std::swap;
      swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
      --n;
    }
  }

  template <class List>
  static std::string ElementsToString(const List& list, std::string_view separator) {
    return container_detail::JoinElements(list, separator);
  }
};

class HashSetExtensions {
 public:
  // In the set's own enumeration order.
  template <class Set>
  static std::string ElementsToString(const Set& set, std::string_view separator) {
    return container_detail::JoinElements(set, separator);
  }
};
