/*
 * Turns a screen size into a centred viewport whose aspect stays between 4:3 and 2:1.
 * SafeScreenSize shrinks one side at most, SafeViewport expresses the result as fractions of the
 * screen, and Update hands that to each camera setter held.
 */
#include "shell/CameraBandsAdjust.h"

#include "engine/core/screen.h"

namespace ZarizadirEzoder {

CameraBandsAdjust::CameraBandsAdjust() = default;

void CameraBandsAdjust::Update() {
  if (m_cameras.empty()) return;
  const CameraViewport viewport =
      SafeViewport(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  for (auto& camera : m_cameras)
    if (camera) camera(viewport);
}

void CameraBandsAdjust::SafeScreenSize(float& width, float& height) {
  SafeScreenSize(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()),
                 width, height);
}

void CameraBandsAdjust::SafeScreenSize(float screenWidth, float screenHeight, float& width, float& height) {
  width = screenWidth;
  height = screenHeight;
  if (screenWidth <= 0 || screenHeight <= 0) return;
  const float aspect = screenWidth / screenHeight;
  // An aspect cannot be both below 4:3 and above 2:1, so one side always keeps its full length. A
  // 1000 by 1000 screen gives height 750, hence a viewport height of 0.75 starting at y 0.125.
  if (aspect < 4.0f / 3.0f) height = screenWidth * 3.0f / 4.0f;
  if (aspect > 2.0f) width = 2.0f * screenHeight;
}

CameraViewport CameraBandsAdjust::SafeViewport(float screenWidth, float screenHeight) {
  CameraViewport v;
  if (screenWidth <= 0 || screenHeight <= 0) return v;
  float width = 0, height = 0;
  SafeScreenSize(screenWidth, screenHeight, width, height);
  v.width = width / screenWidth;
  v.height = height / screenHeight;
  v.x = (1 - v.width) / 2;
  v.y = (1 - v.height) / 2;
  return v;
}

}  // namespace ZarizadirEzoder
