#pragma once
// Short-lived icons over realm cells: the "+1" worker badge and the taken
// amount of a pickup, which rise 20 units and fade out over two seconds,
// and the bucket that swings between a burning building and its water. The
// realm state makes them through its displays and hands them to the
// interface, which steps them every frame until they report that they have
// finished.
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "tuning/ResourceType.h"

namespace engine {
class Prefab;
}

namespace ZarizadirEzoder {

class ClientGridCell;
}  // namespace ZarizadirEzoder
namespace engine {
class Prefab;
}
namespace ZarizadirEzoder {

class RaiseAndFadeAnimatedIcon : public AnimatedIcon2D {
 public:
  // Seconds of the rise.
  static constexpr float AnimationTime = 2.0f;
  // How far the icon rises, in world units.
  static constexpr float RiseHeight = 20.0f;

  // Hidden until now + delay.
  RaiseAndFadeAnimatedIcon(engine::Vector3 start, float now, float delay);
  ~RaiseAndFadeAnimatedIcon() override;
  // Besides the numbers: the object, when there is one, shows from the start
  // time on, follows the rise on the screen, fades, and goes once finished.
  bool Update(float now) override;
  engine::SceneObject* Obzet() const override { return m_obzet.get(); }

  bool Active() const { return m_active; }
  bool Finished() const { return m_finished; }
  // 1 - q³ of the eased rise q.
  float Alpha() const { return m_alpha; }
  engine::Vector3 WorldPosition() const { return m_position; }

 protected:
  // A copy of the template under the interface's animated icons, at the
  // template's scale (larger on small screens), hidden until it starts.
  void MakeObject(const engine::Prefab* moldex);
  engine::Handle<engine::SceneObject> m_obzet;

 private:
  float m_startTime;
  engine::Vector3 m_startPos;
  engine::Vector3 m_targetPos;
  engine::Vector3 m_position;
  float m_alpha = 1.0f;
  bool m_active = false;
  bool m_finished = false;
};

// A change of a town's workers: "+" and the amount for a gain, the plain
// amount otherwise ("0", "-2"), red for a loss. Drawn from the interface's
// worker-change template when the realm's interface settings have one.
class WorkerAdjustmentAnimatedIcon final : public RaiseAndFadeAnimatedIcon {
 public:
  WorkerAdjustmentAnimatedIcon(int32_t amount, bool skilled, engine::Vector3 start, float now, float delay);
  // The sprite of the child "Icon".
  const std::string& IconSprite() const { return m_iconSprite; }
  // The text and colour of the child "Label".
  const std::string& LabelText() const { return m_labelText; }
  engine::Color LabelColour() const { return m_labelColour; }

 private:
  std::string m_iconSprite;
  std::string m_labelText;
  engine::Color m_labelColour;
};

// The amount the player has just taken from a cell's pickups.
class PickupResourceValueAnimatedIcon final : public RaiseAndFadeAnimatedIcon {
 public:
  PickupResourceValueAnimatedIcon(int32_t value, engine::Vector3 start, float now);
  // The text of the child "Value".
  const std::string& ValueText() const { return m_valueText; }

 private:
  std::string m_valueText;
};

// A bucket swinging on an arc between a burning cell and its water cell,
// one second each way; it never finishes by itself.
class ExtinguishedStructureAnimatedIcon final : public AnimatedIcon2D {
 public:
  ExtinguishedStructureAnimatedIcon(ClientGridCell& cell, ClientGridCell* water);
  bool Update(float now) override;
  // Not built yet: the bucket's interface object; it keeps its place and
  // tilt only.
  engine::SceneObject* Obzet() const override { return nullptr; }
  // The sprite of the object's first sprite.
  static constexpr const char* Sprite = "RE_bucket";
  // In pixels from the screen's centre.
  engine::Vector3 Position() const { return m_position; }
  // Degrees about z.
  float Tilt() const { return m_tilt; }
  // Where the arc runs for the leg and the fraction of it at the time.
  static engine::Vector3 ArcPosition(engine::Vector3 cell, engine::Vector3 water, float now);
  static float ArcTilt(float now);

