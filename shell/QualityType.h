#pragma once
// The graphics quality types and the conversions between them and the
// quality index kept in the player's preferences (4 is the best quality, 0
// the lowest, -1 none chosen). A type's name is part of a resource path: the
// quality record of type T is "Settings/Settings " + T's name.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define QUALITY_TYPE_VALUES(V, A) \
  V(Default) V(Android0VeryHigh) V(Android1High) V(Android2Middle) V(Android3Low) V(Android4VeryLow) \
  V(iPad2) V(iPad3) V(iPad4) V(iPad5) V(iPad6) V(iPhone6) V(iPhone6S) V(WebGL) V(FacebookArcade) \
  V(Windows0VeryHigh) V(Windows1High) V(Windows2Middle) V(Windows3Low) V(Windows4VeryLow)
// clang-format on
ENGINE_ENUM(QualityType, int32_t, QUALITY_TYPE_VALUES)

namespace ZarizadirEzoder {

class ClientQuality {
 public:
  // Index 0 to 4 gives Android4VeryLow to Android0VeryHigh; any other index Default.
  static QualityType GetAndroidQuality(int qualityLevelIndex);
  // Index 0 to 4 gives Windows4VeryLow to Windows0VeryHigh; any other index Default.
  static QualityType GetWindowsQuality(int qualityLevelIndex);
  // The preference index of an Android or Windows type; -1 for every other value.
  static int GetQualityIndex(QualityType quality);
  static QualityType DetectIOSQuality() { return QualityType::iPad4; }
};

class QualityTypeInfo {
 public:
  static bool IsWindows(QualityType quality);
  static bool IsIPad(QualityType quality);
  // The named-device types, for which no preference index is stored.
  static bool IsCustomQuality(QualityType quality);
};

}  // namespace ZarizadirEzoder
