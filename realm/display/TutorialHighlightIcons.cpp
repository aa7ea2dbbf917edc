/*
 * Places, colours and animates the tutorial's ring and arrow on a cell. Each update of the ring
 * picks the colour for the given time, hands it to the arrow, steps the arrow, and then takes the
 * arrow's bob phase for its own pulse. Positions, colours and scale are computed even when nothing
 * is drawn, and are copied to the scene objects where these exist. Each icon destroys its own
 * scene object.
 */
#include "realm/display/TutorialHighlightIcons.h"

#include <cmath>
#include <numbers>

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/render/renderer.h"
#include "engine/core/layers.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmCamera.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/GridCellProgressBar.h"
#include "shell/ClientComponent.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// How far the ring sits below a castle's cell position.
constexpr float kCastleDrop = 5.4f;
// The arrow's size on screen, in interface pixels.
constexpr int32_t kArrowSize = 40;

// Walks the whole subtree, since the coloured parts may be on children; objects without a renderer
// or material are passed over, but their children are still visited.
void Recolour(engine::SceneObject& object, engine::Color colour) {
  if (auto* renderer = object.get_component<engine::Renderer>())
    if (engine::Material* material = renderer->material()) material->set_color(colour);
  for (int i = 0; i < object.transform().child_count(); ++i)
    Recolour(*object.transform().get_child(i)->scene_object(), colour);
}

}  // namespace

engine::Transform* AnimatedIconsRoot() {
  engine::Transform* root = ClientComponent::UIRoot.get();
  if (!root) return nullptr;
  // The search includes inactive nodes, so a hidden node is reused rather than doubled.
  if (engine::Transform* found = TransformHelpers::FindIncludingInactiveRecurse(root, "AnimatedIcons", 0)) return found;
  engine::Transform* camera = root->find("UICamera");
  engine::Transform* parent = camera ? camera : root;
  // Over the cell icons, below the realm's panels.
  engine::SceneObject& made = engine::SceneObject::create("AnimatedIcons", parent);
  made.layer = parent->scene_object()->layer;
  made.add_component<engine::ui::Panel>().depth = -5;
  return &made.transform();
}

TutorialArrowAnimatedIcon::TutorialArrowAnimatedIcon(ClientGridCell& cell) : m_cell(&cell) {
  engine::Transform* parent = AnimatedIconsRoot();
  // The arrow then has no sprite, yet Update still advances the phase the ring reads.
  if (!parent) return;
  engine::SceneObject& arrow = engine::SceneObject::create("TutorialArrow", parent);
  arrow.layer = parent->scene_object()->layer;
  auto& sprite = arrow.add_component<engine::ui::Sprite>();
  sprite.set_atlas(engine::Resources::load<engine::ui::Atlas>("AtlasAndFontMoldexs/RE_2DUIIconAtlas"));
  sprite.set_sprite_name(Sprite);
  sprite.set_dimensions(kArrowSize, kArrowSize);
  // The tip points down at the cell.
  sprite.set_pivot(engine::ui::Pivot::bottom);
  m_obzet = engine::Handle<engine::SceneObject>(&arrow);
}

TutorialArrowAnimatedIcon::~TutorialArrowAnimatedIcon() {
  if (engine::SceneObject* object = m_obzet.get()) engine::destroy(object);
}

float TutorialArrowAnimatedIcon::ProgressAt(float now) { return std::sin(std::fmod(now, 1.0f) * kPi); }

bool TutorialArrowAnimatedIcon::Update(float now) {
  m_progress = ProgressAt(now);
  // At 7.25 seconds the phase is sin(0.25 pi), about 0.71, so the point is about 17.1 units above
  // the cell.
  m_worldPoint = m_cell->Position + engine::Vector3(0.0f, 10.0f * m_progress + 10.0f, 0.0f);
  // The point through the realm camera; without one, the cell's ground
  // position raised by the point's height.
  const auto* state = m_cell->Grid().ClientState();
  const IRealmCamera* camera = state && state->Services() ? state->Services()->RealmCamera() : nullptr;
  if (const auto screen = camera ? camera->WorldToScreenPoint(m_worldPoint) : std::nullopt) {
    m_localPosition = ScreenToInterface(*screen);
  } else {
    m_localPosition = CellInterfacePosition(*m_cell) + engine::Vector3(0.0f, m_worldPoint.y - m_cell->Position.y, 0.0f);
  }
  if (engine::SceneObject* object = m_obzet.get()) {
    object->transform().set_local_position(m_localPosition);
    if (auto* sprite = object->get_component<engine::ui::Sprite>()) sprite->set_color(m_colour);
  }
  return false;
}