 private:
  ClientGridCell* m_cell;
  ClientGridCell* m_water;
  engine::Vector3 m_position{};
  float m_tilt = 0.0f;
};

// An animated icon drawn as a copy of an interface template under the
// interface's "AnimatedIcons" node, at the template's own scale (times the
// small screen's cell icon scale there). Without the template or the
// interface it keeps its state only.
class DrawnAnimatedIcon : public AnimatedIcon2D {
 public:
  ~DrawnAnimatedIcon() override;
  DrawnAnimatedIcon(const DrawnAnimatedIcon&) = delete;
  DrawnAnimatedIcon& operator=(const DrawnAnimatedIcon&) = delete;
  engine::SceneObject* Obzet() const override { return m_obzet.get(); }
  // In interface units from the screen's centre, as last placed.
  engine::Vector2 Position() const { return m_position; }

 protected:
  explicit DrawnAnimatedIcon(const engine::Prefab* moldex);
  void Place(engine::Vector2 position);
  void DestroyObject();
  // The picture: the child "Icon" when the template has one, else its own sprite.
  void SetPicture(const std::string& spriteName);
  void SetValueText(const std::string& text);

 private:
  engine::Handle<engine::SceneObject> m_obzet;
  engine::Vector2 m_position{};
};

// The interface point over a cell's centre at its ground and water height.
engine::Vector2 CellIconPosition(const ClientGridCell& cell);

// A resource waiting to be collected over a cell: it wiggles for three
// seconds, then rests for ten; the icons of one cell start half a second
// apart. It never finishes by itself.
class CollectableResourceAnimatedIcon final : public DrawnAnimatedIcon {
 public:
  static constexpr float WiggleDelay = 0.5f;
  static constexpr float WigglePeriod = 0.5f;
  static constexpr float WiggleTime = 3.0f;
  static constexpr float WiggleRest = 10.0f;
  static constexpr float WiggleRotation = 30.0f;

  // The offset is the fan's; the wiggling icon stands over the cell itself.
  CollectableResourceAnimatedIcon(::ResourceType resource, ClientGridCell& cell, engine::Vector2 offset,
                                  int32_t iconIndex, float now);
  bool Update(float now) override;
  // Degrees about z at the time of a wiggle that started at `start`.
  static float WiggleAngle(float start, float now);
  float Angle() const { return m_angle; }

 private:
  float m_nextWiggleTime;
  ClientGridCell* m_cell;
  float m_angle = 0.0f;
};

// A collected resource flying in one second from where it was collected to
// its status bar icon (to the screen's centre without the bar).
class CollectedResourceAnimatedIcon final : public DrawnAnimatedIcon {
 public:
  static constexpr float AnimationTime = 1.0f;
  CollectedResourceAnimatedIcon(::ResourceType resource, engine::Vector3 startWorld,
                                const IRealmInterfaceManager* ui, float now);
  bool Update(float now) override;
  engine::Vector2 Start() const { return m_startPos; }
  engine::Vector2 Target() const { return m_targetPos; }

 private:
  float m_startTime;
  engine::Vector2 m_startPos;
  engine::Vector2 m_targetPos;
};

// The amount a structure yielded, rising 100 screen pixels off its cell in
// one second.
class CollectedStructureAnimatedIcon final : public DrawnAnimatedIcon {
 public:
  static constexpr float AnimationTime = 1.0f;
  CollectedStructureAnimatedIcon(ClientGridCell& cell, ::ResourceType resource, int32_t value, float now);
  bool Update(float now) override;
  engine::Vector2 Start() const { return m_startPos; }
  engine::Vector2 Target() const { return m_targetPos; }
  const std::string& ValueText() const { return m_valueText; }

 private:
  float m_startTime;
  engine::Vector2 m_startPos;
  engine::Vector2 m_targetPos;
  std::string m_valueText;
};

}  // namespace ZarizadirEzoder
