// A building (or the town wall in front of it) burning while raiders loot or
// raid it: a burning material eats into the building's main mesh and fires
// appear at the fire points of the burning reference that fits the model.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructure.h"
#include "realm/model/HexGrid.h"

namespace ZarizadirEzoder {

namespace {

// A burning reference is named "RE_Burning", one more character, then the
// part of the model names it fits.
constexpr size_t kBurningRefPrefixLength = 11;
constexpr float kFireWarmUpSeconds = 2.0f;
constexpr uint32_t kRaiderWallBit = 23;

const VorudizovEdade::GridCell* Attacker(const VorudizovEdade::GridCell& cell) {
  if (!cell.HexGrid) return nullptr;
  // The attacker's key rides in the low half of the packed invader value.
  return cell.HexGrid->GetCell(static_cast<uint32_t>(cell.Invader & 0xffffffffu));
}

// The model's direct child that bears the model's own name: its main mesh.
engine::SceneObject* BurningMeshNode(engine::SceneObject& model) {
  const engine::Transform& root = model.transform();
  for (int i = 0; i < root.child_count(); ++i) {
    engine::SceneObject* child = root.get_child(i)->scene_object();
    if (child->name() == model.name()) return child;
  }
  return nullptr;
}

engine::ParticleSystem* FirstParticleSystem(engine::SceneObject& object) {
  if (auto* own = object.get_component<engine::ParticleSystem>()) return own;
  const auto below = object.find_components_below<engine::ParticleSystem>(true);
  return below.empty() ? nullptr : below.front();
}

}  // namespace

std::optional<float> ClientStructure::BurnAmount(float progress, bool wallModel) const {
  if (wallModel) return 2.0f * progress;
  const VorudizovEdade::GridCell* attacker = GridCell ? Attacker(*GridCell) : nullptr;
  if (!attacker || !attacker->IsRaiderCamp()) return std::nullopt;
  const bool throughWall = ((attacker->Invader >> kRaiderWallBit) & 1u) != 0;
  return throughWall ? 2.0f * progress - 1.0f : progress;
}

void ClientStructure::SetProgressUnderAttack(float progress) {
  ClientGridCell* cell = GetClientGridCell();
  const VorudizovEdade::GridCell* attacker = cell ? Attacker(*cell) : nullptr;
  engine::SceneObject* wallModel = nullptr;
  if (attacker && cell->HasTownWall(attacker) && cell->RenderingSection)
    wallModel = cell->RenderingSection->WallModel(VorudizovEdade::HexGrid::GetCellsKey(cell, attacker));
  const std::optional<float> amount = attacker ? BurnAmount(progress, wallModel != nullptr) : std::nullopt;
  if (!amount) {
    // No raider camp to burn for: nothing burns.
    DestroyBurningUnderAttack();
    return;
  }
  const float b = *amount;
  engine::SceneObject* model = Model();
  engine::SceneObject* target = wallModel ? wallModel : model;
  // The wall is gone (or the model changed): the new target starts afresh.
  if (m_burningParticles && m_burningModel.get() != target) DestroyBurningUnderAttack();

  const ClientBurningSetup* settings = ClientRealm::BurningSettings().get();
  if (!m_burningParticles) {
    m_burningParticles.emplace();
    if (settings && target) {
      for (const auto& reference : settings->BurningRef) {
        if (!reference || !reference->root()) continue;
        const std::string& referenceName = reference->root()->name();
        if (referenceName.size() <= kBurningRefPrefixLength) continue;
        if (target->name().find(referenceName.substr(kBurningRefPrefixLength)) == std::string::npos) continue;
        // Each fitting reference takes over in turn; the last one wins.
        m_burningRef = reference;
        m_burningModel = target;
        m_burningTransform = &target->transform();
        if (cell->IsCastle() || wallModel) continue;
        const engine::Transform& points = reference->root()->transform();
        float sum = 0.0f;
        for (int i = 0; i < points.child_count(); ++i) sum += points.get_child(i)->local_position().y;
        m_burningHeight = points.child_count() > 0 ? sum / static_cast<float>(points.child_count()) : 0.0f;
        engine::SceneObject* node = BurningMeshNode(*model);
        auto* renderer = node ? node->get_component<engine::MeshRenderer>() : nullptr;
        if (!renderer) continue;
        // The node's own material is held once, from before any swap: a
        // later fitting reference reuses the burning copy, so the original
        // comes back after the raid and no copy is left behind.
        if (!m_burningMaterial) {
          std::shared_ptr<engine::Material> source = renderer->shared_material();
          if (!source) continue;
          auto burning = std::make_shared<engine::Material>(*source);
          if (std::shared_ptr<engine::Shader> shader = engine::Shader::find(settings->Shader)) burning->set_shader(shader);
          burning->set_texture("_NoiseFire", settings->NoiseFire);
          burning->set_texture("_NoiseBlack", settings->NoiseBlack);
          m_burningKeepSourceMaterial = std::move(source);
          m_burningMaterial = burning;
          renderer->set_shared_material(std::move(burning));
        }
        m_burningMaterial->set_float("_Height", m_burningHeight);
        m_burningMaterial->set_float("_Size", b * m_burningHeight * 0.5f);
      }
    }
  }

  if (m_burningMaterial) {
    m_burningMaterial->set_float("_Size", b * m_burningHeight * 0.5f);
    m_burningMaterial->set_float("_Amount", std::min(1.0f, 2.0f * b));
  }
  engine::SceneObject* burning = m_burningModel.get();
  if (!m_burningRef || !burning || !settings) return;

  // One fire per fire point, in order, as the raid advances.
  const engine::Transform& points = m_burningRef->root()->transform();
  const int n = points.child_count();
  const int templates = static_cast<int>(settings->Particles.size());
  const float f = std::min(1.0f, b + 0.25f);
  for (int i = static_cast<int>(m_burningParticles->size()); i < n && templates > 0; ++i) {
    if (f < static_cast<float>(i) / static_cast<float>(n)) break;
    const auto& moldex = settings->Particles[static_cast<size_t>(engine::Random::range(0, templates))];
    if (!moldex) break;
    engine::SceneObject* fire = engine::instantiate(*moldex, &burning->transform());
    if (engine::ParticleSystem* system = FirstParticleSystem(*fire)) {
      const bool early = b >= 0.0001f && b <= 0.25f;
      const bool reached = b >= 0.25f && b >= (static_cast<float>(i) + 0.025f) / static_cast<float>(n);
      if (early || reached) {
        system->advance(kFireWarmUpSeconds);
        system->play();
      } else {
        system->clear();
      }
    }
    fire->transform().set_local_position(points.get_child(i)->local_position());
    m_burningParticles->push_back(fire);
  }
}

void ClientStructure::DestroyBurningUnderAttack() {
  if (engine::SceneObject* model = m_burningModel.get(); model && m_burningMaterial)
    if (engine::SceneObject* node = BurningMeshNode(*model))
      if (auto* renderer = node->get_component<engine::MeshRenderer>())
        renderer->set_shared_material(m_burningKeepSourceMaterial);
  m_burningKeepSourceMaterial.reset();
  m_burningMaterial.reset();
  m_burningHeight = 0.0f;
  if (m_burningParticles) {
    for (const auto& fire : *m_burningParticles)
      if (fire) engine::destroy(fire.get());
    m_burningParticles.reset();
    m_burningRef.reset();
  }
  m_burningModel = nullptr;
}

}  // namespace ZarizadirEzoder
