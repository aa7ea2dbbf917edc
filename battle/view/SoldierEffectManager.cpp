/*
 * Builds and steps two kinds of short effect over soldiers: screen-space icons copied from hidden
 * templates, and a rim glow written into a soldier's materials. The manager keeps both lists; its
 * Update passes the frame time to the effects and drops those that return false. Callers also hold
 * icons through shared pointers and may end them early, so an icon checks that its object still
 * exists before it is touched. A glow points straight at its SoldierView, so Forget has to be
 * called before that view goes away.
 */
#include "battle/view/SoldierEffectManager.h"

#include <algorithm>
#include <cmath>

#include "battle/setup/ClientBattleSetup.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "engine/anim/skinned_renderer.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "shell/Easing.h"
#include "shell/PlatformQualitySettings.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

namespace {

engine::SceneObject* Child(engine::SceneObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform().find(name);
  return t ? t->scene_object() : nullptr;
}

// Active objects first; the icon group may sit under an inactive panel.
engine::SceneObject* FindGroup(std::string_view name) {
  if (engine::SceneObject* found = engine::find(name)) return found;
  engine::SceneObject* found = nullptr;
  engine::detail::walk_all(true, [&](engine::SceneObject& o) {
    if (o.name() != name) return false;
    found = &o;
    return true;
  });
  return found;
}

}  // namespace

// ---- pip icons ---------------------------------------------------------------------

SoldierPipEffect::SoldierPipEffect(engine::Transform& refLink, engine::SceneObject& moldex, bool wait, float blinkTime,
                                   float scale)
    : m_moldex(&moldex), m_refLink(&refLink), m_wait(wait), m_blinkTime(blinkTime) {
  m_moldexScale = moldex.transform().local_scale();
  engine::SceneObject* icon = engine::instantiate(moldex, moldex.transform().parent());
  if (icon) {
    icon->transform().set_local_scale(m_moldexScale);
    m_icon = icon;
    if (auto* texture = icon->get_component<engine::ui::TextureWidget>()) {
      m_widget = texture;
      m_isTexture = true;
    } else {
      m_widget = icon->get_component<engine::ui::Widget>();
    }
  }
  // The scale lengthens the rise and leaves the icon's size alone: BannerIconScale gives 1.75 ×
  // 3.2 = 5.6, or 2.625 × 3.2 = 8.4 over a node with three children.
  m_height = (refLink.child_count() == 3 ? 2.625f : 1.75f) * scale;
  if (icon) {
    // A first screen position, so that the icon does not show at the template's place before
    // Update maps it.
    engine::Vector3 s = VistraHelpers::WorldToScreenPosition(refLink.position() + engine::Vector3{0, 1, 0});
    s.z = 0;
    icon->transform().set_local_position(s);
    icon->set_active(true);
  }
}

// An icon whose destruction is scheduled counts as gone once its time has
// run, though the engine removes it only at the end of that frame.
bool SoldierPipEffect::IconGone() const { return !m_icon.get() || (m_hasLifetime && m_lifeLeft <= 0); }

// Takes the effect's own time: 0 to 0.5 is the rise and 0.5 to 1 the fall. Update adds half the
// frame time, so each half lasts one second. The fade-in argument 5 * t reaches 1 at t = 0.2,
// which is 0.4 s after the start. In the second half the argument runs back from 1 to 0, which
// plays the ease-out in reverse.
float SoldierPipEffect::Alpha(float t) {
  if (t < 0.5f) return Easing::SineIn(5 * t, 0, 1, 1);
  return Easing::ExpOut(1 - 2 * (t - 0.5f), 0, 1, 1);
}

// The back ease overshoots the full height before it settles there at t = 0.5. The fall gives up a
// quarter of the height: with height 1.75 the icon starts it 2.25 above the followed point (0.5 +
// 1.75) and sinks towards 1.8125 (0.5 + 1.3125).
engine::Vector3 SoldierPipEffect::WorldPoint(engine::Vector3 followed, float height, float t) {
  const engine::Vector3 base = followed + engine::Vector3{0, 0.5f, 0};
  const engine::Vector3 h{0, height, 0};
  if (t < 0.5f) return base + h * Easing::BackOut(2 * t, 0, 1, 1);
  const float f = 1 - 2 * (t - 0.5f);
  return base + h * 0.75f + h * (0.25f * Easing::ExpOut(f, 0, 1, 1));
}

