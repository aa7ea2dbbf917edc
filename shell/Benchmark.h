#pragma once
// The first-run frame-rate benchmark: on the object "Benchmark Camera" of
// the scene "Benchmark", which the login scene loads beside its own on the
// first start. It draws a fixed, heavy scene off screen (a ground plane, a
// water plane and 400 animated units) with the frame rate unlocked, counts
// the frames drawn between the second and the sixth whole second, and turns
// them into a frames-per-second figure and a graphics quality.
//
// The units are the battle's great-axe knights when that model is among the
// resources; until the battle content is there a box of about the same
// screen size stands in for each.
#include <array>
#include <chrono>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "shell/QualityType.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace engine

namespace ZarizadirEzoder {

class Benchmark : public engine::Behaviour {
 public:
  static constexpr const char* UnitModelResource = "Battle/BA_character/pc/BA_gaknight_generic01_pc";
  static constexpr const char* UnitClipResource = "Battle/AllAnims/greataxe_idle_breathe";

  engine::AssetRef<engine::Material> TerrainMaterial;
  engine::AssetRef<engine::Material> WaterLQ;
  // Counted seconds plus one: the measurement ends at BenchmarkTime + 1 s.
  float BenchmarkTime = 5;

  template <class V>
  void visit(V& v) {
    v("TerrainMaterial", TerrainMaterial);
    v("WaterLQ", WaterLQ);
    v("BenchmarkTime", BenchmarkTime);
  }

  // Done measuring, or done because the measurement could not run (Failed).
  bool IsDone() const { return m_isDone; }
  // The scene could not be built (no camera besides the main one, a missing
  // unit model or clip): QualityType is the device class's and
  // FramesPerSecond is -1, no figure.
  bool Failed() const { return m_failed; }
  ::QualityType QualityType() const { return m_qualityType; }
  int FramesPerSecond() const { return m_framesPerSecond; }

  void on_update() override;
  void on_destroy() override;

  // The figure for the frames counted: frames / (BenchmarkTime x 0.5), truncated.
  static int FramesPerSecondFor(int frameCount, float benchmarkTime);
  // Android3Low below 20 or on a device with less than 1250 MB of system and
  // graphics memory; Android2Middle below 28, Android1High below 50, else
  // Android0VeryHigh.
  static ::QualityType QualityFor(int framesPerSecond, bool lowMemoryDevice);
  // The quality of a device that could not be measured: Android3Low below
  // 1250 MB of system and graphics memory, else Android2Middle, the level
  // that most devices of enough memory measure.
  static ::QualityType UnmeasuredQualityFor(bool lowMemoryDevice);

  // One measuring frame at the given whole seconds since the start (tests).
  void MeasureFrame(int wholeSeconds);

 private:
  bool Build();
  void TakeDown();
  int WholeSeconds() const;

  bool m_isDone = false;
  ::QualityType m_qualityType = ::QualityType::Default;
  int m_framesPerSecond = 0;
  engine::Handle<engine::Camera> m_camera;
  bool m_isInitialized = false;
  bool m_failed = false;
  static constexpr float m_extraTime = 1;
  int m_frameCount = 0;
  std::array<engine::Handle<engine::SceneObject>, 2> m_goPlanes;
  std::chrono::steady_clock::time_point m_stopwatch;
  std::vector<engine::Handle<engine::SceneObject>> m_gos;
  std::shared_ptr<engine::RenderTexture> m_target;
};

}  // namespace ZarizadirEzoder
