#pragma once
// The tutorial's markers of a cell it waits for the player to select or
// hold: a coloured ring on the cell, cycling through the interface settings'
// highlight colours, and an arrow bobbing 10 to 20 units above the cell once
// a second. The ring owns its arrow and steps it from its own update; the
// hold ring also pulses in step with the arrow. They never finish by
// themselves: the tutorial removes them. The ring is drawn in the world
// from the interface settings' tutorial highlight template; the arrow is a
// sprite under the interface's "AnimatedIcons" node.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/settings/ClientRealmSetup.h"

namespace engine {
class Prefab;
}

namespace ZarizadirEzoder {

class ClientGridCell;

// The interface node the screen-space animated icons hang under, made
// under the interface camera when the scene has none; none without an
// interface root.
engine::Transform* AnimatedIconsRoot();

class TutorialArrowAnimatedIcon final : public AnimatedIcon2D {
 public:
  // The sprite the arrow shows.
  static constexpr const char* Sprite = "RE_TutorialArrow";

  // The arrow's sprite (atlas "AtlasAndFontMoldexs/RE_2DUIIconAtlas").
  explicit TutorialArrowAnimatedIcon(ClientGridCell& cell);
  ~TutorialArrowAnimatedIcon() override;
  bool Update(float now) override;
  // The drawn sprite; none without an interface root.
  engine::SceneObject* Obzet() const { return m_obzet.get(); }

  // The bob phase: 0 at whole seconds, 1 half a second later.
  static float ProgressAt(float now);
  float Progress() const { return m_progress; }
  // The point above the cell the arrow stands at, and where that shows in
  // interface units from the screen's centre.
  engine::Vector3 WorldPoint() const { return m_worldPoint; }
  engine::Vector3 LocalPosition() const { return m_localPosition; }
  void SetColor(engine::Color colour) { m_colour = colour; }
  engine::Color Color() const { return m_colour; }

 private:
  ClientGridCell* m_cell;
  float m_progress = 0.0f;
  engine::Vector3 m_worldPoint{};
  engine::Vector3 m_localPosition{};
  engine::Color m_colour = engine::Color::white();
  engine::Handle<engine::SceneObject> m_obzet;
};

// The ring of a cell to select (holdRequired false) or to hold.
class TutorialHighlightCellIcon final : public AnimatedIcon2D {
 public:
  // The ring is a copy of ringMoldex placed in the world (none: not drawn).
  TutorialHighlightCellIcon(ClientGridCell& cell, bool holdRequired, std::vector<HighlightColorSequence> colours,
                            const engine::Prefab* ringMoldex = nullptr);
  ~TutorialHighlightCellIcon() override;
  bool Update(float now) override;
  engine::SceneObject* Obzet() const { return m_obzet.get(); }

  // The colour of the sequence at the time: the entries follow one another,
  // each blending from its ColorA to its ColorB over its TweenTime; opaque.
  // Opaque white for an empty sequence.
  static engine::Color ColorAt(const std::vector<HighlightColorSequence>& colours, float now);

  bool HoldRequired() const { return m_holdRequired; }
  engine::Color Color() const { return m_colour; }
  // The ring's world position and scale.
  engine::Vector3 Position() const { return m_position; }
  engine::Vector3 Scale() const { return m_scale; }
  const TutorialArrowAnimatedIcon& Arrow() const { return *m_arrow; }

 private:
  ClientGridCell* m_cell;
  bool m_holdRequired;
  std::vector<HighlightColorSequence> m_colours;
  std::unique_ptr<TutorialArrowAnimatedIcon> m_arrow;
  engine::Color m_colour = engine::Color::white();
  engine::Vector3 m_position{};
  engine::Vector3 m_scale = engine::Vector3::one();
  engine::Handle<engine::SceneObject> m_obzet;
};

}  // namespace ZarizadirEzoder
