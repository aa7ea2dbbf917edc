#pragma once
// The realm's particle settings (the resources "Realm/ClientParticleSettings
// HQ" and " LQ"): the ambient weather particle timing, the named effects that
// replace marker nodes of building models, and the cursing effects.
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace ZarizadirEzoder {

#define ZARIZADIR_SHOW_CONDITION_VALUES(V, A) A(None, 0) A(WhenBurning, 1) A(NumGroups, 2)
ENGINE_ENUM(ShowCondition, int32_t, ZARIZADIR_SHOW_CONDITION_VALUES)

// The effects that replace a model's marker child of that name.
struct ParticleEffectInfo {
  ZarizadirEzoder::ShowCondition ShowCondition = ZarizadirEzoder::ShowCondition::None;
  std::string Name;
  std::vector<engine::AssetRef<engine::Prefab>> Moldexs;

  template <class V>
  void visit(V& v) {
    v("ShowCondition", ShowCondition);
    v("Name", Name);
    v("Moldexs", Moldexs);
  }
};

class ClientParticleSetup : public engine::Component {
 public:
  // Seconds between the rolls for the camera's ambient particles.
  float ParticleAmbientTimeMin = 120;
  float ParticleAmbientTimeMax = 240;
  // Percent: a roll from 0 to 100 at or below it plays them.
  float ParticleAmbientRollPercent = 50;
  std::vector<ParticleEffectInfo> ParticleEffectsInfo;
  engine::AssetRef<engine::Prefab> TombParticleEffect;
  engine::AssetRef<engine::Prefab> PlagueParticleEffect;

  template <class V>
  void visit(V& v) {
    v("ParticleAmbientTimeMin", ParticleAmbientTimeMin);
    v("ParticleAmbientTimeMax", ParticleAmbientTimeMax);
    v("ParticleAmbientRollPercent", ParticleAmbientRollPercent);
    v("ParticleEffectsInfo", ParticleEffectsInfo);
    v("TombParticleEffect", TombParticleEffect);
    v("PlagueParticleEffect", PlagueParticleEffect);
  }
};

}  // namespace ZarizadirEzoder
