/*
 * Draws a unit's soldiers as flat quads that face the camera, taken from a sprite atlas.
 * Construction reads the frame lists and sprite rectangles and sets up the shared material. In
 * each frame SpriteUpdate picks a soldier's sprite from animation, time and facing and queues it
 * through AddSprite; CreateSpriteMesh then turns the queue into one mesh per batch and empties it.
 * All soldiers must therefore be updated before the mesh is built, and queued again for the next
 * frame.
 */
#include "battle/view/UnitSprites.h"

#include <algorithm>
#include <string>

#include "base/FormatError.h"
#include "battle/view/ArmyView.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/DataBlock.h"
#include "battle/view/SoldierAnimState.h"
#include "battle/view/UnitView.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace ZarizadirEzoder {

namespace {

using Category = UnitSprites::Category;

// The type's name serves as both folder and file prefix: a type named X gives
// "Battle/BA_character/sprite/X/X", to which the caller adds "_Animations" or "_Texture".
std::string SpriteFolder(UnitType type) {
  const std::string name(engine::EnumNames<UnitType>::name(type));
  return "Battle/BA_character/sprite/" + name + "/" + name;
}

}  // namespace

UnitSprites::UnitSprites(UnitView& unit) : m_unit(&unit), m_spriteAnims(CategoryCount) {
  Colour = unit.Army().Colour;
  const std::string folder = SpriteFolder(unit.Type());
  if (auto text = engine::Resources::load<engine::TextData>(folder + "_Animations")) {
    try {
      DataBlock data(std::nullopt, std::string(text->text()));
      Read(data);
    } catch (const FormatError& e) {
      // A content fault: the unit's soldiers have nothing to draw, the battle goes on.
      engine::log::error("battle view: \"{}_Animations\" is malformed ({})", folder, e.what());
      // Read may have filled part of the tables before it threw. The animation table keeps its
      // full count of empty lists, because Frames looks up the idle entry without a range check.
      m_spriteAnims.assign(CategoryCount, {});
      m_sprites.clear();
    }
  } else {
    engine::log::error("battle view: no sprite animation data \"{}_Animations\"", folder);
  }
  m_material = std::make_shared<engine::Material>(engine::Shader::find("Tarvo_Battle/UnlitSoldierColourCutout"));
  if (auto texture = engine::Resources::load<engine::Texture2D>(folder + "_Texture"))
    m_material->set_texture("_MainTex", texture);
  // Comes after the material is made, since MeshObject hands it to the new renderer.
  MeshObject(0);
}

// Fills only the tables, with no material or mesh object. A FormatError from Read goes on to the
// caller here.
UnitSprites::UnitSprites(const DataBlock& data) : m_spriteAnims(CategoryCount) { Read(data); }

UnitSprites::~UnitSprites() { Destroy(); }

void UnitSprites::Read(const DataBlock& data) {
  const DataBlock& animations = data.Item("Animations");
  for (int c = 0; c < CategoryCount; ++c) {
    const DataBlock& frames = animations.Item(engine::EnumNames<Category>::name(static_cast<Category>(c)));
    auto& list = m_spriteAnims[static_cast<std::size_t>(c)];
    list.clear();
    // Each stored frame stands for four neighbouring sprites, one for each direction. Frame 3
    // becomes 12, and SpriteUpdate adds 0 to 3 to reach sprites 12 to 15.
    for (int i = 0; i < frames.Count(); ++i) list.push_back(frames.Item(i).AsInt(0) * 4);
  }
  const DataBlock& size = data.Item("Size");
  // The atlas size is needed to turn each sprite's texture span into a size in pixels.
  const float width = size.Item(0).AsFloat(0), height = size.Item(1).AsFloat(0);
  const DataBlock& sprites = data.Item("Sprites");
  m_sprites.clear();
  for (int e = 0; e < sprites.Count(); ++e) {
    const DataBlock& s = sprites.Item(e);
    m_sprites.push_back(MakeSprite(s.Item(0).AsFloat(0), s.Item(1).AsFloat(0), s.Item(2).AsFloat(0),
                                   s.Item(3).AsFloat(0), s.Item(4).AsFloat(0), s.Item(5).AsFloat(0), width, height));
  }
}

