#include "realm/display/CellAnimatedIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "realm/display/ClientGridCell.h"
#include "realm/display/GridCellProgressBar.h"

namespace ZarizadirEzoder {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// The bucket's arc rises this many pixels above the straight line.
constexpr float kBucketArcHeight = 100.0f;
constexpr float kBucketMaxTilt = 60.0f;
}  // namespace

RaiseAndFadeAnimatedIcon::RaiseAndFadeAnimatedIcon(engine::Vector3 start, float now, float delay)
    : m_startTime(now + delay),
      m_startPos(start),
      m_targetPos(start + engine::Vector3(0.0f, RiseHeight, 0.0f)),
      m_position(start) {}

bool RaiseAndFadeAnimatedIcon::Update(float now) {
  if (m_finished) return true;
  m_active = now >= m_startTime;
  if (!m_active) return false;
  const float q = std::sin(std::clamp((now - m_startTime) / AnimationTime, 0.0f, 1.0f) * kPi * 0.5f);
  m_position = m_startPos + (m_targetPos - m_startPos) * q;
  m_alpha = 1.0f - q * q * q;
  if (q >= 1.0f) {
    m_finished = true;
    m_active = false;
  }
  return m_finished;
}

WorkerAdjustmentAnimatedIcon::WorkerAdjustmentAnimatedIcon(int32_t amount, bool skilled, engine::Vector3 start,
                                                           float now, float delay)
    : RaiseAndFadeAnimatedIcon(start, now, delay),
      m_iconSprite(skilled ? "RE_icon_worker_skilled" : "RE_icon_worker"),
      m_labelText(amount >= 1 ? "+" + std::to_string(amount) : std::to_string(amount)),
      m_labelColour(amount < 0 ? engine::Color(1, 0, 0, 1) : engine::Color::white()) {}

PickupResourceValueAnimatedIcon::PickupResourceValueAnimatedIcon(int32_t value, engine::Vector3 start, float now)
    : RaiseAndFadeAnimatedIcon(start, now, 0.0f), m_valueText(std::to_string(value)) {}

ExtinguishedStructureAnimatedIcon::ExtinguishedStructureAnimatedIcon(ClientGridCell& cell, ClientGridCell* water)
    : m_cell(&cell), m_water(water) {}

engine::Vector3 ExtinguishedStructureAnimatedIcon::ArcPosition(engine::Vector3 cell, engine::Vector3 water, float now) {
  // Even seconds carry the bucket from the cell to the water, odd ones back.
  const bool back = static_cast<int32_t>(std::fmod(now, 2.0f)) == 1;
  const float f = std::fmod(now, 1.0f);
  const engine::Vector3 from = back ? water : cell;
  const engine::Vector3 to = back ? cell : water;
  engine::Vector3 position = from + (to - from) * f;
  position.y += std::sin(kPi * f) * kBucketArcHeight;
  position.z = -1.0f;
  return position;
}

float ExtinguishedStructureAnimatedIcon::ArcTilt(float now) {
  const bool back = static_cast<int32_t>(std::fmod(now, 2.0f)) == 1;
  const float f = std::fmod(now, 1.0f);
  return back ? f * f * kBucketMaxTilt : (1.0f - f * f) * kBucketMaxTilt;
}

bool ExtinguishedStructureAnimatedIcon::Update(float now) {
  const engine::Vector3 cell = CellInterfacePosition(*m_cell);
  const engine::Vector3 water = m_water ? CellInterfacePosition(*m_water) : cell;
  m_position = ArcPosition(cell, water, now);
  m_tilt = ArcTilt(now);
  return false;
}

}  // namespace ZarizadirEzoder
