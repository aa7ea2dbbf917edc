/*
 * Answers the questions a script asks about the running game and turns script node names into
 * pointer positions. The check method picks a handler by the condition's name; the handler looks
 * up the live scene, realm or battle at that moment and returns yes, or a no with a reason to
 * print. Helpers at the top measure widgets as rectangles in screen pixels and compare frame
 * pixels with a camera's clear colour. The farthest camera view is the one thing kept between
 * calls. Most handlers just look, but the structures check switches renderers off and on again for
 * its second picture, and the order check really issues the order to the battle.
 */
#include "app/ScriptGameState.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/client/BattleCameraManager.h"
#include "battle/client/ClientBattle.h"
#include "battle/setup/BattlefieldViews.h"
#include "battle/sim/BattleOrderDescription.h"
#include "battle/sim/BattleSimulation.h"
#include "engine/core/log.h"
#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/core/screen.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmCamera.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "render/scene/RealmCamera.h"
#include "render/terrain/RealmSceneRendering.h"
#include "shell/ClientComponent.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/GamePanelType.h"
#include "base/ParsingHelpers.h"

namespace ZarizadirEzoder {

namespace {

using engine::script::Check;

// The whole word must be a number: "90" gives 90, while "90%", "ten" and an empty word give
// nothing, so the callers can answer with their usage text.
std::optional<float> Number(std::string_view word) {
  float value = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || p != word.data() + word.size()) return std::nullopt;
  return value;
}

// The camera drawing the layer: the deepest enabled one whose mask holds it.
engine::Camera* CameraForLayer(int layer) {
  engine::Camera* best = nullptr;
  for (engine::Camera* camera : engine::find_all<engine::Camera>()) {
    // A disabled camera draws nothing, and one whose mask lacks the layer would project the widget
    // with the wrong view.
    if (!camera->is_active_and_enabled() || !camera->culling_mask.contains(layer)) continue;
    // The comparison is strict, so of two cameras at the same depth the first one found stays.
    if (!best || camera->depth > best->depth) best = camera;
  }
  return best;
}

// An upright rectangle in screen pixels, with y growing upwards. Min above max is allowed and
// means empty, which is how an intersection of two rectangles that don't meet comes out.
struct ScreenRect {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Each side is clamped to zero before multiplying. Without that, a rectangle inverted on both
  // axes would have two negative sides and so a positive area.
  float Area() const { return std::max(0.0f, maxX - minX) * std::max(0.0f, maxY - minY); }
  // The slack widens this rectangle on all four sides: with a slack of 2, an inner left edge at 98
  // still counts as inside a left edge at 100.
  bool Holds(const ScreenRect& inner, float slack) const {
    return inner.minX >= minX - slack && inner.minY >= minY - slack && inner.maxX <= maxX + slack &&
           inner.maxY <= maxY + slack;
  }
  std::string Text() const { return engine::format("({}, {})-({}, {})", minX, minY, maxX, maxY); }
};

// The widget's bounding box as seen by the camera that draws its layer. The result is empty when
// no enabled camera draws that layer, so callers must test it before use.
std::optional<ScreenRect> OnScreen(const engine::ui::Widget& widget) {
  engine::Camera* camera = CameraForLayer(widget.scene_object()->layer);
  if (!camera) return std::nullopt;
  // Starts inside out, so that the first corner sets all four edges. Taking the least and greatest
  // of the corners also gives a turned widget its full bounding box.
  ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::Vector3& corner : widget.corners_world()) {
    const engine::Vector3 s = camera->world_to_screen(corner);
    r.minX = std::min(r.minX, s.x);
    r.minY = std::min(r.minY, s.y);
    r.maxX = std::max(r.maxX, s.x);
    r.maxY = std::max(r.maxY, s.y);
  }
  return r;
}

