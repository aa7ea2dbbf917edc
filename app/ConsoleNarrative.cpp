/*
 * Prints the player's progress lines on standard output. Start reports the window and renderer
 * once, then hooks the scene-loaded event; from there LineForScene turns each arriving scene into
 * a line or nothing, and Say prints it. Whether the realm was already reached is kept across
 * loads, so its line changes after the first visit.
 */
#include "app/ConsoleNarrative.h"

#include <cstdio>

#include "engine/core/format.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/render/graphics.h"
#include "shell/Client.h"

namespace ZarizadirEzoder::ConsoleNarrative {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::string> LineForScene(std::string_view scene, bool additive, const SceneNames& names) {
  // Tested before the overlay rule below, so this scene gets its line even when it is loaded
  // additively.
  if (scene == "Benchmark") return "testing this device's drawing speed to choose the graphics quality";
  // Every other overlay (the loading screen) comes and goes within a step.
  if (additive) return std::nullopt;
  if (scene == "Splash") return "showing the legal notice";
  if (scene == "LegalServiceCheck")
    return "checking the legal terms (a first launch asks for consent in the window)";
  if (scene == "Login") return "at the login: press Start Game to play";
  if (scene == "Intro") return "playing the introduction; Continue leads to the realm";
  // The empty check keeps a scene without a name from matching a realm name that is not set.
  if (!names.Realm.empty() && scene == names.Realm)
    return names.RealmSeenBefore ? "back in the realm"
                                 : "entering the realm (drag to move the camera, tap a building)";
  if (StartsWith(scene, "BA_")) return "a battle begins on its battlefield";
  return std::nullopt;
}

void Say(std::string_view text) {
  std::fputs(engine::format("hexmarch: {}\n", text).c_str(), stdout);
  // Standard output is fully buffered when it goes to a pipe or file; without the flush the lines
  // would appear late.
  std::fflush(stdout);
}

void Start(bool drawing) {
  const auto& window = engine::Application::window();
  const std::string driver = window.video_driver().empty() ? std::string("no") : window.video_driver();
  if (driver == "offscreen")
    Say(engine::format("{}x{} window on the offscreen video driver: nothing is shown on a screen",
                       window.width(), window.height()));
  else
    Say(engine::format("{}x{} window on the {} video driver", window.width(), window.height(), driver));
  if (drawing)
    Say(engine::format("drawing with {}", engine::Graphics::renderer_name()));
  else
    Say("no GL ES context: the client runs without drawing");

  // Static, so the handler can use it without a capture after Start has returned.
  static bool realmSeen = false;
  engine::Scenes::on_loaded().add([](engine::Scene& scene, engine::LoadMode mode) {
    const std::string realm = Client::Instance().RealmSceneName();
    const SceneNames names{realm, realmSeen};
    if (std::optional<std::string> line =
            LineForScene(scene.name(), mode == engine::LoadMode::additive, names))
      Say(*line);
    // Set only after the line is chosen: the first arrival reads "entering the realm", later ones
    // "back in the realm".
    if (scene.name() == realm) realmSeen = true;
  });
}

}  // namespace ZarizadirEzoder::ConsoleNarrative
