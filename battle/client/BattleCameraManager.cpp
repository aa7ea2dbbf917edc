/*
 * Runs the main camera through a battle, from fitting the intro nodes to the armies up to staging
 * the final victory or defeat scene. The constructor picks the camera and the cinematic node
 * group, then makes the effects, main, zoom-pan, path and zoom helpers that Update drives once per
 * frame. Input handlers and SetState mostly leave a zoom amount or a flag behind, and the next
 * Update acts on it, so calls between frames take effect in a fixed order. The finish reuses the
 * path camera: soldiers are placed first, then StartPath hands over to the chosen node group.
 */
#include "battle/client/BattleCameraManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/client/BattleCameraEffects.h"
#include "battle/client/ClientBattle.h"
#include "battle/setup/BattlefieldViews.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/setup/VectorHelpers.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattlefieldModel.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/core/time.h"
#include "engine/render/shader.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/PlatformQualitySettings.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

using VozazaradAderaz::ArmyModel;
using VozazaradAderaz::SoldierModel;
using VozazaradAderaz::UnitModel;

namespace {

// Multiplying by this turns degrees into radians, and dividing turns radians into degrees, as
// VictorySpots does with the result of atan2.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

engine::SceneObject* FindRoot(std::string_view name) {
  return engine::find_including_inactive(name);
}

// A null parent gives null, so a lookup below a node group that the scene lacks needs no check by
// the caller.
engine::SceneObject* Child(engine::SceneObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  engine::Transform* found = parent->transform().find(name);
  return found ? found->scene_object() : nullptr;
}

// Walks the whole subtree, going on below objects it has just turned off. The markers are hidden,
// not removed, because SetupVictory and SetupDefeat still read their transforms.
void TurnOffMen(engine::SceneObject* go) {
  if (!go) return;
  if (go->name() == "BA_man_scale") go->set_active(false);
  for (int i = 0; i < go->transform().child_count(); ++i) TurnOffMen(go->transform().get_child(i)->scene_object());
}

// The static object lives until the program ends, so Settings can return a reference to it.
const ClientBattleCameraSetup& DefaultCameraSettings() {
  static const ClientBattleCameraSetup defaults;
  return defaults;
}

}  // namespace

// ---- the generator ----------------------------------------------------------------------

double BattleCameraManager::MyRandom::Uniform() {
  // 4294967296 is 2 to the power 32, so a 32-bit draw lands in [0, 1): 2147483648 gives 0.5.
  return static_cast<double>(_random()) / 4294967296.0;
}

// The upper bound is excluded, which lets callers pass a container's size to draw an index.
// Range(0, 3) with u = 0.99 gives 2.97, cut to 2. The number is drawn before the empty-range
// check, so a call uses up one draw whatever its bounds are, and the 64-bit span keeps a wide
// range from overflowing.
int32_t BattleCameraManager::MyRandom::Range(int32_t min, int32_t max) {
  const double u = Uniform();
  if (max <= min) return min;
  const int64_t span = static_cast<int64_t>(max) - min;
  return static_cast<int32_t>(min + std::min<int64_t>(span - 1, static_cast<int64_t>(u * static_cast<double>(span))));
}

// Unlike the integer overload, this one can return max itself, since a draw just below 1 may round
// up to 1 as a float.
float BattleCameraManager::MyRandom::Range(float min, float max) {
  return min + (max - min) * static_cast<float>(Uniform());
}

// ---- construction -------------------------------------------------------------------------