// A panel's background: its largest shown sprite.
std::optional<ScreenRect> Background(engine::SceneObject& panel) {
  // Stays empty when no sprite is shown and drawn by a camera; callers report that as a failure of
  // its own. Of sprites with equal area the first one found is kept.
  std::optional<ScreenRect> background;
  for (engine::ui::Sprite* sprite : panel.find_components_below<engine::ui::Sprite>()) {
    if (!sprite->is_active_and_enabled() || sprite->final_alpha() < 0.01f) continue;
    auto r = OnScreen(*sprite);
    if (r && (!background || r->Area() > background->Area())) background = r;
  }
  return background;
}

// The share of a rectangle that lies on the screen.
float ShareOnScreen(const ScreenRect& r) {
  // For example, on a screen 1000 pixels wide a rectangle from x = -300 to x = 100, within the
  // screen's height, has 100 of its 400 pixels of width inside, a share of 0.25.
  const ScreenRect screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  const ScreenRect inside{std::max(r.minX, screen.minX), std::max(r.minY, screen.minY), std::min(r.maxX, screen.maxX),
                          std::min(r.maxY, screen.maxY)};
  // A rectangle without area counts as not on the screen at all, which also avoids dividing by
  // zero.
  return r.Area() > 0 ? inside.Area() / r.Area() : 0.0f;
}

// The panel node a panel type names, or the name as it was given.
std::string PanelNode(const std::string& name) {
  // A panel type's name wins over a scene node that happens to have the same name. A type with an
  // empty node name falls through, and the given text is used as a node name or path.
  if (auto type = engine::EnumNames<GamePanelType>::parse(name)) {
    const std::string node = GamePanel::PanelNodeName(*type);
    if (!node.empty()) return node;
  }
  return name;
}

// Pixels whose channels differ by more than a little.
bool Differs(const std::array<uint8_t, 4>& a, const std::array<uint8_t, 4>& b) {
  // Adds up the differences of red, green and blue and leaves alpha out. A pixel that is 8 off in
  // each channel sums to 24 and still counts as the same; 9, 8 and 8 sum to 25 and count as
  // different.
  int d = 0;
  for (int i = 0; i < 3; ++i) d += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return d > 24;
}

// The colour a camera clears to, as a frame's pixel.
std::array<uint8_t, 4> ClearColour(const engine::Camera& camera) {
  // Channels are clamped before scaling because a value above 1 would not fit into a byte. They
  // are rounded, not cut off: 0.5 becomes 127.5 and then 128.
  const engine::Color bg = camera.background_color;
  return {static_cast<uint8_t>(std::lround(std::clamp(bg.r, 0.0f, 1.0f) * 255)),
          static_cast<uint8_t>(std::lround(std::clamp(bg.g, 0.0f, 1.0f) * 255)),
          static_cast<uint8_t>(std::lround(std::clamp(bg.b, 0.0f, 1.0f) * 255)), 255};
}

}  // namespace

// These names must match the ones compared in check: a name listed here without a branch there
// would be answered with "no condition".
std::vector<std::string> ScriptGameState::conditions() const {
  return {"panel", "overlay", "camera", "structures", "realm-drawn", "ground", "text-inside", "label", "message", "battle-step", "order-given"};
}

// The frame goes just to the conditions that judge drawn pixels of the current picture. The
// structures check draws its own two pictures instead, and the others read live objects.
Check ScriptGameState::check(std::string_view condition, const std::vector<std::string>& arguments,
                             engine::script::FrameSource& frame) {
  if (condition == "panel") return Panel(arguments);
  if (condition == "overlay") return Overlay(arguments);
  if (condition == "camera") return Camera();
  if (condition == "structures") return Structures(arguments);
  if (condition == "realm-drawn") return RealmDrawn(arguments, frame);
  if (condition == "ground") return Ground(arguments, frame);
  if (condition == "text-inside") return TextInside(arguments);
  if (condition == "label") return Label(arguments);
  if (condition == "message") return Message();
  if (condition == "battle-step") return BattleStep(arguments);
  if (condition == "order-given") return OrderGiven(arguments);
  return Check::no(engine::format("no condition \"{}\"", condition));
}