UnitSprites::Sprite UnitSprites::MakeSprite(float x, float y, float uA, float vA, float uB, float vB,
                                            float atlasWidth, float atlasHeight) {
  Sprite s;
  s.Offset = engine::Vector3{-x, y, 0} * PixelSize;
  // The span in texture coordinates times the atlas size gives pixels: 0.25 to 0.5 on an atlas
  // 1024 wide is 256 pixels, which PixelSize then scales to world units.
  s.Size = engine::Vector2{(uB - uA) * atlasWidth, (vB - vA) * atlasHeight} * PixelSize;
  // The corner order must match Distances below: low left, high left, high right, low right.
  // CreateSpriteMesh pairs the two by index and builds its triangles on that order.
  s.Coords = {engine::Vector2{uA, vA}, engine::Vector2{uA, vB}, engine::Vector2{uB, vB}, engine::Vector2{uB, vA}};
  const float hx = s.Size.x / 2, hy = s.Size.y / 2;
  s.Distances = {engine::Vector2{s.Offset.x - hx, s.Offset.y - hy}, engine::Vector2{s.Offset.x - hx, s.Offset.y + hy},
                 engine::Vector2{s.Offset.x + hx, s.Offset.y + hy}, engine::Vector2{s.Offset.x + hx, s.Offset.y - hy}};
  return s;
}