BattleCameraManager::BattleCameraManager(ClientBattle& clientBattle, IBattlefield& view,
                                         engine::SceneObject* zoomButton)
    : m_clientBattle(&clientBattle), m_view(&view), m_zoomButton(zoomButton) {
  ShowBanner = true;
  FitInterfaceToSafeArea();
  engine::SceneObject* cinematic = FindRoot("CinematicCameras");
  engine::SceneObject* cinematicSprites = FindRoot("CinematicCameras_sprite");
  // Markers go off in both groups before one is chosen, so the group left unused shows none
  // either.
  TurnOffMen(cinematic);
  TurnOffMen(cinematicSprites);
  // Has to be set before FitIntro, which looks for its nodes below this object. It may be null;
  // Child then finds nothing and the cinematics are skipped.
  m_goCameras = SpriteSoldiers() ? cinematicSprites : cinematic;
  FitIntro();

  engine::Camera* main = nullptr;
  // The object named "Main Camera" wins, and the engine's own main camera is the fallback when
  // that object or its camera component is missing.
  if (engine::SceneObject* named = FindRoot("Main Camera")) main = named->get_component<engine::Camera>();
  if (!main) main = engine::Camera::main();
  m_camera = main;
  if (main) {
    for (engine::Camera* camera : engine::Camera::all()) {
      const std::string& name = camera->scene_object()->name();
      // The interface and loading cameras keep their enabled state; other cameras would draw
      // alongside the main one.
      if (camera == main || name == "UICamera" || name == "LoadingCamera") continue;
      camera->set_enabled(false);
    }
    main->set_enabled(true);
    main->clear_mode = engine::CameraClear::solid_color;
  }
  if (const ClientSetup* settings = Client::HasInstance() ? Client::ClientSettings() : nullptr)
    MinMoveToDrag = settings->MinMoveToDragBattle;
  // The scene's fog, the default-values object and the effects the quality allows.
  m_effects = std::make_unique<BattleCameraEffects>(main);

  Zoom = 0;
  m_cameraMain = std::make_unique<BattleCameraMain>(*this);
  // Takes a reference to the main-mode camera, so that one must be created first.
  m_cameraZoomPan = std::make_unique<BattleCameraZoomPan>(*this, *m_cameraMain);
  m_cameraPath = std::make_unique<BattleCameraPath>(*this);
  m_cameraZoom = std::make_unique<BattleCameraZoom>(*this);
  // Written directly, because SetState would mark the grass for rebuilding and ask for a
  // post-processing reset.
  m_state = StateType::Main;
  m_cameraMain->Initialize();
  // The first Update leaves the grass alone unless something sets this again before then.
  Dirty = false;
}

BattleCameraManager::~BattleCameraManager() {
  // A target of this manager's is detached from the camera and released.
  if (!m_renderTexture) return;
  // The target is cleared only if it is still this texture; one that other code has set since
  // stays in place.
  if (engine::Camera* camera = m_camera.get(); camera && camera->target == m_renderTexture) camera->target = nullptr;
  m_renderTexture->release();
}

// Turns the screen's safe area, in pixels, into anchor offsets in interface units by way of the
// factor j. With j = 0.5, x = 100 and width = 2000, left is 50 and right 1050. Vertical offsets
// count down from the top, hence the negative bottom. Offsets are cut to whole units toward zero.
void BattleCameraManager::FitInterfaceToSafeArea() {
  engine::SceneObject* root = engine::find("UIRoot");
  engine::Transform* gameUI = root ? root->transform().find("UICamera/GameUI") : nullptr;
  engine::ui::Widget* widget = gameUI ? gameUI->scene_object()->get_component<engine::ui::Widget>() : nullptr;
  if (!widget) {
    engine::log::warning("The battle interface has no GameUI widget to fit to the safe area");
    return;
  }
  const float j = engine::ui::Root::pixel_size_adjustment_of(*gameUI->scene_object());
  const engine::ScreenRect safe = engine::Screen::safe_area();
  auto truncate = [](float value) { return static_cast<float>(static_cast<int32_t>(value)); };
  float left = truncate(j * safe.x);
  float right = truncate(j * (safe.x + safe.width));
  float bottom = -truncate(j * safe.height);
  float top = 0;
  const engine::Vector3 scale = gameUI->local_scale();
  // Compares whole parts, so 1.2 counts as unscaled while 0.8 enters the branch. At 0.8 with left
  // 0, right 1000 and bottom -600, d is 100 and e is 60: the sides become -100 and 1100, the
  // bottom -660 and the top 60.
  if (static_cast<int32_t>(scale.x) != 1) {
    // A scaled interface keeps its centre: the offsets widen by what the
    // scale takes away.
    const float d = truncate((right - scale.x * right) * 0.5f);
    left -= d;
    right += d;
    const float e = truncate((bottom - scale.y * bottom) * -0.5f);
    bottom -= e;
    top += e;
  }
  widget->left_anchor.absolute = left;
  widget->right_anchor.absolute = right;
  widget->bottom_anchor.absolute = bottom;
  widget->top_anchor.absolute = top;
  widget->update_anchors();
}

