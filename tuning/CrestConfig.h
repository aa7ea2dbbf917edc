#pragma once
// A crest as the tuning record carries it: the crest's attribute indices
// (background at position 0, emblem at position 3, negative for no emblem).
// Its comma form is the marker and the attribute array.
#include <cstdint>

#include "tuning/CommaRecord.h"

struct CrestConfig : CommaRecord<CrestConfig> {
  CommaArray<int32_t> AttributeValues;

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.AttributeValues);
  }
};
