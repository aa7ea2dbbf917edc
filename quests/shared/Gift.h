#pragma once
// A present from the server's GiftReceived message (crest emblems, resources,
// prizes), or one the interface builds for a gold reward it celebrates (then
// GifterName names the celebration). Comma form: marker, encoded gifter
// name, gifter value, element count (-1 for none), then each element as
// marker, type name and amount.
#include <cstdint>
#include <memory>
#include <string_view>

#include "quests/shared/GiftElementType.h"
#include "tuning/CommaRecord.h"

struct Gift : CommaRecord<Gift> {
  static constexpr std::string_view Comma = ",";

  struct GiftElement : CommaRecord<GiftElement> {
    GiftElementType Type{};
    int32_t Value = 0;

    GiftElement() = default;
    GiftElement(GiftElementType type, int32_t value) : Type(type), Value(value) {}

    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Type);
      io(s.Value);
    }
  };

  CommaString GifterName;
  int32_t GifterValue = 0;
  // Elements may be null.
  CommaArray<std::unique_ptr<GiftElement>> Elements;

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.GifterName);
    io(s.GifterValue);
    io(s.Elements);
  }
};
