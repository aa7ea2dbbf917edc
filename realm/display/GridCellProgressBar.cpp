#include "realm/display/GridCellProgressBar.h"

#include "engine/core/screen.h"
#include "engine/ui/controls.h"
#include "engine/ui/system.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmCamera.h"
#include "realm/display/ClientGridCell.h"
#include "realm/display/ClientHexGrid.h"
#include "shell/ClientComponent.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

// The bar template under the interface root, inactive objects included.
engine::SceneObject* ProgressDisplayTemplate() {
  engine::Transform* root = ClientComponent::UIRoot.get();
  engine::Transform* found =
      root ? TransformHelpers::FindIncludingInactiveRecurse(root, "StructureConstructionProgress", 0) : nullptr;
  return found ? found->scene_object() : nullptr;
}

}  // namespace

engine::Vector3 CellInterfacePosition(const VorudizovEdade::GridCell& cell) {
  const auto* client = dynamic_cast<const ClientGridCell*>(&cell);
  if (!client) return {};
  const auto* state = dynamic_cast<const ClientRealmState*>(client->Grid().RealmState);
  const IRealmCamera* camera = state && state->Services() ? state->Services()->RealmCamera() : nullptr;
  if (camera)
    if (const auto screen = camera->WorldToScreenPoint(client->Position))
      return {screen->x - engine::Screen::width() * 0.5f, screen->y - engine::Screen::height() * 0.5f, 0.0f};
  return {client->Position2D.x, client->Position2D.z, 0.0f};
}

GridCellProgressBar::GridCellProgressBar(const std::string& name) : m_name(name) {
  engine::SceneObject* moldex = ProgressDisplayTemplate();
  if (!moldex) return;
  engine::Transform* parent = moldex->transform().parent();
  engine::SceneObject* copy = engine::instantiate(*moldex, parent);
  if (!copy) return;
  if (!name.empty()) copy->set_name(name);
  engine::ui::set_active(*copy, true);
  copy->transform().set_local_position({});
  copy->transform().set_local_scale(moldex->transform().local_scale());
  m_progressDisplay = copy;
  m_slider = copy->get_component<engine::ui::ProgressBar>();
  if (engine::Transform* foreground = TransformHelpers::FindIncludingInactive(&copy->transform(), "Foreground"))
    m_progressDisplayBar = foreground->scene_object()->get_component<engine::ui::Widget>();
  if (m_slider) m_background = m_slider->background.get();
}

GridCellProgressBar::~GridCellProgressBar() {
  if (engine::SceneObject* object = m_progressDisplay.get()) engine::destroy(object);
}

void GridCellProgressBar::SetActive(bool active) {
  m_active = active;
  if (engine::SceneObject* object = m_progressDisplay.get()) engine::ui::set_active(*object, active);
}

void GridCellProgressBar::SetValue(float value) {
  m_value = value;
  if (m_progressDisplay.get() && m_slider) m_slider->set_value(value);
}

void GridCellProgressBar::SetForegroundColour(engine::Color colour) {
  m_colour = colour;
  if (m_progressDisplay.get() && m_progressDisplayBar) m_progressDisplayBar->set_color(colour);
}

void GridCellProgressBar::SetPosition(engine::Vector3 position) {
  m_position = position;
  if (engine::SceneObject* object = m_progressDisplay.get()) object->transform().set_local_position(position);
}

void GridCellProgressBar::SetPixelWidth(int32_t width) {
  if (width == m_pixelWidth) return;
  m_pixelWidth = width;
  ++m_widthChanges;
  if (!m_progressDisplay.get()) return;
  if (m_background) m_background->set_width(width);
  if (m_progressDisplayBar) m_progressDisplayBar->set_width(width - 4);
}

void GridCellProgressBar::PlaceAt(const VorudizovEdade::GridCell& cell) {
  SetPosition(CellInterfacePosition(cell));
}

}  // namespace ZarizadirEzoder