// The tests run from cheap to costly, and the first failure gives the reason. A node without an
// interface rectangle skips the fade test and is judged by its background alone.
Check ScriptGameState::Panel(const std::vector<std::string>& arguments) const {
  if (arguments.size() != 1) return Check::no("panel takes one panel type or node");
  const std::string node = PanelNode(arguments[0]);
  engine::SceneObject* object = engine::find(node);
  if (!object) return Check::no(engine::format("no active node \"{}\"", node));
  // Shown: its fade in is done (alpha along the chain of rectangles).
  if (auto* rect = object->get_component<engine::ui::RectBase>(); rect && rect->final_alpha() < 0.99f)
    return Check::no(engine::format("\"{}\" is at alpha {}", node, rect->final_alpha()));
  // And where the player can see it: most of its background on the screen.
  const std::optional<ScreenRect> background = Background(*object);
  if (!background) return Check::no(engine::format("\"{}\" shows no background", node));
  // Half of the background on the screen is enough, so a panel still sliding in fails until then.
  // A background without area has a share of 0 and fails too.
  if (ShareOnScreen(*background) < 0.5f)
    return Check::no(engine::format("\"{}\" lies off the screen at {}", node, background->Text()));
  return Check::yes();
}

Check ScriptGameState::Overlay(const std::vector<std::string>& arguments) const {
  if (arguments.size() != 1 || (arguments[0] != "hidden" && arguments[0] != "shown"))
    return Check::no("overlay takes \"hidden\" or \"shown\"");
  ILoadingPanel* overlay = ClientComponent::LoadingPanel();
  // A missing overlay counts as hidden, so "overlay hidden" also holds when there is none.
  const bool hidden = !overlay || overlay->IsHidden();
  // The argument is known to be one of the two words here, so a single comparison serves both:
  // "shown" makes the right side false and matches an overlay that is not hidden.
  if (hidden == (arguments[0] == "hidden")) return Check::yes();
  return Check::no(engine::format("the loading overlay is {} (alpha {})", hidden ? "hidden" : "not hidden",
                                  overlay ? overlay->Alpha() : 0.0f));
}

// Not const, unlike the other handlers, because the first call that finds a realm camera fills
// m_farthestView for later calls.
Check ScriptGameState::Camera() {
  ClientRealm* realm = engine::find_first<ClientRealm>();
  ClientRealmState* state = realm ? realm->RealmState() : nullptr;
  IRealmCamera* camera = state ? state->RealmCamera() : nullptr;
  if (!camera) return Check::no("there is no realm camera");
  if (!m_farthestView) {
    // The realm scene's camera as it is made: its height and pitch are the
    // farthest view. Made and dropped at once.
    engine::Camera& made = RealmSceneRendering::CreateMainCamera();
    engine::Transform& t = made.scene_object()->transform();
    // The forward vector has length 1, so its downward part is the sine of the pitch: forward.y =
    // -0.5 gives 30 degrees. The clamp keeps a rounding error just past 1 from turning asin into
    // NaN.
    const float pitch = std::asin(std::clamp(-t.forward().y, -1.0f, 1.0f)) * engine::kRad2Deg;
    // Height and pitch are copied out before the camera is destroyed; the reference t must not be
    // used after that.
    m_farthestView = std::make_pair(t.position().y, pitch);
    engine::destroy_now(made.scene_object());
  }
  const RealmCamera::Settings settings = RealmCamera::Settings::Loaded();
  // The minimum distance runs along the line of sight, so the height is distance times the sine of
  // the angle: 20 units at 30 degrees give a height of 10. Dividing by kRad2Deg turns the degrees
  // into radians for sin.
  const float nearestHeight = settings.CameraMinimumDistance * std::sin(settings.CameraMinimumAngle / engine::kRad2Deg);
  const float farthestHeight = m_farthestView->first;
  // The two ends are sorted here, and the heights below, because neither the settings nor the
  // scene promise which view has the larger value.
  const float lowPitch = std::min(settings.CameraMinimumAngle, m_farthestView->second);
  const float highPitch = std::max(settings.CameraMinimumAngle, m_farthestView->second);
  const engine::Vector3 position = camera->MainCameraPosition();
  const float pitch = std::asin(std::clamp(-camera->MainCameraForward().y, -1.0f, 1.0f)) * engine::kRad2Deg;
  // One tolerance for both measures: half a unit of height and half a degree of pitch.
  constexpr float slack = 0.5f;
  if (position.y < std::min(nearestHeight, farthestHeight) - slack ||
      position.y > std::max(nearestHeight, farthestHeight) + slack || pitch < lowPitch - slack ||
      pitch > highPitch + slack)
    return Check::no(engine::format("height {} and pitch {}, outside heights {} to {} and pitches {} to {}",
                                    position.y, pitch, nearestHeight, farthestHeight, lowPitch, highPitch));
  return Check::yes();
}

