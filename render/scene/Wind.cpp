/*
 * Each step blends between two random gusts by the time left, picks a flickering target force from
 * the blend, eases the current force towards it and feeds that to the filter. All state is carried
 * from frame to frame, so the step must run once per frame.
 */
#include "render/scene/Wind.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/shader.h"
#include "realm/client/settings/ClientSceneSetups.h"

namespace ZarizadirEzoder {

// Zero time left makes the first step with a positive dt draw a new gust.
void Wind::Initialize(engine::Vector4 gust, const ClientWindSetup* settings) {
  m_magMax = gust.x;
  m_angMax = gust.y;
  m_timeStart = gust.z;
  m_timeEnd = gust.w;
  m_force = m_forceTo = engine::Vector3();
  m_time = 0;
  if (!settings) return;
  engine::Shader::set_global_float("_WindStrength", settings->WindStrength);
  engine::Shader::set_global_float("_WindVelocity", settings->WindVelocity);
  engine::Shader::set_global_float("_WindMacroScale", settings->WindMacroScale / 1000.0f);
  engine::Shader::set_global_float("_WindMicroScale", settings->WindMicroScale);
}

void Wind::Update() { Update(static_cast<float>(engine::Time::delta_time())); }

void Wind::Update(float dt) {
  // 1. A new gust once the current one has run out.
  m_time -= dt;
  if (m_time < 0.0f) {
    // The old target becomes the new start, so heading and magnitude do not jump between gusts.
    m_mag = m_magTo;
    m_ang = m_angTo;
    m_time = m_timeT = engine::Random::range(m_timeStart, m_timeEnd);
    m_angTo = engine::Random::range(m_ang - m_angMax, m_ang + m_angMax);
    m_magTo = engine::Random::range(0.0f, m_magMax);
  }
  // 2., 3. From the gust's start towards its end.
  const float a = m_timeT != 0.0f ? m_time / m_timeT : 0.0f;
  // The weight a falls from 1 to 0: with 6 of 8 seconds left, the old heading counts 75 percent.
  const float heading = (a * m_ang + (1.0f - a) * m_angTo) * 0.017453292f;
  const float magnitude = a * m_mag + (1.0f - a) * m_magTo;
  m_dir = engine::Vector3(magnitude * std::cos(heading), 0.0f, magnitude * std::sin(heading));
  // 4. The gust flickers: a new strength every frame.
  m_forceTo = m_dir.normalized() * engine::Random::range(0.0f, 2.0f * m_dir.magnitude());
  // 5.
  m_force = m_force + (m_forceTo - m_force) * dt;
  // 6. Spring filter, once per frame.
  m_vWind = m_vWind + m_force;
  // Not scaled by dt; a constant force of 1 settles at about 3.33.
  m_fWind = m_fWind + m_vWind;
  m_fWind = m_fWind - m_sWind;
  m_sWind = m_sWind + m_fWind * 0.25f;
  m_vWind = m_vWind * 0.2f;
  m_sWind = m_sWind * 0.6f;
  // 7.
  engine::Shader::set_global_vector("_WindForce", engine::Vector4(m_fWind.x, m_fWind.y, m_fWind.z, 0.0f));
}

}  // namespace ZarizadirEzoder
