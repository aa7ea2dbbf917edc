/*
 * Measures how fast the device draws a fixed scene and turns the result into a graphics quality.
 * The first on_update builds the scene and starts the clock, later ones count frames after the
 * warm-up, and the frame that reaches the time limit computes the figures and takes the scene
 * down. A failed build ends in the same done state with a fallback quality, so a caller can simply
 * wait for IsDone. m_isDone stops further counting and tells on_destroy that the clean-up has
 * already run.
 */
#include "shell/Benchmark.h"

#include "engine/anim/animation.h"
#include "engine/anim/clip.h"
#include "engine/core/application_info.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/required_resource.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(Benchmark, "Benchmark", engine::Behaviour);

namespace {

constexpr const char* kTerrainShader = "Tarvo/TerrainMultiTexGrass";
constexpr int kRows = 20;
constexpr int kFirstColumn = -1;
// Both ends are included: -1 to 18 makes 20 columns, and with 20 rows that is 400 units.
constexpr int kLastColumn = 18;
constexpr float kWarmUpSeconds = 2;

// The measured units: a fresh install cannot be measured without them.
const engine::RequiredResource kUnitModel{Benchmark::UnitModelResource, "the benchmark's unit model",
                                          &engine::loads_as<engine::Prefab>};
const engine::RequiredResource kUnitClip{Benchmark::UnitClipResource, "the benchmark's unit clip",
                                         [](std::string_view path) { return engine::load_clip_file(path) != nullptr; }};

std::shared_ptr<engine::Mesh> PlaneMesh() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->set_vertices({{-100, 0, -100}, {100, 0, -100}, {-100, 0, 100}, {100, 0, 100}});
  mesh->set_uv2({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  mesh->set_normals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  mesh->set_triangles({0, 1, 2, 1, 3, 2});
  return mesh;
}

engine::SceneObject& MakePlane(const char* name, engine::Transform& parent, engine::Vector3 position,
                               engine::AssetRef<engine::Material> material) {
  engine::SceneObject& plane = engine::SceneObject::create(name, &parent);
  plane.transform().set_local_position(position);
  plane.transform().set_local_euler_angles({90, 0, 0});
  plane.add_component<engine::MeshHolder>().shared_mesh = PlaneMesh();
  auto& renderer = plane.add_component<engine::MeshRenderer>();
  if (material) renderer.set_shared_material(std::move(material));
  return plane;
}

}  // namespace

// The divisor is half of benchmarkTime, not the counted span, so the result is a scaled figure and
// the limits in QualityFor apply to that scale. With the default 5 it is 2.5: a steady 30 frames a
// second counts about 120 frames over the four seconds and gives 48.
int Benchmark::FramesPerSecondFor(int frameCount, float benchmarkTime) {
  return static_cast<int>(static_cast<float>(frameCount) / (benchmarkTime * 0.5f));
}

QualityType Benchmark::QualityFor(int framesPerSecond, bool lowMemoryDevice) {
  // The limits are tested in rising order and each belongs to the better level: 20 is already
  // Android2Middle, 28 Android1High and 50 Android0VeryHigh. Low memory outweighs even the highest
  // figure.
  if (framesPerSecond < 20 || lowMemoryDevice) return QualityType::Android3Low;
  if (framesPerSecond < 28) return QualityType::Android2Middle;
  if (framesPerSecond < 50) return QualityType::Android1High;
  return QualityType::Android0VeryHigh;
}

QualityType Benchmark::UnmeasuredQualityFor(bool lowMemoryDevice) {
  return lowMemoryDevice ? QualityType::Android3Low : QualityType::Android2Middle;
}

int Benchmark::WholeSeconds() const {
  // Truncates, so 1.9 seconds still count as 1 and the warm-up lasts two full seconds. The steady
  // clock is not moved by changes of the system time.
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_stopwatch).count());
}