// Replaces the main camera's target with a new texture and shows it through the interface's
// "Render2Texture" widget. The manager keeps a share of the result, yet the next call or the
// destructor releases the texture no matter who else still holds it.
std::shared_ptr<engine::RenderTexture> BattleCameraManager::CreateRenderTexture() {
  // Full screen size applies when there is no client or quality to ask. A share of 0.5 on a 1920
  // by 1080 screen gives 960 by 540.
  engine::Vector2 share{1, 1};
  if (Client::HasInstance())
    if (const PlatformQualitySettings* quality = Client::PlatformQualitySettings()) share = quality->RealmRenderSize;
  // At least one pixel, since a small share of a small screen would otherwise be cut to 0.
  const int width = std::max(1, static_cast<int>(share.x * static_cast<float>(engine::Screen::width())));
  const int height = std::max(1, static_cast<int>(share.y * static_cast<float>(engine::Screen::height())));
  if (m_renderTexture) {
    // The old texture is taken off the camera before its release, so the camera does not keep a
    // released target.
    if (engine::Camera* camera = m_camera.get(); camera && camera->target == m_renderTexture) camera->target = nullptr;
    m_renderTexture->release();
  }
  m_renderTexture = std::make_shared<engine::RenderTexture>(width, height, 0, engine::RenderTextureFormat::ARGB32);
  m_renderTexture->mipmaps = false;
  if (engine::Camera* camera = m_camera.get()) camera->target = m_renderTexture;
  engine::SceneObject* root = engine::find("UIRoot");
  engine::Transform* uiCamera = root ? root->transform().find("UICamera") : nullptr;
  if (uiCamera) {
    if (auto* camera = uiCamera->scene_object()->get_component<engine::Camera>())
      camera->clear_mode = engine::CameraClear::solid_color;
    if (engine::Transform* shown = TransformHelpers::FindIncludingInactive(uiCamera, "Render2Texture")) {
      shown->scene_object()->set_active(true);
      if (auto* picture = shown->scene_object()->get_component<engine::ui::TextureWidget>())
        picture->set_main_texture(engine::AssetRef<engine::Texture>(m_renderTexture));
    }
  }
  return m_renderTexture;
}

// Looks the settings up on each call, so callers get the defaults until settings are present and
// the real values from then on.
const ClientBattleCameraSetup& BattleCameraManager::Settings() const {
  const ClientBattleCameraSetup* settings = ClientBattle::CameraSettings.get();
  return settings ? *settings : DefaultCameraSettings();
}

// Decides both which group of cinematic nodes is used and how far Update lets the zoom go.
bool BattleCameraManager::SpriteSoldiers() const {
  return m_view->Quality().SoldiersTech == PlatformQualitySettings::ESoldiersTech::Sprites;
}

engine::Vector3 BattleCameraManager::Ground(engine::Vector3 global) const {
  return m_view->GetTerrainPosition(false, global);
}

bool BattleCameraManager::TerrainRay(engine::Vector3 origin, engine::Vector3 direction, float distance,
                                     engine::Vector3& hit) const {
  return m_view->RayCast(origin, direction, distance, hit, false);
}