// Folds the many battle animations onto the few that have sprites. Each result maps to itself, so
// folding a category twice does no harm.
Category UnitSprites::BattleAnimCategorySprite(Category c) {
  using C = Category;
  switch (c) {
    case C::LocomoAggro: case C::LocomoSwap: case C::LocomoWalk: case C::LocomoRun: case C::LocomoSprint:
    case C::LocomoMeleeAggro: case C::LocomoMeleeFightIdle: case C::LocomoMeleeFightAggro: case C::LocomoMeleeRun:
    case C::LocomoFleeRun: case C::CavalryChargeKillCavalry: case C::ChargeKill: case C::AttackMiss:
    case C::DefendDodge:
      // These keep a frame list of their own.
      return c;
    case C::LocomoPanicStart: case C::LocomoPanic: case C::LocomoPanicEnd: return C::LocomoPanic;
    case C::LocomoMeleeIdle: case C::LocomoMeleeRunToStand: case C::LocomoMeleeTurnLeft90:
    case C::LocomoMeleeTurnRight90: case C::LocomoMeleeTurn180: case C::LocomoFleeDropWeapon:
    case C::LocomoFleeTurnLeft90: case C::LocomoFleeTurnRight90: case C::LocomoFleeTurn180:
      // Turning, halting and dropping the weapon are all shown as standing in melee.
      return C::LocomoMeleeIdle;
    case C::DefendDieOnFire: case C::LocomoDieOnFireMoving: case C::RangeDieOnFire: case C::RangeDieOnFireMoving:
      return C::DefendDieOnFire;
    case C::ChargeDie: case C::ChargeDieStationary: return C::ChargeDie;
    case C::AttackHitMidLeft: case C::AttackHitMidCentre: case C::AttackHitHighCentreLeft90: case C::AttackHitHighLeft:
      return C::AttackHitMidLeft;
    case C::AttackHitMidRight: case C::AttackHitHighCentreRight90: case C::AttackHitHighCentre180:
    case C::AttackHitHighRight: case C::AttackHitHighCentre:
      return C::AttackHitMidRight;
    case C::CavalryAttackInfantryHitLeftFront: case C::CavalryAttackInfantryHitLeftRear:
    case C::CavalryAttackInfantryMissLeftFront: case C::CavalryAttackInfantryMissLeftRear:
    case C::CavalryAttackCavalryHitMidLeft: case C::CavalryAttackCavalryHitHighLeft:
      return C::CavalryAttackInfantryHitLeftRear;
    case C::CavalryAttackInfantryHitRightFront: case C::CavalryAttackInfantryHitRightRear:
    case C::CavalryAttackInfantryMissRightFront: case C::CavalryAttackInfantryMissRightRear:
    case C::CavalryAttackCavalryHitMidRight: case C::CavalryAttackCavalryHitHighRight:
      return C::CavalryAttackInfantryHitRightRear;
    case C::CavalryAttackInfantryKillLeftFront: case C::CavalryAttackInfantryKillLeftRear:
    case C::CavalryAttackCavalryKillLeft:
      return C::CavalryAttackInfantryKillLeftRear;
    case C::CavalryAttackInfantryKillRightFront: case C::CavalryAttackInfantryKillRightRear:
    case C::CavalryAttackCavalryKillRight:
      return C::CavalryAttackInfantryKillRightRear;
    case C::AttackKillMid: case C::AttackKillHighLeft: case C::AttackKillHighRight: case C::AttackKillHighCentre:
      return C::AttackKillMid;
    case C::AttackCavalryHitMid: case C::AttackCavalryHitHigh: return C::AttackCavalryHitHigh;
    case C::AttackCavalryKillMid: case C::AttackCavalryKillHigh: return C::AttackCavalryKillHigh;
    case C::DefendBlockMidLeft: case C::DefendBlockMidCentre: case C::DefendBlockHighCentreLeft90:
    case C::DefendBlockHighLeft:
      return C::DefendBlockMidLeft;
    case C::DefendBlockMidRight: case C::DefendBlockHighCentreRight90: case C::DefendBlockHighCentre180:
    case C::DefendBlockHighRight: case C::DefendBlockHighCentre:
      return C::DefendBlockMidRight;
    case C::DefendDieMid: case C::DefendDieHighLeft: case C::DefendDieHighRight: case C::DefendDieHighCentre:
      return C::DefendDieMid;
    case C::LocomoDieArrowMoving: case C::LocomoDieSpearMovingFront: case C::LocomoDieSpearMovingLeft:
    case C::LocomoDieSpearMovingRight: case C::LocomoDieSpearMovingRear: case C::DefendDieArrowFront:
    case C::DefendDieArrowBack: case C::DefendDieArrowLeft: case C::DefendDieArrowRight: case C::DefendDieSpearFront:
    case C::DefendDieSpearBack: case C::DefendDieSpearLeft: case C::DefendDieSpearRight: case C::RangeDieArrowFront:
    case C::RangeDieArrowBack: case C::RangeDieArrowLeft: case C::RangeDieArrowRight: case C::RangeDieSpearFront:
    case C::RangeDieSpearBack: case C::RangeDieSpearLeft: case C::RangeDieSpearRight: case C::RangeDieArrowMoving:
    case C::RangeDieSpearMoving:
      // Deaths by arrow and spear share one list whatever side the hit came from; only the
      // soldier's facing still changes the picture.
      return C::DefendDieArrowFront;
    case C::DefendDieImpactFront: case C::DefendDieImpactBack: case C::DefendDieImpactLeft:
    case C::DefendDieImpactRight: case C::RangeDieImpactFront: case C::RangeDieImpactBack: case C::RangeDieImpactLeft:
    case C::RangeDieImpactRight:
      return C::DefendDieImpactFront;
    case C::DefendDieImpaleFront: case C::RangeDieImpaleFront: return C::DefendDieImpaleFront;
    case C::CavalryDefendInfantryBlockMidLeft: case C::CavalryDefendInfantryBlockMidRight:
    case C::CavalryDefendInfantryBlockHighLeft: case C::CavalryDefendInfantryBlockHighRight:
    case C::CavalryDefendCavalryBlockMidLeft: case C::CavalryDefendCavalryBlockMidRight:
    case C::CavalryDefendCavalryBlockHighLeft: case C::CavalryDefendCavalryBlockHighRight:
      return C::CavalryDefendInfantryBlockHighLeft;
    case C::CavalryDefendInfantryDieLeft: case C::CavalryDefendCavalryDieLeft: return C::CavalryDefendInfantryDieLeft;
    case C::CavalryDefendInfantryDieRight: case C::CavalryDefendCavalryDieRight:
      return C::CavalryDefendInfantryDieRight;
    case C::RangeIdleToAim: case C::RangeAim: case C::RangeAimToIdle: case C::RangeFireToAim: case C::RangeFireToIdle:
    case C::RangeToMeleeWeapon: case C::RangeAimToMeleeWeapon: case C::MeleeToRangeWeapon:
    case C::MeleeToRangeAimWeapon:
      return C::RangeAim;
    // Every category not listed above is shown as idle.
    default: return C::LocomoIdle;
  }
}

int32_t UnitSprites::Direction(engine::Vector3 forward, engine::Vector3 cameraForward) {
  // The order of the axes is the order of the four sprites of a frame.
  const engine::Vector3 axes[4] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}};
  int32_t best = 0;
  // The comparison is strict, so on a tie the lower index stays: a forward of (1, 0, 1) gives 0.
  for (int32_t i = 1; i < 4; ++i)
    if (engine::dot(forward, axes[i]) > engine::dot(forward, axes[best])) best = i;
  // When the camera looks well away from the reference direction, the index steps back by one
  // quarter. Adding 3 modulo 4 does this without going negative: 0 becomes 3, and 3 becomes 2.
  if (engine::dot(cameraForward, engine::Vector3{0.6f, -0.6f, 0.5f}) < 0.5f) return (best + 3) % 4;
  return best;
}

