#pragma once
// Marker components: no behaviour of their own. The realm interface strips
// the debug setters from the items it builds; the season-selection panel reads
// ButtonSeason from the button that was pressed.
#include <vector>

#include "engine/core/object.h"
#include "tuning/ResourceType.h"
#include "tuning/SeasonType.h"

namespace ZarizadirEzoder {

struct ClientDebugExpSet : engine::Component {
  template <class V>
  void visit(V&) {}
};

struct ClientDebugLevelSet : engine::Component {
  template <class V>
  void visit(V&) {}
};

struct ClientDebugSearch : engine::Component {
  template <class V>
  void visit(V&) {}
};

struct ClientDebugResourceSet : engine::Component {
  ::ResourceType ResourceType = ::ResourceType::Gold;
  template <class V>
  void visit(V& v) {
    v("ResourceType", ResourceType);
  }
};

struct ClientDebugWorkersSet : engine::Component {
  bool Skilled = false;
  template <class V>
  void visit(V& v) {
    v("Skilled", Skilled);
  }
};

struct EditMenu : engine::Behaviour {
  template <class V>
  void visit(V&) {}
};

class Dynasty {};

// Holds engine objects so they stay referenced.
struct ClientPackage : engine::Behaviour {
  std::vector<engine::Handle<engine::SceneObject>> Objects;
  template <class V>
  void visit(V& v) {
    v("Objects", Objects);
  }
};

struct ButtonSeason : engine::Behaviour {
  SeasonType Season = SeasonType::Summer;
  template <class V>
  void visit(V& v) {
    v("Season", Season);
  }
};

}  // namespace ZarizadirEzoder