TutorialHighlightCellIcon::TutorialHighlightCellIcon(ClientGridCell& cell, bool holdRequired,
                                                     std::vector<HighlightColorSequence> colours,
                                                     const engine::Prefab* ringMoldex)
    : m_cell(&cell),
      m_holdRequired(holdRequired),
      m_colours(std::move(colours)),
      m_arrow(std::make_unique<TutorialArrowAnimatedIcon>(cell)) {
  // Without a template only the drawing is lost; the arrow already exists by now.
  if (!ringMoldex) return;
  if (engine::SceneObject* ring = engine::instantiate(*ringMoldex)) {
    ring->set_name("TutorialHighlight");
    m_obzet = engine::Handle<engine::SceneObject>(ring);
  }
}

TutorialHighlightCellIcon::~TutorialHighlightCellIcon() {
  if (engine::SceneObject* object = m_obzet.get()) engine::destroy(object);
}

engine::Color TutorialHighlightCellIcon::ColorAt(const std::vector<HighlightColorSequence>& colours, float now) {
  float sum = 0.0f;
  for (const HighlightColorSequence& entry : colours) sum += entry.TweenTime;
  // A total of zero would make the fmod below return NaN.
  if (colours.empty() || sum <= 0.0f) return engine::Color::white();
  float t = std::fmod(now, sum);
  for (const HighlightColorSequence& entry : colours) {
    // After the subtraction, t is zero or negative in the entry that covers the time. With entries
    // of 1 and 2 seconds at time 4.5, t starts at 1.5, becomes 0.5 and then -1.5, so the second
    // entry is shown at (2 - 1.5) / 2 = 0.25.
    t -= entry.TweenTime;
    if (t > 0.0f) continue;
    // An entry of no length shows its end colour.
    const float fraction = entry.TweenTime > 0.0f ? (entry.TweenTime + t) / entry.TweenTime : 1.0f;
    engine::Color blend = engine::lerp(entry.ColorA, entry.ColorB, fraction);
    blend.a = 1.0f;
    return blend;
  }
  // Reached when rounding in the subtractions leaves t just above zero after the last entry.
  return engine::Color::white();
}

bool TutorialHighlightCellIcon::Update(float now) {
  m_colour = ColorAt(m_colours, now);
  m_arrow->SetColor(m_colour);
  // Must follow SetColor, so that the sprite gets this update's colour, and precede the pulse
  // below, which reads the new phase.
  m_arrow->Update(now);

  engine::Vector3 p = m_cell->Position;
  if (m_cell->IsCastle()) {
    p.y -= kCastleDrop;
  } else if (m_cell->HasWater()) {
    // Both heights include the ground, so their difference is the water's depth alone. At a depth
    // of 3 the ring ends 4.5 above the cell's position, counting the half unit added below.
    p.y += m_cell->WaterPoolHeight() - m_cell->Height() + 1.0f;
  }
  m_position = {p.x, p.y + 0.5f, p.z};

  const float size = m_cell->CellType == ::GridCellType::Base ? 1.0f : 0.715f;
  m_scale = {size, size, size};
  if (m_holdRequired) {
    // Runs from 0.25 to 1, so the ring never shrinks to nothing; only its width and depth pulse,
    // not its height.
    const float pulse = 0.75f * m_arrow->Progress() + 0.25f;
    m_scale.x *= pulse;
    m_scale.z *= pulse;
  }
  if (engine::SceneObject* ring = m_obzet.get()) {
    ring->transform().set_position(m_position);
    ring->transform().set_local_scale(m_scale);
    Recolour(*ring, m_colour);
  }
  return false;
}

}  // namespace ZarizadirEzoder
