#pragma once
// What the panel manager asks of the selected cell's options panel (the
// realm interface's structure, herd and construction options) to bring it
// back once nothing covers it.
namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ICellOptionsPanel {
 public:
  virtual ~ICellOptionsPanel() = default;
  virtual void SetupAndShow(VorudizovEdade::GridCell& cell) = 0;
};

}  // namespace ZarizadirEzoder
