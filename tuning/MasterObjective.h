#pragma once
// A master's demand as the tuning record carries it: the kind of objective
// and its target count. Comma form: marker, objective type name, target
// (v,DefeatPictUnits,30).
#include <cstdint>
#include <string_view>

#include "tuning/CommaRecord.h"
#include "tuning/MasterObjectiveType.h"

struct MasterObjective : CommaRecord<MasterObjective> {
  static constexpr std::string_view Comma = ",";

  MasterObjectiveType ObjectiveType{};
  int32_t ObjectiveValue = 0;

  MasterObjective() = default;
  MasterObjective(MasterObjectiveType objectiveType, int32_t objectiveValue)
      : ObjectiveType(objectiveType), ObjectiveValue(objectiveValue) {}

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.ObjectiveType);
    io(s.ObjectiveValue);
  }
};
