/*
 * Moves clip states between each layer's current slot, blend slot and the fading lists, and shifts
 * their weights step by step in Update. Play, Blend and FadeoutLayer put a replaced state on a
 * fading list, where Update lowers its weight and disables it at 0. The states are borrowed
 * pointers and must stay alive while they are held here.
 */
#include "battle/view/SoldierAnimationPlayer.h"

#include <algorithm>

namespace ZarizadirEzoder {

bool SoldierAnimationPlayer::Remove(std::vector<SoldierAnimState*>& list, const SoldierAnimState* state) {
  auto it = std::find(list.begin(), list.end(), state);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

SoldierAnimState& SoldierAnimationPlayer::Play(SoldierAnimState& state, Category category, float startTime,
                                                float speed, bool syncTime) {
  const std::size_t l = Index(state.Layer());
  float syncedTime = startTime;
  if (SoldierAnimState* current = m_current[l]) {
    if (current == &state && state.Loops()) {
      m_categories[l] = category;
      state.SetSpeed(speed);
      return state;
    }
    syncedTime = current->NormalizedTime();
    // A one-shot played again is listed here and taken out again below, so it restarts at its
    // present weight.
    m_fading[l].push_back(current);
  }
  // A state that was fading out goes on from its present weight.
  if (!Remove(m_fading[l], &state)) state.SetWeight(0);
  if (!m_crossfadeNext[l]) {
    state.SetWeight(1);
    for (SoldierAnimState* f : m_fading[l]) f->SetWeight(0);
    m_crossfadeNext[l] = true;
  }
  state.SetSpeed(speed);
  state.SetNormalizedTime(syncTime ? syncedTime : startTime);
  state.SetEnabled(true);
  m_current[l] = &state;
  m_categories[l] = category;
  return state;
}

void SoldierAnimationPlayer::Update(float deltaTime) {
  // A cross-fade of 0.2 and a step of 0.05 give 0.25, four steps for a full fade; without a
  // cross-fade time one step does it.
  const float fade = m_crossfadeTime > 0 ? deltaTime / m_crossfadeTime : 1.0f;
  for (std::size_t l = 0; l < LayerCount; ++l) {
    auto& fading = m_fading[l];
    for (auto it = fading.begin(); it != fading.end();) {
      const float w = (*it)->Weight() - fade;
      if (w <= 0) {
        (*it)->SetWeight(0);
        (*it)->SetEnabled(false);
        it = fading.erase(it);
      } else {
        (*it)->SetWeight(w);
        ++it;
      }
    }
    SoldierAnimState* s = m_current[l];
    if (!s) continue;
    float w = s->Weight();
    SoldierAnimState* b = m_blend[l];
    if (b) {
      b->SetSpeed(s->Speed());
      b->SetNormalizedTime(s->NormalizedTime());
      w += b->Weight();
    }
    // With a blend state w is the sum of both weights: 0.45 + 0.15 = 0.6 rises by a fade of 0.25
    // to 0.85, and a blend weight of 0.4 splits that into 0.34 and 0.51.
    if (w < 1) w = std::min(1.0f, w + fade);
    if (b) {
      b->SetWeight(w * m_blendWeights[l]);
      w *= 1 - m_blendWeights[l];
    }
    s->SetWeight(w);
    // At length 1, cross-fade 0.2 and speed 2 the clip ends at time 0.6, with 0.2 seconds left to
    // play.
    if (!s->Loops() && s->Length() <= s->Time() + m_crossfadeTime * s->Speed()) {
      fading.push_back(s);
      const Category category = m_categories[l];
      m_current[l] = nullptr;
      m_categories[l] = Category::None;
      // Called with the layer already empty, so the handler can Play the next clip.
      if (OnFadeout) OnFadeout(category);
    }
  }
}

void SoldierAnimationPlayer::Blend(SoldierAnimState* state, int layer) {
  const std::size_t l = Index(layer);
  if (m_blend[l]) {
    // Replaced blend states go to list 0 whatever their layer, hence the two removals below.
    m_fading[0].push_back(m_blend[l]);
    m_blend[l] = nullptr;
  }
  if (!state) return;
  Remove(m_fading[0], state);
  Remove(m_fading[l], state);
  state->SetSpeed(1);
  state->SetTime(0);
  state->SetWeight(0);
  state->SetBlendMode(engine::AnimationBlendMode::blend);
  state->SetEnabled(true);
  m_blend[l] = state;
}

void SoldierAnimationPlayer::FadeoutLayer(int layer) {
  const std::size_t l = Index(layer);
  if (m_current[l]) m_fading[l].push_back(m_current[l]);
  m_current[l] = nullptr;
  m_categories[l] = Category::None;
}

void SoldierAnimationPlayer::SetSpeed(int layer, float speed) {
  const std::size_t l = Index(layer);
  if (m_current[l]) m_current[l]->SetSpeed(speed);
  if (m_blend[l]) m_blend[l]->SetSpeed(speed);
}

void SoldierAnimationPlayer::ForgetCurrent() {
  for (std::size_t l = 0; l < LayerCount; ++l) {
    m_current[l] = nullptr;
    m_categories[l] = Category::None;
  }
}

}  // namespace ZarizadirEzoder
