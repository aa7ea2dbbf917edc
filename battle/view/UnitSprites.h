#pragma once
// One unit's soldiers drawn as camera-facing quads cut from the unit type's
// sprite atlas, animated at ten frames a second in four facing directions.
// The atlas layout and each animation category's frames come from the unit
// type's "_Animations" text (the nested block format): "Animations" (per
// category its frame numbers), "Size" (the atlas in pixels) and "Sprites"
// (per atlas entry its pixel offset and the texture coordinates of two
// opposite corners; four entries per frame, one per direction). Each soldier
// queues its quad during the unit's frame step; the unit then rebuilds one
// mesh of all of them, 512 quads a batch.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/sim/BattleAnimSetup.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace ZarizadirEzoder {

class DataBlock;
class SoldierAnimState;
class UnitView;

class UnitSprites {
 public:
  using Category = VozazaradAderaz::BattleAnimCategoryType;
  // Seconds a sprite frame is shown.
  static constexpr float SpriteFrameRate = 0.1f;
  // World units per atlas pixel.
  static constexpr float PixelSize = 0.035f;
  // Quads of one batch (one mesh).
  static constexpr std::size_t BatchSize = 512;
  static constexpr int CategoryCount = static_cast<int>(Category::Count);

  // One atlas entry: the quad centre's offset from the soldier's foot point,
  // its size, its corners' texture coordinates and offsets from the centre
  // (bottom left, top left, top right, bottom right).
  struct Sprite {
    engine::Vector3 Offset;
    engine::Vector2 Size;
    std::array<engine::Vector2, 4> Coords;
    std::array<engine::Vector2, 4> Distances;
  };
  // One queued quad: where, which entry, its alpha.
  struct SpriteIndex {
    engine::Vector3 Pos;
    int32_t Index = 0;
    float Dead = 1;
  };
  // What a soldier's sprite step keeps: the category playing, the seconds
  // into the current frame, the frame, and the clip state playing.
  struct SoldierSprite {
    Category bakePlayIndex = Category::LocomoIdle;
    float bakeTime = 0;
    int32_t bakePlayFrameIndex = 0;
    SoldierAnimState* bakeState = nullptr;
  };

  // Reads the unit type's animation data and makes the sprite mesh object.
  // Without the data (missing or malformed, logged) the unit draws nothing.
  explicit UnitSprites(UnitView& unit);
  // From animation data already read (tools and tests); no unit, no mesh.
  explicit UnitSprites(const DataBlock& data);
  ~UnitSprites();
  UnitSprites(const UnitSprites&) = delete;
  UnitSprites& operator=(const UnitSprites&) = delete;

  // The category whose frames are drawn for a category.
  static Category BattleAnimCategorySprite(Category category);
  static Sprite MakeSprite(float x, float y, float uA, float vA, float uB, float vB, float atlasWidth,
                           float atlasHeight);
  // The facing direction 0 .. 3 (+x, -z, -x, +z) nearest the soldier's
  // forward, turned back one when the camera looks from away from the
  // battle cameras' usual angle.
  static int32_t Direction(engine::Vector3 soldierForward, engine::Vector3 cameraForward);
  // A quad's alpha on frame i of n of a category: dying ones fade out.
  static float Alpha(Category category, int32_t frameIndex, int32_t frameCount);

  // The soldier's sprite step: facing, frame advance (at most one a step),
  // fading, and its quad queued at the node's foot point.
  void SpriteUpdate(SoldierSprite& sprite, const engine::Transform& node, float frameTime);
  void AddSprite(engine::Vector3 position, int32_t index, float dead);
  // Rebuilds the meshes from the queued quads and empties the queue.
  void CreateSpriteMesh();
  void SetActive(bool active);
  void Destroy();

  // The frame list drawn for a category (already folded), the idle frames
  // when it has none; entries are atlas indices (frame number x 4).
  const std::vector<int32_t>& Frames(Category category) const;
  const std::vector<std::vector<int32_t>>& SpriteAnims() const { return m_spriteAnims; }
  const std::vector<Sprite>& Sprites() const { return m_sprites; }
  const std::vector<std::vector<SpriteIndex>>& Queue() const { return m_spriteIndex; }
  std::size_t QueuedCount() const;
  // The sprite mesh objects: "UnitTest", and one more for each further batch.
  const std::vector<engine::Handle<engine::SceneObject>>& MeshObjects() const { return m_goMeshes; }
  engine::Color Colour = engine::Color::white();

 private:
  void Read(const DataBlock& data);
  engine::SceneObject& MeshObject(std::size_t batch);

  UnitView* m_unit = nullptr;
  std::vector<std::vector<int32_t>> m_spriteAnims;
  std::vector<Sprite> m_sprites;
  std::vector<std::vector<SpriteIndex>> m_spriteIndex;
  std::vector<engine::Handle<engine::SceneObject>> m_goMeshes;
  std::shared_ptr<engine::Material> m_material;
  bool m_active = true;
};

}  // namespace ZarizadirEzoder