// The intro nodes are laid out for a reference army in the box from
// (-50.9, 0, -22.9) to (-29.1, 0, 22.9); only units with the ids of the
// army grid count (artillery never does).
void BattleCameraManager::FitIntro() {
  engine::SceneObject* intro = Child(m_goCameras.get(), "Intro");
  if (!intro) return;
  const engine::Vector3 rMin{-50.9f, 0, -22.9f}, rMax{-29.1f, 0, 22.9f};
  auto counted = [](const IUnitView& unit) {
    // Ids 9, 100 and 108 count; 10, 99 and 109 do not.
    const int32_t id = unit.ID();
    return id < 10 || (id >= 100 && id <= 108);
  };
  auto grow = [&](GrowingBounds& box, const IUnitView& unit) {
    // The corners are converted first and boxed afterwards, so the box holds even if the
    // conversion swaps which corner is the smaller one.
    box.Grow(m_view->GlobalPosition(VectorHelpers::ToVector3(unit.Model().CurrentState.BoundingBoxMin)));
    box.Grow(m_view->GlobalPosition(VectorHelpers::ToVector3(unit.Model().CurrentState.BoundingBoxMax)));
  };
  // Client 1 plays the right army; any other id is treated as the left one.
  const bool localRight = m_clientBattle->LocalClientID == 1;
  IArmyView& local = localRight ? *m_view->RightArmy() : *m_view->LeftArmy();
  IArmyView& enemy = localRight ? *m_view->LeftArmy() : *m_view->RightArmy();

  engine::SceneObject* enemyStart = Child(intro, "05_enemy_cam_start");
  engine::SceneObject* enemyEnd = Child(intro, "06_enemy_cam_end");
  if (enemyStart && enemyEnd) {
    GrowingBounds e;
    for (auto& unit : enemy.UnitViews())
      if (counted(*unit)) grow(e, *unit);
    if (e.Box) {
      engine::Vector3 p = enemyStart->transform().position();
      // A clamp, not a shift: with the enemy box ending at z = 20, a start node at 30 moves to 20
      // and one at 10 stays. The end node is held the same way against the box's lower z.
      if (p.z > e.Box->max().z) enemyStart->transform().set_position({p.x, p.y, e.Box->max().z});
      p = enemyEnd->transform().position();
      if (p.z < e.Box->min().z) enemyEnd->transform().set_position({p.x, p.y, e.Box->min().z});
    }
  }

  const bool leftArmy = &local == m_view->LeftArmy();
  // What counts as the first row depends on the side. For rows 2, 5 and 7 the left army has first
  // 2 and last 7, the right army first 7 and last 2.
  std::optional<int32_t> firstRow, lastRow;
  for (auto& unit : local.UnitViews()) {
    if (!counted(*unit)) continue;
    const int32_t y = unit->Model().Y();
    if (!firstRow || (leftArmy ? y < *firstRow : y > *firstRow)) firstRow = y;
    if (!lastRow || (leftArmy ? y > *lastRow : y < *lastRow)) lastRow = y;
  }
  GrowingBounds f, l;
  for (auto& unit : local.UnitViews()) {
    if (!counted(*unit)) continue;
    if (unit->Model().Y() == firstRow) grow(f, *unit);
    if (unit->Model().Y() == lastRow) grow(l, *unit);
  }
  // An army without counted units leaves both boxes empty, and the local nodes then keep their
  // laid-out places.
  if (!f.Box || !l.Box) return;
  // A start node and its end node get the same shift, which keeps the length and direction of the
  // camera's flight between them.
  auto move = [](engine::SceneObject* node, engine::Vector3 shift) {
    node->transform().set_position(node->transform().position() + shift);
  };
  engine::SceneObject* waitStart = Child(intro, "01_wait_cam_start");
  engine::SceneObject* waitEnd = Child(intro, "02_wait_cam_end");
  if (waitStart && waitEnd) {
    // The side of the battlefield on which the wait shot starts picks the corner to follow: below
    // z = 0 the near corner of the first row, otherwise the far-z corner of the last row. The
    // shift is that corner's ground point minus the matching corner of the reference box.
    const engine::Vector3 shift =
        waitStart->transform().position().z < 0
            ? Ground(f.Box->min()) - Ground(rMin)
            : Ground({l.Box->min().x, l.Box->min().y, l.Box->max().z}) - Ground({rMin.x, rMin.y, rMax.z});
    move(waitStart, shift);
    move(waitEnd, shift);
  }
  engine::SceneObject* playerStart = Child(intro, "03_player_cam_start");
  engine::SceneObject* playerEnd = Child(intro, "04_player_cam_end");
  if (playerStart && playerEnd) {
    // The player shot follows the first row's corner at largest x and smallest z, again measured
    // against the reference box.
    const engine::Vector3 shift =
        Ground({f.Box->max().x, f.Box->min().y, f.Box->min().z}) - Ground({rMax.x, rMin.y, rMin.z});
    move(playerStart, shift);
    move(playerEnd, shift);
  }
}

// ---- the frame step ---------------------------------------------------------------------------

