/*
 * Builds four int32_t enumerations from value lists in which each entry carries its own number, so
 * reordering a list leaves the values unchanged. Where there is a Count entry, it is one past the
 * last attribute.
 */
#pragma once
// The enumerations of the player's portrait, crest and name.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// None is 2 here, so a zero-initialised GenderType reads as Male.
#define AVATAR_GENDER_TYPE_VALUES(V, A) A(Male, 0) A(Female, 1) A(None, 2)
ENGINE_ENUM(GenderType, int32_t, AVATAR_GENDER_TYPE_VALUES)

#define AVATAR_CREST_ATTRIBUTE_TYPE_VALUES(V, A) \
  A(Background, 0) A(PrimaryColour, 1) A(SecondaryColour, 2) A(Emblem, 3) A(EmblemColour, 4) A(Layout, 5) A(Count, 6)
ENGINE_ENUM(CrestAttributeType, int32_t, AVATAR_CREST_ATTRIBUTE_TYPE_VALUES)

#define AVATAR_PORTRAIT_ATTRIBUTE_TYPE_VALUES(V, A)                                                         \
  A(Gender, 0) A(Background, 1) A(Clothes, 2) A(Face, 3) A(FacialHair, 4) A(HairStyle, 5) A(Helmet, 6) \
  A(HairColour, 7) A(Count, 8)
ENGINE_ENUM(PortraitAttributeType, int32_t, AVATAR_PORTRAIT_ATTRIBUTE_TYPE_VALUES)

#define AVATAR_NAME_STATE_VALUES(V, A) A(Unknown, 0) A(Invalid, 1) A(Valid, 2) A(Blacklisted, 3)
ENGINE_ENUM(NameState, int32_t, AVATAR_NAME_STATE_VALUES)

}  // namespace VorudizovEdade