// Uses the icon without a check, so Update calls it after IconGone has answered no. Without a main
// camera there is nothing to map with, and the icon is hidden.
void SoldierPipEffect::Place(engine::Vector3 world, float alpha) {
  engine::SceneObject* icon = m_icon.get();
  const engine::Camera* camera = engine::Camera::main();
  if (m_widget) m_widget->set_color(engine::Color(1, 1, 1, alpha));
  if (!camera) {
    icon->set_active(false);
    return;
  }
  const engine::Vector3 s = VistraHelpers::WorldToScreenPosition(world, false, camera);
  // The screen distance covered by 0.0125 world units to the camera's right becomes the scale
  // factor, so the icon shrinks with distance as a world object would. A distance of 0.6 makes it
  // 0.6 times the template's scale.
  const engine::Vector3 beside =
      VistraHelpers::WorldToScreenPosition(world + camera->transform()->right() * 0.0125f, false, camera);
  const float d = engine::Vector2{s.x - beside.x, s.y - beside.y}.magnitude();
  icon->transform().set_local_scale(m_moldexScale * d);
  icon->set_active(s.z > 0 && m_shownByOwner);
  icon->transform().set_local_position({s.x, s.y, 0});
}

// A waiting icon stops at time 0.5, the top of the rise, until Finish clears m_wait; time then
// runs on to 1 and the object is destroyed. If the followed node is gone, the icon keeps its last
// place while its time goes on.
bool SoldierPipEffect::Update(float frameTime) {
  if (IconGone()) return false;
  if (m_endNow) {
    engine::destroy(m_icon.get());
    return false;
  }
  if (m_hasLifetime) m_lifeLeft -= frameTime;
  const engine::Transform* followed = m_refLink.get();
  if (followed) {
    float alpha = Alpha(m_time);
    if (m_isTexture) alpha *= m_alpha;
    Place(WorldPoint(followed->position(), m_height, m_time), alpha);
  }
  m_time += frameTime * 0.5f;
  if (m_wait && m_time > 0.5f) {
    m_time = 0.5f;
    m_waitTime += frameTime;
    // Has to come after Place, which sets the active flag itself. With a blink time of 2 the icon
    // is off for waits of 0.2 to 0.4 s, 0.6 to 0.8 s and so on, and stays lit from 2 s.
    if (m_waitTime < m_blinkTime && static_cast<int>(std::floor(5 * m_waitTime)) % 2 == 1) m_icon->set_active(false);
  } else if (m_time >= 1) {
    engine::destroy(m_icon.get());
    return false;
  }
  return true;
}

// With the fade, an icon still rising completes its rise and then falls without a hold.
void SoldierPipEffect::Finish(bool fadeOut) {
  m_wait = false;
  if (!fadeOut) m_endNow = true;
}

void SoldierPipEffect::Destroy(float time) {
  engine::SceneObject* icon = m_icon.get();
  // The first schedule holds: a second call changes nothing.
  if (!icon || m_hasLifetime) return;
  engine::destroy(icon, time);
  m_hasLifetime = true;
  m_lifeLeft = time;
}

void SoldierPipEffect::SetActive(bool active) {
  // Kept, so the next placement does not show an icon its owner hides.
  m_shownByOwner = active;
  if (!IconGone()) m_icon->set_active(active);
}

void SoldierPipEffect::SetAlpha(float alpha) { m_alpha = alpha; }

// ---- fresnel glow ------------------------------------------------------------------

FresnelEffect::FresnelEffect(engine::Transform& refLink, SoldierView& soldier, engine::Color color)
    : m_soldier(&soldier), m_refLink(&refLink), m_color(color) {
  FindRenderers();
}

// The place in this list is the index handed to GetMaterialFresnel and GetMaterialSource, so the
// search order has to match the one the soldier's materials were built in.
void FresnelEffect::FindRenderers() {
  m_renderers.clear();
  engine::Transform* node = m_soldier->Transform();
  if (!node) return;
  for (auto* r : node->scene_object()->find_components_below<engine::SkinnedRenderer>(false)) m_renderers.emplace_back(r);
}

bool FresnelEffect::Update(float frameTime) {
  // An empty list is searched again, so renderers that become active later are still picked up.
  if (m_renderers.empty()) FindRenderers();
  const ClientBattleSetup& settings = m_soldier->Unit().Battlefield().Settings();
  // A cubic ease-out run backwards: the glow is full at time 0, still at 0.875 at half time, and
  // gone at 1.
  const float a = Easing::CubicOut(1 - std::clamp(m_time, 0.0f, 1.0f), 0, 1, 1);
  const float k = settings.FresnelEffectIntensity * a;
  const engine::Color glow(m_color.r * k, m_color.g * k, m_color.b * k, m_color.a * k);
  for (std::size_t i = 0; i < m_renderers.size(); ++i) {
    engine::Renderer* renderer = m_renderers[i].get();
    auto material = m_soldier->GetMaterialFresnel(static_cast<int>(i));
    if (!renderer || !material) continue;
    material->set_color("_FresnelColor", glow);
    renderer->set_shared_material(material);
  }
  // A time setting of 0 or less adds the whole run at once, so the glow ends in its first update.
  m_time += settings.FresnelEffectTime > 0 ? frameTime / settings.FresnelEffectTime : 1;
  if (m_time < 1) return true;
  for (std::size_t i = 0; i < m_renderers.size(); ++i)
    if (engine::Renderer* renderer = m_renderers[i].get())
      if (auto kept = m_soldier->GetMaterialSource(static_cast<int>(i))) renderer->set_shared_material(kept);
  return false;
}