void BattleCameraManager::Update(float deltaRealtime) {
  // The finish is staged at the start of a frame, so a path it starts is already advanced by the
  // path update further down.
  if (m_finishSet) {
    m_finishSet = false;
    SetFinish();
  }

  // Takes over the zoom input gathered since the last frame and empties the store. A pinch
  // measured later in this method is therefore applied one frame later.
  m_zoomDelta = m_delta2;
  m_delta2 = 0;
  // True only while zooming in; zooming out or resting keeps the current target.
  CanChangeZoomTarget = m_zoomDelta > 0.01f;
  Zoom += m_zoomDelta;
  const float maximum = SpriteSoldiers() ? Settings().SpritesMaxZoom : 1.0f;
  Zoom = std::min(Zoom, maximum);
  // Pulling out past the end also drops the delta: Zoom 0.05 with a delta of -0.1 ends at 0 with
  // no movement left for the code that reads it next.
  if (Zoom < 0) {
    Zoom = 0;
    m_zoomDelta = 0;
  } else if ((m_zoomDelta > 0.01f || m_zoomDelta < -0.01f) && m_zoomButton) {
    m_zoomButton->set_active(Zoom > 0);
  }

  // Requested by SetState and carried out here, ahead of the camera updates, so effects they set
  // in this frame land on top of the defaults.
  if (m_setupPostProcessing) {
    m_setupPostProcessing = false;
    SetupPostProcessing(m_effects->DefaultCamera());
  }

  m_cameraZoomPan->UpdateZoom(deltaRealtime);

  if (m_clientBattle->PlayerZoomEnabled) {
    // A pinch needs two fingers and is ignored during a cinematic. Clearing the flag makes the
    // next pinch start from a fresh distance.
    if (engine::Input::touch_count() < 2 || m_state == StateType::Path || m_state == StateType::MyArmy) {
      m_zoomTouch = false;
    } else {
      const float distance = (engine::Input::touch(0).position - engine::Input::touch(1).position).magnitude();
      // The first frame of a pinch stores the distance as its own predecessor, giving a delta of 0
      // instead of a jump.
      if (!m_zoomTouch) {
        m_zoomTouchDistancePrev = distance;
        m_zoomTouch = true;
      }
      m_cameraZoomPan->ResetSpeed();
      // Fingers moving from 200 to 240 apart give 40 * 0.0015 = 0.06 of zoom; closing fingers give
      // a negative amount.
      m_delta2 = (distance - m_zoomTouchDistancePrev) * 0.0015f;
      m_zoomTouchDistancePrev = distance;
    }
  }

  m_cameraMain->Update(deltaRealtime);
  m_cameraZoomPan->Update(deltaRealtime);
  // The state is read after the main and zoom-pan updates, so a mode they switch to is updated
  // within the same frame.
  if (m_state == StateType::Zoom) m_cameraZoom->Update(deltaRealtime);
  if (m_state == StateType::Path) m_cameraPath->Update(deltaRealtime);

  engine::Shader::set_global_float("_AmountSpecular",
                                   m_state == StateType::Zoom || m_state == StateType::Path ? 1.0f : Zoom);
  // A new camera mode turns the grass anew: every group is rebuilt as it
  // comes into view, the fake grass at once.
  if (Dirty) {
    m_view->CreateGrassMesh(m_state == StateType::Main ? engine::Vector3{0, 2, 0} : engine::Vector3{0, 1, 0});
    if (engine::Camera* main = engine::Camera::main()) m_view->CreateFakeGrassMesh(*main, {0, 1, 0});
    Dirty = false;
  }
  m_view->UpdateGrass();
}

void BattleCameraManager::SetState(StateType state) {
  // Asking for the current state does nothing, so the effects and banners are not set up twice.
  if (state == m_state) return;
  Dirty = true;
  // Must precede the switch, because StartPath and the fallback below overwrite it. MyArmy is thus
  // a request that ends as Path, or as Main when there is no intro.
  m_state = state;
  // Off for every state at first; the branches that end in Main turn the banners on again.
  m_clientBattle->ShowBanners = false;
  switch (state) {
    case StateType::Main:
      m_setupPostProcessing = true;
      m_clientBattle->ShowBanners = true;
      m_view->EnableGrassShadows(true);
      break;
    case StateType::MyArmy:
      if (engine::SceneObject* intro = Child(m_goCameras.get(), "Intro")) {
        StartPath(*intro);
      } else {
        m_state = StateType::Main;
        m_clientBattle->ShowBanners = true;
        m_setupPostProcessing = true;
      }
      break;
    case StateType::Zoom:
    case StateType::Path:
      break;
  }
}

void BattleCameraManager::SetupPostProcessing(const engine::SceneObject* go) { m_effects->SetupPostProcessing(go); }

void BattleCameraManager::SetupPostProcessingBlend(const engine::SceneObject* go, float time) {
  m_effects->SetupPostProcessingBlend(go, time);
}

