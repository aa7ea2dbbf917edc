/*
 * Turns queued creatures into quad meshes, one for shadows and one for colour in each batch. The
 * constructors fill or share a table of models whose sprites are measured once from the atlas; Add
 * picks a sprite by animation, time and heading and writes a queue entry. Update cuts the queue
 * into batches, rebuilds their meshes and rewinds the queue, so whatever should stay visible has
 * to be added again before the next Update. Destroy drops the scene objects but keeps table and
 * materials, so a later Update can build new batches.
 */
#include "render/scene/ClientCreatureSprites.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "realm/client/ClientRealm.h"

namespace ZarizadirEzoder {

namespace {

constexpr std::string_view kShadowShader = "Tarvo_Battle/UnlitSpriteShadows";
constexpr std::string_view kDefaultColourShader = "Tarvo_Battle/UnlitSpriteColour";

// A material of the base creature material (or of the shader alone) with the shader.
std::shared_ptr<engine::Material> MakeMaterial(std::string_view shader) {
  std::shared_ptr<engine::Shader> found = engine::Shader::find(shader);
  const ClientCreaturesMiscSetup* misc = ClientRealm::ClientCreaturesMiscSettings().get();
  std::shared_ptr<engine::Material> material;
  if (misc && misc->CreatureMaterial) {
    // Copying lets Init set texture, colour and queue without altering the shared base material.
    // If the shader isn't found, the copy keeps the one it came with.
    material = std::make_shared<engine::Material>(*misc->CreatureMaterial);
    if (found) material->set_shader(found);
  } else {
    material = std::make_shared<engine::Material>(found);
  }
  return material;
}

}  // namespace

// Measures a sprite once, in world units. In a 1024 x 1024 atlas, a rectangle 0.125 wide and
// 0.0625 high covers 128 x 64 pixels, so Size is about 6.91 x 3.46.
ClientCreatureSprites::Sprite ClientCreatureSprites::MakeSprite(engine::Vector2 pos, engine::Vector4 rect,
                                                                engine::Vector2 atlasSize) {
  // The rectangle is (x min, y min, width, height).
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.z, y1 = rect.y + rect.w;
  Sprite sprite;
  sprite.Size = engine::Vector2(atlasSize.x * (x1 - x0), atlasSize.y * (y1 - y0)) * kPixelSize;
  sprite.Coords = {engine::Vector2(x0, y0), engine::Vector2(x0, y1), engine::Vector2(x1, y1), engine::Vector2(x1, y0)};
  const float w = sprite.Size.x, h = sprite.Size.y;
  // Corners run in the same order as Coords, because CreateSpriteMesh pairs the two arrays by
  // index.
  auto corners = [&](engine::Vector2 c, size_t first) {
    sprite.Distances[first + 0] = {c.x - w / 2, c.y - h / 2};
    sprite.Distances[first + 1] = {c.x - w / 2, c.y + h / 2};
    sprite.Distances[first + 2] = {c.x + w / 2, c.y + h / 2};
    sprite.Distances[first + 3] = {c.x + w / 2, c.y - h / 2};
  };
  corners(engine::Vector2(-pos.x, pos.y) * kPixelSize, 0);
  // The two centres add up to -256 pixels across, so they mirror each other about -128. For pos
  // (100, 40) the plain centre is at -100 and the mirrored one at -156, both 28 pixels from that
  // axis.
  const engine::Vector2 mirrored = engine::Vector2(pos.x - 256, pos.y) * kPixelSize;
  corners(mirrored, 4);
  sprite.Offset = {mirrored.x, mirrored.y, 0};
  return sprite;
}

void ClientCreatureSprites::BuildTable(const CreatureModels& set) {
  for (const CreatureModels::Model& source : set.Models) {
    // A name seen twice keeps the first entry's CreatureModel and Mirror; later animations replace
    // those of the same name, and later sprites are numbered after the ones already there.
    auto [it, inserted] = m_models->try_emplace(source.Name);
    Model& model = it.value();
    if (inserted) {
      // Points into the set itself, so the set has to outlive the table; GetColor reads the
      // colours through it.
      model.CreatureModel = &source;
      model.Mirror = source.Mirror;
    }
    for (const CreatureModels::Animation& animation : source.Animations)
      model.Animations[animation.Name] = Animation{animation.Frames, animation.Wrap, animation.Lenght};
    for (const CreatureModels::Sprite& sprite : source.Sprites)
      model.Sprites.push_back(MakeSprite(sprite.Pos, sprite.Rect, set.TextureSize));
  }
}

ClientCreatureSprites::ClientCreatureSprites(const CreatureModels* set, std::string_view shader)
    : m_models(std::make_shared<tsl::ordered_map<std::string, Model>>()) {
  if (set) BuildTable(*set);
  Init(set, shader, -1);
}

// Sprites come from the other set's table and only the atlas texture from set, so both need the
// same atlas layout.
ClientCreatureSprites::ClientCreatureSprites(const ClientCreatureSprites& other, const CreatureModels* set,
                                             int32_t renderQueue)
    : m_models(other.m_models) {
  Init(set, kDefaultColourShader, renderQueue);
}

ClientCreatureSprites::~ClientCreatureSprites() { Destroy(); }

void ClientCreatureSprites::Init(const CreatureModels* set, std::string_view shader, int32_t renderQueue) {
  m_spritesPos.resize(kBatchSize);
  m_offsetColorPos = engine::Vector3(5.7f, -5.3f, -1) * Scale * 2;
  m_offsetShadowPos = engine::Vector3(5.7f, 0.83f, -7.14f) * Scale * 2;
  std::shared_ptr<engine::Texture> atlas = set ? std::shared_ptr<engine::Texture>(set->Texture) : nullptr;
  m_shadowMaterial = MakeMaterial(kShadowShader);
  m_shadowMaterial->set_texture("_MainTex", atlas);
  m_shadowMaterial->set_color("_Color", engine::Color(0, 0, 0, 0.7f));
  m_colourMaterial = MakeMaterial(shader);
  m_colourMaterial->set_texture("_MainTex", atlas);
  // Shadows take the lower queue so that the sprites are drawn over them: 3000 gives 3000 for
  // shadows and 3001 for colour.
  if (renderQueue >= 0) {
    m_shadowMaterial->render_queue = renderQueue;
    m_colourMaterial->render_queue = renderQueue + 1;
  }
}

// Makes the missing batches up to index, using the materials and offsets prepared by Init. The
// reference holds only until another batch is added, since growing the vector may move its
// elements.
ClientCreatureSprites::Batch& ClientCreatureSprites::EnsureBatch(size_t index) {
  while (m_batches.size() <= index) {
    Batch batch;
    auto make = [&](const char* name, engine::Vector3 position, const std::shared_ptr<engine::Material>& material,
                    std::shared_ptr<engine::Mesh>& mesh) {
      engine::SceneObject& object = engine::SceneObject::create(name);
      object.transform().set_local_position(position);
      mesh = std::make_shared<engine::Mesh>();
      mesh->set_dynamic(true);
      object.add_component<engine::MeshHolder>().shared_mesh = mesh;
      auto& renderer = object.add_component<engine::MeshRenderer>();
      renderer.set_shared_material(material);
      renderer.cast_shadows = engine::ShadowCasting::off;
      renderer.receive_shadows = false;
      return engine::Handle<engine::SceneObject>(&object);
    };
    batch.Shadow = make("CreaturesShadow", m_offsetShadowPos, m_shadowMaterial, batch.ShadowMesh);
    batch.Colour = make("Creatures", m_offsetColorPos, m_colourMaterial, batch.ColourMesh);
    m_batches.push_back(std::move(batch));
  }
  return m_batches[index];
}

const ClientCreatureSprites::Model* ClientCreatureSprites::FindModel(std::string_view name) const {
  auto it = m_models->find(std::string(name));
  return it == m_models->end() ? nullptr : &it->second;
}

// A frame is the zero-based start of a run of heading sprites: six for a plain model, three for
// one with Mirror, whose other three headings reuse them flipped.
int32_t ClientCreatureSprites::GetSpriteIndex(const Model& model, std::string_view animation, float angle,
                                              float time) {
  if (animation.empty()) return 0;
  auto it = model.Animations.find(std::string(animation));
  if (it == model.Animations.end() || it->second.Frames.empty()) return 0;
  const Animation& ani = it->second;
  float t = 0;
  if (ani.Lenght > 0) {
    t = std::fmod(time, ani.Lenght);
    // fmod keeps the sign of time, so a negative time moves up by one length: -0.25 with length 1
    // becomes 0.75.
    if (t < 0) t += ani.Lenght;
  }
  const int32_t count = static_cast<int32_t>(ani.Frames.size());
  int32_t slot = ani.Lenght > 0 ? static_cast<int32_t>(t / ani.Lenght * static_cast<float>(count - 1)) : 0;
  if (slot < 0) slot = 0;
  if (slot > count - 1) slot = count - 1;
  const int32_t b = ani.Frames[static_cast<size_t>(slot)];
  // Headings far outside one turn are brought near it first, so the
  // truncation below stays in range.
  float heading = std::fmod(angle, 360.0f);
  // The 720 keeps the sum positive, so truncation rounds down, and the 30 centres the 60-degree
  // sectors: headings from 60 up to 120 give q = 0, with 90 in the middle.
  int32_t a = static_cast<int32_t>(heading - 90 + 30 + 720) % 360;
  if (a < 0) a += 360;
  const int32_t q = a / 60;
  if (!model.Mirror) return b + q + 1;
  // Sectors 2, 3 and 4 are the left-right opposites of 1, 0 and 5. With b = 6, heading 150 has q =
  // 1 and gives 8, while heading 210 has q = 2 and j = 1 and gives -8, the same sprite flipped.
  if (a >= 120 && a <= 299) {
    const int32_t j = (4 - (q + 1) % 3) % 3;
    return -(b + j + 1);
  }
  return b + (q % 3) + 1;
}

void ClientCreatureSprites::Add(const Model& model, int32_t number, engine::Vector3 position, engine::Color colour1,
                                engine::Color colour2, float scale, bool shadow) {
  if (number == 0) return;
  const size_t index = static_cast<size_t>(std::abs(number));
  // A number beyond the model's sprites is bad settings data: nothing drawn.
  if (index > model.Sprites.size()) return;
  if (m_spritePosIndex >= m_spritesPos.size()) m_spritesPos.resize(m_spritesPos.size() + kBatchSize);
  SpritePos& entry = m_spritesPos[m_spritePosIndex++];
  entry.Pos = position;
  // A plain pointer into the model, which has to live until the next Update has read the queue.
  entry.SpriteData = &model.Sprites[index - 1];
  entry.Color1 = colour1;
  entry.Color2 = colour2;
  entry.Scale = scale;
  entry.Shadow = shadow;
  entry.Flip = number < 0;
}

void ClientCreatureSprites::Add(const CreatureSprite& sprite) {
  const Model* model = FindModel(sprite.Model);
  if (!model) return;
  const int32_t number = GetSpriteIndex(*model, sprite.Animation, sprite.Heading, sprite.AnimationTime);
  Add(*model, number, sprite.Position, sprite.Colour1, sprite.Colour2, sprite.Scale, sprite.Shadow);
}

// Entry k owns vertices 4k to 4k + 3 and indices 6k to 6k + 5. In the shadow pass an entry without
// a shadow leaves its slots zeroed, which makes triangles of no area, so the arrays need no
// packing.
void ClientCreatureSprites::CreateSpriteMesh(engine::Mesh& mesh, bool shadowPass, size_t first, size_t count) const {
  std::vector<engine::Vector3> vertices(4 * count);
  std::vector<engine::Vector2> uvs(4 * count);
  std::vector<engine::Color> colours(4 * count, engine::Color(0, 0, 0, 0));
  std::vector<engine::Vector4> tangents(4 * count);
  std::vector<uint32_t> triangles(6 * count, 0);
  engine::Vector3 cameraRight = engine::Vector3::right(), cameraUp = engine::Vector3::up();
  if (engine::Camera* camera = engine::Camera::main()) {
    cameraRight = camera->transform()->right();
    cameraUp = camera->transform()->up();
  }
  // A and F carry the bottom corners sideways and upwards, B and U the top ones. Shadows lie along
  // the ground with a narrower top edge, while colour quads lean between world up and camera up.
  engine::Vector3 A, B, F, U;
  if (shadowPass) {
    A = cameraRight;
    B = m_shadowRight;
    F = U = m_shadowUp;
  } else {
    A = B = cameraRight;
    F = engine::Vector3::up();
    U = (cameraUp + engine::Vector3::up()).normalized() * 0.9f;
  }
  for (size_t k = 0; k < count; ++k) {
    const SpritePos& entry = m_spritesPos[first + k];
    if (!shadowPass || entry.Shadow) {
      const Sprite& sprite = *entry.SpriteData;
      const size_t d = entry.Flip ? 4 : 0;
      const float f = entry.Scale;
      const engine::Vector3 P = entry.Pos;
      const size_t v = 4 * k;
      vertices[v + 0] = P + A * (f * sprite.Distances[d + 0].x) + F * (f * sprite.Distances[d + 0].y);
      vertices[v + 1] = P + B * (f * sprite.Distances[d + 1].x) + U * (f * sprite.Distances[d + 1].y);
      vertices[v + 2] = P + B * (f * sprite.Distances[d + 2].x) + U * (f * sprite.Distances[d + 2].y);
      vertices[v + 3] = P + A * (f * sprite.Distances[d + 3].x) + F * (f * sprite.Distances[d + 3].y);
      for (size_t c = 0; c < 4; ++c) {
        // Reading the corners backwards swaps 0 with 3 and 1 with 2, which turns the image left to
        // right but not upside down.
        uvs[v + c] = sprite.Coords[entry.Flip ? 3 - c : c];
        colours[v + c] = entry.Color1;
        // Color1 takes up the vertex colour, so Color2 travels in the tangent slot.
        tangents[v + c] = engine::Vector4(entry.Color2.r, entry.Color2.g, entry.Color2.b, entry.Color2.a);
      }
      // A full batch ends at index 4 * 16384 - 1 = 65535, the largest that 16 bits can hold.
      const uint32_t base = static_cast<uint32_t>(v);
      const size_t t = 6 * k;
      triangles[t + 0] = base;
      triangles[t + 1] = base + 1;
      triangles[t + 2] = base + 2;
      triangles[t + 3] = base;
      triangles[t + 4] = base + 2;
      triangles[t + 5] = base + 3;
    }
  }
  mesh.clear();
  mesh.set_vertices(std::move(vertices));
  mesh.set_normals(std::vector<engine::Vector3>(4 * count));
  mesh.set_uv(std::move(uvs));
  mesh.set_colors(std::move(colours));
  mesh.set_tangents(std::move(tangents));
  mesh.set_triangles(std::move(triangles));
  mesh.recalculate_bounds();
}

void ClientCreatureSprites::Update() {
  // One batch per 16384 entries; the first batch is kept (empty) when
  // nothing was queued, later batches are emptied.
  const size_t needed = std::max<size_t>(1, (m_spritePosIndex + kBatchSize - 1) / kBatchSize);
  for (size_t b = 0; b < std::max(needed, m_batches.size()); ++b) {
    Batch& batch = EnsureBatch(b);
    const size_t first = b * kBatchSize;
    // With 20000 queued, batch 0 takes 16384 and batch 1 takes 3616. The test against first also
    // stops the unsigned subtraction from wrapping for batches past the queue.
    const size_t count = first < m_spritePosIndex ? std::min(kBatchSize, m_spritePosIndex - first) : 0;
    if (batch.ShadowMesh) CreateSpriteMesh(*batch.ShadowMesh, true, first, count);
    if (batch.ColourMesh) CreateSpriteMesh(*batch.ColourMesh, false, first, count);
  }
  m_spritePosIndex = 0;
}

// Can be called again, as the destructor does: once the batches are cleared there is nothing left
// to do.
void ClientCreatureSprites::Destroy() {
  for (Batch& batch : m_batches) {
    for (engine::Handle<engine::SceneObject>* object : {&batch.Shadow, &batch.Colour})
      if (engine::SceneObject* o = object->get()) {
        if (auto* holder = o->get_component<engine::MeshHolder>()) holder->shared_mesh = nullptr;
        engine::destroy(o);
      }
  }
  m_batches.clear();
  m_spritePosIndex = 0;
}

// 0 stands for an unknown model or animation as well as for a real length of 0; HasAnimation tells
// them apart.
float ClientCreatureSprites::GetAnimationLength(const std::string& model, const std::string& animation) const {
  const Model* found = FindModel(model);
  if (!found) return 0;
  auto it = found->Animations.find(animation);
  return it == found->Animations.end() ? 0.0f : it->second.Lenght;
}

bool ClientCreatureSprites::HasAnimation(const std::string& model, const std::string& animation) const {
  const Model* found = FindModel(model);
  return found && found->Animations.find(animation) != found->Animations.end();
}

engine::Color ClientCreatureSprites::GetColor(const std::string& model) {
  const Model* found = FindModel(model);
  if (!found || !found->CreatureModel || found->CreatureModel->Colors.empty()) return engine::Color::white();
  const auto& colours = found->CreatureModel->Colors;
  // Draws anew on each call, so a caller who wants a creature to keep its colour has to store it.
  // The index stays in bounds only if range leaves out its upper end.
  return colours[static_cast<size_t>(engine::Random::range(0, static_cast<int>(colours.size())))];
}

engine::Mesh* ClientCreatureSprites::ColourMesh(size_t batch) const {
  return batch < m_batches.size() ? m_batches[batch].ColourMesh.get() : nullptr;
}
engine::Mesh* ClientCreatureSprites::ShadowMesh(size_t batch) const {
  return batch < m_batches.size() ? m_batches[batch].ShadowMesh.get() : nullptr;
}
engine::SceneObject* ClientCreatureSprites::ColourObject(size_t batch) const {
  return batch < m_batches.size() ? m_batches[batch].Colour.get() : nullptr;
}

}  // namespace ZarizadirEzoder
