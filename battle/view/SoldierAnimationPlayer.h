#pragma once
// The soldier's two-layer clip player: layer 0 for the whole body, layer 1
// for the upper body. Each layer has one current clip; clips that were
// current fade out over the cross-fade time; a second clip can be blended
// into the current clip of a layer with a variable weight (the sprint in
// the charge run). A one-shot clip reports its end through OnFadeout one
// cross-fade before it would finish, and leaves its layer without a current
// clip.
#include <array>
#include <functional>
#include <vector>

#include "battle/sim/BattleAnimSetup.h"
#include "battle/view/SoldierAnimState.h"

namespace ZarizadirEzoder {

class SoldierAnimationPlayer {
 public:
  using Category = VozazaradAderaz::BattleAnimCategoryType;
  static constexpr int LayerCount = 2;

  explicit SoldierAnimationPlayer(float crossfadeTime) : m_crossfadeTime(crossfadeTime) {}

  // Makes the state the current one of its layer. A looping state that is
  // already current keeps running and only takes the category and speed.
  // Otherwise the current state fades out and the new one starts at
  // startTime, or at the old one's normalised time when syncTime is set; it
  // fades in from its present weight (0 unless it was fading out), or at
  // full weight at once when cross-fading is off for the layer.
  SoldierAnimState& Play(SoldierAnimState& state, Category category, float startTime, float speed, bool syncTime);
  // One step: fades, blend weights and the end of one-shot clips.
  void Update(float deltaTime);
  // The blend state of the layer (if any) fades out; `state` (or none) becomes
  // the new one, from time 0 at speed 1 and weight 0.
  void Blend(SoldierAnimState* state, int layer);
  void SetBlendWeight(int layer, float weight) { m_blendWeights[Index(layer)] = weight; }
  float BlendWeight(int layer) const { return m_blendWeights[Index(layer)]; }
  SoldierAnimState* BlendState(int layer) const { return m_blend[Index(layer)]; }
  // The current state fades out and the layer has none.
  void FadeoutLayer(int layer);
  // The speed of the current and the blend state of the layer.
  void SetSpeed(int layer, float speed);
  // The next clip of each layer starts at full weight.
  void DisableCrossfadeNext() { m_crossfadeNext = {false, false}; }
  // Both layers lose their current states (the fading ones stay listed).
  void ForgetCurrent();

  SoldierAnimState* Current(int layer) const { return m_current[Index(layer)]; }
  Category CurrentCategory(int layer) const { return m_categories[Index(layer)]; }
  const std::vector<SoldierAnimState*>& Fading(int layer) const { return m_fading[Index(layer)]; }
  float CrossfadeTime() const { return m_crossfadeTime; }

  std::function<void(Category)> OnFadeout;

 private:
  static std::size_t Index(int layer) { return layer <= 0 ? 0 : 1; }
  static bool Remove(std::vector<SoldierAnimState*>& list, const SoldierAnimState* state);

  float m_crossfadeTime;
  std::array<SoldierAnimState*, LayerCount> m_current{};
  std::array<Category, LayerCount> m_categories{Category::None, Category::None};
  std::array<std::vector<SoldierAnimState*>, LayerCount> m_fading;
  std::array<SoldierAnimState*, LayerCount> m_blend{};
  std::array<float, LayerCount> m_blendWeights{};
  std::array<bool, LayerCount> m_crossfadeNext{true, true};
};

}  // namespace ZarizadirEzoder