// Sets the state without going through SetState, so by itself it neither hides the banners nor
// marks the grass for rebuilding.
void BattleCameraManager::StartPath(engine::SceneObject& go) {
  m_cameraPath->Initialize(&go);
  m_state = StateType::Path;
}

void BattleCameraManager::ZoomScroll(float delta) {
  m_cameraZoomPan->ResetSpeed();
  // Overwrites instead of adding up: of several scrolls between two frames, the last one counts.
  m_delta2 = delta;
}

void BattleCameraManager::Drag(engine::Vector2 delta) {
  // With a second finger down the gesture is a pinch, which Update handles, so it must not move
  // the camera as a drag too.
  if (engine::Input::touch_count() > 1) return;
  const engine::Vector2 pointer = ClientServices::Get().Toolkit->CurrentPointer().LastPosition;
  m_cameraZoomPan->Drag(delta, pointer, static_cast<float>(engine::Time::time()));
}

// ---- the final cinematic ------------------------------------------------------------------------

std::vector<engine::Vector3> BattleCameraManager::VictorySpots(engine::Vector3 markerPosition,
                                                               engine::Vector3 markerForward) {
  // The circle's centre lies 12 ahead of the marker, so the first spot, at radius 12 along the
  // heading, falls back on the marker. For a marker at the origin facing +z, the centre is (0, 0,
  // 12) and the first spot (0, 0, 0).
  const engine::Vector3 centre = markerPosition + markerForward * 12.0f;
  const float heading = std::atan2(markerForward.x, markerForward.z) / kDegrees;
  auto spot = [&](float r, float alphaDegrees) {
    const float a = alphaDegrees * kDegrees;
    return centre - engine::Vector3{r * std::sin(a), 0, r * std::cos(a)};
  };
  std::vector<engine::Vector3> spots{spot(12, heading)};
  struct Ring {
    int count;
    float offset;
  };
  // The loop starts at 1, so the rings give 4, 4 and 3 mirrored pairs: with the first spot, 1 + 8
  // + 8 + 6 = 23 places. The offsets stagger the rings so that men do not stand straight behind
  // one another.
  static constexpr Ring kRings[] = {{5, 0}, {5, 0.5f}, {4, 0.25f}};
  float step = 7, radius = 12;
  for (std::size_t ring = 0; ring < 3; ++ring) {
    // The radius shrinks from 12 to 9 and 6.75 while the step grows from 7 to 10.5 and 15.75
    // degrees. The second ring's first pair stands at 10.5 * (1 - 0.5) = 5.25 degrees to either
    // side.
    if (ring > 0) {
      step *= 1.5f;
      radius *= 0.75f;
    }
    for (int l = 1; l < kRings[ring].count; ++l) {
      const float delta = step * (static_cast<float>(l) - kRings[ring].offset);
      // Pairs run outward from the heading, so a unit with few soldiers fills the middle of the
      // front ring first and stays symmetrical.
      spots.push_back(spot(radius, heading + delta));
      spots.push_back(spot(radius, heading - delta));
    }
  }
  return spots;
}

