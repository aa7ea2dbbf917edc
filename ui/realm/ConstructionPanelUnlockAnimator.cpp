/*
 * Drives the padlock and glow effects on a menu snapshot from game time. The constructor sets the
 * snapshot's buttons by the realm's gates and remembers the ones being unlocked, with their
 * padlocks. FrameStepUpdate then works on that set, one stage after another. Whether the end comes
 * by time or through Finish, the snapshot itself is hidden by the FrameStepUpdate that follows.
 */
#include "ui/realm/ConstructionPanelUnlockAnimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/ui/controls.h"
#include "engine/ui/sprite.h"
#include "realm/model/GatedContent.h"
#include "realm/model/RealmState.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

engine::SceneObject* Padlock(engine::SceneObject& button) {
  engine::Transform* lock = TransformHelpers::FindIncludingInactive(&button.transform(), "Lock");
  return lock ? lock->scene_object() : nullptr;
}

}  // namespace

ConstructionPanelUnlockAnimator::ConstructionPanelUnlockAnimator(const VorudizovEdade::RealmState& realmState,
                                                                 engine::SceneObject& snapshot,
                                                                 const std::vector<::GridCellType>& unlocking)
    : m_realmState(realmState), m_panelSnapshot(&snapshot) {
  SetInitialButtonStates(unlocking);
  m_startTime = m_realmState.GameTime();
}

void ConstructionPanelUnlockAnimator::SetInitialButtonStates(const std::vector<::GridCellType>& unlocking) {
  const VorudizovEdade::GatedContent* gates = m_realmState.GatedContent();
  for (engine::ui::Button* button : m_panelSnapshot->find_components_below<engine::ui::Button>(true)) {
    engine::SceneObject* node = button->scene_object();
    // A button counts as a building's when its node name parses as a cell type, so tabs and other
    // names are passed over.
    if (!node->self_active() || EndsWith(node->name(), "Tab")) continue;
    const auto type = engine::EnumNames<::GridCellType>::parse(node->name());
    if (!type) continue;
    const bool isNew = std::find(unlocking.begin(), unlocking.end(), *type) != unlocking.end();
    // Without gates, all types count as open.
    const bool open = !gates || gates->IsUnlocked(*type);
    engine::SceneObject* lock = Padlock(*node);
    if (lock) lock->set_active(!(open && !isNew));
    button->set_is_enabled(open && !isNew);
    // A button without a padlock is stored with an empty handle and still takes part in the glow.
    if (isNew) m_unlockButtons[node] = engine::Handle<engine::SceneObject>(lock);
  }
}

void ConstructionPanelUnlockAnimator::SetGlow(float overbright) {
  for (auto& [button, lock] : m_unlockButtons)
    for (engine::ui::Sprite* sprite : button->find_components_below<engine::ui::Sprite>(true))
      if (sprite->scene_object() != lock.get()) sprite->set_overbright(overbright);
}

void ConstructionPanelUnlockAnimator::FrameStepUpdate() {
  // Comes before the completion test, so that a step after the end can still hide the snapshot.
  if (engine::SceneObject* snapshot = m_panelSnapshot.get(); snapshot && snapshot->self_active() == m_complete)
    snapshot->set_active(!m_complete);
  if (m_complete) return;
  const float now = m_realmState.GameTime();
  const float length = m_stageTimes[static_cast<std::size_t>(m_animStage)];
  const float t = std::clamp((now - m_startTime) / length, 0.0f, 1.0f);
  if (m_animStage == AnimStage::LockBreak) {
    for (auto& [button, lock] : m_unlockButtons) {
      if (engine::SceneObject* padlock = lock.get()) {
        // At t = 0.5 the scale is 3 with half colour and alpha; at t = 1 it is 5 and the padlock
        // is invisible.
        const float scale = 1 + 4 * t;
        padlock->transform().set_local_scale({scale, scale, scale});
        if (auto* sprite = padlock->get_component<engine::ui::Sprite>()) {
          const float fade = 1 - t;
          sprite->set_color(engine::Color(fade, fade, fade, fade));
        }
      }
      if (auto* click = button->get_component<engine::ui::Button>()) click->set_is_enabled(true);
    }
  } else if (m_animStage == AnimStage::Glow) {
    SetGlow(std::sin(std::numbers::pi_v<float> * t));
  }
  if (t >= 1) {
    // The next stage counts from this frame, so a late frame delays it instead of cutting it
    // short: a stage due at 1.0 but ended at 1.4 is followed by one starting at 1.4.
    m_startTime = now;
    m_animStage = static_cast<AnimStage>(static_cast<int>(m_animStage) + 1);
    if (m_animStage == AnimStage::Count) {
      // The sine of a float pi is not exactly zero, so the glow is cleared explicitly.
      SetGlow(0);
      m_complete = true;
    }
  }
}

void ConstructionPanelUnlockAnimator::Finish() {
  SetGlow(0);
  m_complete = true;
}

}  // namespace ZarizadirEzoder
