#include "realm/display/TutorialHighlightIcons.h"

#include <cmath>
#include <numbers>

#include "engine/core/screen.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmCamera.h"
#include "realm/display/ClientGridCell.h"
#include "realm/display/ClientHexGrid.h"
#include "realm/display/GridCellProgressBar.h"

namespace ZarizadirEzoder {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// How far the ring sits below a castle's cell position.
constexpr float kCastleDrop = 5.4f;
}  // namespace

float TutorialArrowAnimatedIcon::ProgressAt(float now) { return std::sin(std::fmod(now, 1.0f) * kPi); }

bool TutorialArrowAnimatedIcon::Update(float now) {
  m_progress = ProgressAt(now);
  m_worldPoint = m_cell->Position + engine::Vector3(0.0f, 10.0f * m_progress + 10.0f, 0.0f);
  // The point through the realm camera; without one, the cell's ground
  // position raised by the point's height.
  const auto* state = dynamic_cast<const ClientRealmState*>(m_cell->Grid().RealmState);
  const IRealmCamera* camera = state && state->Services() ? state->Services()->RealmCamera() : nullptr;
  if (const auto screen = camera ? camera->WorldToScreenPoint(m_worldPoint) : std::nullopt) {
    m_localPosition = {screen->x - engine::Screen::width() * 0.5f, screen->y - engine::Screen::height() * 0.5f, 0.0f};
  } else {
    m_localPosition = CellInterfacePosition(*m_cell) + engine::Vector3(0.0f, m_worldPoint.y - m_cell->Position.y, 0.0f);
  }
  return false;
}

TutorialHighlightCellIcon::TutorialHighlightCellIcon(ClientGridCell& cell, bool holdRequired,
                                                     std::vector<HighlightColorSequence> colours)
    : m_cell(&cell),
      m_holdRequired(holdRequired),
      m_colours(std::move(colours)),
      m_arrow(std::make_unique<TutorialArrowAnimatedIcon>(cell)) {}

engine::Color TutorialHighlightCellIcon::ColorAt(const std::vector<HighlightColorSequence>& colours, float now) {
  float sum = 0.0f;
  for (const HighlightColorSequence& entry : colours) sum += entry.TweenTime;
  if (colours.empty() || sum <= 0.0f) return engine::Color::white();
  float t = std::fmod(now, sum);
  for (const HighlightColorSequence& entry : colours) {
    t -= entry.TweenTime;
    if (t > 0.0f) continue;
    // An entry of no length shows its end colour.
    const float fraction = entry.TweenTime > 0.0f ? (entry.TweenTime + t) / entry.TweenTime : 1.0f;
    engine::Color blend = engine::lerp(entry.ColorA, entry.ColorB, fraction);
    blend.a = 1.0f;
    return blend;
  }
  return engine::Color::white();
}

bool TutorialHighlightCellIcon::Update(float now) {
  m_colour = ColorAt(m_colours, now);
  m_arrow->Update(now);
  m_arrow->SetColor(m_colour);

  engine::Vector3 p = m_cell->Position;
  if (m_cell->IsCastle()) {
    p.y -= kCastleDrop;
  } else if (m_cell->HasWater()) {
    p.y += m_cell->WaterPoolHeight() - m_cell->Height() + 1.0f;
  }
  m_position = {p.x, p.y + 0.5f, p.z};

  const float size = m_cell->CellType == ::GridCellType::Base ? 1.0f : 0.715f;
  m_scale = {size, size, size};
  if (m_holdRequired) {
    const float pulse = 0.75f * m_arrow->Progress() + 0.25f;
    m_scale.x *= pulse;
    m_scale.z *= pulse;
  }
  return false;
}

}  // namespace ZarizadirEzoder