float UnitSprites::Alpha(Category category, int32_t i, int32_t n) {
  // Only death animations fade; testing n here also guards the division below.
  if (!BattlefieldView::IsDieAnimation(category) || n <= 0) return 1;
  // Short animations fade over their whole length: four frames give 1, 0.75, 0.5 and 0.25.
  if (n < 6) return 1 - static_cast<float>(i) / static_cast<float>(n);
  if (i < n - 4) return 1;
  // Longer ones fade over their last four frames: with ten frames, frames 6 to 9 give 0.8, 0.6,
  // 0.4 and 0.2.
  return 1 - static_cast<float>(i - (n - 5)) / 5;
}

const std::vector<int32_t>& UnitSprites::Frames(Category category) const {
  const auto c = static_cast<std::size_t>(BattleAnimCategorySprite(category));
  // A category without frames falls back to idle. The idle list may be empty too, so callers have
  // to check for that.
  if (c < m_spriteAnims.size() && !m_spriteAnims[c].empty()) return m_spriteAnims[c];
  return m_spriteAnims[static_cast<std::size_t>(Category::LocomoIdle)];
}

void UnitSprites::SpriteUpdate(SoldierSprite& sprite, const engine::Transform& node, float frameTime) {
  const engine::Camera* camera = engine::Camera::main();
  // Without a camera the reference direction itself is used, so Direction does not shift its
  // result.
  const engine::Vector3 cameraForward = camera ? camera->transform()->forward() : engine::Vector3{0.6f, -0.6f, 0.5f};
  const int32_t d = Direction(node.forward(), cameraForward);
  // Looping and fading are decided by the folded category, to match the frames that are shown.
  const Category c = BattleAnimCategorySprite(sprite.bakePlayIndex);
  const std::vector<int32_t>& frames = Frames(sprite.bakePlayIndex);
  const auto n = static_cast<int32_t>(frames.size());
  // Moves on by at most one frame per call. A long frame time is not lost: the rest stays in
  // bakeTime and is caught up over the following calls.
  if (sprite.bakeTime > SpriteFrameRate) {
    ++sprite.bakePlayFrameIndex;
    // Looping animations wrap round, while others stop on their last frame, so a fallen soldier
    // keeps lying there. The max calls cover an empty list, where the modulo would divide by zero.
    if (BattlefieldView::IsLoopingAnimation(c)) sprite.bakePlayFrameIndex %= std::max(1, n);
    else sprite.bakePlayFrameIndex = std::min(sprite.bakePlayFrameIndex, std::max(0, n - 1));
    sprite.bakeTime -= SpriteFrameRate;
  }
  sprite.bakeTime += frameTime;
  // Done before the early returns, so the animation state keeps time even for a soldier that is
  // not drawn.
  if (sprite.bakeState) sprite.bakeState->SetTime(sprite.bakeState->Time() + frameTime);
  // Without frames (idle included) the content gives this soldier nothing to draw.
  if (n == 0) return;
  // Keeps the lookup within the list even if the index was counted on a longer animation.
  const int32_t i = std::clamp(sprite.bakePlayFrameIndex, 0, n - 1);
  const float alpha = Alpha(c, i, n);
  if (alpha <= 0.1f) return;
  // The quad is raised slightly above the node. The direction picks one of the frame's four
  // sprites: 12 with direction 2 gives 14.
  AddSprite(node.position() + engine::Vector3{0, 0.1f, 0}, frames[static_cast<std::size_t>(i)] + d, alpha);
}

// The range check here is what lets CreateSpriteMesh index m_sprites without one.
void UnitSprites::AddSprite(engine::Vector3 position, int32_t index, float dead) {
  // An entry the atlas does not have is a content fault; that quad is left out.
  if (index < 0 || static_cast<std::size_t>(index) >= m_sprites.size()) return;
  // Only the last batch takes new quads; when it holds BatchSize entries another is opened.
  if (m_spriteIndex.empty() || m_spriteIndex.back().size() >= BatchSize) {
    m_spriteIndex.emplace_back();
    m_spriteIndex.back().reserve(BatchSize);
  }
  m_spriteIndex.back().push_back({position, index, dead});
}

std::size_t UnitSprites::QueuedCount() const {
  std::size_t n = 0;
  for (const auto& batch : m_spriteIndex) n += batch.size();
  return n;
}