// The share has no default here, so a missing, extra or unreadable argument is refused before
// anything is drawn.
Check ScriptGameState::Structures(const std::vector<std::string>& arguments) const {
  std::optional<float> least = arguments.size() == 1 ? Number(arguments[0]) : std::nullopt;
  if (!least) return Check::no("structures takes the least share in percent");
  ClientRealm* realm = engine::find_first<ClientRealm>();
  auto* grid = realm ? ClientHexGrid::Of(realm->Grid()) : nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!grid || !camera) return Check::no("there is no realm grid or main camera");
  // The realm's picture with and without the structures' models: the pixels
  // that change are the ones the models cover.
  std::vector<engine::Renderer*> shown;
  for (int32_t x = 0; x < grid->CellCountX; ++x)
    for (int32_t y = 0; y < grid->CellCountY; ++y) {
      ClientGridCell* cell = grid->Cell(x, y);
      ClientStructure* structure = cell ? cell->GetClientStructure() : nullptr;
      engine::SceneObject* model = structure ? structure->Model() : nullptr;
      // A cell may have no structure, and a structure no active model; these add nothing to the
      // picture.
      if (!model || !model->active_in_tree()) continue;
      // Just the renderers that are enabled now are collected. All of them are set to enabled
      // again afterwards, so collecting a disabled one would leave it switched on.
      for (engine::Renderer* r : model->find_components_below<engine::Renderer>())
        if (r->enabled) shown.push_back(r);
    }
  // Both pictures are taken of the main camera alone within this one call, so the scene differs
  // between them just in the models' renderers.
  auto with = engine::take_screenshot({camera});
  if (!with) return Check::no("nothing can be drawn (no GL)");
  const engine::Image withModels = engine::Graphics::read_pixels(with.get());
  for (engine::Renderer* r : shown) r->enabled = false;
  auto without = engine::take_screenshot({camera});
  // Switched back on right after the second picture, before any comparison or return, so that the
  // game goes on with its models whatever the answer is.
  for (engine::Renderer* r : shown) r->enabled = true;
  const engine::Image withoutModels = engine::Graphics::read_pixels(without.get());
  // Counts what the models visibly change. A part hidden behind something else, or almost the same
  // colour as what lies behind it, adds nothing.
  size_t covered = 0;
  for (int y = 0; y < withModels.height; ++y)
    for (int x = 0; x < withModels.width; ++x) covered += Differs(withModels.pixel(x, y), withoutModels.pixel(x, y));
  const size_t total = static_cast<size_t>(withModels.width) * static_cast<size_t>(withModels.height);
  // For example, 25000 changed pixels in a picture of 1000 by 500 are 5 percent. An empty picture
  // gives 0 instead of a division by zero.
  const float share = total ? 100.0f * static_cast<float>(covered) / static_cast<float>(total) : 0.0f;
  if (share < *least)
    return Check::no(engine::format("structure models ({} drawn parts) cover {}% of the picture", shown.size(), share));
  return Check::yes();
}

