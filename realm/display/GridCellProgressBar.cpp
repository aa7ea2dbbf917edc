/*
 * Shows a progress bar at a grid cell, as a copy of one hidden template that all bars share. The
 * constructor finds or makes the template, copies it and picks out the parts that are later
 * coloured and resized. The setters record their value first and pass it on only while the copy
 * exists, so a bar without a display still keeps its state. Placing a bar goes from the cell's
 * world position through the camera to screen pixels, then to interface units.
 */
#include "realm/display/GridCellProgressBar.h"

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/ui/controls.h"
#include "engine/ui/system.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmCamera.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/ClientDisplaySetup.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

namespace {

// The bar template under the interface root, inactive objects included.
// An interface without one gets the generated template, hidden, under a
// node of its own over the cell icons.
engine::SceneObject* ProgressDisplayTemplate() {
  engine::Transform* root = ClientComponent::UIRoot.get();
  if (!root) return nullptr;
  if (engine::Transform* found = TransformHelpers::FindIncludingInactiveRecurse(root, "StructureConstructionProgress", 0))
    return found->scene_object();
  const auto moldex = engine::Resources::load<engine::Prefab>("UI/Realm/StructureConstructionProgress");
  if (!moldex) return nullptr;
  engine::Transform* camera = root->find("UICamera");
  engine::Transform* parent = camera ? camera : root;
  engine::SceneObject& bars = engine::SceneObject::create("CellProgressBars", parent);
  bars.layer = parent->scene_object()->layer;
  bars.add_component<engine::ui::Panel>().depth = -8;
  engine::SceneObject* made = engine::instantiate(*moldex, &bars.transform());
  if (!made) return nullptr;
  // The search at the top looks for this name, inactive objects included, so the next bar finds
  // this template and does not make another.
  made->set_name("StructureConstructionProgress");
  made->set_active(false);
  return made;
}

}  // namespace

engine::Vector3 CellInterfacePosition(const VorudizovEdade::GridCell& cell) {
  const auto* client = ClientGridCell::Of(&cell);
  if (!client) return {};
  const auto* state = client->Grid().ClientState();
  const IRealmCamera* camera = state && state->Services() ? state->Services()->RealmCamera() : nullptr;
  // With no camera, or no screen point for the cell, the ground coordinates x and z are returned
  // as they are, without scaling.
  if (camera)
    if (const auto screen = camera->WorldToScreenPoint(client->Position)) return ScreenToInterface(*screen);
  return {client->Position2D.x, client->Position2D.z, 0.0f};
}

engine::Vector3 ScreenToInterface(engine::Vector3 screen) {
  // The interface root is not one unit to the pixel (its height is fixed
  // whatever the screen's): pixels from the centre become its units.
  const float scale = VistraHelpers::UIScale();
  // On a screen 1920 wide with a scale of 2, pixel 1440 becomes (1440 - 960) / 2 = 240, and the
  // screen's centre becomes 0.
  return {(screen.x - engine::Screen::width() * 0.5f) / scale, (screen.y - engine::Screen::height() * 0.5f) / scale,
          0.0f};
}

GridCellProgressBar::GridCellProgressBar(const std::string& name) : m_name(name) {
  engine::SceneObject* moldex = ProgressDisplayTemplate();
  // Without a template the object stays without a display, and the setters then only store what
  // they are given.
  if (!moldex) return;
  engine::Transform* parent = moldex->transform().parent();
  engine::SceneObject* copy = engine::instantiate(*moldex, parent);
  if (!copy) return;
  if (!name.empty()) copy->set_name(name);
  // The template may be hidden, and its copy with it, so the copy is switched on explicitly.
  engine::ui::set_active(*copy, true);
  copy->transform().set_local_position({});
  // Taken from the template and not from the copy, so the small-screen factor is applied once per
  // bar.
  engine::Vector3 scale = moldex->transform().local_scale();
  // Small screens show larger bars.
  if (Client::IsSmallScreen())
    if (const ClientDisplaySetup* display = Client::DisplaySettings())
      scale = scale * display->SmallScreenSettings.CellProgressBarScale;
  copy->transform().set_local_scale(scale);
  m_progressDisplay = copy;
  m_slider = copy->get_component<engine::ui::ProgressBar>();
  if (engine::Transform* foreground = TransformHelpers::FindIncludingInactive(&copy->transform(), "Foreground"))
    m_progressDisplayBar = foreground->scene_object()->get_component<engine::ui::Widget>();
  if (m_slider) m_background = m_slider->background.get();
}

// Destroys this bar's copy only; the template stays for other bars.
GridCellProgressBar::~GridCellProgressBar() {
  if (engine::SceneObject* object = m_progressDisplay.get()) engine::destroy(object);
}

void GridCellProgressBar::SetActive(bool active) {
  m_active = active;
  if (engine::SceneObject* object = m_progressDisplay.get()) engine::ui::set_active(*object, active);
}

void GridCellProgressBar::SetValue(float value) {
  m_value = value;
  // The slider is part of the display, so the display is checked first; the same order holds for
  // the colour and the width.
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
  // A repeated width costs nothing and is not counted as a change. A new one is stored and counted
  // even without a display.
  if (width == m_pixelWidth) return;
  m_pixelWidth = width;
  ++m_widthChanges;
  if (!m_progressDisplay.get()) return;
  if (m_background) m_background->set_width(width);
  // The bar is kept 4 narrower than its background: a width of 60 gives a foreground of 56.
  if (m_progressDisplayBar) m_progressDisplayBar->set_width(width - 4);
}

// Places the bar once, for the camera as it is now; it has to be called again after the camera or
// the cell moves.
void GridCellProgressBar::PlaceAt(const VorudizovEdade::GridCell& cell) {
  SetPosition(CellInterfacePosition(cell));
}

}  // namespace ZarizadirEzoder