// Undoes the EnableMesh(true) of AddFresnel in the same quality mode. The manager calls it when a
// glow runs out; Forget drops glows without it.
void FresnelEffect::Destroy() {
  if (m_soldier->Unit().Battlefield().Quality().SoldiersTech == PlatformQualitySettings::ESoldiersTech::SingleMeshEffect)
    m_soldier->EnableMesh(false);
}

// ---- manager -----------------------------------------------------------------------

SoldierEffectManager::SoldierEffectManager() {
  m_iconsGroup = FindGroup("PipIcons");
  m_exclamationIcon = Child(m_iconsGroup.get(), "Exclamation");
  m_warcryIcon = Child(m_iconsGroup.get(), "Warcry");
  // The templates stay hidden; their copies are shown.
  if (m_exclamationIcon) m_exclamationIcon->set_active(false);
  if (m_warcryIcon) m_warcryIcon->set_active(false);
}

SoldierEffectManager::~SoldierEffectManager() { Clear(); }

std::shared_ptr<SoldierPipEffect> SoldierEffectManager::Add(engine::Transform* refLink, engine::SceneObject* moldex,
                                                            bool wait, float blinkTime, float scale) {
  if (!refLink || !moldex) return nullptr;
  auto effect = std::make_shared<SoldierPipEffect>(*refLink, *moldex, wait, blinkTime, scale);
  m_pipEffectList.push_back(effect);
  return effect;
}

std::shared_ptr<SoldierPipEffect> SoldierEffectManager::AddExclamation(engine::Transform* refLink) {
  return Add(refLink, m_exclamationIcon.get(), true, ExclamationBlinkTime, 1);
}

std::shared_ptr<SoldierPipEffect> SoldierEffectManager::AddWarcry(engine::Transform* refLink) {
  // No blinking; the icon holds until Finish or the end of its lifetime, whichever comes first.
  auto effect = Add(refLink, m_warcryIcon.get(), true, 0, 1);
  if (effect) effect->Destroy(WarcryLifetime);
  return effect;
}

std::shared_ptr<SoldierPipEffect> SoldierEffectManager::AddWarcry2Banner(engine::Transform* refLink) {
  // No lifetime is set, so this icon stays up until it is finished or cleared.
  return Add(refLink, m_warcryIcon.get(), true, 0, BannerIconScale);
}

void SoldierEffectManager::AddFresnel(engine::Transform* refLink, SoldierView& soldier, engine::Color effectColor) {
  if (!refLink || effectColor.a <= 0) return;
  // The meshes go on before the effect is made, because its constructor searches active objects
  // and would miss renderers that are still hidden.
  if (soldier.Unit().Battlefield().Quality().SoldiersTech == PlatformQualitySettings::ESoldiersTech::SingleMeshEffect) soldier.EnableMesh(true);
  m_fresnelEffectList.push_back(std::make_unique<FresnelEffect>(*refLink, soldier, effectColor));
}

void SoldierEffectManager::Forget(const SoldierView& soldier) {
  std::erase_if(m_fresnelEffectList, [&](const auto& e) { return &e->Soldier() == &soldier; });
}

void SoldierEffectManager::Update() {
  const float dt = static_cast<float>(engine::Time::delta_time());
  std::erase_if(m_pipEffectList, [dt](const auto& e) { return !e->Update(dt); });
  for (std::size_t i = 0; i < m_fresnelEffectList.size();) {
    if (m_fresnelEffectList[i]->Update(dt)) {
      ++i;
      continue;
    }
    m_fresnelEffectList[i]->Destroy();
    m_fresnelEffectList.erase(m_fresnelEffectList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Effects held elsewhere live on without an icon object; once it is gone, their Update, Destroy
// and SetActive leave it alone.
void SoldierEffectManager::Clear() {
  for (auto& effect : m_pipEffectList)
    if (engine::SceneObject* icon = effect->Icon()) engine::destroy(icon);
  m_pipEffectList.clear();
}

void SoldierEffectManager::DisableIconsGroup() {
  if (engine::SceneObject* group = m_iconsGroup.get()) group->set_active(false);
}

}  // namespace ZarizadirEzoder
