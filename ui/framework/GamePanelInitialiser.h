#pragma once
// The data a panel needs before it shows, and the code that sets the panel
// up with it. A show request hands one to the panel manager, which runs
// Initialise on the panel before showing it; DontShow cancels the request.
namespace ZarizadirEzoder {

class GamePanel;

class GamePanelInitialiser {
 public:
  static constexpr bool DoShow = true;
  static constexpr bool DontShow = false;

  virtual ~GamePanelInitialiser() = default;
  virtual bool Initialise(GamePanel& /*panel*/) { return DoShow; }
  // Told when the panel closes, for initialisers that keep track of it.
  virtual void OnClosed() {}
};

}  // namespace ZarizadirEzoder