void BattleCameraManager::SetFinish() {
  VozazaradAderaz::BattlefieldModel& field = m_view->Model();
  const bool localRight = m_clientBattle->LocalClientID == 1;
  IArmyView& localView = localRight ? *m_view->RightArmy() : *m_view->LeftArmy();
  ArmyModel& local = localView.Model();
  ArmyModel& enemy = localRight ? *field.LeftArmy : *field.RightArmy;
  // The seed is the sum of the surviving units' types. A sum does not depend on order, so the same
  // survivors give the same seed whichever army is the local one.
  int32_t seed = 0;
  for (const ArmyModel* army : {&local, &enemy})
    for (const UnitModel* unit : army->AliveUnits) seed += static_cast<int32_t>(unit->Type);
  m_random = std::make_unique<MyRandom>(seed);
  m_staging = {};
  m_staging.Staged = true;

  if (local.AliveUnits.empty()) {
    IUnitView* target = nullptr;
    // Starting at 0 with a strict comparison leaves out units that never lived, and on a tie the
    // earlier unit is kept.
    float best = 0;
    for (auto& unit : localView.UnitViews())
      if (unit->TimeAlive() > best) {
        best = unit->TimeAlive();
        target = unit;
      }
    // Nobody of the local army lived at all: nothing to stage.
    if (target) SetupDefeat(*target);
  } else {
    std::vector<UnitModel*> candidates;
    for (UnitModel* unit : local.AliveUnits)
      if (!unit->IsReserve()) candidates.push_back(unit);
    m_staging.Victory = true;
    // Every survivor in reserve: no unit gathers, the camera stays.
    if (!candidates.empty()) {
      const UnitModel* chosen = candidates[static_cast<std::size_t>(m_random->Range(0, static_cast<int32_t>(candidates.size())))];
      IUnitView* victoryUnit = localView.GetUnit(chosen->UniqueID);
      std::vector<engine::SceneObject*> groups;
      // Gaps in the numbering do no harm: a missing group is skipped and the draw is made among
      // those found.
      for (int i = 1; i <= 9; ++i)
        if (engine::SceneObject* group = Child(m_goCameras.get(), "Victory" + std::to_string(i))) groups.push_back(group);
      if (victoryUnit) {
        m_staging.Unit = victoryUnit;
        victoryUnit->StartVictoryState();
        if (!groups.empty())
          SetupVictory(*groups[static_cast<std::size_t>(m_random->Range(0, static_cast<int32_t>(groups.size())))],
                       *victoryUnit);
      }
    }
  }
  // Done for victory and defeat alike, even when no unit could be staged.
  m_view->DisableSoldierEffectIcons();
  if (engine::Transform* effects = m_view->UnitFXRootNode()) effects->scene_object()->set_active(false);
}

void BattleCameraManager::SetupVictory(engine::SceneObject& go, IUnitView& victoryUnit) {
  m_view->ClearSoldierEffects();
  if (engine::Transform* projectiles = m_view->ProjectilesRootNode()) projectiles->scene_object()->set_active(false);
  for (IArmyView* army : {m_view->LeftArmy(), m_view->RightArmy()})
    for (auto& unit : army->UnitViews())
      if (unit != &victoryUnit) unit->Disable();

  engine::SceneObject* marker = Child(&go, "BA_man_scale");
  if (!marker) marker = &go;
  marker->set_active(false);
  const engine::Vector3 forward = marker->transform().forward();
  const engine::Vector3 centre = marker->transform().position() + forward * 12.0f;
  const std::vector<engine::Vector3> spots = VictorySpots(marker->transform().position(), forward);

  IArmyView& army = victoryUnit.TroopArmy();
  std::size_t next = 0;
  engine::Vector3 sum;
  for (ISoldierView* soldier : victoryUnit.SoldierViews()) {
    SoldierModel* model = soldier->Model();
    // A soldier without a living, steady model or a free spot is hidden. The index moves on only
    // for men who are placed, so the spots fill without holes.
    if (!model || !model->IsAlive() || model->IsFleeing() || next >= spots.size()) {
      soldier->Disable();
      continue;
    }
    const engine::Vector3 s = spots[next++];
    const engine::Vector3 local = m_view->LocalPosition(s);
    // Up to 0.3 either way on both axes breaks the strict pattern. The draws come from the seeded
    // generator, so adding or reordering them changes the outcome for a given seed.
    const Fixed32 jitterX(m_random->Range(-0.3f, 0.3f));
    const Fixed32 jitterZ(m_random->Range(-0.3f, 0.3f));
    const Vector2D p(Fixed32(local.x) + jitterX, Fixed32(local.z) + jitterZ);
    const engine::Vector3 w = army.GetLocalTerrainPosition({static_cast<float>(p.x), 10, static_cast<float>(p.y)});
    // Points from the circle's centre out to the spot. It uses the spot without the jitter, so
    // neighbours keep an even fan of directions.
    const engine::Vector3 direction = (m_view->LocalPosition(s) - m_view->LocalPosition(centre)).normalized();
    soldier->StrikeVictoryPose(Vector2D(Fixed32(direction.x), Fixed32(direction.z)));
    // The model's position and the visible transform are moved together; otherwise the two would
    // disagree about where the soldier stands.
    model->CurrentState.Position = p;
    if (engine::Transform* transform = soldier->Transform()) transform->set_position(m_view->GlobalPosition(w));
    sum = sum + w;
    ++m_staging.PlacedSoldiers;
  }
  // Guards the division and leaves the centre unset when nobody was placed. The mean is of
  // positions in the battlefield's local space, hence true here, while SetupDefeat averages global
  // ones and passes false.
  if (m_staging.PlacedSoldiers > 0) {
    m_staging.Centre = sum / static_cast<float>(m_staging.PlacedSoldiers);
    victoryUnit.CameraActualizePos(*m_staging.Centre, true);
  }
  m_staging.Group = &go;
  StartPath(go);
}

