#pragma once
// Batched scenery. Small scenery models (trees, tufts, stones, reeds,
// lilies) are not scene objects of their own: a renderer describes each
// template once as a BatchModelInfo, and a render section collects the
// copies it is asked for in one GeometryBatcher per batch name, which turns
// them into one combined mesh object per rebuild. Batch materials are shared
// realm-wide (one per source material) with one copy per render section, so
// that transparent scenery sorts section by section.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace engine {
class Mesh;
class Shader;
}  // namespace engine

namespace ZarizadirEzoder {

class MaterialBatch : public engine::Material {
 public:
  explicit MaterialBatch(std::shared_ptr<engine::Shader> shader) : engine::Material(shader), Shader(std::move(shader)) {}

  std::shared_ptr<engine::Shader> Shader;
  // The two-pass variant of an alpha-tested shader; none otherwise.
  std::shared_ptr<engine::Shader> Shader2Pass;
  // One copy per render section, indexed by the section's queue index.
  std::vector<std::shared_ptr<engine::Material>> Materials;
  // The main texture is a sway atlas.
  bool Atlas = false;
};

struct BatchSubmodelInfo {
  enum class LightingType : int32_t { Unlit = 0, Diffuse = 1 };

  std::shared_ptr<engine::Mesh> Mesh;
  engine::Vector3 Scale = engine::Vector3::one();
  // Degrees; only x is used when copies are added.
  engine::Vector3 Euler;
  engine::Vector3 Offset;
  LightingType Lighting = LightingType::Diffuse;
  engine::Color MainColour = engine::Color(0, 0, 0, 0);
  std::shared_ptr<MaterialBatch> BatchMaterial;
  std::string BatchName;
  // Copied vertex data (only for infos built from a model hierarchy).
  std::vector<engine::Vector3> VertexPositions;
  std::vector<engine::Vector3> VertexNormals;
  std::vector<engine::Color> VertexColours;
  std::vector<engine::Vector2> VertexUVs;
  std::vector<uint32_t> Triangles;
};

struct BatchModelInfo {
  std::vector<BatchSubmodelInfo> Submodels;
};

class GeometryBatcher;

// A model batched with a handle, for later tints. The realm's own batching
// makes none; they serve models that are tinted after batching.
class BatchedModelInfo {
 public:
  // Meshes of a batcher hold this many vertices each.
  static constexpr int32_t VerticesPerMesh = 65000;

  BatchedModelInfo(const std::vector<engine::Vector3>& vertices, GeometryBatcher& batcher,
                   std::vector<std::array<uint8_t, 4>> colours, int32_t startVertex);
  static void SetModelColorsTints(const std::vector<BatchedModelInfo*>& infos, std::array<uint8_t, 4> colour);

  engine::Vector3 Center;

 private:
  std::array<uint8_t, 4> m_lastColorTint{255, 255, 255, 255};
  std::vector<std::array<uint8_t, 4>> m_colors;
  GeometryBatcher* m_batcher;
  int32_t m_startVert;
};

class GeometryBatcher {
 public:
  // maxVertexCount is not used: one rebuild makes one object (the combined
  // mesh takes 32-bit indices past 65535 vertices). queueAlpha -1 draws with
  // the batch material itself, else with its per-section copy of that index.
  GeometryBatcher(std::shared_ptr<engine::Material> material, engine::Transform* parentGroup, int32_t maxVertexCount,
                  int32_t layer, int32_t queueAlpha);
  ~GeometryBatcher();
  GeometryBatcher(const GeometryBatcher&) = delete;
  GeometryBatcher& operator=(const GeometryBatcher&) = delete;

  // Queues one copy; lit sub-models are dropped on devices without lit
  // scenery. Always none: the realm keeps no handles to its copies.
  BatchedModelInfo* AddModel(const BatchSubmodelInfo& submodel, engine::Vector3 position, engine::Quaternion rotation,
                             engine::Vector3 scale, engine::Color colourVariation, bool flipX);
  void FinishBatching();
  void ClearBatchedModels();
  engine::SceneObject* CreateObzet();
  // Writes colours from vertex start on, across the batcher's meshes.
  void SetVertColors(int32_t start, const std::vector<std::array<uint8_t, 4>>& colours);

  const std::vector<engine::Handle<engine::SceneObject>>& Obzets() const { return m_obzets; }
  int32_t Layer = 0;
  // Copies waiting for the next FinishBatching.
  size_t PendingCount() const { return m_combines.size(); }

 private:
  struct Combine {
    const BatchSubmodelInfo* Submodel;
    engine::Matrix4x4 Matrix;
    engine::Color Colour;
  };
  std::vector<Combine> m_combines;
  std::shared_ptr<MaterialBatch> m_material;
  std::shared_ptr<engine::Material> m_plainMaterial;
  engine::Transform* m_parentGroup;
  std::vector<engine::Handle<engine::SceneObject>> m_obzets;
  int32_t m_queueAlpha;
};

struct MeshHelpers {
  // Per-triangle tangent accumulation, ortho-normalised against the normals.
  static void CalculateMeshTangents(engine::Mesh& mesh);
};

}  // namespace ZarizadirEzoder
