/*
 * Lists, checks and applies screen resolutions by their index in the engine's list, which is
 * fetched again on each call.
 */
#include "shell/Resolution.h"

namespace ZarizadirEzoder {

const std::vector<engine::Resolution>& Resolution::ResolutionInfos() {
  return engine::Screen::resolutions();
}

bool Resolution::IsValidResolution(int resolutionIndex) {
  const auto& infos = ResolutionInfos();
  if (resolutionIndex < 0 || static_cast<size_t>(resolutionIndex) >= infos.size()) return false;
  const auto& r = infos[static_cast<size_t>(resolutionIndex)];
  // One side is enough: 800 x 720 passes by its height, 800 x 600 fails.
  return r.width >= 1024 || r.height >= 720;
}

void Resolution::SetResolution(int resolutionIndex, bool fullScreen) {
  const auto& infos = ResolutionInfos();
  // Only the bounds are checked here; the minimum size is left to IsValidResolution.
  if (resolutionIndex < 0 || static_cast<size_t>(resolutionIndex) >= infos.size()) return;
  const auto& r = infos[static_cast<size_t>(resolutionIndex)];
  if (engine::Screen::width() == r.width && engine::Screen::height() == r.height &&
      engine::Screen::full_screen() == fullScreen)
    return;
  engine::Screen::set_resolution(r.width, r.height, fullScreen);
}

}  // namespace ZarizadirEzoder