void BattleCameraManager::SetupDefeat(IUnitView& targetUnit) {
  m_view->ClearSoldierEffects();
  for (IArmyView* army : {m_view->LeftArmy(), m_view->RightArmy()})
    for (auto& unit : army->UnitViews())
      if (unit != &targetUnit) unit->Disable();
  m_staging.Unit = &targetUnit;

  const ClientBattleCameraSetup& settings = Settings();
  const int32_t n = m_random->Range(settings.DefeatSoldiersMin, settings.DefeatSoldiersMax);
  const std::span<ISoldierView* const> soldiers = targetUnit.SoldierViews();
  // Reserves are taken to sit at the end of the list: 40 soldiers with 15 in reserve leave the
  // first 25. The inner min and max keep the unsigned subtraction from wrapping when the count is
  // negative or exceeds the list.
  const std::size_t beforeReserve =
      soldiers.size() - std::min<std::size_t>(soldiers.size(), static_cast<std::size_t>(std::max(0, targetUnit.Model().ReserveSoldierCount)));
  std::vector<ISoldierView*> chosen;
  for (std::size_t i = 0; i < beforeReserve; ++i) {
    ISoldierView& soldier = *soldiers[i];
    const SoldierModel* model = soldier.Model();
    // Being alive is not asked for, since this scene is staged when the local army has no living
    // unit left. The answer is stored before Disable is called, so that call cannot affect it.
    const bool refused = !model || model->IsFleeing() || model->CurrentState.IsOnFire ||
                         static_cast<int32_t>(chosen.size()) >= n;
    // Everyone looked at is turned off first and the chosen men are then turned on again, so the
    // rest stay hidden.
    soldier.Disable();
    if (refused) continue;
    soldier.SetActive(true);
    chosen.push_back(&soldier);
  }
  // Beyond this point the count is used as a divisor, so it must not be 0.
  if (chosen.empty()) return;

  // The mean of the men's own positions serves as the centre only when there is no "Defeat" group;
  // otherwise the ground below the marker replaces it.
  engine::Vector3 centre;
  for (ISoldierView* soldier : chosen) centre = centre + soldier->GlobalPosition();
  centre = centre / static_cast<float>(chosen.size());
  if (engine::SceneObject* group = Child(m_goCameras.get(), "Defeat")) {
    engine::SceneObject* marker = Child(group, "BA_man_scale");
    if (!marker) marker = group;
    marker->set_active(false);
    centre = Ground(marker->transform().position());
    m_staging.Group = group;
    StartPath(*group);
  }

  const float m = static_cast<float>(chosen.size());
  engine::Vector3 sum;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    // Spreads the men evenly around the circle with a random shift. Four men get 0, 90, 180 and
    // 270 degrees, each moved by up to 11.25, so neighbours stay at least 67.5 degrees apart.
    const float angle = static_cast<float>(i) * 360.0f / m + m_random->Range(-45.0f / m, 45.0f / m);
    const float d = m_random->Range(settings.DefeatDistanceMin, settings.DefeatDistanceMax);
    const engine::Vector3 offset{d * std::sin(angle * kDegrees), 0, d * std::cos(angle * kDegrees)};
    engine::Vector3 placed = Ground(offset + centre + engine::Vector3{0, 1, 0});
    if (engine::Transform* transform = chosen[i]->Transform()) {
      // The reversed offset turns the man toward the centre; its height is 0, so he is not tilted.
      transform->set_rotation(engine::Quaternion::look_rotation(offset.normalized() * -1.0f));
      transform->set_position(placed);
    }
    // Counted even for a man without a transform, which keeps the sum in step with the divisor m.
    sum = sum + placed;
  }
  m_staging.PlacedSoldiers = static_cast<int32_t>(chosen.size());
  m_staging.Centre = sum / m;
  targetUnit.CameraActualizePos(*m_staging.Centre, false);
}

}  // namespace ZarizadirEzoder