engine::SceneObject& UnitSprites::MeshObject(std::size_t batch) {
  // Objects are added until the batch has one, so an object's index equals its batch number. They
  // are reused from frame to frame and removed only by Destroy.
  while (m_goMeshes.size() <= batch) {
    engine::SceneObject& object = engine::SceneObject::create("UnitTest");
    object.add_component<engine::MeshHolder>().shared_mesh = std::make_shared<engine::Mesh>();
    object.get_component<engine::MeshHolder>()->shared_mesh->set_dynamic(true);
    object.add_component<engine::MeshRenderer>().set_shared_material(m_material);
    // An object first needed while the unit is hidden must start hidden too.
    object.set_active(m_active);
    m_goMeshes.emplace_back(&object);
  }
  return *m_goMeshes[batch];
}

void UnitSprites::CreateSpriteMesh() {
  if (!m_unit) {
    // The queue is emptied even when nothing is built, so it cannot grow from frame to frame.
    m_spriteIndex.clear();
    return;
  }
  const engine::Camera* camera = engine::Camera::main();
  const engine::Vector3 r = camera ? camera->transform()->right() : engine::Vector3{1, 0, 0};
  const engine::Vector3 u = camera ? camera->transform()->up() : engine::Vector3{0, 1, 0};
  const engine::Vector3 f = camera ? camera->transform()->forward() : engine::Vector3{0, 0, 1};
  const std::size_t batches = std::max<std::size_t>(1, m_spriteIndex.size());
  // Runs over existing meshes beyond the queued batches as well. With three meshes and one batch,
  // the second and third are given empty lists, so quads from the frame before do not linger.
  for (std::size_t b = 0; b < std::max(batches, m_goMeshes.size()); ++b) {
    const std::vector<SpriteIndex> none;
    const std::vector<SpriteIndex>& queued = b < m_spriteIndex.size() ? m_spriteIndex[b] : none;
    const std::size_t n = queued.size();
    std::vector<engine::Vector3> vertices(4 * n), normals(4 * n);
    std::vector<engine::Vector2> uv(4 * n);
    std::vector<engine::Color> colours(4 * n);
    std::vector<uint32_t> triangles(6 * n);
    for (std::size_t q = 0; q < n; ++q) {
      const SpriteIndex& entry = queued[q];
      const Sprite& s = m_sprites[static_cast<std::size_t>(entry.Index)];
      // The alpha channel carries the death fade.
      const engine::Color colour(Colour.r, Colour.g, Colour.b, entry.Dead);
      for (std::size_t k = 0; k < 4; ++k) {
        // Corners are laid out along the camera's right and up axes, which turns every quad
        // towards the viewer.
        vertices[4 * q + k] = entry.Pos + r * s.Distances[k].x + u * s.Distances[k].y;
        uv[4 * q + k] = s.Coords[k];
        colours[4 * q + k] = colour;
      }
      const auto v = static_cast<uint32_t>(4 * q);
      // Two triangles share the diagonal from v to v + 2. The second quad starts at v = 4 and
      // gives 4, 5, 6 and 4, 6, 7.
      const uint32_t tris[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
      std::copy(std::begin(tris), std::end(tris), triangles.begin() + static_cast<std::ptrdiff_t>(6 * q));
    }
    engine::SceneObject& object = MeshObject(b);
    engine::Mesh& mesh = *object.get_component<engine::MeshHolder>()->shared_mesh;
    // The old contents go first, since old triangles could point past the end of a shorter vertex
    // list.
    mesh.clear();
    mesh.set_vertices(std::move(vertices));
    mesh.set_normals(std::move(normals));
    mesh.set_uv(std::move(uv));
    mesh.set_colors(std::move(colours));
    mesh.set_triangles(std::move(triangles));
    // A fixed box about the origin stands in for one worked out from the vertices on every frame.
    mesh.set_bounds(engine::Bounds({0, 0, 0}, {100, 100, 100}));
  }
  m_spriteIndex.clear();
  // All batches share this material, so setting the camera's forward direction once serves them
  // all.
  if (m_material) m_material->set_vector("_Offset", engine::Vector4{f.x, f.y, f.z, 0});
}

void UnitSprites::SetActive(bool active) {
  // Remembered for batches that MeshObject adds later.
  m_active = active;
  for (auto& object : m_goMeshes)
    if (object) object->set_active(active);
}

// Can be called more than once, as the destructor does after an explicit call: the lists are empty
// by then. The material and the sprite tables are kept.
void UnitSprites::Destroy() {
  for (auto& object : m_goMeshes)
    if (object) engine::destroy(object.get());
  m_goMeshes.clear();
  m_spriteIndex.clear();
}

}  // namespace ZarizadirEzoder
