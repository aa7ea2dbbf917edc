#pragma once
// Pictures of what cameras see, drawn into a render texture instead of their
// own targets: a screenshot is the main camera's picture, with or without the
// interface camera's drawn over it.
#include <initializer_list>
#include <memory>

#include "engine/render/texture.h"

namespace engine {

class Camera;

// Each camera given (null ones are skipped) draws once into `target`, in
// the order given, and gets its own target back afterwards; the screen's
// render target is left as it was. The later cameras draw over the earlier
// ones as their clear modes allow.
void render_cameras_into(RenderTexture& target, std::initializer_list<Camera*> cameras);

// A new render texture of the screen's size (32-bit depth, ARGB32) holding
// the cameras' pictures; none without a GL context.
std::unique_ptr<RenderTexture> take_screenshot(std::initializer_list<Camera*> cameras);

}  // namespace engine
