// The unit view's two effects: the charge icon projected under the player's
// charging units, with the label that names the charge's strength once it
// hits, and the swarm of bees that flies onto a swarmed unit, bursts over it
// and hangs around it while the power lasts.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "battle/setup/ClientBattleSetup.h"
#include "battle/setup/VectorHelpers.h"
#include "battle/sim/ArmyModel.h"
#include "battle/view/ArmyView.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/UnitView.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "engine/render/projector.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/Easing.h"
#include "shell/LanguageManager.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

using namespace VozazaradAderaz;

namespace {

float FrameTime() { return static_cast<float>(engine::Time::delta_time()); }

// A copy of the interface template beside it: same parent, same scale.
engine::SceneObject* CloneBeside(engine::SceneObject* original) {
  if (!original) return nullptr;
  engine::Transform* parent = original->transform().parent();
  engine::SceneObject* copy = engine::instantiate(*original, parent);
  if (!copy) return nullptr;
  copy->transform().set_local_scale(original->transform().local_scale());
  copy->set_active(true);
  return copy;
}

std::string Upper(std::string_view text) {
  std::string s(text);
  // Only ASCII letters change. Bytes from 0x80 up belong to multi-byte UTF-8 characters and pass
  // through untouched, so accented letters keep their case but are not broken.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// ---- charge --------------------------------------------------------------------------

engine::Color UnitView::ChargeColour(const std::vector<engine::Color>& settingsRamp, float a) {
  // Used when the settings hold no ramp, so the code below can count on at least one colour.
  static const std::vector<engine::Color> fallback = {engine::Color::black(), engine::Color(1, 0, 0, 1),
                                                      engine::Color(1, 1, 0, 1), engine::Color(0, 1, 0, 1)};
  const std::vector<engine::Color>& ramp = settingsRamp.empty() ? fallback : settingsRamp;
  const int n = static_cast<int>(ramp.size());
  // The ramp is cut into n equal steps. With four colours and a = 0.3, a * n is 1.2, so i = 1, j =
  // 2 and t = 0.2: a fifth of the way from the second colour to the third. From a = 0.75 on, i and
  // j are both 3 and the last colour holds; the clamp keeps a = 1 from reaching index 4.
  const int i = std::clamp(static_cast<int>(std::floor(a * static_cast<float>(n))), 0, n - 1);
  const int j = std::min(n - 1, i + 1);
  const float t = std::min(1.0f, a * static_cast<float>(n) - static_cast<float>(i));
  return engine::lerp(ramp[static_cast<std::size_t>(i)], ramp[static_cast<std::size_t>(j)], t);
}

// Runs the charge effect in stages: the icon appears as soon as the unit can build up a boost, the
// label joins it when the charge starts, and DestroyCharge ends both. The label stage needs the
// icon, so the icon is made first and both can start in the same call.
void UnitView::UpdateCharge(engine::Vector3 p) {
  const ClientBattleSetup& settings = Battlefield().Settings();
  if (m_model->CanChargeBoost() && !m_chargingIcon && settings.ChargingUnitIconMoldex) {
    if (engine::SceneObject* icon = engine::instantiate(*settings.ChargingUnitIconMoldex, Battlefield().UI3DGroup())) {
      m_chargingIcon = icon;
      m_chargingIconMaterial = nullptr;
      if (auto* projector = icon->find_component_below<engine::Projector>(true)) {
        if (projector->material) {
          // The unit gets its own copy of the material, since amount and colours are set per unit
          // and would otherwise show on every icon that shares the template's material. The raw
          // pointer below is owned by the projector and is valid only as long as the icon lives.
          projector->material = std::make_shared<engine::Material>(*projector->material);
          m_chargingIconMaterial = projector->material.get();
          if (Battlefield().SceneRecord().Season == SeasonType::Winter)
            m_chargingIconMaterial->set_color("_ArrowColor", settings.ArrowColorWinter);
        }
        // The resting size, to which the pulse in UpdateChargeBoostLabel is added.
        m_chargeIconScale = projector->ortho_size;
      }
      icon->set_active(true);
      // Zero means that a timer has not started; the label update tests for exactly that.
      m_chargeIconValueStartTime = m_chargeAttackValueFadeTime = m_chargeIconValueFadeTime = 0;
      m_chargeAttackValue = Fixed32::Zero;
      m_chargeLabelStarted = false;
    }
  }
  const bool charging = m_model->IsCharging();
  if (charging && !m_chargeLabelStarted && m_chargingIcon) {
    m_chargeBoostLabel = CloneBeside(Army().UnitBoostIconMoldex.get());
    m_chargeBoostSprite = CloneBeside(Army().UnitBoostSpriteMoldex.get());
    // Set even if a template was missing and a clone is null, so cloning is not tried again on
    // every step of the charge.
    m_chargeLabelStarted = true;
  } else if (m_chargeLabelStarted &&
             (m_model->IsDead() || (!charging && m_chargeIconValueFadeTime > 1) ||
              (!m_model->CanChargeBoost() && m_model->CurrentState.ChargePhase == UnitModel::ChargePhase::Start))) {
    // Reached when the unit is dead, when the charge is over and the fade timer has passed 1
    // (about three seconds at 0.33 a second), or when the unit can no longer boost while its phase
    // is still Start.
    DestroyCharge();
  }
  if (m_chargeLabelStarted) UpdateChargeBoostLabel(p);
}

void UnitView::UpdateChargeBoostLabel(engine::Vector3 p) {
  const float dt = FrameTime();
  const auto& s = m_model->CurrentState;
  const bool charging = m_model->IsCharging();
  // Fires once per icon, when the charge hits or ends: the attack value differs from the stored
  // one, the unit stops charging, or the phase is End. The tiny start values mark both timers as
  // running, because further down they advance only when above zero.
  if (m_chargeAttackValueFadeTime == 0 &&
      (s.ChargeAttackValue != m_chargeAttackValue || !charging || s.ChargePhase == UnitModel::ChargePhase::End)) {
    m_chargeAttackValue = s.ChargeAttackValue;
    m_chargeAttackValueFadeTime = 0.001f;
    m_chargeIconValueFadeTime = 0.0001f;
  }
  // Until a positive attack value has been stored, the live boost drives colour, amount and text.
  const Fixed32 value = m_chargeAttackValue > Fixed32::Zero ? m_chargeAttackValue : m_model->ChargeBoost();
  const float a = static_cast<float>(value);
  const ClientBattleSetup& settings = Battlefield().Settings();
  const engine::Color colour = ChargeColour(settings.ChargingColor, a);
  if (m_chargingIconMaterial) {
    m_chargingIconMaterial->set_float("_Amount", a);
    m_chargingIconMaterial->set_color("_PowerColor", colour);
    m_chargingIconMaterial->set_color("_StartColor", ChargeColour(settings.ChargingColor, 0));
    // Full strength until the hit, then down to zero at a fade time of 0.25, roughly three
    // quarters of a second later.
    m_chargingIconMaterial->set_float("_Strength", std::max(0.0f, 1 - 4 * m_chargeIconValueFadeTime));
  }
  if (m_model->ChargeBoost() > Fixed32::Zero && m_chargingIcon) {
    const float t = m_chargeIconValueStartTime;
    // One short pulse: d climbs to 0.65 at t = 0.5 and is back at zero from t = 1 on. As t grows
    // by 5 a second, the projector swells by up to 1.3 and settles again within 0.2 seconds.
    const float d = t < 0.5f ? 1.3f * t : 0.65f * (1 - std::min(1.0f, 2 * (t - 0.5f)));
    if (auto* projector = m_chargingIcon->find_component_below<engine::Projector>(true))
      projector->ortho_size = m_chargeIconScale + 2 * d;
    m_chargeIconValueStartTime += 5 * dt;
  }
  if (m_chargeIconValueFadeTime > 0) m_chargeIconValueFadeTime += 0.33f * dt;
  if (m_chargeAttackValueFadeTime > 0) m_chargeAttackValueFadeTime += dt;

  auto* label = m_chargeBoostLabel ? m_chargeBoostLabel->get_component<engine::ui::Label>() : nullptr;
  auto* sprite = m_chargeBoostSprite ? m_chargeBoostSprite->get_component<engine::ui::Sprite>() : nullptr;
  // The timers have already advanced, so UpdateCharge can still bring the effect to its end when
  // there is no label.
  if (!label) return;
  if (Client::HasInstance())
    label->set_localised_text(Upper(Client::Instance().LanguageManager().GetLocalizedString(ChargeText(value))));
  engine::Color labelColour = engine::Color::white();
  float scale = label->transform()->local_scale().x;
  engine::Vector3 world;
  if (m_chargeIconValueFadeTime > 0) {
    const float fade = std::min(1.0f, m_chargeIconValueFadeTime);
    // The factor 5 holds the alpha above 1 through the early part of the fade, so the text stays
    // strong for a while before it thins out.
    labelColour.a = 5 * Easing::QuadraticIn(1 - fade, 0, 1, 1);
    // The growth uses up its range at a fade time of one third, about a second after the hit.
    scale = Easing::ElasticOut(std::min(1.0f, 3 * m_chargeIconValueFadeTime), 0, 1, 1);
    // The position is frozen at the last one taken before the hit, so the text stays where the
    // charge struck while the unit moves on.
    world = m_labelPos;
  } else {
    // Before the hit the label is invisible but keeps following the unit, which gives the frozen
    // position its value.
    labelColour.a = 0;
    world = Battlefield().GlobalPosition(p);
    m_labelPos = world;
  }
  label->set_color(labelColour);
  label->transform()->set_local_scale({scale, scale, scale});
  engine::Vector3 screen = VistraHelpers::WorldToScreenPosition(world);
  screen.z = 0;
  label->transform()->set_local_position(screen);
  if (sprite) {
    sprite->transform()->set_local_position(screen);
    sprite->transform()->set_local_scale({0.35f * scale, 0.7f, 0.35f * scale});
    sprite->set_color(labelColour);
    // The background takes the colour of the charge's strength but the label's alpha, so all parts
    // fade together.
    if (engine::Transform* background = sprite->transform()->find("ChargeBoostBackground"))
      if (auto* widget = background->scene_object()->get_component<engine::ui::Widget>())
        widget->set_color(engine::Color(colour.r, colour.g, colour.b, labelColour.a));
  }
}

void UnitView::DestroyCharge() {
  if (m_chargeBoostLabel) engine::destroy(m_chargeBoostLabel.get());
  if (m_chargeBoostSprite) engine::destroy(m_chargeBoostSprite.get());
  if (m_chargingIcon) engine::destroy(m_chargingIcon.get());
  m_chargeBoostLabel = m_chargeBoostSprite = m_chargingIcon = nullptr;
  // The material belonged to the icon's projector, so the pointer must not outlive it. With icon
  // and flag cleared, UpdateCharge can build a new effect.
  m_chargingIconMaterial = nullptr;
  m_chargeLabelStarted = false;
}

// ---- swarm ------------------------------------------------------------------------------

void UnitView::ParticlesAction(engine::SceneObject& object, ParticleAction action) {
  // Only direct children are visited, neither the object itself nor deeper levels. PlayLoop and
  // Unloop merely set the looping flag and start or stop nothing.
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.child_count(); ++i) {
    engine::Transform* child = t.get_child(i);
    auto* particles = child ? child->scene_object()->get_component<engine::ParticleSystem>() : nullptr;
    if (!particles) continue;
    switch (action) {
      case ParticleAction::Play: particles->play(); break;
      case ParticleAction::PlayLoop: particles->looping = true; break;
      case ParticleAction::Unloop: particles->looping = false; break;
    }
  }
}

engine::Vector3 UnitView::SwarmFlightPosition(engine::Vector3 start, engine::Vector3 target, float u) {
  // A straight line with an arc on top. The sine term equals sqrt(0.5) at u = 0 and u = 1, so the
  // lift is zero at both ends; at u = 0.5 it is 1 - 0.707 = 0.293. Over a z distance of 40 the
  // swarm therefore rises about 7 at mid-flight.
  constexpr float kPi = 3.14159265f;
  const float lift = 0.6f * std::fabs(target.z - start.z) * (std::sin(kPi * (u / 2 + 0.25f)) - std::sqrt(0.5f));
  return start * (1 - u) + target * u + engine::Vector3{0, lift, 0};
}

engine::Vector3 UnitView::AliveBoxCentreGlobal() const {
  const auto& s = m_model->CurrentState;
  // Both corners are converted before averaging, so the result holds even if the conversion swaps
  // which corner is the smaller.
  const engine::Vector3 a = Battlefield().GlobalPosition(VectorHelpers::ToVector3(s.AliveBoundingBoxMin));
  const engine::Vector3 b = Battlefield().GlobalPosition(VectorHelpers::ToVector3(s.AliveBoundingBoxMax));
  return (a + b) / 2;
}

void UnitView::SwarmSwitch(PowerType newPower) {
  // The old swarm is cleared whatever the new power is, and bees still in the air are allowed to
  // finish.
  DestroySwarmObjects(true);
  if (newPower != PowerType::Swarm) return;
  // The time left at the switch is the reference from which SwarmUpdate works out how long the
  // swarm has been under way.
  m_swarmDuration = static_cast<float>(m_model->CurrentState.ActivePowerTimeLeft);
  const ClientBattleSetup::Template& moldex = Battlefield().Settings().SwarmProjectile;
  // Fixed for the whole flight: level with the unit's centre in x, but at z = -30.
  m_swarmStartPosition = {AliveBoxCentreGlobal().x, 0, -30};
  if (!moldex) return;
  if (engine::SceneObject* projectile = engine::instantiate(*moldex, Battlefield().UnitFXRootNode())) {
    projectile->transform().set_position(m_swarmStartPosition);
    m_goSwarmProjectile = projectile;
  }
}

void UnitView::SwarmUpdate() {
  if (m_activePower != PowerType::Swarm) return;
  const float left = static_cast<float>(m_model->CurrentState.ActivePowerTimeLeft);
  // Worked out on every step, so the flight ends on the unit even if it moves meanwhile.
  const engine::Vector3 g = Battlefield().GetTerrainPosition(false, AliveBoxCentreGlobal() + engine::Vector3{0, 5, 0});
  const ClientBattleSetup& settings = Battlefield().Settings();
  engine::Transform* fx = Battlefield().UnitFXRootNode();
  // With a duration of 10, the flight covers the time left from 10 down to 9, the burst comes on
  // the first step at 9 or below, and the bees stop looping below 6.5.
  if (left > m_swarmDuration - 1) {
    // The first second: the swarm flies in.
    if (m_goSwarmExplosion) engine::destroy(m_goSwarmExplosion.get());
    if (m_swarmBees) engine::destroy(m_swarmBees.get());
    m_goSwarmExplosion = m_swarmBees = nullptr;
    // Lets the landing play again should the time left return to the first second.
    m_swarmLanded = false;
    if (m_goSwarmProjectile)
      m_goSwarmProjectile->transform().set_position(
          SwarmFlightPosition(m_swarmStartPosition, g, std::clamp(m_swarmDuration - left, 0.0f, 1.0f)));
  } else if (!m_swarmLanded) {
    // It bursts over the unit and stays around it.
    m_swarmLanded = true;
    // Destruction is delayed by half a second and the handle is kept, so the last branch can sink
    // the projectile in the meantime.
    if (m_goSwarmProjectile) engine::destroy(m_goSwarmProjectile.get(), 0.5);
    if (settings.SwarmExplosion)
      if (engine::SceneObject* burst = engine::instantiate(*settings.SwarmExplosion, fx)) {
        burst->transform().set_position(g);
        ParticlesAction(*burst, ParticleAction::Play);
        engine::destroy(burst, 5);
        m_goSwarmExplosion = burst;
      }
    ClientServices::Get().Sound->TriggerOneShotSound("battle_projectile_bees_impact", g);
    if (settings.SwarmLoop)
      if (engine::SceneObject* bees = engine::instantiate(*settings.SwarmLoop, fx)) {
        bees->transform().set_position(g);
        ParticlesAction(*bees, ParticleAction::PlayLoop);
        m_swarmBees = bees;
      }
  } else if (m_swarmBees && left < 6.5f) {
    // Ending the loop early gives the particles time to die out before the power does. Repeating
    // it on each step changes nothing further.
    ParticlesAction(*m_swarmBees, ParticleAction::Unloop);
  } else if (m_goSwarmProjectile) {
    m_goSwarmProjectile->transform().set_position(m_goSwarmProjectile->transform().position() +
                                                  engine::Vector3{0, -3 * FrameTime(), 0});
  }
}

void UnitView::DestroySwarmObjects(bool finishParticleSystems) {
  if (m_goSwarmProjectile) engine::destroy(m_goSwarmProjectile.get());
  if (m_goSwarmExplosion) engine::destroy(m_goSwarmExplosion.get());
  m_goSwarmProjectile = m_goSwarmExplosion = nullptr;
  // The handle is dropped in either case, so bees left to fade for five seconds are no longer
  // reached by SwarmUpdate.
  if (engine::SceneObject* bees = m_swarmBees.get()) {
    if (finishParticleSystems) {
      ParticlesAction(*bees, ParticleAction::Unloop);
      engine::destroy(bees, 5);
    } else {
      engine::destroy(bees);
    }
  }
  m_swarmBees = nullptr;
  m_swarmLanded = false;
}

}  // namespace ZarizadirEzoder
