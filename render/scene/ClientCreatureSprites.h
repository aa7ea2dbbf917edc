#pragma once
// The batched creature sprites of one creature model set: during a frame
// every creature to draw is queued (position, sprite, two colours, scale,
// shadow and mirror flags); at the end of the frame the queue becomes a mesh
// of flat dark shadow quads on the ground and a mesh of upright quads facing
// the camera. A batch holds at most 16384 entries; a larger crowd fills
// further batches, each with its own pair of meshes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "realm/client/RealmSceneParts.h"
#include "realm/client/settings/ClientCreaturesSetup.h"

namespace ZarizadirEzoder {

class ClientCreatureSprites : public IRealmCreatureSprites {
 public:
  static constexpr size_t kBatchSize = 0x4000;
  static constexpr float Scale = 0.6f;
  // World units per atlas pixel.
  static constexpr float kPixelSize = 0.054000005f;

  struct Sprite {
    engine::Vector3 Offset;
    engine::Vector2 Size;
    std::array<engine::Vector2, 4> Coords;
    // 0-3 plain, 4-7 mirrored.
    std::array<engine::Vector2, 8> Distances;
  };
  struct Animation {
    std::vector<int32_t> Frames;
    int32_t Wrap = 0;
    float Lenght = 0;
  };
  struct Model {
    tsl::ordered_map<std::string, Animation> Animations;
    // Sprite number n (1..count) is Sprites[n - 1].
    std::vector<Sprite> Sprites;
    const CreatureModels::Model* CreatureModel = nullptr;
    bool Mirror = false;
  };
  struct SpritePos {
    engine::Vector3 Pos;
    const Sprite* SpriteData = nullptr;
    engine::Color Color1;
    engine::Color Color2;
    float Scale = 1;
    bool Shadow = false;
    bool Flip = false;
  };

  // The model table from the set (none: no models) and the meshes drawn with
  // the shader.
  ClientCreatureSprites(const CreatureModels* set, std::string_view shader);
  // Shares the other set's model table; drawn at the render queue (below 0:
  // the shaders' queues).
  ClientCreatureSprites(const ClientCreatureSprites& other, const CreatureModels* set, int32_t renderQueue);
  ~ClientCreatureSprites() override;

  // ---- IRealmCreatureSprites ----
  void Update() override;
  void Destroy() override;
  void Add(const CreatureSprite& sprite) override;
  float GetAnimationLength(const std::string& model, const std::string& animation) const override;
  bool HasAnimation(const std::string& model, const std::string& animation) const override;
  engine::Color GetColor(const std::string& model) override;

  // Queues sprite number `number` of the model (negative: mirrored; 0 and
  // numbers beyond the model's sprites draw nothing).
  void Add(const Model& model, int32_t number, engine::Vector3 position, engine::Color colour1,
           engine::Color colour2, float scale, bool shadow);
  // The sprite number of the model's animation seen at the heading at the
  // time: 0 for no animation, negative for a mirrored sprite.
  static int32_t GetSpriteIndex(const Model& model, std::string_view animation, float angle, float time);
  // The mesh sprite of an atlas placement (pixels) and rectangle (0..1).
  static Sprite MakeSprite(engine::Vector2 pos, engine::Vector4 rect, engine::Vector2 atlasSize);

  void Reset() { m_spritePosIndex = 0; }
  const Model* FindModel(std::string_view name) const;
  size_t QueuedCount() const { return m_spritePosIndex; }
  // The batches drawn by the last Update (one pair of objects each).
  size_t BatchCount() const { return m_batches.size(); }
  // The colour and shadow meshes of a batch; null past the batches.
  engine::Mesh* ColourMesh(size_t batch) const;
  engine::Mesh* ShadowMesh(size_t batch) const;
  engine::SceneObject* ColourObject(size_t batch) const;

 private:
  struct Batch {
    engine::Handle<engine::SceneObject> Shadow;
    engine::Handle<engine::SceneObject> Colour;
    std::shared_ptr<engine::Mesh> ShadowMesh;
    std::shared_ptr<engine::Mesh> ColourMesh;
  };
  void BuildTable(const CreatureModels& set);
  void Init(const CreatureModels* set, std::string_view shader, int32_t renderQueue);
  Batch& EnsureBatch(size_t index);
  void CreateSpriteMesh(engine::Mesh& mesh, bool shadowPass, size_t first, size_t count) const;

  std::shared_ptr<tsl::ordered_map<std::string, Model>> m_models;
  std::vector<SpritePos> m_spritesPos;
  size_t m_spritePosIndex = 0;
  std::vector<Batch> m_batches;
  std::shared_ptr<engine::Material> m_shadowMaterial;
  std::shared_ptr<engine::Material> m_colourMaterial;
  engine::Vector3 m_offsetColorPos;
  engine::Vector3 m_offsetShadowPos;
  engine::Vector3 m_shadowUp{0, 0, 1};
  engine::Vector3 m_shadowRight{0.8f, 0, 0};
};

}  // namespace ZarizadirEzoder
