#pragma once
// Gusting wind for the vegetation shaders. Every frame the wind follows a
// gust from one heading and magnitude to the next, flickers around it, runs
// the force through a small spring filter and publishes the result as the
// global shader vector "_WindForce". The realm itself uses constant wind
// values; scenes with swaying grass (the battlefield, the title screen) step
// one of these.
#include "engine/core/math.h"

namespace ZarizadirEzoder {

class ClientWindSetup;

class Wind {
 public:
  // Gust parameters: x largest magnitude, y largest heading change per gust
  // in degrees, z shortest and w longest gust in seconds. Without arguments
  // the wind is at rest (every step then starts a gust of no strength).
  Wind() = default;
  Wind(engine::Vector4 gust, const ClientWindSetup* settings) { Initialize(gust, settings); }

  // Also publishes the settings' shader wind parameters, when given.
  void Initialize(engine::Vector4 gust, const ClientWindSetup* settings);
  // One frame of dt seconds.
  void Update(float dt);
  // The frame step with the engine's frame time.
  void Update();

  engine::Vector3 Force() const { return m_fWind; }
  float GustTimeLeft() const { return m_time; }
  float GustLength() const { return m_timeT; }
  float TargetMagnitude() const { return m_magTo; }
  float TargetHeading() const { return m_angTo; }

 private:
  engine::Vector3 m_force;
  engine::Vector3 m_forceTo;
  engine::Vector3 m_dir;
  float m_time = 0;
  float m_timeT = 0;
  float m_ang = 0;
  float m_angTo = 0;
  float m_mag = 0;
  float m_magTo = 0;
  engine::Vector3 m_fWind;
  engine::Vector3 m_vWind;
  engine::Vector3 m_sWind;
  float m_timeStart = 0;
  float m_timeEnd = 0;
  float m_angMax = 0;
  float m_magMax = 0;
};

}  // namespace ZarizadirEzoder
