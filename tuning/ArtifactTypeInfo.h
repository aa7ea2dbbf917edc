#pragma once
// What the client knows about each church relic: its sprite, its name and
// flavour texts and the battle power it grants. Values outside the table
// give no sprite, None texts and no power.
#include <optional>
#include <string>

#include "text/LocalizedStringID.h"
#include "tuning/ArtifactType.h"
#include "tuning/PowerType.h"

class ArtifactTypeInfo {
 public:
  static std::optional<std::string> GetArtifactSpriteName(ArtifactType artifact);
  static LocalizedStringID GetArtifactNameStringID(ArtifactType artifact);
  static LocalizedStringID GetArtifactFlavourStringID(ArtifactType artifact);
  // The first power, by value, whose relic this is (PowerTypeInfo's relic
  // read backwards); None for None.
  static PowerType GetPowerType(ArtifactType artifact);
};
