#pragma once
// A player's portrait: one option per portrait attribute, indexed by
// PortraitAttributeType (gender first: 0 male, 1 female); -1 picks none (no
// facial hair, no helmet). Same comma form as the crest.
#include <cstdint>
#include <string_view>

#include "tuning/AvatarTypes.h"
#include "tuning/CommaRecord.h"

struct PortraitConfig : CommaRecord<PortraitConfig> {
  static constexpr std::string_view Comma = ",";
  static constexpr std::string_view DefaultSerializedPortraitMale = "v,8,0,1,15,0,-1,10,-1,2";
  static constexpr std::string_view DefaultSerializedPortraitFemale = "v,8,1,1,14,4,-1,3,-1,2";

  CommaArray<int32_t> AttributeValues;

  static PortraitConfig CreateDefaultSetup(bool male) {
    return *Deserialize(male ? DefaultSerializedPortraitMale : DefaultSerializedPortraitFemale);
  }

  // The first attribute value. The caller makes sure there is one.
  int32_t Gender() const {
    return (*AttributeValues)[static_cast<std::size_t>(VorudizovEdade::PortraitAttributeType::Gender)];
  }

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.AttributeValues);
  }
};
