#pragma once
// The bar over a cell that shows the progress of a timed action on it
// (construction, upgrade, herd work). Each bar is a copy of the interface's
// "StructureConstructionProgress" template, placed under the template's
// parent; without the template (a headless realm) the bar keeps its values
// only. The structure and herd displays own one each and drive it.
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "realm/client/IRealmDisplays.h"

namespace engine::ui {
class ProgressBar;
class Sprite;
class Widget;
}  // namespace engine::ui

namespace ZarizadirEzoder {

// Where the cell's centre shows on the screen, in interface units from the
// screen's centre (z 0), through the realm camera of the cell's realm state;
// the cell's ground position (x, z) without a camera.
engine::Vector3 CellInterfacePosition(const VorudizovEdade::GridCell& cell);
// A screen point (pixels from the bottom left) in interface units from the
// screen's centre, z 0.
engine::Vector3 ScreenToInterface(engine::Vector3 screen);

class GridCellProgressBar final : public ICellProgressDisplay {
 public:
  // The copy is named when a name is given.
  explicit GridCellProgressBar(const std::string& name = {});
  ~GridCellProgressBar() override;
  GridCellProgressBar(const GridCellProgressBar&) = delete;
  GridCellProgressBar& operator=(const GridCellProgressBar&) = delete;

  void SetActive(bool active);
  void SetValue(float value) override;
  void SetForegroundColour(engine::Color colour) override;
  // The bar's local position in interface units.
  void SetPosition(engine::Vector3 position);
  // The background that wide, the foreground 4 pixels narrower; an unchanged
  // width changes nothing.
  void SetPixelWidth(int32_t width);
  void PlaceAt(const VorudizovEdade::GridCell& cell) override;

  const std::string& Name() const { return m_name; }
  bool Active() const { return m_active; }
  float Value() const { return m_value; }
  engine::Color Colour() const { return m_colour; }
  engine::Vector3 Position() const { return m_position; }
  int32_t PixelWidth() const { return m_pixelWidth; }
  int32_t ForegroundWidth() const { return m_pixelWidth < 0 ? -1 : m_pixelWidth - 4; }
  // How often the widths were changed.
  int32_t WidthChanges() const { return m_widthChanges; }
  // The bar's interface object; none without the template.
  engine::SceneObject* Object() const { return m_progressDisplay.get(); }

 private:
  std::string m_name;
  engine::Handle<engine::SceneObject> m_progressDisplay;
  engine::ui::ProgressBar* m_slider = nullptr;
  engine::ui::Widget* m_progressDisplayBar = nullptr;
  engine::ui::Widget* m_background = nullptr;
  int32_t m_pixelWidth = -1;
  int32_t m_widthChanges = 0;
  bool m_active = true;
  float m_value = 0.0f;
  engine::Color m_colour = engine::Color::white();
  engine::Vector3 m_position{};
};

}  // namespace ZarizadirEzoder
