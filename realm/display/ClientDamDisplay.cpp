// The dam's six wall pieces and their corners.
#include <string>

#include "engine/core/prefab.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/HexDirection.h"
#include "render/scene/ClientBaseLoad.h"

namespace ZarizadirEzoder {

namespace {

// Ruined and intact dams take their pieces from different settings, chosen from the cell's state
// at the moment of the call. The cast gives null when those settings are not set or are another
// type, so each caller tests the loader before asking it for a wall.
ClientStructuresLoad* DamLoader(const VorudizovEdade::GridCell& cell) {
  return dynamic_cast<ClientStructuresLoad*>(cell.IsRuined() ? ClientRealm::RuinedStructureSettings().get()
                                                             : ClientRealm::StructureSettings().get());
}

// The template's drawn mesh: on its root, else its first drawn node.
engine::SceneObject* MeshNode(engine::SceneObject& root) {
  // Both components are required together because SetWallModel reads the mesh and the shared
  // material from the returned node without testing for them again.
  if (root.get_component<engine::MeshRenderer>() && root.get_component<engine::MeshHolder>()) return &root;
  for (auto* renderer : root.find_components_below<engine::MeshRenderer>(true))
    if (renderer->scene_object()->get_component<engine::MeshHolder>()) return renderer->scene_object();
  return nullptr;
}

// Switches only this object's own renderer. A child keeps its state, which is why a wall piece and
// its corner child are switched separately.
void SetRendererEnabled(engine::SceneObject& object, bool enabled) {
  if (auto* renderer = object.get_component<engine::MeshRenderer>()) renderer->enabled = enabled;
}

void SetColour(engine::SceneObject& object, engine::Color colour) {
  if (auto* renderer = object.get_component<engine::MeshRenderer>())
    if (engine::Material* material = renderer->material()) material->set_color(colour);
}

}  // namespace

// The base class builds the one-piece model first; this then hides it and puts six wall pieces
// under it, one for each hex direction. Without a renderer on the model, or without a cell, the
// base display stays as it is.
void ClientDamStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  engine::SceneObject* model = Model();
  ClientGridCell* cell = GetClientGridCell();
  auto* renderer = model ? model->get_component<engine::MeshRenderer>() : nullptr;
  if (!renderer || !cell) return;
  engine::Material* material = renderer->material();
  // Read from the base model so that the wall pieces and their corners can be tinted to match it;
  // a model without a material counts as white.
  const engine::Color colour = material ? material->color() : engine::Color::white();
  engine::Transform& root = model->transform();
  // A single child marks a model that has not been split yet. The pieces become children of the
  // same root, so a later pass over that model finds more than one child and only refreshes the
  // walls instead of adding six more.
  if (root.child_count() == 1) {
    renderer->enabled = false;
    SetRendererEnabled(*root.get_child(0)->scene_object(), false);
    ClientStructuresLoad* loader = DamLoader(*cell);
    engine::Prefab* wall = loader ? loader->GetDamWallStructure(false, false) : nullptr;
    if (wall && wall->root())
      for (int32_t direction = 0; direction < 6; ++direction) {
        engine::SceneObject* piece = engine::instantiate(*wall, &root);
        // This name matches none of the names SetWallModel builds, so the first call for a new
        // piece always gives it its mesh, colour and rotation.
        piece->set_name("Wall Piece");
        Walls[static_cast<size_t>(direction)] = piece;
      }
  }
  for (int32_t direction = 0; direction < 6; ++direction)
    if (engine::SceneObject* piece = Walls[static_cast<size_t>(direction)].get())
      SetWallModel(*piece, direction, true, false, colour);
}