Check ScriptGameState::RealmDrawn(const std::vector<std::string>& arguments,
                                  engine::script::FrameSource& frame) const {
  // No argument means 90 percent, one is read as a number, and two or more leave the value empty,
  // which leads to the usage answer below.
  std::optional<float> least = arguments.empty() ? std::optional<float>(90.0f)
                               : arguments.size() == 1 ? Number(arguments[0])
                                                       : std::nullopt;
  if (!least) return Check::no("realm-drawn takes at most the least share in percent");
  ClientRealm* realm = engine::find_first<ClientRealm>();
  ClientRealmState* state = realm ? realm->RealmState() : nullptr;
  if (!state || !state->RealmCamera()) return Check::no("there is no realm camera");
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return Check::no("there is no main camera");
  const engine::Image& image = frame.image();
  if (image.width <= 0) return Check::no("there is no drawn frame");
  // The clear colour comes from the main camera; a pixel that still has it is taken as one where
  // nothing was drawn.
  const std::array<uint8_t, 4> clear = ClearColour(*camera);
  size_t drawn = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) drawn += Differs(image.pixel(x, y), clear);
  const float pixels = static_cast<float>(image.width) * static_cast<float>(image.height);
  const float share = 100.0f * static_cast<float>(drawn) / pixels;
  if (share < *least)
    return Check::no(engine::format("only {}% of the frame shows the realm; the rest is the clear colour", share));
  return Check::yes();
}

Check ScriptGameState::Ground(const std::vector<std::string>& arguments, engine::script::FrameSource& frame) const {
  std::optional<float> least = arguments.empty() ? std::optional<float>(90.0f)
                               : arguments.size() == 1 ? Number(arguments[0])
                                                       : std::nullopt;
  if (!least) return Check::no("ground takes at most the least share in percent");
  ClientBattle* battle = engine::find_first<ClientBattle>();
  if (!battle) return Check::no("there is no battle");
  engine::Camera* camera = battle->CameraManager() ? battle->CameraManager()->Camera() : nullptr;
  // Falls back to the main camera when the battle has no camera manager yet or the manager has no
  // camera.
  if (!camera) camera = engine::Camera::main();
  if (!camera) return Check::no("the battle has no camera");
  const engine::Image& image = frame.image();
  if (image.width <= 0) return Check::no("there is no drawn frame");
  const engine::Color bg = camera->background_color;
  const std::array<uint8_t, 4> clear = {static_cast<uint8_t>(std::lround(std::clamp(bg.r, 0.0f, 1.0f) * 255)),
                                        static_cast<uint8_t>(std::lround(std::clamp(bg.g, 0.0f, 1.0f) * 255)),
                                        static_cast<uint8_t>(std::lround(std::clamp(bg.b, 0.0f, 1.0f) * 255)), 255};
  // Feet counts the living soldiers whose test point lies in the picture, and onGround those of
  // them whose pixel differs from the clear colour.
  size_t feet = 0, onGround = 0;
  for (IArmyView* army : {battle->ClientArmyView(), battle->EnemyArmyView()}) {
    // Either side's view may be missing; the check then goes by the other army.
    if (!army) continue;
    for (const IUnitView* unit : army->UnitViews())
      for (const ISoldierView* soldier : unit->SoldierViews()) {
        if (!soldier || soldier->ViewIsDead()) continue;
        const engine::Vector3 s = camera->world_to_screen(soldier->GlobalPosition());
        // A little below the feet on the screen: the ground just in front.
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y) - 3;
        // A point behind the camera still projects to some x and y, so the depth is tested too.
        // The bounds keep the pixel read inside the image, and soldiers outside the picture count
        // neither for nor against.
        if (s.z <= 0 || x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
        ++feet;
        onGround += Differs(image.pixel(x, y), clear);
      }
  }
  // With nobody in the picture there is no evidence of ground, so the answer is no, and the share
  // below is not divided by zero.
  if (feet == 0) return Check::no("no soldier stands in the picture");
  // With 40 soldiers in the picture, 36 on ground make 90 percent and pass the default; 35 make
  // 87.5 and fail.
  const float share = 100.0f * static_cast<float>(onGround) / static_cast<float>(feet);
  if (share < *least)
    return Check::no(engine::format("only {} of {} soldiers' feet ({}%) show ground, not the clear colour", onGround,
                                    feet, share));
  return Check::yes();
}