// Can return false with the camera redirected and the planes already made, so the caller has to
// run TakeDown after a failure as well.
bool Benchmark::Build() {
  // The benchmark camera: the one beside this component, else the first
  // camera that is not the main camera (never the interface's: a scene
  // beside this one may have its own cameras first in the list).
  engine::Camera* main = engine::Camera::main();
  if (auto* own = scene_object()->get_component<engine::Camera>(); own && own != main)
    m_camera = engine::Handle<engine::Camera>(own);
  for (engine::Camera* camera : engine::Camera::all())
    if (!m_camera && camera != main) {
      m_camera = engine::Handle<engine::Camera>(camera);
      break;
    }
  engine::Camera* camera = m_camera.get();
  if (!camera) {
    engine::log::error("Benchmark: the scene has no camera besides the main one; the device is not measured");
    return false;
  }
  camera->transform()->set_position({10, 3, -0.5f});
  // Drawn off screen: the player never sees the benchmark.
  m_target = std::make_shared<engine::RenderTexture>(std::max(2, engine::Screen::width()),
                                                     std::max(2, engine::Screen::height()), 32,
                                                     engine::RenderTextureFormat::ARGB32);
  m_target->mipmaps = false;
  camera->target = m_target;

  engine::AssetRef<engine::Material> terrain;
  if (TerrainMaterial) {
    // The shader is swapped on a copy, which leaves the material asset as it was for its other
    // users. If the shader is not found, the copy keeps the one it came with.
    terrain = std::make_shared<engine::Material>(*TerrainMaterial);
    if (auto shader = engine::Shader::find(kTerrainShader)) terrain->set_shader(std::move(shader));
  }
  m_goPlanes[0] = engine::Handle<engine::SceneObject>(
      &MakePlane("PlaneTerrain", *camera->transform(), {100, 0, 50}, std::move(terrain)));
  m_goPlanes[1] =
      engine::Handle<engine::SceneObject>(&MakePlane("PlaneWater", *camera->transform(), {-100, 0, 50}, WaterLQ));

  auto model = engine::Resources::load<engine::Prefab>(UnitModelResource);
  // Without a model the clip is not looked for and boxes stand in for the units. A model without
  // its clip fails the build instead, since units that stand still would be a different load.
  auto clip = model ? engine::load_clip_file(UnitClipResource) : nullptr;
  if (model && !clip) {
    engine::log::error("Benchmark: the animation clip {} is missing; the device is not measured", UnitClipResource);
    return false;
  }
  std::shared_ptr<engine::Mesh> box = model ? nullptr : engine::Mesh::cube();
  for (int j = 0; j < kRows; ++j)
    for (int k = kFirstColumn; k <= kLastColumn; ++k) {
      // World positions, not relative to the camera: x runs from 5 to 14.5 and z from 0 to 9.5, so
      // the block starts half a unit in front of the camera's z and is roughly centred on its x of
      // 10.
      const engine::Vector3 position{(static_cast<float>(k) + 11) * 0.5f, 0, static_cast<float>(j) * 0.5f};
      engine::SceneObject* unit = nullptr;
      if (model) {
        unit = engine::instantiate(*model);
        if (!unit) continue;
        unit->transform().set_position(position);
        auto* animation = unit->get_component<engine::Animation>();
        if (!animation) animation = &unit->add_component<engine::Animation>();
        animation->add_clip(clip, "ani");
        animation->play("ani");
      } else {
        unit = &engine::SceneObject::create("PlaceholderUnit");
        // Raised by half the box height of 0.9, so that a box centred on its origin stands on the
        // ground.
        unit->transform().set_position(position + engine::Vector3{0, 0.45f, 0});
        unit->transform().set_local_scale({0.3f, 0.9f, 0.3f});
        unit->add_component<engine::MeshHolder>().shared_mesh = box;
        auto& renderer = unit->add_component<engine::MeshRenderer>();
        if (WaterLQ) renderer.set_shared_material(WaterLQ);
      }
      m_gos.emplace_back(unit);
    }
  ClientServices::Get().Graphics->SetVSync(false);
  engine::ApplicationInfo::set_target_frame_rate(-1);
  // Started after the loading and creating above, so that build time does not use up the measured
  // seconds.
  m_stopwatch = std::chrono::steady_clock::now();
  m_frameCount = 0;
  return true;
}

void Benchmark::MeasureFrame(int wholeSeconds) {
  if (m_isDone || wholeSeconds < kWarmUpSeconds) return;
  ++m_frameCount;
  // With the default time the limit is 5 + 1 = 6: frames at whole seconds 2 to 5 are counted and
  // return here, and the first frame at 6 is counted too and ends the measurement.
  if (BenchmarkTime + m_extraTime > static_cast<float>(wholeSeconds)) return;
  m_framesPerSecond = FramesPerSecondFor(m_frameCount, BenchmarkTime);
  m_qualityType = QualityFor(m_framesPerSecond, Client::IsOneGigOrLowerAndroidDevice());
  TakeDown();
  m_isDone = true;
}

void Benchmark::on_update() {
  if (!m_isInitialized) {
    m_isInitialized = true;
    if (!Build()) {
      // Nothing to measure: the login goes on with the device class's quality.
      TakeDown();
      m_failed = true;
      m_framesPerSecond = -1;
      m_qualityType = UnmeasuredQualityFor(Client::IsOneGigOrLowerAndroidDevice());
      m_isDone = true;
    }
  }
  if (m_isDone) return;
  // Frames of the warm-up are not counted; the seconds are read again after counting.
  if (WholeSeconds() < kWarmUpSeconds) return;
  MeasureFrame(WholeSeconds());
}

// Works on a half-built scene and can run again: handles that no longer resolve are skipped, and
// the camera, which the benchmark did not create, is just unhooked from the off-screen target.
void Benchmark::TakeDown() {
  for (auto& plane : m_goPlanes)
    if (engine::SceneObject* o = plane.get()) engine::destroy(o);
  for (auto& unit : m_gos)
    if (engine::SceneObject* o = unit.get()) engine::destroy(o);
  m_gos.clear();
  if (engine::Camera* camera = m_camera.get()) camera->target = nullptr;
  m_target.reset();
}

void Benchmark::on_destroy() {
  if (!m_isDone) TakeDown();
}

}  // namespace ZarizadirEzoder