// The piece's name serves as a record of its current look, such as "Normal" or "TallWithCorner".
// Mesh, material, colour and placement are redone only when the wanted name differs, so anything
// else that should trigger a redo has to become part of the name.
void ClientDamStructure::SetWallModel(engine::SceneObject& piece, int32_t direction, bool active, bool tall,
                                      engine::Color colour) {
  SetRendererEnabled(piece, active);
  bool corner = false;
  if (active) {
    corner = RequiresCornerPiece(direction);
    std::string wanted = tall ? "Tall" : "Normal";
    // A corner wins over fire: a burning piece that needs a corner is named "NormalWithCorner",
    // not "NormalBurning".
    if (corner)
      wanted += "WithCorner";
    else if (GridCell && GridCell->IsBeingBurnt())
      wanted += "Burning";
    if (piece.name() != wanted) {
      piece.set_name(wanted);
      ClientStructuresLoad* loader = GridCell ? DamLoader(*GridCell) : nullptr;
      engine::Prefab* wall = loader ? loader->GetDamWallStructure(tall, false) : nullptr;
      engine::SceneObject* source = wall && wall->root() ? MeshNode(*wall->root()) : nullptr;
      auto* holder = piece.get_component<engine::MeshHolder>();
      auto* renderer = piece.get_component<engine::MeshRenderer>();
      if (wall && wall->root()) {
        if (source && holder && renderer) {
          // The mesh and material are swapped on the existing object, so the handles in Walls stay
          // valid.
          holder->shared_mesh = source->get_component<engine::MeshHolder>()->shared_mesh;
          renderer->set_shared_material(source->get_component<engine::MeshRenderer>()->shared_material());
        }
        SetColour(piece, colour);
        if (engine::Transform* child = piece.transform().get_child(0)) SetColour(*child->scene_object(), colour);
        PositionWallModel(piece, direction);
      }
    }
  }
  // Runs on every call, outside the name test, so an inactive piece, for which corner stays false,
  // also hides its corner.
  SetCornerPiece(piece, corner, tall);
}

// Looks only at the neighbour one rotation step back from the wall's direction. That neighbour
// must be an active dam of the same level; a higher or lower dam gets no corner.
bool ClientDamStructure::RequiresCornerPiece(int32_t direction) const {
  if (!GridCell) return false;
  const VorudizovEdade::GridCellNeighbours* neighbours = GridCell->NeighboursIncludingHardLocked();
  const VorudizovEdade::GridCell* previous =
      neighbours ? (*neighbours)[VorudizovEdade::HexDirection::Rotate(direction, -1)] : nullptr;
  return previous && previous->IsActiveDam() && previous->Level() == GridCell->Level();
}

void ClientDamStructure::PositionWallModel(engine::SceneObject& piece, int32_t direction) {
  engine::SceneObject* model = Model();
  if (!model) return;
  piece.transform().set_position(model->transform().position());
  // All pieces share the model's position and differ only in yaw. The remainder keeps the angle
  // below 360: 300 degrees becomes 390 and then 30.
  const int32_t yaw = (VorudizovEdade::HexDirection::ToVantorDegrees(direction) + 90) % 360;
  piece.transform().set_euler_angles({0, static_cast<float>(yaw), 0});
}

void ClientDamStructure::SetCornerPiece(engine::SceneObject& piece, bool visible, bool tall) {
  engine::Transform* child = piece.transform().get_child(0);
  if (!child) return;
  engine::SceneObject& corner = *child->scene_object();
  SetRendererEnabled(corner, visible);
  if (!visible || !GridCell) return;
  ClientStructuresLoad* loader = DamLoader(*GridCell);
  engine::Prefab* cornerTemplate = loader ? loader->GetDamWallStructure(tall, true) : nullptr;
  engine::SceneObject* source = cornerTemplate && cornerTemplate->root() ? MeshNode(*cornerTemplate->root()) : nullptr;
  auto* holder = corner.get_component<engine::MeshHolder>();
  if (!source || !holder) return;
  holder->shared_mesh = source->get_component<engine::MeshHolder>()->shared_mesh;
  engine::Vector3 position = child->local_position();
  // Only the height is reset; the corner keeps its sideways offset within the piece.
  position.y = 0;
  child->set_local_position(position);
}

}  // namespace ZarizadirEzoder