// The first shown text that sticks out fails the check and is named in the answer. A panel with a
// background but no shown text passes.
Check ScriptGameState::TextInside(const std::vector<std::string>& arguments) const {
  if (arguments.size() != 1) return Check::no("text-inside takes one node");
  const std::string node = PanelNode(arguments[0]);
  engine::SceneObject* object = engine::find(node);
  if (!object) return Check::no(engine::format("no active node \"{}\"", node));
  const std::optional<ScreenRect> background = Background(*object);
  if (!background) return Check::no(engine::format("\"{}\" shows no background", node));
  for (engine::ui::Label* label : object->find_components_below<engine::ui::Label>()) {
    // Empty, disabled or practically transparent labels are skipped, as the player can't see where
    // they lie.
    if (!label->is_active_and_enabled() || label->text.empty() || label->final_alpha() < 0.01f) continue;
    label->printed_size();
    auto r = OnScreen(*label);
    // A text that no camera draws has no rectangle and is passed over. The 2 pixels of slack let a
    // text touch or slightly cross the panel's edge.
    if (r && !background->Holds(*r, 2.0f))
      return Check::no(engine::format("text \"{}\" at {} lies outside its panel at {}", label->text, r->Text(),
                                      background->Text()));
  }
  return Check::yes();
}

Check ScriptGameState::Label(const std::vector<std::string>& arguments) const {
  if (arguments.empty()) return Check::no("label takes a text");
  std::string text;
  // Joins the words again with single spaces, so the arguments Not, enough and gold look for "Not
  // enough gold". Runs of spaces survive just inside a single argument.
  for (const auto& a : arguments) text += (text.empty() ? "" : " ") + a;
  // Searches the labels of the whole scene, not of one panel. The match is on part of the text and
  // minds upper and lower case.
  for (engine::ui::Label* label : engine::find_all<engine::ui::Label>())
    if (label->is_active_and_enabled() && label->final_alpha() >= 0.01f && label->text.find(text) != std::string::npos)
      return Check::yes();
  return Check::no(engine::format("no shown text holds \"{}\"", text));
}

Check ScriptGameState::Message() const {
  // The message bar's label (shell/LoadingPanel.h) with a text on it.
  for (engine::ui::Label* label : engine::find_all<engine::ui::Label>()) {
    // Goes from each label up to its direct parent, so several bars with the same node name are
    // all looked at and one that shows a text is enough.
    const engine::Transform* bar = label->scene_object()->transform().parent();
    // Half visible is enough here, where a panel must be at 0.99.
    if (bar && bar->scene_object()->name() == "MessageBarNode" && label->scene_object()->name() == "MessageLabel" &&
        label->is_active_and_enabled() && !label->text.empty() && label->final_alpha() >= 0.5f)
      return Check::yes();
  }
  return Check::no("no message bar shows a text");
}

