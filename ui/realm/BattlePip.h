#pragma once
// The scene components on the pips of the battle-launch maps: which pip
// list a missions-map pip belongs to (and which difficulty it shows now),
// and the position of a quest-map pip in its quest.
#include <cstdint>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "tuning/MissionType.h"

#define BATTLE_PIP_TYPE_VALUES(V, A) A(InLand, 0) A(Beach, 1)
ENGINE_ENUM(BattlePipType, int32_t, BATTLE_PIP_TYPE_VALUES)

namespace ZarizadirEzoder {

class BattlePip : public engine::Behaviour {
 public:
  using Type = BattlePipType;
  Type PipType = Type::InLand;
  // Written by the missions panel when it gives the pip to a difficulty.
  ::MissionType MissionType = ::MissionType::None;

  template <class V>
  void visit(V& v) {
    v("PipType", PipType);
    v("MissionType", MissionType);
  }
};

class BattleIndex : public engine::Behaviour {
 public:
  int32_t Index = 0;

  template <class V>
  void visit(V& v) {
    v("Index", Index);
  }
};

}  // namespace ZarizadirEzoder
