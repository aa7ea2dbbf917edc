#pragma once
// A player's crest: one option per crest attribute (background, colours,
// emblem, layout), indexed by CrestAttributeType; -1 picks no emblem. The
// array may be missing (a crest not yet chosen). Its comma form is the marker,
// the value count (-1 for no array) and the values; the reader takes any
// count, so older or newer layouts still read.
#include <cstdint>
#include <string_view>

#include "tuning/AvatarTypes.h"
#include "tuning/CommaRecord.h"

struct CrestConfig : CommaRecord<CrestConfig> {
  static constexpr std::string_view Comma = ",";
  static constexpr std::string_view DefaultSerializedCrest = "v,6,6,13,1,12,5,3";
  static constexpr std::string_view BlackSerializedCrest = "v,6,0,3,5,-1,5,3";

  CommaArray<int32_t> AttributeValues;

  // The login's default crest, also worn by generated heroes and outpost
  // entries.
  static CrestConfig CreateDefaultSetup() { return *Deserialize(DefaultSerializedCrest); }
  // The dark crest drawn for an empty friend slot or a missing winner.
  static CrestConfig CreateBlackSetup() { return *Deserialize(BlackSerializedCrest); }

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.AttributeValues);
  }
};