// On failure the result is empty and why holds a phrase meant to follow the node's name, such as
// "is no cell of a shown realm". Names without the "cell:" prefix go to the script player's own
// lookup.
std::optional<engine::Vector2> ScriptGameState::Locate(std::string_view node, std::string& why) {
  if (!node.starts_with("cell:")) return engine::script::Player::locate_node(node, why);
  int x = 0, y = 0;
  // Skips the five characters of "cell:". From "cell:12,7" this leaves "12,7", with the comma at
  // index 2, and so x = 12 and y = 7.
  const std::string_view coords = node.substr(5);
  const size_t comma = coords.find(',');
  if (comma == std::string_view::npos) {
    why = "must be cell:X,Y";
    return std::nullopt;
  }
  const std::optional<int> readX = ParsingHelpers::TryParseNumber<int>(coords.substr(0, comma));
  const std::optional<int> readY = ParsingHelpers::TryParseNumber<int>(coords.substr(comma + 1));
  if (!readX || !readY) {
    why = "must be cell:X,Y";
    return std::nullopt;
  }
  x = *readX;
  y = *readY;
  ClientRealm* realm = engine::find_first<ClientRealm>();
  auto* grid = realm ? ClientHexGrid::Of(realm->Grid()) : nullptr;
  ClientGridCell* cell = grid ? grid->Cell(x, y) : nullptr;
  ClientRealmState* state = realm ? realm->RealmState() : nullptr;
  IRealmCamera* realmCamera = state ? state->RealmCamera() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  std::optional<engine::Vector3> screen;
  // Stays empty when the grid has no such cell or the realm has no camera, so the test below
  // covers every missing link of the chain at once.
  if (cell && realmCamera) screen = realmCamera->WorldToScreenPoint(cell->Position);
  // The main camera is needed as well, since its layer mask decides further down what counts as
  // interface.
  if (!screen || !camera) {
    why = "is no cell of a shown realm";
    return std::nullopt;
  }
  const engine::Vector3 s = *screen;
  const engine::Vector2 at{s.x, s.y};
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // The screen's far edges are excluded: at a width of 1920, x = 1919.5 is still on the screen and
  // 1920 is not. A depth of zero or less means the cell is not in front of the camera.
  if (s.z <= 0 || at.x < 0 || at.y < 0 || at.x >= w || at.y >= h) {
    // The message counts y from the top while the point counts it from the bottom: at a height of
    // 1080, y = -20 is printed as 1100.
    why = engine::format("lies off the screen at ({}, {})", at.x, h - at.y);
    return std::nullopt;
  }
  // Covered: the pointer there lands on the interface, not on the realm.
  if (engine::SceneObject* hit = engine::ui::EventCamera::raycast(at); hit && !camera->culling_mask.contains(hit->layer)) {
    // A hit counts as cover when its layer is outside the main camera's mask. A hit on something
    // the main camera itself draws belongs to the realm's view and lets the point through.
    why = engine::format("is covered by \"{}\"", hit->name());
    return std::nullopt;
  }
  return at;
}

}  // namespace ZarizadirEzoder

namespace ZarizadirEzoder {

Check ScriptGameState::BattleStep(const std::vector<std::string>& arguments) const {
  if (arguments.size() != 1) return Check::no("battle-step takes a step number");
  const std::optional<int32_t> step = ParsingHelpers::TryParseNumber<int32_t>(arguments[0], 0);
  if (!step) return Check::no(engine::format("\"{}\" is not a step number", arguments[0]));
  ClientBattle* battle = ClientBattle::Instance();
  const VozazaradAderaz::BattleSimulation* simulation = battle ? battle->Simulation() : nullptr;
  if (!simulation) return Check::no("no battle is running");
  // The step counts just while the battle is in its fight: after the phase changes the answer is
  // no, even if the step was reached.
  if (battle->CurrentPhaseType() != ClientBattle::PhaseType::Battle)
    return Check::no("the battle is not in its fight");
  // Reached or passed both hold, so a script that looks every few steps can't miss its mark: step
  // 100 is still true at step 103.
  if (simulation->TimestepIndex() < *step)
    return Check::no(engine::format("the battle is at step {}", simulation->TimestepIndex()));
  engine::log::info("Script: the battle is at step {}", simulation->TimestepIndex());
  return Check::yes();
}

// Unlike the other conditions this one acts: every call that answers yes has issued the order once
// more. A script that wants the order once must stop asking after the first yes.
Check ScriptGameState::OrderGiven(const std::vector<std::string>& arguments) const {
  if (arguments.size() != 1) return Check::no("order-given takes one order text (in quotes)");
  // The text is parsed before the battle is looked up, so a misspelt order is reported as such
  // even when no battle runs.
  const std::optional<VozazaradAderaz::BattleOrderDescription> order =
      VozazaradAderaz::BattleOrderDescription::Parse(arguments[0]);
  if (!order) return Check::no(engine::format("\"{}\" is not a battle order", arguments[0]));
  ClientBattle* battle = ClientBattle::Instance();
  if (!battle || !battle->Simulation() || battle->CurrentPhaseType() != ClientBattle::PhaseType::Battle)
    return Check::no("no battle is in its fight");
  // All refusals come before this line, so a no means that nothing was issued.
  battle->IssueOrder(*order);
  engine::log::info("Script gave the battle order \"{}\" at step {}", order->Write(),
                    battle->Simulation()->TimestepIndex());
  return Check::yes();
}

}  // namespace ZarizadirEzoder
