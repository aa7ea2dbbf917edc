#pragma once
// A small read-write pair for the few places that carry two loosely related
// values together (a score and its object, two positions).
#include <utility>

template <class T1, class T2>
class Pair {
 public:
  Pair() = default;
  Pair(T1 first, T2 second) : First(std::move(first)), Second(std::move(second)) {}

  T1 First{};
  T2 Second{};
};
