#pragma once
// Short-lived effects over single soldiers and banners. Pip icons are small
// interface icons that rise above the object they follow, pop in, may blink
// and wait, then fall and fade: the exclamation mark over taunted soldiers,
// the war-cry icon over fleeing soldiers and over a frightened unit's
// banner. A fresnel glow flashes a rim colour on a soldier's materials when
// it uses a power or a skill. The manager owns them all; the battlefield
// view steps it once per frame step.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Renderer;
namespace ui {
class Widget;
}
}  // namespace engine

namespace ZarizadirEzoder {

class SoldierView;

class SoldierPipEffect {
 public:
  // The icon is a copy of the template beside it (same parent and local
  // scale), following refLink; it rises 1.75 × scale (2.625 × scale when
  // the followed node has exactly three children).
  SoldierPipEffect(engine::Transform& refLink, engine::SceneObject& moldex, bool wait, float blinkTime, float scale);

  // False once the icon is gone (ended, or its object destroyed).
  bool Update(float frameTime);
  // Stops holding the icon: it falls and fades, or, without the fade, ends
  // at the next update.
  void Finish(bool fadeOut);
  // Destroys the icon object after the given seconds.
  void Destroy(float time);
  void SetActive(bool active);
  // Only icons drawn from a texture take it.
  void SetAlpha(float alpha);

  engine::SceneObject* Icon() const { return m_icon.get(); }
  float Time() const { return m_time; }
  float WaitTime() const { return m_waitTime; }
  float Height() const { return m_height; }
  // Where the icon is placed in the world for a time, before it is mapped
  // to the screen: the followed point + 0.5 up + the eased rise.
  static engine::Vector3 WorldPoint(engine::Vector3 followed, float height, float time);
  // The icon's alpha for a time, before the texture alpha.
  static float Alpha(float time);

 private:
  bool IconGone() const;
  void Place(engine::Vector3 world, float alpha);

  engine::Handle<engine::SceneObject> m_icon;
  engine::Handle<engine::SceneObject> m_moldex;
  engine::Handle<engine::Transform> m_refLink;
  engine::Handle<engine::ui::Widget> m_widget;
  engine::Vector3 m_moldexScale = engine::Vector3::one();
  bool m_isTexture = false;
  bool m_wait;
  float m_time = 0;
  float m_waitTime = 0;
  float m_blinkTime;
  float m_height;
  float m_alpha = 1;
  bool m_endNow = false;
  bool m_shownByOwner = true;
  // Set once the icon's destruction is scheduled.
  bool m_hasLifetime = false;
  float m_lifeLeft = 0;
};

class FresnelEffect {
 public:
  FresnelEffect(engine::Transform& refLink, SoldierView& soldier, engine::Color color);

  // Writes the glow on the soldier's fresnel materials; false once it has
  // run its time (the kept materials are back).
  bool Update(float frameTime);
  void Destroy();
  SoldierView& Soldier() const { return *m_soldier; }
  float Time() const { return m_time; }

 private:
  void FindRenderers();

  SoldierView* m_soldier;
  engine::Handle<engine::Transform> m_refLink;
  engine::Color m_color;
  std::vector<engine::Handle<engine::Renderer>> m_renderers;
  float m_time = 0;
};

class SoldierEffectManager {
 public:
  // War-cry icons over soldiers go after this many seconds whatever happens.
  static constexpr float WarcryLifetime = 15;
  static constexpr float ExclamationBlinkTime = 2;
  static constexpr float BannerIconScale = 3.2f;

  // Finds the interface group "PipIcons" and its icon templates
  // "Exclamation" and "Warcry"; without them no icon is made.
  SoldierEffectManager();
  ~SoldierEffectManager();
  SoldierEffectManager(const SoldierEffectManager&) = delete;
  SoldierEffectManager& operator=(const SoldierEffectManager&) = delete;

  // None without the template or the followed node.
  std::shared_ptr<SoldierPipEffect> AddExclamation(engine::Transform* refLink);
  std::shared_ptr<SoldierPipEffect> AddWarcry(engine::Transform* refLink);
  std::shared_ptr<SoldierPipEffect> AddWarcry2Banner(engine::Transform* refLink);
  // No glow for a colour of alpha 0 or less.
  void AddFresnel(engine::Transform* refLink, SoldierView& soldier, engine::Color effectColor);
  // Drops the glows of a soldier view that goes away.
  void Forget(const SoldierView& soldier);

  void Update();
  // Every pip icon goes at once (glows go on).
  void Clear();
  void DisableIconsGroup();

  const std::vector<std::shared_ptr<SoldierPipEffect>>& PipEffects() const { return m_pipEffectList; }
  const std::vector<std::unique_ptr<FresnelEffect>>& FresnelEffects() const { return m_fresnelEffectList; }
  engine::SceneObject* IconsGroup() const { return m_iconsGroup.get(); }

 private:
  std::shared_ptr<SoldierPipEffect> Add(engine::Transform* refLink, engine::SceneObject* moldex, bool wait,
                                        float blinkTime, float scale);

  std::vector<std::shared_ptr<SoldierPipEffect>> m_pipEffectList;
  std::vector<std::unique_ptr<FresnelEffect>> m_fresnelEffectList;
  engine::Handle<engine::SceneObject> m_iconsGroup, m_exclamationIcon, m_warcryIcon;
};

}  // namespace ZarizadirEzoder
